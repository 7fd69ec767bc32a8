// One daily quest row: its kind and target, the progress bar, and a go, claim or tick button.
#pragma once

#include "meta/DailyQuestType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class DailyQuestController;
class Image;
class SceneObject;
class Text;

class DailyQuestItemView : public Component {
  public:
    int ID = 0;
    DailyQuestType Type = DailyQuestType::LoginToTheGame;
    int _pointEarned = 0;
    int _amount = 1;
    Ref<Image> _progressImage;
    Ref<SceneObject> _btnClaim;
    Ref<SceneObject> _btnGoto;
    Ref<SceneObject> _btnTick;
    int earned = 0;
    Ref<Text> _progressText;  // "count/target", when content has one

    static void Describe(TypeBuilder<DailyQuestItemView>& t);

    bool IsClaim() const;
    void SetIsClaim(bool value);
    // Not claimed and today's count reached the target.
    bool CanClaim() const { return !IsClaim() && Earned() >= _amount; }
    // Logging in completes the login quest; the others count what the player did today.
    int Earned() const;

    void UpdateUI();
    void OnClaimButtonClick();
    void OnGotoButtonClick();
    void ResetQuest() { SetIsClaim(false); }
};
