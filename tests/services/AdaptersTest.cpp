// The four adapters over their simulated networks: back-off, readiness, rewards on the main thread,
// revenue reports, and ids that stay out of the logs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/content/Resources.h"
#include "platform/log/Check.h"
#include "platform/ui/Text.h"
#include "tests/services/AdsScene.h"

namespace {

// Looks up adapters and their simulated networks by name, so that one test body can loop over
// several of them. The names are those the simulators return from Name(), all in lower case.
class AdaptersTest : public AdsScene {
  protected:
    // One frame at 60 frames a second. The back-off checks allow three of them, 0.05 s, because a
    // retry can only start on a frame.
    static constexpr double kFrame = 1.0 / 60.0;
    // Throws on an unknown name, so a mistyped one ends the test instead of handing back a null
    // network.
    AdNetworkSimulator& SdkOf(const std::string& name) {
        for (AdNetworkSimulator* s : Sdks())
            if (s->Name() == name) return *s;
        throw std::runtime_error("no network " + name);
    }
    // The names differ, so at most one branch runs and `reward` is moved from once. An unknown
    // name shows nothing.
    void ShowOn(const std::string& name, Callback<> reward) {
        if (name == "max") max->ShowRewardedAd(std::move(reward));
        if (name == "ironsource") ironSource->ShowRewardedAd(std::move(reward));
        if (name == "admob") admob->ShowRewardedAd(std::move(reward));
        if (name == "backup") backup->ShowRewardedAd(std::move(reward));
    }
    // Any name other than the first three is answered by the backup network.
    bool ReadyOn(const std::string& name) {
        if (name == "max") return max->IsRewardedAdReady();
        if (name == "ironsource") return ironSource->IsRewardedAdReady();
        if (name == "admob") return admob->IsRewardedAdReady();
        return backup->IsRewardedAdReady();
    }
};

}  // namespace

TEST_F(AdaptersTest, FailedLoadsBackOffTwoToSixtyFourSecondsAndASuccessStartsAgain) {
    for (const char* name : {"max", "ironsource", "admob"}) {
        SCOPED_TRACE(name);
        // The failures are configured inside Build's callback because the very first load already
        // has to fail.
        Build([&] {
            AdNetworkConfig c = Instant();
            c.loadFailures.assign(7, "No fill");
            SdkOf(name).SetConfig(c);
        });
        AdNetworkSimulator& sdk = SdkOf(name);
        // The seven waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, hence the large limit.
        ASSERT_TRUE(Until([&] { return ReadyOn(name); }, 60 * 200));
        const auto times = sdk.LoadRequestTimes();
        // Seven failed requests and the one that succeeds.
        ASSERT_EQ(times.size(), 8u);
        // The wait doubles from 2 s and stops at 64 s: the seventh would otherwise be 128 s.
        const double expected[] = {2, 4, 8, 16, 32, 64, 64};
        for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 3 * kFrame) << i;

        // After the success, the next failure waits 2 s again.
        AdNetworkConfig dry = sdk.Config();
        // With nothing to fill it, the request made by hand below fails. That is the ninth
        // request, and the tenth is its automatic retry.
        dry.fillRate = 0.0f;
        sdk.SetConfig(dry);
        if (std::string(name) == "max") max->LoadRewardedAd();
        if (std::string(name) == "ironsource") ironSource->LoadRewardedAd();
        if (std::string(name) == "admob") admob->LoadRewardedAd();
        ASSERT_TRUE(Until([&] { return sdk.LoadRequestTimes().size() == 10; }, 60 * 5));
        const auto after = sdk.LoadRequestTimes();
        // Without a reset on success this gap would still be 64 s.
        EXPECT_NEAR(after[9] - after[8], 2.0, 3 * kFrame);
        engine.GetScene().Clear();
    }
}

TEST_F(AdaptersTest, ASecondAdmobInitialisationCallbackLoadsOnce) {
    Build();
    ASSERT_TRUE(Until([&] { return admob->IsRewardedAdReady(); }));
    EXPECT_EQ(Loads(admob->Sdk()), 1u);
    EXPECT_EQ(admob->TestDeviceIds(), std::vector<std::string>{"SIMULATOR"})
        << "an empty test device adds none";
    // Plays the network's initialisation report a second time. The load count must stay at 1
    // although the adapter is told again that it may start.
    admob->Sdk().Raise([](const AdNetworkListener& l) { l.initialized(true, {}); });
    engine.RunFrames(5);
    EXPECT_EQ(Loads(admob->Sdk()), 1u);
    EXPECT_TRUE(admob->IsInitialized());
}

