/*
 * Pins down the order in which an engine calls component hooks, and how routines, deferred
 * destruction, exceptions and transforms behave around them. Recorder components append each hook
 * call to one shared list, which a test clears at the point of interest and compares with the
 * exact sequence expected after stepping the engine. Waiter components do the same for routines,
 * leaving a mark when a wait is over. Tests that change something in the middle of a frame do it
 * through a callback run from a recorder's Update.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace {

// Shared by all recorders, whichever engine they live in, so entries of different objects keep
// their true order. SetUp empties it, since a global list outlives each test.
std::vector<std::string> g_calls;

class Recorder : public Component {
  public:
    std::string tag = "r";
    // Run after the Update is recorded, so whatever it causes comes later in the list, and an
    // Update that throws is still listed.
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override {
        g_calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    Recorder* Make(const std::string& tag, SceneObject* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject(tag, parent);
        // Holds back Awake and OnEnable until the scope ends at the return, when the tag is set.
        // Without it they would run inside AddComponent and be recorded under the default tag "r".
        ConstructionScope scope(&engine);
        auto* r = o->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartOnceBeforeFirstUpdate) {
    Make("a");
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable"}));
    engine.Step(1 / 60.0);
    engine.Step(1 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ParentToggleDisablesAndEnablesChildren) {
    Recorder* parent = Make("p");
    Make("c", parent->sceneObject());
    g_calls.clear();
    parent->sceneObject()->SetActive(false);
    // The parent hears before its child, here and when both are enabled again.
    EXPECT_EQ(g_calls, (Calls{"p.OnDisable", "c.OnDisable"}));
    g_calls.clear();
    parent->sceneObject()->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesAtFirstActivation) {
    SceneObject* o = engine.GetScene().CreateObject("late");
    o->SetActive(false);
    // No construction scope is needed: on an inactive object Awake waits for the activation, long
    // after the tag is set.
    o->AddComponent<Recorder>()->tag = "late";
    EXPECT_TRUE(g_calls.empty());
    engine.Step(1 / 60.0);
    EXPECT_TRUE(g_calls.empty());
    o->SetActive(true);
    // Both hooks run inside SetActive, without waiting for a frame.
    EXPECT_EQ(g_calls, (Calls{"late.Awake", "late.OnEnable"}));
    engine.Step(1 / 60.0);
    EXPECT_EQ(g_calls.back(), "late.Update");
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    Recorder* spawner = Make("s");
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        // The spawner's Update runs again in the second frame; without this flag it would make
        // another "n" there.
        if (spawned) return;
        spawned = true;
        Make("n");
    };
    engine.Step(1 / 60.0);
    // The new object awakes at once, inside s's Update, but gets neither Start nor Update in this
    // frame.
    EXPECT_EQ(g_calls, (Calls{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable"}));
    g_calls.clear();
    engine.Step(1 / 60.0);
    // The Start that is due comes before the frame's updates, so n.Start stands ahead of s.Update
    // although s is the older object.
    EXPECT_EQ(g_calls, (Calls{"n.Start", "s.Update", "n.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateHappensAtEndOfFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    // A Ref does not keep its target alive; it turns false once the target is destroyed, which is
    // how the test sees the end of b without touching a dead pointer.
    Ref<Recorder> refB(b);
    Ref<SceneObject> objB(b->sceneObject());
    // Runs in the second frame too, when objB is already empty; that call leaves no trace in the
    // list.
    a->onUpdate = [&](Recorder&) { Destroy(objB); };
    engine.Step(1 / 60.0);
    // b still updates in the frame it was doomed, then goes at the end.
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                              "a.Update", "b.Update", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(objB);
    g_calls.clear();
    engine.Step(1 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a.Update"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedWithPathAndNextFrameRuns) {
    Recorder* parent = Make("Root");
    Recorder* thrower = Make("Bad", parent->sceneObject());
    int frames = 0;
    thrower->onUpdate = [&](Recorder&) {
        ++frames;
        throw std::runtime_error("boom");
    };
    LogCapture log;
    engine.Step(1 / 60.0);
    engine.Step(1 / 60.0);
    // The thrower is called again in the second frame: an exception neither disables the component
    // nor stops the engine.
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(log.Contains("Exception in Recorder.Update on Root/Bad: boom", LogLevel::Error));
}

// Each routine leaves its name in marks when its wait is over. Names are taken by value because
// the routine goes on after the caller's arguments are gone; a reference to a temporary would
// dangle after the first wait.
class Waiter : public Component {
  public:
    std::vector<std::string> marks;
    Routine Seconds(float s, std::string name) {
        co_await WaitSeconds{s};
        marks.push_back(name);
    }
    Routine Unscaled(float s, std::string name) {
        co_await WaitSecondsUnscaled{s};
        marks.push_back(name);
    }
    Routine Frames(int n, std::string name) {
        // With n at 0 there is no wait at all, so the mark is made before StartRoutine returns.
        for (int i = 0; i < n; ++i) co_await NextFrame();
        marks.push_back(name);
    }
    Routine Until(std::function<bool()> p, std::string name) {
        co_await WaitUntil{std::move(p)};
        marks.push_back(name);
    }
};

TEST_F(LifecycleTest, RoutineStopsWithObjectOrAncestorButNotComponent) {
    SceneObject* root = engine.GetScene().CreateObject("root");
    SceneObject* child = engine.GetScene().CreateObject("child", root);
    auto* w = child->AddComponent<Waiter>();
    // Starting runs the routine up to its first wait, so two waits need exactly the two frames run
    // below.
    w->StartRoutine(w->Frames(2, "a"));
    w->SetEnabled(false);  // disabling the component alone keeps it running
    engine.RunFrames(2);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"a"}));

    w->StartRoutine(w->Frames(2, "b"));
    root->SetActive(false);
    // Switched back on with no frame in between: the routine ends at the deactivation itself and
    // is not resumed by the activation.
    root->SetActive(true);
    engine.RunFrames(5);
    EXPECT_EQ(w->marks.size(), 1u);  // the ancestor's deactivation stopped it for good
}

TEST_F(LifecycleTest, WaitSecondsFollowsTimeScaleUnscaledDoesNot) {
    auto* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
    Time::timeScale = 0.5f;
    w->StartRoutine(w->Seconds(1.0f, "scaled"));
    w->StartRoutine(w->Unscaled(1.0f, "unscaled"));
    // 1.05 s of real time is about 0.525 s at half scale, so only the unscaled wait of 1 s is
    // over. The next second brings the scaled time to about 1.025 s and ends the other.
    engine.Advance(1.05);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"unscaled"}));
    engine.Advance(1.0);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"unscaled", "scaled"}));
    Time::timeScale = 0.0f;
    w->StartRoutine(w->Seconds(0.1f, "frozen"));
    // At scale 0 the scaled time stands still, so even a wait of 0.1 s does not end in 2 s.
    engine.Advance(2.0);
    EXPECT_EQ(w->marks.size(), 2u);
    Time::timeScale = 1.0f;
}

TEST_F(LifecycleTest, StopRoutineStopsOnlyThatOne) {
    auto* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
    bool go = false;
    RoutineHandle first = w->StartRoutine(w->Until([&] { return go; }, "first"));
    // Both routines wait for the same flag, so only the stop can make their outcomes differ.
    RoutineHandle second = w->StartRoutine(w->Until([&] { return go; }, "second"));
    w->StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    go = true;
    engine.RunFrames(1);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(LifecycleTest, RoutineRunsAtOnceToItsFirstWaitAndNotTwiceInAFrame) {
    auto* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Frames(0, "now"));
    EXPECT_EQ(w->marks, (std::vector<std::string>{"now"}));
    w->StartRoutine(w->Frames(1, "next"));
    EXPECT_EQ(w->marks.size(), 1u);
    engine.RunFrames(1);
    EXPECT_EQ(w->marks.back(), "next");
}

TEST_F(LifecycleTest, TransformWorldValuesAndReparenting) {
    SceneObject* parent = engine.GetScene().CreateObject("parent");
    parent->transform.localPosition = {2, 0, 0};
    parent->transform.localScale = glm::vec3(2.0f);
    SceneObject* child = engine.GetScene().CreateObject("child", parent);
    child->transform.localPosition = {1, 1, 0};
    // The parent's scale applies to the child's offset before the parent's position is added: x is
    // 2 + 2 * 1 = 4 and y is 0 + 2 * 1 = 2.
    EXPECT_NEAR(child->transform.Position().x, 4.0f, 1e-5);
    EXPECT_NEAR(child->transform.Position().y, 2.0f, 1e-5);
    // The second argument keeps the world placement, so without a parent the local values take
    // over the world ones: position x 4 and scale 2.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform.localPosition.x, 4.0f, 1e-5);
    EXPECT_NEAR(child->transform.localScale.x, 2.0f, 1e-5);
    EXPECT_EQ(engine.GetScene().Find("child"), child);
}

}  // namespace

// Frames keep the list of components their hooks are due for; a change made inside a hook must still
// be seen in the same frame, as the scene's list has it at that moment.
TEST_F(LifecycleTest, AChangeMadeInAnUpdateIsSeenLaterInTheSameFrame) {
    struct Case {
        const char* what;
        std::function<void(Recorder& b, Recorder& c)> change;  // made in a's Update
        Calls updates;
    };
    // Expected updates follow creation order. Deactivating or disabling takes effect at once and
    // drops the later Update, while a doomed object still updates until the end of the frame.
    const std::vector<Case> cases = {
        {"later object deactivated",
         [](Recorder&, Recorder& c) { c.sceneObject()->SetActive(false); },
         {"a.Update", "b.Update"}},
        {"later component disabled",
         [](Recorder& b, Recorder&) { b.SetEnabled(false); },
         {"a.Update", "c.Update"}},
        {"later object doomed",
         [](Recorder& b, Recorder&) { Destroy(b.sceneObject()); },
         {"a.Update", "b.Update", "c.Update"}},
        {"nothing", [](Recorder&, Recorder&) {}, {"a.Update", "b.Update", "c.Update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new engine for each case, so an object switched off or destroyed in one case cannot
        // affect the next.
        Engine fresh;
        auto make = [&](const std::string& tag) {
            ConstructionScope scope(&fresh);
            auto* r = fresh.GetScene().CreateObject(tag)->AddComponent<Recorder>();
            r->tag = tag;
            return r;
        };
        Recorder* a = make("a");
        Recorder* b = make("b");
        Recorder* c = make("c");
        fresh.Step(1 / 60.0);
        fresh.Step(1 / 60.0);  // the due list is made and kept
        bool changed = false;
        a->onUpdate = [&](Recorder&) {
            if (changed) return;
            changed = true;
            k.change(*b, *c);
        };
        g_calls.clear();
        fresh.Step(1 / 60.0);
        Calls updates;
        // The changes also record OnDisable or OnDestroy; only the updates are compared here.
        for (const std::string& call : g_calls)
            if (call.find(".Update") != std::string::npos) updates.push_back(call);
        EXPECT_EQ(updates, k.updates);
    }
}

TEST_F(LifecycleTest, AComponentEnabledByAnEarlierUpdateRunsThatFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    engine.Step(1 / 60.0);
    b->SetEnabled(false);
    // A frame with b switched off, so the list kept from it has no b when a's Update enables it.
    engine.Step(1 / 60.0);
    a->onUpdate = [&](Recorder&) { b->SetEnabled(true); };
    g_calls.clear();
    engine.Step(1 / 60.0);
    // b started in the first frame, so enabling it again brings OnEnable but no second Start.
    EXPECT_EQ(g_calls, (Calls{"a.Update", "b.OnEnable", "b.Update"}));
}
