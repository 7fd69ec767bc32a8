// Hints on the real levels: the hand's cycle, stepping along the hint, abandoning it, silent steps and
// repeated requests.
#include <gtest/gtest.h>

#include "game/Hand.h"
#include "game/HandUI.h"
#include "game/Hint.h"
#include "platform/content/Resources.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Image.h"
#include "tests/support/BoardScene.h"

namespace {


class HintTest : public BoardScene {
  protected:
    HandUI* Hand() const { return gamePlay->tutorialHand.Get(); }
    bool HandShown() const { return Hand()->sceneObject()->ActiveInHierarchy(); }
    glm::vec3 HandAt() const { return Hand()->transform().Position(); }
    glm::vec3 IconAt(const char* item) const {
        return Item(item)->itemInGameUI->itemIcon->transform().Position();
    }
    bool StepShown(const char* step) const { return Active(std::string("Hints/") + step); }
    void Place(const char* item, const char* slot) { Drag(ButtonOf(Item(item)), SlotAt(Slot(slot))); }
    // Runs until `done`, failing when it takes longer than `limit`; the seconds it took.
    double Until(const std::function<bool()>& done, double limit = 10.0) {
        const double s = SecondsUntil(done, limit);
        EXPECT_GE(s, 0.0) << "never happened";
        return s;
    }
};

}  // namespace

TEST_F(HintTest, LevelOneShowsItsHandAtOnceAndRepeatsTheCycle) {
    LogCapture log;
    Level* board = LoadLevel(1);
    EXPECT_TRUE(board->isShowingHint);
    EXPECT_TRUE(board->hintShowed);
    EXPECT_TRUE(StepShown("Step1"));
    EXPECT_TRUE(log.Contains("Showed Hint Step1", LogLevel::Info));
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(gamePlay->btnHint->ActiveSelf());  // level 1 has no hint button

    // The distance the hand travels, in world units: from the hat's bar icon to the head's arrow.
    const glm::vec2 iconScreen = RectTransform::CanvasToScreen(glm::vec2(IconAt("Hat")));
    const glm::vec2 arrowScreen = ScreenOf(Slot("Head")->arrow->transform.Position());
    const double travel = glm::distance(iconScreen, arrowScreen) / 100.0 * 0.15;
    ASSERT_GT(travel, 0.5);

    // Each phase is timed from the end of the one before: the wait, the press, the travel, the rest,
    // and for the second cycle the pause between cycles plus the wait.
    double last = Time::time - kFrame;  // the level started in the last frame
    auto phase = [&](const std::function<bool()>& done) {
        Until(done);
        const double took = Time::time - last;
        last = Time::time;
        return took;
    };
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_NEAR(phase([&] { return HandShown(); }), cycle == 0 ? 0.25 : 0.5, 2 * kFrame);
        EXPECT_NEAR(glm::distance(HandAt(), IconAt("Hat")), 0.0f, 0.5f);  // pressing on the bar icon
        EXPECT_NEAR(phase([&] { return glm::distance(HandAt(), IconAt("Hat")) > 0.5f; }), 0.6, 2 * kFrame);
        EXPECT_NEAR(phase([&] {
                        return glm::distance(RectTransform::CanvasToScreen(glm::vec2(HandAt())),
                                             arrowScreen) < 0.5f;
                    }),
                    travel, 2 * kFrame);
        EXPECT_NEAR(phase([&] { return !HandShown(); }), 0.5, 2 * kFrame);
    }
    EXPECT_EQ(log.Count("Showed Hint "), 1);
}

TEST_F(HintTest, FollowingTheHintShowsEachNextStepAQuarterSecondAfterTheRightPlacement) {
    Level* board = LoadLevel(3);
    EXPECT_FALSE(board->isShowingHint);  // only level 1 starts with it
    gc->UseHint();
    EXPECT_TRUE(StepShown("Step1"));

    const char* steps[][3] = {{"SunHat", "Girl", "Step2"}, {"Sunglasses", "Boy", "Step3"}};
    for (int i = 0; i < 2; ++i) {
        const auto& s = steps[i];
        Place(s[0], s[1]);
        EXPECT_EQ(board->CurrentHintStep, i + 1);
        EXPECT_FALSE(StepShown(i == 0 ? "Step1" : "Step2"));
        EXPECT_FALSE(StepShown(s[2]));
        EXPECT_NEAR(Until([&] { return StepShown(s[2]); }), 0.25, 2 * kFrame) << s[2];
        EXPECT_TRUE(board->isShowingHint);
    }
    Place("Bucket", "Sand");
    EXPECT_EQ(board->CurrentHintStep, 3);
    EXPECT_FALSE(board->hintShowed);
    EXPECT_FALSE(board->isShowingHint);
    for (const char* step : {"Step1", "Step2", "Step3"}) EXPECT_FALSE(StepShown(step)) << step;
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(board->reloadLevelToShowHint);
}

