/*
 * Drives a point-to-point mover through a simulated scene and checks where its walker stands, and
 * which way it faces, at chosen moments. MakeMover builds the scene from a MoverSetup and notes
 * the time in `start`; RunTo then steps frames until that much time has passed, and X and ScaleX
 * read the walker. Times given to RunTo have to rise until `start` is set again, since a moment
 * already gone runs no frame. The flip arithmetic is checked alone, without a scene.
 */
#include "game/behaviours/MoveObjBetween2Point.h"

#include <gtest/gtest.h>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "tests/game/behaviours/BehaviourScene.h"

namespace {

// The tests fill this by position, as in {"Yoyo", true, true}, so the field order matters:
// swapping the two bools would still compile and would trade loop for stopWhenGameFinish. Fields
// left out keep these defaults.
struct MoverSetup {
    const char* moveType = "Yoyo";
    bool loop = true;
    bool stopWhenGameFinish = false;
    glm::vec3 pos2{2, 0, 0};
    float delayStart = 0.0f;
};

class MoveObjBetween2PointTest : public BehaviourScene {
  protected:
    // A step that sums exactly, so legs and rests end on the frame they are due.
    void SetUp() override {
        // 1/64 is a power of two, so 64 steps add up to exactly 1.0 and sums of steps carry no
        // rounding error.
        engine.fixedStep = 1.0 / 64.0;
        BehaviourScene::SetUp();
    }
    // An anchor at the origin moving its child "Walker" between (0, 0, 0) and pos2 at one unit a
    // second, resting a second at each end and flipping in x.
    MoveObjBetween2Point* MakeMover(const MoverSetup& s) {
        const std::string json = R"({ "name": "Anchor",
          "components": [ { "type": "MoveObjBetween2Point", "fields": {
              "_moveType": ")" + std::string(s.moveType) +
                                 R"(", "loop": )" + (s.loop ? "true" : "false") +
                                 R"(, "objToMove": "@Walker", "pos1": [0, 0, 0], "pos2": [)" +
                                 std::to_string(s.pos2.x) + ", " + std::to_string(s.pos2.y) + R"(, 0],
              "moveSpeed": 1, "sleepBetweenMoves": 1, "flipWhenReturn": true, "flip": "X",
              "DelayStart": )" + std::to_string(s.delayStart) +
                                 R"(, "stopWhenGameFinish": )" + (s.stopWhenGameFinish ? "true" : "false") +
                                 R"( } } ],
          "children": [ { "name": "Walker", "transform": { "scale": [1, 1, 1] } } ] })";
        SceneObject* root = Make(json);
        // Taken once the scene is built, so RunTo counts from the mover's creation. When a test
        // makes two movers, the later one sets it for both.
        start = Time::time;
        return Get<MoveObjBetween2Point>(root);
    }
    // Runs to `seconds` after the mover was made.
    void RunTo(double seconds) {
        while (Time::time - start < seconds - 1e-6) Frame();
    }
    SceneObject* Walker(MoveObjBetween2Point* m) { return m->objToMove.Get(); }
    float X(MoveObjBetween2Point* m) { return Walker(m)->transform.Position().x; }
    float ScaleX(MoveObjBetween2Point* m) { return Walker(m)->transform.localScale.x; }

    // RunTo measures from here. A moment that is no multiple of 1/64 lands on the next frame: 2.2
    // stops at 141/64, about 2.203.
    double start = 0.0;
};

// One expected reading, `at` seconds after creation: the walker's world x, and its local x scale,
// whose sign shows the flip.
struct Sample {
    double at;
    float x;
    float scaleX;
};

}  // namespace

