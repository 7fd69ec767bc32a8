/*
 * Checks small UI helpers: rounding, delayed calls, fades, skeleton animation lengths, image
 * sizing and replacing single vector or quaternion components. The scene tests build tiny object
 * trees from JSON, call a helper on them, step the fixture's engine and read the components back.
 * Delays and fades progress only as the engine advances, so each timed check depends on the sum of
 * the steps before it. Time::timeScale is shared static state, and a test that changes it has to
 * put it back.
 */
#include "ui/TaskUtil.h"

#include <gtest/gtest.h>

#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/FadeUtility.h"
#include "ui/QuaternionExtensions.h"
#include "ui/SkeletonUtil.h"
#include "ui/TransformUtils.h"
#include "ui/Vector3Extensions.h"

namespace {

class TaskUtilTest : public ::testing::Test {
  protected:
    // A failed parse leaves errors at -1, so it fails the same check as a tree with bad fields,
    // and null is returned. The check is an EXPECT because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    SceneObject* Make(const std::string& json) {
        auto t = Template::Parse("Test/Tree", json);
        int errors = -1;
        SceneObject* o = t ? t->Instantiate(nullptr, &errors) : nullptr;
        EXPECT_EQ(errors, 0);
        return o;
    }

    Engine engine;
};

}  // namespace

