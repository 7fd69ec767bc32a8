// A trophy on the day's points bar: reached at `_point` points, claimed for `_coinEarn` coins. Its gift
// plays "on" (not reached), "unlock" (claimable) or "off" (claimed, or a higher one was).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Button;
class SkeletonGraphic;

class DailyQuestTrophy : public Component {
  public:
    Ref<SkeletonGraphic> _giftSkeleton;
    Ref<Button> _button;
    int _point = 0;
    int _coinEarn = 0;

    static void Describe(TypeBuilder<DailyQuestTrophy>& t);

    bool IsClaim() const;
    void SetIsClaim(bool value);
    bool CanClaim() const;

    void UpdateUI();
    void OnTrophyClick();
    void ResetTrophy() { SetIsClaim(false); }
};
