// The lucky spin as the player sees it in a software window: the popup open over the main menu and
// its wheel turning, each frame a game step plus the window's drawing of what changed.
#include <benchmark/benchmark.h>

#include "bench/MainGame.h"
#include "meta/SpinPopup.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PrizeWheel.h"
#include "ui/UIController.h"

namespace {

void BM_SpinFrame(benchmark::State& state) {
    MainGame game;
    Renderer2D& renderer = game.engine.AddSystem<Renderer2D>(540, 960);
    renderer.skipUnchanged = true;
    renderer.SetDrawsPartially(true);
    game.engine.SetDrawingEnabled(true);
    UIController* ui = UIController::Instance.Get();
    SpinPopup* spin = ui ? ui->spinPopup.Get() : nullptr;
    PrizeWheel* wheel = spin ? spin->wheel.Get() : nullptr;
    if (!wheel) {
        state.SkipWithError("no spin popup");
        return;
    }
    spin->OnOpen();
    game.engine.Advance(1.0);
    // A long turn, so every measured frame is one of a turning wheel.
    wheel->spinDuration = 3600;
    wheel->Spin();
    game.engine.Advance(30.0);
    for (auto _ : state) {
        game.Frame();
        if (!wheel->IsSpinning()) state.SkipWithError("the wheel stopped");
    }
}
BENCHMARK(BM_SpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
