// The meta features in a small scene: the screen controller with a coin counter and the coin fly-in,
// a sound controller whose effects are heard (ready, one clip per effect), the shop with four hats
// (the bare look, a Bonus, a Video and a Spin one) and three skins (bare, Video, Spin) on the test rig,
// a character dressed by two listeners, an item offer, the unlock popup, the lucky spin with four
// pieces and a reserve prize, the coin shop, and a gameplay screen to stand on, and the
// real rewarded-video path (RewardedVideoRig). Nothing opens by itself.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "meta/RewardSpin.h"
#include "meta/ShopCoinPopup.h"
#include "meta/ShopEventListener.h"
#include "meta/ShopItem.h"
#include "meta/ShopItemManager.h"
#include "meta/ShopPopup.h"
#include "meta/ShopUnlockItem.h"
#include "meta/ShopUnlockPopup.h"
#include "meta/SpinPopup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Template.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/Text.h"
#include "tests/support/RewardedVideoRig.h"
#include "tests/support/SceneTest.h"
#include "ui/CoinContainer.h"
#include "ui/UIController.h"

// Builds the shop, spin and reward screens as JSON text and gives a fixture in which they are live
// and a rewarded video is ready. MetaShopItem makes one shop entry, MetaSceneJson joins the
// entries into the whole tree, and TemplateRefs shortens the references before the text is
// instantiated. SetUp does all of this, so a test body begins with the first frames already run.
// The helpers look up items and objects in the scene, which owns them until TearDown clears it.
inline std::string MetaShopItem(const std::string& path, const char* kind) {
    // The object's name is the last part of its path: "Canvas/Shop/Items/Hat_0" gives "Hat_0". The
    // path also forms the item's references to itself and its children, so it has to be the place
    // where the item really ends up in the tree.
    return R"({ "name": ")" + path.substr(path.rfind('/') + 1) + R"(", "components": [ { "type": "Image" },
        { "type": "ShopItem", "fields": { "unlockType": ")" +
           kind + R"(", "itemBG": "@)" + path + R"(#Image",
          "itemImg": "@)" +
           path + R"(/Icon#Image", "lockIcon": "@)" + path + R"(/Lock", "spinIcon": "@)" + path +
           R"(/Spin", "useIcon": "@)" + path + R"(/Use", "spriteLock": "Sprites/Test/ring.svg",
          "spriteUnlock": "Sprites/Test/sun.svg", "spriteUse": "Sprites/Test/skel_body.svg" } } ],
      "children": [ { "name": "Icon", "components": [ { "type": "Image", "fields": { "sprite": "Sprites/Test/skel_hat_top.svg" } } ] },
        { "name": "Lock" }, { "name": "Spin" }, { "name": "Use" } ] })";
}

// References inside a template start at its root: "@Canvas/X" is written "@X".
inline std::string TemplateRefs(std::string json) {
    // Skipping 2 passes the quote and the "@", and 7 is the length of "Canvas/", so
    // "@Canvas/Fly#FlyViewManager" becomes "@Fly#FlyViewManager". The quote in the search text
    // limits the change to strings that begin with such a reference. The search can go on from the
    // same place, as the text before it is done.
    for (size_t at = json.find("\"@Canvas/"); at != std::string::npos; at = json.find("\"@Canvas/", at))
        json.erase(at + 2, 7);
    return json;
}

