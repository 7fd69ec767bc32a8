// A caption longer than its box: it shrinks to one line down to a smallest size, and past that wraps
// inside the box; a text drawn with bestFit uses that size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "tests/support/UIFixture.h"

namespace {

const char* kCaption = "Get everyone ready for Halloween";

TEST(TextFitTest, ATextThatFitsKeepsItsSize) {
    const TextFit fit = TextFit::Choose(FontStyle::Bold, "Fix the robot", 46, 34, 640, 90);
    EXPECT_EQ(fit.pixelSize, 46);
    EXPECT_FALSE(fit.wrapped);
    EXPECT_TRUE(fit.fits);
}

TEST(TextFitTest, ALongCaptionShrinksToOneLine) {
    const int full = TextFit::LineWidth(FontStyle::Bold, kCaption, 46);
    ASSERT_GT(full, 0);
    const int box = full * 5 / 6;
    const TextFit fit = TextFit::Choose(FontStyle::Bold, kCaption, 46, 34, box, 90);
    EXPECT_FALSE(fit.wrapped);
    EXPECT_TRUE(fit.fits);
    EXPECT_LT(fit.pixelSize, 46);
    EXPECT_GE(fit.pixelSize, 34);
    EXPECT_LE(TextFit::LineWidth(FontStyle::Bold, kCaption, fit.pixelSize), box);
    // The largest such size: one step up no longer fits.
    EXPECT_GT(TextFit::LineWidth(FontStyle::Bold, kCaption, fit.pixelSize + 1), box);
}

TEST(TextFitTest, AVeryLongCaptionWrapsInsideTheBox) {
    const int box = TextFit::LineWidth(FontStyle::Bold, kCaption, 34) / 2;
    const TextFit fit = TextFit::Choose(FontStyle::Bold, kCaption, 46, 34, box, 120);
    EXPECT_TRUE(fit.wrapped);
    EXPECT_TRUE(fit.fits);
    EXPECT_LE(fit.pixelSize, 34);
    Text text;
    text.text = kCaption;
    text.fontStyle = FontStyle::Bold;
    const Raster lines = text.Render(fit.pixelSize, box);
    ASSERT_NE(lines.surface, nullptr);
    EXPECT_LE(lines.surface->h, 120);
    EXPECT_GT(lines.surface->h, TextFit::LineWidth(FontStyle::Bold, "H", fit.pixelSize));  // two lines at least
}

class TextBestFitTest : public UIFixture {};

TEST_F(TextBestFitTest, ABestFitTextIsDrawnAtTheSizeThatFits) {
    RectTransform* rt = Rect(canvas, {0.5f, 0.5f}, {640, 90}, {0, 0});
    auto* text = rt->sceneObject()->AddComponent<Text>();
    text->text = kCaption;
    text->fontSize = 46;
    text->fontStyle = FontStyle::Bold;
    text->minFontSize = 34;
    const bool tooLong = TextFit::LineWidth(FontStyle::Bold, kCaption, 46) > 640;
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(text->DrawnSize(1.0f).first, 46);  // without bestFit it would wrap at its own size
    text->bestFit = true;
    const auto [size, wrapWidth] = text->DrawnSize(1.0f);
    EXPECT_EQ(size, TextFit::Choose(FontStyle::Bold, kCaption, 46, 34, 640, 90).pixelSize);
    EXPECT_LT(size, 46);
    EXPECT_EQ(wrapWidth, 640);
    // At twice the pixels the size doubles with the box.
    EXPECT_NEAR(text->DrawnSize(2.0f).first, 2 * size, 2);
}

}  // namespace
