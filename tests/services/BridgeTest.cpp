/*
 * Drives the bridge inside a running engine and checks what comes out on the other side: log
 * lines, entries in the analytics file, reward callbacks and changes to scene objects. Each test
 * gets its own engine from the fixture and reaches the bridge through Instance(), which creates it
 * in the current engine on first use. Analytics events and video requests take effect in a later
 * frame, so a test has to run frames between a call and its check. Two tests cover the singleton's
 * lifetime, both within one run and from one run to the next.
 */
#include "services/Bridge.h"

#include "tests/support/RewardedVideoRig.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ServicesManager.h"

namespace {

class BridgeTest : public ::testing::Test {
  protected:
    Engine engine;
};

}  // namespace

TEST_F(BridgeTest, AnalyticsEventsCarryTwoDigitLevels) {
    Bridge* bridge = Bridge::Instance();
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->sceneObject()->name, "Bridge");
    // Events leave once the analytics service is ready.
    TALVORN::ServicesManager* services = TALVORN::ServicesManager::Instance();
    // The limit of 600 frames turns a service that never initialises into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 600 && !services->IsFirebaseInitialized(); ++i) engine.RunFrames(1);
    ASSERT_TRUE(services->IsFirebaseInitialized());
    struct Case {
        bool hint;
        int level;
        const char* line;
        const char* event;
    };
    // Levels are padded to two digits: 5 becomes "05" and 0 becomes "00", while 10 and 80 stay as
    // they are. The log line and the event name must agree on this.
    const Case cases[] = {{false, 5, "Load Level 05", "LevelLoaded_05"},
                          {false, 10, "Load Level 10", "LevelLoaded_10"},
                          {false, 80, "Load Level 80", "LevelLoaded_80"},
                          {true, 0, "Hint Level 00", "Hint_00"},
                          {true, 7, "Hint Level 07", "Hint_07"}};
    for (const Case& c : cases) {
        LogCapture log;
        if (c.hint)
            bridge->SendEventShowHint(c.level);
        else
            bridge->SendEventLoadLevel(c.level);
        engine.RunFrames(1);
        EXPECT_TRUE(log.Contains(c.line, LogLevel::Info)) << c.line;
        // The file keeps the events of the earlier cases too, so only the last entry belongs to
        // this one.
        const auto events = EventLog::Read(AnalyticsSink::kFile);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["name"], c.event);
        EXPECT_TRUE(events.back()["params"].empty());
    }
}

TEST_F(BridgeTest, RewardedVideoGrantsOnlyWhenOneIsWatched) {
    RewardedVideoRig ads(engine);
    // One counter serves all four requests. It stays 0 after the abandoned video, reaches 1 and
    // then 2 with the watched ones, and the last request adds nothing because no video plays.
    int granted = 0;
    LogCapture log;
    EXPECT_FALSE(Bridge::Instance()->IsRewardedAdReady()) << "nothing loaded yet";
    ASSERT_TRUE(ads.Ready());
    EXPECT_TRUE(Bridge::Instance()->IsRewardedAdReady());
    Bridge::Instance()->ShowRewardedAd([&] { ++granted; });
    EXPECT_TRUE(log.Contains("Show Rewarded Ad", LogLevel::Info));
    EXPECT_EQ(granted, 0) << "the request runs in the next frame";
    ASSERT_TRUE(ads.Watch(false));
    EXPECT_EQ(granted, 0);
    Bridge::Instance()->ShowRewardedAd([&] { ++granted; });
    ASSERT_TRUE(ads.Watch(true));
    EXPECT_EQ(granted, 1);

    ads.RunDry();
    Bridge::Instance()->ShowRewardedAd([&] { ++granted; });
    ASSERT_TRUE(ads.Watch(true));  // the last loaded video still plays
    Bridge::Instance()->ShowRewardedAd([&] { ++granted; });
    EXPECT_FALSE(ads.Watch(true)) << "no video could be loaded";
    EXPECT_EQ(granted, 2);
    EXPECT_TRUE(log.Contains("Rewarded Ad is not ready", LogLevel::Info));
}

TEST_F(BridgeTest, ASecondBridgeRemovesItselfAndADestroyedOneIsNotRemade) {
    Bridge* first = Bridge::Instance();
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> other(engine.GetScene().CreateObject("Bridge2"));
    other->AddComponent<Bridge>();
    engine.RunFrames(1);
    EXPECT_FALSE(other);
    EXPECT_EQ(Bridge::Instance(), first);

    // Within the same run a destroyed bridge stays gone: Instance() returns null and logs an error
    // instead of building a new one.
    Destroy(first->sceneObject());
    engine.RunFrames(1);
    LogCapture log;
    EXPECT_EQ(Bridge::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains("[Singleton] Instance 'Bridge' already destroyed on application quit. Won't create "
                     "again - returning null.",
                     LogLevel::Error));
}

TEST_F(BridgeTest, PagesAndCrossPromotion) {
    Bridge* bridge = Bridge::Instance();
    LogCapture log;
    bridge->OpenRate();
    bridge->PrivacyPolicy();
    bridge->TermsOfService();
    EXPECT_TRUE(log.Contains("https://play.google.com/store/apps/details?id=" + bridge->packageIdentifier));
    EXPECT_TRUE(log.Contains(bridge->makerHost + "/policy"));
    EXPECT_TRUE(log.Contains(bridge->makerHost + "/terms.html"));

    // Only web addresses are opened; anything else is refused with an error and nothing runs.
    struct Case {
        const char* url;
        // The expected result of both IsWebAddress and Open; it also decides whether one error is
        // logged or none.
        bool web;
    } cases[] = {{"https://example.com/policy", true},
                 {"HTTP://example.com", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://", false},
                 {"https:///path", false},
                 {"https://example.com/a\nb", false},
                 {"https://example.com/a b;$(x)", true},  // one argument to the opener, never a shell
                 {"--help", false},
                 {"", false}};
    for (const Case& c : cases) {
        const std::string url = c.url;
        EXPECT_EQ(UrlOpener::IsWebAddress(url), c.web) << c.url;
        // A new capture for each address keeps the error count from including earlier refusals.
        LogCapture refused;
        EXPECT_EQ(UrlOpener::Open(url), c.web) << c.url;
        EXPECT_EQ(refused.CountLevel(LogLevel::Error), c.web ? 0 : 1) << c.url;
    }

    SceneObject* slot = engine.GetScene().CreateObject("Slot");
    auto* rect = slot->AddComponent<RectTransform>();
    slot->AddComponent<Image>();
    // The 0.8 ends up as the slot's scale on all three axes. The placeholder Image is gone after
    // the next frame, while the RectTransform has to survive.
    bridge->ShowCrossAds(rect, 0.8f, 1.0f);
    engine.RunFrames(1);
    EXPECT_EQ(slot->transform.localScale, glm::vec3(0.8f));
    EXPECT_EQ(slot->GetComponent<Image>(), nullptr);
    EXPECT_TRUE(slot->GetComponent<RectTransform>());
}

TEST_F(BridgeTest, TheNextRunStartsWithAFreshBridge) {
    {
        // A second engine stands for an earlier run. Its end destroys its bridge, yet that must
        // not count as the destroyed case above: the next Instance() builds a new bridge in the
        // fixture's engine without an error.
        Engine run;
        ASSERT_TRUE(Bridge::Instance());
    }  // the run ends: its bridge is destroyed
    LogCapture log;
    Bridge* next = Bridge::Instance();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->sceneObject()->GetScene(), &engine.GetScene());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}
