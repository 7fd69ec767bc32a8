// Frame costs of the animation phase: tweens among many components, and routines waiting a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

class Touch : public Component {
  public:
    float value = 0.0f;
    void Update() override { value += 0.5f; }
};

class Waiter : public Component {};

Routine EveryFrame() {
    while (true) co_await NextFrame();
}

// Long moves that never finish during the run, on distinct transforms.
void AddMoves(const std::vector<SceneObject*>& objects, int count) {
    for (int i = 0; i < count; ++i)
        Tweens::Move(objects[size_t(i)]->transform, glm::vec3(float(i), 100.0f, 0.0f), 1.0e6f);
}

// One frame with 10,000 active components and 2,000 running tweens.
void BM_FrameComponentsAndTweens(benchmark::State& state) {
    Engine engine;
    std::vector<SceneObject*> objects;
    objects.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        SceneObject* o = engine.GetScene().CreateObject("Touch" + std::to_string(i));
        o->AddComponent<Touch>();
        objects.push_back(o);
    }
    AddMoves(objects, 2000);
    engine.RunFrames(2);  // Starts done, tweens under way
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["tweens"] = double(Tweens::Manager()->ActiveCount());
}
BENCHMARK(BM_FrameComponentsAndTweens)->Unit(benchmark::kMicrosecond);

// The tween pass alone: 2,000 moves, no components updating.
void BM_FrameTweensOnly(benchmark::State& state) {
    Engine engine;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 2000; ++i) objects.push_back(engine.GetScene().CreateObject("Mover"));
    AddMoves(objects, 2000);
    engine.RunFrames(2);
    for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameTweensOnly)->Unit(benchmark::kMicrosecond);

// One frame resuming 100,000 routines (100 on each of 1,000 components) that each wait one frame.
void BM_FrameRoutinesNextFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = engine.GetScene().CreateObject("Host" + std::to_string(i));
        auto* host = o->AddComponent<Waiter>();
        for (int k = 0; k < 100; ++k) host->StartRoutine(EveryFrame());
    }
    engine.RunFrames(2);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["routines"] = double(engine.Routines().Count());
}
BENCHMARK(BM_FrameRoutinesNextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
