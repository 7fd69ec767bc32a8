#include <gtest/gtest.h>

#include <set>

#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPointerDispatcher.h"

namespace {

// A row view that remembers what it was given.
class TestRowView : public ListViewCell {
  public:
    int shown = -1;
    int fills = 0;
};

}  // namespace

SLOTFIT_COMPONENT(TestRowView);

namespace {

constexpr const char* kRowTemplate = R"({ "name": "Row",
    "components": [ { "type": "TestRowView" }, { "type": "RectTransform", "fields": { "sizeDelta": [1000, 275] } },
                    { "type": "Image", "fields": { "color": "#F6C445" } }, { "type": "Button" } ] })";
constexpr const char* kFooterTemplate = R"({ "name": "Footer",
    "components": [ { "type": "ListViewCell" }, { "type": "RectTransform", "fields": { "sizeDelta": [1000, 275] } } ] })";

// Rows of the level select: every entry 275 high, the last one a footer of its own template.
class RowSource : public Component, public ListViewDataSource {
  public:
    int count = 28;
    std::shared_ptr<Template> row = Template::Parse("Test/Row", kRowTemplate);
    std::shared_ptr<Template> footer = Template::Parse("Test/Footer", kFooterTemplate);
    int asked = 0;

    int GetNumberOfCells(ListView&) override { return count; }
    float GetCellViewSize(ListView&, int) override { return 275.0f; }
    ListViewCell* GetCellView(ListView& list, int dataIndex, int cellIndex) override {
        ++asked;
        if (cellIndex == count - 1) {
            ListViewCell* f = list.GetCellView(footer);
            f->sceneObject()->name = "[Footer]";
            return f;
        }
        auto* v = list.GetCellView<TestRowView>(row);
        v->shown = dataIndex;
        ++v->fills;
        v->sceneObject()->name = "Row " + std::to_string(dataIndex);
        return v;
    }
};

class ListViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InputSystem::Ensure(engine);  // before the dispatcher: the pointer state comes first
        UIPointerDispatcher::Install(engine);
        SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = engine.GetScene().CreateObject("Scroller", canvas);
        rect = EnsureRectTransform(o);
        rect->sizeDelta = {1080.0f, 1920.0f};               // the whole frame, as the level select
        o->AddComponent<Image>()->color = glm::vec4(0.0f);  // catches drags between cells
        list = o->AddComponent<ListView>();
        list->spacing = 20.0f;
        list->paddingTop = 30.0f;
        list->paddingBottom = 30.0f;
        source = engine.GetScene().CreateObject("Source")->AddComponent<RowSource>();
        list->SetDataSource(source);
        list->ReloadData();
    }

    // The cells a viewport at `scroll` shows, worked out from the layout: top of cell i is
    // 30 + 295 i, its bottom 275 further down.
    static std::set<int> Expected(float scroll, float viewport) {
        std::set<int> out;
        for (int i = 0; i < 28; ++i) {
            const float top = 30.0f + 295.0f * float(i), bottom = top + 275.0f;
            if (bottom > scroll && top < scroll + viewport) out.insert(i);
        }
        return out;
    }
    std::set<int> Shown() const {
        std::set<int> out;
        for (ListViewCell* v : list->ActiveCellViews()) out.insert(v->DataIndex());
        return out;
    }
    // Where a cell's view is on screen (design pixels, y down), from its rectangle.
    UIRect ScreenRectOf(int dataIndex) {
        ListViewCell* v = list->GetCellViewAtDataIndex(dataIndex);
        EXPECT_TRUE(v) << "cell " << dataIndex << " has no view";
        return v ? v->sceneObject()->GetComponent<RectTransform>()->ScreenRect() : UIRect{};
    }
    void Drag(glm::vec2 from, glm::vec2 to, int frames, int holdFrames) {
        Pointer::Press(from.x, from.y);
        engine.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            const glm::vec2 p = from + (to - from) * (float(i) / float(frames));
            Pointer::Move(p.x, p.y);
            engine.RunFrames(1);
        }
        engine.RunFrames(holdFrames);
        Pointer::Release(to.x, to.y);
        engine.RunFrames(1);
    }

    Engine engine;
    RectTransform* rect = nullptr;
    ListView* list = nullptr;
    RowSource* source = nullptr;
};

