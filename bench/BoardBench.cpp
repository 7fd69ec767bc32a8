// The board as the player drives it on the largest real level: one frame while an item is dragged,
// and a whole drop (pick up from the bar, release on a slot, the item back to the bar), with the
// gameplay screen, its item bar and every level component in the scene.
#include <benchmark/benchmark.h>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Template.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/BoardSceneContent.h"
#include "ui/ItemInGameUI.h"

SLOTFIT_COMPONENT(WinProbe);
SLOTFIT_COMPONENT(SelectLevelProbe);
SLOTFIT_COMPONENT(ShopProbe);
SLOTFIT_COMPONENT(WidgetProbe);

namespace {

struct Board {
    SettingsStore store;  // memory only
    Engine engine;
    GameController* gc = nullptr;
    glm::vec2 button{0.0f}, slot{0.0f}, bar{0.0f};

    Board() {
        AudioDevice::PreferSilent(true);
        store.MakeCurrent();
        LocalStorage::SetFirstOpen(false);
        Template::Parse("Bench/BoardScene", kBoardSceneJson)->InstantiateScene();
        gc = GameController::Instance;
        engine.RunFrames(1);
        gc->LoadLevel(10);
        engine.RunFrames(1);
        Level* level = gc->currentLevel.Get();
        ItemInGame* item = level->itemsShowInUI.front().Get();
        button = item->itemInGameUI->sceneObject()->GetComponent<RectTransform>()->ScreenCentre();
        // The last slot wants another item, so the drop never wins.
        const glm::vec3 at = level->slots.back()->transform().Position();
        slot = {Screen::Width() * 0.5f + at.x * 100.0f, Screen::Height() * 0.5f - at.y * 100.0f};
        bar = button;
    }
    ~Board() {
        engine.GetScene().Clear();
        SettingsStore::ClearCurrent();
    }
    void Frame() { engine.Step(1.0 / 60.0); }
};

void BM_BoardFrameWhileDragging(benchmark::State& state) {
    Board b;
    Pointer::Press(b.button.x, b.button.y);
    b.Frame();
    if (!b.gc->currentLevel->currentItem) state.SkipWithError("nothing picked up");
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 300.0f ? 0.0f : x + 5.0f;
        Pointer::Move(b.button.x + x, b.button.y - 400.0f);
        b.Frame();
    }
}
BENCHMARK(BM_BoardFrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_BoardDropOnASlotAndBack(benchmark::State& state) {
    Board b;
    long attached = 0;
    for (auto _ : state) {
        Pointer::Press(b.button.x, b.button.y);
        b.Frame();
        Pointer::Release(b.slot.x, b.slot.y);
        b.Frame();
        attached += b.gc->currentLevel->slots.back()->currentItem ? 1 : 0;
        Pointer::Press(b.slot.x, b.slot.y);
        b.Frame();
        Pointer::Release(b.bar.x, b.bar.y);
        b.Frame();
    }
    if (b.gc->currentLevel->slots.back()->currentItem ||
        b.gc->currentLevel->itemsShowInUI.front()->isAttached)
        state.SkipWithError("the item did not come back");
}
BENCHMARK(BM_BoardDropOnASlotAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace
