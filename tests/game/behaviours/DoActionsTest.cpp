/*
 * Runs action lists and single actions on small object trees and checks when they act and report.
 * DoListActions raises beforeDoListActions, works through the list's actions in order with
 * isActing set, and raises actionsCompleted a frame after the last one. Later tests hand a single
 * InteractAction to InteractableObj::DoAction, which runs it over actionDuration and then calls
 * the callback. Tests add their listeners before the start, then step the engine with Frame or
 * Advance and read the results. PathSmoothing is checked on its own, without an engine.
 */
#include "game/behaviours/DoActions.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/behaviours/PathSmoothing.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/behaviours/BehaviourScene.h"

namespace {

class DoActionsTest : public BehaviourScene {
  protected:
    // A prop whose list shows "On" and hides "Off", then waits a second.
    DoActions* ShowHideThenWait() {
        SceneObject* root = Make(R"({ "name": "Prop",
          "components": [ { "type": "DoActions", "fields": { "actions": [
              { "type": "ShowHide", "shows": ["@On"], "hides": ["@Off"] },
              { "type": "Wait", "actionDuration": 1.0 } ] } } ],
          "children": [ { "name": "On", "active": false }, { "name": "Off" } ] })");
        auto* list = Get<DoActions>(root);
        list->beforeDoListActions.AddListener([this] { ++starts; });
        // Index 1 is the Wait. The listener goes on the list's own action, so it hears each run of
        // the list.
        list->actions[1].waitCompleted.AddListener([this] { waitEndedAt = Time::time; });
        list->actionsCompleted.AddListener([this] { ++ends; });
        return list;
    }

    // Both counts add up over all the runs within one test, so a second complete run brings them
    // to 2.
    int starts = 0;
    int ends = 0;
    // Stays negative until the wait reports, so a wait that never ends fails the timing check.
    double waitEndedAt = -1.0;
};

}  // namespace

TEST_F(DoActionsTest, ShowHideThenWaitSwitchesLateAndEndsOneFrameAfterTheWait) {
    DoActions* list = ShowHideThenWait();
    SceneObject* on = list->sceneObject()->FindChild("On");
    SceneObject* off = list->sceneObject()->FindChild("Off");
    const double start = Time::time;

    list->DoListActions();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(list->isActing);
    // The two steps, 0.04 s and then 0.02 s more, put one check on each side of the 0.05 s switch.
    Advance(0.04);
    EXPECT_FALSE(on->ActiveSelf()) << "the objects change 0.05 s after the start";
    EXPECT_TRUE(off->ActiveSelf());
    Advance(0.02);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    while (list->isActing && Time::time - start < 3.0) Frame();
    // The wait is timed from the start of the list: the show/hide before it reports at once and
    // does not hold it back for its own late switch.
    EXPECT_NEAR(waitEndedAt - start, 1.0, 0.05);
    // isActing drops in the frame the wait ends, a frame before actionsCompleted. Code that polls
    // isActing therefore sees the end before the listeners do.
    EXPECT_EQ(ends, 0) << "not in the frame the run ends";
    Frame();
    EXPECT_EQ(ends, 1);
    Advance(1.0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

// Each action starts in the frame the one before it reports, and the list reports one frame after
// its last action.
TEST_F(DoActionsTest, ActionsFollowInTheFrameOfTheReportAndTheListEndsOneFrameLater) {
    struct Case {
        const char* name;
        const char* actions;
        std::vector<long> waitsEnd;  // frames from the start to each wait's report
        long listEnds;               // frames from the start to actionsCompleted
    } cases[] = {
        {"three show/hides report at once",
         R"([{ "type": "ShowHide" }, { "type": "ShowHide" }, { "type": "ShowHide" }])",
         {},
         1},
        {"show/hide then a wait of 10 frames",
         R"([{ "type": "ShowHide" }, { "type": "Wait", "actionDuration": 0.16 }])",
         {10},
         11},
        {"two waits of 10 frames",
         R"([{ "type": "Wait", "actionDuration": 0.16 }, { "type": "Wait", "actionDuration": 0.16 }])",
         {10, 20},
         21},
    };
    // For the two waits, the first reports at frame 10, the second starts in that same frame and
    // reports at 20, and the list reports at 21. A frame lost between actions would give 21 and 22
    // instead. The counts depend on the engine's fixed step, since 0.16 s must take ten frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* root = Make(std::string(R"({ "name": "Prop", "components": [ { "type": "DoActions",
            "fields": { "actions": )") +
                                 c.actions + "} } ] }");
        auto* list = Get<DoActions>(root);
        ASSERT_TRUE(list);
        const long start = Time::frameCount;
        std::vector<long> waitsEnd;
        // Taken by reference so the listener lands on the list's action, not on a copy. Show/hides
        // never raise waitCompleted, so they add nothing to waitsEnd.
        for (InteractAction& a : list->actions)
            a.waitCompleted.AddListener([&] { waitsEnd.push_back(Time::frameCount - start); });
        long listEnds = -1;
        list->actionsCompleted.AddListener([&] { listEnds = Time::frameCount - start; });
        list->DoListActions();
        // The cap of 40 frames is well above the longest case, 21. A list that never reports
        // leaves listEnds at -1 and fails instead of hanging.
        for (int i = 0; i < 40 && listEnds < 0; ++i) Frame();
        EXPECT_EQ(waitsEnd, c.waitsEnd);
        EXPECT_EQ(listEnds, c.listEnds);
        // The listeners refer to locals of this pass of the loop, so the object goes before the
        // next case begins.
        Destroy(root);
        Frame();
    }
}

