// Daily quests and trophies: the day's counts of wins, passes and hints, the trophy points claimed
// quests earn, and the reset at the first check after local midnight (or a clock set back a day).
#pragma once

#include <vector>

#include "meta/DailyQuestType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/DateTime.h"

template <typename T>
class TypeBuilder;
class DailyQuestItemView;
class DailyQuestTrophy;
class Image;

class DailyQuestController : public Component {
  public:
    Ref<Image> _trophyFillImage;
    std::vector<Ref<DailyQuestItemView>> quests;
    std::vector<Ref<DailyQuestTrophy>> trophies;
    DateTime lastTime;
    static constexpr const char* LAST_QUEST_TIME = "LastQuestTime";

    static constexpr int kFullBar = 100;

    static void Describe(TypeBuilder<DailyQuestController>& t);

    void OnEnable() override;

    // Counts one action of the player and redraws the quests of the game's daily popup.
    static void TriggerQuestAmount(DailyQuestType type);
    void CheckReward();
    void UpdateTrophy();
    void RedrawQuests();
    bool ShowHideNotification() const { return IsClaimAvailable(); }
    bool IsClaimAvailable() const;
    void ResetDailyVariable();
    static bool IsLoginToGame() { return true; }

    static int AmountWinLevel();
    static int AmountPassLevel();
    static int AmountUseHint();
    static int TrophyPointEarned();
    static void SetTrophyPointEarned(int value);
    static int TrophyPointClaim();
    static void SetTrophyPointClaim(int value);
};
