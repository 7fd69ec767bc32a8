/*
 * Exercises a set of small scene components, each in a scene built from JSON text and stepped by
 * frames or seconds. The usual pattern is to make the object, disturb it (move a child, toggle
 * activity, call a method) and read the effect on a neighbouring component such as a renderer, an
 * animation or an audio source. Several tests also check that nothing happens when it should not:
 * a repeated touch, an unmoved point, a delay still running. The sound test adds a temporary
 * settings store, and the last test checks the names under which content finds the component types
 * and their methods.
 */
#include <gtest/gtest.h>

#include "core/SoundController.h"
#include "game/behaviours/AnimationTransitor.h"
#include "game/behaviours/DrawLineRealTime.h"
#include "game/behaviours/FadeSprite.h"
#include "game/behaviours/Isometric2D.h"
#include "game/behaviours/MergeObjManager.h"
#include "game/behaviours/ModifyLineRenderer.h"
#include "game/behaviours/PlaySoundOnEnable.h"
#include "game/behaviours/ShowHideOnEnable.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/storage/SettingsStore.h"
#include "tests/game/behaviours/BehaviourScene.h"
#include "tests/support/TempFolder.h"

namespace {

using SmallBehavioursTest = BehaviourScene;

// Reads track 0. With no entry there it returns "none", so a comparison fails with a readable name
// instead of going through an empty entry.
std::string CurrentAnimation(SkeletonAnimation* anim) {
    auto entry = anim->AnimationState()->GetCurrent(0);
    return entry ? entry->AnimationName() : std::string("none");
}

}  // namespace

TEST_F(SmallBehavioursTest, AnimationTransitorTouchedTwiceChangesOnceAndReturnsOnce) {
    SceneObject* root = Make(R"({ "name": "Scene", "children": [
      { "name": "Trampoline",
        "components": [ { "type": "BoxCollider2D", "fields": { "size": [1, 1] } },
                        { "type": "SkeletonAnimation", "fields": { "skeletonDataAsset": "Skeletons/Test/Blob",
                            "animationName": "idle", "loop": true } },
                        { "type": "AnimationTransitor", "fields": { "targetObj": "@Ball", "returnAfter": 1.0,
                            "changeToAnim": [ { "animToChange": "@Trampoline#SkeletonAnimation", "animName": "jump" } ],
                            "returntoAnims": [ { "animToChange": "@Trampoline#SkeletonAnimation", "animName": "idle", "loop": true } ] } } ] },
      { "name": "Ball", "transform": { "position": [5, 0, 0] },
        "components": [ { "type": "BoxCollider2D", "fields": { "size": [1, 1] } } ] },
      { "name": "Leaf", "transform": { "position": [-5, 0, 0] },
        "components": [ { "type": "BoxCollider2D", "fields": { "size": [1, 1] } } ] } ] })");
    auto* transitor = Get<AnimationTransitor>(root, "Trampoline");
    auto* anim = Get<SkeletonAnimation>(root, "Trampoline");
    // Counted through the component's own events, so a second change to the same animation would
    // show even though the animation name stays the same.
    int changes = 0, returns = 0;
    transitor->startChanged.AddListener([&] { ++changes; });
    transitor->returnChanged.AddListener([&] { ++returns; });
    SceneObject* ball = root->FindChild("Ball");
    // Boxes one unit wide touch when their centres are less than 1 apart, so 0.8 overlaps the
    // trampoline by 0.2, on the side the object came from. Three frames there let the contact
    // register, and three frames away let it end, so that the next touch counts as a new one.
    auto touch = [&](SceneObject* o) {
        const glm::vec3 away = o->transform.localPosition;
        o->transform.localPosition = {0.8f * (away.x > 0 ? 1 : -1), 0, 0};
        engine.RunFrames(3);
        o->transform.localPosition = away;
        engine.RunFrames(3);
    };
    Frame();

    LogCapture log;
    // Leaf's touch is logged as well, which proves that the contact was noticed and then turned
    // down for not being targetObj.
    touch(root->FindChild("Leaf"));
    EXPECT_TRUE(log.Contains("collision object is Leaf"));
    EXPECT_EQ(changes, 0) << "only the target's touch counts";
    touch(ball);
    EXPECT_TRUE(log.Contains("collision object is Ball"));
    EXPECT_EQ(CurrentAnimation(anim), "jump");
    touch(ball);  // within returnAfter: ignored
    EXPECT_EQ(changes, 1);
    // The time already spent in the touches plus this second passes returnAfter, counted from the
    // first touch.
    Advance(1.0);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(CurrentAnimation(anim), "idle");
    EXPECT_FALSE(transitor->isChangeAnim);
    // A second wait as long as the first would reveal a return that repeats or one left over from
    // the ignored touch.
    Advance(1.0);
    EXPECT_EQ(returns, 1);
    touch(ball);  // after the return it changes again
    EXPECT_EQ(changes, 2);
}

