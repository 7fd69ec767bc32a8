/*
 * Checks which network's rewarded ad the manager shows and when it asks a competitor to reload.
 * Most tests build the simulated networks, put known revenues and load times into the manager's
 * collection, and then call ChooseRewardedAd with a time of their own or ShowRewardedAd, which
 * acts one frame later. The result is read from the video on screen and from how far each
 * network's load count moved. Collection keys are spelled "ironSource", while the networks on
 * screen report "ironsource". The last test covers the test-mode screen and the inspector it
 * opens.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include "platform/sdk/SdkToolOverlay.h"
#include "platform/ui/Button.h"
#include "services/TestMode.h"
#include "tests/services/AdsScene.h"

using TALVORN::BackupAdNetworkType;
using TALVORN::RewardedAdBook;
using TALVORN::RewardedAdEntry;

namespace {

class AdsManagerTest : public AdsScene {
  protected:
    // Every network ready, then a collection of the test's own in place of what the loads wrote.
    void ReadyWithCollection(const std::vector<std::pair<std::string, RewardedAdEntry>>& entries) {
        Build();
        // Waiting comes before the swap, since loads finishing later would write their own entries
        // into the new book. A failure here returns from this helper only, and the calling test
        // goes on.
        ASSERT_TRUE(AllReady());
        auto book = std::make_shared<RewardedAdBook>();
        // Entries go in as listed, and that order decides between equal revenues.
        for (const auto& [key, entry] : entries) book->Set(key, entry);
        manager->RewardedAdCollection = book;
    }
};

}  // namespace

TEST_F(AdsManagerTest, TheBestRevenueShowsAndAStaleCompetitorReloads) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, RewardedAdEntry>> entries;
        // Seconds on the same clock as each entry's second value, its load time. The limit in
        // these cases is 30 s: at 45, a loser loaded at 0 is 45 s old and reloads, one loaded at
        // 20 is 25 s old and doesn't, and one loaded at 15 is exactly at the limit.
        double now;
        const char* shown;
        // Only the loser can be asked to reload. In the last case max is 100 s old but wins, and a
        // network without an entry is left alone.
        bool maxReload, ironSourceReload;
    } cases[] = {
        {"higher revenue wins; the stale loser reloads",
         {{"max", {0.02, 0.0f}}, {"ironSource", {0.05, 40.0f}}},
         45.0,
         "ironsource",
         true,
         false},
        {"the loser is fresh: no reload",
         {{"max", {0.02, 20.0f}}, {"ironSource", {0.05, 40.0f}}},
         45.0,
         "ironsource",
         false,
         false},
        {"equal revenue: the later first load wins",
         {{"ironSource", {0.03, 0.0f}}, {"max", {0.03, 0.0f}}},
         100.0,
         "max",
         false,
         true},
        {"equal revenue, the other order",
         {{"max", {0.03, 50.0f}}, {"ironSource", {0.03, 50.0f}}},
         100.0,
         "ironsource",
         true,
         false},
        {"exactly adTimeOut old is not stale",
         {{"max", {0.09, 0.0f}}, {"ironSource", {0.01, 15.0f}}},
         45.0,
         "max",
         false,
         false},
        {"only one entry", {{"max", {0.01, 0.0f}}}, 100.0, "max", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadyWithCollection(c.entries);
        // No frame runs between these counts and the checks, so the difference is what the choice
        // itself requested.
        const size_t maxLoads = Loads(max->Sdk()), isLoads = Loads(ironSource->Sdk());
        int granted = 0;
        manager->ChooseRewardedAd([&] { ++granted; }, c.now);
        EXPECT_EQ(Showing(), c.shown);
        EXPECT_EQ(Loads(max->Sdk()) - maxLoads, c.maxReload ? 1u : 0u);
        EXPECT_EQ(Loads(ironSource->Sdk()) - isLoads, c.ironSourceReload ? 1u : 0u);
        EXPECT_EQ(granted, 0) << "nothing before the video was watched";
        engine.GetScene().Clear();
    }
}

TEST_F(AdsManagerTest, AnEntryExactlyAdTimeOutOldOnTheGameClockIsNotStale) {
    ReadyWithCollection({});
    manager->SetAdTimeOut(15.0f);
    auto& book = *manager->RewardedAdCollection;
    // Set without a load time stamps the entry with the book's clock, so the clock is moved before
    // each call.
    book.SetClock(0.0);
    book.Set("max", 0.09);
    book.SetClock(100.1);  // not a float: the age must be taken on the clock's own values
    book.Set("ironSource", 0.01);
    const size_t isLoads = Loads(ironSource->Sdk());
    // Stored as a float, 100.1 becomes about 100.0999985 and the age about 15.0000015, which would
    // count as stale and cause a reload.
    manager->ChooseRewardedAd([] {}, 115.1);
    EXPECT_EQ(Showing(), "max");
    EXPECT_EQ(Loads(ironSource->Sdk()), isLoads) << "115.1 - 100.1 is not more than 15";
}

TEST_F(AdsManagerTest, TheBestNetworkNotReadyShowsTheOtherAndAsksNoReload) {
    for (const char* best : {"max", "ironSource"}) {
        SCOPED_TRACE(best);
        Build([&] {
            AdNetworkConfig none = Instant(0.0f);  // the best one never fills
            (std::string(best) == "max" ? max->Sdk() : ironSource->Sdk()).SetConfig(none);
        });
        const bool bestIsMax = std::string(best) == "max";
        // AllReady would never come true here, as one of the two has no fill, so only the other is
        // waited for.
        ASSERT_TRUE(
            Until([&] { return bestIsMax ? ironSource->IsRewardedAdReady() : max->IsRewardedAdReady(); }));
        auto book = std::make_shared<RewardedAdBook>();
        // The dry network gets the higher revenue, 0.9 against 0.1, so it is the first choice even
        // though it has no ad to show.
        book->Set(best, RewardedAdEntry{0.9, 0.0f});
        book->Set(bestIsMax ? "ironSource" : "max", RewardedAdEntry{0.1, 0.0f});
        manager->RewardedAdCollection = book;
        const size_t maxLoads = Loads(max->Sdk()), isLoads = Loads(ironSource->Sdk());
        // At 1000 s both entries are far too old, so the unchanged load counts can't be explained
        // by fresh ads.
        manager->ChooseRewardedAd([] {}, 1000.0);
        EXPECT_EQ(Showing(), bestIsMax ? "ironsource" : "max");
        EXPECT_EQ(Loads(max->Sdk()), maxLoads);
        EXPECT_EQ(Loads(ironSource->Sdk()), isLoads);
        engine.GetScene().Clear();
    }
}

TEST_F(AdsManagerTest, TheBackupChoiceFollowsTheBackupNetwork) {
    struct Case {
        const char* name;
        int backupNetwork;  // passed to SetBackupNetwork
        bool backupFills, admobFills, emptyCollection;
        const char* shown;
    } cases[] = {
        {"empty collection: the standalone network first", 0, true, true, true, "backup"},
        {"standalone missing: AdMob", 0, false, true, true, "admob"},
        {"AdMob first", 1, true, true, true, "admob"},
        {"AdMob empty falls to the standalone network", 1, true, false, true, "backup"},
        {"neither: nothing", 1, false, false, true, ""},
        {"both mediation networks dry: the backup choice", 0, true, true, false, "backup"},
        {"2 is ignored: still the standalone network", 2, true, true, true, "backup"},
        {"-1 is ignored", -1, true, true, true, "backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build([&] {
            // Both mediation networks stay dry in all cases, which leaves the decision to the
            // backup choice.
            max->Sdk().SetConfig(Instant(0.0f));
            ironSource->Sdk().SetConfig(Instant(0.0f));
            backup->Sdk().SetConfig(Instant(c.backupFills ? 1.0f : 0.0f));
            admob->Sdk().SetConfig(Instant(c.admobFills ? 1.0f : 0.0f));
        });
        engine.RunFrames(5);
        // An entry makes the collection non-empty although max has no ad, so the backup is reached
        // by way of a best network that isn't ready.
        if (!c.emptyCollection) manager->RewardedAdCollection->Set("max", RewardedAdEntry{0.5, 0.0f});
        manager->SetBackupNetwork(c.backupNetwork);
        // A value of 1 selects AdMob; 0, 2 and -1 all end at the standalone network, which is also
        // where the manager starts.
        EXPECT_EQ(manager->BackupAdNetwork(),
                  c.backupNetwork == 1 ? BackupAdNetworkType::Admob : BackupAdNetworkType::StandaloneNetwork);
        // Readiness doesn't depend on which backup is preferred: either one having an ad is
        // enough.
        EXPECT_EQ(manager->IsRewardedAdReady(), c.backupFills || c.admobFills);
        LogCapture log;
        int granted = 0;
        manager->ShowRewardedAd([&] { ++granted; });
        EXPECT_EQ(Showing(), "") << "the request waits for the next frame";
        engine.RunFrames(1);
        EXPECT_EQ(Showing(), c.shown);
        // The message must appear exactly when nothing could be shown, so a successful fallback
        // has to stay silent.
        EXPECT_EQ(log.Contains("Rewarded Ad is not ready", LogLevel::Info), std::string(c.shown).empty());
        engine.GetScene().Clear();
    }
}

TEST_F(AdsManagerTest, TestModeMakesItsScreenAndItsButtonsOpenTheTools) {
    Build();
    engine.RunFrames(1);
    EXPECT_EQ(manager->sceneObject()->FindChild("TestMode"), nullptr) << "no test screen without test mode";
    engine.GetScene().Clear();

    Build(nullptr, true);
    engine.RunFrames(1);
    SceneObject* screen = manager->sceneObject()->FindChild("TestMode");
    ASSERT_TRUE(screen);
    auto* mode = screen->GetComponent<TALVORN::TestMode>();
    ASSERT_TRUE(mode && mode->container);
    EXPECT_TRUE(mode->container->ActiveSelf());
    EXPECT_TRUE(ironSource->TestSuiteEnabled());
    LogCapture log;
    mode->btnShowAdmobAdInspector->Press();
    EXPECT_TRUE(log.Contains("Opening ad Inspector."));
    auto* tool = engine.GetScene().FindObjectOfType<SdkToolOverlay>();
    ASSERT_TRUE(tool);
    // The success line is logged when the tool closes, not when it opens, so the overlay is closed
    // before looking for it.
    tool->Close();
    EXPECT_TRUE(log.Contains("Ad Inspector opened successfully."));
    mode->OnClose();
    engine.RunFrames(1);
    EXPECT_EQ(manager->sceneObject()->FindChild("TestMode"), nullptr);
}
