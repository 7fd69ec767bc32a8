/*
 * Checks a keyed curve from its building through evaluation to its use as an ease. Most tests make
 * a curve from literal keys or JSON and compare what Evaluate returns with values worked out by
 * hand. Two slope helpers measure the curve from outside, so tangents are judged by the resulting
 * shape as well as by the stored numbers. The last test hands a curve to a tween and lets the
 * engine run frames, which ties curve time to the progress of a move.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Tweens.h"

namespace {

// One-sided difference that samples only at or before t, so a kink at t doesn't mix in the slope
// of the other side. The step trades error for noise: near a value of 2 a float's spacing is about
// 2.4e-7, which over 5e-4 gives a slope error near 0.0005, well inside the tolerances used here.
float LeftSlope(const Curve& c, float t) {
    const float h = 5e-4f;
    return (c.Evaluate(t) - c.Evaluate(t - h)) / h;
}
float RightSlope(const Curve& c, float t) {
    const float h = 5e-4f;
    return (c.Evaluate(t + h) - c.Evaluate(t)) / h;
}

TEST(CurveTest, PassesThroughItsKeysAndHoldsTheEnds) {
    // Each key reads time, value, in tangent, out tangent. The nonzero tangents bend the segments,
    // yet the curve must still hit its keys and stay flat outside them.
    const Curve c({{0.0f, 1.0f, 0.0f, 3.0f}, {0.5f, -2.0f, 1.0f, -4.0f}, {2.0f, 5.0f, 2.0f, 0.0f}});
    for (const CurveKey& k : c.Keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << "t " << k.time;
    EXPECT_EQ(c.Evaluate(-3.0f), 1.0f);
    EXPECT_EQ(c.Evaluate(9.0f), 5.0f);
    EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
    // A single key has no segment, so its value holds at every time, here also before the key.
    EXPECT_EQ(Curve({{1.0f, 4.0f}}).Evaluate(0.0f), 4.0f);
}

TEST(CurveTest, HermiteSegmentScalesTangentsByItsLength) {
    // Slopes +1 and -1 over a segment two long: at the middle the tangent terms add 2 * 0.125 each.
    const Curve c({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
    EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(RightSlope(c, 0.0f), 1.0f, 1e-2f);
    EXPECT_NEAR(LeftSlope(c, 2.0f), -1.0f, 1e-2f);
}

TEST(CurveTest, SmoothedTangentsMakeInnerKeysC1) {
    Curve smooth({{0.0f, 0.0f}, {0.7f, 2.0f}, {1.5f, -1.0f}, {2.2f, 0.5f}, {3.5f, 0.0f}});
    smooth.SmoothAllTangents();
    for (size_t i = 1; i + 1 < smooth.KeyCount(); ++i) {
        const CurveKey& k = smooth.Keys()[i];
        EXPECT_FLOAT_EQ(smooth.Evaluate(k.time), k.value);
        EXPECT_NEAR(LeftSlope(smooth, k.time), RightSlope(smooth, k.time), 0.05f) << "key " << i;
        const CurveKey& prev = smooth.Keys()[i - 1];
        const CurveKey& next = smooth.Keys()[i + 1];
        // The tangent is the slope between the two neighbours, whatever the key's own value: key 1
        // gets (-1 - 0) / (1.5 - 0), about -0.667.
        EXPECT_FLOAT_EQ(k.outTangent, (next.value - prev.value) / (next.time - prev.time));
    }
    // The ends lie flat.
    EXPECT_EQ(smooth.Keys().front().outTangent, 0.0f);
    EXPECT_EQ(smooth.Keys().back().inTangent, 0.0f);
    // A kinked key is told apart by the same measure.
    Curve kinked({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, -2.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    // The slopes are about 2 and -2, so the gap is near 4, far above the 0.05 allowed for smoothed
    // keys.
    EXPECT_GT(std::abs(LeftSlope(kinked, 1.0f) - RightSlope(kinked, 1.0f)), 1.0f);
}

TEST(CurveTest, StockCurves) {
    const Curve linear = Curve::Linear();
    const Curve inOut = Curve::EaseInOut();
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f);
        EXPECT_NEAR(inOut.Evaluate(t), t * t * (3.0f - 2.0f * t), 1e-6f);
    }
    // The arguments are start time, start value, end time, end value: 2.5 lies three quarters of
    // the way, so 10 + 0.75 * 10 = 17.5.
    EXPECT_NEAR(Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f).Evaluate(2.5f), 17.5f, 1e-5f);
}

TEST(CurveTest, ReadsBothJsonFormsAndSortsKeys) {
    const Curve a =
        Curve::FromJson(nlohmann::json::parse(R"({"keys": [[1, 1, 0, 0], [0, 0, 2, 2], [0.5, 0.7]]})"));
    ASSERT_EQ(a.KeyCount(), 3u);
    EXPECT_EQ(a.Keys()[0].time, 0.0f);
    EXPECT_EQ(a.Keys()[0].outTangent, 2.0f);
    EXPECT_EQ(a.Keys()[1].value, 0.7f);

    const Curve b = Curve::FromJson(nlohmann::json::parse(
        R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 9}, {"time": 2, "value": 0}],
            "smooth": true})"));
    ASSERT_EQ(b.KeyCount(), 3u);
    // The neighbours are both 0, so the smoothed slope is (0 - 0) / 2 and the given 9 is gone.
    EXPECT_EQ(b.Keys()[1].inTangent, 0.0f);  // smoothing replaces what was given
    EXPECT_FLOAT_EQ(b.Evaluate(1.0f), 2.0f);

    const Curve round = Curve::FromJson(a.ToJson());
    for (float t : {0.1f, 0.6f, 0.9f}) EXPECT_FLOAT_EQ(round.Evaluate(t), a.Evaluate(t));
}

TEST(CurveTest, BadJsonIsReportedAndSkipped) {
    LogCapture log;
    EXPECT_TRUE(Curve::FromJson(nlohmann::json::parse(R"({"points": []})")).Empty());
    EXPECT_TRUE(log.Contains("Curve: expected {\"keys\": [...]}", LogLevel::Error));

    std::vector<std::string> errors;
    const Curve c = Curve::FromJson(
        nlohmann::json::parse(R"({"keys": [[0, 0], [1, "x"], {"value": 3}, [2, 1, 0]], "smooth": 1})"),
        &errors);
    EXPECT_EQ(c.KeyCount(), 1u);
    // The bad keys are a text value, a key without a time, and an array of three numbers, where
    // two or four are accepted. The flag fails because 1 is not a boolean.
    EXPECT_EQ(errors.size(), 4u);  // three bad keys and the flag
}

// Key numbers beyond a float are bad keys, like any other.
TEST(CurveTest, KeysBeyondAFloatAreSkipped) {
    std::vector<std::string> errors;
    const Curve c = Curve::FromJson(
        nlohmann::json::parse(
            R"({"keys": [[0, 1e300], [1e39, 0], {"time": 0, "value": 1, "inTangent": -1e300}, [1, 1]]})"),
        &errors);
    EXPECT_EQ(c.KeyCount(), 1u);
    EXPECT_EQ(errors.size(), 3u);
}

TEST(CurveTest, EasesATweenOverItsShape) {
    Engine engine;
    SceneObject* o = engine.GetScene().CreateObject("Pop");
    // Up to twice the distance and back to the start: a curve need not end at 1.
    const Curve punch({{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}});
    // The curve's value scales the distance, so at half time 2 * 3 gives x = 6. Thirty frames are
    // half of the one-second tween, at 60 frames a second.
    Tweens::MoveLocalX(o->transform, 3.0f, 1.0f).SetEase(punch);
    engine.RunFrames(30);
    EXPECT_NEAR(o->transform.localPosition.x, 6.0f, 1e-3f);
    engine.RunFrames(30);
    EXPECT_EQ(o->transform.localPosition.x, 0.0f);
}

}  // namespace