TEST_F(ListViewTest, KeepsViewsOnlyForVisibleCellsAndRecyclesThem) {
    EXPECT_FLOAT_EQ(list->ContentHeight(), 30 + 28 * 275 + 27 * 20 + 30);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 8300.0f - 1920.0f);
    EXPECT_EQ(Shown(), Expected(0.0f, 1920.0f));
    const int bound = 1920 / 275 + 2;
    std::set<ListViewCell*> seen;
    int maxActive = 0;
    // Down the whole list and back up, in uneven steps.
    for (int pass = 0; pass < 2; ++pass) {
        for (float s = 0.0f; s <= 6400.0f; s += 137.0f) {
            const float at = pass == 0 ? s : 6380.0f - s;
            list->SetScrollPosition(at);
            const float expectedScroll = std::clamp(at, 0.0f, 6380.0f);
            ASSERT_FLOAT_EQ(list->ScrollPosition(), expectedScroll);
            ASSERT_EQ(Shown(), Expected(expectedScroll, 1920.0f)) << "at " << at;
            maxActive = std::max(maxActive, list->ActiveCellCount());
            for (ListViewCell* v : list->ActiveCellViews()) {
                seen.insert(v);
                // Footer views only ever show the footer, row views only rows.
                EXPECT_EQ(v->SourceTemplate() == source->footer, v->DataIndex() == 27);
                if (auto* row = dynamic_cast<TestRowView*>(v)) {
                    EXPECT_EQ(row->shown, v->DataIndex());
                }
            }
        }
    }
    EXPECT_LE(maxActive, bound);
    EXPECT_LE(list->CreatedViewCount(), bound + 1);  // the footer's own view besides the rows'
    EXPECT_EQ(int(seen.size()), list->CreatedViewCount());
    EXPECT_GT(source->asked, 5 * list->CreatedViewCount());  // filled again and again, on reused views
    EXPECT_EQ(list->ActiveCellCount() + list->PooledViewCount(), list->CreatedViewCount());
    // Views out of sight wait inactive.
    for (const auto& child : list->content->sceneObject()->Children()) {
        auto* cell = child->GetComponent<ListViewCell>();
        ASSERT_TRUE(cell);
        EXPECT_EQ(child->ActiveSelf(), cell->DataIndex() >= 0);
    }
}

TEST_F(ListViewTest, ViewsSitWhereTheLayoutPutsThem) {
    list->SetScrollPosition(1000.0f);
    // Cell 4 starts 30 + 4 x 295 = 1210 below the content's top: 210 below the viewport's top.
    const UIRect r = ScreenRectOf(4);
    EXPECT_NEAR(r.y, 210.0f, 0.01f);
    EXPECT_NEAR(r.height, 275.0f, 0.01f);
    EXPECT_NEAR(r.width, 1000.0f, 0.01f);  // the template keeps its width
}

TEST_F(ListViewTest, JumpPlacesTheCellPointAtTheViewportPoint) {
    // With spacing 20 each cell owns 10 above and 10 below it. By hand:
    //   row 24, offsets 1.0: its box ends at 30 + 24 x 295 - 10 + 295 = 7395; minus the viewport: 5475
    //   row 23, offsets 0.5: box centre 30 + 23 x 295 - 10 + 147.5 = 6952.5; minus half the viewport: 5992.5
    //   row 26, offsets 1.0: 30 + 26 x 295 + 285 - 1920 = 6065 (the last row's bottom at the bottom)
    //   row 24 without spacing, 1.0: 30 + 24 x 295 + 275 - 1920 = 5465
    //   row 0 centred and the footer at the top clamp to the ends of the range, 0 and 6380.
    struct Case {
        int row;
        float viewOffset, cellOffset;
        bool useSpacing;
        float scroll;
        float cellTopOnScreen;  // where the row's view then starts, in frame pixels
    };
    const Case cases[] = {
        {24, 1.0f, 1.0f, true, 5475.0f, 1920.0f - 10.0f - 275.0f},
        {23, 0.5f, 0.5f, true, 5992.5f, 960.0f - 137.5f},
        {26, 1.0f, 1.0f, true, 6065.0f, 1920.0f - 10.0f - 275.0f},
        {24, 1.0f, 1.0f, false, 5465.0f, 1920.0f - 275.0f},
        {0, 0.5f, 0.5f, true, 0.0f, 30.0f},
        {27, 0.0f, 0.0f, true, 6380.0f, 30.0f + 27 * 295.0f - 6380.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        list->SetScrollPosition(3000.0f);  // from somewhere else each time
        list->JumpToDataIndex(c.row, c.viewOffset, c.cellOffset, c.useSpacing);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), c.scroll);
        EXPECT_NEAR(ScreenRectOf(c.row).y, c.cellTopOnScreen, 0.01f);
        EXPECT_EQ(Shown(), Expected(c.scroll, 1920.0f));
    }
    // The jump is immediate and stays put.
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 6380.0f);
}

