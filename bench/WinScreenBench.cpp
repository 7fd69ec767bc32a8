// The win screen as the player sees it in a software window: the heaviest level won through the
// solver's pointer drags, the celebration running (confetti, pulsing stars, bubbles), each frame a
// game step plus the window's drawing of what changed (SetDrawsPartially: the software window's path).
#include <benchmark/benchmark.h>

#include "bench/MainGame.h"
#include "game/GameController.h"
#include "platform/render/Renderer2D.h"
#include "tools/solver/LevelSolver.h"
#include "ui/UIController.h"
#include "ui/Win.h"

namespace {

struct WinScreen {
    MainGame game;
    Renderer2D* renderer = nullptr;
    bool ok = false;
    explicit WinScreen(bool partial) {
        renderer = &game.engine.AddSystem<Renderer2D>(540, 960);
        renderer->skipUnchanged = true;
        renderer->SetDrawsPartially(partial);
        game.engine.SetDrawingEnabled(true);
        game.OpenLevel(MainGame::HeaviestLevel());
        game.engine.Advance(1.0);
        LevelSolver solver(game.engine);
        const SolveResult result = solver.Solve(SolveMode::Explore);
        // The win screen opens a few seconds after the last drop; let its entrance finish.
        game.engine.Advance(8.0);
        UIController* ui = UIController::Instance.Get();
        ok = result.won && ui && ui->win && ui->win->sceneObject()->ActiveInHierarchy();
    }
};

// The timed frames alone, in a function of their own: `valgrind --tool=callgrind
// --toggle-collect='*WinFrames*'` counts their instructions, which the machine's load does not change.
[[gnu::noinline]] double WinFrames(benchmark::State& state, WinScreen& w) {
    double pixels = 0;
    for (auto _ : state) {
        w.game.Frame();
        for (const SDL_Rect& r : w.renderer->LastRegions()) pixels += double(r.w) * double(r.h);
    }
    return pixels;
}

void WinLoop(benchmark::State& state, bool partial) {
    WinScreen w(partial);
    if (!w.ok) {
        state.SkipWithError("the win screen did not open");
        return;
    }
    const double pixels = WinFrames(state, w);
    state.counters["level"] = MainGame::HeaviestLevel();
    state.counters["redrawnShare"] =
        benchmark::Counter(pixels / (540.0 * 960.0), benchmark::Counter::kAvgIterations);
}

void BM_WinScreenFrame(benchmark::State& state) {
    WinLoop(state, true);
}
BENCHMARK(BM_WinScreenFrame)->Unit(benchmark::kMicrosecond);

// The same frames drawn whole each time: what the partial redraw saves.
void BM_WinScreenFrameWhole(benchmark::State& state) {
    WinLoop(state, false);
}
BENCHMARK(BM_WinScreenFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