TEST_F(SmallBehavioursTest, DrawLineRealTimeRedrawsOnlyWhenAPointMoved) {
    for (bool smooth : {false, true}) {
        SceneObject* root = Make(R"({ "name": "Rope",
          "components": [ { "type": "LineRenderer" },
                          { "type": "DrawLineRealTime", "fields": { "Path": ["@A", "@B", "@C"], "line": "@.#LineRenderer",
                              "isSmoothLine": )" +
                                 std::string(smooth ? "true" : "false") + R"(, "lineSegmentSize": 0.25 } } ],
          "children": [ { "name": "A", "transform": { "position": [-2, 0, 0] } },
                        { "name": "B", "transform": { "position": [0, 1, 0] } },
                        { "name": "C", "transform": { "position": [2, 0, 0] } } ] })");
        auto* line = Get<LineRenderer>(root);
        Frame();
        ASSERT_FALSE(line->points.empty()) << "drawn before the first frame";
        // A straight line has no more points than the path's three; a smooth one is filled in
        // between them, so it has more.
        EXPECT_EQ(line->points.size() > 3, smooth);
        EXPECT_EQ(line->points.front(), glm::vec3(-2, 0, 0));

        // Emptying the list makes any redraw visible, even one that would produce the same points.
        line->points.clear();  // a redraw would fill it again
        engine.RunFrames(3);
        EXPECT_TRUE(line->points.empty()) << "nothing moved, nothing drawn";
        // As a float this differs from 1, so an exact comparison would redraw; the component has
        // to compare positions with the engine's tolerance.
        root->FindChild("B")->transform.localPosition = {0, 1 + 1e-6f, 0};  // below the engine's equality
        Frame();
        EXPECT_TRUE(line->points.empty());

        root->FindChild("B")->transform.localPosition = {0, -1, 0};
        Frame();
        ASSERT_EQ(line->points.size() > 3, smooth);
        // Index 1 is B only on the straight line; on the smooth one it is some point between the
        // path's points. The two ends hold for both kinds.
        if (!smooth) {
            EXPECT_EQ(line->points[1], glm::vec3(0, -1, 0));
        }
        EXPECT_EQ(line->points.front(), glm::vec3(-2, 0, 0));
        EXPECT_EQ(line->points.back(), glm::vec3(2, 0, 0));
        Destroy(root);
        Frame();
    }
}

TEST_F(SmallBehavioursTest, ModifyLineRendererFollowsItsPointsAndDrawsAMissingOneAtTheOrigin) {
    // The null entry keeps its place in the list, so C stays at index 2 rather than sliding to 1.
    // Wire stands at the origin, which makes the children's local positions their world positions
    // too.
    SceneObject* root = Make(R"({ "name": "Wire",
      "components": [ { "type": "LineRenderer" }, { "type": "ModifyLineRenderer", "fields": { "points": ["@A", null, "@C"] } } ],
      "children": [ { "name": "A", "transform": { "position": [-1, 2, 0] } },
                    { "name": "C", "transform": { "position": [3, 1, 0] } } ] })");
    auto* line = Get<LineRenderer>(root);
    ASSERT_EQ(line->points.size(), 3u) << "set at creation";
    EXPECT_EQ(line->points[0], glm::vec3(-1, 2, 0));
    EXPECT_EQ(line->points[1], glm::vec3(0, 0, 0));
    EXPECT_EQ(line->points[2], glm::vec3(3, 1, 0));
    root->FindChild("C")->transform.localPosition = {4, 4, 0};
    // Destroying A turns a point that was there into a missing one: its slot falls back to the
    // origin like the null entry, and C's index does not change.
    Destroy(root->FindChild("A"));
    engine.RunFrames(2);
    EXPECT_EQ(line->points[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(line->points[2], glm::vec3(4, 4, 0));
}

TEST_F(SmallBehavioursTest, Isometric2DSortsLowerObjectsInFront) {
    struct Case {
        float y, offset;
        int expected;
    };
    // The values fit 5000 - (y - offset) with the fraction dropped. For y = 2.5 that is 4997.5, so
    // 4997; for y = 1 with offset 0.75 it is 4999.75, so 4999; for y = -0.25 with offset -0.5 it
    // is 4999.75 again. An offset therefore works like lowering the object by that much.
    const Case cases[] = {
        {2.5f, 0, 4997}, {-1.5f, 0, 5001}, {0, 0, 5000}, {1.0f, 0.75f, 4999}, {-0.25f, -0.5f, 4999}};
    for (const Case& c : cases) {
        EXPECT_EQ(Isometric2D::SortingOrderAt(c.y, c.offset), c.expected) << c.y << " " << c.offset;
        SceneObject* o = Make(R"({ "name": "Chair", "transform": { "position": [0, )" + std::to_string(c.y) +
                              R"(, 0] }, "components": [ { "type": "SpriteRenderer" },
                              { "type": "Isometric2D", "fields": { "offset": )" +
                              std::to_string(c.offset) + " } } ] }");
        EXPECT_EQ(Get<SpriteRenderer>(o)->sortingOrder, c.expected) << "set on activation, y " << c.y;
        Destroy(o);
    }
    // Every frame only with runOnUpdate.
    for (bool runOnUpdate : {false, true}) {
        SceneObject* o = Make(R"({ "name": "Cat", "components": [ { "type": "SpriteRenderer" },
            { "type": "Isometric2D", "fields": { "runOnUpdate": )" +
                              std::string(runOnUpdate ? "true" : "false") + " } } ] }");
        // The order was set to 5000 on activation at y = 0. Raising the object to 3 gives 4997
        // only if it is worked out again in the frame.
        o->transform.localPosition.y = 3.0f;
        Frame();
        EXPECT_EQ(Get<SpriteRenderer>(o)->sortingOrder, runOnUpdate ? 4997 : 5000) << runOnUpdate;
        Destroy(o);
    }
}

TEST_F(SmallBehavioursTest, MergeObjManagerFiresAtTheMomentTheCountIsReached) {
    SceneObject* o = Make(R"({ "name": "Puzzle",
      "components": [ { "type": "MergeObjManager", "fields": { "numberOfMerges": 3 } } ] })");
    auto* merges = Get<MergeObjManager>(o);
    int fired = 0;
    merges->mergeCompleted.AddListener([&] { ++fired; });
    // Each step calls one method and gives the counter and the total number of firings expected
    // after it, so the steps depend on their order.
    struct Step {
        void (MergeObjManager::*op)();
        int counter, fired;
    };
    // The event belongs to a Merge that arrives at exactly 3. Going on to 4 is silent, and so is a
    // Detach that comes back down to 3, but a later Merge from 2 to 3 fires again. ResetMerge
    // clears the counter without firing.
    const Step steps[] = {{&MergeObjManager::Merge, 1, 0},  {&MergeObjManager::Merge, 2, 0},
                          {&MergeObjManager::Merge, 3, 1},  {&MergeObjManager::Merge, 4, 1},
                          {&MergeObjManager::Detach, 3, 1}, {&MergeObjManager::Detach, 2, 1},
                          {&MergeObjManager::Merge, 3, 2},  {&MergeObjManager::ResetMerge, 0, 2},
                          {&MergeObjManager::Merge, 1, 2}};
    int i = 0;
    for (const Step& s : steps) {
        (merges->*s.op)();
        EXPECT_EQ(merges->counter, s.counter) << "step " << i;
        EXPECT_EQ(fired, s.fired) << "step " << i;
        ++i;
    }
}

TEST_F(SmallBehavioursTest, ShowHideOnEnableSwitchesOnEveryActivation) {
    SceneObject* root = Make(R"({ "name": "Room", "children": [
      { "name": "Lamp", "active": false,
        "components": [ { "type": "ShowHideOnEnable", "fields": { "Show": ["@Light"], "Hide": ["@Dark"] } } ] },
      { "name": "Light", "active": false }, { "name": "Dark" } ] })");
    // Both are looked up while Light is still inactive, so FindChild has to reach inactive
    // children as well.
    SceneObject* light = root->FindChild("Light");
    SceneObject* dark = root->FindChild("Dark");
    EXPECT_FALSE(light->ActiveSelf());
    for (int round = 0; round < 2; ++round) {
        root->FindChild("Lamp")->SetActive(true);
        EXPECT_TRUE(light->ActiveSelf()) << round;
        EXPECT_FALSE(dark->ActiveSelf()) << round;
        root->FindChild("Lamp")->SetActive(false);
        // Light and Dark are put back by hand, so the second round passes only if the second
        // activation switches them again.
        light->SetActive(false);
        dark->SetActive(true);
    }
}

TEST_F(SmallBehavioursTest, FadeSpriteStartsFromItsFromValueAfterTheDelay) {
    SceneObject* o = Make(R"({ "name": "Ghost",
      "components": [ { "type": "SpriteRenderer" },
                      { "type": "FadeSprite", "fields": { "sprite": "@.#SpriteRenderer", "from": 1, "to": 0,
                          "duration": 0.5, "startDelay": 0.25 } } ] })");
    auto* sprite = Get<SpriteRenderer>(o);
    // 0.4 is neither the `from` nor the `to` value, so a fade that applied `from` before its delay
    // was over would show.
    sprite->SetAlpha(0.4f);
    Get<FadeSprite>(o)->Fade();
    Advance(0.2);
    EXPECT_EQ(sprite->Alpha(), 0.4f) << "waits for its delay";
    // 0.3 s in all is 0.05 s into the half-second fade; an even fade would stand near 0.9. Had it
    // started from the sprite's own 0.4, it could not be above 0.8.
    Advance(0.1);
    EXPECT_GT(sprite->Alpha(), 0.8f);
    // 0.8 s in all is past the end at 0.25 + 0.5 = 0.75, so the alpha has to be exactly the `to`
    // value.
    Advance(0.5);
    EXPECT_EQ(sprite->Alpha(), 0.0f);
}