TEST_F(MoveObjBetween2PointTest, TimelinesOfBothMoveTypes) {
    struct Case {
        const char* moveType;
        std::vector<Sample> samples;
    };
    // Samples at 2.4 and 2.6 straddle the flip due at 2.5, halfway through the rest from 2 to 3.
    // For "Straitgh", the sample at 3.0 falls on the very frame the rest ends, with the walker
    // already back at 0, so it depends on the exact step.
    const Case cases[] = {
        // 2 s out, 1 s rest with the flip halfway, 2 s back, 1 s rest with the flip, and again.
        {"Yoyo",
         {{0.0, 0, 1},
          {1.0, 1, 1},
          {2.2, 2, 1},
          {2.4, 2, 1},
          {2.6, 2, -1},
          {2.9, 2, -1},
          {4.0, 1, -1},
          {5.2, 0, -1},
          {5.6, 0, 1},
          {7.0, 1, 1}}},
        // 2 s out, 1 s rest, then from the start again; it never flips.
        {"Straitgh", {{1.0, 1, 1}, {2.5, 2, 1}, {2.9, 2, 1}, {3.0, 0, 1}, {4.0, 1, 1}, {5.5, 2, 1}}},
    };
    for (const Case& c : cases) {
        MoveObjBetween2Point* m = MakeMover({c.moveType});
        for (const Sample& s : c.samples) {
            RunTo(s.at);
            EXPECT_NEAR(X(m), s.x, 1e-3f) << c.moveType << " at " << s.at;
            EXPECT_EQ(ScaleX(m), s.scaleX) << c.moveType << " at " << s.at;
        }
        // The mover goes and a frame passes before the next case builds its own Anchor and
        // restarts the clock.
        Destroy(m->sceneObject());
        Frame();
    }
}

TEST_F(MoveObjBetween2PointTest, WithoutLoopOneCycleEndsAtTheRightPoint) {
    struct Case {
        const char* moveType;
        float endX;
        bool returning;
    };
    // Eight seconds outlast the longer cycle: a yoyo needs 2 out, 1 rest, 2 back and 1 rest, six
    // in all. `returning` is the direction of the last leg, which stays set after the coroutine
    // ends.
    for (const Case c : {Case{"Yoyo", 0.0f, true}, Case{"Straitgh", 2.0f, false}}) {
        MoveObjBetween2Point* m = MakeMover({c.moveType, false});
        RunTo(8.0);
        EXPECT_EQ(X(m), c.endX) << c.moveType;
        EXPECT_FALSE(m->moveCo.IsRunning()) << c.moveType;
        EXPECT_EQ(m->isReturning, c.returning) << c.moveType;
        // Four more seconds would be enough for another leg to show if the mover had started over.
        RunTo(12.0);
        EXPECT_EQ(X(m), c.endX) << c.moveType << " stays";
        Destroy(m->sceneObject());
        Frame();
    }
}

TEST_F(MoveObjBetween2PointTest, APauseMidLegThenAResumeFinishesTheLegAndGoesOnAsAYoyo) {
    for (const char* type : {"Yoyo", "Straitgh"}) {
        MoveObjBetween2Point* m = MakeMover({type});
        RunTo(1.0);
        m->PauseMovementCoroutine();
        // A pause leaves the handle empty, a stronger condition than the "not running" checked
        // after a cycle that ended by itself.
        EXPECT_TRUE(m->moveCo.IsEmpty());
        const float stoppedAt = X(m);
        RunTo(2.5);
        EXPECT_EQ(X(m), stoppedAt) << type << " stays while paused";

        LogCapture log;
        start = Time::time;  // times below count from the resume
        m->ResumeMovementCoroutine();
        EXPECT_TRUE(log.Contains("Resume move coroutine"));
        m->ResumeMovementCoroutine();  // already moving: nothing
        EXPECT_EQ(log.Count("Resume move coroutine"), 1);
        // Counted from the resume at x = 1: the far end is reached at 1, the rest lasts until 2,
        // the way back ends at 4, the next rest at 5, the far end comes again at 7 and the return
        // starts at 8. So 8.5 finds x = 1.5 on the way back.
        RunTo(0.5);
        EXPECT_NEAR(X(m), stoppedAt + 0.5f, 1e-3f)
            << type << " finishes the outward leg from where it stopped";
        RunTo(1.5);
        EXPECT_NEAR(X(m), 2.0f, 1e-3f) << type << " rests at the far end";
        RunTo(3.0);
        EXPECT_NEAR(X(m), 1.0f, 1e-3f) << type << " comes back";
        EXPECT_TRUE(m->isReturning);
        RunTo(4.5);
        EXPECT_NEAR(X(m), 0.0f, 1e-3f) << type;
        RunTo(6.0);
        EXPECT_NEAR(X(m), 1.0f, 1e-3f) << type << " goes out again as a yoyo";
        RunTo(8.5);
        EXPECT_NEAR(X(m), 1.5f, 1e-3f) << type << " and back";
        Destroy(m->sceneObject());
        Frame();
    }
}

