// Point queries as the board and the room make them on every touch, among many colliders.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace {

// 500 colliders on a 25 x 20 grid, boxes and circles alternating, each under a parent as level content
// nests them; one step puts them all in the world.
struct Field {
    Engine engine;
    std::vector<glm::vec2> points;

    Field() {
        for (int i = 0; i < 500; ++i) {
            SceneObject* parent = engine.GetScene().CreateObject("Slot");
            parent->transform.localPosition = {float(i % 25) * 1.2f - 15.0f, float(i / 25) * 1.2f - 12.0f,
                                               0.0f};
            SceneObject* child = engine.GetScene().CreateObject("Area", parent);
            if (i % 2 == 0)
                child->AddComponent<BoxCollider2D>()->size = {1.0f, 1.0f};
            else
                child->AddComponent<CircleCollider2D>()->radius = 0.5f;
        }
        engine.Step(1.0 / 60.0);
        // Fixed pseudo-random points over the grid, about three quarters of them on a collider.
        uint32_t s = 12345;
        auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return float(s >> 8) / float(1u << 24);
        };
        for (int i = 0; i < 1024; ++i) points.push_back({next() * 30.0f - 15.6f, next() * 24.0f - 12.6f});
    }
};

void BM_OverlapPoint500(benchmark::State& state) {
    Field field;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics2D::OverlapPoint(field.points[i++ & 1023]));
    }
}
BENCHMARK(BM_OverlapPoint500);

void BM_ZeroLengthLinecastAll500(benchmark::State& state) {
    Field field;
    size_t i = 0;
    for (auto _ : state) {
        const glm::vec2 p = field.points[i++ & 1023];
        benchmark::DoNotOptimize(Physics2D::LinecastAll(p, p));
    }
}
BENCHMARK(BM_ZeroLengthLinecastAll500);

// The physics phase itself with nothing moving: 500 transforms compared with their bodies.
void BM_PhysicsPhase500(benchmark::State& state) {
    Field field;
    PhysicsWorld* world = PhysicsWorld::Current();
    for (auto _ : state) world->OnPhysics();
}
BENCHMARK(BM_PhysicsPhase500);

}  // namespace