TEST_F(TaskUtilTest, RoundSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    // 0.125 and 0.375 are exact in binary, so times 100 they are true halves, 12.5 and 37.5, and
    // go to the even 12 and 38. 0.5625 gives 56.25, which is no half and simply rounds down.
    const Case cases[] = {{2.5f, 0, 2.0f},    {3.5f, 0, 4.0f},    {-2.5f, 0, -2.0f},
                          {0.125f, 2, 0.12f}, {0.375f, 2, 0.38f}, {0.5625f, 2, 0.56f},
                          {0.49f, 2, 0.49f},  {2.6f, 0, 3.0f},    {1.23456f, 3, 1.235f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TaskUtil::Round(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
}

TEST_F(TaskUtilTest, DelayFollowsGameTimeAndSkipsAnEmptyCallback) {
    int calls = 0;
    TaskUtil::Delay(0.5f, [&] { ++calls; });
    // Falls due during the first advance below, so calling the empty function would show up there.
    TaskUtil::Delay(0.1f, nullptr);
    engine.Advance(0.45);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 0.0f;  // paused: the call waits
    engine.Advance(1.0);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1.0f;
    // Only unpaused time counts: 0.45 + 0.1 = 0.55 s, just past the delay, although 1.55 s of
    // steps have run.
    engine.Advance(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskUtilTest, FadeTouchesOnlyWhatIsVisibleAndCompletesAFrameAfterTheTweens) {
    // The root, Icon and Line should fade. Plain and Bare lack a sprite and Hidden is inactive;
    // their alphas of 0.7, 0.6 and 0.9 differ from both ends of the fade, so any touch would show.
    SceneObject* root = Make(R"({ "name": "Tree",
      "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/sun.svg", "color": [1, 0, 0, 1] } } ],
      "children": [
        { "name": "Icon", "components": [ { "type": "Image", "fields": { "sprite": "Sprites/Test/ring.svg", "color": [0, 1, 0, 1] } } ] },
        { "name": "Plain", "components": [ { "type": "Image", "fields": { "color": [0, 0, 1, 0.7] } } ] },
        { "name": "Bare", "components": [ { "type": "SpriteRenderer", "fields": { "color": [1, 1, 1, 0.6] } } ] },
        { "name": "Line", "components": [ { "type": "LineRenderer", "fields": { "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 1] } } ] },
        { "name": "Hidden", "active": false,
          "components": [ { "type": "Image", "fields": { "sprite": "Sprites/Test/ring.svg", "color": [1, 1, 1, 0.9] } } ] } ] })");
    ASSERT_TRUE(root);
    auto* sprite = root->GetComponent<SpriteRenderer>();
    auto* icon = root->FindChild("Icon")->GetComponent<Image>();
    auto* plain = root->FindChild("Plain")->GetComponent<Image>();
    auto* bare = root->FindChild("Bare")->GetComponent<SpriteRenderer>();
    auto* line = root->FindChild("Line")->GetComponent<LineRenderer>();
    auto* hidden = root->FindChild("Hidden")->GetComponent<Image>();

    engine.RunFrames(1);
    int done = 0;
    double doneAt = -1.0;
    const double start = Time::time;
    FadeUtility::Fade(root, 0.0f, 1.0f, 0.5f, [&] {
        ++done;
        doneAt = Time::time - start;
    });
    // The starting alpha is set inside the call, before any frame runs, so the objects are never
    // drawn once at their old alpha.
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(icon->color.a, 0.0f);
    EXPECT_FLOAT_EQ(line->startColor.a, 0.0f);
    EXPECT_FLOAT_EQ(line->endColor.a, 0.0f);
    engine.Advance(0.25);
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, where a linear fade would be at 0.5.
    EXPECT_GT(icon->color.a, 0.5f);  // default ease out-quad: past half at half time
    EXPECT_LT(icon->color.a, 1.0f);
    EXPECT_FLOAT_EQ(line->startColor.a, line->endColor.a);
    engine.Advance(0.5);
    for (float a : {sprite->color.a, icon->color.a, line->startColor.a, line->endColor.a})
        EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(glm::vec3(sprite->color), glm::vec3(1, 0, 0));  // colours stay
    EXPECT_EQ(glm::vec3(line->endColor), glm::vec3(0, 0, 1));
    // Without a sprite, or inactive: untouched.
    EXPECT_FLOAT_EQ(plain->color.a, 0.7f);
    EXPECT_FLOAT_EQ(bare->color.a, 0.6f);
    EXPECT_FLOAT_EQ(hidden->color.a, 0.9f);
    EXPECT_EQ(done, 1);
    // The callback comes strictly after the tweens' end, about one 1/60 s frame later, near 0.517
    // s; the tolerance is one and a half frames.
    EXPECT_GT(doneAt, 0.5);
    EXPECT_NEAR(doneAt, 0.5 + 1.0 / 60, 1.5 / 60);
}

TEST_F(TaskUtilTest, ZeroLengthFadeShowsAtOnce) {
    SceneObject* root = Make(R"({ "name": "Bar", "components": [
        { "type": "Image", "fields": { "sprite": "Sprites/Test/ring.svg", "color": [1, 1, 1, 0.2] } } ] })");
    // Starts from an alpha of 0.2, so the final 1 must come from the fade. The callback may be
    // empty.
    FadeUtility::Fade(root, 0.0f, 1.0f, 0.0f, nullptr);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(root->GetComponent<Image>()->color.a, 1.0f);
}

TEST_F(TaskUtilTest, SkeletonFadesAndAnOpaqueFadeInCallsNothing) {
    SceneObject* o = Make(R"({ "name": "Blob", "components": [ { "type": "SkeletonAnimation",
        "fields": { "skeletonDataAsset": "Skeletons/Test/Blob" } } ] })");
    auto* anim = o->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim->Skeleton());
    // Any component can run the routine.
    auto* host = engine.GetScene().CreateObject("Host")->AddComponent<TransformUtils>();

    int calls = 0;
    EXPECT_FLOAT_EQ(anim->Skeleton()->color.a, 1.0f);
    // The skeleton is already opaque, so a fade in starts no routine and never calls back; a
    // caller must not wait for the callback in that case.
    RoutineHandle h = TaskUtil::FadeSkeletonAnimation(host, anim, 0.5f, true, [&] { ++calls; });
    EXPECT_FALSE(h.IsRunning());
    engine.Advance(1.0);
    EXPECT_EQ(calls, 0);

    anim->Skeleton()->color = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
    TaskUtil::FadeSkeletonAnimation(host, anim, 0.5f, false, [&] { ++calls; });
    engine.Advance(0.25);
    // This fade is linear, so half of 0.5 s leaves half the alpha. One frame is worth 1/30, about
    // 0.033, which the tolerance covers.
    EXPECT_NEAR(anim->Skeleton()->color.a, 0.5f, 0.04f);
    engine.Advance(0.3);
    EXPECT_FLOAT_EQ(anim->Skeleton()->color.a, 0.0f);
    EXPECT_EQ(glm::vec3(anim->Skeleton()->color), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(calls, 1);

    // The fade out left the alpha at 0, so this time the fade in does run and calls back, taking
    // the count to 2.
    TaskUtil::FadeSkeletonAnimation(host, anim, 0.5f, true, [&] { ++calls; });
    EXPECT_FLOAT_EQ(anim->Skeleton()->color.a, 0.0f);
    engine.Advance(0.55);
    EXPECT_FLOAT_EQ(anim->Skeleton()->color.a, 1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TaskUtilTest, AnimationLengthAndItsThreeErrors) {
    SceneObject* blob = Make(R"({ "name": "Blob", "components": [ { "type": "SkeletonAnimation",
        "fields": { "skeletonDataAsset": "Skeletons/Test/Blob" } } ] })");
    auto* anim = blob->GetComponent<SkeletonAnimation>();
    EXPECT_FLOAT_EQ(SkeletonUtil::GetAnimationLength(anim, "idle"), 1.0f);
    EXPECT_FLOAT_EQ(SkeletonUtil::GetAnimationLength(anim, "jump"), 0.5f);

    SceneObject* empty = engine.GetScene().CreateObject("Empty");
    // Added without a skeleton asset, so the component exists but has no animation state to ask.
    auto* noRig = empty->AddComponent<SkeletonAnimation>();
    struct Case {
        SkeletonHost* host;
        std::string name;
        std::string error;
    };
    const Case cases[] = {{nullptr, "idle", "SkeletonAnimation is null."},
                          {noRig, "idle", "AnimationState not properly set."},
                          {anim, "walk", "Animation 'walk' not found."}};
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one error belongs to that case alone.
        LogCapture log;
        EXPECT_EQ(SkeletonUtil::GetAnimationLength(c.host, c.name), 0.0f);
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.error;
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
}

