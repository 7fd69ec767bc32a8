/*
 * Checks images and texts by what ends up in the drawn frame and by the sizes they report. The
 * frame has the design resolution, so canvas units and pixels agree and a test can probe single
 * points. Text is also checked for reuse: Render returns a serial, and an equal serial means the
 * same pixels were kept.
 */
#include <gtest/gtest.h>

#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/support/UIFixture.h"

namespace {

class ImageTextTest : public UIFixture {
  protected:
    // The drawn frame at design resolution; the camera-less background is the default sky blue.
    glm::u8vec4 At(Renderer2D& r, glm::vec2 p) { return r.PixelAtScreen(p); }
};

TEST_F(ImageTextTest, FillMethodsShowTheirShare) {
    // Covers x 340 to 740 and y 760 to 1160, so all four probe points lie inside and the fill
    // alone decides which are white.
    Image* image = ImageAt(canvas, {540, 960}, {400, 400});
    image->color = glm::vec4(1, 1, 1, 1);
    image->type = Image::Type::Filled;
    // Probe points 100 px from the centre: upper-right, upper-left, lower-left, lower-right.
    const glm::vec2 ur{640, 860}, ul{440, 860}, ll{440, 1060}, lr{640, 1060};
    // The last four flags say which probe points the fill must cover.
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        bool ur, ul, ll, lr;
    };
    // Radial fills start at the top for origin 2 and at the left for origin 3. A quarter clockwise
    // from the top covers the upper right; three quarters leave out the upper left. The horizontal
    // case uses 0.3 because the fill then ends at x = 740 - 120 = 620, clear of the probes at 640;
    // exactly a quarter would end on them.
    const Case cases[] = {
        {"radial quarter from the top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, true, false,
         false, false},
        {"radial three quarters from the top", Image::FillMethod::Radial360, 2, true, 0.75f, true, false,
         true, true},
        {"radial quarter from the top, anticlockwise", Image::FillMethod::Radial360, 2, false, 0.25f, false,
         true, false, false},
        {"radial half from the left, clockwise", Image::FillMethod::Radial360, 3, true, 0.5f, true, true,
         false, false},
        {"vertical half from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, false, false, true,
         true},
        {"horizontal quarter from the right", Image::FillMethod::Horizontal, 1, true, 0.3f, true, false,
         false, true},
        {"empty", Image::FillMethod::Horizontal, 0, true, 0.0f, false, false, false, false},
    };
    Renderer2D r(1080, 1920);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        r.DrawFrame();
        // Only full white counts as filled; elsewhere the sky background shows through.
        auto white = [&](glm::vec2 p) { return At(r, p) == glm::u8vec4(255, 255, 255, 255); };
        EXPECT_EQ(white(ur), c.ur);
        EXPECT_EQ(white(ul), c.ul);
        EXPECT_EQ(white(ll), c.ll);
        EXPECT_EQ(white(lr), c.lr);
    }
}

TEST_F(ImageTextTest, NativeSizeAndPreservedAspect) {
    Image* image = ImageAt(canvas, {540, 960}, {400, 400});
    image->sprite = Sprite::Load("Sprites/Test/panel.svg");  // 600 x 400
    image->preserveAspect = true;
    const UIRect drawn = image->DrawnRect();
    EXPECT_NEAR(drawn.width, 400.0f, 1e-3f);
    // The 600 x 400 picture is fitted by its width, at a scale of 2/3, which leaves 266.7 of the
    // 400 for its height. It stays centred and covers y 827 to 1093.
    EXPECT_NEAR(drawn.height, 400.0f * 400.0f / 600.0f, 1e-3f);
    EXPECT_NEAR(drawn.Centre().y, 0.0f, 1e-3f);
    Renderer2D r(1080, 1920);
    r.DrawFrame();
    // Sampled in a corner, outside the image, as the colour to expect where the picture leaves its
    // rectangle empty.
    const glm::u8vec4 sky = At(r, {20, 20});
    EXPECT_EQ(At(r, {540, 780}), sky);                                 // above the fitted picture
    EXPECT_EQ(At(r, {540, 960}), glm::u8vec4(0xFF, 0xF7, 0xE8, 255));  // the panel's fill

    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta, glm::vec2(600, 400));
}

TEST_F(ImageTextTest, TextKeepsItsPixelsUntilTextSizeOrLayoutChange) {
    RectTransform* rt = Rect(canvas, {0.5f, 0.5f}, {600, 200}, {0, 0});
    auto* text = rt->sceneObject()->AddComponent<Text>();
    text->text = "Level 12";
    text->fontSize = 80;
    text->color = glm::vec4(1, 0, 0, 1);
    // Render takes a pixel size and a wrapping width, here the same ones the frame below uses.
    const uint64_t first = text->Render(80, 600).serial;
    ASSERT_NE(first, 0u);
    EXPECT_EQ(text->Render(80, 600).serial, first);
    text->color = glm::vec4(0, 0, 1, 1);  // colour is applied when drawn
    EXPECT_EQ(text->Render(80, 600).serial, first);

    Renderer2D r(1080, 1920);
    r.DrawFrame();
    // Counts sample points of pure blue on a grid of every second pixel. Smoothed glyph edges do
    // not match, so the limit is far below the 14400 points probed.
    int blue = 0;
    for (int y = 900; y < 1020; y += 2)
        for (int x = 300; x < 780; x += 2)
            if (At(r, {x, y}) == glm::u8vec4(0, 0, 255, 255)) ++blue;
    EXPECT_GT(blue, 300);
    const uint64_t drawn = text->Render(80, 600).serial;  // the frame rendered at 80 px, 600 wide

    text->text = "Level 13";
    EXPECT_NE(text->Render(80, 600).serial, drawn);
    // Taken again as the serial of the new text, to tell a kept rendering from one laid out anew.
    const uint64_t changed = text->Render(80, 600).serial;
    const uint64_t smaller = text->Render(60, 600).serial;
    EXPECT_NE(smaller, changed);
    // A pulsing text steps back and forth between sizes: both are kept, not laid out again.
    EXPECT_EQ(text->Render(80, 600).serial, changed);
    EXPECT_EQ(text->Render(60, 600).serial, smaller);
    text->alignment = TextAlignment::UpperLeft;
    // The same size at two widths must give two renderings, since the width is part of the layout.
    EXPECT_NE(text->Render(60, 600).serial, text->Render(60, 500).serial);
    text->text.clear();
    // Empty text has nothing to draw, so callers get a null surface and must allow for it.
    EXPECT_EQ(text->Render(60, 600).surface, nullptr);

    // Unwrapped, the preferred size is one line as wide as the text.
    text->text = "Hi\nthere";
    const glm::vec2 size = text->PreferredSize();
    EXPECT_GT(size.x, 80.0f);
    EXPECT_GT(size.y, 120.0f);  // two lines of an 80 px font
}

}  // namespace