TEST_F(AdaptersTest, TheRewardRunsOnceOnTheMainThreadInTheNextFrame) {
    for (const char* name : {"max", "ironsource", "backup"}) {
        SCOPED_TRACE(name);
        Build();
        ASSERT_TRUE(AllReady());
        int granted = 0;
        std::thread::id where;
        // Records the thread as well as the count, because a reward granted on the network's own
        // thread would still count as one.
        ShowOn(name, [&] {
            ++granted;
            where = std::this_thread::get_id();
        });
        ShownVideo* video = SdkOf(name).Video();
        ASSERT_TRUE(video);
        video->Complete();
        engine.RunFrames(1);  // the network reports from its own thread
        EXPECT_EQ(granted, 0);
        engine.RunFrames(1);  // the adapter's queue runs it
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(where, std::this_thread::get_id());
        // A reward callback without a new show runs nothing.
        SdkOf(name).Raise([](const AdNetworkListener& l) {
            // A listener may leave either callback unset, so each is tested before the call.
            if (l.rewarded) l.rewarded("rewarded");
            if (l.closed) l.closed(std::string(), true);
        });
        // More frames than the two a real reward needed above, so a wrongly queued one would have
        // run by now.
        engine.RunFrames(4);
        EXPECT_EQ(granted, 1);
        engine.GetScene().Clear();
    }
}

TEST_F(AdaptersTest, ClosingEarlyPaysNothingAndReloadsOnce) {
    for (const char* name : {"max", "ironsource", "backup", "admob"}) {
        SCOPED_TRACE(name);
        Build();
        ASSERT_TRUE(AllReady());
        // Getting ready already took a load, so the check below compares with this count instead
        // of a fixed number.
        const size_t loads = Loads(SdkOf(name));
        int granted = 0;
        ShowOn(name, [&] { ++granted; });
        // The backup network keeps its loaded flag until the show completes.
        if (std::string(name) != "backup") {
            EXPECT_FALSE(ReadyOn(name)) << "the shown ad is used up";
        }
        ASSERT_TRUE(SdkOf(name).Video());
        SdkOf(name).Video()->Skip();
        // Leaves time for the close report, the reload it causes and the fill of that reload,
        // which the readiness check below depends on.
        engine.RunFrames(10);
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(Loads(SdkOf(name)), loads + 1);
        EXPECT_TRUE(ReadyOn(name)) << "the next ad is loaded";
        engine.GetScene().Clear();
    }
}

TEST_F(AdaptersTest, APaidMaxImpressionLogsOneAdImpressionAndTwoAttributionCalls) {
    Build();
    ASSERT_TRUE(AllReady());
    // Capturing starts once the networks are ready, so the revenue line counted at the end comes
    // from this show.
    LogCapture log;
    max->ShowRewardedAd([] {});
    // The video is never completed here: the revenue report comes with the impression, not with
    // the reward.
    engine.RunFrames(3);
    const auto analytics = Lines(AnalyticsSink::kFile);
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["name"], "ad_impression");
    // The expected names are not in alphabetical order, so the comparison also fixes the order in
    // which the parameters are written, not just which ones there are.
    std::vector<std::string> keys;
    for (const auto& [k, v] : analytics[0]["params"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                              "currency", "value"}));
    EXPECT_EQ(analytics[0]["params"]["ad_platform"], "AppLovin");
    EXPECT_EQ(analytics[0]["params"]["currency"], "USD");
    const auto attribution = Lines(AttributionSink::kFile);
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["params"]["source"], "applovin_max_sdk");
    EXPECT_EQ(attribution[1]["params"]["token"], "rev-token");
    // Both sinks must carry the same number, whatever the simulated network paid.
    EXPECT_EQ(attribution[1]["params"]["revenue"], analytics[0]["params"]["value"]);
    EXPECT_EQ(log.Count("Interstitial Ad Revenue: "), 1);
}

