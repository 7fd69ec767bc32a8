// Frame costs of the scene behaviours a busy scene carries: patrolling movers and smoothed lines
// through moving points, and the path smoothing alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/behaviours/DrawLineRealTime.h"
#include "game/behaviours/MoveObjBetween2Point.h"
#include "game/behaviours/PathSmoothing.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Engine.h"

namespace {

// `movers` yoyo movers (each moving a child) and `lines` smoothed ropes of four points, one of which
// rides on a mover, so every rope redraws every frame.
void BuildScene(Engine& engine, int movers, int lines) {
    Scene& scene = engine.GetScene();
    std::vector<SceneObject*> riders;
    for (int i = 0; i < movers; ++i) {
        SceneObject* anchor = scene.CreateObject("Mover" + std::to_string(i));
        anchor->transform.localPosition = {float(i % 20) * 0.5f, float(i / 20) * 0.5f, 0.0f};
        SceneObject* body = scene.CreateObject("Body", anchor);
        anchor->SetActive(false);  // fields first, as content fills them
        auto* m = anchor->AddComponent<MoveObjBetween2Point>();
        m->objToMove = body;
        m->pos2 = {2.0f, 0.5f, 0.0f};
        m->moveSpeed = 1.0f;
        m->sleepBetweenMoves = 0.2f;
        anchor->SetActive(true);
        riders.push_back(body);
    }
    for (int i = 0; i < lines; ++i) {
        SceneObject* o = scene.CreateObject("Rope" + std::to_string(i));
        auto* line = o->AddComponent<LineRenderer>();
        auto* draw = o->AddComponent<DrawLineRealTime>();
        draw->line = line;
        draw->isSmoothLine = true;
        for (int k = 0; k < 3; ++k) {
            SceneObject* p = scene.CreateObject("P", o);
            p->transform.localPosition = {float(k) * 1.5f, float(k % 2), 0.0f};
            draw->Path.push_back(p);
        }
        draw->Path.push_back(riders[size_t(i) % riders.size()]);
    }
}

void BM_FrameMoversAndLines(benchmark::State& state) {
    Engine engine;
    BuildScene(engine, int(state.range(0)), int(state.range(1)));
    engine.RunFrames(2);
    for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameMoversAndLines)->Args({500, 0})->Args({500, 100})->Unit(benchmark::kMicrosecond);

// A 20-point path with points about a unit apart, smoothed at the move segment size.
void BM_SmoothPath(benchmark::State& state) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 20; ++i) points.emplace_back(float(i), float(i % 3) * 0.5f, 0.0f);
    for (auto _ : state) benchmark::DoNotOptimize(PathSmoothing::Smooth(points, 0.15f));
}
BENCHMARK(BM_SmoothPath)->Unit(benchmark::kMicrosecond);

}  // namespace
