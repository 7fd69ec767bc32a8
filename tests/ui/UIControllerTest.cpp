/*
 * Checks the UI controller and the popup and screen base classes by letting a small scene run on
 * simulated time. A test calls a controller method, moves the engine forward by a set time or
 * until a condition holds, then reads images, texts, active flags and the stored counters. Time
 * limits are given in sixtieths of a second, the length of one frame. State that a method reads,
 * such as the screen size or stored counters, has to be set before the call.
 */
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/LocalStorage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/support/UITestScene.h"
#include "ui/BasePopup.h"
#include "ui/BaseUI.h"

namespace {

using UIControllerTest = UITestScene;

}  // namespace

TEST_F(UIControllerTest, FadeCoversForHalfASecondSwitchesAtTheMidpointAndUncovers) {
    EXPECT_EQ(UIController::Instance.Get(), ui);
    Image* fade = FindImage("Fade");
    // The colour is copied as three channels before the fade starts, so the later comparison
    // leaves out alpha and shows that the tint is kept.
    const glm::vec3 colour(fade->color);
    int calls = 0;
    // -1 lies outside the alpha range, so a callback that did not run cannot be mistaken for one
    // that saw a real alpha.
    float alphaAtSwitch = -1.0f;
    ui->StartFadeScreen([&] {
        ++calls;
        alphaAtSwitch = fade->color.a;
    });
    EXPECT_TRUE(fade->sceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(fade->color.a, 0.0f);

    // The switch has to happen while the screen is fully covered, or the player would see the
    // change. The tolerance is one and a half frames, 0.025 s.
    const double switchAt = SecondsUntil([&] { return calls > 0; });
    EXPECT_NEAR(switchAt, 0.45, 1.5 / 60);
    EXPECT_FLOAT_EQ(alphaAtSwitch, 1.0f);
    EXPECT_EQ(glm::vec3(fade->color), colour);  // only the alpha moves

    // This wait is counted from the switch, so the two add up to the whole fade: 0.45 s to cover
    // and 0.45 s to uncover. Two waits can each run over by part of a frame, hence the wider
    // tolerance.
    const double uncoverAt = SecondsUntil([&] { return !fade->sceneObject()->ActiveSelf(); });
    EXPECT_NEAR(switchAt + uncoverAt, 0.9, 2.5 / 60);
    EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIControllerTest, FadeWithoutAnImageSwitchesAtOnce) {
    // With the image reference emptied there is nothing to animate, so the callback has to run
    // inside the call itself. No frame is run here; a delayed callback would leave calls at 0.
    ui->fadeScreenImage.Reset();
    LogCapture log;
    int calls = 0;
    ui->StartFadeScreen([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    ui->StartFadeScreen(nullptr);  // an empty callback is allowed
}

TEST_F(UIControllerTest, PopupOpensInHalfASecondAndClosesContentThenBackdrop) {
    SceneObject* o = engine.GetScene().CreateObject("Popup", root);
    SceneObject* bg = engine.GetScene().CreateObject("Background", o);
    SceneObject* content = engine.GetScene().CreateObject("Content", o);
    bg->AddComponent<Image>();
    // Both parts start hidden, so the checks after OnOpen prove that opening turns them on.
    bg->SetActive(false);
    content->SetActive(false);
    auto* popup = o->AddComponent<BasePopup>();
    popup->background = Ref<Image>(bg->GetComponent<Image>());
    popup->container = Ref<SceneObject>(content);

    int shown = 0, updates = 0;
    // The first callback runs once, when the opening ends; the second runs again and again while
    // it is under way.
    popup->OnOpen([&] { ++shown; }, [&] { ++updates; });
    EXPECT_TRUE(popup->isActive);
    EXPECT_TRUE(bg->ActiveSelf() && content->ActiveSelf());
    EXPECT_EQ(content->transform.localScale, glm::vec3(0.0f));
    EXPECT_EQ(bg->GetComponent<Image>()->color, glm::vec4(1, 1, 1, 0));
    engine.Advance(0.25);
    EXPECT_GT(content->transform.localScale.x, 0.5f);  // ease out-expo: most of the way
    EXPECT_LT(content->transform.localScale.x, 1.0f);
    EXPECT_EQ(shown, 0);
    // 0.25 s has already passed, so the remaining wait is added to it to get the full 0.5 s.
    const double openedAt = SecondsUntil([&] { return shown > 0; });
    EXPECT_NEAR(0.25 + openedAt, 0.5, 1.5 / 60);
    EXPECT_EQ(content->transform.localScale, glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(bg->GetComponent<Image>()->color.a, 1.0f);
    // Half a second is about 30 frames; asking for more than 20 proves repeated updates without
    // fixing the exact number.
    EXPECT_GT(updates, 20);

    int next = 0;
    // Closing has two steps. The content goes and the callback runs between 0.1 and 0.15 s; the
    // backdrop and isActive follow by 0.27 s.
    popup->OnClose([&] { ++next; });
    engine.Advance(0.1);
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_EQ(content->transform.localScale, glm::vec3(1.0f));  // not scaled down: it vanishes
    engine.Advance(0.05);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(content->transform.localScale, glm::vec3(0.0f));
    // When the callback runs, the backdrop is still up and isActive still true, so that callback
    // cannot take the popup for fully closed.
    EXPECT_TRUE(bg->ActiveSelf());
    EXPECT_TRUE(popup->isActive);
    engine.Advance(0.12);
    EXPECT_FALSE(bg->ActiveSelf());
    EXPECT_FALSE(popup->isActive);
}

TEST_F(UIControllerTest, CoinChangesMoveTheStoreAndTheTextTogether) {
    LocalStorage::SetCoin(500);
    LocalStorage::SetTotalCoinEarned(300);
    // One call moves both counters by the same amount, also downwards: 500 - 200 = 300 and 300 -
    // 200 = 100.
    ui->OnCoinChanged(-200, true);
    EXPECT_EQ(LocalStorage::Coin(), 300);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 100);
    EXPECT_EQ(CoinText(), "300");
    // With false the store moves on to 350 while the label keeps the old "300", until something
    // refreshes it.
    ui->OnCoinChanged(50, false);
    EXPECT_EQ(LocalStorage::Coin(), 350);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 150);
    EXPECT_EQ(CoinText(), "300");
    // At the top of int the counters stay there instead of wrapping negative.
    LocalStorage::SetCoin(INT_MAX);
    // The two counters reach the limit from different places: the coins are already there, while
    // this one has 10 left and gets 50.
    LocalStorage::SetTotalCoinEarned(INT_MAX - 10);
    ui->OnCoinChanged(50, true);
    EXPECT_EQ(LocalStorage::Coin(), INT_MAX);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), INT_MAX);
    LocalStorage::SetHint(INT_MAX);
    ui->OnHintChanged(1);
    EXPECT_EQ(LocalStorage::Hint(), INT_MAX);
}

