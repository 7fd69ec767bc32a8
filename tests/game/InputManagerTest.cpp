// The pointer as the board sees it: swipes between held frames, world positions, and the objects and
// UI elements under it.
#include <gtest/gtest.h>

#include "game/InputManager.h"
#include "game/InputUtil.h"
#include "platform/input/Pointer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "tests/support/UIFixture.h"

namespace {

// An empty component used as a search key: the hit tests look up a component by type, so comparing
// Marker pointers tells exactly which object was found.
class Marker : public Component {};

class InputManagerTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Clock::Inject(DateTime(2026, 3, 1, 9, 0, 0));
        SceneObject* cam = engine.GetScene().CreateObject("Main Camera");
        cam->tag = "MainCamera";
        // Centred on x 0, y 0, which ScreenOf relies on: world (0, 0) falls on design pixel (540,
        // 960).
        cam->transform.localPosition = glm::vec3(0, 0, -10);
        camera = cam->AddComponent<Camera>();
        input = engine.GetScene().CreateObject("Input")->AddComponent<InputManager>();
        Count(input->OnSwipeLeft, left);
        Count(input->OnSwipeRight, right);
        Count(input->OnSwipeUp, up);
        Count(input->OnSwipeDown, down);
        Count(input->OnMouseDown, mouseDown);
        Count(input->OnMouseEnter, held);
        Count(input->OnMouseUp, mouseUp);
    }
    void TearDown() override { UIFixture::TearDown(); }
    // The listener keeps a reference to the counter, so the counter has to outlive the event's
    // use. Because the counters are fixture members, a test can zero them between cases without
    // registering again.
    static void Count(ContentEvent& e, int& n) {
        e.AddListener([&n] { ++n; });
    }
    // Design pixels (y down) of a world point, for the camera at the origin.
    static glm::vec2 ScreenOf(glm::vec2 world) { return {540 + world.x * 100, 960 - world.y * 100}; }
    // Sets the pointer's position directly, with no press and no frame run, so the hit tests have
    // to read the pointer at the moment they are called. World (-3, 0) becomes pixel (240, 960).
    void PointAt(glm::vec2 world) {
        PointerState s;
        s.position = ScreenOf(world);
        Pointer::Set(s);
    }
    // The position is local: with a parent it is an offset from that parent, so {0, 0} puts a
    // child exactly on it.
    SceneObject* Obj(const char* name, glm::vec2 pos, SceneObject* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject(name, parent);
        o->transform.localPosition = glm::vec3(pos, 0);
        return o;
    }
    static void Box(SceneObject* o, glm::vec2 size) { o->AddComponent<BoxCollider2D>()->size = size; }

    Camera* camera = nullptr;
    InputManager* input = nullptr;
    int left = 0, right = 0, up = 0, down = 0, mouseDown = 0, held = 0, mouseUp = 0;
};

