/*
 * Runs tween components inside a real engine, most of them built from JSON templates and the rest
 * added in code. Setting fields moves nothing by itself: the first frame starts the components
 * that play automatically, and later frames advance them by a sixtieth of a second each. The tests
 * therefore count frames and compare transforms or alpha at chosen moments. They also cover replay
 * by id, fading through a registered accessor, and what remains after a component is destroyed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/tween/AlphaAccess.h"
#include "platform/tween/TweenAnimation.h"

namespace {

// Stands in for a renderer with an alpha.
class Tint : public Component {
  public:
    float alpha = 1.0f;
};

class TweenAnimationTest : public ::testing::Test {
  protected:

    // Parses and instantiates a template, expecting no errors. The count starts at -1 so that an
    // Instantiate that never wrote it would fail the check too. A function returning a value can't
    // use the ASSERT macros, so a failed parse returns null and callers must assert on the result.
    SceneObject* Load(const std::string& json) {
        auto tmpl = Template::Parse("tests/anim.json", json);
        EXPECT_TRUE(tmpl);
        if (!tmpl) return nullptr;
        int errors = -1;
        SceneObject* o = tmpl->Instantiate(nullptr, &errors);
        EXPECT_EQ(errors, 0);
        return o;
    }
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
};

TEST_F(TweenAnimationTest, ContentFieldsDriveEachKindToItsEnd) {
    SceneObject* root = Load(R"({"name": "Root", "children": [
      {"name": "Move", "transform": {"position": [1, 0, 0]}, "components": [{"type": "TweenAnimation",
        "fields": {"animationType": "Move", "endValueV3": [0, 2, 0], "isRelative": true, "duration": 0.5,
                   "easeType": "Linear"}}]},
      {"name": "Local", "components": [{"type": "TweenAnimation",
        "fields": {"animationType": "LocalMove", "endValueV3": [-1, 0, 0], "duration": 0.5,
                   "easeType": "Custom", "easeCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}}]},
      {"name": "Scale", "components": [{"type": "TweenAnimation",
        "fields": {"animationType": "Scale", "endValueV3": [2, 3, 1], "duration": 0.5, "delay": 0.25}}]},
      {"name": "Spin", "transform": {"rotation": 30}, "components": [{"type": "TweenAnimation",
        "fields": {"animationType": "RotateZ", "endValueFloat": 90, "duration": 0.5, "isFrom": true}}]}
    ]})");
    ASSERT_TRUE(root);
    Transform& move = root->FindChild("Move")->transform;
    Transform& local = root->FindChild("Local")->transform;
    Transform& scale = root->FindChild("Scale")->transform;
    Transform& spin = root->FindChild("Spin")->transform;

    Frames(1);                                                            // Start plays them
    EXPECT_NEAR(glm::degrees(glm::roll(spin.Rotation())), 90.0f, 1e-3f);  // a "from" starts at the end value
    // The first frame only starts the tweens, so these 15 make 0.25 s, half of each duration. The
    // relative move is then at half of its 2 units, and the scale has just used up its delay.
    Frames(15);
    EXPECT_NEAR(move.Position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(local.localPosition.x, -0.5f, 1e-3f);  // the linear curve
    EXPECT_EQ(scale.localScale, glm::vec3(1.0f));      // still in its delay
    // That makes 45 frames, or 0.75 s, exactly the scale's delay of 0.25 plus its 0.5 duration.
    // The relative move ends at its start (1, 0, 0) plus (0, 2, 0), and the "from" rotation ends
    // at the 30 degrees the object was given.
    Frames(30);
    EXPECT_EQ(move.Position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(local.localPosition, glm::vec3(-1, 0, 0));
    EXPECT_EQ(scale.localScale, glm::vec3(2, 3, 1));
    EXPECT_NEAR(glm::degrees(glm::roll(spin.Rotation())), 30.0f, 1e-3f);
}

TEST_F(TweenAnimationTest, RestartByIdReplaysEveryAnimationWithThatId) {
    SceneObject* root = Load(R"({"name": "Buttons", "children": [
      {"name": "A", "components": [{"type": "TweenAnimation", "fields": {"id": "Out", "animationType": "Scale",
        "endValueV3": [2, 2, 2], "duration": 0.5, "autoPlay": false, "autoKill": false}}]},
      {"name": "B", "active": false, "components": [{"type": "TweenAnimation", "fields": {"id": "Out",
        "animationType": "Scale", "endValueV3": [2, 2, 2], "duration": 0.5, "autoPlay": false, "autoKill": false}}]},
      {"name": "C", "components": [{"type": "TweenAnimation", "fields": {"id": "In", "animationType": "Scale",
        "endValueV3": [0, 0, 0], "duration": 0.5, "autoPlay": false}}]}
    ]})");
    ASSERT_TRUE(root);
    Transform& a = root->FindChild("A")->transform;
    Transform& b = root->FindChild("B")->transform;
    Transform& c = root->FindChild("C")->transform;
    Frames(5);
    EXPECT_EQ(a.localScale, glm::vec3(1.0f));  // no auto-play

    // The count takes in B although its object is inactive, and leaves out C, whose id differs.
    EXPECT_EQ(TweenAnimation::RestartById("Out"), 2);
    Frames(40);
    EXPECT_EQ(a.localScale, glm::vec3(2.0f));
    EXPECT_EQ(b.localScale, glm::vec3(2.0f));  // tweens run on inactive objects too
    EXPECT_EQ(c.localScale, glm::vec3(1.0f));

    // Kept after finishing, so a restart goes back to where the first play began.
    const ComponentType* type = ComponentRegistry::Get().Find("TweenAnimation");
    ASSERT_TRUE(type && type->FindMethod("Restart"));
    // Called through the type registry by method name, with no argument. The scale is back at 1
    // before another frame runs, so the restart resets the object at once.
    type->FindMethod("Restart")->call(root->FindChild("A")->GetComponent<TweenAnimation>(), nullptr);
    EXPECT_EQ(a.localScale, glm::vec3(1.0f));
    Frames(15);
    EXPECT_GT(a.localScale.x, 1.2f);
    EXPECT_LT(a.localScale.x, 2.0f);

    // Rewind returns to the start and stays there: 30 frames would be enough for a whole play, yet
    // the scale remains 1.
    root->FindChild("A")->GetComponent<TweenAnimation>()->Rewind();
    Frames(30);
    EXPECT_EQ(a.localScale, glm::vec3(1.0f));

    // Given an object, the restart is limited to it, so the count is 1 although A has the same id.
    EXPECT_EQ(TweenAnimation::RestartById(*root->FindChild("B"), "Out"), 1);
    EXPECT_EQ(b.localScale, glm::vec3(1.0f));
    EXPECT_EQ(TweenAnimation::PlayById("Nothing"), 0);
}

TEST_F(TweenAnimationTest, FadeGoesThroughTheRegisteredAlphaAccess) {
    // The callback turns an object into a getter and setter for its alpha, or returns nullopt when
    // it has no Tint. Both lambdas hold a Ref and test it before each use, because a tween may
    // still call them once the component is gone.
    AlphaAccess::Register("test-tint", [](SceneObject& o) -> std::optional<AlphaAccessor> {
        Ref<Tint> tint = o.GetComponent<Tint>();
        if (!tint) return std::nullopt;
        return AlphaAccessor{[tint] { return tint ? tint->alpha : 0.0f; },
                             [tint](float a) {
                                 if (tint) tint->alpha = a;
                             }};
    });
    SceneObject* o = engine.GetScene().CreateObject("Sprite");
    auto* tint = o->AddComponent<Tint>();
    auto* fade = o->AddComponent<TweenAnimation>();
    fade->animationType = TweenAnimationType::Fade;
    fade->endValueFloat = 0.0f;
    fade->duration = 0.5f;
    fade->isFrom = false;

    SceneObject* bare = engine.GetScene().CreateObject("Bare");
    auto* nothing = bare->AddComponent<TweenAnimation>();
    nothing->animationType = TweenAnimationType::Fade;
    nothing->id = "ghost";

    // Capturing has to begin before the first frame, since that is when the fade on the bare
    // object plays and finds no alpha.
    LogCapture log;
    Frames(16);
    EXPECT_LT(tint->alpha, 1.0f);
    EXPECT_GT(tint->alpha, 0.0f);
    Frames(30);
    EXPECT_EQ(tint->alpha, 0.0f);
    EXPECT_TRUE(log.Contains("TweenAnimation \"ghost\" on Bare: nothing to fade", LogLevel::Warning));
    // The registration is static, not part of the engine, so it would outlast this test and stay
    // in effect for later ones.
    AlphaAccess::Unregister("test-tint");
}

TEST_F(TweenAnimationTest, DestroyingTheComponentStopsItsTween) {
    SceneObject* o = engine.GetScene().CreateObject("Box");
    auto* anim = o->AddComponent<TweenAnimation>();
    anim->endValueV3 = {0, 5, 0};
    anim->duration = 1.0f;
    Frames(10);
    Destroy(anim);
    // The position is sampled only after this frame, which gives the destruction time to take
    // effect. The 60 frames that follow would carry a live one-second tween to y = 5, so an
    // exactly equal y shows that it stopped.
    Frames(1);
    const float y = o->transform.localPosition.y;
    EXPECT_GT(y, 0.0f);
    Frames(60);
    EXPECT_EQ(o->transform.localPosition.y, y);
}

}  // namespace