TEST_F(UIControllerTest, HintAndSkipCountersShowOnTheGameplayButtons) {
    SceneObject* screen = root->FindChild("GamePlay/Screen");
    auto shown = [&](const char* path) { return screen->FindChild(path)->ActiveSelf(); };
    auto badge = [&](const char* path) { return screen->FindChild(path)->GetComponent<Text>()->text; };
    // The number and the video mark take turns: the number shows while there is stock, the video
    // mark when it is used up. Here the stock goes 3, 2, 0.
    ui->OnHintChanged(3);
    EXPECT_EQ(LocalStorage::Hint(), 3);
    EXPECT_EQ(badge("HintNumber"), "3");
    EXPECT_TRUE(shown("HintNumber"));
    EXPECT_FALSE(shown("HintVideo"));
    ui->OnHintChanged(-1);
    EXPECT_EQ(badge("HintNumber"), "2");
    ui->OnHintChanged(-2);
    EXPECT_TRUE(shown("HintVideo"));
    EXPECT_FALSE(shown("HintNumber"));

    ui->OnSkipChanged(1);
    EXPECT_EQ(badge("SkipNumber"), "1");
    EXPECT_TRUE(shown("SkipNumber"));
    // No lower bound here: callers check the stock before spending.
    ui->OnSkipChanged(-2);
    EXPECT_EQ(LocalStorage::Skip(), -1);
    EXPECT_TRUE(shown("SkipVideo"));
    ui->OnPowerUpChanged(2);
    EXPECT_EQ(LocalStorage::PowerUp(), 2);
}