// The root is the Canvas itself, yet the references are written with its name in front, so the
// text has to pass through TemplateRefs before it is instantiated.
inline std::string MetaSceneJson() {
    const std::string shop = "Canvas/Shop/Items/";
    // The std::string is needed because two plain literals cannot be joined with +. Index 0 of the
    // hats and of the skins is the bare look and has no source, so hatSources holds three entries
    // for four hats and skins two for three items; "hat-top" stands there twice, so its name alone
    // does not tell those hats apart. On the wheel only the Coins piece, worth 40, has a chance
    // above 0.
    return std::string(R"({ "name": "Canvas",
  "components": [ { "type": "Canvas" },
    { "type": "UIController", "fields": { "coinContainer": "@Canvas/Coins#CoinContainer", "flyViewManager": "@Canvas/Fly#FlyViewManager",
        "fadeScreenImage": "@Canvas/Fade#Image", "shopPopup": "@Canvas/Shop#ShopPopup", "shopUnlockPopup": "@Canvas/Unlock#ShopUnlockPopup",
        "spinPopup": "@Canvas/Spin#SpinPopup", "shopCoinPopup": "@Canvas/CoinShop#ShopCoinPopup",
        "gamePlay": "@Canvas/GamePlay#GamePlay" } } ],
  "children": [
    { "name": "Fade", "active": false, "components": [ { "type": "Image" } ] },
    { "name": "GamePlay", "components": [ { "type": "GamePlay", "fields": { "container": "@Canvas/GamePlay/Screen" } } ],
      "children": [ { "name": "Screen", "active": false } ] },
    { "name": "Sound", "components": [ { "type": "SoundController", "fields": { "audioSource": "@Canvas/Sound/Fx#AudioSource",
        "isReady": true, "selectItem": "Sounds/selectItem.wav", "collectFx": "Sounds/collectFx.wav" } } ],
      "children": [ { "name": "Fx", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] } ] },
    { "name": "Manager", "components": [ { "type": "ShopItemManager", "fields": { "shop": "@Canvas/Shop#ShopPopup",
        "hatSlotName": "hat", "hatSources": ["hat-top", "hat-cap", "hat-top"], "skins": ["skin-red", "skin-red"] } } ] },
    { "name": "Shop", "active": false, "components": [ { "type": "ShopPopup", "fields": {
        "hats": [")") +
           "@" + shop + "Hat_0#ShopItem\", \"@" + shop + "Hat_1#ShopItem\", \"@" + shop +
           "Hat_2#ShopItem\", \"@" + shop +
           R"(Hat_3#ShopItem"],
        "skins": [")" +
           "@" + shop + "Skin_0#ShopItem\", \"@" + shop + "Skin_1#ShopItem\", \"@" + shop +
           R"(Skin_2#ShopItem"] } } ],
      "children": [ { "name": "Items", "children": [ )" +
           MetaShopItem(shop + "Hat_0", "Bonus") + ", " + MetaShopItem(shop + "Hat_1", "Bonus") + ", " +
           MetaShopItem(shop + "Hat_2", "Video") + ", " + MetaShopItem(shop + "Hat_3", "Spin") + ", " +
           MetaShopItem(shop + "Skin_0", "Bonus") + ", " + MetaShopItem(shop + "Skin_1", "Video") + ", " +
           MetaShopItem(shop + "Skin_2", "Spin") + R"( ] } ] },
    { "name": "Character", "components": [ { "type": "SkeletonGraphic", "fields": { "skeletonDataAsset": "Skeletons/Test/Blob.json" } },
        { "type": "ShopEventListener", "fields": { "_dataType": "Skin" } }, { "type": "ShopEventListener", "fields": { "_dataType": "Hat" } } ] },
    { "name": "Offer", "components": [ { "type": "Image" }, { "type": "ShopUnlockItem", "fields": { "_icon": "@Canvas/Offer/Icon#Image" } } ],
      "children": [ { "name": "Icon", "components": [ { "type": "Image" } ] } ] },
    { "name": "Unlock", "active": false, "components": [ { "type": "ShopUnlockPopup", "fields": {
        "btnLoseIt": "@Canvas/Unlock/LoseIt", "itemImg": "@Canvas/Unlock/Item#Image" } } ],
      "children": [ { "name": "LoseIt" }, { "name": "Item", "components": [ { "type": "Image" } ] } ] },
    { "name": "Spin", "components": [ { "type": "SpinPopup", "fields": { "container": "@Canvas/Spin/Box",
        "btnSpin": "@Canvas/Spin/Box/BtnSpin#Button", "btnClose": "@Canvas/Spin/Box/BtnClose#Button",
        "panelResult": "@Canvas/Spin/Box/Result", "panelResultBG": "@Canvas/Spin/Box/Result#Image",
        "resultItem": "@Canvas/Spin/Box/Result/Item", "resultItemImage": "@Canvas/Spin/Box/Result/Item/Image#Image",
        "resultItemAmount": "@Canvas/Spin/Box/Result/Item/Amount#Text", "wheel": "@Canvas/Spin/Box/Wheel#PrizeWheel" } } ],
      "children": [ { "name": "Box", "active": false, "children": [
        { "name": "BtnSpin", "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "BtnClose", "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Result", "active": false, "components": [ { "type": "Image" } ], "children": [ { "name": "Item", "children": [
            { "name": "Image", "components": [ { "type": "Image" } ] }, { "name": "Amount", "components": [ { "type": "Text" } ] } ] } ] },
        { "name": "Wheel", "components": [ { "type": "PrizeWheel", "fields": { "circle": "@Canvas/Spin/Box/Wheel/Circle", "spinDuration": 1, "turns": 1,
            "pieces": [ { "chance": 1, "prize": "@Canvas/Spin/Box/Wheel/Circle/Coins#RewardSpin" },
                        { "chance": 0, "prize": "@Canvas/Spin/Box/Wheel/Circle/Hint#RewardSpin" },
                        { "chance": 0, "prize": "@Canvas/Spin/Box/Wheel/Circle/Item#RewardSpin" },
                        { "chance": 0, "prize": "@Canvas/Spin/Box/Wheel/Circle/Skip#RewardSpin" } ],
            "reservePrize": "@Canvas/Spin/Box/Wheel/Circle/Reserve#RewardSpin" } } ],
          "children": [ { "name": "Circle", "children": [
            { "name": "Coins", "components": [ { "type": "Image", "fields": { "sprite": "Sprites/Test/sun.svg" } },
                { "type": "RewardSpin", "fields": { "rewardType": "Coin", "amount": 40 } } ] },
            { "name": "Hint", "components": [ { "type": "Image" }, { "type": "RewardSpin", "fields": { "rewardType": "Hint", "amount": 2 } } ] },
            { "name": "Item", "components": [ { "type": "Image" }, { "type": "ShopUnlockItem", "fields": { "_icon": "@Canvas/Spin/Box/Wheel/Circle/Item#Image" } },
                { "type": "RewardSpin", "fields": { "rewardType": "Skin", "unlockItem": "@Canvas/Spin/Box/Wheel/Circle/Item#ShopUnlockItem" } } ] },
            { "name": "Skip", "components": [ { "type": "Image" }, { "type": "RewardSpin", "fields": { "rewardType": "Skip", "amount": 1 } } ] },
            { "name": "Reserve", "active": false, "components": [ { "type": "Image" },
                { "type": "RewardSpin", "fields": { "rewardType": "Coin", "amount": 300 } } ] } ] } ] } ] } ] },
    { "name": "CoinShop", "active": false, "components": [ { "type": "ShopCoinPopup", "fields": { "_coinAdsObj": "@Canvas/CoinShop/Offer" } } ],
      "children": [ { "name": "Offer" } ] },
    { "name": "Coins", "active": false, "components": [ { "type": "CoinContainer", "fields": { "_coinText": "@Canvas/Coins/Text#Text", "_coinIcon": "@Canvas/Coins/Icon" } } ],
      "children": [ { "name": "Icon" }, { "name": "Text", "components": [ { "type": "Text" } ] } ] },
    { "name": "Fly", "components": [ { "type": "FlyViewManager", "fields": { "coinFlyObj": "Templates/CoinFly" } } ] } ] })";
}

