// The one owner of every screen and popup, the full-screen fade between screens, the dimming panel
// behind popups and the player's counters. Other code reaches a screen through UIController::Instance
// and changes a counter only through the On...Changed operations, so the stored value and what shows
// it move together.
//
// A screen change is always StartFadeScreen(callback): 0.45 s to opaque, the callback (close one
// screen, open the next) while the screen is covered, 0.45 s back.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "ui/BasePopup.h"
#include "ui/BaseUI.h"
#include "ui/PopupQueue.h"

template <typename T>
class TypeBuilder;
class Camera;
class Canvas;
class CanvasScaler;
class Image;
class RectTransform;
class SceneObject;
class MainMenu;
class SelectLevel;
class GamePlay;
class Win;
class TapToPlayPopup;
class RatePopup;
class RoomPopup;
class RoomShopPopup;
class ShopPopup;
class ShopUnlockPopup;
class ShopCoinPopup;
class DailyPopup;
class SpinPopup;
class NoInternetPopup;
class LoadingScreen;
class CoinContainer;
class FlyViewManager;
class MoreLevelsPopup;

class UIController : public Component {
  public:
    static inline InstanceSlot<UIController> Instance;

    Ref<Canvas> canvas;
    Ref<CanvasScaler> canvasScaler;
    Ref<Image> fadeScreenImage;  // inactive while no fade runs
    Ref<BaseUI> currentUI;       // the screen opened last through BaseUI::OnOpen
    Ref<MainMenu> mainMenu;
    Ref<SelectLevel> selectLevel;
    Ref<GamePlay> gamePlay;
    Ref<Win> win;
    Ref<TapToPlayPopup> tapToPlayPopup;
    Ref<RatePopup> ratePopup;
    Ref<RoomPopup> roomPopup;
    Ref<RoomShopPopup> roomShopPopup;
    Ref<ShopPopup> shopPopup;
    Ref<ShopUnlockPopup> shopUnlockPopup;
    Ref<ShopCoinPopup> shopCoinPopup;
    Ref<DailyPopup> dailyPopup;
    Ref<SpinPopup> spinPopup;
    Ref<NoInternetPopup> noInternetPopup;
    Ref<LoadingScreen> loadingPopup;
    Ref<CoinContainer> coinContainer;
    Ref<FlyViewManager> flyViewManager;
    Ref<Image> _panelPopup;                // the dimming panel behind popups
    Ref<MoreLevelsPopup> moreLevelsPopup;  // the card of a level not made yet
    // From the start of StartFlyViewCoin until 0.5 s after the counter text was updated.
    bool IsFlyingCoin = false;

    static void Describe(TypeBuilder<UIController>& t);

    void Awake() override;
    void OnDestroy() override;

    // Once, when the loading screen has finished and the first screen is chosen.
    void OnStart();

    void OnCoinChanged(int value, bool isUpdateCoinText);
    void OnHintChanged(int value);
    void OnSkipChanged(int value);
    void OnPowerUpChanged(int value);

    // Credits `coinEarned` at once and flies coins from the world position to the coin counter; the
    // counter text and `onCompleteFly` follow when the coins have arrived. No camera: the main one.
    void StartFlyViewCoin(const glm::vec3& startPosition, int coinEarned, Callback<> onCompleteFly,
                          Camera* targetCamera = nullptr);

    void StartFadeScreen(Callback<> callback);
    void EndFadeScreen();
    // EndFadeScreen once the pictures of what opened under the cover are made (at most kPicturesWait).
    Routine EndFadeScreenWhenReady();

    // The rate prompt after the wins of levels 5, 15 and 50 (the current level then is 6, 16, 51).
    void CheckRatePopup();
    // The same rule for a given current level.
    void CheckRatePopup(int currentLevelID);

    void FadeInPanel();
    void FadeInPanelForLoading();
    void FadeOutPanel();
    // Routines run on the controller (StartRoutine(FadeIn(...))).
    Routine FadeIn(float target, Ref<Image> image, float time, Callback<> callback);
    Routine FadeOut(Ref<Image> image, float time, Callback<> onComplete);

    // Nudges an object up (positive offset) on screens narrower than 0.56.
    void CalibrationObject(SceneObject* object, float offset);
    // A world position as a local point of `parent`; the screen point when the conversion fails.
    glm::vec3 GetItemStartPoint(const glm::vec3& worldPos, RectTransform* parent);

    static constexpr float kFadeHalf = 0.45f;
    static constexpr double kPicturesWait = 1.5;  // seconds
    static constexpr float kPanelAlpha = 190.0f / 255.0f;
    static constexpr float kPanelAlphaLoading = 150.0f / 255.0f;
    static constexpr int kMaxFlyCoins = 25;

    // A popup the game opens by itself: at once when nothing shows, else when what shows has closed
    // (and those asked for before have had their turn). Buttons open their popups directly.
    void RequestPopup(std::string name, Callback<> open);
    // Whether a screen's content shows.
    bool MainMenuShown() const;
    bool GamePlayShown() const;
    bool WinShown() const;
    bool SelectLevelShown() const;
    // The coin counter has no place over the shop, the level select and the gameplay screen: popups
    // that showed it hide it again when they close there.
    bool CoinsHiddenHere() const;

    // A popup, a rewarded video, the loading screen or a screen change is showing.
    bool SomethingShows() const;
    const PopupQueue& Popups() const { return popups_; }

    // Escape (and a phone's back button): closes a rewarded video early (no reward) and nothing else,
    // else closes the popup on top, else does what the screen's back button does; nothing on the main
    // menu, during a screen change or while loading. Then lets the next waiting popup open.
    void Update() override;
    void OnBack();

  private:
    // The main camera's aspect rounded to two digits (the frame's when there is no camera).
    static float RoundedAspect();
    // The level the game stands at, from the game controller when there is one.
    static int CurrentLevelOfGame();
    void CompleteFlyViewCoin(Callback<> onCompleteFly);

    PopupQueue popups_;
};
