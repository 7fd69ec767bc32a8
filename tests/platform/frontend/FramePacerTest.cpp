// Frame pacing of the window: half the rate only while the picture drifts a pixel at a time, the
// full rate back at once on input or real motion.
#include "platform/frontend/FramePacer.h"

#include <gtest/gtest.h>

#include "platform/render/FrameChange.h"

namespace {

using Calls = std::vector<DrawContext::Call>;

// The first number in each call changes with its content (2 becomes 4, 3 becomes 5), which is how
// a colour change counts as changed with a shift of 0. The shift is taken per edge, not from the
// size: the grown button goes from 100..376 to 99..377, so it is 2 wider but its maxShift is 1. An
// added call leaves maxShift at 0, yet the frame is not small, so the shift alone never decides
// that.
TEST(FrameChange, MeasuresHowFarChangedCallsMoved) {
    const Calls before = {{1, {0, 0, 540, 960}}, {2, {100, 500, 276, 92}}, {3, {140, 570, 250, 60}}};
    struct Case {
        const char* name;
        Calls after;
        bool changed, sameCalls;
        int maxShift;
        bool small;
    };
    const Case cases[] = {
        {"the same frame", before, false, true, 0, true},
        {"a button grows by a pixel",
         {{1, {0, 0, 540, 960}}, {4, {99, 500, 278, 92}}, {3, {140, 570, 250, 60}}},
         true,
         true,
         1,
         true},
        {"a colour changes in place",
         {{1, {0, 0, 540, 960}}, {4, {100, 500, 276, 92}}, {3, {140, 570, 250, 60}}},
         true,
         true,
         0,
         true},
        {"a text jumps 6 pixels",
         {{1, {0, 0, 540, 960}}, {2, {100, 500, 276, 92}}, {5, {146, 570, 250, 60}}},
         true,
         true,
         6,
         false},
        {"a popup appears", {before[0], before[1], before[2], {9, {0, 0, 10, 10}}}, true, false, 0, false},
    };
    for (const Case& c : cases) {
        const FrameChange f = FrameChange::Between(before, c.after);
        EXPECT_EQ(f.changed, c.changed) << c.name;
        EXPECT_EQ(f.sameCalls, c.sameCalls) << c.name;
        EXPECT_EQ(f.maxShift, c.maxShift) << c.name;
        EXPECT_EQ(f.Small(), c.small) << c.name;
    }
}

// Sets just the two fields that make a one-pixel change; the rest keep their defaults, as in the
// unchanged FrameChange{} that Frames sends.
FrameChange Drift() {
    FrameChange f;
    f.changed = true;
    f.maxShift = 1;
    return f;
}

// Built on Drift so that the two differ in the shift alone: 4 pixels is past what the pacer lets
// go on at half the rate.
FrameChange Jump() {
    FrameChange f = Drift();
    f.maxShift = 4;
    return f;
}

// Notes `frames` frames at 60 a second, every `every`-th one with `change`, the others unchanged.
void Frames(FramePacer& p, int frames, int every, const FrameChange& change) {
    // Counting from 1 puts the change at the end of each group: `every` 2 changes frames 2, 4, 6,
    // and `every` 1 changes them all.
    for (int i = 1; i <= frames; ++i) p.Note(i % every == 0 ? change : FrameChange{}, 60);
}

TEST(FramePacer, HalvesTheRateOnlyAfterASecondOfDrift) {
    FramePacer p;
    EXPECT_DOUBLE_EQ(p.Interval(60), 1.0 / 60);
    Frames(p, 59, 2, Drift());
    EXPECT_FALSE(p.Calm()) << "a second has not passed";
    // The sixtieth frame completes the second at 60 a second. It is an unchanged one, so only the
    // passing of time can turn the pacer calm here.
    Frames(p, 1, 1, FrameChange{});
    EXPECT_TRUE(p.Calm()) << "a pixel every other frame";
    EXPECT_DOUBLE_EQ(p.Interval(60), 2.0 / 60);

    FramePacer still;
    Frames(still, 60, 1, FrameChange{});
    EXPECT_TRUE(still.Calm()) << "nothing changed at all";
}

// Both runs last 180 frames, three times the second that calm needs, so a pacer that is still not
// calm has refused the motion and is not just short of frames. The jumpy run also ends on a jump,
// as 180 divides by 10.
TEST(FramePacer, KeepsTheFullRateForMotionThatHalvingWouldShow) {
    FramePacer busy;
    Frames(busy, 180, 1, Drift());
    EXPECT_FALSE(busy.Calm()) << "a pixel every frame would step two at half the rate";

    FramePacer jumpy;
    Frames(jumpy, 180, 10, Jump());
    EXPECT_FALSE(jumpy.Calm()) << "an occasional jump of several pixels";
}

TEST(FramePacer, InputAndRealMotionBringTheFullRateBackAtOnce) {
    FramePacer p;
    Frames(p, 60, 3, Drift());
    ASSERT_TRUE(p.Calm());
    // Frame 60 drifted too, as 60 divides by 3, so this makes two drifting frames in a row; that
    // alone must not end the calm.
    p.Note(Drift(), 60);
    EXPECT_TRUE(p.Calm()) << "the drift goes on";
    p.Note(Jump(), 60);
    EXPECT_FALSE(p.Calm());

    // The jump ended the calm, so it takes another full second of slow drift to earn it back
    // before Wake can be tried.
    Frames(p, 60, 3, Drift());
    ASSERT_TRUE(p.Calm());
    p.Wake();
    EXPECT_FALSE(p.Calm());
    EXPECT_DOUBLE_EQ(p.Interval(60), 1.0 / 60);
}

}  // namespace
