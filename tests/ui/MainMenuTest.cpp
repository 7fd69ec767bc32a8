// The title screen: its settings group with the "In"/"Out" animations and the double-tap guard, the
// sound and music switches, Play, and the entries that open popups.
#include <gtest/gtest.h>

#include "core/SoundController.h"
#include "meta/RoomPopup.h"
#include "platform/ui/Button.h"
#include "tests/support/MenuTestScene.h"
#include "ui/BasePopup.h"
#include "ui/GamePlay.h"

namespace {

using MainMenuTest = MenuTest;

float ScaleOf(SceneObject* o) {
    return o->transform.localScale.x;
}

TEST_F(MainMenuTest, TwoQuickTapsOnTheSettingsButtonOpenTheGroupOnceAndItClosesAtEveryOpening) {
    Build(5);
    ASSERT_EQ(ui->currentUI.Get(), menu) << "a returning player starts on the menu";
    SceneObject* setting = Find("Canvas/MainMenu/Container/BtnSetting");
    const char* group[] = {"Canvas/MainMenu/Container/BtnSound", "Canvas/MainMenu/Container/BtnMusic",
                           "Canvas/MainMenu/Container/BtnPrivacy"};
    for (const char* b : group) EXPECT_EQ(ScaleOf(Find(b)), 0.0f) << b << " starts hidden";
    EXPECT_FALSE(menu->settingGroupShowing);

    LogCapture log;
    Tap(setting);
    engine.Advance(0.25);  // the second tap lands 0.3 s after the first, inside the 0.5 s guard
    Tap(setting);
    engine.Advance(1.0);
    EXPECT_EQ(log.Count("OnClick"), 2) << "both taps reached the button";
    EXPECT_TRUE(menu->settingGroupShowing) << "the second tap did not close it again";
    EXPECT_FALSE(menu->isPlaySettingAnim);
    for (const char* b : group)
        EXPECT_FLOAT_EQ(ScaleOf(Find(b)), 1.0f) << b << " shown by its \"Out\" animation";

    Tap(setting);          // well after the guard: closes
    engine.Advance(0.15);  // the button's press animation, then the click
    EXPECT_TRUE(menu->isPlaySettingAnim);
    engine.Advance(0.5);
    EXPECT_FALSE(menu->settingGroupShowing);
    EXPECT_FALSE(menu->isPlaySettingAnim) << "the guard lasts 0.5 s";
    for (const char* b : group)
        EXPECT_FLOAT_EQ(ScaleOf(Find(b)), 0.0f) << b << " hidden by its \"In\" animation";

    Tap(setting);
    engine.Advance(0.1);  // opening, halfway: the menu is opened again
    menu->OnOpen();
    engine.Advance(1.0);
    EXPECT_FALSE(menu->settingGroupShowing);
    for (const char* b : group) EXPECT_EQ(ScaleOf(Find(b)), 0.0f) << b << " closed at every opening";
}

TEST_F(MainMenuTest, SoundAndMusicSwitchesAreStoredAndShown) {
    struct Case {
        int storedSound, storedMusic;
    };
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.storedSound << ", music " << c.storedMusic);
        store.DeleteAll();
        store.SetInt("SoundKey", c.storedSound);
        store.SetInt("MusicKey", c.storedMusic);
        Build(5);
        Image* sound = menu->soundImage.Get();
        Image* music = menu->musicImage.Get();
        auto shows = [](Image* image, const std::shared_ptr<Sprite>& sprite) {
            return image->sprite == sprite;
        };
        EXPECT_TRUE(shows(sound, c.storedSound ? menu->soundEnableSprite : menu->soundDisableSprite));
        EXPECT_TRUE(shows(music, c.storedMusic ? menu->musicEnableSprite : menu->musicDisableSprite));

        Tap(Find("Canvas/MainMenu/Container/BtnSetting"));
        engine.Advance(0.6);
        LogCapture log;
        Tap(Find("Canvas/MainMenu/Container/BtnSound"));
        engine.Advance(0.2);
        EXPECT_EQ(store.GetInt("SoundKey"), 1 - c.storedSound);
        EXPECT_EQ(SoundController::Instance->isSoundEnable, c.storedSound == 0);
        EXPECT_TRUE(shows(sound, c.storedSound ? menu->soundDisableSprite : menu->soundEnableSprite));
        EXPECT_EQ(store.GetInt("MusicKey"), c.storedMusic) << "the music switch is apart";

