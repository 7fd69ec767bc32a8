// The board's hit test at the pointer among many slots (level switches run in GameFrameBench on the
// real main scene).
#include <benchmark/benchmark.h>

#include "game/GameController.h"
#include "game/InputManager.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"

namespace {

// Carries no data; the benchmark only needs a component type to search for.
class SlotMark : public Component {};

void BM_TouchSlotAmong200(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 200; ++i) {
        SceneObject* slot = engine.GetScene().CreateObject("Slot");
        // Integer division picks the row: i = 47 gives column 7, row 2, so (-1.5, -2.4). Steps of
        // 0.5 by 0.8 exceed the 0.4 by 0.6 boxes, so no two overlap.
        slot->transform.localPosition = {float(i % 20) * 0.5f - 5.0f, float(i / 20) * 0.8f - 4.0f, 0.0f};
        slot->AddComponent<SlotMark>();
        // The collider sits on a child, so the object it belongs to does not itself carry the
        // mark.
        engine.GetScene().CreateObject("Area", slot)->AddComponent<BoxCollider2D>()->size = {0.4f, 0.6f};
    }
    InputManager* input = engine.GetScene().CreateObject("Input")->AddComponent<InputManager>();
    // Puts the new colliders in the physics world before timing; the loop never steps the engine.
    engine.Step(1.0 / 60.0);
    PointerState s;
    s.position = {540.0f + 120.0f, 960.0f - 80.0f};
    Pointer::Set(s);
    for (auto _ : state) benchmark::DoNotOptimize(input->GetTouchObjectIncludeChild2D<SlotMark>());
}
BENCHMARK(BM_TouchSlotAmong200);

}  // namespace
