// The game's own frames on the real main scene and its heaviest level: a game-logic frame while an
// item is dragged (with sweeps of added UI rectangles, sprites and components, so growth shows), the
// full frame drawn in software at 540 x 960, a level opening (warm and with its pictures to make) and
// the first frame drawn after it, and an idle frame of the main menu.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/MainGame.h"
#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/content/Resources.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"

namespace {

// A component that does a little each frame, as props do.
class Ticker : public Component {
  public:
    float t = 0.0f;
    void Update() override { t += 0.5f; }
};

SceneObject* FindCanvas(Scene& scene) {
    for (const auto& root : scene.Roots())
        if (root->GetComponent<Canvas>()) return root.get();
    return nullptr;
}

// `n` visible UI rectangles with an image each, in a full-screen panel of the canvas.
void AddRects(Scene& scene, int n) {
    SceneObject* canvas = FindCanvas(scene);
    if (!canvas || n == 0) return;
    SceneObject* panel = scene.CreateObject("BenchPanel", canvas);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    prt->sizeDelta = {0, 0};
    for (int i = 0; i < n; ++i) {
        SceneObject* o = scene.CreateObject("r", panel);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {float(i % 10) / 10.0f, float(i / 10 % 10) / 10.0f};
        rt->sizeDelta = {20, 20};
        o->AddComponent<Image>()->color = {1, 1, 1, 0.01f};
        o->GetComponent<Image>()->raycastTarget = false;
    }
}

void AddSprites(Scene& scene, int n) {
    auto sprite = Sprite::Load("Sprites/Test/disc_red.svg");
    for (int i = 0; i < n; ++i) {
        SceneObject* o = scene.CreateObject("s");
        o->transform.localPosition = {float(i % 20) * 0.5f - 5.0f, float(i / 20 % 30) * 0.6f - 9.0f, 0};
        o->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
}

void AddTickers(Scene& scene, int n) {
    for (int i = 0; i < n; ++i) scene.CreateObject("t")->AddComponent<Ticker>();
}

// The heaviest level open with its first bar item picked up.
struct Dragging {
    MainGame game;
    glm::vec2 from{0.0f};
    bool ok = false;
    Dragging(int rects, int sprites, int tickers) {
        AddRects(game.engine.GetScene(), rects);
        AddSprites(game.engine.GetScene(), sprites);
        AddTickers(game.engine.GetScene(), tickers);
        game.OpenLevel(MainGame::HeaviestLevel());
        game.engine.Advance(1.0);  // the level's opening animations settle
        from = game.BarItem();
        Pointer::Press(from.x, from.y);
        game.Frame();
        Pointer::Move(from.x, from.y - 200.0f);
        game.Frame();
        ok = game.gc->currentLevel && game.gc->currentLevel->currentItem;
    }
};

void DragLoop(benchmark::State& state, Dragging& d) {
    if (!d.ok) {
        state.SkipWithError("nothing picked up");
        return;
    }
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 300.0f ? 0.0f : x + 5.0f;
        Pointer::Move(d.from.x + x - 150.0f, d.from.y - 400.0f);
        d.game.Frame();
    }
    Pointer::Release(d.from.x, d.from.y);
    state.counters["level"] = MainGame::HeaviestLevel();
}

void BM_DragFrame(benchmark::State& state) {
    Dragging d(0, 0, 0);
    DragLoop(state, d);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

void BM_DragFrameUIRects(benchmark::State& state) {
    Dragging d(int(state.range(0)), 0, 0);
    DragLoop(state, d);
}
BENCHMARK(BM_DragFrameUIRects)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DragFrameSprites(benchmark::State& state) {
    Dragging d(0, int(state.range(0)), 0);
    DragLoop(state, d);
}
BENCHMARK(BM_DragFrameSprites)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DragFrameComponents(benchmark::State& state) {
    Dragging d(0, 0, int(state.range(0)));
    DragLoop(state, d);
}
BENCHMARK(BM_DragFrameComponents)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every pixel of the frame, through the software renderer the screenshots use.
void BM_FullFrameSoftware(benchmark::State& state) {
    MainGame game;
    game.OpenLevel(MainGame::HeaviestLevel());
    game.engine.Advance(1.0);
    AddSprites(game.engine.GetScene(), int(state.range(0)));
    game.Frame();
    Renderer2D renderer(540, 960);
    for (int i = 0; i < 3; ++i) renderer.DrawFrame();  // pictures and texts made once
    for (auto _ : state) renderer.DrawFrame();
    state.counters["drawCalls"] = double(renderer.LastDrawCalls());
}
BENCHMARK(BM_FullFrameSoftware)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

// The heaviest level opened again over itself: its template and pictures are cached.
void BM_LoadLevelWarm(benchmark::State& state) {
    MainGame game;
    const int n = MainGame::HeaviestLevel();
    game.OpenLevel(n);
    for (auto _ : state) {
        game.gc->LoadLevel(n);
        state.PauseTiming();
        game.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelWarm)->Unit(benchmark::kMicrosecond);

// The next level opening as the game switches, from another level, in a window-sized software
// frame: the level load (under the covering fade), then the first frame drawn after it. The other
// level's pictures are freed by the switch, so each opening makes its pictures again.
struct Switching {
    MainGame game;
    Renderer2D* renderer = nullptr;
    int levels[2] = {0, 0};
    int next = 0;
    Switching() {
        renderer = &game.engine.AddSystem<Renderer2D>(540, 960);
        renderer->spreadPictures = true;  // as the window does
        game.engine.SetDrawingEnabled(true);
        levels[0] = MainGame::HeaviestLevel();
        levels[1] = levels[0] == 1 ? 2 : 1;
        game.OpenLevel(levels[1]);
        game.Frame();
    }
    void Load() { game.gc->LoadLevel(levels[next++ & 1]); }
};

void BM_NextLevelLoad(benchmark::State& state) {
    Switching s;
    for (auto _ : state) {
        s.Load();
        state.PauseTiming();
        s.game.Frame();
        s.game.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NextLevelLoad)->Unit(benchmark::kMillisecond);

void BM_NextLevelFirstFrame(benchmark::State& state) {
    Switching s;
    for (auto _ : state) {
        state.PauseTiming();
        s.Load();
        state.ResumeTiming();
        s.game.Frame();
        state.PauseTiming();
        s.game.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NextLevelFirstFrame)->Unit(benchmark::kMillisecond);

// A whole level switch as the win screen's Next makes it: the covering fade, the load under it, the
// fade back, every frame stepped and drawn in a window-sized software frame. The time is the worst
// frame of the switch. Arg 0: a first play (no picture cache, the other level's pictures freed by
// the switch, so each opening rasterises its own); arg 1: pictures read back from the disk cache.
void BM_LevelSwitchWorstFrame(benchmark::State& state) {
    std::filesystem::path cacheFolder;
    if (state.range(0) == 1) {
        std::string pattern = (std::filesystem::temp_directory_path() / "slotfit-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) cacheFolder = pattern;
        PictureCache::UseFolder(cacheFolder);
    }
    {
        Switching s;
        UIController* ui = UIController::Instance.Get();
        auto once = [&] {
            double worst = 0.0;
            ui->StartFadeScreen([&s] { s.Load(); });
            for (int i = 0; i < 75; ++i) {  // 0.45 s in, the load, 0.45 s out, and a margin
                const auto t0 = std::chrono::steady_clock::now();
                s.game.Frame();
                worst = std::max(
                    worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            }
            return worst;
        };
        once();  // both levels' pictures made once (written to the disk cache for arg 1)
        once();
        for (auto _ : state) state.SetIterationTime(once());
        state.counters["level"] = MainGame::HeaviestLevel();
    }
    if (!cacheFolder.empty()) {
        PictureCache::UseFolder({});
        std::error_code ec;
        std::filesystem::remove_all(cacheFolder, ec);
    }
}
BENCHMARK(BM_LevelSwitchWorstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The main menu sitting still, with the window's drawing: a frame that finds nothing to draw.
void BM_IdleMainMenuFrame(benchmark::State& state) {
    MainGame game;
    Renderer2D& renderer = game.engine.AddSystem<Renderer2D>(540, 960);
#ifdef SLOTFIT_DRAWS_ONLY_CHANGES
    renderer.skipUnchanged = true;
#endif
    game.engine.SetDrawingEnabled(true);
    game.engine.Advance(2.0);
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
