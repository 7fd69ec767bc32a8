/*
 * Checks how the services manager starts up and what it passes on: analytics events held until
 * initialisation, day counts, remote values handed to the ads manager, and push messages.
 * Simulated services read a script, a remote config file and an inbox from the test's folder, and
 * the results are read back from the log and the event files. Start-up spans several frames, so
 * inputs are written before Start() and tests then run frames until an expected line or state
 * appears. Tests with several cases give each one a new engine while the folder and the store
 * carry on.
 */
#include "services/ServicesManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "core/LocalStorage.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "platform/sdk/SdkWorker.h"
#include "platform/time/Clock.h"
#include "services/AdsManager.h"
#include "services/Bridge.h"
#include "services/CrossAdsManager.h"
#include "tests/services/ServicesScene.h"
#include "tests/support/LoopbackServer.h"

namespace {

using TALVORN::AdsManager;
using TALVORN::BackupAdNetworkType;
using TALVORN::ServicesManager;

class ServicesManagerTest : public ServicesScene {
  protected:
    // Fetches the instance again on each call, so that after a new engine is made `services`
    // points to that engine's manager and not to a destroyed one.
    ServicesManager* Start() {
        services = ServicesManager::Instance();
        return services;
    }
    bool Initialised() { return services && services->IsFirebaseInitialized(); }
    // Until the remote values were applied (or `seconds` went by).
    void UntilApplied(LogCapture& log, Engine* run = nullptr) {
        // Gives up after 5 s without reporting it, so callers check the line or the values
        // themselves. The capture must exist before the line is logged.
        WallUntil([&] { return log.Contains("Remote data loaded and ready"); }, 5.0, run);
    }
    // Returns the names in the order they were written, over all runs that used this test's
    // folder.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : EventLog::Read(AnalyticsSink::kFile)) names.push_back(e["name"]);
        return names;
    }
    ServicesManager* services = nullptr;
};

TEST_F(ServicesManagerTest, EarlyEventsLeaveInTheFirstFrameAfterInitialisationAfterThatFramesActions) {
    Clock::Inject(DateTime(2027, 1, 4, 9, 30));
    store.SetString(LocalStorage::first_play_date, "2027-01-01");
    Start();
    // The two calls differ before analytics is ready: this event is held and sent later, while the
    // completion runs in the first frame, is logged and is then dropped.
    Bridge::Instance()->SendEventToFirebase("Early");
    services->TrackLevelCompletion(12);
    LogCapture log;
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains("Logged: Level 12 completed on day 3")) << "the main-thread queue runs at once";
    EXPECT_TRUE(EventNames().empty()) << "analytics is not ready: nothing is sent, not even the completion";

    // Each frame runs an action queued before it; in the frame that initialises, that action runs
    // after the initialisation and still before the held events go.
    bool sentBeforeActions = true;
    while (!Initialised() && Time::time < 5.0) {
        // The flag starts as true and is written only by an action that sees the initialised
        // state. The loop ends after that frame, so false proves both that the action ran there
        // and that nothing had been sent yet.
        services->ExecuteOnMainThread.Enqueue([&] {
            if (Initialised()) sentBeforeActions = !EventNames().empty();
        });
        engine.RunFrames(1);
    }
    ASSERT_TRUE(Initialised());
    EXPECT_TRUE(log.Contains("Firebase Initialized"));
    EXPECT_FALSE(sentBeforeActions);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Early"}) << "sent in the frame that initialised";
    services->LogEventAdjust("tok");
    Bridge::Instance()->SendEventToFirebase("Later");
    engine.RunFrames(1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Early", "Later"}));

    // The completion counts the day on the clock when it runs.
    services->TrackLevelCompletion(12);
    engine.RunFrames(1);
    const auto events = EventLog::Read(AnalyticsSink::kFile);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2]["name"], "completed_level_12");
    // 1 January to 4 January is three days, hence "D3". The level appears in both the event name
    // and the parameter's key.
    EXPECT_EQ(events[2]["params"].dump(), R"({"day_of_play_level_12":"D3"})");
    int tracked = 0;
    // The file also holds other kinds of entries, so the name is tested before the token is looked
    // up.
    for (const auto& e : EventLog::Read(AttributionSink::kFile))
        tracked += e["name"] == "event" && e["params"]["token"] == "tok";
    EXPECT_EQ(tracked, 1);
}

