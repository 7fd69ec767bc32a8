// The promotion end to end, in the real main scene: the remote configuration (served on loopback)
// lists a game whose video is served there too; the menu shows it playing with the game's name, and a
// tap opens the game's address. SLOTFIT_SHOT_DIR keeps the two screenshots for looking at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>

#include "app/GameApp.h"
#include "core/LocalStorage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/frontend/Screenshot.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "platform/video/VideoImage.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTexture.h"
#include "services/CrossAdsEvent.h"
#include "services/CrossAdsManager.h"
#include "services/ServicesManager.h"
#include "tests/services/ServicesScene.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestVideo.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"

namespace {

using TALVORN::CrossAdsManager;

// The colour in the middle of the video's current frame (ARGB).
uint32_t MiddlePixel() {
    const Raster& r = VideoTexture::Named(CrossAdsManager::kViewTexture)->Current();
    if (!r.surface) return 0;
    const auto* row =
        static_cast<const uint8_t*>(r.surface->pixels) + (r.surface->h * 3 / 4) * r.surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[r.surface->w / 2];
}

class CrossPromotionTest : public ServicesScene {
  protected:
    void TearDown() override {
        engine.GetScene().Clear();
        Reachability::Force(std::nullopt);
    }
};

TEST_F(CrossPromotionTest, TheMenuPlaysThePromotionAndATapOpensTheGame) {
    const std::filesystem::path video = dir.Path() / "source.mp4";
    ASSERT_TRUE(test_video::Make(video.string(), 24));
    std::ifstream in(video, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LoopbackServer server;
    server.http.Get("/promo.mp4", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "video/mp4");
    });
    server.http.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        const std::string list =
            "7-" + server.Url("/promo.mp4") + "-https://games.example/puzzle-Puzzle Town";
        res.set_content(nlohmann::json{{"ad_inhouse", list}}.dump(), "application/json");
    });
    server.Start();
    store.SetString(TALVORN::ServicesManager::kRemoteConfigUrlKey, server.Url("/config"));
    LocalStorage::SetFirstOpen(false);
    AudioDevice::PreferSilent(true);
    Reachability::Force(true);
    UIPointerDispatcher::Install(engine);
    LogCapture log;
    ASSERT_TRUE(GameApp::BuildMainScene(engine));
    // Through the loading screen at the pace of the wall clock, as a player waits for it: meanwhile
    // the configuration is fetched and the promotion downloaded.
    CrossAdsManager* cross = CrossAdsManager::Instance();
    engine.RunFrames(1);
    SceneObject* frame = cross->viewFrame.Get();
    ASSERT_TRUE(frame);
    WallUntil([&] { return UIController::Instance->mainMenu->container->ActiveInHierarchy(); }, 20.0);
    ASSERT_TRUE(UIController::Instance->mainMenu->container->ActiveInHierarchy());
    WallUntil([&] {
        return frame->ActiveInHierarchy() && cross->viewFrameCanvasGroup->alpha >= 1.0f && MiddlePixel();
    });
    EXPECT_TRUE(log.Contains("Completed Download!"));
    ASSERT_TRUE(frame->ActiveInHierarchy());
    EXPECT_TRUE(frame->transform.IsChildOf(&UIController::Instance->mainMenu->crossAds->transform()));
    EXPECT_EQ(cross->textGameName->text, "Puzzle Town");

    const char* keep = std::getenv("SLOTFIT_SHOT_DIR");
    const std::filesystem::path shots = keep ? std::filesystem::path(keep) : dir.Path();
    const uint32_t first = MiddlePixel();
    EXPECT_TRUE(Screenshot::Save((shots / "promotion_1.png").string()));
    // A second on (the other half of the loop, another colour), at the pace the frames are decoded.
    const double shown = cross->videoPlayer->Seconds();
    WallUntil([&] { return cross->videoPlayer->Seconds() >= shown + 1.0 && MiddlePixel() != first; });
    const uint32_t second = MiddlePixel();
    EXPECT_TRUE(Screenshot::Save((shots / "promotion_2.png").string()));
    EXPECT_NE(first, second) << "the video moves on";

    const glm::vec2 at = frame->GetComponent<RectTransform>()->ScreenCentre();
    Tap(at.x, at.y);
    EXPECT_TRUE(log.Contains("Open URL https://games.example/puzzle"));
}

}  // namespace
