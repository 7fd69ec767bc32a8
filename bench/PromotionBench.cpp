// The main menu with a promotion video playing, in the real main scene: the main thread's share of a
// frame (the player takes decoded frames; decoding runs on the decoder's thread).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/MainGame.h"
#include "platform/storage/DataFolder.h"
#include "platform/video/VideoTexture.h"
#include "services/CrossAdsManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestVideo.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"

namespace {

// Plays game frames until the video texture has received two pictures, then times further frames
// on the same running game.
void BM_MenuPromotionFrame(benchmark::State& state) {
    TempFolder data;
    // The override must be in place before the game is built. The inner block ends the game before
    // the earlier folder is put back.
    const auto saved = DataFolder::Resolve();
    DataFolder::SetOverride(data.Path());
    test_video::Make((data.Path() / "cache7.mp4").string(), 48, 288, 288);
    {
        MainGame game;
        // One promotion is stored, at index 0; its id 7 matches the cache7.mp4 made above.
        game.store.SetInt(TALVORN::CrossAdsManager::CROSS_ADS_TOTAL, 1);
        game.store.SetString(
            "CROSS_ADS_INFO0",
            R"({"id":7,"videoUrl":"http://127.0.0.1/p.mp4","gameUrl":"https://games.example","gameName":"Puzzle Town"})");
        MainMenu* menu = UIController::Instance ? UIController::Instance->mainMenu.Get() : nullptr;
        if (menu) {
            // These settings are written after the game is built, so the menu is closed and
            // reopened to run its opening code with them present.
            menu->OnClose();
            menu->OnOpen();
        }
        auto texture = VideoTexture::Named(TALVORN::CrossAdsManager::kViewTexture);
        texture->SetDrawnSize({245, 245});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (texture->FramesSet() < 2 && std::chrono::steady_clock::now() < until) {
            game.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // No return is needed: after SkipWithError the timed loop runs zero times, and control
        // still reaches the line that restores the folder.
        if (texture->FramesSet() < 2) state.SkipWithError("the promotion video did not play");
        // Frames from the warm-up are subtracted: 2 before and 12 after would report 10.
        const uint64_t before = texture->FramesSet();
        for (auto _ : state) game.Frame();
        state.counters["videoFrames"] = double(texture->FramesSet() - before);
    }
    DataFolder::SetOverride(saved);
}
BENCHMARK(BM_MenuPromotionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
