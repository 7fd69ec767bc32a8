/*
 * Exercises skeletal animation from rig JSON to drawn pixels. SkeletonData turns a rig into slots,
 * bones, skins and animations; a SkeletonAnimation or SkeletonGraphic made from a content template
 * holds a posed skeleton and an AnimationState whose track moves it as the engine advances. The
 * tests then read the pose, the track entries, the raised events or the log, and the last two
 * compare rendered pixels. Many expected numbers come from the Blob test rig, so changing its keys
 * or colours means changing them here too.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/AlphaAccess.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr const char* kRig = "Skeletons/Test/Blob";

class SkeletonTest : public ::testing::Test {
  protected:
    // A world skeleton made from content, as levels make them.
    SkeletonAnimation* MakeFromContent(const std::string& fields) {
        // The fields text is spliced in as raw JSON, so callers must pass a complete object with
        // its braces.
        auto t =
            Template::Parse("Test/Blob", R"({ "name": "Blob", "components": [ { "type": "SkeletonAnimation",
            "fields": )" + fields + "} ] }");
        SceneObject* o = t ? t->Instantiate() : nullptr;
        // A template that does not parse, or one without the component, comes back as null;
        // callers assert on the result before using it.
        return o ? o->GetComponent<SkeletonAnimation>() : nullptr;
    }

    Engine engine;
};

TEST_F(SkeletonTest, LoadsTheRig) {
    // Capturing starts before the load, so errors raised while the rig is read are counted.
    LogCapture log;
    auto data = SkeletonData::Load(kRig);
    ASSERT_TRUE(data);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(data->Slots().size(), 3u);
    EXPECT_EQ(data->Bones().size(), 2u);
    ASSERT_TRUE(data->FindAnimation("idle"));
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("jump")->duration, 0.5f);  // no "duration": the last key
    EXPECT_TRUE(data->FindSkin("skin-none"));
    EXPECT_EQ(data->FindAnimation("walk"), nullptr);
    // Equality here compares the pointers: a second load must hand back the same object, not an
    // equal copy.
    EXPECT_EQ(SkeletonData::Load(kRig), data);  // cached
}

TEST_F(SkeletonTest, BadRigPartsAreReportedAndLeftOut) {
    // One rig carries several unrelated mistakes, which shows that reporting one does not stop the
    // reader from finding the next or from returning usable data.
    const Json j = Json::parse(R"({
      "attachments": { "a": { "sprite": "Sprites/Test/skel_body.svg" } },
      "slots": [ { "name": "s", "attachment": "missing" }, { "name": "t", "bone": "nobody" }, { "noname": 1 } ],
      "skins": { "default": { "ghost": "a" } },
      "animations": { "x": { "slots": { "s": { "rotation": [ [1, 10], [0.5, 0] ] } } } },
      "extra": true })");
    LogCapture log;
    auto data = SkeletonData::FromJson("Test/Bad", j);
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.Contains("no attachment named 'missing'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("no bone named 'nobody'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("no slot named 'ghost'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("keys out of time order", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Skeleton Test/Bad: /extra: unknown field", LogLevel::Error));
    EXPECT_EQ(data->Slots().size(), 2u);  // the nameless one is left out
    // Slots refer to attachments by index, and -1 stands for none, which is what an unknown
    // attachment name leaves behind.
    EXPECT_EQ(data->Slots()[0].attachment, -1);
    ASSERT_TRUE(data->FindAnimation("x"));
    // The second key, at 0.5 s, goes back before the first at 1 s, so only one of the two stays in
    // the timeline.
    EXPECT_EQ(data->FindAnimation("x")->slots[0].transform.rotation.size(), 1u);
}

// A number the rig's field cannot hold is an error at its path; the field keeps its default.
TEST_F(SkeletonTest, RigNumbersOutOfRangeAreReported) {
    // Each value parses as JSON but does not fit its field: 1e300 and -1e39 lie beyond a float's
    // range of about 3.4e38, and 4294967298 is 2^32 + 2, which would turn into a drawOrder of 2 if
    // cut to 32 bits.
    const struct {
        const char* slot;
        const char* error;
    } cases[] = {
        {R"("drawOrder": 4294967298)", "/slots/0/drawOrder: out of range"},
        {R"("rotation": 1e300)", "/slots/0/rotation: out of range"},
        {R"("scale": [1, -1e39])", "/slots/0/scale: out of range"},
        {R"("position": 1e300)", "/slots/0/position: out of range"},
        {R"("color": [2, 0, 0])", "/slots/0/color: out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        LogCapture log;
        auto data = SkeletonData::FromJson(
            "Test/Range", Json::parse(std::string(R"({ "slots": [ { "name": "s", )") + c.slot + " } ] }"));
        ASSERT_TRUE(data);
        EXPECT_TRUE(log.Contains(std::string("Skeleton Test/Range: ") + c.error, LogLevel::Error));
        // The slot itself survives a bad field. All four defaults are checked in each case, so a
        // refused value that spilled into a neighbouring field would show as well.
        ASSERT_EQ(data->Slots().size(), 1u);
        EXPECT_EQ(data->Slots()[0].drawOrder, 0);
        EXPECT_EQ(data->Slots()[0].rotation, 0.0f);
        EXPECT_EQ(data->Slots()[0].scale, glm::vec2(1.0f));
        EXPECT_EQ(data->Slots()[0].color, glm::vec4(1.0f));
    }
}

TEST_F(SkeletonTest, LoopingAnimationWrapsAndPosesFromContent) {
    SkeletonAnimation* anim = MakeFromContent(R"({ "skeletonDataAsset": "Skeletons/Test/Blob",
        "animationName": "idle", "loop": true, "timeScale": 1.0, "sortingOrder": 3 })");
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->sortingOrder, 3);
    ASSERT_TRUE(anim->AnimationState());
    int completes = 0;
    anim->AnimationState()->onComplete = [&](TrackEntry& e) {
        EXPECT_EQ(e.AnimationName(), "idle");
        ++completes;
    };
    // The bone is looked up once and read after later frames, which relies on poses being written
    // into the same Bone object.
    Bone* head = anim->skeleton->FindBone("head");
    ASSERT_TRUE(head);

    engine.Advance(0.25);  // up a quarter of the bob: 120 -> 130 over 0.5 s
    auto entry = anim->AnimationState()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->AnimationName(), "idle");
    EXPECT_TRUE(entry->loop);
    EXPECT_FLOAT_EQ(entry->duration, 1.0f);
    EXPECT_NEAR(head->position.y, 125.0f, 0.2f);
    EXPECT_EQ(anim->skeleton->AttachmentOf(*anim->skeleton->FindSlot("eyes"))->name, "eyes-open");

    engine.Advance(0.6);  // 0.85 s: the blink
    EXPECT_EQ(anim->skeleton->AttachmentOf(*anim->skeleton->FindSlot("eyes"))->name, "eyes-closed");

    engine.Advance(0.7);  // 1.55 s: wrapped into the second loop
    // An entry's time keeps counting across loops while AnimationTime wraps by the duration: 1.55
    // - 1.0 = 0.55 s.
    EXPECT_NEAR(entry->time, 1.55f, 0.02f);
    EXPECT_NEAR(entry->AnimationTime(), 0.55f, 0.02f);
    // At 0.55 s the head is 0.05 s past its top of 130 and sinking at 10 units per 0.5 s, so it
    // has lost 1 unit.
    EXPECT_NEAR(head->position.y, 129.0f, 0.5f);
    EXPECT_EQ(anim->skeleton->AttachmentOf(*anim->skeleton->FindSlot("eyes"))->name, "eyes-open");
    // Completion is raised once per finished loop; only the 1.0 s mark has been passed.
    EXPECT_EQ(completes, 1);
    // The slot follows its bone: world transforms are up to date after the frame.
    EXPECT_NEAR(anim->skeleton->FindSlot("eyes")->world[2].y, head->position.y, 1e-3f);
}

TEST_F(SkeletonTest, TimeScaleAndQueueAndCompletion) {
    SkeletonAnimation* anim =
        MakeFromContent(R"({ "skeletonDataAsset": "Skeletons/Test/Blob", "timeScale": 2.0 })");
    ASSERT_TRUE(anim && anim->AnimationState());
    AnimationState& state = *anim->AnimationState();
    EXPECT_EQ(state.GetCurrent(0), nullptr);  // no animationName: nothing plays

    std::vector<std::string> events;
    // The handlers go in before the first SetAnimation, since the expected list begins with the
    // start of that entry.
    state.onStart = [&](TrackEntry& e) { events.push_back("start " + e.AnimationName()); };
    state.onComplete = [&](TrackEntry& e) { events.push_back("complete " + e.AnimationName()); };
    state.onEnd = [&](TrackEntry& e) { events.push_back("end " + e.AnimationName()); };

    auto jump = state.SetAnimation(0, "jump", false);
    ASSERT_TRUE(jump);
    // A delay of 0 means waiting for the previous entry to finish, not starting at once; the
    // positive delay in the next test behaves differently.
    auto idle = state.AddAnimation(0, "idle", true, 0.0f);  // after the one play of "jump"
    engine.Advance(0.2);                                    // 0.4 s of animation at timeScale 2
    EXPECT_EQ(state.GetCurrent(0), jump);
    engine.Advance(0.1);  // 0.6 s: jump (0.5 s) is done, idle has run 0.1 s
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->time, 0.1f, 0.04f);
    // The order is part of the contract: the old entry completes and ends before the queued one
    // starts.
    const std::vector<std::string> expected = {"start jump", "complete jump", "end jump", "start idle"};
    EXPECT_EQ(events, expected);

    // A non-looping entry holds its last pose and completes once.
    events.clear();
    auto once = state.SetAnimation(0, "fade", false);
    engine.Advance(1.0);
    EXPECT_EQ(state.GetCurrent(0), once);
    // The entry stays current after its end while further frames run, so a count of exactly one
    // shows that completion is not raised again on those frames.
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete fade"), 1);
    EXPECT_FLOAT_EQ(anim->skeleton->FindSlot("body")->color.a, 0.0f);
    EXPECT_NEAR(anim->skeleton->FindSlot("eyes")->color.g, 0.0f, 1e-5f);

    // Clearing returns transforms and colours to rest; attachments stay.
    state.ClearTrack(0);
    // A frame has to run after the clear before the rest pose is checked.
    engine.RunFrames(1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(anim->skeleton->FindSlot("body")->color.a, 1.0f);
    // Clearing a track ends its entry as a replacement would, so listeners hear of it.
    EXPECT_EQ(events.back(), "end fade");
}

TEST_F(SkeletonTest, QueuedEntriesWaitForTheirDelay) {
    SkeletonAnimation* anim = MakeFromContent(R"({ "skeletonDataAsset": "Skeletons/Test/Blob" })");
    ASSERT_TRUE(anim && anim->AnimationState());
    AnimationState& state = *anim->AnimationState();
    // A reference into the live skeleton, so the checks below see the pose of the latest frame
    // without another lookup.
    const Slot& body = *anim->skeleton->FindSlot("body");
    // On an empty track it is current at once but waits out its delay at rest.
    auto jump = state.AddAnimation(0, "jump", false, 0.5f);
    ASSERT_EQ(state.GetCurrent(0), jump);
    engine.Advance(0.25);
    // Only 0.25 s of the 0.5 s delay has gone by, so the entry is current but its own time has not
    // begun.
    EXPECT_FLOAT_EQ(jump->time, 0.0f);
    EXPECT_FLOAT_EQ(body.position.y, 0.0f);
    engine.Advance(0.5);  // 0.25 s into the jump: its top
    EXPECT_NEAR(jump->time, 0.25f, 0.02f);
    EXPECT_NEAR(body.position.y, 60.0f, 5.0f);
    // A positive delay after a playing entry counts from that entry's start: already due here.
    auto idle = state.AddAnimation(0, "idle", true, 0.1f);
    // Even an entry that is already due does not take over inside AddAnimation; the hand-over
    // happens in the next frame.
    EXPECT_EQ(state.GetCurrent(0), jump);
    engine.RunFrames(1);
    EXPECT_EQ(state.GetCurrent(0), idle);
    // The jump stood at about 0.25 s and the delay was 0.1 s, so idle was due 0.15 s ago; the one
    // frame adds 1/60 s, giving about 0.167 s.
    EXPECT_NEAR(idle->time, 0.15f + 1.0f / 60.0f, 0.02f);  // the time past the hand-over is kept
}

TEST_F(SkeletonTest, SkinsAndAttachments) {
    SkeletonAnimation* anim =
        MakeFromContent(R"({ "skeletonDataAsset": "Skeletons/Test/Blob", "initialSkinName": "skin-red" })");
    ASSERT_TRUE(anim && anim->Skeleton());
    ::Skeleton& s = *anim->Skeleton();
    // AttachmentOf gives null for an empty slot, shown here as "(none)". FindSlot is dereferenced
    // unchecked, so only slot names present in the rig may be passed.
    auto shown = [&](const char* slot) {
        const AttachmentData* a = s.AttachmentOf(*s.FindSlot(slot));
        return a ? a->name : std::string("(none)");
    };
    EXPECT_EQ(s.SkinName(), "skin-red");
    EXPECT_EQ(shown("body"), "body-red");
    EXPECT_EQ(shown("hat"), "(none)");

    ASSERT_TRUE(s.SetAttachment("hat", "hat-top"));
    EXPECT_EQ(shown("hat"), "hat-top");
    // The empty skin falls back to the default skin's body; the hat put on by code stays.
    ASSERT_TRUE(s.SetSkin("skin-none"));
    EXPECT_EQ(shown("body"), "body");
    EXPECT_EQ(shown("hat"), "hat-top");
    // An empty name takes the attachment off and counts as success, unlike an unknown name, which
    // is refused.
    ASSERT_TRUE(s.SetAttachment("hat", ""));
    EXPECT_EQ(shown("hat"), "(none)");
    ASSERT_TRUE(s.SetSkin("skin-red"));
    EXPECT_EQ(shown("body"), "body-red");
}

TEST_F(SkeletonTest, UnknownNamesLogAnErrorAndChangeNothing) {
    SkeletonAnimation* anim = MakeFromContent(
        R"({ "skeletonDataAsset": "Skeletons/Test/Blob", "animationName": "idle", "loop": true })");
    ASSERT_TRUE(anim && anim->Skeleton());
    ::Skeleton& s = *anim->Skeleton();
    AnimationState& state = *anim->AnimationState();
    // Kept to compare by identity: a failed call must leave this very entry playing, not restart
    // the same animation in a new one.
    const auto playing = state.GetCurrent(0);
    struct Case {
        const char* what;
        std::function<bool()> call;
        const char* error;
    };
    // Each lambda answers whether its call succeeded. They hold references to the skeleton and
    // state above and run in turn on the same pair, so damage done by one case would also show in
    // the next.
    const Case cases[] = {
        {"skin", [&] { return s.SetSkin("skin-gold"); }, "no skin named 'skin-gold'"},
        {"slot", [&] { return s.SetAttachment("tail", "hat-top"); }, "no slot named 'tail'"},
        {"attachment", [&] { return s.SetAttachment("hat", "crown"); }, "no attachment named 'crown'"},
        {"set animation", [&] { return state.SetAnimation(0, "dance", true) != nullptr; },
         "no animation named 'dance'"},
        {"add animation", [&] { return state.AddAnimation(0, "dance", true, 0) != nullptr; },
         "no animation named 'dance'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
        EXPECT_EQ(s.SkinName(), "default");
        EXPECT_EQ(s.AttachmentOf(*s.FindSlot("hat")), nullptr);
        EXPECT_EQ(state.GetCurrent(0), playing);
        // A refused AddAnimation must not leave anything queued behind the playing entry.
        EXPECT_EQ(playing->Next(), nullptr);
    }
}

TEST_F(SkeletonTest, WithoutRigDataThereIsNoStateAndNothingBreaks) {
    LogCapture log;
    SkeletonAnimation* anim =
        MakeFromContent(R"({ "skeletonDataAsset": "Skeletons/Test/Missing", "animationName": "idle" })");
    // The component is still created when its rig is missing; only the skeleton and state inside
    // it are null, so code using them has to check.
    ASSERT_TRUE(anim);
    EXPECT_TRUE(log.Contains("Skeletons/Test/Missing", LogLevel::Error));
    EXPECT_EQ(anim->AnimationState(), nullptr);
    EXPECT_EQ(anim->Skeleton(), nullptr);
    EXPECT_EQ(anim->skeleton, nullptr);
    // Updating and drawing both have to cope with the null skeleton, so frames are run as well as
    // a draw.
    engine.RunFrames(3);
    Renderer2D renderer(54, 96);
    renderer.DrawFrame();
    EXPECT_EQ(AlphaAccess::Find(*anim->sceneObject()), std::nullopt);
}

// The pixel at the middle of the body: 60 skeleton units above the origin.
glm::u8vec4 BodyPixel(Renderer2D& r) {
    // Drawing anew on each call lets tests change the skeleton and compare at once, with no engine
    // frame between.
    r.DrawFrame();
    // Screen points are in design pixels whatever the renderer's size: the origin sits at (540,
    // 960), y grows downwards, and 960 - 60 = 900.
    return r.PixelAtScreen({540.0f, 900.0f});
}

TEST_F(SkeletonTest, DrawsInTheWorldWithSkinAndAlpha) {
    Renderer2D renderer(270, 480);
    // Sampled before the skeleton exists, to tell a hidden or moved body from a drawn one later.
    const glm::u8vec4 background = BodyPixel(renderer);
    SkeletonAnimation* anim = MakeFromContent(R"({ "skeletonDataAsset": "Skeletons/Test/Blob" })");
    ASSERT_TRUE(anim);
    engine.RunFrames(1);
    EXPECT_EQ(BodyPixel(renderer), glm::u8vec4(0x8F, 0xD1, 0x8B, 255));  // the green body
    anim->skeleton->SetSkin("skin-red");
    EXPECT_EQ(BodyPixel(renderer), glm::u8vec4(0xF2, 0x9A, 0x8B, 255));
    // Content fades find the skeleton's alpha.
    auto alpha = AlphaAccess::Find(*anim->sceneObject());
    ASSERT_TRUE(alpha);
    alpha->set(0.0f);
    EXPECT_FLOAT_EQ(anim->skeleton->color.a, 0.0f);
    EXPECT_EQ(BodyPixel(renderer), background);
    // Moving the object moves the drawing (one world unit is 100 design pixels).
    anim->skeleton->color.a = 1.0f;
    anim->transform().localPosition = glm::vec3(3.0f, 0.0f, 0.0f);
    EXPECT_EQ(BodyPixel(renderer), background);
    renderer.DrawFrame();
    // Three world units are 300 design pixels, so the middle of the body moves from x = 540 to
    // 840.
    EXPECT_EQ(renderer.PixelAtScreen({840.0f, 900.0f}), glm::u8vec4(0xF2, 0x9A, 0x8B, 255));
    const Bounds2D b = anim->Bounds();
    // Bounds are in world units and include the object's position: 3.0 less the 80 skeleton units
    // the drawing reaches to the left is 2.2.
    EXPECT_NEAR(b.min.x, 2.2f, 1e-4f);
    EXPECT_NEAR(b.max.y, 1.5f, 1e-4f);  // the body's top: 150 units up
}

TEST_F(SkeletonTest, DrawsInTheUiUnderCanvasGroups) {
    Renderer2D renderer(270, 480);
    const glm::u8vec4 background = BodyPixel(renderer);
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // This object sits between the canvas and the skeleton so that a CanvasGroup can be put on a
    // parent rather than on the graphic itself.
    SceneObject* o = engine.GetScene().CreateObject("Hand", canvas);
    EnsureRectTransform(o);
    auto t = Template::Parse("Test/UiBlob", R"({ "name": "Blob", "components": [ { "type": "SkeletonGraphic",
        "fields": { "skeletonDataAsset": "Skeletons/Test/Blob", "animationName": "idle", "loop": true } } ] })");
    SceneObject* blob = t->Instantiate(o);
    EnsureRectTransform(blob);
    auto* g = blob->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(g && g->AnimationState());
    // The content leaves raycastTarget out, so this checks its default: a skeleton in the UI does
    // not catch pointer input unless asked to.
    EXPECT_FALSE(g->raycastTarget);
    engine.RunFrames(1);
    EXPECT_EQ(BodyPixel(renderer), glm::u8vec4(0x8F, 0xD1, 0x8B, 255));
    // The group is added to the parent after the graphic was drawn; its alpha must reach the child
    // on the next draw, without an engine frame.
    o->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(BodyPixel(renderer), background);
}

}  // namespace