        Tap(Find("Canvas/MainMenu/Container/BtnMusic"));
        engine.Advance(0.2);
        EXPECT_EQ(store.GetInt("MusicKey"), 1 - c.storedMusic);
        EXPECT_TRUE(shows(music, c.storedMusic ? menu->musicDisableSprite : menu->musicEnableSprite));
        EXPECT_EQ(log.Count("update sound bg"), 1) << "the music follows the switch";

        menu->OnOpen();  // shown again from the stored values
        EXPECT_TRUE(shows(sound, c.storedSound ? menu->soundDisableSprite : menu->soundEnableSprite));
        EXPECT_TRUE(shows(music, c.storedMusic ? menu->musicDisableSprite : menu->musicEnableSprite));
        engine.GetScene().Clear();
    }
}

TEST_F(MainMenuTest, PlayStartsTheCurrentLevelOrTheLevelSelectOnceEveryLevelIsPassed) {
    struct Case {
        int current;
        bool passedAll;
        const char* level;  // loaded; empty: none
        bool unlockOffer;
    };
    for (const Case c :
         {Case{5, false, "Level_5", false}, Case{8, false, "Level_8", true}, Case{80, true, "", false}}) {
        SCOPED_TRACE(c.current);
        store.DeleteAll();
        Build(c.current);
        LocalStorage::SetIsPassedAllLevel(c.passedAll);  // passed on this run, after the menu opened
        LogCapture log;
        Tap(Find("Canvas/MainMenu/Container/BtnPlay"));
        // The press animation (0.1 s), then the switch under the covered screen (0.45 s).
        EXPECT_NEAR(SecondsUntil([&] { return !Active("Canvas/MainMenu/Container"); }, 1.0), 0.5, 0.1);
        engine.Advance(0.5);
        EXPECT_EQ(LoadedLevel(), c.level);
        EXPECT_EQ(select->showing, c.passedAll);
        EXPECT_EQ(Active("Canvas/SelectLevel/Container"), c.passedAll);
        EXPECT_EQ(Active("Canvas/GamePlay/Container"), !c.passedAll);
        if (!c.passedAll) {
            EXPECT_EQ(ui->currentUI.Get(), ui->gamePlay.Get());
        }
        engine.Advance(0.5);  // the offer waits for the screen change to end
        EXPECT_EQ(log.Count("ShopUnlockPopup.OnOpen"), c.unlockOffer ? 1 : 0);
        engine.GetScene().Clear();
    }
}

TEST_F(MainMenuTest, EntriesOpenThePrivacyPageTheSpinAndTheRoomsOverTheMenu) {
    Build(5);
    LogCapture log;
    menu->OnClickPrivacyPolicy();
    EXPECT_TRUE(log.Contains("/policy"));
    menu->OnClickBtnSpin();
    EXPECT_TRUE(Find("Canvas/Spin")->GetComponent<BasePopup>()->isActive);
    menu->OnClickBtnRoom();
    EXPECT_EQ(log.Count("RoomPopup.OnOpen"), 0) << "the rooms wait for the fade to cover the screen";
    engine.Advance(0.5);
    EXPECT_EQ(log.Count("RoomPopup.OnOpen"), 1);
    // The menu does not close itself; the rooms take its place and give it back when they close.
    EXPECT_FALSE(Active("Canvas/MainMenu/Container"));
    EXPECT_TRUE(Active("Canvas/Coins")) << "the menu shows the coin counter";
    auto* rooms = engine.GetScene().FindObjectOfType<RoomPopup>();
    ASSERT_TRUE(rooms);
    rooms->OnClickClose();
    EXPECT_TRUE(Active("Canvas/MainMenu/Container"));
}

TEST_F(MainMenuTest, TheDesktopLeavesTheProgressDownloadAndUploadOut) {
    // It has --export-progress and --import-progress; only the browser hands files over from the menu.
    Build(5);
    for (const char* b :
         {"Canvas/MainMenu/Container/BtnProgressDownload", "Canvas/MainMenu/Container/BtnProgressUpload"})
        EXPECT_FALSE(Find(b)->ActiveSelf()) << b;
    EXPECT_TRUE(Find("Canvas/MainMenu/Container/BtnPrivacy")->ActiveSelf());
    // Called anyway, neither changes the progress nor fails.
    const int coins = LocalStorage::Coin();
    menu->OnClickDownloadProgress();
    menu->OnClickUploadProgress();
    engine.Advance(0.5);
    EXPECT_EQ(LocalStorage::Coin(), coins);
}

}  // namespace
