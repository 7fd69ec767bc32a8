/*
 * Drives tweens through a real engine, frame by frame, and checks what they wrote, when they ended
 * and which callbacks ran. The expectations take a frame to be 1/60 s, so a one-second tween lasts
 * 60 frames. Tweens are mostly made between frames, and such a tween plays a full step in the next
 * frame; those made inside a frame are tested separately. Handles, targets and ids are the three
 * ways to reach a running tween, and the tests compare how it ends through each of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

// Runs whatever a test hands it at the hook it names.
class Hooks : public Component {
  public:
    // An empty function is skipped, so a test may set one hook and leave the other.
    std::function<void()> update, lateUpdate;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

// gtest builds a new fixture for every test, so each TweenTest starts with its own engine and an
// empty set of objects from Make.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the numbers drawn from Random repeat from run to run.
        Random::Seed(7);
    }

    SceneObject* Make(const char* name, glm::vec3 at = glm::vec3(0.0f)) {
        SceneObject* o = engine.GetScene().CreateObject(name);
        o->transform.localPosition = at;
        return o;
    }
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
};

TEST(EaseTest, MatchesTheStandardEquations) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked values: InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875, InExpo at 0.5 is 2^-5 = 0.03125,
    // and InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975. The Back cases leave the
    // range 0 to 1 on purpose. Custom is expected to hand t back unchanged.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f}, {Ease::Custom, 0.4f, 0.4f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << *EnumToName(c.ease) << " at " << c.t;
    // Every ease lands exactly on both ends, Expo included (its formula alone misses them).
    for (const auto& [ease, name] : EnumNames<Ease>::Values()) {
        // Compared without tolerance, because a tween's last value is as exact as its ease is at
        // 1.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << name;
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndsExactly) {
    SceneObject* o = Make("Box");
    Tween t = Tweens::Move(o->transform, {10.0f, 0.0f, 0.0f}, 1.0f);
    Frames(30);
    EXPECT_NEAR(o->transform.Position().x, 7.5f, 1e-3f);  // OutQuad(0.5) = 0.75
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    // Exact equality: the last step has to land on the target itself, with no rounding left from
    // interpolating.
    EXPECT_EQ(o->transform.Position(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
    // The handle still answers after the tween has finished.
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFrameItWasMade) {
    SceneObject* o = Make("Box");
    auto* hooks = o->AddComponent<Hooks>();
    std::vector<std::pair<const char*, long>> fired;
    // The completion callback takes where by value because it runs after this helper has returned;
    // fired outlives the frames, so a reference will do.
    auto zero = [&](const char* where, glm::vec3 to) {
        Tweens::Move(o->transform, to, 0.0f).OnComplete([&fired, where] {
            fired.emplace_back(where, Time::frameCount);
        });
    };
    // The hooks are still empty here, so this frame only gets the component started.
    Frames(1);  // Start
    // Limits the hooks to one frame. LateUpdate runs after Update and clears the flag, so both get
    // their turn first.
    bool armed = true;
    hooks->update = [&] {
        if (!armed) return;
        zero("update", {1, 0, 0});
        // Made inside the tween pass itself, by another tween's completion.
        Tweens::DelayedCall(0.0f, [&] { zero("callback", {2, 0, 0}); });
    };
    hooks->lateUpdate = [&] {
        if (armed) zero("lateUpdate", {3, 0, 0});
        armed = false;
    };
    // The count is read between frames, and the coming frame raises it by one.
    const long frame = Time::frameCount + 1;
    Frames(1);
    ASSERT_EQ(fired.size(), 3u);
    for (const auto& [where, f] : fired) EXPECT_EQ(f, frame) << where;
    // All three moves write the same position. The one made in LateUpdate is expected to write
    // last, so x is 3 and not the callback's 2.
    EXPECT_EQ(o->transform.localPosition.x, 3.0f);
}

TEST_F(TweenTest, RunsOnWhileInactiveAndDiesSilentlyWithItsTarget) {
    SceneObject* o = Make("Box");
    int completed = 0;
    Tween t = Tweens::Move(o->transform, {0, 10, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    o->SetActive(false);
    // Taken after deactivation, so any further rise must come from frames played while the object
    // was inactive.
    const float before = o->transform.localPosition.y;
    Frames(10);
    EXPECT_GT(o->transform.localPosition.y, before);
    EXPECT_TRUE(Tweens::IsTweening(o));

    Destroy(o);
    Frames(60);
    // Neither active nor complete is how a handle reports a tween that was cut short.
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(completed, 0);
    // The count shows that the manager has dropped the tween and does not merely skip it.
    EXPECT_EQ(Tweens::Manager()->ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    int aDone = 0, bDone = 0;
    Tweens::Move(a->transform, {5, 0, 0}, 1.0f).OnComplete([&] { ++aDone; });
    Tweens::Scale(a->transform, 2.0f, 1.0f).OnComplete([&] { ++aDone; });
    float value = 0.0f;
    // The setter is a plain function that says nothing of an object. Passing a as the last
    // argument ties the tween to it, which is why the kill by target below finds it.
    Tweens::Float(
        0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, a);
    Tweens::Move(b->transform, {5, 0, 0}, 1.0f).OnComplete([&] { ++bDone; });
    Frames(30);
    const glm::vec3 aAt = a->transform.localPosition;
    const float valueAt = value;

    // The count returned covers the move, the scale and the float tween.
    EXPECT_EQ(Tweens::Kill(a), 3);
    // With the 30 frames before, b's tween gets 70 frames, more than the 60 it needs, while a's
    // values must stay where the kill left them.
    Frames(40);
    EXPECT_EQ(a->transform.localPosition, aAt);
    EXPECT_EQ(value, valueAt);
    EXPECT_EQ(aDone, 0);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(b->transform.localPosition.x, 5.0f);
    EXPECT_EQ(bDone, 1);

    // With complete, the tweens jump to their ends and report it.
    Tweens::Move(a->transform, {-3, 0, 0}, 5.0f).OnComplete([&] { ++aDone; });
    Frames(1);
    // Killing by transform reaches the tweens of the same object. One frame into a five-second
    // move, the jump to the end is plain to see.
    EXPECT_EQ(Tweens::Kill(a->transform, true), 1);
    EXPECT_EQ(a->transform.localPosition.x, -3.0f);
    EXPECT_EQ(aDone, 1);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    SceneObject* o = Make("Box");
    Tween a = Tweens::Move(o->transform, {1, 0, 0}, 1.0f).SetId("pulse");
    Tween b = Tweens::DelayedCall(1.0f, [] {}).SetId("pulse");
    Tween c = Tweens::Scale(o->transform, 3.0f, 1.0f);
    // Two tweens share the id and both go; the scale tween has none and stays. No frame has run
    // yet, so tweens can be killed before their first step.
    EXPECT_EQ(Tweens::KillById("pulse"), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    // Counts the tweens still running, so the two killed by id are not counted again.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTimeOnly) {
    SceneObject* o = Make("Box");
    int scaledCalls = 0, unscaledCalls = 0;
    // The time scale is static and outlives this test's engine, so it must be back at 1 before the
    // test ends.
    Time::timeScale = 0.0f;
    Tweens::Move(o->transform, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++unscaledCalls; }, true);
    Frames(30);
    // Half a second of unscaled time at linear ease: half of 6.
    EXPECT_NEAR(o->transform.localPosition.x, 3.0f, 1e-3f);
    EXPECT_EQ(unscaledCalls, 1);
    // By now 120 frames have passed, four times the delay, and the scaled call has still gained
    // nothing.
    Frames(90);
    EXPECT_EQ(scaledCalls, 0);

    Time::timeScale = 1.0f;
    // The scaled call starts counting from zero here: 29 frames are 0.483 s, and the 30th reaches
    // 0.5 s.
    Frames(29);
    EXPECT_EQ(scaledCalls, 0);
    Frames(1);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, DelayedCallFiresAfterItsGameTime) {
    int calls = 0;
    double firedAt = 0.0;
    const double madeAt = Time::time;
    Tweens::DelayedCall(0.25f, [&] {
        ++calls;
        // Read inside the callback, so it shows the clock of the frame in which the call fired.
        firedAt = Time::time;
    });
    // 0.25 s is 15 frames; after 14 only 0.233 s have passed.
    Frames(14);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(firedAt - madeAt, 0.25, 1e-4);
}

TEST_F(TweenTest, OnCompleteRunsExactlyOnce) {
    SceneObject* o = Make("Box");
    int done = 0;
    Tween t =
        Tweens::Move(o->transform, {1, 1, 0}, 0.2f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++done; });
    // Three plays of 0.2 s take 36 frames, so the tween is long finished when both kills with
    // complete try to finish it again.
    Frames(60);
    t.Kill(true);
    Tweens::KillAll(true);
    EXPECT_EQ(done, 1);
    // Three yoyo plays end at the far end; on-complete killing itself with complete changes nothing.
    EXPECT_EQ(o->transform.localPosition, glm::vec3(1, 1, 0));

    int selfKilled = 0;
    // Declared before it is assigned so that the callback can refer to it. The assignment is done
    // before a frame runs the callback.
    Tween s;
    s = Tweens::DelayedCall(0.1f, [&] {
        ++selfKilled;
        s.Kill(true);
    });
    Frames(20);
    EXPECT_EQ(selfKilled, 1);
}

// Whichever way a tween ends, OnKill runs once, and after OnComplete if the tween completed. Each
// case ends its tween in another way.
TEST_F(TweenTest, OnKillRunsOnceHoweverTheTweenEnds) {
    struct Case {
        const char* name;
        std::function<void(Tween&, SceneObject*)> end;
        bool completes;
    };
    const Case cases[] = {
        {"finishes", [](Tween&, SceneObject*) {}, true},
        {"killed by handle", [](Tween& t, SceneObject*) { t.Kill(); }, false},
        {"killed by target", [](Tween&, SceneObject* o) { Tweens::Kill(o->transform); }, false},
        {"killed with complete", [](Tween& t, SceneObject*) { t.Kill(true); }, true},
        {"target destroyed", [](Tween&, SceneObject* o) { Destroy(o); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Make("Box");
        std::vector<std::string> order;
        Tween t = Tweens::Move(o->transform, {1, 0, 0}, 0.2f)
                      .OnComplete([&] { order.push_back("complete"); })
                      .OnKill([&] { order.push_back("kill"); });
        // Three of the tween's twelve frames, so every case but the first interrupts it midway.
        Frames(3);
        c.end(t, o);
        // Long enough for the first case to finish by itself and for a destroyed target to be
        // noticed.
        Frames(20);
        // The tween has ended in every case by now, so this kill must not add a second "kill".
        t.Kill();
        Frames(1);
        const std::vector<std::string> expected =
            c.completes ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(order, expected);
    }
}

TEST_F(TweenTest, YoyoReturnsAndRestartJumpsBack) {
    SceneObject* o = Make("Box");
    std::vector<float> xs;
    Tweens::MoveLocalX(o->transform, 4.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { xs.push_back(o->transform.localPosition.x); });
    // Two plays of 0.5 s make 60 updates; the ten extra frames show that updates stop at the end.
    Frames(70);
    // Made between frames, so each frame plays a step: entry i is (i + 1) / 60 s in.
    ASSERT_EQ(xs.size(), 60u);
    // Entry 14 is 0.25 s in, halfway out; entry 29 is at the far end, and entry 44, at 0.75 s, is
    // halfway back.
    EXPECT_NEAR(xs[14], 2.0f, 1e-3f);
    EXPECT_NEAR(xs[29], 4.0f, 1e-3f);
    EXPECT_NEAR(xs[44], 2.0f, 1e-3f);
    EXPECT_EQ(xs.back(), 0.0f);

    SceneObject* r = Make("Restart");
    std::vector<float> rs;
    // A loop count of -1 repeats without end, so this handle stays active and is not complete.
    Tween forever =
        Tweens::MoveLocalX(r->transform, 3.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnUpdate([&] {
            rs.push_back(r->transform.localPosition.x);
        });
    Frames(45);
    // Entry 28 is 29/30 of the first play, so 2.9. Entry 30 is 1/30 of the second, so 0.1, where a
    // yoyo would read 2.9 again. Entry 29 falls on the seam and is left unchecked.
    EXPECT_NEAR(rs[28], 2.9f, 1e-3f);
    EXPECT_NEAR(rs[30], 0.1f, 1e-3f);  // back at the start, not turning round
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FALSE(forever.IsComplete());
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartWhenItEnds) {
    SceneObject* o = Make("Box");
    Tween t = Tweens::Move(o->transform, {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(20);
    EXPECT_EQ(o->transform.localPosition.x, 0.0f);
    o->transform.localPosition.x = 6.0f;  // moved by someone else while it waits
    // Ten frames finish the delay and 15 play half of the tween. Starting from 6, halfway to 10 is
    // 8; a start taken when the tween was made would give 5.
    Frames(10 + 15);
    EXPECT_NEAR(o->transform.localPosition.x, 8.0f, 1e-3f);
    // Elapsed leaves out the delay.
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4f);
}

TEST_F(TweenTest, RotateZTakesTheShortestWay) {
    SceneObject* o = Make("Wheel");
    o->transform.SetLocalEulerAngles({0, 0, 170});
    std::vector<float> angles;
    Tweens::RotateZ(o->transform, -170.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        // Read back from the quaternion, which gives angles between -180 and 180 degrees however
        // the tween got there.
        angles.push_back(glm::degrees(glm::roll(o->transform.Rotation())));
    });
    Frames(30);
    // Through 180, twenty degrees in all, never back through 0.
    EXPECT_NEAR(std::abs(angles[14]), 180.0f, 1e-2f);
    // Turning the long way would pass through small angles and fail here.
    for (float a : angles) EXPECT_GT(std::abs(a), 169.9f);
    EXPECT_NEAR(angles.back(), -170.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeEndsExactlyWhereItStarted) {
    SceneObject* o = Make("Box", {1.0f, 2.0f, 3.0f});
    const glm::vec3 start = o->transform.localPosition;
    float farthest = 0.0f;
    // Gathers the result over all updates, so one frame outside the limits is enough to fail. The
    // z strength is 0, so z must not move at all.
    bool withinStrength = true;
    Tweens::ShakePosition(o->transform, 0.5f, {0.4f, 0.4f, 0.0f}, 20, 90.0f).OnUpdate([&] {
        const glm::vec3 d = o->transform.localPosition - start;
        farthest = std::max(farthest, glm::length(d));
        withinStrength =
            withinStrength && std::abs(d.x) <= 0.4f + 1e-5f && std::abs(d.y) <= 0.4f + 1e-5f && d.z == 0.0f;
    });
    Frames(40);
    // Without this a shake that did nothing would pass the other checks.
    EXPECT_GT(farthest, 0.1f);
    EXPECT_TRUE(withinStrength);
    // Exact, so no leftover offset may remain once the shake is over.
    EXPECT_EQ(o->transform.localPosition, start);
}

// Takes the smallest distance from p to any segment. For p = (1, 1, 0) and the segment from (0, 0,
// 0) to (3, 0, 0), s is 3 / 9, the nearest point is (1, 0, 0) and the distance 1. Neighbouring
// points must differ, or s divides by zero; fewer than two points give 1e9.
float DistanceToPolyline(glm::vec3 p, const std::vector<glm::vec3>& line) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec3 a = line[i], b = line[i + 1];
        // Clamped so that a point beyond an end is measured to that end and not to the endless
        // line.
        const float s = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + (b - a) * s)));
    }
    return best;
}

TEST_F(TweenTest, MovePathPassesThroughEveryPointAtOneSpeed) {
    SceneObject* o = Make("Walker");
    const std::vector<glm::vec3> points{{3, 0, 0}, {3, 4, 0}, {0, 4, 0}};
    std::vector<glm::vec3> seen;
    Tweens::MovePath(o->transform, points, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(o->transform.Position());
    });
    // One frame more than the path takes, to show that the finished tween sends no further update.
    Frames(61);
    ASSERT_EQ(seen.size(), 60u);  // entry i is (i + 1) / 60 s in
    // Lengths 3, 4 and 3 of 10: the corners come at 0.3 s and 0.7 s, the end at 1 s.
    EXPECT_NEAR(glm::length(seen[17] - points[0]), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(seen[41] - points[1]), 0.0f, 1e-3f);
    EXPECT_EQ(seen[59], points[2]);
    // The path begins where the object stands, at the origin, which is not in the list handed to
    // the tween.
    const std::vector<glm::vec3> line{{0, 0, 0}, points[0], points[1], points[2]};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_LT(DistanceToPolyline(seen[i], line), 1e-4f) << "frame " << i;
        if (i > 0) {
            // One speed means 10 / 60 units a frame. That holds across the corners too, because
            // they fall on frames 18 and 42 and no step cuts one.
            EXPECT_NEAR(glm::length(seen[i] - seen[i - 1]), 10.0f / 60.0f, 1e-3f) << "frame " << i;
        }
    }
}

TEST_F(TweenTest, WorldMoveUnderAMovingParentAndLocalVariants) {
    SceneObject* parent = Make("Parent", {10, 0, 0});
    SceneObject* child = engine.GetScene().CreateObject("Child", parent);
    parent->transform.localScale = glm::vec3(2.0f);
    // The parent's tween runs first each frame; the child's world target holds under it.
    Tweens::MoveLocalY(parent->transform, 2.0f, 0.5f);
    // Made after the parent's tween so that it runs after it. At the end the child's local
    // position has to be (-5, 1, 0): the parent stands at (10, 2, 0) with scale 2.
    Tweens::Move(child->transform, {0, 4, 0}, 0.5f);
    Frames(30);
    EXPECT_NEAR(glm::length(child->transform.Position() - glm::vec3(0, 4, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(parent->transform.localPosition, glm::vec3(10, 2, 0));
}

// The handle is passed by value so that the suspended coroutine keeps its own. resumedAt is a
// plain pointer and must outlive the routine.
Routine WaitThenMark(Tween t, long* resumedAt) {
    co_await WaitFor(t);
    *resumedAt = Time::frameCount;
}

TEST_F(TweenTest, RoutineWaitsForATween) {
    SceneObject* o = Make("Box");
    auto* host = o->AddComponent<Hooks>();
    long finishedAt = -1, resumedAt = -1, killedResumedAt = -1;
    Tween t = Tweens::Move(o->transform, {1, 0, 0}, 0.25f).OnComplete([&] { finishedAt = Time::frameCount; });
    Tween endless = Tweens::Scale(o->transform, 2.0f, 1.0f).SetLoops(-1);
    host->StartRoutine(WaitThenMark(t, &resumedAt));
    host->StartRoutine(WaitThenMark(endless, &killedResumedAt));
    // The move needs 15 frames. It finishes in the first of the two frames below and the routine
    // resumes in the second.
    Frames(14);
    EXPECT_EQ(resumedAt, -1);
    Frames(2);
    EXPECT_GT(finishedAt, 0);
    EXPECT_EQ(resumedAt, finishedAt + 1);  // routines resume before tweens advance
    // This tween would loop for ever, so a kill has to release its waiter as well.
    endless.Kill();
    Frames(1);
    EXPECT_EQ(killedResumedAt, Time::frameCount);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    SceneObject* o = Make("Box");
    LogCapture log;
    // Fires about halfway through the move below, which must still reach its end after the
    // exception.
    Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("boom"); });
    Tweens::Move(o->transform, {1, 0, 0}, 0.2f);
    Frames(20);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_EQ(o->transform.localPosition.x, 1.0f);
}

TEST_F(TweenTest, TweensMadeDuringThePassBeginNextFrame) {
    SceneObject* o = Make("Box");
    Tween inner;
    Tweens::DelayedCall(0.0f,
                        [&] { inner = Tweens::MoveLocalX(o->transform, 6.0f, 1.0f).SetEase(Ease::Linear); });
    Frames(1);
    EXPECT_TRUE(inner.IsActive());
    // The tween exists but has not played a step, unlike one made between frames. Ten frames then
    // bring it to 1.0; a step in its first frame would make that 1.1.
    EXPECT_EQ(inner.Elapsed(), 0.0f);
    Frames(10);
    EXPECT_NEAR(o->transform.localPosition.x, 1.0f, 1e-3f);
}

// Uses TEST and not the fixture, since the fixture would bring an engine with it.
TEST(TweenNoEngineTest, OperationsWithoutAnEngineAreEmpty) {
    if (Engine::Current()) GTEST_SKIP() << "an engine is running";
    LogCapture log;
    // Setters chained on an empty handle must be harmless, so callers need not check between the
    // calls.
    Tween t = Tweens::DelayedCall(1.0f, [] {}).SetEase(Ease::InBack).OnComplete([] {});
    EXPECT_FALSE(t.IsValid());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 0);
    EXPECT_TRUE(log.Contains("no engine", LogLevel::Error));
}

}  // namespace
