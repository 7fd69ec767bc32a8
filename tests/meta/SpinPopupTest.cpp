// The lucky spin on a small scene: the item piece gives the item it shows and then shows the next one
// or the reserve prize; coins come through the fly-in before the spin button returns; closing over
// the gameplay screen hides the coin counter again.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/MetaScene.h"

namespace {

class SpinPopupTest : public MetaScene {
  protected:
    void SetUp() override {
        MetaScene::SetUp();
        shop->FirtInit();
        spin = ui->spinPopup.Get();
        wheel = spin->wheel.Get();
    }
    // Only piece `index` can win.
    void OnlyPiece(int index) {
        for (size_t i = 0; i < wheel->pieces.size(); ++i)
            wheel->pieces[i].chance = int(i) == index ? 1.0f : 0.0f;
    }
    bool SpinReady() { return spin->btnSpin->interactable; }
    void Open() {
        spin->OnOpen();
        ASSERT_GE(SecondsUntil([&] { return SpinReady(); }, 2.0), 0.0);
    }
    // A whole video, the turn, the result and its callback.
    void SpinOnce() {
        spin->OnClickSpin();
        ASSERT_TRUE(ads->Watch(true, false));
        ASSERT_GE(SecondsUntil([&] { return SpinReady() && !spin->Busy(); }, 6.0), 0.0);
    }
    RewardSpin* ItemPrize() { return Find("Canvas/Spin/Box/Wheel/Circle/Item")->GetComponent<RewardSpin>(); }
    ShopItem* Shown() { return ItemPrize()->unlockItem->_currentItem.Get(); }

    SpinPopup* spin = nullptr;
    PrizeWheel* wheel = nullptr;
};

}  // namespace

TEST_F(SpinPopupTest, TheItemPieceGivesTheItemItShowsThenTheNextThenTheReservePrize) {
    OnlyPiece(2);
    Open();
    ShopItem* first = Shown();
    ASSERT_TRUE(first && first->unlockType == ShopItemUnlockType::Spin);
    SpinOnce();
    EXPECT_EQ(first->status, 1);
    EXPECT_EQ(first->IsHat() ? LocalStorage::CurrentHatID() : LocalStorage::CurrentSkinID(), first->itemID);
    ShopItem* second = Shown();
    ASSERT_TRUE(second && second != first && second->status == 0);
    EXPECT_EQ(spin->resultItemAmount->text, "");  // an item has no amount

    SpinOnce();
    EXPECT_EQ(second->status, 1);
    EXPECT_FALSE(manager->IsSpinItemAvailable());
    // No item left: the reserve prize stands on the piece.
    EXPECT_FALSE(ItemPrize()->sceneObject()->ActiveSelf());
    RewardSpin* reserve = Find("Canvas/Spin/Box/Wheel/Circle/Reserve")->GetComponent<RewardSpin>();
    EXPECT_TRUE(reserve->sceneObject()->ActiveSelf());
    EXPECT_EQ(wheel->pieces[2].prize.Get(), static_cast<Component*>(reserve));
    SpinOnce();
    EXPECT_EQ(LocalStorage::Coin(), 300);
}

TEST_F(SpinPopupTest, CoinsArriveByTheFlyInAndOnlyThenTheSpinButtonReturns) {
    Open();
    spin->OnClickSpin();
    ASSERT_TRUE(ads->Watch(false, false));
    EXPECT_FALSE(wheel->IsSpinning());  // a skipped video turns nothing
    EXPECT_TRUE(SpinReady());
    spin->OnClickSpin();
    ASSERT_TRUE(ads->Watch(true, false));
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_FALSE(SpinReady());
    Text* counter = ui->coinContainer->CoinText();
    double landed = -1.0, back = -1.0;
    const double start = Time::time;
    while (back < 0.0 && Time::time - start < 6.0) {
        engine.Step(engine.fixedStep);
        if (landed < 0.0 && counter->text == "40") landed = Time::time;
        if (SpinReady()) back = Time::time;
    }
    EXPECT_EQ(LocalStorage::Coin(), 40);
    ASSERT_GE(landed, 0.0);
    ASSERT_GE(back, 0.0);
    EXPECT_LT(landed, back);
    EXPECT_EQ(spin->resultItemAmount->text, "x40");
}

// A kill never splits a prize: each lands in one write of the settings file.
TEST_F(SpinPopupTest, EachPrizeLandsInOneWrite) {
    Open();
    struct Case {
        const char* piece;
        int coins, hints, skips;
    };
    const Case cases[] = {{"Coins", 40, 0, 0}, {"Hint", 40, 2, 0}, {"Skip", 40, 2, 1}, {"Item", 40, 2, 1}};
    const int hints = LocalStorage::Hint(), skips = LocalStorage::Skip();
    for (const Case& c : cases) {
        const std::string path = std::string("Canvas/Spin/Box/Wheel/Circle/") + c.piece;
        RewardSpin* prize = Find(path.c_str())->GetComponent<RewardSpin>();
        ShopItem* item = c.piece == std::string("Item") ? Shown() : nullptr;
        const uint64_t writes = store.FileTransactions();
        prize->Rewarded({});
        EXPECT_EQ(store.FileTransactions() - writes, 1u) << c.piece;
        EXPECT_EQ(LocalStorage::Coin(), c.coins) << c.piece;
        EXPECT_EQ(LocalStorage::Hint() - hints, c.hints) << c.piece;
        EXPECT_EQ(LocalStorage::Skip() - skips, c.skips) << c.piece;
        if (item) {
            EXPECT_EQ(ShopItem::LoadItemStatus(item->itemID, item->itemType), 1);
        }
        engine.Advance(3.0);  // the fly-in and the prize's callback
    }
}

TEST_F(SpinPopupTest, ClosingOverTheGameplayScreenHidesTheCounterAgain) {
    Find("Canvas/GamePlay/Screen")->SetActive(true);
    Open();
    EXPECT_TRUE(Find("Canvas/Coins")->ActiveSelf());
    spin->OnClickClose();
    EXPECT_GE(SecondsUntil([&] { return !Find("Canvas/Coins")->ActiveSelf(); }, 1.0), 0.0);
    EXPECT_FALSE(Find("Canvas/Spin/Box")->ActiveSelf());
}
