// The lucky spin: each rewarded video turns the wheel once; the piece it lands on shows its prize in a
// result panel, and the prize is granted as that panel's item has grown.
#pragma once

#include "platform/scene/Ref.h"
#include "ui/BasePopup.h"

template <typename T>
class TypeBuilder;
class Button;
class Image;
class PrizeWheel;
class RewardSpin;
class SceneObject;
class Text;
struct WheelPiece;

class SpinPopup : public BasePopup {
  public:
    Ref<Button> btnClose;
    Ref<Button> btnSpin;
    Ref<SceneObject> panelResult;
    Ref<Image> panelResultBG;
    Ref<SceneObject> resultItem;
    Ref<Image> resultItemImage;
    Ref<Text> resultItemAmount;
    Ref<PrizeWheel> wheel;
    Ref<SceneObject> currentResultContainer;
    Ref<RewardSpin> currentRewardSpin;
    Ref<SceneObject> tempItemSkin;

    static void Describe(TypeBuilder<SpinPopup>& t);

    void OnOpen(Callback<> showComplete, Callback<> onUpdate) override;
    void OnClose(Callback<> nextAction) override;
    void OnOpen() { OnOpen(nullptr, nullptr); }
    void OnClose() { OnClose(nullptr); }
    void OnClickSpin();
    void OnClickClose();
    void OnSpinComplete(WheelPiece& piece);
    void ResetPanelResult();
    void OnClosePanelResult();
    // The wheel back to 0 and its item piece checked: a new item, or the reserve prize when none is left.
    void ResetWheel();
    // Between a finished video and the prize's callback the player cannot leave.
    bool Busy() const { return busy_; }

    static constexpr float kButtonTime = 0.25f;
    static constexpr float kResultTime = 0.5f;

  private:
    bool busy_ = false;
};