TEST_F(ServicesManagerTest, DaysSinceFirstPlayCountCalendarDays) {
    Clock::Inject(DateTime(2027, 3, 10, 23, 59));
    Start();
    // The first call finds no stored date, so it records today as the first day and returns 0.
    EXPECT_EQ(services->GetDaySinceFirstPlay(), 0);
    EXPECT_EQ(store.GetString(LocalStorage::first_play_date), "2027-03-10");
    // Two minutes pass but the date changes from 10 to 11 March, so the count is 1. Thirty more
    // days lead to 10 April and a count of 31.
    Clock::Advance(120);  // 00:01 on the next day
    EXPECT_EQ(services->GetDaySinceFirstPlay(), 1);
    Clock::Advance(86400.0 * 30);
    EXPECT_EQ(services->GetDaySinceFirstPlay(), 31);
}

TEST_F(ServicesManagerTest, RemoteValuesTuneTheAdsManager) {
    struct Case {
        const char* remote;  // remote_config.json; none: no file
        float timeOut;
        BackupAdNetworkType backup;
        const char* warning;  // a value ignored
    };
    // The timeout tells three outcomes apart: 15 is the default used when the key is absent, 30 is
    // the ads manager's own value, kept when the remote one is ignored, and other numbers come
    // from the file. The two keys are judged separately, so a bad timeout does not stop a good
    // backup network. 0 and 3601 lie just outside the accepted range. Backup network 7 falls back
    // without a warning being expected.
    const Case cases[] = {
        {nullptr, 15.0f, BackupAdNetworkType::StandaloneNetwork, nullptr},  // the defaults apply
        {R"({"ad_timeout": "20", "backup_network": "1"})", 20.0f, BackupAdNetworkType::Admob, nullptr},
        {R"({"backup_network": "7"})", 15.0f, BackupAdNetworkType::StandaloneNetwork, nullptr},
        {R"({"ad_timeout": "abc", "backup_network": "1"})", 30.0f, BackupAdNetworkType::Admob,
         "Remote value of ad_timeout is not a whole number: ignored"},
        {R"({"ad_timeout": "12", "backup_network": "1.5"})", 12.0f, BackupAdNetworkType::StandaloneNetwork,
         "Remote value of backup_network is not a whole number: ignored"},
        {R"({"ad_timeout": "-5"})", 30.0f, BackupAdNetworkType::StandaloneNetwork,
         "Remote value of ad_timeout is out of range (1 to 3600 s): ignored"},
        {R"({"ad_timeout": "0", "backup_network": "1"})", 30.0f, BackupAdNetworkType::Admob,
         "Remote value of ad_timeout is out of range (1 to 3600 s): ignored"},
        {R"({"ad_timeout": "3601"})", 30.0f, BackupAdNetworkType::StandaloneNetwork,
         "Remote value of ad_timeout is out of range (1 to 3600 s): ignored"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file, otherwise the case without one would read old values.
        std::filesystem::remove(dir.Path() / RemoteConfigSdk::kFile);
        if (c.remote) WriteData(RemoteConfigSdk::kFile, c.remote);
        Engine run;
        store.MakeCurrent();
        AdsManager* ads = AdsManager::Instance();
        Start();
        LogCapture log;
        UntilApplied(log, &run);
        // Stops the test on a timeout, since the values below mean nothing before they have been
        // applied.
        ASSERT_TRUE(log.Contains("Remote data loaded and ready")) << (c.remote ? c.remote : "no file");
        EXPECT_EQ(ads->adTimeOut, c.timeOut) << (c.remote ? c.remote : "no file");
        EXPECT_EQ(ads->BackupAdNetwork(), c.backup) << (c.remote ? c.remote : "no file");
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << c.remote;
        }
        EXPECT_FALSE(log.Contains("Init Cross Ads")) << "an empty promotion list downloads nothing";
        // HasInstance() asks without creating; Instance() would build the very manager whose
        // absence is checked.
        EXPECT_FALSE(TALVORN::CrossAdsManager::HasInstance());
    }
}

TEST_F(ServicesManagerTest, ARemoteValueWithLineBreaksStaysOnItsOwnLogLine) {
    // The raw string leaves the escapes to the JSON parser, which turns them into a real line
    // feed, carriage return and bell. The log has to write them as visible text again, or the
    // value could pass for a separate log entry.
    WriteData(RemoteConfigSdk::kFile, R"({"motd": "hello\n[error] forged line\r\u0007"})");
    Engine run;
    store.MakeCurrent();
    Start();
    LogCapture log;
    UntilApplied(log, &run);
    EXPECT_TRUE(log.Contains(R"(key: motd - hello\n[error] forged line\r\x07)"));
    for (const LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find_first_of("\n\r\x07"), std::string::npos) << line.text;
}

