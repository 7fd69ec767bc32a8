// The title screen: Play, a settings group (sound, music, the privacy page, the language, and where
// the platform can hand files to the player, the progress download and upload) that springs out of
// the settings button, and the entries to the shop, the daily reward, the lucky spin and the rooms.
//
// Each settings button carries two content-made tween animations: "Out" shows it, "In" hides it.
// While one runs (0.5 s) taps on the settings button are ignored, so a double tap opens it once.
#pragma once

#include <memory>
#include <vector>

#include "ui/BaseUI.h"

class CrossAdsEvent;
template <typename T>
class TypeBuilder;
class Button;
class Image;
class Sprite;
class Text;

class MainMenu : public BaseUI {
  public:
    std::vector<Ref<Button>> listSettingButton;
    // Shown only where FileTransfer is available (the browser): the desktop has its command line.
    std::vector<Ref<Button>> listProgressButton;
    Ref<Image> soundImage;
    std::shared_ptr<Sprite> soundEnableSprite;
    std::shared_ptr<Sprite> soundDisableSprite;
    Ref<Image> musicImage;
    std::shared_ptr<Sprite> musicEnableSprite;
    std::shared_ptr<Sprite> musicDisableSprite;
    // The language button's label: the current language's short name.
    Ref<Text> languageLabel;
    // The cross-promotion slot, reached by its operations' names.
    Ref<CrossAdsEvent> crossAds;
    bool settingGroupShowing = false;
    bool isPlaySettingAnim = false;

    static void Describe(TypeBuilder<MainMenu>& t);

    void Start() override;

    void OnOpen() override;
    void OnClose() override;

    void ResetZoomSetting();
    void ZoomInSetting();
    void ZoomOutSetting();
    void UpdateSoundState();
    void UpdateMusicState();
    void UpdateLanguageLabel();

    void OnClickPlay();
    void OnClickSetting();
    void OnClickSound();
    void OnClickMusic();
    void OnClickPrivacyPolicy();
    // The player's progress as a file (game/ProgressFile), and a chosen file checked, backed up and put
    // in place of the current progress, all or nothing; the game then starts again on it.
    void OnClickDownloadProgress();
    void OnClickUploadProgress();
    // The next language: every text shown changes at once, and the choice is stored.
    void OnClickLanguage();
    void OnClickShopBtn();
    void OnClickBtnDaily();
    void OnClickBtnSpin();
    void OnClickBtnRoom();

    static constexpr float kSettingAnimTime = 0.5f;
    static constexpr float kCrossAdsDelay = 0.5f;

  private:
    // Restarts the animation `id` on every settings button and ignores the settings button meanwhile.
    void PlaySettingAnim(const char* id);
};
