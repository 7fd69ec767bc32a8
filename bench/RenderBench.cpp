// Drawing costs: a busy frame through the software renderer, SVG rasterisation cold (the picture cache
// off), cached in memory and read back from the picture cache on disk, and an emoji picture cold and
// from disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <random>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// The run's picture cache in a fresh folder for one benchmark, off again afterwards (as BenchMain has it).
struct DiskCache {
    std::filesystem::path folder;
    DiskCache() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slotfit-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        PictureCache::UseFolder(folder);
    }
    ~DiskCache() {
        PictureCache::UseFolder({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// 300 world sprites (a tenth of them turned) and 100 UI elements (70 images, 30 texts) at 540 x 960.
void BM_Frame300Sprites100UI(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    scene.CreateObject("Camera")->AddComponent<Camera>();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-5.0f, 5.0f), y(-9.0f, 9.0f), scale(0.5f, 1.0f);
    const char* sprites[] = {"Sprites/Test/tile_blue.svg", "Sprites/Test/disc_red.svg",
                             "Sprites/Test/sun.svg", "emoji:1F3A9"};
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = scene.CreateObject("s");
        o->transform.localPosition = {x(rng), y(rng), 0};
        const float s = scale(rng) * (i % 4 == 2 ? 0.5f : 1.0f);
        o->transform.localScale = {s, s, 1};
        if (i % 10 == 0) o->transform.SetLocalEulerAngles({0, 0, 30.0f});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Load(sprites[i % 4]);
        r->sortingOrder = i % 5;
    }
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    std::uniform_real_distribution<float> ux(100.0f, 980.0f), uy(100.0f, 1820.0f);
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = scene.CreateObject("ui", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {ux(rng), uy(rng)};
        if (i % 10 < 7) {
            rt->sizeDelta = {160, 90};
            auto* img = o->AddComponent<Image>();
            if (i % 3 == 0)
                img->sprite = Sprite::Load("Sprites/Test/button.svg");
            else if (i % 3 == 1)
                img->sprite = Sprite::Load("Sprites/Test/panel.svg");
            else
                img->color = {0.2f, 0.3f, 0.8f, 0.6f};
        } else {
            rt->sizeDelta = {300, 80};
            auto* t = o->AddComponent<Text>();
            t->text = "Level " + std::to_string(i);
            t->fontSize = 48;
        }
    }
    engine.RunFrames(1);
    Renderer2D renderer(540, 960);
    for (int i = 0; i < 3; ++i) renderer.DrawFrame();  // pictures and texts made once
    for (auto _ : state) renderer.DrawFrame();
    state.counters["drawCalls"] = double(renderer.LastDrawCalls());
}
BENCHMARK(BM_Frame300Sprites100UI)->Unit(benchmark::kMillisecond);

// Opens `path` afresh and makes its pixels at `longSide`, each iteration; the opening itself is timed
// only with `timeOpen` (an emoji's is part of making it, an SVG's is reading its file).
void RasterEachTime(benchmark::State& state, const char* path, float longSide, bool timeOpen) {
    for (auto _ : state) {
        if (!timeOpen) state.PauseTiming();
        auto s = Sprite::Open(path);
        if (!timeOpen) state.ResumeTiming();
        Raster r = s->Pixels(longSide);
        benchmark::DoNotOptimize(r.surface);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

// A 512 x 512 SVG of 100 shapes, parsed and rasterised from its text.
void BM_SvgRasterCold(benchmark::State& state) {
    PictureCache::UseFolder({});
    RasterEachTime(state, "Sprites/Test/shapes100.svg", 512.0f, false);
}
BENCHMARK(BM_SvgRasterCold)->Unit(benchmark::kMillisecond);

// The same picture in a later run: its pixels read from the picture cache's entry.
void BM_SvgRasterWarmFromDisk(benchmark::State& state) {
    DiskCache cache;
    Sprite::Open("Sprites/Test/shapes100.svg")->Pixels(512.0f);
    RasterEachTime(state, "Sprites/Test/shapes100.svg", 512.0f, false);
}
BENCHMARK(BM_SvgRasterWarmFromDisk)->Unit(benchmark::kMillisecond);

// A full-screen picture (the loading screen's sky at 1080 x 1920) rasterised, and read from disk.
void BM_ScreenPicture(benchmark::State& state) {
    std::optional<DiskCache> cache;
    if (state.range(0)) {
        cache.emplace();
        Sprite::Open("Sprites/UI/loading_sky.svg")->Pixels(1920.0f);
    } else {
        PictureCache::UseFolder({});
    }
    RasterEachTime(state, "Sprites/UI/loading_sky.svg", 1920.0f, true);
}
BENCHMARK(BM_ScreenPicture)->ArgName("fromDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same picture again: the asset cache by path, then the raster cache by size bucket.
void BM_SvgRasterCached(benchmark::State& state) {
    auto keep = Sprite::Load("Sprites/Test/shapes100.svg");
    keep->Pixels(512.0f);
    for (auto _ : state) {
        Raster r = Sprite::Load("Sprites/Test/shapes100.svg")->Pixels(512.0f);
        benchmark::DoNotOptimize(r.surface);
    }
}
BENCHMARK(BM_SvgRasterCached)->Unit(benchmark::kMicrosecond);

// An emoji picture from nothing: the glyph rendered, styled (flat tones, outline) and resampled, once
// per emoji and run.
void BM_EmojiRasterCold(benchmark::State& state) {
    PictureCache::UseFolder({});
    RasterEachTime(state, "emoji:1F3A9", 150.0f, true);
}
BENCHMARK(BM_EmojiRasterCold)->Unit(benchmark::kMillisecond);

void BM_EmojiRasterWarmFromDisk(benchmark::State& state) {
    DiskCache cache;
    Sprite::Open("emoji:1F3A9")->Pixels(150.0f);
    RasterEachTime(state, "emoji:1F3A9", 150.0f, true);
}
BENCHMARK(BM_EmojiRasterWarmFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
