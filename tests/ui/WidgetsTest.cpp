/*
 * Tests the small interface components one at a time: loading bar, offline notice, button,
 * responsive camera, toggles and confetti. The components are built from JSON templates, so their
 * field links are tested along with their behaviour. Simulated frames then move them on, and the
 * results are read from the scene objects. The button tests share a fixture that sends taps
 * through pointer input and UI dispatch instead of calling the button directly, so a frame has to
 * run before a tap has an effect.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/content/Template.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "ui/BaseButton.h"
#include "ui/ConfettiFall.h"
#include "ui/LableToggleController.h"
#include "ui/LoadingScreen.h"
#include "ui/NoInternetPopup.h"
#include "ui/ResponsiveView.h"
#include "ui/UIToggle.h"

namespace {

// Owns the engine the tests step through and builds scene objects from JSON text. The button
// fixture below derives from it and adds a canvas with a button.
class WidgetsTest : public ::testing::Test {
  protected:
    void TearDown() override {}
    // Returns the root of the new objects, or null if the text does not parse. A link or field
    // that cannot be resolved shows up in the error count.
    SceneObject* Make(const std::string& json) {
        auto t = Template::Parse("Test/Widget", json);
        // -1 stands until Instantiate writes a count, so a failed parse also fails the check for
        // 0.
        int errors = -1;
        SceneObject* o = t ? t->Instantiate(nullptr, &errors) : nullptr;
        EXPECT_EQ(errors, 0);
        return o;
    }

    Engine engine;
};

}  // namespace

TEST_F(WidgetsTest, LoadingBarFillsInSevenSecondsAndCompletesOnce) {
    // Links read "@path#Component", with the path starting at the template's root; without the #
    // part they point to the object itself. The bar begins at 0.5 so that the reset to 0 in the
    // first frame can be seen.
    SceneObject* o = Make(R"({ "name": "Loading",
      "components": [ { "type": "LoadingScreen", "fields": { "container": "@Screen", "slider": "@Screen/Bar#Image",
          "animationCurve": { "keys": [ [0, 0, 0, 0], [1, 1, 2, 0] ] } } } ],
      "children": [ { "name": "Screen", "active": false, "children": [
          { "name": "Bar", "components": [ { "type": "Image", "fields": { "type": "Filled", "fillAmount": 0.5 } } ] } ] } ] })");
    auto* loading = o->GetComponent<LoadingScreen>();
    SceneObject* screen = o->FindChild("Screen");
    Image* bar = o->FindChild("Screen/Bar")->GetComponent<Image>();
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);

    int done = 0;
    bool shownAtCompletion = false;
    loading->Run([&] {
        ++done;
        shownAtCompletion = screen->ActiveSelf();
    });
    EXPECT_TRUE(screen->ActiveSelf());
    // If this call were queued or started a second run, done would end at 2.
    loading->Run([&] { ++done; });  // ignored while it runs
    // Half of the seven seconds. The fill follows animationCurve and not plain time, so only a
    // wide range is checked.
    engine.Advance(3.5);
    EXPECT_GT(bar->fillAmount, 0.05f);
    EXPECT_LT(bar->fillAmount, 0.95f);
    // 3.5 + 3.45 = 6.95 s is still too early; the next 0.07 s brings it to 7.02 s and past the
    // end.
    engine.Advance(3.45);
    EXPECT_EQ(done, 0);
    engine.Advance(0.07);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(shownAtCompletion);  // the completion runs before the screen hides
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    // Eight seconds is longer than a full run, so a repeated or delayed completion would show
    // here.
    engine.Advance(8.0);
    EXPECT_EQ(done, 1);
}

TEST_F(WidgetsTest, NoInternetNoticeOpensOfflineAndClosesInTheFirstOnlineFrame) {
    // The notice itself starts inactive, so CheckInternet has to work on a hidden object and
    // switch it on.
    SceneObject* o = Make(R"({ "name": "NoInternet", "active": false,
      "components": [ { "type": "NoInternetPopup", "fields": { "_container": "@Content" } } ],
      "children": [ { "name": "Content" } ] })");
    auto* notice = o->GetComponent<NoInternetPopup>();
    SceneObject* content = o->FindChild("Content");

    // Reachability is forced, so the result does not depend on the network of the machine running
    // the test.
    Reachability::Force(true);
    notice->CheckInternet();
    EXPECT_FALSE(notice->IsOpen);
    EXPECT_TRUE(notice->isInternetConnected);

    Reachability::Force(false);
    notice->CheckInternet();
    EXPECT_TRUE(notice->IsOpen);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_FALSE(notice->isInternetConnected);
    // The content starts at scale 0 and has grown to full size within 0.6 s.
    EXPECT_FLOAT_EQ(content->transform.localScale.x, 0.0f);
    engine.Advance(0.6);
    EXPECT_FLOAT_EQ(content->transform.localScale.x, 1.0f);
    // The notice has no time limit: it stays up for as long as the connection is missing.
    engine.Advance(5.0);
    EXPECT_TRUE(notice->IsOpen);

    Reachability::Force(true);
    // CheckInternet is not called again. The open notice sees the connection by itself in its next
    // frame and hides at once, without a closing animation.
    engine.RunFrames(1);
    EXPECT_FALSE(notice->IsOpen);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_TRUE(notice->isInternetConnected);
}

namespace {

// A button in the middle of the frame, tapped through the real pointer and UI dispatch.
class BaseButtonTest : public WidgetsTest {
  protected:
    // The dispatcher is installed before the button exists, and one frame runs at the end so that
    // the scene has started before a test sends its first tap.
    void SetUp() override {
        WidgetsTest::SetUp();
        UIPointerDispatcher::Install(engine);
        // A base scale of 2 shows whether the press works relative to the button's own size: 110
        // percent gives 2.2, where a fixed target would give 1.1.
        SceneObject* canvas = Make(R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ],
          "children": [ { "name": "Button", "transform": { "scale": 2 },
            "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [300, 200] } }, { "type": "Image" },
                            { "type": "BaseButton", "fields": { "percentScale": 110 } } ] } ] })");
        button = canvas->FindChild("Button")->GetComponent<BaseButton>();
        button->onClick.AddListener([this] { ++clicks; });
        engine.RunFrames(1);
    }
    // A tap whose release lands two frames from now, then `gapFrames` frames, then another.
    void TwoTaps(int gapFrames) {
        // Both taps take equally long to release, so the gap between the releases equals
        // gapFrames. The half second at the end leaves room for either animation to finish.
        Pointer::Tap(540.0f, 960.0f);
        engine.RunFrames(gapFrames);
        Pointer::Tap(540.0f, 960.0f);
        engine.Advance(0.5);
    }

    BaseButton* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(BaseButtonTest, ClickRunsAfterThePressAnimation) {
    LogCapture log;
    Pointer::Tap(540.0f, 960.0f);
    // The release lands in the second frame. It logs and starts the animation, but the listeners
    // have not been called yet.
    engine.RunFrames(2);
    EXPECT_EQ(log.Count("OnClick"), 1);
    EXPECT_TRUE(button->isAnimRun);
    EXPECT_EQ(clicks, 0);
    // Three frames of growth, 0.05 s, end at the peak of 2 * 1.1 = 2.2.
    engine.RunFrames(3);
    EXPECT_NEAR(button->transform().localScale.x, 2.2f, 1e-4f);
    // The depth scale is 0 at the peak, so the final check compares all three axes to make sure it
    // comes back to 2.
    EXPECT_FLOAT_EQ(button->transform().localScale.z, 0.0f);
    // Shrinking takes three more frames, and onClick runs only after that.
    engine.Advance(0.06);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isAnimRun);
    EXPECT_EQ(button->transform().localScale, glm::vec3(2.0f));
}

// One press animation lasts six frames, 0.1 s. A second release after three frames falls inside it
// and is dropped; after twelve frames the button is free again.
TEST_F(BaseButtonTest, TapsFiveHundredthsApartRunOnceAndTwoTenthsApartTwice) {
    LogCapture log;
    TwoTaps(3);  // 0.05 s between the releases
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count("OnClick"), 2);  // the dropped tap still logs
    clicks = 0;
    TwoTaps(12);  // 0.2 s
    EXPECT_EQ(clicks, 2);
}

TEST_F(BaseButtonTest, PressWorksWhileTheGameIsPausedAndNotWhenDisabled) {
    // onClick waits for the animation, so the animation has to run on unscaled time; on scaled
    // time a paused game would hold the click back for good.
    Time::timeScale = 0.0f;
    Pointer::Tap(540.0f, 960.0f);
    engine.Advance(0.3);
    EXPECT_EQ(clicks, 1);
    // timeScale is shared by the whole program, so it goes back to 1 before the disabled button is
    // tried.
    Time::timeScale = 1.0f;
    button->interactable = false;
    LogCapture log;
    Pointer::Tap(540.0f, 960.0f);
    engine.Advance(0.3);
    EXPECT_EQ(clicks, 1);
    // A disabled button does not even log, unlike a tap dropped during the animation, so it turns
    // the tap away earlier.
    EXPECT_EQ(log.Count("OnClick"), 0);
}

// However the press animation ends, the next tap works again.
TEST_F(BaseButtonTest, PressFlagClearsWhenTheAnimationIsKilledOrTheButtonHidden) {
    struct Case {
        const char* name;
        int frames;  // into the press (frame 2 starts it; 3 to 5 grow, 6 to 8 shrink)
        std::function<void(BaseButton*)> end;
        bool clicks;  // the interrupted press still clicks
    };
    // Only an animation that reaches its end, if need be by a kill with complete, delivers the
    // click. A plain kill or hiding the button loses the click but must still clear isAnimRun, or
    // the button would ignore later taps.
    const Case cases[] = {
        {"killed growing", 3, [](BaseButton* b) { Tweens::Kill(b->transform()); }, false},
        {"killed shrinking", 6, [](BaseButton* b) { Tweens::Kill(b->transform()); }, false},
        {"killed with complete", 3, [](BaseButton* b) { Tweens::Kill(b->transform(), true); }, true},
        {"hidden", 3,
         [](BaseButton* b) {
             // Off and on again with no frame between, so hiding itself has to end the press.
             b->sceneObject()->SetActive(false);
             b->sceneObject()->SetActive(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Pointer::Tap(540.0f, 960.0f);
        engine.RunFrames(c.frames);
        // Proves that the press is still running when it is interrupted; otherwise the case would
        // test nothing.
        ASSERT_TRUE(button->isAnimRun);
        c.end(button);
        engine.Advance(0.3);
        EXPECT_FALSE(button->isAnimRun);
        const int afterEnd = clicks;
        EXPECT_EQ(afterEnd, c.clicks ? 1 : 0);
        // A killed animation can leave the button partly grown. Setting the scale back lets the
        // last check judge the second press alone.
        button->transform().localScale = glm::vec3(2.0f);
        Pointer::Tap(540.0f, 960.0f);
        engine.Advance(0.3);
        EXPECT_EQ(clicks, afterEnd + 1);
        EXPECT_EQ(button->transform().localScale, glm::vec3(2.0f));
    }
}

// The view grows by the inverse of the ratio between actual and designed aspect. 800 x 2000 is
// 0.4, and 0.4 / 0.5 = 0.8, so 10 becomes 12.5 and 60 degrees become 75. At a ratio of 1 or more
// the view stays as it is.
TEST_F(WidgetsTest, ResponsiveViewWidensTheViewOnlyOnNarrowerScreens) {
    struct Case {
        int width, height;
        bool orthographic;
        float before, after;
    };
    // Designed aspect 0.5 (1000 x 2000).
    const Case cases[] = {{800, 2000, true, 10.0f, 12.5f},
                          {1200, 2000, true, 10.0f, 10.0f},
                          {1000, 2000, true, 10.0f, 10.0f},
                          {800, 2000, false, 60.0f, 75.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is set before the template is built, because the results are read straight
        // afterwards, without running a frame.
        Screen::SetSize(c.width, c.height);
        const std::string value = c.orthographic ? "\"orthographicSize\": " + std::to_string(c.before)
                                                 : "\"fieldOfView\": " + std::to_string(c.before);
        SceneObject* o = Make(R"({ "name": "View", "children": [
            { "name": "Scaler", "components": [ { "type": "CanvasScaler", "fields": { "referenceResolution": [1000, 2000] } } ] },
            { "name": "Cam", "components": [
                { "type": "Camera", "fields": { "orthographic": )" +
                              std::string(c.orthographic ? "true" : "false") + ", " + value + R"( } },
                { "type": "ResponsiveView", "fields": { "UICanvas": "@Scaler#CanvasScaler" } } ] } ] })");
        auto* cam = o->FindChild("Cam")->GetComponent<Camera>();
        auto* view = o->FindChild("Cam")->GetComponent<ResponsiveView>();
        EXPECT_EQ(view->c.Get(), cam);
        EXPECT_FLOAT_EQ(view->ratio, (float(c.width) / c.height) / 0.5f);
        EXPECT_FLOAT_EQ(c.orthographic ? cam->orthographicSize : cam->fieldOfView, c.after);
        // The frame after Destroy lets the removal go through, so the next case starts without
        // this camera and scaler.
        Destroy(o);
        engine.RunFrames(1);
    }
}

TEST_F(WidgetsTest, TogglesShowTheirObjectsAndAlignTheLabel) {
    // "@." links to the object that holds the component. The toggle starts on while the On child
    // is hidden and the Off children are shown, so the first update has to change all three.
    SceneObject* o = Make(R"({ "name": "Setting",
      "components": [
        { "type": "Text", "fields": { "text": "Music" } },
        { "type": "Toggle", "fields": { "isOn": true,
            "onValueChanged": [ { "target": "@.#UIToggle", "method": "OnToggleChange" },
                                { "target": "@.#LableToggleController", "method": "LableControl" } ] } },
        { "type": "UIToggle", "fields": { "_toggle": "@.#Toggle", "_objsOn": ["@On"], "_objsOff": ["@Off", "@Off2"] } },
        { "type": "LableToggleController", "fields": { "toggle": "@.#Toggle" } } ],
      "children": [ { "name": "On", "active": false }, { "name": "Off" }, { "name": "Off2" } ] })");
    auto* ui = o->GetComponent<UIToggle>();
    auto* text = o->GetComponent<Text>();
    engine.RunFrames(1);
    EXPECT_EQ(text->alignment, TextAlignment::UpperCenter);
    EXPECT_EQ(ui->Toggle(), o->GetComponent<Toggle>());

    // The call takes the state from the toggle, which is still on from the template.
    ui->OnToggleChange();
    EXPECT_TRUE(o->FindChild("On")->ActiveSelf());
    EXPECT_FALSE(o->FindChild("Off")->ActiveSelf());
    EXPECT_FALSE(o->FindChild("Off2")->ActiveSelf());

    // Setting the state through IsOn also fires the toggle's onValueChanged, and that event is
    // what reaches the label: LableControl is not called here, yet the alignment changes.
    ui->IsOn(false);
    EXPECT_FALSE(ui->Toggle()->isOn);
    EXPECT_FALSE(o->FindChild("On")->ActiveSelf());
    EXPECT_TRUE(o->FindChild("Off")->ActiveSelf());
    EXPECT_TRUE(o->FindChild("Off2")->ActiveSelf());
    EXPECT_EQ(text->alignment, TextAlignment::MiddleCenter);
}

TEST_F(WidgetsTest, ConfettiKeepsFallingThroughItsRectangleAndComesBackAtTheTop) {
    // Anchors from 0 to 1 with no extra size stretch the rectangle over the whole canvas, so the
    // pieces use its full height.
    SceneObject* o = Make(R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Confetti", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
          { "type": "ConfettiFall", "fields": { "count": 6, "fallSpeed": [400, 600], "colors": ["#ff0000ff"] } } ] } ] })");
    SceneObject* confetti = o->FindChild("Confetti");
    // The pieces exist as soon as the template is built, before a frame runs. This stops the test
    // if the count is wrong, since the later loops compare pieces by index.
    ASSERT_EQ(confetti->Children().size(), 6u);
    // Copies the positions, so that a snapshot stays as it was while the pieces move on.
    auto positions = [&] {
        std::vector<glm::vec2> p;
        for (const auto& piece : confetti->Children())
            p.push_back(piece->GetComponent<RectTransform>()->anchoredPosition);
        return p;
    };
    engine.RunFrames(1);
    const auto start = positions();
    bool wrapped = false;
    // Each step is a quarter of a second, so the ten steps cover 2.5 s in all.
    for (int second = 0; second < 10; ++second) {
        const auto before = positions();
        engine.Advance(0.25);
        const auto after = positions();
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_NE(after[i], before[i]) << "piece " << i << " stood still";
            // 960 is half the height of 1920, measured from the centre; the extra 40 lets a piece
            // slip out of sight before it is moved back up.
            EXPECT_LE(std::abs(after[i].y), 960.0f + 40.0f) << "piece " << i << " left the screen";
            // Falling lowers y, so a higher y after a step means the piece went back to the top.
            wrapped = wrapped || after[i].y > before[i].y;
        }
    }
    EXPECT_TRUE(wrapped) << "no piece came back in at the top";
    EXPECT_NE(positions(), start);
}
