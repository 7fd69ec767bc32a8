// A frame of the level-select list while it moves a whole screen each frame, so that every row in
// sight leaves and another comes from the pool and is filled: the worst case of recycling.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIPointerDispatcher.h"

namespace {

class BenchRowView : public ListViewCell {
  public:
    // Fills the row's three level cells as the level select does: number and picture state.
    void SetData(int row) {
        int i = 0;
        for (Text* t : sceneObject()->GetComponentsInChildren<Text>(true)) {
            const int level = row * 3 + i++ + 1;
            t->SetText(std::to_string(level));
            t->sceneObject()->Parent()->SetActive(level <= 80);
        }
    }
};

}  // namespace

SLOTFIT_COMPONENT(BenchRowView);

namespace {

// A row of three level cells, each an image with a number and a button picture.
std::string RowTemplate() {
    std::string cells;
    for (int i = 0; i < 3; ++i) {
        if (i) cells += ",";
        cells += R"({ "name": "Cell)" + std::to_string(i) + R"(", "transform": { "position": [)" +
                 std::to_string(-330 + 330 * i) + R"(, 0, 0] },
          "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [260, 260] } },
                          { "type": "Image", "fields": { "color": "#F6C445" } } ],
          "children": [ { "name": "Number", "components": [ { "type": "Text", "fields": { "text": "1" } } ] },
                        { "name": "Icon", "components": [ { "type": "Image" } ] } ] })";
    }
    return R"({ "name": "Row", "components": [ { "type": "BenchRowView" },
        { "type": "RectTransform", "fields": { "sizeDelta": [1000, 275] } } ], "children": [ )" +
           cells + "] }";
}

class Rows : public Component, public ListViewDataSource {
  public:
    std::shared_ptr<Template> row = Template::Parse("Bench/Row", RowTemplate());
    int GetNumberOfCells(ListView&) override { return 28; }
    float GetCellViewSize(ListView&, int) override { return 275.0f; }
    ListViewCell* GetCellView(ListView& list, int dataIndex, int) override {
        auto* v = list.GetCellView<BenchRowView>(row);
        v->sceneObject()->name =
            "Cell " + std::to_string(dataIndex * 3) + " to " + std::to_string(dataIndex * 3 + 2);
        v->SetData(dataIndex);
        return v;
    }
};

void ScrollScreenPerFrame(benchmark::State& state, bool draw) {
    Engine engine;
    std::unique_ptr<Renderer2D> renderer;
    if (draw) renderer = std::make_unique<Renderer2D>(540, 960);
    InputSystem::Ensure(engine);
    UIPointerDispatcher::Install(engine);
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = engine.GetScene().CreateObject("Scroller", canvas);
    EnsureRectTransform(o)->sizeDelta = {1080.0f, 1920.0f};
    o->AddComponent<Image>()->color = glm::vec4(0.0f);
    auto* list = o->AddComponent<ListView>();
    list->spacing = 20.0f;
    auto* rows = engine.GetScene().CreateObject("Rows")->AddComponent<Rows>();
    list->SetDataSource(rows);
    list->ReloadData();
    // Warm the pools: every view the list will ever need exists before timing.
    for (float s = 0.0f; s <= list->ScrollSize(); s += 100.0f) list->SetScrollPosition(s);
    list->SetScrollPosition(0.0f);
    engine.RunFrames(2);

    float step = 1920.0f;
    for (auto _ : state) {
        float next = list->ScrollPosition() + step;
        if (next > list->ScrollSize() || next < 0.0f) {
            step = -step;
            next = list->ScrollPosition() + step;
        }
        list->SetScrollPosition(next);
        engine.Step(1.0 / 60.0);
        if (renderer) renderer->DrawFrame();
    }
    state.counters["views"] = list->CreatedViewCount();
}
// The list's own work in a frame: recycling, filling and placing the rows.
void BM_ListViewScrollScreenPerFrame(benchmark::State& state) {
    ScrollScreenPerFrame(state, false);
}
BENCHMARK(BM_ListViewScrollScreenPerFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn through the software renderer at half size (texts rasterised anew as rows
// change numbers): for comparison, most of it is drawing.
void BM_ListViewScrollScreenPerFrameDrawn(benchmark::State& state) {
    ScrollScreenPerFrame(state, true);
}
BENCHMARK(BM_ListViewScrollScreenPerFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
