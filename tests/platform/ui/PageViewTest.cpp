/*
 * Feeds simulated pointer presses, moves and releases to a PageView of three pages, frame by
 * frame, and checks where it comes to rest. The fixture builds the view under a canvas and logs
 * the pages it reports, so a test can compare the whole sequence of changes and not just the final
 * page. Jumps, animated moves and drags are covered, and the last test puts a scrolling list on a
 * page to see which of the two takes a drag.
 */
#include <gtest/gtest.h>

#include "platform/content/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PageView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPointerDispatcher.h"

namespace {

// Ten plain rows of 200 for a list inside a page.
class PlainRows : public Component, public ListViewDataSource {
  public:
    std::shared_ptr<Template> row = Template::Parse("Test/PlainRow", R"({ "name": "Row",
        "components": [ { "type": "ListViewCell" }, { "type": "Image" } ] })");
    int GetNumberOfCells(ListView&) override { return 10; }
    float GetCellViewSize(ListView&, int) override { return 200.0f; }
    ListViewCell* GetCellView(ListView& list, int, int) override { return list.GetCellView(row); }
};

class PageViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InputSystem::Ensure(engine);
        UIPointerDispatcher::Install(engine);
        SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = engine.GetScene().CreateObject("Pages", canvas);
        EnsureRectTransform(o)->sizeDelta = {1000.0f, 600.0f};  // x 40 to 1040, y 660 to 1260 on screen
        o->AddComponent<Image>()->color = glm::vec4(0.0f);
        SceneObject* content = engine.GetScene().CreateObject("Content", o);
        EnsureRectTransform(content);
        for (int i = 0; i < 3; ++i)
            engine.GetScene().CreateObject("Page" + std::to_string(i), content)->AddComponent<Image>();
        pages = o->AddComponent<PageView>();
        // Hooked up before the first frame, so a change reported during the initial layout would
        // show up in the log too.
        pages->pageChanged = [this](PageView&, int page) { changes.push_back(page); };
        engine.RunFrames(1);
    }

    // Drags across the middle of the view by `dx` pixels over `frames` frames, holding still for
    // `hold` frames before letting go, then lets the snap finish.
    void Swipe(float dx, int frames, int hold, float dy = 0.0f) {
        const glm::vec2 from(540.0f, 960.0f);
        Pointer::Press(from.x, from.y);
        engine.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            Pointer::Move(from.x + dx * float(i) / float(frames), from.y + dy * float(i) / float(frames));
            engine.RunFrames(1);
        }
        // After some frames with the pointer still, the distance alone decides the page; with a
        // hold of 0 the release follows straight after the last move and can count as a swipe.
        engine.RunFrames(hold);
        Pointer::Release(from.x + dx, from.y + dy);
        engine.RunFrames(1);
        engine.Advance(0.5);  // past the snap
    }
    float PageScreenX(int page) {
        SceneObject* p = pages->content->sceneObject()->Children()[size_t(page)].get();
        return p->GetComponent<RectTransform>()->ScreenRect().x;
    }

    Engine engine;
    PageView* pages = nullptr;
    std::vector<int> changes;
};

TEST_F(PageViewTest, LaysPagesOutSideBySide) {
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_FLOAT_EQ(pages->PageWidth(), 1000.0f);
    EXPECT_NEAR(PageScreenX(0), 40.0f, 0.01f);
    // Page 1 starts one page width further right, at 40 + 1000 = 1040, which is the view's right
    // edge.
    EXPECT_NEAR(PageScreenX(1), 1040.0f, 0.01f);
    pages->GoToPage(2, false);
    EXPECT_NEAR(PageScreenX(2), 40.0f, 0.01f);
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(PageViewTest, ReleaseSnapsToTheNearestPageOrTurnsOnASwipe) {
    struct Case {
        const char* what;
        float dx;
        int frames, hold;
        int page;  // where it settles, starting from page 0
    };
    // With pages 1000 wide, -400 and -600 fall on either side of the halfway point. The quick -200
    // moves 50 pixels a frame and turns the page well short of halfway, while -1800 is nearest to
    // page 2 by distance but still advances by one.
    const Case cases[] = {
        {"a slow 40% drag springs back", -400.0f, 20, 10, 0},
        {"a slow 60% drag goes on", -600.0f, 20, 10, 1},
        {"a quick short swipe turns the page", -200.0f, 4, 0, 1},
        {"a swipe back before the first page stays", 300.0f, 4, 0, 0},
        {"a long quick swipe turns one page only", -1800.0f, 6, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pages->GoToPage(0, false);
        // Cleared after the jump, because going back from page 1 reports a change that is not part
        // of this case.
        changes.clear();
        Swipe(c.dx, c.frames, c.hold);
        EXPECT_EQ(pages->CurrentPage(), c.page);
        EXPECT_FALSE(pages->IsMoving());
        EXPECT_FLOAT_EQ(pages->Position(), 1000.0f * float(c.page));
        EXPECT_NEAR(PageScreenX(c.page), 40.0f, 0.01f);
        EXPECT_EQ(changes, c.page ? std::vector<int>{c.page} : std::vector<int>{});
    }
}

TEST_F(PageViewTest, AnimatedMovesEaseToThePageAndClamp) {
    pages->GoToPage(1, true);
    EXPECT_EQ(pages->CurrentPage(), 1);  // known at once
    engine.RunFrames(6);                 // 0.1 s of 0.25
    // Six of fifteen frames are 40% of the time, yet over half the distance is done: the move
    // starts fast and slows down.
    EXPECT_GT(pages->Position(), 500.0f);
    EXPECT_LT(pages->Position(), 1000.0f);
    engine.Advance(0.3);
    EXPECT_FLOAT_EQ(pages->Position(), 1000.0f);
    pages->GoToPage(7, false);
    EXPECT_EQ(pages->CurrentPage(), 2);
    pages->PreviousPage(false);
    // Each move is reported once, with the page after clamping: the request for 7 is logged as 2.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
    // A page switched off drops out of the layout.
    pages->content->sceneObject()->Children()[2]->SetActive(false);
    engine.RunFrames(1);
    EXPECT_EQ(pages->PageCount(), 2);
    pages->GoToPage(5, false);
    EXPECT_EQ(pages->CurrentPage(), 1);
}

}  // namespace

TEST_F(PageViewTest, AListOnAPageScrollsUpAndDownAndLetsSidewaysSwipesTurnThePage) {
    SceneObject* page0 = pages->content->sceneObject()->Children()[0].get();
    SceneObject* o = engine.GetScene().CreateObject("List", page0);
    EnsureRectTransform(o)->sizeDelta = {1000.0f, 600.0f};
    auto* list = o->AddComponent<ListView>();
    auto* rows = engine.GetScene().CreateObject("Rows")->AddComponent<PlainRows>();
    list->SetDataSource(rows);
    list->ReloadData();
    engine.RunFrames(1);

    Swipe(0.0f, 10, 10, -300.0f);  // up: the list scrolls, the page stays
    // The pull is 300 in steps of 30; the first step goes into starting the drag, so the list
    // moves by the other 270.
    EXPECT_NEAR(list->ScrollPosition(), 270.0f, 0.5f);
    EXPECT_EQ(pages->CurrentPage(), 0);
    // Each step goes 70 left and 6 up. The total is far enough past half a page that holding still
    // before release does not bring page 0 back.
    Swipe(-700.0f, 10, 10, -60.0f);  // mostly sideways: the page turns, the list stays
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_NEAR(list->ScrollPosition(), 270.0f, 0.5f);
    EXPECT_FALSE(list->IsDragging());
}