// The extra starts come 0.5 s and 0.8 s into a run of about one second. They neither restart it
// nor queue another: by 2.8 s there has still been one start and one end.
TEST_F(DoActionsTest, ASecondStartDuringARunIsIgnored) {
    DoActions* list = ShowHideThenWait();
    list->DoListActions();
    Advance(0.5);
    list->DoListActions();
    Advance(0.3);
    list->DoListActions();
    Advance(2.0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    // Once it is over, it can run again.
    list->DoListActions();
    Advance(2.0);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

// Deactivation has to clear isActing, or the restart would be ignored as a second start during a
// run. The stopped run never reports its end, which is why two starts give only one end.
TEST_F(DoActionsTest, DeactivationStopsARunWithoutLockingTheList) {
    DoActions* list = ShowHideThenWait();
    list->DoListActions();
    Advance(0.2);
    list->sceneObject()->SetActive(false);
    EXPECT_FALSE(list->isActing);
    list->sceneObject()->SetActive(true);
    list->DoListActions();
    Advance(2.0);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
}

TEST(PathSmoothingTest, AddsEvenSamplesBetweenPointsMoreThanTwoSegmentsApart) {
    struct Case {
        std::vector<glm::vec3> points;
        float segment;
        size_t expected;
    };
    // k is the span's length over the segment size, rounded down, and a span gains k - 1 samples
    // when k is at least 2. For length 1 and segment 0.15, 1 / 0.15 = 6.67 gives k = 6, so 5
    // samples plus the 2 ends make 7 points. A zero segment size must be handled before the
    // division.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}}, 0.15f, 7},                // k = 6: five samples between
        {{{0, 0, 0}, {0.25f, 0, 0}}, 0.15f, 2},            // k = 1: nothing added
        {{{0, 0, 0}, {0.31f, 0, 0}}, 0.15f, 3},            // k = 2: one sample
        {{{0, 0, 0}, {1, 0, 0}, {1, 0.1f, 0}}, 0.15f, 8},  // the short second span adds none
        {{{2, 2, 0}}, 0.15f, 1},
        {{{0, 0, 0}, {1, 0, 0}}, 0.0f, 2},  // no segment size: nothing added
    };
    for (const Case& c : cases) {
        const auto out = PathSmoothing::Smooth(c.points, c.segment);
        ASSERT_EQ(out.size(), c.expected) << c.points.size() << " points, last " << c.points.back().x;
        EXPECT_EQ(out.front(), c.points.front());
        EXPECT_EQ(out.back(), c.points.back());
    }
    // Samples run in order along a straight span and keep the input points.
    const auto out = PathSmoothing::Smooth({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.15f);
    // Each unit span adds 5 samples to the 3 input points, giving 13. The corner is stored once,
    // at index 6, and belongs to both spans.
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(out[6], glm::vec3(1, 0, 0));
    for (size_t i = 1; i < 6; ++i) EXPECT_GT(out[i].x, out[i - 1].x) << i;
    for (size_t i = 7; i < out.size(); ++i) EXPECT_GT(out[i].y, out[i - 1].y) << i;
}

TEST_F(DoActionsTest, MoveRunsThroughThePathToItsEndThenReports) {
    SceneObject* root = Make(R"({ "name": "Prop",
      "components": [ { "type": "InteractableObj" } ],
      "children": [ { "name": "Ball" },
                    { "name": "A", "transform": { "position": [1, 0, 0] } },
                    { "name": "B", "transform": { "position": [1, 2, 0] } } ] })");
    auto* obj = Get<InteractableObj>(root);
    InteractAction move;
    move.type = ActionType::Move;
    move.targetObj = root->FindChild("Ball");
    move.actionDuration = 1.0f;
    move.smoothLineMove = true;
    // The way from the origin through A to B is 1 + 2 = 3 long.
    move.targetTrans = {root->FindChild("A"), root->FindChild("B")};
    int reported = 0, callbacks = 0;
    move.moveCompleted.AddListener([&] { ++reported; });
    obj->DoAction(move, [&] {
        EXPECT_EQ(reported, 1) << "the move's event comes first";
        ++callbacks;
    });
    Advance(0.5);
    const glm::vec3 mid = root->FindChild("Ball")->transform.Position();
    // Along the straight legs x + y is the distance covered, from 0 to 3. Asking only for more
    // than 0.5 at half time leaves the easing and the smoothing free.
    EXPECT_GT(mid.x + mid.y, 0.5f);
    EXPECT_EQ(callbacks, 0);
    Advance(0.6);
    EXPECT_EQ(callbacks, 1);
    // An exact comparison: the move must finish on the last target itself, not merely close to it.
    EXPECT_EQ(root->FindChild("Ball")->transform.Position(), glm::vec3(1, 2, 0));
}

TEST_F(DoActionsTest, ScaleSnapsToItsStartOnlyWithATarget) {
    struct Case {
        bool withTarget;
        float expectedNow;
    };
    // With a target, the scale jumps to startValue 0.5 at once and grows to 1. Without one, the
    // component's own object is scaled, startValue is ignored, and it shrinks from its current 3
    // to 1.
    for (const Case c : {Case{true, 0.5f}, Case{false, 3.0f}}) {
        SceneObject* root = Make(R"({ "name": "Prop", "transform": { "scale": [3, 3, 3] },
          "components": [ { "type": "InteractableObj" } ],
          "children": [ { "name": "Lid", "transform": { "scale": [3, 3, 3] } }, { "name": "Blur" } ] })");
        auto* obj = Get<InteractableObj>(root);
        SceneObject* scaled = c.withTarget ? root->FindChild("Lid") : root;
        InteractAction scale;
        scale.type = ActionType::Scale;
        if (c.withTarget) scale.targetObj = scaled;
        scale.startValue = 0.5f;
        scale.endValue = 1.0f;
        scale.actionDuration = 0.5f;
        scale.blurObj = root->FindChild("Blur");
        int callbacks = 0;
        obj->DoAction(scale, [&] { ++callbacks; });
        EXPECT_FALSE(root->FindChild("Blur")->ActiveSelf()) << "the blur flips when the scale starts";
        EXPECT_EQ(scaled->transform.localScale, glm::vec3(c.expectedNow)) << c.withTarget;
        Advance(0.25);
        const float x = scaled->transform.localScale.x;
        // The scale grows in one case and shrinks in the other, so the bounds are ordered with min
        // and max: 0.5 to 1, or 1 to 3.
        EXPECT_TRUE(x > std::min(c.expectedNow, 1.0f) && x < std::max(c.expectedNow, 1.0f)) << x;
        Advance(0.3);
        EXPECT_EQ(scaled->transform.localScale, glm::vec3(1.0f));
        EXPECT_EQ(callbacks, 1);
        Destroy(root);
        Frame();
    }
}