class MetaScene : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Asked for before the tree brings its AudioSource, so that the source meets the silent
        // preference from the start.
        AudioDevice::PreferSilent(true);
        // The rig adds its AdsManager to the scene, so it is there by the time the tree's
        // components run their first frame.
        ads = std::make_unique<RewardedVideoRig>(engine);
        // Make reports load errors with EXPECT, which lets the code run on, so the null check
        // after it is what ends a set-up without a tree.
        root = Make(TemplateRefs(MetaSceneJson()), "Test/Meta");
        ASSERT_TRUE(root);
        ui = root->GetComponent<UIController>();
        shop = ui->shopPopup.Get();
        // No frame has run yet, so the manager must have registered itself while the tree was
        // being instantiated.
        manager = ShopItemManager::Instance.Get();
        ASSERT_TRUE(ui && shop && manager);
        engine.RunFrames(1);
        // Ready may step up to 30 further frames, so the game time at the start of a test body is
        // not fixed; measure from there, not from zero.
        ASSERT_TRUE(ads->Ready());
    }
    // Clears the objects while the rig, the engine and the store still exist. The pointers held
    // here and in the rig dangle afterwards.
    void TearDown() override { engine.GetScene().Clear(); }

    // Index 0 is the bare look, 1 the Bonus hat, 2 the Video one and 3 the Spin one; the index is
    // not checked.
    ShopItem* Hat(int i) { return shop->hats[size_t(i)].Get(); }
    // Index 0 is the bare look, 1 the Video skin and 2 the Spin one, so an index does not mean the
    // same kind as in Hat.
    ShopItem* Skin(int i) { return shop->skins[size_t(i)].Get(); }
    Skeleton* Character() { return Find("Canvas/Character")->GetComponent<SkeletonGraphic>()->Skeleton(); }
    // Gives the name of the attachment in the character's hat slot. An empty string stands for a
    // bare head, but also for a skeleton that has no such slot.
    std::string HatOn() {
        // The name repeats hatSlotName of the scene's ShopItemManager; the two must change
        // together.
        const Slot* slot = Character()->FindSlot("hat");
        const AttachmentData* a = slot ? Character()->AttachmentOf(*slot) : nullptr;
        return a ? a->name : std::string();
    }
    // Searches from the scene, so the path includes the root's name: "Canvas/Shop", where a
    // reference inside the template ends up as "@Shop".
    SceneObject* Find(const char* path) { return root->GetScene()->Find(path); }
    // False also when a parent is off. Spin and GamePlay are active from the start, so ask for
    // "Canvas/Spin/Box" or "Canvas/GamePlay/Screen" to learn whether they show. The path must
    // exist.
    bool Shown(const char* path) { return Find(path)->ActiveInHierarchy(); }
    size_t SoundsPlaying() { return SoundController::Instance->audioSource->PlayingOneShots().size(); }
    // Time for the listeners' short delays.
    void Settle() { engine.RunFrames(3); }

    // Created in SetUp, as its constructor adds objects to the scene. It keeps a reference to the
    // engine, which is a base-class member and so outlives it.
    std::unique_ptr<RewardedVideoRig> ads;
    SceneObject* root = nullptr;
    UIController* ui = nullptr;
    ShopPopup* shop = nullptr;
    ShopItemManager* manager = nullptr;
};
