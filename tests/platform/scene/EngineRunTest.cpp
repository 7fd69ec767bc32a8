// Each engine owns its run: time, pointer, screen, clock, random numbers, reachability, the
// controllers' instances, the cameras, the settings store, the assets folder and caches, the draw
// passes and the picture cache stay apart when two engines live in one process.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/content/Assets.h"
#include "platform/content/Resources.h"
#include "platform/input/Pointer.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawPass.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "tests/support/TempFolder.h"

namespace {

// Copies what the static Time and Pointer show during its own Update, so a test can tell which
// engine's values were in force in that frame. The -1 in seenDelta marks a probe that has not
// updated yet.
class RunProbe : public Component {
  public:
    // One static slot for the whole process, yet Get answers for the current engine: the first
    // test reads pb while b is current and pa once b is gone.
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
    // The first draw of a's run, kept to compare with b's first draw. A range of a million values
    // makes an equal result by chance very unlikely.
    const int firstDraw = Random::Range(0, 1'000'000);
    // Held by pointer so that the test can end b while a lives on.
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

    // b is current when this is called, yet a's frame runs with a's values: 0.1 s at scale 1 gives
    // 0.1, while b's 0.1 s at scale 0.5 gives 0.05.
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
    // The 0.1 s of a's single step; b's step added nothing to it.
    EXPECT_NEAR(Time::time, 0.1, 1e-6);
}

TEST(EngineRunTest, DeltaTimeIsClampedToAThirdOfASecondBeforeTheScale) {
    Engine e;
    RunProbe* p = e.GetScene().CreateObject("P")->AddComponent<RunProbe>();
    Time::timeScale = 2.0f;
    e.Step(5.0);
    // The 5 s frame is first cut to 1/3 s and then doubled to 2/3. Scaling first would give 10 s,
    // cut to 1/3.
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
    // Destroy only requests the removal; the flush carries it out, and with it OnDestroy, without
    // running a frame.
    e.FlushDestroys();
    // The refused second probe is still alive here, but it does not move into the freed slot.
    EXPECT_EQ(RunProbe::Instance.Get(), nullptr) << "cleared when the holder is destroyed";
}

struct CachedProbe {};

// Module states kept in the run: what reads them, and how an engine gives itself a value of its own.
struct RunValue {
    const char* name;
    std::function<std::string()> read;
    std::function<void(Engine&)> set;
};

std::string Address(const void* p) {
    // No object reads as "none", which no address can equal, so a missing main camera differs from
    // any real one.
    return p ? std::to_string(reinterpret_cast<uintptr_t>(p)) : "none";
}

TEST(EngineRunTest, EachEngineStartsFromTheDefaultsAndKeepsItsOwnValues) {
    TempFolder tmp;
    // The stores are owned outside the loop, so each one made current outlives the engine it was
    // set for.
    std::vector<std::unique_ptr<SettingsStore>> stores;
    // Keeps the loaded probes alive to the end of the test, so the cached count cannot drop
    // because an asset lost its last owner.
    std::vector<std::shared_ptr<CachedProbe>> held;
    Assets::RegisterLoader<CachedProbe>([](const std::string&) { return std::make_shared<CachedProbe>(); });
    // Raised at each use, so no two engines get the same path or asset name. With a repeated name,
    // a value leaking from one engine to the other could pass for the engine's own.
    int serial = 0;
    const RunValue values[] = {
        {"the main camera", [] { return Address(Camera::Main()); },
         [](Engine& e) {
             SceneObject* o = e.GetScene().CreateObject("Camera");
             o->tag = "MainCamera";
             o->AddComponent<Camera>();
         }},
        {"the settings store", [] { return SettingsStore::Current().FilePath().string(); },
         [&](Engine&) {
             stores.push_back(std::make_unique<SettingsStore>());
             stores.back()->Open(tmp.Path() / ("store" + std::to_string(++serial)));
             stores.back()->MakeCurrent();
         }},
        {"the assets folder", [] { return Resources::Root(); },
         [&](Engine&) { Resources::SetRoot((tmp.Path() / std::to_string(++serial)).string()); }},
        {"the asset cache", [] { return std::to_string(Assets::CachedCount()); },
         [&](Engine&) { held.push_back(Assets::Load<CachedProbe>("probe" + std::to_string(++serial))); }},
        {"the draw passes", [] { return std::to_string(DrawPasses::All().size()); },
         [](Engine&) { DrawPasses::Register(DrawPass{}); }},
        {"the picture cache", [] { return PictureCache::Shared().Folder().string(); },
         [&](Engine&) { PictureCache::UseFolder(tmp.Path() / ("pictures" + std::to_string(++serial))); }},
    };
    for (const RunValue& v : values) {
        SCOPED_TRACE(v.name);
        Engine a;
        // Read after a is made and before anything is set, so this is the default that b must show
        // later.
        const std::string fresh = v.read();
        v.set(a);
        // Must differ from the default, or the comparisons below would prove nothing.
        const std::string inA = v.read();
        EXPECT_NE(inA, fresh);
        {
            Engine b;
            EXPECT_EQ(v.read(), fresh) << "a new engine starts from the defaults";
            v.set(b);
            EXPECT_NE(v.read(), fresh);
        }
        // b has ended and a is current again. For the draw passes, a list shared by both engines
        // would now count b's pass as well as a's.
        EXPECT_EQ(v.read(), inA) << "a keeps its own";
    }
}

// What start-up sets before the engine exists (main opens the store and finds the assets) reaches it.
TEST(EngineRunTest, ValuesSetBeforeAnyEngineReachTheEngine) {
    // With an engine alive, the calls below would set that engine's values instead of the
    // process's.
    ASSERT_EQ(Engine::Current(), nullptr);
    TempFolder tmp;
    SettingsStore store;
    store.MakeCurrent();
    // Saved so that the last lines can put it back for the tests that follow in this process.
    const std::string root = Resources::Root();
    Resources::SetRoot(tmp.Path().string());
    {
        Engine e;
        EXPECT_EQ(&SettingsStore::Current(), &store);
        EXPECT_EQ(Resources::Root(), tmp.Path().string());
        Resources::SetRoot("elsewhere");  // the engine's own
    }
    // The engine's "elsewhere" went with the engine; the process still has the folder set before
    // it.
    EXPECT_EQ(Resources::Root(), tmp.Path().string());
    Resources::SetRoot(root);  // the process's value, which this test changed on purpose
    // The store is a local of this test and must not stay current after it is gone.
    SettingsStore::ClearCurrent();
}

}  // namespace
