#include <gtest/gtest.h>

#include "tests/support/UIFixture.h"

namespace {

class RectTransformTest : public UIFixture {};

void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        UIRect screen;  // expected, in design pixels from the top-left
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 50}, {540, 860, 200, 100}},
        {"top-left pivot at the top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {200, 100},
         {20, -30},
         {20, 30, 200, 100}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {300, 80}, {-10, 10}, {770, 1830, 300, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}, {20, 30, 1040, 1860}},
        {"stretched across the top band",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 200},
         {0, -100},
         {0, 100, 1080, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Rect(canvas, c.anchorMin, c.sizeDelta, c.anchoredPosition);
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->Sync();
        ExpectRect(rt->ScreenRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height);
        // The local rectangle is around the pivot.
        const UIRect local = rt->Rect();
        EXPECT_NEAR(local.x, -c.pivot.x * c.screen.width, 1e-3f);
        EXPECT_NEAR(local.y, -c.pivot.y * c.screen.height, 1e-3f);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
    Screen::SetSize(540, 960);  // canvas scale 0.5: reference units are two screen units each
    RectTransform* parent = Rect(canvas, {0.5f, 0.5f}, {400, 400}, {0, 0});
    parent->pivot = {0, 0};  // its origin is its bottom-left corner, at the frame's centre
    RectTransform* child = Rect(parent->sceneObject(), {1, 1}, {100, 50}, {0, 0});
    child->pivot = {1, 1};  // tucked into the parent's top-right corner
    engine.RunFrames(1);
    EXPECT_NEAR(parent->transform().localPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(child->transform().localPosition.x, 400.0f, 1e-3f);
    EXPECT_NEAR(child->transform().localPosition.y, 400.0f, 1e-3f);
    // Parent: screen x 270..470, y 280..480; the child is its top-right 50 x 25.
    ExpectRect(parent->ScreenRect(), 270, 280, 200, 200);
    ExpectRect(child->ScreenRect(), 420, 280, 50, 25);
    const auto corners = child->WorldCorners();  // canvas space, y up: bottom-left first
    EXPECT_NEAR(corners[0].x, 420.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 960.0f - 305.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 470.0f, 1e-3f);

    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_NEAR(child->Size().x, 150.0f, 1e-4f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointThroughRotationAndScale) {
    RectTransform* rt = Rect(canvas, {0.5f, 0.5f}, {200, 100}, {0, 0});
    rt->Sync();
    glm::vec2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {640, 910}, nullptr, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);  // screen y grows down, local y up

    rt->transform().SetLocalEulerAngles({0, 0, 90});
    rt->transform().localScale = {2, 2, 1};
    // Local +x now points up the screen at two screen units per unit.
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {540, 760}, nullptr, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*rt, {540, 760}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*rt, {700, 960}));  // 160 right: local y -80

    rt->transform().localScale = {0, 0, 1};
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {540, 960}, nullptr, local));
}

TEST_F(RectTransformTest, TransformMovesAndAnchoredPositionStayInStep) {
    RectTransform* parent = Rect(canvas, {0.5f, 0.5f}, {400, 400}, {0, 0});
    RectTransform* rt = Rect(parent->sceneObject(), {1, 1}, {100, 100}, {-50, -50});
    engine.RunFrames(1);
    EXPECT_EQ(glm::vec2(rt->transform().localPosition), glm::vec2(150, 150));

    // A tween (or anything) moving the transform moves the element; anchoredPosition reads it back.
    rt->transform().localPosition = {100, 120, 0};
    engine.RunFrames(1);
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(-100, -80));

    // Setting anchoredPosition moves the transform.
    rt->anchoredPosition = {0, 0};
    engine.RunFrames(1);
    EXPECT_EQ(glm::vec2(rt->transform().localPosition), glm::vec2(200, 200));

    // The parent grows: the child keeps its anchored position against the moved anchor.
    parent->sizeDelta = {600, 400};
    engine.RunFrames(1);
    EXPECT_EQ(glm::vec2(rt->transform().localPosition), glm::vec2(300, 200));
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 0));

    // Re-parenting that keeps the world position rewrites anchoredPosition to match.
    const glm::vec3 world = rt->transform().Position();
    rt->sceneObject()->SetParent(canvas, true);
    engine.RunFrames(1);
    EXPECT_NEAR(glm::distance(rt->transform().Position(), world), 0.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.x, 540.0f + 300.0f - 1080.0f, 1e-3f);
}

}  // namespace

namespace {

// The parent's rectangle is kept between frames: it must follow re-parenting and a parent's
// rectangle made or destroyed.
TEST_F(RectTransformTest, TheParentRectangleFollowsTheHierarchy) {
    RectTransform* wide = Rect(canvas, {0.5f, 0.5f}, {800, 200}, {0, 0}, "Wide");
    RectTransform* tall = Rect(canvas, {0.5f, 0.5f}, {200, 800}, {0, 0}, "Tall");
    SceneObject* plain = engine.GetScene().CreateObject("Plain", canvas);
    RectTransform* child = Rect(wide->sceneObject(), {0, 0}, {0, 0}, {0, 0}, "Child");
    child->anchorMax = {1, 1};  // the parent's size
    engine.RunFrames(1);
    EXPECT_EQ(child->Size(), glm::vec2(800, 200));

    child->sceneObject()->SetParent(tall->sceneObject());
    EXPECT_EQ(child->Size(), glm::vec2(200, 800)) << "re-parented";

    child->sceneObject()->SetParent(plain);
    EXPECT_EQ(child->Size(), glm::vec2(0, 0)) << "a parent without a rectangle";
    RectTransform* late = plain->AddComponent<RectTransform>();
    late->sizeDelta = {50, 60};
    EXPECT_EQ(child->Size(), glm::vec2(50, 60)) << "the parent's rectangle made later";
    Destroy(late);
    engine.RunFrames(1);
    EXPECT_EQ(child->Size(), glm::vec2(0, 0)) << "the parent's rectangle destroyed";
}

// Hidden screens are not laid out each frame, but are right the moment they show.
TEST_F(RectTransformTest, AHiddenBranchIsLaidOutWhenItShows) {
    RectTransform* screen = Rect(canvas, {0, 0}, {0, 0}, {0, 0}, "Screen");
    screen->anchorMax = {1, 1};
    RectTransform* corner = Rect(screen->sceneObject(), {1, 1}, {100, 100}, {-50, -50}, "Corner");
    engine.RunFrames(1);
    screen->sceneObject()->SetActive(false);
    Screen::SetSize(540, 960);
    engine.RunFrames(2);
    screen->sceneObject()->SetActive(true);
    // Read at once, before any frame, and after one.
    ExpectRect(corner->ScreenRect(), 490, 0, 50, 50);
    engine.RunFrames(1);
    ExpectRect(corner->ScreenRect(), 490, 0, 50, 50);
}

}  // namespace
