// The character shop on a small scene: the first launch's items and look, dressing the character,
// the change events, the reward offers and what a video not watched to the end leaves.
#include <gtest/gtest.h>

#include "tests/support/MetaScene.h"

namespace {

class ShopTest : public MetaScene {
  protected:
    void FirstLaunch() {
        shop->FirtInit();
        Settle();
    }
    static bool Marked(const Ref<SceneObject>& mark) { return mark && mark->ActiveSelf(); }
};

}  // namespace

TEST_F(ShopTest, FreshInstallOwnsTheBareLookAndBonusItemsAndShowsEachLockedItemsMark) {
    FirstLaunch();
    struct Row {
        ShopItem* item;
        int status;
        bool video, spin, used;
    } rows[] = {{Hat(0), 1, false, false, true},  {Hat(1), 1, false, false, false},
                {Hat(2), 0, true, false, false},  {Hat(3), 0, false, true, false},
                {Skin(0), 1, false, false, true}, {Skin(1), 0, true, false, false},
                {Skin(2), 0, false, true, false}};
    for (const Row& r : rows) {
        const std::string name = r.item->itemType + " " + std::to_string(r.item->itemID);
        EXPECT_EQ(r.item->status, r.status) << name;
        EXPECT_EQ(ShopItem::LoadItemStatus(r.item->itemID, r.item->itemType), r.status) << name;
        EXPECT_EQ(Marked(r.item->lockIcon), r.video) << name;
        EXPECT_EQ(Marked(r.item->spinIcon), r.spin) << name;
        EXPECT_EQ(Marked(r.item->useIcon), r.used) << name;
    }
    EXPECT_EQ(shop->allItems.size(), 7u);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
    EXPECT_EQ(LocalStorage::CurrentSkinID(), 0);
    EXPECT_EQ(HatOn(), "");
    EXPECT_EQ(Character()->SkinName(), "skin-none");
    // The key of each item, and the owned default of ID 0 when nothing is stored.
    EXPECT_EQ(ShopItem::StatusKey(3, "hat"), "ShopItem_hat_3");
    EXPECT_EQ(ShopItem::LoadItemStatus(0, "none-stored"), 1);
    EXPECT_EQ(ShopItem::LoadItemStatus(4, "none-stored"), 0);
}

TEST_F(ShopTest, HatTwoWearsTheSecondAttachmentHatZeroTakesItOffAndListenersKeepToTheirKind) {
    FirstLaunch();
    Hat(2)->SaveItemStatus(1);
    Hat(2)->OnclickItemInShop();
    Settle();
    EXPECT_EQ(HatOn(), "hat-cap");  // entry 1 of the hat sources
    EXPECT_TRUE(Hat(2)->useIcon->ActiveSelf());
    EXPECT_FALSE(Hat(0)->useIcon->ActiveSelf());

    // A skin event leaves the hat alone, a hat event the skin.
    LocalStorage::SetCurrentHatID(1);
    LocalStorage::SetCurrentSkinID(1);
    EventDispacher::Dispatch(EventName::On_Skin_Changed);
    EXPECT_EQ(HatOn(), "hat-cap");
    EXPECT_EQ(Character()->SkinName(), "skin-red");
    LocalStorage::SetCurrentSkinID(0);
    EventDispacher::Dispatch(EventName::On_Hat_Changed);
    EXPECT_EQ(HatOn(), "hat-top");
    EXPECT_EQ(Character()->SkinName(), "skin-red");

    Hat(0)->OnclickItemInShop();
    EXPECT_EQ(HatOn(), "");
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
}

TEST_F(ShopTest, TappingTheWornItemStillRaisesItsEventAndPlaysTheSound) {
    FirstLaunch();
    int hats = 0;
    const ListenerId id =
        EventDispacher::AddListener(EventName::On_Hat_Changed, EventHandler<>([&] { ++hats; }));
    engine.RunFrames(60);  // earlier sounds end
    const size_t before = SoundsPlaying();
    Hat(0)->OnclickItemInShop();
    EXPECT_EQ(hats, 1);
    EXPECT_EQ(SoundsPlaying(), before + 1);
    EXPECT_TRUE(Hat(0)->useIcon->ActiveSelf());
    EventDispacher::RemoveListener(EventName::On_Hat_Changed, id);
}

TEST_F(ShopTest, AVideoItemIsWornOnlyAfterTheWholeVideo) {
    FirstLaunch();
    Hat(2)->OnclickItemInShop();
    ASSERT_TRUE(ads->Watch(false));
    EXPECT_EQ(Hat(2)->status, 0);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
    Hat(2)->OnclickItemInShop();
    const uint64_t writes = store.FileTransactions();
    ASSERT_TRUE(ads->Watch(true));
    EXPECT_EQ(store.FileTransactions() - writes, 1u) << "owned and worn land in one write";
    EXPECT_EQ(ShopItem::LoadItemStatus(2, "hat"), 1);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 2);
    Settle();
    EXPECT_EQ(HatOn(), "hat-cap");
}

// The offer button and the unlock popup: a skipped video changes nothing; once every Video item is
// owned the button hides and the popup never opens.
TEST_F(ShopTest, OffersGiveTheirItemForAWholeVideoAndStopWhenNoVideoItemIsLeft) {
    FirstLaunch();
    ShopUnlockItem* offer = Find("Canvas/Offer")->GetComponent<ShopUnlockItem>();
    ShopUnlockPopup* popup = ui->shopUnlockPopup.Get();

    popup->OnOpen();
    ASSERT_TRUE(popup->IsOpen());
    ShopItem* offered = popup->item.Get();
    ASSERT_TRUE(offered && offered->unlockType == ShopItemUnlockType::Video);
    popup->OnClickGetItBtn();
    ASSERT_TRUE(ads->Watch(false));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(offered->status, 0);
    popup->OnClickGetItBtn();
    ASSERT_TRUE(ads->Watch(true));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(offered->status, 1);

    offer->TryGetRandomItem();
    ASSERT_TRUE(Shown("Canvas/Offer"));
    ShopItem* next = offer->_currentItem.Get();
    ASSERT_TRUE(next && next != offered);
    offer->OnItemClick();
    ASSERT_TRUE(ads->Watch(false));
    EXPECT_TRUE(Shown("Canvas/Offer"));
    EXPECT_EQ(next->status, 0);
    offer->OnItemClick();
    ASSERT_TRUE(ads->Watch(true));
    EXPECT_FALSE(Shown("Canvas/Offer"));
    EXPECT_EQ(next->status, 1);

    // Every Video item owned now.
    EXPECT_FALSE(manager->IsUnlockItemAvailable());
    offer->TryGetRandomItem();
    EXPECT_FALSE(Shown("Canvas/Offer"));
    popup->OnOpen();
    EXPECT_FALSE(popup->IsOpen());
}