TEST_F(ListViewTest, ReloadAsksAgainAndReturnsViewsToThePool) {
    list->SetScrollPosition(6380.0f);  // the footer has a view too
    const int created = list->CreatedViewCount();
    source->count = 3;
    list->ReloadData();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 0.0f);  // 3 rows fit
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(list->CreatedViewCount(), created);  // rows and the footer came from the pools
    source->count = 28;
    list->ReloadData(1.0f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 6380.0f);
    EXPECT_EQ(Shown(), Expected(6380.0f, 1920.0f));
}

TEST_F(ListViewTest, DraggingScrollsAndAThrowCarriesOn) {
    int begins = 0;
    list->onBeginDrag.AddListener([&] { ++begins; });
    // A slow pull up by 600 pixels, held still before release: the list follows and stops.
    Drag({540, 1500}, {540, 900}, 20, 10);
    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(list->IsDragging());
    // The first 30 pixels start the drag (past the 20-pixel threshold); the rest moves the list.
    EXPECT_NEAR(list->ScrollPosition(), 570.0f, 0.5f);
    engine.RunFrames(30);
    EXPECT_NEAR(list->ScrollPosition(), 570.0f, 0.5f);
    EXPECT_EQ(Shown(), Expected(list->ScrollPosition(), 1920.0f));

    // A quick flick up: the list keeps going after release, slows down and stops.
    Drag({540, 1500}, {540, 1100}, 5, 0);
    const float released = list->ScrollPosition();
    EXPECT_GT(list->Velocity(), 1000.0f);
    engine.RunFrames(10);
    EXPECT_GT(list->ScrollPosition(), released + 100.0f);
    engine.Advance(5.0);
    EXPECT_FLOAT_EQ(list->Velocity(), 0.0f);
    const float settled = list->ScrollPosition();
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), settled);
    EXPECT_EQ(Shown(), Expected(settled, 1920.0f));

    // Pulling down past the top stops at the top.
    list->SetScrollPosition(800.0f);
    Drag({540, 300}, {540, 1800}, 10, 10);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
}

TEST_F(ListViewTest, TapsReachTheCellsAndDragsOverThemScroll) {
    std::vector<int> clicked;
    for (float s = 0.0f; s <= 6380.0f; s += 500.0f) list->SetScrollPosition(s);  // every view made
    list->SetScrollPosition(0.0f);
    for (const auto& child : list->content->sceneObject()->Children())
        if (auto* b = child->GetComponent<Button>()) {
            auto* cell = child->GetComponent<ListViewCell>();
            b->onClick.AddListener([cell, &clicked] { clicked.push_back(cell->DataIndex()); });
        }
    Pointer::Tap(540, 30 + 295 + 100);  // on row 1
    engine.RunFrames(3);
    EXPECT_EQ(clicked, std::vector<int>{1});
    Drag({540, 30 + 295 + 100}, {540, 125}, 10, 10);  // starts on row 1's button
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_NEAR(list->ScrollPosition(), 300.0f - 30.0f, 0.5f);
}

TEST_F(ListViewTest, DrawsOnlyInsideItsViewport) {
    // A short viewport in the middle of the frame: rows are drawn up to its edges and not beyond.
    rect->sizeDelta = {1080.0f, 800.0f};  // from y 560 to 1360 on screen
    list->ReloadData();
    engine.RunFrames(1);
    Renderer2D renderer(270, 480);
    renderer.DrawFrame();
    const glm::u8vec4 row(0xF6, 0xC4, 0x45, 255);
    EXPECT_EQ(renderer.PixelAtScreen({540, 560 + 30 + 100}), row);  // inside the first row
    // The third row starts at 560 + 620 and runs past the viewport's bottom edge.
    EXPECT_EQ(renderer.PixelAtScreen({540, 1350}), row);
    EXPECT_NE(renderer.PixelAtScreen({540, 1380}), row);
    EXPECT_EQ(Shown(), Expected(0.0f, 800.0f));
}

TEST_F(ListViewTest, ADataSourceThatGoesAwayLeavesAnEmptyList) {
    Destroy(source);
    engine.RunFrames(1);
    list->ReloadData();
    EXPECT_EQ(list->NumberOfCells(), 0);
    EXPECT_EQ(list->ActiveCellCount(), 0);
    list->JumpToDataIndex(5, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
}

}  // namespace
