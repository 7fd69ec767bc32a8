// Costs of the screen helpers the game runs at level start and win: fading a whole item bar, and a
// full-screen transition.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "ui/FadeUtility.h"
#include "ui/UIController.h"

namespace {

// An item bar of `items` buttons, each an image with a picture and a plain badge image.
SceneObject* MakeBar(Engine& engine, int items) {
    SceneObject* bar = engine.GetScene().CreateObject("Bar");
    auto sprite = Sprite::Load("Sprites/Test/ring.svg");
    for (int i = 0; i < items; ++i) {
        SceneObject* item = engine.GetScene().CreateObject("Item" + std::to_string(i), bar);
        item->AddComponent<Image>()->sprite = sprite;
        engine.GetScene().CreateObject("Badge", item)->AddComponent<Image>();
    }
    return bar;
}

// Starting the fade of a 20-button bar and running it to its end (0.5 s at 60 frames a second).
void BM_FadeItemBar(benchmark::State& state) {
    Engine engine;
    SceneObject* bar = MakeBar(engine, int(state.range(0)));
    engine.RunFrames(1);
    for (auto _ : state) {
        bool done = false;
        FadeUtility::Fade(bar, 1.0f, 0.0f, 0.5f, [&] { done = true; });
        while (!done) engine.Step(engine.fixedStep);
    }
}
BENCHMARK(BM_FadeItemBar)->Arg(20)->Unit(benchmark::kMicrosecond);

// One full screen transition: 0.45 s to opaque, the switch, 0.45 s back.
void BM_FadeScreenTransition(benchmark::State& state) {
    Engine engine;
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    SceneObject* fade = engine.GetScene().CreateObject("Fade", canvas);
    fade->AddComponent<Image>();
    fade->SetActive(false);
    auto* ui = canvas->AddComponent<UIController>();
    ui->fadeScreenImage = Ref<Image>(fade->GetComponent<Image>());
    engine.RunFrames(1);
    for (auto _ : state) {
        ui->StartFadeScreen(nullptr);
        while (fade->ActiveSelf()) engine.Step(engine.fixedStep);
    }
}
BENCHMARK(BM_FadeScreenTransition)->Unit(benchmark::kMicrosecond);

}  // namespace