TEST_F(MoveObjBetween2PointTest, GameFinishStopsOnlyTheMoversThatAskForIt) {
    MoveObjBetween2Point* stopping = MakeMover({"Yoyo", true, true});
    MoveObjBetween2Point* going = MakeMover({"Yoyo", true, false});
    RunTo(1.0);
    EventDispacher::Dispatch(EventName::GameFinish);
    const float stoppedAt = X(stopping);
    EXPECT_NEAR(stoppedAt, 1.0f, 0.05f);
    RunTo(2.0);
    EXPECT_EQ(X(stopping), stoppedAt);
    EXPECT_TRUE(stopping->moveCo.IsEmpty());
    EXPECT_NEAR(X(going), 2.0f, 0.05f);

    // A deactivated mover has left the event; a reactivated one listens again and starts over.
    const size_t listening = EventDispacher::ListenerCount(EventName::GameFinish);
    // The count is compared with itself, one less and then restored, so the check holds however
    // many other listeners there are.
    stopping->sceneObject()->SetActive(false);
    EXPECT_EQ(EventDispacher::ListenerCount(EventName::GameFinish), listening - 1);
    stopping->sceneObject()->SetActive(true);
    EXPECT_EQ(EventDispacher::ListenerCount(EventName::GameFinish), listening);
    // No frame runs between activation and this check, so the walker is put back at pos1 during
    // activation itself.
    EXPECT_EQ(X(stopping), 0.0f);
}

TEST_F(MoveObjBetween2PointTest, GameFinishDuringTheStartDelayKeepsItStill) {
    // Left alone, this mover would start at 1.0 and stand at x = 2 by 3.0. The event comes at 0.5,
    // while nothing moves yet, so x = 0 shows that the pending start was dropped too.
    MoveObjBetween2Point* m = MakeMover({"Yoyo", true, true, {2, 0, 0}, 1.0f});
    RunTo(0.5);
    EventDispacher::Dispatch(EventName::GameFinish);
    RunTo(3.0);
    EXPECT_EQ(X(m), 0.0f);
    EXPECT_FALSE(m->moveCo.IsRunning());
}

TEST_F(MoveObjBetween2PointTest, MovingTheAnchorShiftsTheNextLeg) {
    MoveObjBetween2Point* m = MakeMover({"Yoyo"});
    RunTo(1.0);
    m->sceneObject()->transform.SetPosition({0, 3, 0});
    // The walker is a child, so it moves with the anchor; the running leg keeps its world end points.
    RunTo(2.5);
    EXPECT_EQ(Walker(m)->transform.Position(), glm::vec3(2, 0, 0));
    // One second into the leg back, y is already 3: the leg runs from (2, 3, 0) to (0, 3, 0), not
    // slantwise from the old rest point, where y would still be below 3.
    RunTo(4.0);
    EXPECT_NEAR(Walker(m)->transform.Position().y, 3.0f, 1e-5f) << "the leg back runs from the moved anchor";
    EXPECT_NEAR(X(m), 1.0f, 0.05f);
    RunTo(5.5);
    EXPECT_EQ(Walker(m)->transform.Position(), glm::vec3(0, 3, 0));
}

TEST_F(MoveObjBetween2PointTest, CoincidentPointsEndTheLegAtOnce) {
    MoveObjBetween2Point* m = MakeMover({"Yoyo", true, false, {0, 0, 0}});
    EXPECT_EQ(X(m), 0.0f);
    EXPECT_EQ(ScaleX(m), 1.0f);
    // With no distance to cover, the rest begins at once and its flip is due at about 0.5.
    RunTo(0.6);
    EXPECT_EQ(ScaleX(m), -1.0f) << "the rest began with the first frame";
    // The first rest ends near 1.0 and the leg back takes no time either, so 1.6 falls in the
    // second rest, with the return still the current direction.
    RunTo(1.6);
    EXPECT_TRUE(m->isReturning);
}

// A flip on one axis also sets z to 0, while Both negates all three: (2, 3, 4) becomes (-2, 3, 0)
// for X and (-2, -3, -4) for Both.
TEST(MoveObjBetween2PointFlipTest, MirrorsAndTheZRule) {
    struct Case {
        FlipEnum flip;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {FlipEnum::X, {-2, 3, 0}}, {FlipEnum::Y, {2, -3, 0}}, {FlipEnum::Both, {-2, -3, -4}}};
    for (const Case& c : cases)
        EXPECT_EQ(MoveObjBetween2Point::Flipped({2, 3, 4}, c.flip), c.expected) << int(c.flip);
}
