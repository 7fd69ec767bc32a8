/*
 * Checks how the canvas scaler turns a frame size into a scale and how the canvas and camera
 * follow it. Screen::SetSize stands in for a window resize, and the scale can be read at once,
 * while the canvas takes it over when a frame runs.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/support/UIFixture.h"

namespace {

class CanvasScalerTest : public UIFixture {};

TEST_F(CanvasScalerTest, LogAverageOfWidthAndHeightRatios) {
    // The match weighs the logarithms of the two ratios: 0 gives the width's, 1 the height's, and
    // 0.5 their geometric mean. For 490 x 1000 that is sqrt(0.4537037 * 0.5208333) = 0.4861111,
    // where a plain average would give 0.4872685.
    struct Case {
        int w, h;
        float match, scale;
    };
    // Reference 1080 x 1920; ratios w/1080 and h/1920 = 0.5208333.
    const Case cases[] = {
        {490, 1000, 0.0f, 0.4537037f}, {490, 1000, 0.5f, 0.4861111f}, {490, 1000, 1.0f, 0.5208333f},
        {500, 1000, 0.0f, 0.4629630f}, {500, 1000, 0.5f, 0.4910463f}, {500, 1000, 1.0f, 0.5208333f},
        {510, 1000, 0.0f, 0.4722222f}, {510, 1000, 0.5f, 0.4959325f}, {510, 1000, 1.0f, 0.5208333f},
    };
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::SetSize(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->CurrentScaleFactor(), c.scale, 1e-5f);
        // The canvas applies it: its own scale, and a rectangle that covers the frame in canvas units.
        engine.RunFrames(1);
        EXPECT_NEAR(canvas->transform.localScale.x, c.scale, 1e-5f);
        const glm::vec2 size = canvas->GetComponent<RectTransform>()->Size();
        // At 490 wide and match 0 the rectangle is 490 / 0.4537037 = 1080 units wide.
        EXPECT_NEAR(size.x * c.scale, float(c.w), 1e-2f);
        EXPECT_NEAR(size.y * c.scale, float(c.h), 1e-2f);
    }
}

TEST_F(CanvasScalerTest, CameraAspectFollowsTheFrame) {
    SceneObject* o = engine.GetScene().CreateObject("Camera");
    auto* cam = o->AddComponent<Camera>();
    for (int w : {490, 500, 510}) {
        Screen::SetSize(w, 1000);
        // No frame runs in between, so the aspect must come from the current screen size and not
        // from a stored one.
        EXPECT_NEAR(cam->Aspect(), w / 1000.0f, 1e-6f);
    }
}

TEST_F(CanvasScalerTest, OtherModes) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    Screen::SetSize(490, 1000);
    // Expand takes the smaller of the two ratios and Shrink the larger, whatever the match is.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(scaler->CurrentScaleFactor(), 0.4537037f, 1e-5f);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_NEAR(scaler->CurrentScaleFactor(), 0.5208333f, 1e-5f);
    // In this mode the screen size plays no part and the scale is scaleFactor itself.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scaler->CurrentScaleFactor(), 2.0f);
    // A canvas without a scaler is at scale 1.
    SceneObject* plain = engine.GetScene().CreateObject("Plain");
    EXPECT_FLOAT_EQ(plain->AddComponent<Canvas>()->ScaleFactor(), 1.0f);
}

}  // namespace