namespace {

// Gives each test its own settings store in a temporary folder, made current before any scene
// object is built. `dir` is declared before `store`, so the store is destroyed first, while its
// folder is still there.
class PlaySoundOnEnableTest : public BehaviourScene {
  protected:
    void SetUp() override {
        BehaviourScene::SetUp();
        AudioDevice::PreferSilent(true);
        // A failed open returns from SetUp here, before the store is made current, and the test
        // body does not run.
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
    }
    void TearDown() override {
        // The store is a member and outlives TearDown, so it stops being the current one while it
        // still exists.
        SettingsStore::ClearCurrent();
        BehaviourScene::TearDown();
    }

    TempFolder dir;
    SettingsStore store;
};

}  // namespace

TEST_F(PlaySoundOnEnableTest, PlaysAfterItsDelayOnlyWhenSoundIsOn) {
    Make(
        R"({ "name": "Sound", "components": [ { "type": "SoundController", "fields": { "isReady": true } } ] })");
    // The controller made from the JSON above registers itself as the shared instance; the setting
    // is changed through that instance.
    SoundController* sound = SoundController::Instance.Get();
    ASSERT_TRUE(sound);
    for (bool soundOn : {true, false}) {
        sound->SetSoundEnable(soundOn);
        // Bell starts inactive so that the activation in the loop is what starts its delay, and
        // playOnAwake is off so that the source does not start by itself.
        SceneObject* o = Make(R"({ "name": "Bell", "active": false,
          "components": [ { "type": "AudioSource", "fields": { "clip": "Sounds/mainButton.wav", "playOnAwake": false } },
                          { "type": "PlaySoundOnEnable", "fields": { "_delay": 0.3 } } ] })");
        auto* source = Get<AudioSource>(o);
        // Readings at 0.25 and 0.35 s straddle the 0.3 s delay. The second round shows that a new
        // activation waits the full delay again. With sound off the source has to stay silent at
        // both readings.
        for (int round = 0; round < 2; ++round) {
            o->SetActive(true);
            Advance(0.25);
            EXPECT_FALSE(source->IsPlaying()) << "waits for its delay";
            Advance(0.1);
            EXPECT_EQ(source->IsPlaying(), soundOn) << "sound on: " << soundOn << ", round " << round;
            o->SetActive(false);
            EXPECT_FALSE(source->IsPlaying()) << "stops on deactivation";
        }
        Destroy(o);
        Frame();
    }
}