TEST_F(UIControllerTest, FlyInCreditsAtOnceThenUpdatesTheTextAndClearsTheFlagHalfASecondLater) {
    LocalStorage::SetCoin(10);
    int done = 0;
    // The coins are stored and the label reads 310 inside the call, so the reward does not depend
    // on the flight ending. The flag and the callback wait for the end, between 0.45 and 0.55 s.
    ui->StartFlyViewCoin(glm::vec3(0.0f), 300, [&] { ++done; });
    EXPECT_TRUE(ui->IsFlyingCoin);
    EXPECT_EQ(LocalStorage::Coin(), 310);
    EXPECT_EQ(CoinText(), "310");
    engine.Advance(0.45);
    EXPECT_TRUE(ui->IsFlyingCoin);
    EXPECT_EQ(done, 0);
    engine.Advance(0.1);
    EXPECT_FALSE(ui->IsFlyingCoin);
    EXPECT_EQ(done, 1);
}

TEST_F(UIControllerTest, RatePromptFollowsTheThreeMilestonesOnce) {
    struct Case {
        int level;
        int rateLevel;
        bool rated;
        bool opens;
        int rateLevelAfter;
    };
    // The prompt opens at levels 6, 16 and 51 and stores the level below, so 16 stores 15. A
    // stored 15 then blocks 16, a rated game blocks the prompt outright, and neighbours such as 5
    // and 7 do nothing.
    const Case cases[] = {
        {6, 0, false, true, 5},     {16, 5, false, true, 15},   {51, 5, false, true, 50},
        {16, 15, false, false, 15}, {6, 0, true, false, 0},     {7, 0, false, false, 0},
        {5, 0, false, false, 0},    {51, 50, false, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", RateLevel " + std::to_string(c.rateLevel));
        LocalStorage::SetRateLevel(c.rateLevel);
        LocalStorage::SetIsRated(c.rated);
        // An earlier case may have left the popup open, which would make a case that must not open
        // it fail.
        Rate()->sceneObject()->SetActive(false);
        ui->CheckRatePopup(c.level);
        EXPECT_EQ(Rate()->sceneObject()->ActiveSelf(), c.opens);
        EXPECT_EQ(LocalStorage::RateLevel(), c.rateLevelAfter);
    }
}

TEST_F(UIControllerTest, PanelDimsBehindPopupsAndGoesAfterItsFade) {
    Image* panel = FindImage("Panel");
    ui->FadeInPanel();
    EXPECT_TRUE(panel->sceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->color.a, 0.0f);
    engine.Advance(0.1);
    // The fade is even and lasts 0.2 s, so after 0.1 s the alpha is half of 190/255, about 0.37.
    EXPECT_NEAR(panel->color.a, 190.0f / 255 / 2, 0.03f);
    engine.Advance(0.12);
    EXPECT_FLOAT_EQ(panel->color.a, 190.0f / 255);

    ui->FadeOutPanel();
    engine.Advance(0.1);
    EXPECT_NEAR(panel->color.a, 190.0f / 255 / 2, 0.03f);
    // The panel stays active until its fade has ended; hiding it sooner would cut the fade short.
    EXPECT_TRUE(panel->sceneObject()->ActiveSelf());
    engine.Advance(0.12);
    EXPECT_FALSE(panel->sceneObject()->ActiveSelf());

    ui->FadeInPanelForLoading();
    engine.Advance(0.12);
    EXPECT_FLOAT_EQ(panel->color.a, 150.0f / 255);
}

