// Rewarded videos: the choice of a network per request with both mediation networks ready, and a
// frame of the main scene (updates and drawing) while the video overlay plays over a level.
#include <benchmark/benchmark.h>

#include "bench/MainGame.h"

#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/ShownVideo.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "services/AdsManager.h"
#include "services/BackupAdsAdapter.h"
#include "services/IronSourceMediation.h"
#include "services/MAXMediation.h"
#include "tests/support/TempFolder.h"

namespace {

// Zero delays let a network become ready within a few frames, keeping the setup short.
AdNetworkConfig Instant() {
    AdNetworkConfig c;
    c.initSeconds = 0.0;
    c.loadSeconds = 0.0;
    return c;
}

// Times PickRewardedAd alone; building the scene and waiting for the networks stay outside the
// loop.
void BM_RewardedChoiceBothMediationReady(benchmark::State& state) {
    Log::SetEcho(false);
    TempFolder data;
    DataFolder::SetOverride(data.Path());
    Engine engine;
    TALVORN::AdsManager* manager = nullptr;
    TALVORN::MAXMediation* max = nullptr;
    TALVORN::IronSourceMediation* is = nullptr;
    {
        // Both networks are wired to the manager before the scope closes and before the first
        // frame runs, so no frame sees the manager without them.
        ConstructionScope scope(&engine);
        SceneObject* root = engine.GetScene().CreateObject("AdsManager");
        manager = root->AddComponent<TALVORN::AdsManager>();
        max = engine.GetScene().CreateObject("MAX", root)->AddComponent<TALVORN::MAXMediation>();
        is = engine.GetScene().CreateObject("IronSource", root)->AddComponent<TALVORN::IronSourceMediation>();
        manager->max = Ref<TALVORN::MAXMediation>(max);
        manager->ironSource = Ref<TALVORN::IronSourceMediation>(is);
    }
    max->Sdk().SetConfig(Instant());
    is->Sdk().SetConfig(Instant());
    // Stops as soon as both networks are ready, and gives up after 30 frames.
    for (int i = 0; i < 30 && !(max->IsRewardedAdReady() && is->IsRewardedAdReady()); ++i)
        engine.RunFrames(1);
    // SkipWithError does not return: the timed loop then runs no pass, and control still reaches
    // the cleanup below.
    if (!max->IsRewardedAdReady() || !is->IsRewardedAdReady()) state.SkipWithError("networks not ready");
    double now = 10.0;
    for (auto _ : state) {
        auto choice = manager->PickRewardedAd(now);
        benchmark::DoNotOptimize(choice);
        // Moves the time on with each pass, from 10.0 to 11.0 over 1000 passes, so the choice is
        // not asked at one frozen moment.
        now += 0.001;
    }
    // The scene is emptied while the override still points at the temporary folder, which is
    // itself removed only when the function ends.
    engine.GetScene().Clear();
    DataFolder::SetOverride("");
}
BENCHMARK(BM_RewardedChoiceBothMediationReady)->Unit(benchmark::kNanosecond);

// The main scene on its heaviest level, with (1) or without (0) the video overlay playing over it.
void BM_MainSceneFrame(benchmark::State& state) {
    Log::SetEcho(false);
    TempFolder data;
    DataFolder::SetOverride(data.Path());
    {
        // The inner block destroys the renderer and the game before the override changes and the
        // temporary folder goes.
        MainGame game;
        game.OpenLevel(MainGame::HeaviestLevel());
        game.engine.Advance(1.0);
        if (state.range(0) == 1) {
            // The reward callback does nothing. With no manager no video is requested, which the
            // check two frames later reports.
            if (auto* manager = TALVORN::AdsManager::Instance()) manager->ShowRewardedAd([] {});
            game.engine.RunFrames(2);
            if (!ShownVideo::Current()) state.SkipWithError("no video shown");
        }
        Renderer2D renderer(540, 960);
        // Untimed frames first, so one-off work such as first-use loading does not weigh on the
        // measured ones.
        for (int i = 0; i < 3; ++i) {
            game.Frame();
            renderer.DrawFrame();
        }
        for (auto _ : state) {
            game.Frame();
            renderer.DrawFrame();
        }
        // A video ending midway would mix frames with and without the overlay in one average, so
        // such a run is reported as an error.
        if (state.range(0) == 1 && !ShownVideo::Current())
            state.SkipWithError("the video ended during the run");
        state.counters["level"] = MainGame::HeaviestLevel();
    }
    DataFolder::SetOverride("");
}
// The fixed count gives both cases the same 200 timed frames and bounds how long the video has to
// last: 3 warm-up frames plus 200.
BENCHMARK(BM_MainSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
