// The coin shop: each whole video pays 50 coins through its own fly-in; the counter is left as the
// screen under the popup has it.
#include <gtest/gtest.h>

#include "tests/support/MetaScene.h"

namespace {

class ShopCoinPopupTest : public MetaScene {
  protected:
    ShopCoinPopup* Popup() { return ui->shopCoinPopup.Get(); }
    bool Counter() { return Find("Canvas/Coins")->ActiveSelf(); }
};

}  // namespace

TEST_F(ShopCoinPopupTest, TwoVideosInARowPayHundredCoinsInTwoFlyIns) {
    Popup()->OnOpen();
    for (int video = 1; video <= 2; ++video) {
        Popup()->OnClickFreeAds();
        ASSERT_TRUE(ads->Watch(true));
        EXPECT_EQ(LocalStorage::Coin(), 50 * video);
        EXPECT_TRUE(ui->IsFlyingCoin) << video;
        Popup()->OnClickClose();  // ignored while the coins fly
        EXPECT_TRUE(Popup()->isOpen);
        ASSERT_GE(SecondsUntil([&] { return !ui->IsFlyingCoin; }, 3.0), 0.0);
        EXPECT_EQ(ui->coinContainer->CoinText()->text, std::to_string(50 * video));
    }
    Popup()->OnClickFreeAds();
    ASSERT_TRUE(ads->Watch(false));
    EXPECT_EQ(LocalStorage::Coin(), 100);
}

TEST_F(ShopCoinPopupTest, ClosingLeavesTheCounterAsTheScreenUnderItHasIt) {
    struct Case {
        const char* from;
        bool gameplay, counterAfter;
    } cases[] = {{"gameplay screen", true, false}, {"room screen", false, true}};
    for (const Case& c : cases) {
        Find("Canvas/GamePlay/Screen")->SetActive(c.gameplay);
        ui->coinContainer->Show();
        Popup()->OnOpen();
        Popup()->OnOpen();  // a second request while open changes nothing
        EXPECT_TRUE(Counter()) << c.from;
        Popup()->OnClickClose();
        EXPECT_FALSE(Popup()->isOpen) << c.from;
        EXPECT_EQ(Counter(), c.counterAfter) << c.from;
    }
}