TEST_F(UIControllerTest, FadeInWithNoTimeJumpsToTheTargetAndCallsBack) {
    Image* panel = FindImage("Panel");
    panel->color.a = 0.3f;
    int calls = 0;
    // No frame runs before the checks, so with a duration of zero the routine must finish within
    // StartRoutine.
    ui->StartRoutine(ui->FadeIn(0.8f, Ref<Image>(panel), 0.0f, [&] { ++calls; }));
    EXPECT_FLOAT_EQ(panel->color.a, 0.8f);
    EXPECT_EQ(calls, 1);
}

// The aspect is rounded to two decimals and compared with 0.50: below gives 0, above gives 1, and
// equal leaves the value alone. 1000 / 2002 is 0.4995, which counts as equal.
TEST_F(UIControllerTest, OnStartMatchesWidthOrHeightByTheRoundedAspect) {
    struct Case {
        int width, height;
        float factor;
    };
    // 0.49 and 0.51, and 1000 x 2002 which rounds to exactly 0.50 and keeps the editor's 0.3.
    const Case cases[] = {{980, 2000, 0.0f}, {1020, 2000, 1.0f}, {1000, 2002, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // 0.3 is put back for each case, since an earlier one overwrites it, and it differs from
        // both results OnStart can write.
        ui->canvasScaler->matchWidthOrHeight = 0.3f;
        Screen::SetSize(c.width, c.height);
        ui->OnStart();
        EXPECT_FLOAT_EQ(ui->canvasScaler->matchWidthOrHeight, c.factor);
        EXPECT_EQ(ui->canvas.Get(), root->GetComponent<Canvas>());
    }
}

TEST_F(UIControllerTest, CalibrationNudgesObjectsOnNarrowScreensOnly) {
    SceneObject* o = engine.GetScene().CreateObject("Thing");
    o->transform.localPosition = glm::vec3(1.0f, 2.0f, 5.0f);
    Screen::SetSize(1080, 1920);  // 0.5625 rounds to 0.56: unchanged
    ui->CalibrationObject(o, 10.0f);
    EXPECT_EQ(o->transform.localPosition, glm::vec3(1.0f, 2.0f, 5.0f));
    Screen::SetSize(900, 2000);  // 0.45
    ui->CalibrationObject(o, 10.0f);
    // The aspect 0.45 falls 0.55 short of 1, and 0.55 * 10 = 5.5 moves y from 2 to 7.5.
    EXPECT_NEAR(o->transform.localPosition.y, 2.0f + 0.55f * 10.0f, 1e-4f);
    // A moved object also loses its depth, here 5, while the unmoved one above kept it.
    EXPECT_EQ(o->transform.localPosition.z, 0.0f);
}

TEST_F(UIControllerTest, OpeningAScreenMakesItCurrentAndShowsItsContainer) {
    SceneObject* screen = engine.GetScene().CreateObject("Screen", root);
    SceneObject* content = engine.GetScene().CreateObject("Content", screen);
    content->SetActive(false);
    auto* base = screen->AddComponent<BaseUI>();
    base->container = Ref<SceneObject>(content);
    base->OnOpen();
    EXPECT_EQ(ui->currentUI.Get(), base);
    EXPECT_TRUE(content->ActiveSelf());
    base->OnClose();
    EXPECT_FALSE(content->ActiveSelf());
    // Closing does not clear currentUI, so it names the screen opened last, which need not be
    // visible.
    EXPECT_EQ(ui->currentUI.Get(), base);

    // A second controller does not take over.
    auto* second = engine.GetScene().CreateObject("Other")->AddComponent<UIController>();
    EXPECT_NE(UIController::Instance.Get(), second);
}