TEST_F(ServicesManagerTest, AFailedCheckOrFetchKeepsTheDefaults) {
    struct Case {
        nlohmann::json script;
        const char* line;
    };
    // The first case stops at the dependency check and the others at the fetch. In the last one
    // the cancelled task decides the message, even though the status says pending.
    const Case cases[] = {
        {{{"dependencyStatus", "UnavailableMissing"}},
         "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {{{"fetchStatus", "throttled"}}, "Fetch throttled until "},
        {{{"fetchStatus", "failure"}}, "Fetch failed for unknown reason"},
        {{{"fetchStatus", "pending"}}, "Latest Fetch call still pending."},
        {{{"fetchTask", "canceled"}, {"fetchStatus", "pending"}}, "Fetch canceled."},
    };
    // Valid values are on offer in every case, so a fetch wrongly treated as successful would show
    // as 20 instead of 30.
    WriteData(RemoteConfigSdk::kFile, R"({"ad_timeout": "20", "backup_network": "1"})");
    for (const Case& c : cases) {
        Script(c.script);
        Engine run;
        store.MakeCurrent();
        AdsManager* ads = AdsManager::Instance();
        Start();
        Bridge::Instance()->SendEventToFirebase("Waiting");
        LogCapture log;
        WallUntil([&] { return log.Contains(c.line); }, 5.0, &run);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        // Runs on for half a second after the message, so that values applied late would be
        // noticed too.
        run.Advance(0.5);
        EXPECT_EQ(ads->adTimeOut, 30.0f) << c.line;
        EXPECT_EQ(ads->BackupAdNetwork(), BackupAdNetworkType::StandaloneNetwork) << c.line;
    }
    // The failed check: the event is still held back, never sent.
    const auto names = EventNames();
    // Five cases share one file. The event is sent in the four whose dependency check passed, so
    // the expected count is 5 - 1 = 4.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Waiting"), long(std::size(cases)) - 1);
}

TEST_F(ServicesManagerTest, RemoteValuesComeOverHttpFromTheSettingsAddress) {
    LoopbackServer server;
    server.http.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ad_timeout": "25"})", "application/json");
    });
    server.Start();
    // The address must be in the store before Start(), as the fetch begins during start-up. The
    // served 25 differs from both 15 and 30, so it can only have come over HTTP.
    store.SetString(ServicesManager::kRemoteConfigUrlKey, server.Url("/config"));
    AdsManager* ads = AdsManager::Instance();
    Start();
    LogCapture log;
    UntilApplied(log);
    EXPECT_EQ(ads->adTimeOut, 25.0f);
}

TEST_F(ServicesManagerTest, MessagesFromTheInboxAreShownAndTheTokenIsNeverLogged) {
    // The failed subscription should produce only its error lines; the message below must still be
    // delivered.
    Script({{"subscribeTask", "faulted"}});
    LogCapture log;
    Start();
    WallUntil([&] { return !AttributionSink::PushToken().empty(); });
    const std::string token = AttributionSink::PushToken();
    // Makes sure a real token is being searched for, because the checks that it is absent depend
    // on it.
    ASSERT_EQ(token.size(), 64u);
    std::filesystem::create_directories(dir.Path() / "inbox");
    WriteData("inbox/1.json", R"({"from": "/topics/com.talvorn.slotfit", "link": "https://example.com/x",
        "notification": {"title": "New levels", "body": "Come and play", "android": {"channelId": "news"}},
        "data": {"level": "41"}})");
    WallUntil([&] { return log.Contains(" level: 41"); });
    for (const char* line :
         {"Received a new message", "title: New levels", "body: Come and play", "android channel_id: news",
          "from: /topics/com.talvorn.slotfit", "link: https://example.com/x", "data:", " level: 41",
          "Received Registration Token", "SubscribeAsync encounted an error.",
          "Error.InvalidTopicName: ", "RequestPermissionAsync completed"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "inbox" / "1.json")) << "a message is delivered once";
    EXPECT_FALSE(log.Contains(token));
    for (const char* file : {AnalyticsSink::kFile, AttributionSink::kFile}) {
        // Reads the file as raw text rather than as parsed events, so the token would be found in
        // any field.
        std::ifstream in(dir.Path() / file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(token), std::string::npos) << file;
    }
}

}  // namespace
