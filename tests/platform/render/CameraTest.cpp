/*
 * Checks how Camera converts between world, screen, viewport and window coordinates, and which
 * camera Main picks. Screen points lie in a 1080 x 1920 frame with y pointing down, while world
 * and viewport y point up, so conversions to and from the screen flip y.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"

namespace {

void ExpectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(CameraTest, DesignFrameIsHundredPixelsAUnitAroundTheCentre) {
    SceneObject* o = engine.GetScene().CreateObject("Camera");
    o->transform.localPosition = {0, 0, -10};
    Camera* cam = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 100.0f);
    ExpectNear(cam->ScreenToWorld(glm::vec2(540, 960)), {0, 0, -10});
    ExpectNear(cam->ScreenToWorld(glm::vec2(0, 0)), {-5.4f, 9.6f, -10});
    ExpectNear(cam->ScreenToWorld(glm::vec2(1080, 1920)), {5.4f, -9.6f, -10});
    // x is 540 + 1 * 100 = 640, and y is 960 - 2 * 100 = 760.
    ExpectNear(cam->WorldToScreen({1, 2, 0}), {640, 760, 10});  // z: 10 units in front
    ExpectNear(cam->ViewportToWorld({0.5f, 0.5f, 0}), {0, 0, -10});
    // The z given here is the distance in front of the camera, so 10 from z = -10 lands on 0.
    ExpectNear(cam->ViewportToWorld({1, 1, 10}), {5.4f, 9.6f, 0});
    ExpectNear(cam->WorldToViewport({-5.4f, -9.6f, 0}), {0, 0, 10});
}

TEST_F(CameraTest, MovedAndZoomedCameraAndWindowPixels) {
    SceneObject* o = engine.GetScene().CreateObject("Camera");
    o->transform.localPosition = {2, 1, 0};
    Camera* cam = o->AddComponent<Camera>();
    // The size is half the frame's height in units: 960 / 4.8 = 200.
    cam->orthographicSize = 4.8f;  // 200 px a unit
    const glm::vec3 w{3, 0.5f, 0};
    const glm::vec3 s = cam->WorldToScreen(w);
    // Relative to the camera the point is (1, -0.5), so x is 540 + 200 and y is 960 + 100.
    ExpectNear(s, {740, 1060, 0});
    ExpectNear(cam->ScreenToWorld(glm::vec2(s)), w);

    // A 1000 x 1000 window: the frame is 562.5 x 1000, centred.
    Screen::SetWindowViewport(Screen::Fit(1000, 1000));
    // The bars share what the width leaves over: (1000 - 562.5) / 2 = 218.75.
    EXPECT_NEAR(Screen::WindowViewport().x, 218.75f, 1e-3f);
    ExpectNear(cam->WindowToWorld({500, 500}), {2, 1, 0});
    const glm::vec2 win = cam->WorldToWindow(w);
    EXPECT_NEAR(win.x, 218.75f + 740.0f * 1000.0f / 1920.0f, 1e-2f);
    EXPECT_NEAR(win.y, 1060.0f * 1000.0f / 1920.0f, 1e-2f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    Camera* a = engine.GetScene().CreateObject("A")->AddComponent<Camera>();
    SceneObject* bo = engine.GetScene().CreateObject("B");
    bo->tag = "MainCamera";
    Camera* b = bo->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), b);
    bo->SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    // With no enabled camera the result is null, so callers must allow for that.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
