#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/frontend/Screenshot.h"
#include "platform/frontend/TestScene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Rgba = glm::u8vec4;

::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 3) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(got[i]) - int(want[i])) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
                   << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
                   << int(want.a) << ")";
    return ::testing::AssertionSuccess();
}

class ScreenshotTest : public ::testing::Test {
  protected:

    SpriteRenderer* Sprite(const char* path, glm::vec2 at, float scale, int order = 0) {
        SceneObject* o = engine.GetScene().CreateObject(path);
        o->transform.localPosition = glm::vec3(at, 0);
        o->transform.localScale = glm::vec3(scale, scale, 1);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Load(path);
        r->sortingOrder = order;
        return r;
    }
    RectTransform* Rect(SceneObject* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
        SceneObject* o = engine.GetScene().CreateObject("ui", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    }

    Engine engine;
};

// The sample points below are in design pixels (1080 x 1920, origin top-left): world point (x, y)
// sits at (540 + 100 x, 960 - 100 y).
TEST_F(ScreenshotTest, WorldSpritesLineFilledImageTextAndHalfAlphaGroup) {
    SceneObject* cam = engine.GetScene().CreateObject("Camera");
    cam->AddComponent<Camera>()->backgroundColor = glm::vec4(32, 48, 64, 255) / 255.0f;

    Sprite("Sprites/Test/tile_blue.svg", {-3, 5}, 2.0f);                  // 200 px square around (240, 460)
    Sprite("Sprites/Test/disc_red.svg", {3, 5}, 2.0f);                    // disc around (840, 460)
    auto* onTop = Sprite("Sprites/Test/disc_red.svg", {-2, 5}, 1.0f, 5);  // over the tile's right half
    onTop->color = glm::vec4(1, 1, 1, 1);
    SceneObject* lineObject = engine.GetScene().CreateObject("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->points = {{-4, 0, 0}, {4, 0, 0}};  // y 960, x 140..940
    line->width = 0.4f;
    line->startColor = line->endColor = glm::vec4(0, 1, 0, 1);

    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    // A filled image at 0.5 from the left: its left half shows, the right half is the background.
    RectTransform* fillRect =
        Rect(canvas, {0, 0}, {400, 200}, {340, 500});  // screen x 140..540, y 1320..1520
    auto* fill = fillRect->sceneObject()->AddComponent<Image>();
    fill->sprite = Sprite::Load("Sprites/Test/ring.svg");
    fill->preserveAspect = false;
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.5f;
    // A text in a plain dark box.
    RectTransform* textBox = Rect(canvas, {0, 0}, {600, 200}, {540, 250});  // screen y 1570..1770
    textBox->sceneObject()->AddComponent<Image>()->color = glm::vec4(0, 0, 0, 1);
    RectTransform* textRect = Rect(textBox->sceneObject(), {0.5f, 0.5f}, {600, 200}, {0, 0});
    auto* text = textRect->sceneObject()->AddComponent<Text>();
    text->text = "HELLO";
    text->fontSize = 120;
    text->color = glm::vec4(1, 1, 1, 1);
    // A white veil at alpha 0.5 over the red disc on the right.
    RectTransform* veil = Rect(canvas, {0, 0}, {300, 300}, {840, 1460});  // screen 690..990, 310..610
    veil->sceneObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* veilImage = Rect(veil->sceneObject(), {0.5f, 0.5f}, {300, 300}, {0, 0});
    veilImage->sceneObject()->AddComponent<Image>()->color = glm::vec4(1, 1, 1, 1);

    engine.RunFrames(1);
    Renderer2D renderer(1080, 1920);
    renderer.DrawFrame();
    ASSERT_TRUE(renderer.IsSoftware());

    const Rgba background{32, 48, 64, 255}, blue{0x3F, 0x7F, 0xD9, 255}, red{0xE0, 0x52, 0x4A, 255};
    EXPECT_TRUE(Near(renderer.PixelAtScreen({20, 20}), background));
    EXPECT_TRUE(Near(renderer.PixelAtScreen({180, 460}), blue));              // the tile's left part
    EXPECT_TRUE(Near(renderer.PixelAtScreen({340, 460}), red));               // the small disc drawn over it
    EXPECT_TRUE(Near(renderer.PixelAtScreen({540, 960}), {0, 255, 0, 255}));  // the line
    EXPECT_TRUE(Near(renderer.PixelAtScreen({540, 990}), background));        // just below it
    // The veil: half white over the red disc, and over the background beside it.
    EXPECT_TRUE(Near(renderer.PixelAtScreen({840, 460}), {240, 169, 165, 255}));
    EXPECT_TRUE(Near(renderer.PixelAtScreen({700, 320}), {144, 152, 160, 255}));
    EXPECT_TRUE(Near(renderer.PixelAtScreen({840, 640}), background));  // below the veil: untouched
    // The filled image: left half orange, right half untouched.
    EXPECT_TRUE(Near(renderer.PixelAtScreen({240, 1420}), {0xF2, 0xA9, 0x3B, 255}));
    EXPECT_TRUE(Near(renderer.PixelAtScreen({440, 1420}), background));
    // The text: white glyph pixels inside the dark box, and dark box pixels around them.
    int white = 0, dark = 0;
    for (int y = 1580; y < 1760; y += 2)
        for (int x = 250; x < 830; x += 2) {
            const Rgba p = renderer.PixelAtScreen({x, y});
            if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
            if (p.r < 10 && p.g < 10 && p.b < 10) ++dark;
        }
    EXPECT_GT(white, 1000);
    EXPECT_GT(dark, 10000);
    EXPECT_TRUE(Near(renderer.PixelAtScreen({245, 1580}), {0, 0, 0, 255}));
}

TEST_F(ScreenshotTest, SoftwareFramesAreIdenticalFromRunToRun) {
    TestScene::Build(engine.GetScene());
    engine.RunFrames(10);
    Renderer2D a(540, 960), b(540, 960);
    a.DrawFrame();
    b.DrawFrame();
    b.DrawFrame();
    const SDL_Surface* sa = a.Surface();
    const SDL_Surface* sb = b.Surface();
    ASSERT_TRUE(sa && sb);
    ASSERT_EQ(sa->pitch, sb->pitch);
    EXPECT_EQ(0, std::memcmp(sa->pixels, sb->pixels, size_t(sa->pitch) * size_t(sa->h)));

    const std::string file =
        (std::filesystem::temp_directory_path() / "slotfit_screenshot_test.png").string();
    std::filesystem::remove(file);
    ASSERT_TRUE(Screenshot::Save(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(ScreenshotTest, AZoomDoesNotPileUpResampledCopies) {
    SpriteRenderer* r = Sprite("Sprites/Test/disc_red.svg", {0, 0}, 1.0f);
    Renderer2D renderer(540, 960);
    size_t most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        r->transform().localScale = glm::vec3(1.0f + frame * 0.01f);  // a new drawn size every frame
        renderer.DrawFrame();
        most = std::max(most, renderer.Textures().Size());
    }
    EXPECT_LT(most, 150u);  // about two seconds' worth at most, not one per frame drawn
    EXPECT_TRUE(Near(renderer.PixelAtScreen({540, 960}), {0xE0, 0x52, 0x4A, 255}));
}

}  // namespace