TEST_F(HintTest, AWrongPlacementHidesTheHintAndTheNextRequestReloadsTheLevel) {
    Level* board = LoadLevel(3);
    gc->UseHint();
    engine.Advance(1.0);  // the hand is on its way
    ASSERT_TRUE(HandShown());
    LogCapture log;
    Place("Sunglasses", "Girl");
    EXPECT_TRUE(log.Contains("reloadLevelToShowHint", LogLevel::Info));
    EXPECT_TRUE(board->reloadLevelToShowHint);
    EXPECT_FALSE(board->isShowingHint);
    EXPECT_FALSE(StepShown("Step1"));
    EXPECT_FALSE(HandShown());
    engine.Advance(2.0);
    EXPECT_FALSE(HandShown());  // the cycle stopped with its step

    gc->UseHint();
    engine.RunFrames(1);
    Level* fresh = Board();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, board);
    EXPECT_FALSE(fresh->reloadLevelToShowHint);
    EXPECT_TRUE(Slot("Girl")->isEmpty());
    EXPECT_FALSE(fresh->isShowingHint);
    EXPECT_NEAR(Until([&] { return StepShown("Step1"); }) + kFrame, 0.5, 2 * kFrame);
    EXPECT_EQ(fresh->CurrentHintStep, 0);
    EXPECT_TRUE(fresh->isShowingHint);
}

TEST_F(HintTest, RightPlacementsWithoutAHintAdvanceTheStepSilently) {
    Level* board = LoadLevel(3);
    Place("SunHat", "Girl");
    EXPECT_EQ(board->CurrentHintStep, 1);
    EXPECT_FALSE(StepShown("Step1") || StepShown("Step2"));
    EXPECT_FALSE(board->reloadLevelToShowHint);

    gc->UseHint();
    EXPECT_TRUE(StepShown("Step2"));
    EXPECT_FALSE(StepShown("Step1"));
}

TEST_F(HintTest, ASecondRequestWhileTheHintRunsDoesNotRestartIt) {
    LogCapture log;
    Level* board = LoadLevel(3);
    gc->UseHint();
    engine.Advance(1.2);
    ASSERT_TRUE(HandShown());
    const glm::vec3 at = HandAt();
    gc->UseHint();
    EXPECT_EQ(log.Count("Showed Hint "), 1);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(HandAt(), at);
    engine.RunFrames(1);
    EXPECT_NE(HandAt(), at);  // still travelling, not back at the bar
    EXPECT_TRUE(board->isShowingHint);
    EXPECT_EQ(board->CurrentHintStep, 0);
}

namespace {

// A hand on a real rig: "jump" plays the press, "idle" the drag.
template <typename H, typename Anim>
H* MakeHand(Engine& engine, const char* name) {
    SceneObject* o = engine.GetScene().CreateObject(name);
    Anim* anim = o->AddComponent<Anim>();
    anim->skeletonDataAsset = Resources::Load<SkeletonData>("Skeletons/Test/Blob");
    anim->Initialize(true);
    H* hand = o->AddComponent<H>();
    hand->anim = Ref<Anim>(anim);
    hand->start = "jump";
    hand->move = "idle";
    return hand;
}

template <typename H>
std::shared_ptr<TrackEntry> Current(H* hand) {
    return hand->anim->AnimationState()->GetCurrent(0);
}

}  // namespace

TEST(HandTest, PressAndDragAnimationsOnTrackZero) {
    Engine engine;
    HandUI* ui = MakeHand<HandUI, SkeletonGraphic>(engine, "HandUI");
    ::Hand* world = MakeHand<::Hand, SkeletonAnimation>(engine, "Hand");
    ASSERT_TRUE(ui->anim->AnimationState() && world->anim->AnimationState());

    ui->PlayAnimStart(false);
    world->PlayAnimStart(false);
    EXPECT_TRUE(ui->IsPlayingAnimation("jump") && world->IsPlayingAnimation("jump"));
    EXPECT_FALSE(Current(ui)->loop);
    Current(ui)->time = Current(world)->time = 0.2f;
    ui->PlayAnimStart(true);     // the UI hand starts the press again
    world->PlayAnimStart(true);  // the scene hand leaves a press that plays
    EXPECT_FLOAT_EQ(Current(ui)->time, 0.0f);
    EXPECT_TRUE(Current(ui)->loop);
    EXPECT_FLOAT_EQ(Current(world)->time, 0.2f);

    Current(ui)->time = 0.2f;
    ui->PlayAnimClick();  // already pressing: nothing changes
    EXPECT_FLOAT_EQ(Current(ui)->time, 0.2f);

    ui->PlayAnimMove();
    EXPECT_TRUE(ui->IsPlayingAnimation("idle"));
    EXPECT_FALSE(ui->IsPlayingAnimation("jump"));
    EXPECT_TRUE(Current(ui)->loop);
    EXPECT_FLOAT_EQ(Current(ui)->time, 0.0f);
    Current(ui)->time = 0.3f;
    ui->PlayAnimMove();  // already dragging: nothing changes
    EXPECT_FLOAT_EQ(Current(ui)->time, 0.3f);
}
