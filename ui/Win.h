// The screen after a won level: it fades in with celebration effects, pays the first win of a level,
// offers four times that for a rewarded video, may prompt for a rating or invite the player into the
// rooms, and leads on to the next level, back to the level select or to a replay. Next, replay, back
// and closing wait until 1.5 s after opening, so the taps that won the level cannot skip the screen.
#pragma once

#include <vector>

#include "core/Callback.h"
#include "ui/BaseUI.h"

class CrossAdsEvent;
template <typename T>
class TypeBuilder;
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class SceneObject;
class StarRow;
class ShopUnlockItem;

class Win : public BaseUI {
  public:
    Ref<CanvasGroup> canvasGroup;  // the screen's content; the container's group when unset
    Ref<SceneObject> btnX4Reward;  // the four-times offer, shown on a first win only
    Ref<CrossAdsEvent> crossAds;
    std::vector<Ref<ParticleSystem>> effectWin;
    Ref<ShopUnlockItem> unlockRandomItem;      // the offer of a random shop item
    Ref<SceneObject> getItButton;              // the reward's coins fly from here
    std::vector<Ref<SceneObject>> listButton;  // pop in one after another
    // Without the four-times offer these rise by `riseWithoutOffer` design pixels into the space it
    // leaves, so the screen closes up instead of keeping a hole.
    std::vector<Ref<RectTransform>> rowBelowOffer;
    float riseWithoutOffer = 0.0f;
    Ref<SceneObject> lastLevelNote;    // shown after the last level there is: more are on the way
    Ref<SceneObject> runCompleteNote;  // shown instead once that last level is the run's last one
    Ref<StarRow> starRow;              // the stars this win earned
    int currentLV = 0;                 // the level just won, taken at opening
    bool ready = false;                // from 1.5 s after opening

    static void Describe(TypeBuilder<Win>& t);

    void OnOpen() override;
    void OnClose() override;
    // Invites into the rooms when enough coins were earned or a milestone level was passed.
    void CheckOpenRoom(bool nextLevel);
    // Straight on to the next level, without the tap-to-play overlay (after the video reward).
    void NextLevel();

    void OnClickNextLevel();
    void OnClickReplay();
    void OnClickBackToSelectLevel();
    void OnClickGetIt();

    static constexpr int kFirstWinCoins = 50;
    static constexpr int kVideoCoins = 4 * kFirstWinCoins;
    static constexpr float kReadyDelay = 1.5f;
    static constexpr float kFadeInDuration = 1.0f;
    static constexpr float kButtonPopDuration = 0.25f;
    static constexpr float kUnlockCheckDelay = 0.05f;
    // TotalCoinEarned that invites into the rooms, the first time and afterwards.
    static constexpr int kFirstRoomCoins = 250;
    static constexpr int kRoomCoins = 500;

  private:
    // False when a leave already runs (one per opening, whatever is tapped); else marks one.
    bool BeginLeave();
    // Under the fade: the level select after the last level, else the next level and then `afterLoad`.
    void LeaveForNextLevel(Callback<> afterLoad);
    // `underCover` behind the full-screen fade (at once without a screen controller).
    void UnderFade(Callback<> underCover);
    void PlayEffects(bool play);

    // Moves the row below the offer to where it belongs with or without it.
    void LayOutRow(bool offerShown);

    bool leaving_ = false;         // a leave was tapped; further taps wait for the next opening
    std::vector<float> rowHomeY_;  // the row's heights as content placed them
};
