// Each engine owns its run: time, pointer, screen, clock, random numbers, reachability and the
// controllers' instances stay apart when two engines live in one process.
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Pointer.h"
#include "platform/net/Reachability.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace {

class RunProbe : public Component {
  public:
    static inline InstanceSlot<RunProbe> Instance;
    float seenDelta = -1.0f;
    bool seenDown = false;
    void Awake() override { Instance.Claim(this, "RunProbe"); }
    void OnDestroy() override { Instance.Release(this); }
    void Update() override {
        seenDelta = Time::deltaTime;
        seenDown = Pointer::State().down;
    }
};

TEST(EngineRunTest, TwoEnginesKeepTheirTimePointerAndInstancesApart) {
    Engine a;
    RunProbe* pa = a.GetScene().CreateObject("A")->AddComponent<RunProbe>();
    const int firstDraw = Random::Range(0, 1'000'000);
    auto b = std::make_unique<Engine>();  // the current engine from here on
    RunProbe* pb = b->GetScene().CreateObject("B")->AddComponent<RunProbe>();
    EXPECT_EQ(RunProbe::Instance.Get(), pb) << "each engine has its own instance";
    EXPECT_EQ(Random::Range(0, 1'000'000), firstDraw) << "a new run starts from the same seed";

    // Everything set now goes to b, the current engine.
    Time::timeScale = 0.5f;
    Pointer::Press(10, 20);
    Screen::SetSize(900, 2000);
    Reachability::Force(false);
    Clock::Inject(DateTime(2026, 1, 2, 3, 4, 5));

    a.Step(0.1);
    b->Step(0.1);
    EXPECT_FLOAT_EQ(pa->seenDelta, 0.1f) << "b's time scale does not reach a's frame";
    EXPECT_FLOAT_EQ(pb->seenDelta, 0.05f);
    EXPECT_FALSE(pa->seenDown) << "b's press does not reach a";
    EXPECT_TRUE(pb->seenDown);
    EXPECT_EQ(a.GetTime().frameCount, 1);
    EXPECT_EQ(b->GetTime().frameCount, 1);

    b.reset();  // a is current again, as it was
    EXPECT_EQ(RunProbe::Instance.Get(), pa);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Screen::Width(), Screen::kDesignWidth);
    EXPECT_FALSE(Reachability::Forced().has_value());
    EXPECT_FALSE(Clock::IsInjected());
    EXPECT_NEAR(Time::time, 0.1, 1e-6);
}

TEST(EngineRunTest, DeltaTimeIsClampedToAThirdOfASecondBeforeTheScale) {
    Engine e;
    RunProbe* p = e.GetScene().CreateObject("P")->AddComponent<RunProbe>();
    Time::timeScale = 2.0f;
    e.Step(5.0);
    EXPECT_FLOAT_EQ(p->seenDelta, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 5.0f) << "the unscaled time is the real frame";
}

TEST(EngineRunTest, ASecondLiveInstanceIsRefusedWithAnError) {
    Engine e;
    LogCapture log;
    RunProbe* first = e.GetScene().CreateObject("First")->AddComponent<RunProbe>();
    e.GetScene().CreateObject("Second")->AddComponent<RunProbe>();
    EXPECT_EQ(RunProbe::Instance.Get(), first);
    EXPECT_TRUE(log.Contains("A second RunProbe", LogLevel::Error));
    Destroy(first->sceneObject());
    e.FlushDestroys();
    EXPECT_EQ(RunProbe::Instance.Get(), nullptr) << "cleared when the holder is destroyed";
}

}  // namespace
