// The daily popup with the clock: one calendar day per claim, days in order and back to day 1 after
// the last, a claim on closing the calendar tab; the daily quests' counts, claims, trophy points and
// their reset at the first check after local midnight.
#include <gtest/gtest.h>

#include <string>

#include "core/LocalStorage.h"
#include "meta/DailyPopup.h"
#include "meta/DailyQuestController.h"
#include "meta/DailyQuestItemView.h"
#include "meta/DailyQuestTrophy.h"
#include "meta/DailyRewardController.h"
#include "meta/DailyRewardItem.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "tests/support/MetaScene.h"
#include "ui/UIController.h"
#include "ui/UIToggle.h"

namespace {

// Drives the real daily popup and its two controllers over a small canvas that is put together as
// JSON text and instantiated for each test. The string helpers each yield one fragment; DailyJson
// joins them and lists the same objects as references, so names, paths and lists must change
// together. The fixture then moves the clock, runs a check and claims. Progress lives in the
// settings store while the views hold what the last check or redraw found, which is why a check
// has to follow each clock change before a view is read.
std::string Days() {
    std::string s;
    for (int d = 1; d <= 7; ++d) {
        const std::string p = "@Canvas/Daily/Rewards/Day" + std::to_string(d);
        // The comma goes before each entry but the first, so the result can stand between the
        // brackets of a JSON array. Day d pays 10 * d coins, and day 2 adds one hint: the tests
        // expect 10 coins after day 1 and one hint after day 2.
        s += std::string(d > 1 ? ", " : "") + R"({ "name": "Day)" + std::to_string(d) + R"(", "components": [
            { "type": "Image" }, { "type": "Button" }, { "type": "DailyRewardItem", "fields": { "day": )" +
             std::to_string(d) + R"(, "_coinAmount": )" + std::to_string(10 * d) + R"(, "_hintAmount": )" +
             (d == 2 ? "1" : "0") + R"(, "dayText": ")" + p + R"(/Text#Text", "_availableClaimObj": ")" + p +
             R"(/Available",
              "_tickClaimedObj": ")" +
             p + R"(/Tick", "_unavailableClaimObj": ")" + p + R"(/Later", "_button": ")" + p +
             R"(#Button" } } ],
            "children": [ { "name": "Text", "components": [ { "type": "Text" } ] }, { "name": "Available" }, { "name": "Tick" }, { "name": "Later" } ] })";
    }
    return s;
}

// One quest as a scene object: `kind` is the quest type by name, `amount` the count to reach and
// `points` what a claim adds towards the trophies. The image reference leads to the object itself,
// the three button references to its children, so those names belong together.
std::string Quest(int id, const char* kind, int points, int amount) {
    const std::string p = "@Canvas/Daily/Quests/Q" + std::to_string(id);
    return R"({ "name": "Q)" + std::to_string(id) +
           R"(", "components": [ { "type": "DailyQuestItemView", "fields": { "ID": )" + std::to_string(id) +
           R"(, "Type": ")" + kind + R"(", "_pointEarned": )" + std::to_string(points) + R"(, "_amount": )" +
           std::to_string(amount) + R"(, "_progressImage": ")" + p + R"(#Image", "_btnClaim": ")" + p +
           R"(/Claim", "_btnGoto": ")" + p + R"(/Go", "_btnTick": ")" + p +
           R"(/Tick" } }, { "type": "Image" } ],
      "children": [ { "name": "Claim" }, { "name": "Go" }, { "name": "Tick" } ] })";
}

// One trophy that pays 25 coins once `point` points are earned. The point is part of the object's
// name, so Trophy(30) makes T30, the name that DailyJson's trophy list refers to.
std::string Trophy(int point) {
    const std::string p = "@Canvas/Daily/Quests/T" + std::to_string(point);
    return R"({ "name": "T)" + std::to_string(point) +
           R"(", "components": [ { "type": "Image" }, { "type": "Button" },
        { "type": "DailyQuestTrophy", "fields": { "_button": ")" +
           p + R"(#Button", "_point": )" + std::to_string(point) +
           R"(, "_coinEarn": 25, "_giftSkeleton": ")" + p + R"(/Gift#SkeletonGraphic" } } ],
      "children": [ { "name": "Gift", "components": [ { "type": "SkeletonGraphic", "fields": { "skeletonDataAsset": "Skeletons/Gift/Gift.json" } } ] } ] })";
}