TEST_F(AdaptersTest, AdmobReportsMillionthsAsUnitsToAttributionOnly) {
    Build();
    ASSERT_TRUE(AllReady());
    admob->Sdk().Raise([](const AdNetworkListener& l) {
        AdImpression paid;
        // 1,500,000 millionths are 1.5 units, the figure expected in the log line and in the
        // attribution record.
        paid.valueMicros = 1500000;
        paid.currency = "USD";
        paid.network = "SimulatedNetwork";
        l.paid("", paid);
    });
    // Raise has only queued the report. The adapter handles it during the next frame, so a capture
    // opened here still sees its log line.
    LogCapture log;
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains("Rewarded ad paid 1.5 USD."));
    const auto attribution = Lines(AttributionSink::kFile);
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["params"]["source"], "admob_sdk");
    EXPECT_DOUBLE_EQ(attribution[0]["params"]["revenue"].get<double>(), 1.5);
    EXPECT_TRUE(Lines(AnalyticsSink::kFile).empty()) << "no analytics event for AdMob revenue";
}

TEST_F(AdaptersTest, EmptyIdsOrKeysNeverLoadAndAreNeverReady) {
    struct Case {
        const char* network;
        // Receives the fixture as an argument, which lets the entries of the table be written
        // without captures.
        std::function<void(AdaptersTest&)> clear;
    } cases[] = {
        {"max", [](AdaptersTest& t) { t.max->rewardedAdUnitId.clear(); }},
        {"max", [](AdaptersTest& t) { t.max->maxSdkKey.clear(); }},
        {"ironsource", [](AdaptersTest& t) { t.ironSource->appKey.clear(); }},
        {"admob", [](AdaptersTest& t) { t.admob->rewardedAdUnitId.clear(); }},
        {"backup", [](AdaptersTest& t) { t.backup->backupGameId.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        // The field is emptied within Build, before the adapter starts. Emptying it later would
        // leave a load that had already been requested.
        Build([&] { c.clear(*this); });
        engine.RunFrames(30);
        EXPECT_EQ(Loads(SdkOf(c.network)), 0u);
        EXPECT_FALSE(ReadyOn(c.network));
        int granted = 0;
        // Showing without an ad must be harmless: the reward is dropped, not kept for later.
        ShowOn(c.network, [&] { ++granted; });
        engine.RunFrames(5);
        EXPECT_EQ(granted, 0);
        engine.GetScene().Clear();
    }
}

// What a screenshot can show of the services is the text drawn on screen, so every text of the scene
// is read while each network's video and tool are up.
TEST_F(AdaptersTest, IdsAndKeysOfTheSettingsNeverReachTheLogTheRecordsOrTheScreen) {
    // Opened before Build so that the lines of the start-up, when keys and ids are handed to the
    // networks, are searched as well.
    LogCapture log;
    Build();
    ASSERT_TRUE(AllReady());
    std::vector<std::string> shown;
    // Runs a frame first so that texts created or changed by the last call are in the scene when
    // it is read.
    auto readScreen = [&] {
        engine.RunFrames(1);
        for (const Text* t : engine.GetScene().FindObjectsOfType<Text>()) shown.push_back(t->text);
    };
    for (const char* name : {"max", "ironsource", "backup", "admob"}) {
        ShowOn(name, [] {});
        ASSERT_TRUE(SdkOf(name).Video());
        readScreen();
        SdkOf(name).Video()->Complete();
        readScreen();
        engine.RunFrames(4);
    }
    manager->OnOpenMAXTestMode();
    manager->OnOpenISTestMode();
    readScreen();
    // This and the check on `records` keep the test from passing merely because there was nothing
    // to search.
    ASSERT_FALSE(shown.empty());
    std::string records;
    for (const char* file : {AnalyticsSink::kFile, AttributionSink::kFile})
        for (const auto& j : Lines(file)) records += j.dump() + "\n";
    ASSERT_FALSE(records.empty()) << "the shown videos report their revenue";
    // The backup network's lines name its placement, as its listener reports it (next test). The ad
    // units are in no log line and on no screen; the paid impression's record names its unit
    // ("ad_unit_name"), as revenue reports must, so only the keys and game ids are kept from records.
    const std::vector<std::string> keys = {max->maxSdkKey, ironSource->appKey, backup->backupGameId};
    const std::vector<std::string> units = {max->rewardedAdUnitId, admob->rewardedAdUnitId};
    for (const auto* list : {&keys, &units})
        for (const std::string& s : *list) {
            // An empty string is found at position 0 of any text, so an unset id would fail below
            // with a misleading message.
            ASSERT_FALSE(s.empty());
            for (const LogLine& line : log.Lines())
                EXPECT_EQ(line.text.find(s), std::string::npos) << line.text;
            for (const std::string& text : shown) EXPECT_EQ(text.find(s), std::string::npos) << text;
            if (list == &keys) {
                EXPECT_EQ(records.find(s), std::string::npos) << s << " in " << records;
            }
        }
}

TEST_F(AdaptersTest, PublicCallsFromAnotherThreadTripTheMainThreadCheck) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled in debug builds only";
#else
    Build();
    ASSERT_TRUE(AllReady());
    // Static, so the handler can reach it without a capture and still convert to a plain function
    // pointer. Atomic, because it is raised on the second thread.
    static std::atomic<int> trips{0};
    // While this handler is installed a failed check is counted. The previous one is put back at
    // the end, or later tests would lose their checks.
    const CheckHandler before = SetCheckHandler([](const char*, const char*, int) { ++trips; });
    // A static keeps its value when the test is repeated in one process, so it is reset here.
    trips = 0;
    std::thread([&] {
        (void)max->IsRewardedAdReady();
        (void)ironSource->IsRewardedAdReady();
        (void)admob->IsRewardedAdReady();
        backup->Initialize();  // started already: the check is all it does
    }).join();
    // One trip for each of the four calls. The join above makes sure they have all finished.
    EXPECT_EQ(trips, 4);
    trips = 0;
    (void)max->IsRewardedAdReady();  // the main thread's own call
    EXPECT_EQ(trips, 0);
    SetCheckHandler(before);
#endif
}

TEST_F(AdaptersTest, TheBackupNetworkLogsThePlacementAndTheSdkErrorName) {
    struct Case {
        const char* name;
        std::function<void(AdNetworkConfig&)> configure;
        bool show;  // show the loaded ad and watch it through
        std::vector<std::string> lines;
    } cases[] = {
        {"a load, a show",
         [](AdNetworkConfig&) {},
         true,
         {"Ad Loaded: Rewarded_Android", "Start Show Ad Unit Rewarded_Android",
          "Complete Show Ad Unit Rewarded_Android"}},
        {"no fill",
         [](AdNetworkConfig& c) { c.fillRate = 0.0f; },
         false,
         {"Error loading Ad Unit Rewarded_Android: NO_FILL - No fill"}},
        {"a failed show",
         [](AdNetworkConfig& c) { c.showFailures = 1; },
         true,
         {"Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - the ad could not be displayed"}},
        {"a refused start",
         [](AdNetworkConfig& c) { c.initFails = true; },
         false,
         {"Backup ad network initialization failed: INTERNAL_ERROR - initialisation refused by the network"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading and initialisation log during Build and the first frames, so the capture has to
        // exist before them.
        LogCapture log;
        Build([&] {
            AdNetworkConfig config = Instant();
            c.configure(config);
            // Set before the adapter starts: a refused start can't be provoked once initialisation
            // has gone through.
            backup->Sdk().SetConfig(config);
        });
        engine.RunFrames(5);
        if (c.show) {
            ASSERT_TRUE(backup->IsRewardedAdReady());
            backup->ShowRewardedAd([] {});
            // In the failed show no video comes up, so there is nothing to complete. The error
            // line is then the outcome to look for.
            if (ShownVideo* video = backup->Sdk().Video()) video->Complete();
            engine.RunFrames(4);
        }
        // Each line is looked for separately: other lines may appear between them, and their order
        // is not checked.
        for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
        engine.GetScene().Clear();
    }
}

TEST_F(AdaptersTest, TheApplicationPauseReachesTheIronSourceSdkOnlyWithAnAppKey) {
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "with an app key" : "without one");
        Build([&] {
            if (!keyed) ironSource->appKey.clear();
        });
        engine.RunFrames(2);
        engine.SetApplicationPaused(true);
        // With the key cleared the SDK must stay unpaused, so the expected value is `keyed`
        // itself.
        EXPECT_EQ(ironSource->Sdk().Paused(), keyed);
        EXPECT_FALSE(max->Sdk().Paused()) << "MAX is not told";
        engine.SetApplicationPaused(false);
        EXPECT_FALSE(ironSource->Sdk().Paused());
        engine.GetScene().Clear();
    }
}