// Content names types and methods by string, so a missing binding would not show at compile time.
// Each type has to be found and have a create function; an empty method list means that only those
// two are checked.
TEST(SceneBehaviourTypesTest, AreBoundForContentWithTheirMethods) {
    struct Case {
        const char* type;
        std::vector<const char*> methods;
    };
    const Case cases[] = {
        {"InteractableObj", {}},
        {"DoActions", {"DoListActions"}},
        {"MoveObjBetween2Point", {"PauseMovementCoroutine", "ResumeMovementCoroutine", "PauseMoveInSeconds"}},
        {"AnimationTransitor", {"ChangeAnim"}},
        {"DrawLineRealTime", {}},
        {"ModifyLineRenderer", {}},
        {"FadeSprite", {"Fade"}},
        {"Isometric2D", {}},
        {"MergeObjManager", {"Merge", "Detach", "ResetMerge"}},
        {"ShowHideOnEnable", {}},
        {"PlaySoundOnEnable", {}},
        {"MovingZone", {}},
        {"Character", {}},
    };
    for (const Case& c : cases) {
        const ComponentType* type = ComponentRegistry::Get().Find(c.type);
        // Fatal on purpose: the lines below go through the pointer.
        ASSERT_TRUE(type) << c.type;
        EXPECT_TRUE(type->create) << c.type;
        for (const char* m : c.methods) EXPECT_TRUE(type->FindMethod(m)) << c.type << "." << m;
    }
}
