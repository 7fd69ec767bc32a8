// The level select with the game's own row and footer templates: opening it (reload, the jump to the
// current level's row, the frame it shows in), and a frame while the list scrolls from top to bottom
// and back, rows leaving and coming from the pool as a quick flick makes them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "platform/content/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/ListView.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "services/Bridge.h"
#include "ui/SelectLevel.h"

namespace {

const char* kScene = R"({ "name": "Game", "children": [
    { "name": "Canvas", "components": [
        { "type": "Canvas" },
        { "type": "UIController", "fields": { "selectLevel": "@Canvas/SelectLevel#SelectLevel" } } ],
      "children": [
        { "name": "SelectLevel", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
            { "type": "SelectLevel", "fields": {
                "container": "@Canvas/SelectLevel/Container", "scroller": "@Canvas/SelectLevel/Container/Scroller#ListView",
                "rowCellViewPrefab": "Templates/LevelRow", "footerCellViewPrefab": "Templates/LevelFooter" } } ],
          "children": [ { "name": "Container", "active": false, "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ],
            "children": [ { "name": "Scroller", "components": [
                { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -300],
                    "anchoredPosition": [0, -150] } },
                { "type": "Image", "fields": { "color": "#00000000" } },
                { "type": "ListView", "fields": { "spacing": 20, "paddingTop": 30, "paddingBottom": 30 } } ] } ] } ] } ] },
    { "name": "Levels" },
    { "name": "GameController", "components": [ { "type": "GameController", "fields": { "levelParent": "@Levels" } } ] }
  ] })";

// A returning player at level 40 whose game has started (no loading screen here: it starts at once).
struct LevelSelectScene {
    SettingsStore store;  // memory only
    Engine engine;
    std::unique_ptr<Renderer2D> renderer;
    SelectLevel* select = nullptr;
    ListView* list = nullptr;

    explicit LevelSelectScene(bool draw) {
        store.MakeCurrent();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(40);
        LocalStorage::SetLastLevel(40);
        if (draw) renderer = std::make_unique<Renderer2D>(540, 960);
        InputSystem::Ensure(engine);
        UIPointerDispatcher::Install(engine);
        auto t = Template::Parse("Bench/LevelSelect", kScene);
        SceneObject* root = t->Instantiate(nullptr);
        select = root->FindChild("Canvas/SelectLevel")->GetComponent<SelectLevel>();
        engine.RunFrames(1);
        list = select->scroller.Get();
    }
    ~LevelSelectScene() {
        engine.GetScene().Clear();
        SettingsStore::ClearCurrent();
    }
    void Frame() {
        engine.Step(1.0 / 60.0);
        if (renderer) renderer->DrawFrame();
    }
};

void OpenLevelSelect(benchmark::State& state, bool draw) {
    LevelSelectScene s(draw);
    // Each opening lands somewhere else, so the views in sight change every time.
    const int current[] = {1, 40, 73, 22};
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.select->OnClose();
        GameController::Instance->currentLevelID = current[i++ & 3];
        state.ResumeTiming();
        s.select->OnOpen();
        s.Frame();
    }
    state.counters["views"] = s.list->CreatedViewCount();
}

// The screen's own work: reload, jump, fill the rows in sight, and its first frame.
void BM_LevelSelectOpen(benchmark::State& state) {
    OpenLevelSelect(state, false);
}
BENCHMARK(BM_LevelSelectOpen)->Unit(benchmark::kMicrosecond);

// The same, drawn through the software renderer at half size: for comparison.
void BM_LevelSelectOpenDrawn(benchmark::State& state) {
    OpenLevelSelect(state, true);
}
BENCHMARK(BM_LevelSelectOpenDrawn)->Unit(benchmark::kMicrosecond);

void ScrollTopToBottom(benchmark::State& state, bool draw) {
    LevelSelectScene s(draw);
    GameController::Instance->currentLevelID = 1;
    s.select->OnOpen();
    // Top to bottom in one second of frames, then back up.
    const float range = s.list->ScrollSize();
    float step = range / 60.0f;
    for (float p = 0.0f; p <= range; p += step) s.list->SetScrollPosition(p);  // pools warm
    s.list->SetScrollPosition(0.0f);
    s.Frame();
    for (auto _ : state) {
        float next = s.list->ScrollPosition() + step;
        if (next > range || next < 0.0f) {
            step = -step;
            next = s.list->ScrollPosition() + step;
        }
        s.list->SetScrollPosition(next);
        s.Frame();
    }
    state.counters["views"] = s.list->CreatedViewCount();
}

void BM_LevelSelectScrollFrame(benchmark::State& state) {
    ScrollTopToBottom(state, false);
}
BENCHMARK(BM_LevelSelectScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelSelectScrollFrameDrawn(benchmark::State& state) {
    ScrollTopToBottom(state, true);
}
BENCHMARK(BM_LevelSelectScrollFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