TEST_F(InputManagerTest, SwipesAreQuickMovesBetweenHeldFrames) {
    // One press, hold, move and release, with the number of events expected in each direction.
    struct Case {
        const char* what;
        double after;    // seconds held still before the move
        glm::vec2 move;  // design pixels, y down
        int l, r, u, d;
    };
    // The cases come in pairs around the limits: 11 px counts where 10 px does not, and the same
    // 11 px counts after 0.2 s but not after 0.4 s. A diagonal move is judged on each axis
    // separately, so it reports two directions.
    const Case cases[] = {
        {"held still", 0.2, {0, 0}, 0, 0, 0, 0},
        {"11 px right at 0.2 s", 0.2, {11, 0}, 0, 1, 0, 0},
        {"11 px right at 0.4 s", 0.4, {11, 0}, 0, 0, 0, 0},
        {"10 px is not more than the threshold", 0.2, {10, 0}, 0, 0, 0, 0},
        {"11 px left", 0.1, {-11, 0}, 1, 0, 0, 0},
        {"up the screen", 0.1, {0, -11}, 0, 0, 1, 0},
        {"down the screen", 0.1, {0, 11}, 0, 0, 0, 1},
        {"diagonal flick", 0.1, {12, -12}, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture and one InputManager, so counts left from the case before
        // would add up.
        left = right = up = down = mouseDown = held = mouseUp = 0;
        Pointer::Press(300, 800);
        engine.RunFrames(1);
        EXPECT_EQ(mouseDown, 1);
        engine.Advance(c.after);
        Pointer::Move(300 + c.move.x, 800 + c.move.y);
        engine.RunFrames(1);
        // Read while the pointer is still down: a swipe is reported during the hold, not on
        // release.
        EXPECT_EQ(left, c.l);
        EXPECT_EQ(right, c.r);
        EXPECT_EQ(up, c.u);
        EXPECT_EQ(down, c.d);
        Pointer::Release(300 + c.move.x, 800 + c.move.y);
        engine.RunFrames(1);
        EXPECT_EQ(mouseUp, 1);
        // Only a lower bound, because the number of held frames grows with the time the case
        // waits.
        EXPECT_GT(held, 0);
        EXPECT_EQ(mouseDown, 1) << "down fires only on the down frame";
        engine.RunFrames(1);
        EXPECT_EQ(mouseUp, 1) << "up fires only on the up frame";
    }
}

// The pointer stays down and moves 20 px in each of three frames, to x 320, 340 and 360. Each of
// these frames reports its own swipe.
TEST_F(InputManagerTest, OneTouchCanReportSeveralSwipes) {
    Pointer::Press(300, 800);
    engine.RunFrames(1);
    for (int i = 1; i <= 3; ++i) {
        Pointer::Move(300 + 20.0f * i, 800);
        engine.RunFrames(1);
    }
    EXPECT_EQ(right, 3);
    EXPECT_EQ(input->fingerUp, glm::vec2(360, 1920 - 800)) << "kept with y up";
}

TEST_F(InputManagerTest, WorldPositionsGoThroughTheMainCamera) {
    // Moved off the origin so that a conversion ignoring the camera's place would show: the press
    // below would then give (1, 2) instead of (3, 1).
    camera->transform().localPosition = glm::vec3(2, -1, -10);
    Pointer::Press(540 + 100, 960 - 200);  // one unit right, two up of the camera's centre
    engine.RunFrames(1);
    EXPECT_NEAR(input->initialWorldFingerDown.x, 3.0f, 1e-4);
    EXPECT_NEAR(input->initialWorldFingerDown.y, 1.0f, 1e-4);
    const glm::vec3 p = input->MousePosToWorld();
    EXPECT_NEAR(p.x, 3.0f, 1e-4);
    EXPECT_NEAR(p.y, 1.0f, 1e-4);
    // Compared exactly: the result lies on the board's plane, not at the camera's depth of -10.
    EXPECT_EQ(p.z, 0.0f);
    // The middle of the screen maps to the camera's own x and y, so the position tracked during
    // the hold becomes (2, -1).
    Pointer::Move(540, 960);
    engine.RunFrames(1);
    EXPECT_NEAR(input->runtimeWorldFingerDown.x, 2.0f, 1e-4);
    EXPECT_NEAR(input->runtimeWorldFingerDown.y, -1.0f, 1e-4);
}

TEST_F(InputManagerTest, SceneHitTests) {
    // A slot whose collider is on its child, one whose collider is two levels down, one with its own.
    SceneObject* near = Obj("Near", {-3, 0});
    near->AddComponent<Marker>();
    Box(Obj("Area", {0, 0}, near), {1, 1});
    SceneObject* deep = Obj("Deep", {3, 0});
    deep->AddComponent<Marker>();
    // The inner call creates Mid under Deep and the outer one puts Area under Mid, so the collider
    // is two levels below the marker.
    Box(Obj("Area", {0, 0}, Obj("Mid", {0, 0}, deep)), {1, 1});
    SceneObject* own = Obj("Own", {0, 3});
    Marker* ownMarker = own->AddComponent<Marker>();
    Box(own, {1, 1});
    // Two overlapping slots: the physics query's first hit wins.
    SceneObject* first = Obj("First", {0, -3});
    Marker* firstMarker = first->AddComponent<Marker>();
    Box(first, {2, 2});
    SceneObject* second = Obj("Second", {0.5f, -3});
    // At x 0.3 the test point is 0.3 from First's centre but 0.2 from Second's. Expecting First
    // therefore also rules out a choice by nearest centre.
    second->AddComponent<Marker>();
    Box(second, {2, 2});
    engine.RunFrames(1);

    struct Case {
        const char* what;
        glm::vec2 at;
        // Expected from the query that also accepts a collider on a direct child; the next field
        // is for the query that needs the collider on the marked object itself.
        Marker* withChild;
        Marker* plain;
    };
    const Case cases[] = {
        {"collider on a child", {-3, 0}, near->GetComponent<Marker>(), nullptr},
        {"collider on a grandchild", {3, 0}, nullptr, nullptr},
        {"collider on the object", {0, 3}, ownMarker, ownMarker},
        {"overlapping slots", {0.3f, -3}, firstMarker, firstMarker},
        {"nothing there", {0, 0}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointAt(c.at);
        EXPECT_EQ(input->GetTouchObjectIncludeChild2D<Marker>(), c.withChild);
        EXPECT_EQ(input->GetTouchObject<Marker>(), c.plain);
        // The overload with an explicit world position has to agree with the pointer version, and
        // the z of 5 must not matter to a 2D query.
        EXPECT_EQ(input->GetTouchObject<Marker>(glm::vec3(c.at, 5.0f)), c.plain);
    }
}

TEST_F(InputManagerTest, UIHitTests) {
    Image* back = ImageAt(canvas, {300, 300}, {400, 400}, "Back");
    Marker* backMarker = back->sceneObject()->AddComponent<Marker>();
    Image* front = ImageAt(canvas, {300, 300}, {100, 100}, "Front");  // drawn later: in front, no marker
    Image* other = ImageAt(canvas, {800, 300}, {100, 100}, "Other");
    Marker* otherMarker = other->sceneObject()->AddComponent<Marker>();
    front->sceneObject()->tag = "Tutorial";
    engine.RunFrames(1);

    // Takes design pixels as they are, unlike PointAt, which converts from world units.
    auto pointAtScreen = [](glm::vec2 p) {
        PointerState s;
        s.position = p;
        Pointer::Set(s);
    };
    pointAtScreen({300, 300});
    EXPECT_EQ(input->GetTouchUI_Object<Marker>(), backMarker) << "skips the front element without it";
    EXPECT_TRUE(InputUtil::CheckTouchUI());
    EXPECT_TRUE(InputUtil::CheckTouchUI_Ignore("Tutorial")) << "the back element is untagged";
    back->sceneObject()->tag = "Tutorial";
    EXPECT_FALSE(InputUtil::CheckTouchUI_Ignore("Tutorial")) << "every element carries the tag";
    // Called without a tag, the check still counts both elements although they are tagged.
    EXPECT_TRUE(InputUtil::CheckTouchUI_Ignore());

    pointAtScreen({800, 300});
    EXPECT_EQ(input->GetTouchUI_Object<Marker>(), otherMarker);

    // Far below the three images, so every query has to come back empty.
    pointAtScreen({800, 1500});
    EXPECT_EQ(input->GetTouchUI_Object<Marker>(), nullptr);
    EXPECT_FALSE(InputUtil::CheckTouchUI());
    EXPECT_FALSE(InputUtil::CheckTouchUI_Ignore());
}

}  // namespace