TEST_F(DoActionsTest, FadeReachesEveryVisibleSpriteBelowItsObjects) {
    SceneObject* root = Make(R"({ "name": "Prop",
      "components": [ { "type": "InteractableObj" } ],
      "children": [ { "name": "Cloud", "children": [
          { "name": "A", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "B", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "C", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Hidden", "active": false, "components": [ { "type": "SpriteRenderer" } ] } ] } ] })");
    auto* obj = Get<InteractableObj>(root);
    InteractAction fade;
    fade.type = ActionType::Fade;
    fade.fadeFrom = 1.0f;
    fade.fadeTo = 0.0f;
    fade.actionDuration = 0.5f;
    fade.objsToFade = {root->FindChild("Cloud")};
    // Set to something other than fadeFrom, so the next check shows that the fade writes its start
    // value at once instead of fading from the current alpha.
    for (const char* n : {"Cloud/A", "Cloud/B", "Cloud/C"}) Get<SpriteRenderer>(root, n)->SetAlpha(0.3f);
    int callbacks = 0;
    obj->DoAction(fade, [&] { ++callbacks; });
    for (const char* n : {"Cloud/A", "Cloud/B", "Cloud/C"})
        EXPECT_EQ(Get<SpriteRenderer>(root, n)->Alpha(), 1.0f) << n << " starts from fadeFrom";
    Advance(0.25);
    const float a = Get<SpriteRenderer>(root, "Cloud/A")->Alpha();
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 1.0f);
    // The sprites must stay in step, so their alphas are compared exactly in mid-fade.
    EXPECT_EQ(Get<SpriteRenderer>(root, "Cloud/B")->Alpha(), a);
    EXPECT_EQ(Get<SpriteRenderer>(root, "Cloud/C")->Alpha(), a);
    EXPECT_EQ(callbacks, 0);
    Advance(0.3);
    for (const char* n : {"Cloud/A", "Cloud/B", "Cloud/C"})
        EXPECT_EQ(Get<SpriteRenderer>(root, n)->Alpha(), 0.0f);
    EXPECT_EQ(Get<SpriteRenderer>(root, "Cloud/Hidden")->Alpha(), 1.0f) << "inactive sprites are left alone";
    // One callback for the whole fade, not one for each of the three sprites.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(DoActionsTest, RotateAndCustomActionReportAfterTheirDuration) {
    SceneObject* root = Make(R"({ "name": "Prop", "components": [ { "type": "InteractableObj" } ] })");
    auto* obj = Get<InteractableObj>(root);
    InteractAction rotate;
    rotate.type = ActionType::Rotate;
    rotate.targetAngle = 90.0f;
    rotate.actionDuration = 0.5f;
    InteractAction custom;
    custom.type = ActionType::CustomAction;
    custom.actionDuration = 0.5f;
    int fired = 0, rotated = 0, callbacks = 0;
    custom.customAction.AddListener([&] { ++fired; });
    rotate.rotateCompleted.AddListener([&] { ++rotated; });
    // Both run at the same time on one component, and neither may cancel the other: two callbacks
    // are expected. The rotate has no targetObj, so it turns the component's own object.
    obj->DoAction(rotate, [&] { ++callbacks; });
    obj->DoAction(custom, [&] { ++callbacks; });
    EXPECT_EQ(fired, 1) << "a custom action fires at once";
    // The custom action's event fires at the start, but its callback still waits out the 0.5 s:
    // none at 0.45 s, both by 0.55 s.
    Advance(0.45);
    EXPECT_EQ(callbacks, 0);
    Advance(0.1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(rotated, 1);
    EXPECT_NEAR(root->transform.EulerAngles().z, 90.0f, 0.01f);
}
