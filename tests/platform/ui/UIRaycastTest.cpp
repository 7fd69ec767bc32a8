#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/support/UIFixture.h"

namespace {

class UIRaycastTest : public UIFixture {
  protected:
    std::vector<std::string> NamesAt(glm::vec2 p) {
        std::vector<std::string> names;
        for (const UIRaycastHit& h : UIRaycaster::RaycastAll(p)) names.push_back(h.object->name);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(UIRaycastTest, FrontMostFirstAcrossHierarchyAndCanvases) {
    Image* back = ImageAt(canvas, {500, 500}, {400, 400}, "back");
    ImageAt(back->sceneObject(), {550, 550}, {100, 100}, "child");  // children draw over their parent
    ImageAt(canvas, {600, 600}, {200, 200}, "later");               // a later sibling over both
    // A canvas made later but sorted lower draws first, so its element is behind everything.
    SceneObject* under = MakeCanvas("Under", -1);
    ImageAt(under, {550, 550}, {300, 300}, "underneath");
    SceneObject* over = MakeCanvas("Over", 5);
    ImageAt(over, {900, 900}, {100, 100}, "over");

    EXPECT_EQ(NamesAt({560, 560}), (Names{"later", "child", "back", "underneath"}));
    EXPECT_EQ(NamesAt({350, 350}), (Names{"back"}));
    EXPECT_EQ(NamesAt({900, 900}), (Names{"over"}));
    EXPECT_TRUE(UIRaycaster::IsPointerOverUI({350, 350}));
    EXPECT_FALSE(UIRaycaster::IsPointerOverUI({100, 1800}));
}

// The root canvases are kept between frames; each change to the hierarchy shows at the next ray.
TEST_F(UIRaycastTest, TheRayFollowsCanvasesAsTheyComeGoAndReorder) {
    ImageAt(canvas, {500, 500}, {200, 200}, "main");
    engine.RunFrames(2);
    ASSERT_EQ(NamesAt({500, 500}), (Names{"main"}));

    SceneObject* over = MakeCanvas("Over", 5);
    ImageAt(over, {500, 500}, {100, 100}, "over");
    EXPECT_EQ(NamesAt({500, 500}), (Names{"over", "main"})) << "a canvas made later";
    over->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(NamesAt({500, 500}), (Names{"main", "over"})) << "its order changed in place";
    over->SetActive(false);
    EXPECT_EQ(NamesAt({500, 500}), (Names{"main"})) << "deactivated";
    over->SetActive(true);
    over->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(NamesAt({500, 500}), (Names{"main"})) << "its canvas disabled";
    over->GetComponent<Canvas>()->SetEnabled(true);
    Destroy(canvas);
    engine.RunFrames(1);
    EXPECT_EQ(NamesAt({500, 500}), (Names{"over"})) << "the first canvas destroyed";
}

TEST_F(UIRaycastTest, WhatTheRayPassesThrough) {
    Image* base = ImageAt(canvas, {500, 500}, {400, 400}, "base");
    Image* noTarget = ImageAt(canvas, {500, 500}, {100, 100}, "noTarget");
    noTarget->raycastTarget = false;
    Image* clear = ImageAt(canvas, {500, 500}, {60, 60}, "clear");
    clear->color.a = 0.0f;  // invisible but still a target
    Image* off = ImageAt(canvas, {500, 500}, {50, 50}, "inactive");
    off->sceneObject()->SetActive(false);
    Image* disabled = ImageAt(canvas, {500, 500}, {50, 50}, "disabled");
    disabled->SetEnabled(false);
    // A group that lets rays through, with an image inside.
    RectTransform* group = Rect(canvas, {0, 0}, {0, 0}, {0, 0}, "group");
    group->sceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ImageAt(group->sceneObject(), {500, 500}, {40, 40}, "passThrough");
    // Text is no target by default.
    RectTransform* label = Rect(canvas, {0, 0}, {400, 400}, {500, 1420}, "label");
    label->sceneObject()->AddComponent<Text>()->text = "hi";

    EXPECT_EQ(NamesAt({500, 500}), (Names{"clear", "base"}));
    (void)base;
}

TEST_F(UIRaycastTest, MasksClipTheRay) {
    // A 200 x 200 viewport with a tall content image scrolled inside it.
    Image* viewport = ImageAt(canvas, {540, 500}, {200, 200}, "viewport");
    viewport->sceneObject()->AddComponent<Mask>()->showMaskGraphic = false;
    ImageAt(viewport->sceneObject(), {540, 700}, {200, 800}, "content");
    EXPECT_EQ(NamesAt({540, 450}), (Names{"content", "viewport"}));
    EXPECT_EQ(NamesAt({540, 900}), Names{});  // content outside the viewport is not hit
}

}  // namespace
