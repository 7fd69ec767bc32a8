// A window's renderer draws a frame only when its picture changed, and a level's pictures can be
// made before the frame that first shows them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// The fixture gives each test a camera, one sprite, and a canvas with a text and an image, so that
// a test can change one visible thing at a time. The raw pointers are borrowed from what the
// engine's scene and systems hand out; nothing here deletes them.
class DrawOnlyChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene& scene = engine.GetScene();
        scene.CreateObject("Camera")->AddComponent<Camera>();
        SceneObject* s = scene.CreateObject("Sprite");
        sprite = s->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Load("Sprites/Test/disc_red.svg");
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        SceneObject* label = scene.CreateObject("Label", canvas);
        label->AddComponent<RectTransform>()->sizeDelta = {400, 100};
        text = label->AddComponent<Text>();
        text->text = "Level 1";
        SceneObject* panel = scene.CreateObject("Panel", canvas);
        panel->AddComponent<RectTransform>()->anchoredPosition = {0, -300};
        image = panel->AddComponent<Image>();
        renderer = &engine.AddSystem<Renderer2D>(270, 480);
        renderer->skipUnchanged = true;
        engine.SetDrawingEnabled(true);
        // These frames use up the drawing that the new scene itself causes. Without them the first
        // measurement would count the scene's own appearance as a change.
        engine.RunFrames(2);
    }
    // Takes the difference of the renderer's running count around a single frame: 1 if that frame
    // was drawn, 0 if it was skipped. The count is read before the change, so a draw made by the
    // change itself would be counted too.
    long DrawnAfter(const std::function<void()>& change) {
        const long before = renderer->FramesDrawn();
        change();
        engine.RunFrames(1);
        return renderer->FramesDrawn() - before;
    }

    Engine engine;
    Renderer2D* renderer = nullptr;
    SpriteRenderer* sprite = nullptr;
    Text* text = nullptr;
    Image* image = nullptr;
};

TEST_F(DrawOnlyChangesTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    EXPECT_EQ(DrawnAfter([] {}), 0) << "nothing changed";
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a sprite moved", [&] { sprite->transform().localPosition.x += 0.5f; }},
        {"a sprite turned",
         [&] {
             sprite->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"a sprite faded", [&] { sprite->color.a = 0.5f; }},
        {"a sprite hidden", [&] { sprite->sceneObject()->SetActive(false); }},
        {"a text changed", [&] { text->SetText("Level 2"); }},
        {"an image recoloured",
         [&] {
             image->color = {0, 1, 0, 1};
         }},
        {"a rectangle resized",
         [&] {
             image->rectTransform()->sizeDelta = {300, 50};
         }},
        {"the window exposed", [&] { renderer->Invalidate(); }},
    };
    // The changes pile up, as none is undone, so their order matters: the sprite is moved, turned
    // and faded before it is hidden, because later such changes would not show. The second, empty
    // measurement proves that a change costs one frame and does not keep the renderer drawing.
    for (const auto& c : cases) {
        EXPECT_EQ(DrawnAfter(c.change), 1) << c.what;
        EXPECT_EQ(DrawnAfter([] {}), 0) << "after " << c.what << ", nothing more changed";
    }
}

TEST_F(DrawOnlyChangesTest, ATweenDrawsEveryFrameItRunsAndNoneAfter) {
    Tweens::Move(sprite->transform(), glm::vec3(2, 0, 0), 0.1f);
    long drawn = 0;
    // Six single frames are summed against a 0.1 second tween. The bound of 5 lets one of them
    // pass undrawn, but the tween must be over by the seventh frame, which may draw nothing.
    for (int i = 0; i < 6; ++i) drawn += DrawnAfter([] {});
    EXPECT_GE(drawn, 5) << "the moving frames are drawn";
    EXPECT_EQ(DrawnAfter([] {}), 0) << "the tween has ended";
}

TEST_F(DrawOnlyChangesTest, SoftwareFramesWithoutSkippingAreAlwaysDrawn) {
    renderer->skipUnchanged = false;
    EXPECT_EQ(DrawnAfter([] {}), 1);
}

// Pictures made ahead are the ones the frame draws: the frame makes no new raster.
TEST_F(DrawOnlyChangesTest, PreparedPicturesAreTheOnesTheFrameDraws) {
    SceneObject* level = engine.GetScene().CreateObject("Level");
    auto* big = engine.GetScene().CreateObject("Big", level)->AddComponent<SpriteRenderer>();
    // Opening a sprite makes no raster yet, which is why the hidden one can still count 0 below.
    // The two sprites opened from this same file keep separate counts.
    big->sprite = Sprite::Open("Sprites/Test/sun.svg");
    big->transform().localScale = {3.0f, 3.0f, 1.0f};
    SceneObject* hidden = engine.GetScene().CreateObject("Hidden", level);
    auto* unseen = hidden->AddComponent<SpriteRenderer>();
    unseen->sprite = Sprite::Open("Sprites/Test/sun.svg");
    hidden->SetActive(false);
    Renderer2D::PreparePictures(level);
    EXPECT_EQ(big->sprite->CachedBuckets(), 1u);
    EXPECT_EQ(unseen->sprite->CachedBuckets(), 0u) << "only what shows";
    EXPECT_EQ(sprite->sprite->CachedBuckets(), 1u) << "outside the level: drawn before, untouched";
    // If the frame needed another size than the one prepared for the threefold scale, a second
    // bucket would appear and the count would rise to 2.
    engine.RunFrames(1);
    EXPECT_EQ(big->sprite->CachedBuckets(), 1u) << "the frame drew the prepared picture";
}

}  // namespace
