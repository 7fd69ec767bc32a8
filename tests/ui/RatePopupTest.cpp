/*
 * Drives the star rating popup by calling its handlers directly, then stepping game time and
 * reading scales, sprites and active flags. Times are chosen just before and just after an
 * expected change, so both a late and an early change fail. A low choice closes the popup after a
 * short delay, while four or five stars bring up the rate button and keep it open. Tapping that
 * button stores the rating, which later level checks read before opening the popup.
 */
#include "ui/RatePopup.h"

#include <gtest/gtest.h>

#include "core/LocalStorage.h"
#include "platform/input/Keys.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/UITestScene.h"
#include "ui/RateController.h"

namespace {

class RatePopupTest : public UITestScene {
  protected:
    // An empty path is how the tests read the container itself. The path must name an existing
    // object, since ScaleOf reads straight through the result.
    SceneObject* Part(const char* path) { return root->FindChild(std::string("Rate/Container/") + path); }
    float ScaleOf(const char* path) { return Part(path)->transform.localScale.x; }
    // Which stars show the lit picture, as "11100".
    std::string Lit() {
        std::string s;
        for (const Ref<Image>& star : Rate()->_starButtons) s += star->sprite == Rate()->_starOn ? '1' : '0';
        return s;
    }
    bool IsOpen() { return Rate()->sceneObject()->ActiveSelf(); }
};

}  // namespace

TEST_F(RatePopupTest, OpensWithStarsOffAndTheCloseButtonOnlyAfterOneSecond) {
    RatePopup* rate = Rate();
    ASSERT_TRUE(rate->_starOn && rate->_starOff);
    rate->OnOpen();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Lit(), "00000");
    EXPECT_TRUE(FindImage("Panel")->sceneObject()->ActiveSelf());
    engine.Advance(0.55);
    EXPECT_FLOAT_EQ(ScaleOf(""), 1.0f);
    // 0.55 + 0.4 = 0.95 s since opening, just short of the second; 0.32 more makes 1.27 s, which
    // leaves room for the button to finish growing.
    engine.Advance(0.4);
    EXPECT_FLOAT_EQ(ScaleOf("BtnX"), 0.0f);
    engine.Advance(0.32);
    EXPECT_FLOAT_EQ(ScaleOf("BtnX"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf("BtnRate"), 0.0f);
}

TEST_F(RatePopupTest, ThreeStarsCloseAfterThreeTenthsWithoutTheStore) {
    Rate()->OnOpen();
    engine.Advance(0.6);
    LogCapture log;
    Rate()->OnStarNumberClicked(3);
    EXPECT_EQ(Lit(), "11100");
    engine.Advance(0.25);
    EXPECT_TRUE(IsOpen());
    engine.Advance(0.07);
    EXPECT_FALSE(IsOpen());
    EXPECT_FLOAT_EQ(ScaleOf(""), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf("BtnRate"), 0.0f);
    EXPECT_FALSE(log.Contains("Open URL"));
    EXPECT_FALSE(LocalStorage::IsRated());
    engine.Advance(1.0);  // the close button's late show does not come back after closing
    EXPECT_FLOAT_EQ(ScaleOf("BtnX"), 0.0f);
}

TEST_F(RatePopupTest, FourStarsShowTheRateButtonWhoseTapStoresTheRatingForGood) {
    RectTransform* panel = Rate()->_panel.Get();
    ASSERT_TRUE(panel);
    // The first round leaves the panel at its full height, so the second shows that OnOpen puts it
    // back to 500.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Only as tall as the stars need until the rate button shows, then its full height; the
        // centre stays.
        Rate()->OnOpen();
        EXPECT_EQ(panel->sizeDelta, glm::vec2(900, 500));
        EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 60.0f);
        Rate()->OnStarNumberClicked(4);
        EXPECT_EQ(Lit(), "11110");
        engine.Advance(0.27);
        EXPECT_FLOAT_EQ(ScaleOf("BtnRate"), RatePopup::kRateButtonScale);
        EXPECT_EQ(panel->sizeDelta, glm::vec2(900, 760));
        EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 60.0f);
        if (opening == 0) Rate()->OnClose();
    }
    // Well past the 0.3 s after which a low choice would have closed it.
    engine.Advance(1.0);
    EXPECT_TRUE(IsOpen());

    LogCapture log;
    Rate()->OnRateButtonClick();
    EXPECT_TRUE(RateController::HasRate());
    EXPECT_TRUE(LocalStorage::IsRated());
    EXPECT_TRUE(log.Contains("/store/apps/details?id=", LogLevel::Info));
    EXPECT_FALSE(IsOpen());
    for (int level : {6, 16, 51}) {
        ui->CheckRatePopup(level);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(RatePopupTest, AnImageThatIsNotAStarLightsThemAllAndDoesNothingMore) {
    Rate()->OnOpen();
    Rate()->OnStarClicked(FindImage("Panel"));
    EXPECT_EQ(Lit(), "11111");
    Rate()->OnStarNumberClicked(5);
    EXPECT_EQ(Lit(), "11111");
    engine.Advance(1.0);
    EXPECT_TRUE(IsOpen());  // five stars: the rate button shows, the popup stays
    // A later, lower choice replaces the earlier one: four stars go out and the delayed close
    // runs, although the rate button was already showing.
    Rate()->OnStarClicked(Rate()->_starButtons[0].Get());
    EXPECT_EQ(Lit(), "10000");
    engine.Advance(0.32);
    EXPECT_FALSE(IsOpen());
}

TEST_F(RatePopupTest, EscapeClosesThePopupAndNothingBeneath) {
    Rate()->OnOpen();
    engine.Advance(0.3);  // before its close button shows
    Keys::Press(Key::Back);
    engine.RunFrames(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(FindImage("Fade")->sceneObject()->ActiveSelf());
    // The panel is checked later than the popup, as it may go off after it.
    engine.Advance(0.3);
    EXPECT_FALSE(FindImage("Panel")->sceneObject()->ActiveSelf());
}
