// What lies under a graphic that paints the whole frame opaquely is not drawn, and the frame looks
// the same as if it were; anything short of that (see-through, partial, turned) hides nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// The fixture stacks three layers: a world sprite, a menu canvas with a panel, and an overlay
// whose background fills the frame and carries a button. Tests alter the background or its group
// and read from the draw calls whether the two lower layers were drawn.
class OcclusionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene& scene = engine.GetScene();
        scene.CreateObject("Camera")->AddComponent<Camera>();
        world = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
        world->sprite = Sprite::Load("Sprites/Test/disc_red.svg");
        SceneObject* below = scene.CreateObject("Menu");
        below->AddComponent<Canvas>();
        below->AddComponent<CanvasScaler>();
        SceneObject* panel = scene.CreateObject("Panel", below);
        panel->AddComponent<RectTransform>()->sizeDelta = {600, 400};
        menuPanel = panel->AddComponent<Image>();
        menuPanel->sprite = Sprite::Load("Sprites/Test/panel.svg");

        overlay = scene.CreateObject("Overlay");
        // The high order puts the overlay above the menu canvas, which keeps its default. The
        // cover can only hide what is painted before it.
        overlay->AddComponent<Canvas>()->sortingOrder = 1000;
        overlay->AddComponent<CanvasScaler>();
        group = overlay->AddComponent<CanvasGroup>();
        SceneObject* bg = scene.CreateObject("Background", overlay);
        RectTransform* rt = bg->AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero sizeDelta stretch the background over its whole
        // parent, whatever size the scaler gives the canvas.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        cover = bg->AddComponent<Image>();
        cover->color = {0.1f, 0.2f, 0.3f, 1.0f};
        SceneObject* button = scene.CreateObject("Close", overlay);
        button->AddComponent<RectTransform>()->sizeDelta = {200, 200};
        button->AddComponent<Image>()->color = {1, 1, 1, 1};

        renderer = &engine.AddSystem<Renderer2D>(270, 480);
        engine.SetDrawingEnabled(true);
        engine.RunFrames(1);
    }
    // The draw calls of the next frame.
    long CallsWithOverlay() {
        engine.RunFrames(1);
        return renderer->LastDrawCalls();
    }

    Engine engine;
    Renderer2D* renderer = nullptr;
    SpriteRenderer* world = nullptr;
    Image* menuPanel = nullptr;
    SceneObject* overlay = nullptr;
    CanvasGroup* group = nullptr;
    Image* cover = nullptr;
};

TEST_F(OcclusionTest, AnOpaqueFullFrameGraphicHidesWhatLiesBeneath) {
    // The cover and the button above it: neither the world sprite, the menu panel nor the clearing.
    const long calls = CallsWithOverlay();
    EXPECT_LE(calls, 4);
    // The cover's colour in bytes: 0.1 times 255 is 25.5, rounded to 26; 0.2 gives 51; 0.3 gives
    // 76.5, rounded to 77. The rows read near the left edge run from 10 to 433 in steps of 47, so
    // a cover that misses part of the height would be noticed. The later pixel, 135 by 240, is the
    // middle of the frame, where the button lies.
    const glm::u8vec4 expected{26, 51, 77, 255};
    for (int y = 10; y < 480; y += 47) EXPECT_EQ(renderer->PixelAt(5, y), expected) << "row " << y;
    EXPECT_EQ(renderer->PixelAt(135, 240), glm::u8vec4(255, 255, 255, 255)) << "what is above still shows";

    // An opaque picture covers as well as a plain colour.
    cover->sprite = Sprite::Load("Sprites/UI/loading_sky.svg");
    cover->color = {1, 1, 1, 1};
    EXPECT_EQ(CallsWithOverlay(), calls);
}

TEST_F(OcclusionTest, WhatDoesNotCoverTheWholeFrameOpaquelyHidesNothing) {
    const long covered = CallsWithOverlay();
    RectTransform* rt = cover->rectTransform();
    // Each case breaks one condition for covering and then restores it, so that the cases stay
    // independent and can be put in any order. The lambdas work on the fixture's live objects by
    // reference.
    const struct {
        const char* what;
        std::function<void()> make, undo;
    } cases[] = {
        {"see-through colour", [&] { cover->color.a = 0.99f; }, [&] { cover->color.a = 1.0f; }},
        {"faded group", [&] { group->alpha = 0.5f; }, [&] { group->alpha = 1.0f; }},
        {"short of an edge",
         [&] {
             // The cover now ends at 95 percent of the height, leaving a strip of 5 percent where
             // the lower layers show.
             rt->anchorMax = {1.0f, 0.95f};
         },
         [&] {
             rt->anchorMax = {1, 1};
         }},
        {"turned",
         [&] {
             rt->transform().SetLocalEulerAngles({0, 0, 3});
         },
         [&] {
             rt->transform().SetLocalEulerAngles({0, 0, 0});
         }},
        {"half filled",
         [&] {
             cover->type = Image::Type::Filled;
             // The undo step sets back the type alone. The amount stays at 0.5, which a simple
             // image does not heed, as the return to the covered count shows.
             cover->fillAmount = 0.5f;
         },
         [&] { cover->type = Image::Type::Simple; }},
        {"picture with clear pixels", [&] { cover->sprite = Sprite::Load("Sprites/Test/panel.svg"); },
         [&] { cover->sprite = nullptr; }},
    };
    for (const auto& c : cases) {
        c.make();
        // The count must be exact: one more call for the sprite and one for the panel. The check
        // after the undo proves that covering is decided anew for each frame and not remembered.
        EXPECT_EQ(CallsWithOverlay(), covered + 2) << c.what << ": the world sprite and the panel too";
        c.undo();
        EXPECT_EQ(CallsWithOverlay(), covered) << c.what << ", undone";
    }
}

TEST_F(OcclusionTest, PreparingPicturesMakesThoseBeneathACoverToo) {
    // Loading may already have left pixels behind, so both sprites are emptied first. Only then
    // does a count of 0 after the frame prove that drawing skipped the hidden sprite.
    world->sprite->DropPixels();
    menuPanel->sprite->DropPixels();
    CallsWithOverlay();
    EXPECT_EQ(world->sprite->CachedBuckets(), 0u) << "hidden, so not made by drawing";
    // With null in place of a level, pictures are made across separate root objects, here the
    // world sprite and the menu's panel. Covering is not considered, since the cover may go away
    // in a later frame.
    Renderer2D::PreparePictures(nullptr);
    EXPECT_GT(world->sprite->CachedBuckets(), 0u);
    EXPECT_GT(menuPanel->sprite->CachedBuckets(), 0u);
}

}  // namespace