TEST_F(TaskUtilTest, ResizeImageMakesTheLongerSideTheMaximumKeepingTheAspect) {
    SceneObject* o = Make(R"({ "name": "Pic", "components": [
        { "type": "Image", "fields": { "sprite": "Sprites/Test/sun.svg" } } ] })");
    auto* image = o->GetComponent<Image>();
    image->SetNativeSize();
    const glm::vec2 native = image->rectTransform()->Size();
    // Both sides must be above zero, as the aspect check below divides by them.
    ASSERT_GT(native.x * native.y, 0.0f);
    TaskUtil::ResizeImage(image, 50.0f);
    const glm::vec2 size = image->rectTransform()->Size();
    EXPECT_FLOAT_EQ(std::max(size.x, size.y), 50.0f);
    EXPECT_NEAR(size.x / size.y, native.x / native.y, 1e-4f);
    // The result is a scale factor: the longer side is now 50, so reaching 100 takes 100 / 50 = 2.
    EXPECT_FLOAT_EQ(TaskUtil::CaculateRatioImageContent(image->rectTransform(), 100.0f), 2.0f);
}

TEST_F(TaskUtilTest, WithReplacesOnlyThePassedComponents) {
    EXPECT_EQ(Vector3Extensions::With({1, 2, 3}, std::nullopt, 5.0f), glm::vec3(1, 5, 3));
    // A passed 0 is a value like any other and replaces x; only nullopt keeps the old component.
    EXPECT_EQ(Vector3Extensions::With({1, 2, 3}, 0.0f, std::nullopt, 9.0f), glm::vec3(0, 2, 9));
    const glm::quat q(0.5f, 0.1f, 0.2f, 0.3f);  // w, x, y, z
    // The order differs between the two: glm's constructor takes w first, With takes it last, so
    // 0.7 lands in y and 0.9 in w.
    const glm::quat r = QuaternionExtensions::With(q, std::nullopt, 0.7f, std::nullopt, 0.9f);
    EXPECT_EQ(r, glm::quat(0.9f, 0.1f, 0.7f, 0.3f));
}
