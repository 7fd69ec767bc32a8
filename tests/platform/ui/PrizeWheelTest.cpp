#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/PrizeWheel.h"
#include "tests/support/SceneTest.h"

namespace {

std::vector<WheelPiece> Pieces(const std::vector<float>& chances) {
    std::vector<WheelPiece> pieces(chances.size());
    for (size_t i = 0; i < chances.size(); ++i) pieces[i].chance = chances[i];
    PrizeWheel::ComputeWeights(pieces);
    return pieces;
}

}  // namespace

// Over many draws with a fixed seed a piece of chance 0 never wins while another has a chance, and
// every other piece wins about its share (within three standard deviations).
TEST(PrizeWheelPick, FollowsTheChancesAndNeverPicksAZeroChancePiece) {
    const std::vector<float> chances = {0.0f, 30.0f, 0.0f, 15.0f, 10.0f, 0.0f, 40.0f, 5.0f};
    const std::vector<WheelPiece> pieces = Pieces(chances);
    std::mt19937_64 random(2027);
    const int n = 10000;
    std::vector<int> wins(chances.size(), 0);
    for (int i = 0; i < n; ++i) ++wins[size_t(PrizeWheel::PickIndex(pieces, random))];
    const double total = 100.0;
    for (size_t i = 0; i < chances.size(); ++i) {
        if (chances[i] == 0.0f) {
            EXPECT_EQ(wins[i], 0) << "piece " << i;
            continue;
        }
        const double p = chances[i] / total;
        const double sd = std::sqrt(n * p * (1.0 - p));
        EXPECT_NEAR(wins[i], n * p, 3.0 * sd) << "piece " << i;
    }
}

// A zero-chance piece that the running weights land on (the first piece at r = 0, the sums tie) is
// replaced by a piece with a chance; with no chance anywhere the first piece is taken.
TEST(PrizeWheelPick, ZeroChanceRulesAtTheEdges) {
    std::mt19937_64 random(1);
    const std::vector<WheelPiece> leading = Pieces({0.0f, 0.0f, 1.0f});
    for (int i = 0; i < 200; ++i) EXPECT_EQ(PrizeWheel::PickIndex(leading, random), 2);
    const std::vector<WheelPiece> none = Pieces({0.0f, 0.0f});
    EXPECT_EQ(PrizeWheel::PickIndex(none, random), 0);
    EXPECT_EQ(PrizeWheel::PickIndex({}, random), -1);
}

class PrizeWheelTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        root = Make(R"({ "name": "Wheel", "components": [ { "type": "PrizeWheel", "fields": {
            "circle": "@Circle", "spinDuration": 2, "turns": 3,
            "pieces": [ { "chance": 0 }, { "chance": 0 }, { "chance": 0 }, { "chance": 1 } ] } } ],
          "children": [ { "name": "Circle" } ] })");
        wheel = root->GetComponent<PrizeWheel>();
        circle = root->FindChild("Circle");
    }
    float Angle() const { return circle->transform.LocalEulerAngles().z; }
    SceneObject* root = nullptr;
    SceneObject* circle = nullptr;
    PrizeWheel* wheel = nullptr;
};

// A spin starts at once, ignores a second one while it turns, eases in and out (slow, fast, slow)
// and ends with the picked piece under the pointer at the top.
TEST_F(PrizeWheelTest, TurnsInAndOutOntoThePickedPieceAndIgnoresASpinWhileTurning) {
    int starts = 0, ends = 0, picked = -1;
    wheel->onSpinStart = [&] { ++starts; };
    wheel->onSpinEnd = [&](WheelPiece& p) {
        ++ends;
        picked = p.index;
    };
    ASSERT_TRUE(wheel->Spin());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(wheel->Spin());
    EXPECT_EQ(starts, 1);
    const float total = wheel->EndAngle(3);
    EXPECT_FLOAT_EQ(total, -(3 * 360.0f + 90.0f));  // piece 3 sits 270 degrees clockwise from the top
    // The turn so far, unwrapped from the circle's angle frame by frame.
    float turned = 0.0f, last = Angle(), early = 0.0f, middle = 0.0f;
    const double start = Time::time;
    while (ends == 0 && Time::time - start < 3.0) {
        engine.Step(engine.fixedStep);
        float step = Angle() - last;
        last = Angle();
        step = std::remainder(step, 360.0f);
        turned += step;
        if (Time::time - start <= 0.2) early = std::fabs(turned);
        if (Time::time - start <= 1.0) middle = std::fabs(turned);
    }
    ASSERT_EQ(ends, 1);
    EXPECT_LT(early, 0.05f * std::fabs(total));  // in: a slow start
    EXPECT_NEAR(middle, 0.5f * std::fabs(total), 0.06f * std::fabs(total));
    EXPECT_NEAR(turned, total, 0.5f);
    EXPECT_EQ(picked, 3);
    EXPECT_FALSE(wheel->IsSpinning());
    // Where piece 3 now points: its rest angle (270 clockwise) plus the turn comes back to the top.
    const float rest = std::fmod(270.0f - Angle(), 360.0f);
    EXPECT_NEAR(std::fmod(rest + 360.0f, 360.0f), 0.0f, 0.01f);
    wheel->Reset();
    EXPECT_FLOAT_EQ(Angle(), 0.0f);
}