// References are full paths from the canvas, so moving an object means changing each path to it.
// The popup, the badge and the quest list start inactive, and the calendar's toggle starts on. The
// quests are worth 60 + 20 + 10 + 20 = 110 points, enough for both trophies, at 30 and at 100.
std::string DailyJson() {
    return R"({ "name": "Canvas", "components": [ { "type": "Canvas" },
    { "type": "UIController", "fields": { "dailyPopup": "@Canvas/Daily#DailyPopup", "coinContainer": "@Canvas/Coins#CoinContainer" } } ],
  "children": [
    { "name": "Coins", "components": [ { "type": "CoinContainer", "fields": { "_coinText": "@Canvas/Coins/Text#Text" } } ],
      "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
    { "name": "Badge", "active": false },
    { "name": "Daily", "active": false, "components": [ { "type": "DailyPopup", "fields": {
        "DailyQuestController": "@Canvas/Daily/Quests#DailyQuestController", "DailyRewardController": "@Canvas/Daily/Rewards#DailyRewardController",
        "_toggles": ["@Canvas/Daily/Tabs/Rewards#UIToggle", "@Canvas/Daily/Tabs/Quests#UIToggle"], "_btnNotification": "@Canvas/Badge" } } ],
      "children": [
        { "name": "Tabs", "components": [ { "type": "ToggleGroup" } ], "children": [
          { "name": "Rewards", "components": [ { "type": "Toggle", "fields": { "isOn": true, "group": "@Canvas/Daily/Tabs#ToggleGroup" } },
              { "type": "UIToggle", "fields": { "_toggle": "@Canvas/Daily/Tabs/Rewards#Toggle", "_objsOn": ["@Canvas/Daily/Rewards"] } } ] },
          { "name": "Quests", "components": [ { "type": "Toggle", "fields": { "isOn": false, "group": "@Canvas/Daily/Tabs#ToggleGroup" } },
              { "type": "UIToggle", "fields": { "_toggle": "@Canvas/Daily/Tabs/Quests#Toggle", "_objsOn": ["@Canvas/Daily/Quests"] } } ] } ] },
        { "name": "Rewards", "components": [ { "type": "DailyRewardController", "fields": { "rewards": [)" +
           [] {
               // The reward list names the seven objects that Days() creates, in the same order; a
               // day added in one loop has to be added in the other.
               std::string r;
               for (int d = 1; d <= 7; ++d)
                   r += std::string(d > 1 ? ", " : "") + "\"@Canvas/Daily/Rewards/Day" + std::to_string(d) +
                        "#DailyRewardItem\"";
               return r;
           }() +
           R"(] } } ], "children": [ )" + Days() + R"( ] },
        { "name": "Quests", "active": false, "components": [ { "type": "DailyQuestController", "fields": { "_trophyFillImage": "@Canvas/Daily/Quests/Bar#Image",
            "quests": ["@Canvas/Daily/Quests/Q1#DailyQuestItemView", "@Canvas/Daily/Quests/Q2#DailyQuestItemView",
                       "@Canvas/Daily/Quests/Q3#DailyQuestItemView", "@Canvas/Daily/Quests/Q4#DailyQuestItemView"],
            "trophies": ["@Canvas/Daily/Quests/T30#DailyQuestTrophy", "@Canvas/Daily/Quests/T100#DailyQuestTrophy"] } } ],
          "children": [ { "name": "Bar", "components": [ { "type": "Image" } ] }, )" +
           Quest(1, "LoginToTheGame", 60, 1) + ", " + Quest(2, "WinTheGame", 20, 2) + ", " +
           Quest(3, "UseTheHint", 10, 1) + ", " + Quest(4, "PassTheLevel", 20, 3) + ", " + Trophy(30) + ", " +
           Trophy(100) + R"( ] } ] } ] })";
}

class DailyTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The clock is set before the tree is made, so whatever the components read of it while
        // they are set up is already the test's date.
        At("2027-03-10T09:00:00");
        root = Make(TemplateRefs(DailyJson()), "Test/Daily");
        ASSERT_TRUE(root);
        ui = root->GetComponent<UIController>();
        daily = ui->dailyPopup.Get();
        // Both controllers come from the popup's own references, so the tests act on the very
        // objects that the popup uses.
        rewards = daily->DailyRewardController.Get();
        quests = daily->DailyQuestController.Get();
        engine.RunFrames(1);
    }
    void TearDown() override { engine.GetScene().Clear(); }
    // `when` must be a local ISO time that parses, as the result is dereferenced at once.
    static void At(const char* when) { Clock::Set(*DateTime::ParseIsoLocal(when)); }
    DailyRewardItem* Day(int d) { return rewards->GetReward(d); }
    // Which day can be claimed now (0: none), as the popup's check finds it.
    int Claimable() {
        // The check comes first because CanClaim has to answer for the present clock and store,
        // not for those of an earlier check.
        daily->CheckReward();
        // The lowest claimable day wins, so a second one open at the same time would not show in
        // the result.
        for (int d = 1; d <= 7; ++d)
            if (Day(d)->CanClaim()) return d;
        return 0;
    }
    // A failed assertion here leaves this helper only: the day is then not claimed, but the test
    // goes on. The comparison also runs the check that readies the day for its claim.
    void Claim(int d) {
        ASSERT_EQ(Claimable(), d);
        Day(d)->ClaimPrize();
    }
    // The default of -1 keeps a key that was never written apart from a stored 0.
    int StoredLastReward() { return SettingsStore::Current().GetInt("LastReward", -1); }
    bool Badge() { return root->FindChild("Badge")->ActiveSelf(); }
    // Quests are addressed by their ID from 1, which works as an index because DailyJson lists
    // them in ID order.
    DailyQuestItemView* Q(int id) { return quests->quests[size_t(id - 1)].Get(); }
    // Trophies are addressed by position from 0: T(0) is the one at 30 points, T(1) the one at
    // 100.
    DailyQuestTrophy* T(int i) { return quests->trophies[size_t(i)].Get(); }

    // Plain pointers into the instantiated tree; they hold until TearDown clears the scene.
    SceneObject* root = nullptr;
    UIController* ui = nullptr;
    DailyPopup* daily = nullptr;
    DailyRewardController* rewards = nullptr;
    DailyQuestController* quests = nullptr;
};

}  // namespace

TEST_F(DailyTest, FirstStartOffersDayOneWithTheBadgeAndPaysIt) {
    EXPECT_EQ(Claimable(), 1);
    EXPECT_TRUE(Badge());
    // Claim runs the check once more inside the measured span, so the single write expected below
    // also leaves no room for one by that check.
    const uint64_t writes = store.FileTransactions();
    Claim(1);
    EXPECT_EQ(store.FileTransactions() - writes, 1u) << "the day and its gift land in one write";
    EXPECT_EQ(LocalStorage::Coin(), 10);
    EXPECT_EQ(StoredLastReward(), 1);
    EXPECT_EQ(Claimable(), 0);
    EXPECT_TRUE(Day(1)->_tickClaimedObj->ActiveSelf());
    // With no day to give the controller refuses.
    rewards->availableReward = 0;
    rewards->ClaimPrize();
    EXPECT_EQ(StoredLastReward(), 1);
}

// Claim times, the time of the next check, and what it offers.
TEST_F(DailyTest, ADayOpensAtTheNextCalendarDayWhateverTheHourOfTheClaim) {
    // `offered` is the day found at the check, 0 for none, and `tick` whether day 1 still shows as
    // claimed. The first case is only 62 seconds after its claim but on a new date, so day 2
    // opens; the second is 22.5 hours later on the same date, so nothing does.
    struct Case {
        const char* claim;
        const char* check;
        int offered;
        bool tick;
    } cases[] = {{"2027-03-10T23:59:00", "2027-03-11T00:00:02", 2, false},
                 {"2027-03-10T00:30:00", "2027-03-10T23:00:00", 0, true},
                 {"2027-03-10T12:00:00", "2027-03-09T12:00:00", 0, true}};  // the clock set back
    for (const Case& c : cases) {
        // Without the reset the second case would start from the first one's claim, and Claim(1)
        // would find another day or none.
        rewards->Reset();
        At(c.claim);
        Claim(1);
        At(c.check);
        EXPECT_EQ(Claimable(), c.offered) << c.claim << " then " << c.check;
        // The tick is read after Claimable on purpose, as its check is what redraws the days. Once
        // day 2 is offered, day 1's tick is gone.
        EXPECT_EQ(Day(1)->_tickClaimedObj->ActiveSelf(), c.tick) << c.claim << " then " << c.check;
    }
}

TEST_F(DailyTest, DaysAwayOfferTheNextDayAndAfterTheLastDayTheRunStartsAgain) {
    Claim(1);
    At("2027-03-11T08:00:00");
    Claim(2);
    EXPECT_EQ(LocalStorage::Hint(), 1);
    At("2027-03-16T08:00:00");  // five days away
    EXPECT_EQ(Claimable(), 3);
    // Each claim is followed by a step to the next date: day 3 is claimed on the 16th, then the
    // clock goes to 14 + 3 = 17 for day 4, and so on to day 7 on the 20th and the 21st after it.
    for (int d = 3; d <= 7; ++d) {
        Claim(d);
        At(("2027-03-" + std::to_string(14 + d) + "T08:00:00").c_str());
    }
    EXPECT_EQ(Claimable(), 1);
    EXPECT_EQ(StoredLastReward(), 7);  // until day 1 is claimed
    Claim(1);
    EXPECT_EQ(StoredLastReward(), 1);
}

TEST_F(DailyTest, ClosingOnTheCalendarClaimsTheWaitingDayOnTheQuestTabNot) {
    for (bool calendar : {false, true}) {
        rewards->Reset();
        // Stores a run whose day 3 was claimed just after midnight the day before, so day 4 is
        // waiting on 10 March. The keys are written directly and must be those the controller
        // reads.
        SettingsStore::Current().SetInt("LastReward", 3);
        At("2027-03-10T08:00:00");
        SettingsStore::Current().SetString("LastRewardTime", DateTime(2027, 3, 9, 0, 0, 1).ToRoundTrip());
        daily->OnOpen();
        ASSERT_EQ(Claimable(), 4);
        // The tab is chosen after OnOpen, because opening selects a tab by itself. Index 0 is the
        // calendar and 1 the quests, in the order of the popup's toggle list.
        daily->_toggles[calendar ? 0 : 1]->IsOn(true);
        daily->OnClose();
        EXPECT_EQ(StoredLastReward(), calendar ? 4 : 3) << (calendar ? "calendar" : "quests");
    }
}

TEST_F(DailyTest, QuestsCountTheDayClaimForPointsAndStartAfreshOnceAfterMidnight) {
    quests->CheckReward();
    EXPECT_TRUE(Q(1)->CanClaim());  // logging in is done at once
    EXPECT_TRUE(quests->IsClaimAvailable());
    EXPECT_TRUE(Q(1)->_btnClaim->ActiveSelf());
    EXPECT_TRUE(Q(2)->_btnGoto->ActiveSelf());

    // A win counts for the win and the pass quests, a skip for the pass quest alone.
    DailyQuestController::TriggerQuestAmount(DailyQuestType::PassTheLevel);
    // One win of the two asked for fills the win quest to 1 / 2 = 0.5, while the pass quest counts
    // the win and the skip and stands at 2 of 3.
    DailyQuestController::TriggerQuestAmount(DailyQuestType::WinTheGame);
    DailyQuestController::TriggerQuestAmount(DailyQuestType::PassTheLevel);
    // Three hints against a target of 1: the count may run past the target, but the bar has to
    // stop at full.
    for (int i = 0; i < 3; ++i) DailyQuestController::TriggerQuestAmount(DailyQuestType::UseTheHint);
    // The triggers are static and know no view, so the quest views need this redraw before their
    // bars and buttons are read.
    quests->RedrawQuests();
    EXPECT_EQ(DailyQuestController::AmountWinLevel(), 1);
    EXPECT_EQ(DailyQuestController::AmountPassLevel(), 2);
    EXPECT_FLOAT_EQ(Q(2)->_progressImage->fillAmount, 0.5f);
    // Above the target: full, and claimable.
    EXPECT_FLOAT_EQ(Q(3)->_progressImage->fillAmount, 1.0f);
    EXPECT_TRUE(Q(3)->_btnClaim->ActiveSelf());

    daily->OnOpen();  // the quest tab, since a quest waits
    EXPECT_TRUE(daily->_toggles[1]->Toggle()->isOn);
    // Claiming quests 1 and 3 earns 60 + 10 = 70 points: past the first trophy's 30, short of the
    // second's 100.
    Q(1)->OnClaimButtonClick();
    Q(3)->OnClaimButtonClick();
    EXPECT_TRUE(Q(1)->_btnTick->ActiveSelf());
    EXPECT_EQ(DailyQuestController::TrophyPointEarned(), 70);
    EXPECT_TRUE(T(0)->CanClaim());
    EXPECT_FALSE(T(1)->CanClaim());
    const uint64_t writes = store.FileTransactions();
    T(0)->OnTrophyClick();
    EXPECT_EQ(store.FileTransactions() - writes, 1u) << "claimed and paid land in one write";
    EXPECT_EQ(LocalStorage::Coin(), 25);
    EXPECT_EQ(DailyQuestController::TrophyPointClaim(), 30);
    // The points are set directly, since this only concerns the bar: 130 of 100 must show as full
    // and not as 1.3.
    DailyQuestController::SetTrophyPointEarned(130);
    quests->UpdateTrophy();
    EXPECT_FLOAT_EQ(quests->_trophyFillImage->fillAmount, 1.0f);  // 100 points fill the bar

    // The first check after midnight starts the day afresh, once.
    At("2027-03-11T00:00:05");
    quests->CheckReward();
    EXPECT_EQ(DailyQuestController::AmountPassLevel(), 0);
    EXPECT_EQ(DailyQuestController::TrophyPointEarned(), 0);
    EXPECT_FALSE(Q(1)->IsClaim());
    EXPECT_FALSE(T(0)->IsClaim());
    // The reset also clears the claim of the login quest, and the same check counts the new day's
    // login, so it can be claimed again at once.
    EXPECT_TRUE(Q(1)->CanClaim());
    // A count made after the reset has to survive a later check on the same date; a second reset
    // at 22:00 would bring it back to 0.
    DailyQuestController::TriggerQuestAmount(DailyQuestType::PassTheLevel);
    At("2027-03-11T22:00:00");
    quests->CheckReward();
    EXPECT_EQ(DailyQuestController::AmountPassLevel(), 1);
}
