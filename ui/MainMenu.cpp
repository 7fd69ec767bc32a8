/*
 * Answers the taps of the title screen and brings it to a known state at each opening, with the
 * settings group folded and the switch pictures and language label read afresh. Sound and music go
 * through the sound controller when there is one and through local storage otherwise, for reading
 * and writing alike, so a picture shows the value its tap changed. Delayed and faded steps hold a
 * Ref to the menu or look the controller up again, since either may be gone when they run. Play
 * closes the menu, then opens a level or the level list.
 */
#include "ui/MainMenu.h"

#include <cctype>
#include <sstream>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "game/ProgressFile.h"
#include "game/ProgressTransfer.h"
#include "meta/DailyPopup.h"
#include "meta/RoomPopup.h"
#include "meta/ShopPopup.h"
#include "meta/SpinPopup.h"
#include "platform/content/TypeRegistry.h"
#include "platform/frontend/FileTransfer.h"
#include "platform/i18n/Language.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/PersistentFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlayerNotice.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "services/CrossAdsEvent.h"
#include "ui/CoinContainer.h"
#include "ui/GamePlay.h"
#include "ui/SelectLevel.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

namespace {

SoundController* Sound() {
    return SoundController::Instance.Get();
}

// The switches live in the sound controller; without one (a bare menu) the stored values stand in.
bool SoundOn() {
    SoundController* s = Sound();
    return s ? s->SoundEnable() : LocalStorage::IsSoundEnable();
}

bool MusicOn() {
    SoundController* s = Sound();
    return s ? s->MusicEnable() : LocalStorage::IsMusicEnable();
}

// Takes a pointer to member, so a caller can name a clip without holding a controller; with no
// controller nothing plays.
void PlaySound(std::shared_ptr<AudioClip> SoundController::*clip) {
    if (SoundController* s = Sound()) s->PlayAudioClip(s->*clip);
}

void PlayMusic(SoundController::ClipList SoundController::*list) {
    if (SoundController* s = Sound()) s->PlayBackgroundSound(s->*list);
}

void SetImage(Image* image, const std::shared_ptr<Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

// The strings are the names by which content reaches these fields and methods, so renaming one
// here means changing the content as well.
void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
    DescribeBase(t);
    t.Field("listSettingButton", &MainMenu::listSettingButton)
        .Field("listProgressButton", &MainMenu::listProgressButton)
        .Field("soundImage", &MainMenu::soundImage)
        .Field("soundEnableSprite", &MainMenu::soundEnableSprite)
        .Field("soundDisableSprite", &MainMenu::soundDisableSprite)
        .Field("musicImage", &MainMenu::musicImage)
        .Field("musicEnableSprite", &MainMenu::musicEnableSprite)
        .Field("musicDisableSprite", &MainMenu::musicDisableSprite)
        .Field("languageLabel", &MainMenu::languageLabel)
        .Field("crossAds", &MainMenu::crossAds)
        .Field("settingGroupShowing", &MainMenu::settingGroupShowing)
        .Field("isPlaySettingAnim", &MainMenu::isPlaySettingAnim);
    t.Method("OnOpen", &MainMenu::OnOpen)
        .Method("OnClose", &MainMenu::OnClose)
        .Method("ResetZoomSetting", &MainMenu::ResetZoomSetting)
        .Method("ZoomInSetting", &MainMenu::ZoomInSetting)
        .Method("ZoomOutSetting", &MainMenu::ZoomOutSetting)
        .Method("UpdateSoundState", &MainMenu::UpdateSoundState)
        .Method("UpdateMusicState", &MainMenu::UpdateMusicState)
        .Method("OnClickPlay", &MainMenu::OnClickPlay)
        .Method("OnClickSetting", &MainMenu::OnClickSetting)
        .Method("OnClickSound", &MainMenu::OnClickSound)
        .Method("OnClickMusic", &MainMenu::OnClickMusic)
        .Method("OnClickPrivacyPolicy", &MainMenu::OnClickPrivacyPolicy)
        .Method("OnClickDownloadProgress", &MainMenu::OnClickDownloadProgress)
        .Method("OnClickUploadProgress", &MainMenu::OnClickUploadProgress)
        .Method("OnClickLanguage", &MainMenu::OnClickLanguage)
        .Method("OnClickShopBtn", &MainMenu::OnClickShopBtn)
        .Method("OnClickBtnDaily", &MainMenu::OnClickBtnDaily)
        .Method("OnClickBtnSpin", &MainMenu::OnClickBtnSpin)
        .Method("OnClickBtnRoom", &MainMenu::OnClickBtnRoom);
}
SLOTFIT_COMPONENT(MainMenu);

// The transfer buttons are set once here, while the pictures and the label are refreshed again in
// OnOpen, because the settings can change between visits.
void MainMenu::Start() {
    const bool transfers = FileTransfer::Available();
    for (const Ref<Button>& b : listProgressButton)
        if (Button* button = b.Get()) button->sceneObject()->SetActive(transfers);
    UpdateSoundState();
    UpdateMusicState();
    UpdateLanguageLabel();
}

void MainMenu::UpdateLanguageLabel() {
    if (Text* label = languageLabel.Get()) label->SetText(Language::Info(Language::Current()).label);
}

// The new language must be set before the label is updated, since the label reads the current one.
// The stored key lets a later start find the choice.
void MainMenu::OnClickLanguage() {
    const std::string next = Language::Next(Language::Current());
    Language::Set(next);
    SettingsStore::Current().SetString(Language::kSettingKey, next);
    UpdateLanguageLabel();
}

void MainMenu::OnOpen() {
    Log::Info("MainMenu.OnOpen");
    BaseUI::OnOpen();
    ResetZoomSetting();
    UpdateSoundState();
    UpdateMusicState();
    UpdateLanguageLabel();
    Ref<MainMenu> self(this);
    // Only the promotion waits; the coins and the checks below run at once. The Ref guards against
    // a menu destroyed during the delay.
    TaskUtil::Delay(kCrossAdsDelay, [self] {
        // A menu closed meanwhile has already hidden the promotion.
        if (!self || !self->container || !self->container->ActiveInHierarchy()) return;
        if (CrossAdsEvent* cross = self->crossAds.Get()) cross->ShowCrossAds();
    });
    // The rest concerns other screens, so a menu without a UI controller stops here with its own
    // state already complete.
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    if (CoinContainer* coins = ui->coinContainer.Get()) coins->Show();
    if (DailyPopup* daily = ui->dailyPopup.Get()) daily->CheckReward();
    if (RoomPopup* rooms = ui->roomPopup.Get()) rooms->CheckNotifitaion(LocalStorage::Coin());
}

// The promotion is hidden before the base class closes the menu. One still waiting for its delay
// is stopped by the container check in OnOpen.
void MainMenu::OnClose() {
    if (CrossAdsEvent* cross = crossAds.Get()) cross->HideCrossAds();
    BaseUI::OnClose();
}

// Folds the group without animation. Both flags are cleared along with the scales, so the next tap
// on the settings button is accepted and unfolds the group.
void MainMenu::ResetZoomSetting() {
    settingGroupShowing = false;
    isPlaySettingAnim = false;
    for (const Ref<Button>& b : listSettingButton)
        if (Button* button = b.Get()) {
            // An animation still running from the last visit must not grow it again.
            Tweens::Kill(button->transform());
            button->transform().localScale = glm::vec3(0.0f);
        }
}

void MainMenu::OnClickSetting() {
    if (isPlaySettingAnim) return;
    if (settingGroupShowing)
        ZoomInSetting();
    else
        ZoomOutSetting();
}

// The state flips before the animation starts, so settingGroupShowing tells where the group is
// heading, not whether the buttons have arrived.
void MainMenu::ZoomOutSetting() {
    settingGroupShowing = true;
    PlaySound(&SoundController::openSetting);
    PlaySettingAnim("Out");
}

void MainMenu::ZoomInSetting() {
    settingGroupShowing = false;
    PlaySound(&SoundController::closeSetting);
    PlaySettingAnim("In");
}

// The lock is released by a timer, not by the animations themselves. If the content's animations
// are made longer than kSettingAnimTime, a tap could restart them in the other direction halfway
// through.
void MainMenu::PlaySettingAnim(const char* id) {
    isPlaySettingAnim = true;
    for (const Ref<Button>& b : listSettingButton)
        if (Button* button = b.Get()) TweenAnimation::RestartById(*button->sceneObject(), id);
    Ref<MainMenu> self(this);
    TaskUtil::Delay(kSettingAnimTime, [self] {
        if (self) self->isPlaySettingAnim = false;
    });
}

void MainMenu::UpdateSoundState() {
    SetImage(soundImage.Get(), SoundOn() ? soundEnableSprite : soundDisableSprite);
}

void MainMenu::UpdateMusicState() {
    SetImage(musicImage.Get(), MusicOn() ? musicEnableSprite : musicDisableSprite);
}

// The picture is updated after the switch, because UpdateSoundState reads the value back from the
// same place it was just written.
void MainMenu::OnClickSound() {
    if (SoundController* s = Sound())
        s->SetSoundEnable(!s->SoundEnable());
    else
        LocalStorage::SetIsSoundEnable(!LocalStorage::IsSoundEnable());
    UpdateSoundState();
}

// Unlike sound, music may be playing already, so the controller is also told to bring its
// background track in line, after the new value is set. Without a controller only the stored value
// changes.
void MainMenu::OnClickMusic() {
    SoundController* s = Sound();
    if (s)
        s->SetMusicEnable(!s->MusicEnable());
    else
        LocalStorage::SetIsMusicEnable(!LocalStorage::IsMusicEnable());
    UpdateMusicState();
    if (s) s->UpdateSoundBackground();
}

void MainMenu::OnClickPrivacyPolicy() {
    if (Bridge* bridge = Bridge::Instance()) bridge->PrivacyPolicy();
}

// The text is built from the current settings store at the moment of the tap. A refused download
// is only logged; the progress itself is untouched.
void MainMenu::OnClickDownloadProgress() {
    const std::string text = ProgressTransfer(SettingsStore::Current()).ExportText();
    if (!FileTransfer::OfferDownload("slotfit-progress.json", "application/json", text))
        Log::Warning("The progress download is not offered here");
}

// Runs in two stages, each with its own notice to the player: picking the file, which can fail
// with `file.error`, and importing it, where any result but 0 is a failure described in `err`. The
// game restarts only after both succeed.
void MainMenu::OnClickUploadProgress() {
    FileTransfer::PickFile(
        ".json,application/json", ProgressFile::MaxFileBytes, [](const FileTransfer::Picked& file) {
            if (!file.ok) {
                Log::Errorf("Progress upload refused: {}", file.error);
                PlayerNotice::Post("The progress file was not loaded: " + file.error +
                                   ". Your progress is unchanged.");
                return;
            }
            SettingsStore& store = SettingsStore::Current();
            const std::filesystem::path folder = store.FilePath().parent_path();
            std::ostringstream out, err;
            // A store path that is a bare file name has an empty parent, so "." stands for the
            // current folder.
            if (ProgressTransfer(store).ImportText(file.bytes, "the uploaded file",
                                                   folder.empty() ? "." : folder, out, err) != 0) {
                std::string why = err.str();
                // Turns a command-line message into a sentence for the player: "slotfit: bad
                // file\n" loses its nine-character prefix and the line end and becomes "Bad file".
                // The emptiness checks keep back() and why[0] valid, and the cast is needed
                // because toupper is undefined for negative char values.
                if (why.rfind("slotfit: ", 0) == 0) why.erase(0, 9);
                while (!why.empty() && why.back() == '\n') why.pop_back();
                if (!why.empty()) why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
                PlayerNotice::Post(why);
                return;
            }
            Log::Info("Progress uploaded; the game starts again on it");
            PersistentFolder::RestartWhenStored();
        });
}

void MainMenu::OnClickShopBtn() {
    if (UIController* ui = UIController::Instance.Get())
        if (ShopPopup* shop = ui->shopPopup.Get()) shop->OnOpen();
}

void MainMenu::OnClickBtnDaily() {
    if (UIController* ui = UIController::Instance.Get())
        if (DailyPopup* daily = ui->dailyPopup.Get()) daily->OnOpen();
}

// The spin popup is entered through Open, where the shop and the daily popup use OnOpen.
void MainMenu::OnClickBtnSpin() {
    if (UIController* ui = UIController::Instance.Get())
        if (SpinPopup* spin = ui->spinPopup.Get()) spin->Open();
}

// The callback looks the controller up again rather than keep `ui`, which may no longer be valid
// when the fade calls it.
void MainMenu::OnClickBtnRoom() {
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    // The rooms open over the menu, which stays open beneath.
    ui->StartFadeScreen([] {
        if (UIController* c = UIController::Instance.Get())
            if (RoomPopup* rooms = c->roomPopup.Get()) rooms->OnOpen();
    });
}

void MainMenu::OnClickPlay() {
    PlaySound(&SoundController::playButton);
    Ref<MainMenu> self(this);
    // Kept as one step so that it can run under the fade or, with no UI controller, directly. The
    // menu closes first on every path, and the level is loaded before the gameplay screen opens,
    // so the screen's OnOpen finds the level in place.
    auto play = [self] {
        if (!self) return;
        self->OnClose();
        UIController* ui = UIController::Instance.Get();
        GameController* gc = GameController::Instance;
        // Nothing left to play: the list, at its end, rather than a replay of the last level.
        if (LocalStorage::IsPassedAllLevel() || (gc && gc->PassedEveryExistingLevel())) {
            if (ui && ui->selectLevel) ui->selectLevel->OnOpen();
            return;
        }
        if (!gc) return;
        gc->LoadLevel(LocalStorage::CurrentLevelID());
        if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
        PlayMusic(&SoundController::listMusicGamePlay);
        // Uses the controller's currentLevelID, read after LoadLevel, rather than the stored ID
        // passed to it.
        gc->CheckShowUnlockItemPopup(gc->currentLevelID);
    };
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFadeScreen(play);
    else
        play();
}
