/*
 * Builds small scenes and checks colliders and bodies through the static Physics2D queries and the
 * enter events. A test creates objects with Object and Box, runs Frame so that the physics phase
 * reads their transforms and fields, then queries or looks at what a ContactProbe recorded.
 * Queries answer from the last poses read, so after a move a test must step, or call
 * SyncTransforms, before it asks again. Disabling or deactivating a collider shows in the queries
 * at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"

namespace {

// Records the physics events its object receives.
class ContactProbe : public Component {
  public:
    // These are plain pointers that keep nothing alive, so compare them while the colliders still
    // exist.
    std::vector<Collider2D*> triggers;
    std::vector<Collision2D> collisions;
    void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(&other); }
    void OnCollisionEnter2D(const Collision2D& c) override { collisions.push_back(c); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // The position is local, so it equals the world position only for an object without a parent.
    SceneObject* Object(const char* name, glm::vec2 pos, SceneObject* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject(name, parent);
        o->transform.localPosition = glm::vec3(pos, 0.0f);
        return o;
    }
    // The size is set after the component is added, so run a physics phase before relying on it in
    // a query.
    BoxCollider2D* Box(const char* name, glm::vec2 pos, glm::vec2 size, SceneObject* parent = nullptr) {
        auto* box = Object(name, pos, parent)->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    void Frame() { engine.Step(1 / 60.0); }

    Engine engine;
};

TEST_F(PhysicsTest, PointQueriesFindAColliderOnAChildInWorldSpace) {
    // The parent is moved, turned a quarter and doubled: the child's box follows all three.
    SceneObject* parent = Object("Slot", {2, 0});
    // The child's (1, 0) is doubled to (2, 0), turned to (0, 2) and moved by the parent's (2, 0)
    // to (2, 2). The 1 x 0.5 box becomes 2 x 1 and turns, so it spans x 1.5 to 2.5 and y 1 to 3.
    BoxCollider2D* box = Box("Area", {1, 0}, {1, 0.5f}, parent);
    parent->transform.localScale = glm::vec3(2.0f);
    parent->transform.SetLocalEulerAngles({0, 0, 90});
    Frame();
    // Child centre at (2, 2); the box is 2 wide along world y and 1 along world x.
    struct Case {
        glm::vec2 point;
        bool inside;
    } cases[] = {
        {{2, 2}, true}, {{2.4f, 2.9f}, true}, {{2.6f, 2}, false}, {{2, 3.1f}, false}, {{3, 0}, false}};
    for (const Case& c : cases) {
        const bool expected = c.inside;
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) == box, expected) << c.point.x << "," << c.point.y;
        // A line of no length and, below, a ray without direction act as point tests, so all three
        // queries must agree.
        EXPECT_EQ(bool(Physics2D::Linecast(c.point, c.point)), expected);
        EXPECT_EQ(Physics2D::RaycastAll(c.point, glm::vec2(0)).size(), expected ? 1u : 0u);
    }
    EXPECT_EQ(box->sceneObject()->Parent(), parent);
}

TEST_F(PhysicsTest, BodiesFollowTheirTransformsAndScale) {
    BoxCollider2D* box = Box("Mover", {0, 0}, {1, 1});
    CircleCollider2D* circle = Object("Ball", {5, 5})->AddComponent<CircleCollider2D>();
    Frame();
    box->transform().localPosition = {3, 0, 0};
    circle->transform().localScale = {3, 1, 1};  // radius follows the larger axis: 1.5
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box) << "queries see the last physics phase";
    Frame();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f}), box);
    // The point is 1.4 above the centre: inside the radius of 1.5, but outside the 0.5 that the
    // unchanged y scale would give.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 6.4f}), circle);
    box->size = {4, 1};  // a field edited in code takes effect at the next physics phase
    box->transform().localPosition = {0, 0, 0};
    // This reads the new size and position without a step. The box is now 4 wide around 0 and
    // reaches x = 2, so 1.9 is inside.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), box);
}

// A collider keeps the pose it last read while its chain of transforms stands still; a change at any
// level of the chain moves it at the next physics phase.
TEST_F(PhysicsTest, AStillColliderFollowsAChangeAnywhereInItsChain) {
    // After the change a collider must be found at inside and none at outside. Except for the
    // first and the scaled case, outside is the old centre, which catches a stale pose.
    struct Case {
        const char* what;
        std::function<void(SceneObject& top, SceneObject& middle, SceneObject& own, SceneObject& other)>
            change;
        glm::vec2 inside, outside;
    };
    const std::vector<Case> cases = {
        {"nothing", [](SceneObject&, SceneObject&, SceneObject&, SceneObject&) {}, {3, 0}, {8, 0}},
        {"the top moved",
         [](SceneObject& top, SceneObject&, SceneObject&, SceneObject&) {
             top.transform.localPosition.x += 5;
         },
         {8, 0},
         {3, 0}},
        {"the middle turned a quarter",
         [](SceneObject&, SceneObject& middle, SceneObject&, SceneObject&) {
             // The middle stands at (2, 0), and its quarter turn swings the child's (1, 0) to (0,
             // 1), giving (2, 1).
             middle.transform.SetLocalEulerAngles({0, 0, 90});
         },
         {2, 1},
         {3, 0}},
        {"its own object scaled",
         [](SceneObject&, SceneObject&, SceneObject& own, SceneObject&) {
             // The box becomes 4 wide around x = 3 and spans 1 to 5, so 4.8 is inside and 5.2 is
             // not.
             own.transform.localScale = {4, 1, 1};
         },
         {4.8f, 0},
         {5.2f, 0}},
        {"moved under another parent",
         [](SceneObject&, SceneObject&, SceneObject& own, SceneObject& other) {
             // With false the local position stays and the world position changes: (1, 0) under
             // the parent at (10, 0) gives (11, 0).
             own.SetParent(&other, false);
         },
         {11, 0},
         {3, 0}},
        {"its top put under another object",
         [](SceneObject& top, SceneObject&, SceneObject&, SceneObject& other) {
             // The whole chain shifts by 10: top at 11, middle at 12 and the collider at 13,
             // though its own transform and its direct parent's are untouched.
             top.SetParent(&other, false);
         },
         {13, 0},
         {3, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The fixture's engine is alive too, but the queries below must answer from this newer
        // engine's world.
        Engine fresh;
        auto object = [&](const char* name, glm::vec2 pos, SceneObject* parent) {
            SceneObject* o = fresh.GetScene().CreateObject(name, parent);
            o->transform.localPosition = glm::vec3(pos, 0.0f);
            return o;
        };
        SceneObject* top = object("Top", {1, 0}, nullptr);
        SceneObject* middle = object("Middle", {1, 0}, top);
        SceneObject* own = object("Own", {1, 0}, middle);
        SceneObject* other = object("Other", {10, 0}, nullptr);
        own->AddComponent<BoxCollider2D>()->size = {1, 1};  // centred on (3, 0)
        // Several still frames let the collider settle on its kept pose first; a change before the
        // first read would not test that the kept pose is given up.
        for (int i = 0; i < 3; ++i) fresh.Step(1 / 60.0);
        k.change(*top, *middle, *own, *other);
        fresh.Step(1 / 60.0);
        EXPECT_TRUE(Physics2D::OverlapPoint(k.inside)) << k.inside.x << "," << k.inside.y;
        EXPECT_FALSE(Physics2D::OverlapPoint(k.outside)) << k.outside.x << "," << k.outside.y;
    }
}

TEST_F(PhysicsTest, OverlappingCollidersComeInCreationOrder) {
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    BoxCollider2D* b = Box("B", {0.5f, 0}, {2, 2});
    CircleCollider2D* c = Object("C", {0, 0.5f})->AddComponent<CircleCollider2D>();
    Frame();
    // Re-enabling the first one puts it back in the world last; the order stays by creation.
    a->SetEnabled(false);
    a->SetEnabled(true);
    const std::vector<Collider2D*> expected{a, b, c};
    // The point lies in all three: A spans -1 to 1, B spans x -0.5 to 1.5, and it is about 0.36
    // from C's centre, within the radius of 0.5.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0.2f}), expected);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), a);
    std::vector<Collider2D*> rayOrder;
    for (const RaycastHit2D& h : Physics2D::RaycastAll({0.2f, 0.2f}, {0, 0})) rayOrder.push_back(h.collider);
    EXPECT_EQ(rayOrder, expected);
}

TEST_F(PhysicsTest, RaycastAllSortsHitsByDistance) {
    BoxCollider2D* far = Box("Far", {8, 0}, {1, 1});
    BoxCollider2D* near = Box("Near", {2, 0}, {1, 1});
    BoxCollider2D* middle = Box("Middle", {5, 0}, {1, 1});
    BoxCollider2D* start = Box("Start", {0, 0}, {1, 1});  // contains the origin
    Box("Aside", {5, 3}, {1, 1});
    Frame();
    // The direction has length 2, yet distances come back in world units: Near's left face is at 2
    // - 0.5 = 1.5, not at half of that.
    const auto hits = Physics2D::RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, start);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_NEAR(hits[1].distance, 1.5f, 1e-4);
    EXPECT_NEAR(hits[1].point.x, 1.5f, 1e-4);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4);
    EXPECT_EQ(hits[2].collider, middle);
    EXPECT_NEAR(hits[2].distance, 4.5f, 1e-4);
    EXPECT_EQ(hits[3].collider, far);
    EXPECT_NEAR(hits[3].distance, 7.5f, 1e-4);

    // The limit of 5 keeps Start at 0, Near at 1.5 and Middle at 4.5, and drops Far at 7.5.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5.0f).size(), 3u);
    // The line runs right to left, so Far comes first. Middle is entered after 4.5 of 6 units, a
    // fraction of 0.75, and the line ends at x = 4 before it reaches Near.
    const auto line = Physics2D::LinecastAll({10, 0}, {4, 0});
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].collider, far);
    EXPECT_EQ(line[1].collider, middle);
    EXPECT_NEAR(line[1].fraction, 0.75f, 1e-4);  // enters at x = 5.5
    EXPECT_EQ(Physics2D::Raycast({0, 3}, {1, 0}).collider->sceneObject()->name, "Aside");
}

TEST_F(PhysicsTest, InactiveOrDestroyedObjectsHaveNoCollider) {
    SceneObject* parent = Object("Parent", {0, 0});
    BoxCollider2D* box = Box("Child", {0, 0}, {1, 1}, parent);
    Frame();
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    // No Frame follows: switching off a parent must take the child's collider out of the queries
    // immediately, and switching it on must bring it back.
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {0, 0}).empty());
    parent->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->SetEnabled(true);
    // A collider made inside an inactive object waits for its activation.
    SceneObject* hidden = Object("Hidden", {4, 0});
    hidden->SetActive(false);
    hidden->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
    // The object is gone after the next frame. The count of zero below also shows that the hidden
    // circle never entered the world.
    Destroy(parent);
    Frame();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(PhysicsWorld::Current()->ColliderCount(), 0u);
}

TEST_F(PhysicsTest, TriggerBeginsOnceWhenAMovedObjectEntersAndStays) {
    BoxCollider2D* sensor = Box("Coin", {0, 0}, {1, 1});
    sensor->isTrigger = true;
    auto* sensorProbe = sensor->sceneObject()->AddComponent<ContactProbe>();
    CircleCollider2D* mover = Object("MC", {5, 0})->AddComponent<CircleCollider2D>();
    auto* moverProbe = mover->sceneObject()->AddComponent<ContactProbe>();
    engine.Advance(1.0);  // long enough for bodies to fall asleep
    EXPECT_TRUE(moverProbe->triggers.empty());

    // The circle of radius 0.5 now spans x 0.1 to 1.1 and overlaps the sensor, whose edge is at
    // 0.5.
    mover->transform().localPosition = {0.6f, 0, 0};
    Frame();
    ASSERT_EQ(moverProbe->triggers.size(), 1u);
    EXPECT_EQ(moverProbe->triggers[0], sensor);
    ASSERT_EQ(sensorProbe->triggers.size(), 1u);
    EXPECT_EQ(sensorProbe->triggers[0], mover);

    // Staying inside, still or moving about, begins nothing more.
    for (int i = 0; i < 90; ++i) {
        // The first 30 frames creep from 0.6 to 0.31, always overlapping, and the other 60 stand
        // still.
        if (i < 30) mover->transform().localPosition.x = 0.6f - 0.01f * float(i);
        Frame();
    }
    EXPECT_EQ(moverProbe->triggers.size(), 1u);
    EXPECT_EQ(sensorProbe->triggers.size(), 1u);
    // Exact equality is meant: the position must be the very value last assigned, with nothing
    // written back by physics.
    EXPECT_EQ(mover->transform().localPosition.x, 0.6f - 0.01f * 29.0f) << "a trigger pushes nothing";

    mover->transform().localPosition = {5, 0, 0};
    // The frame spent outside is needed for the contact to end. Without it only the last position
    // would be read and no second trigger would begin.
    Frame();
    mover->transform().localPosition = {0, 0, 0};
    Frame();
    EXPECT_EQ(moverProbe->triggers.size(), 2u) << "leaving and coming back begins again";
}

TEST_F(PhysicsTest, SolidCollidersReportCollisionsToBothSidesWithoutPushing) {
    BoxCollider2D* wall = Box("Wall", {0, 0}, {1, 1});
    BoxCollider2D* crate = Box("Crate", {3, 0}, {1, 1});
    auto* wallProbe = wall->sceneObject()->AddComponent<ContactProbe>();
    auto* crateProbe = crate->sceneObject()->AddComponent<ContactProbe>();
    // A disabled component hears nothing.
    auto* deaf = crate->sceneObject()->AddComponent<ContactProbe>();
    deaf->SetEnabled(false);
    Frame();
    // The centres are 0.8 apart with half widths of 0.5 each, so the boxes overlap by 0.2. The ten
    // frames that follow must still give one report for each side.
    crate->transform().localPosition = {0.8f, 0, 0};
    engine.RunFrames(10);
    ASSERT_EQ(crateProbe->collisions.size(), 1u);
    // Seen from the receiver, collider is the other party and otherCollider is its own.
    EXPECT_EQ(crateProbe->collisions[0].collider, wall);
    EXPECT_EQ(crateProbe->collisions[0].otherCollider, crate);
    // The contact may lie anywhere along the touching faces, which span y -0.5 to 0.5, so the
    // tolerance is wide.
    EXPECT_NEAR(crateProbe->collisions[0].point.y, 0.0f, 0.6f);
    ASSERT_EQ(wallProbe->collisions.size(), 1u);
    EXPECT_EQ(wallProbe->collisions[0].collider, crate);
    EXPECT_TRUE(deaf->collisions.empty());
    EXPECT_TRUE(crateProbe->triggers.empty());
    EXPECT_EQ(crate->transform().localPosition, glm::vec3(0.8f, 0, 0));
    // The wall's left face is at -0.5, so a push to the right of more than 0.05 would uncover this
    // point.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.45f, 0}), wall) << "the wall's body stayed put";
}

TEST_F(PhysicsTest, ADynamicBodyFallsAndRestsOnAColliderWithoutABody) {
    Physics2D::SetGravity({0, -10});
    BoxCollider2D* floor = Box("Floor", {0, -3}, {10, 1});
    SceneObject* ball = Object("Ball", {0, 0});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    Frame();  // the collider is in the world on a body of its own before the Rigidbody2D arrives
    // The late body must take over the collider that is already in the world, which
    // AttachedRigidbody confirms after the next frame.
    auto* rb = ball->AddComponent<Rigidbody2D>();
    Frame();
    EXPECT_EQ(circle->AttachedRigidbody(), rb);
    engine.Advance(0.5);
    // Half a second of free fall at 10 gives about 1.25 units and a speed of 5; the looser limits
    // leave room for the fixed steps.
    EXPECT_LT(ball->transform.localPosition.y, -0.9f);
    EXPECT_LT(rb->Velocity().y, -3.0f);
    engine.Advance(3.0);
    // The floor's top is at -3 + 0.5 = -2.5, and the ball's radius of 0.5 puts its resting centre
    // at -2.
    EXPECT_NEAR(ball->transform.localPosition.y, -2.0f, 0.05f);
    EXPECT_EQ(Physics2D::OverlapPoint({4.9f, -3.4f}), floor);
    // A kinematic body ignores gravity and follows its transform.
    rb->bodyType = BodyType2D::Kinematic;
    ball->transform.localPosition = {7, 7, 0};
    engine.Advance(0.5);
    EXPECT_EQ(ball->transform.localPosition, glm::vec3(7, 7, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7.4f})->sceneObject(), ball);
}

TEST_F(PhysicsTest, PolygonsAcceptAtMostEightPoints) {
    // Puts n points counter-clockwise on a circle of radius r, starting at (r, 0).
    auto ring = [](int n, float r) {
        std::vector<glm::vec2> p;
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * float(i) / float(n);
            p.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return p;
    };
    LogCapture log;
    SceneObject* nine = Object("Nine", {0, 0});
    auto* poly9 = nine->AddComponent<PolygonCollider2D>();
    poly9->points = ring(9, 1.0f);
    // Refresh builds the shape right away, so the error can be checked before any frame has run.
    poly9->Refresh();
    EXPECT_TRUE(
        log.Contains("PolygonCollider2D on Nine has 9 points; at most 8 are allowed", LogLevel::Error));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    SceneObject* eight = Object("Eight", {5, 0});
    auto* poly8 = eight->AddComponent<PolygonCollider2D>();
    poly8->points = ring(8, 1.0f);
    Frame();
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), poly8);
    EXPECT_EQ(Physics2D::OverlapPoint({5.75f, 0.75f}), nullptr);  // outside the octagon's edge
    // The nine-point collider was still enabled during the Frame above, so a second attempt would
    // have logged a second line.
    EXPECT_EQ(log.Count("has 9 points"), 1) << "a failed shape is not retried every frame";
}

TEST_F(PhysicsTest, CollidersAndBodiesLoadFromContent) {
    auto t = Template::Parse("Test/Physics", R"({ "name": "Room", "children": [
        { "name": "Zone", "components": [
            { "type": "BoxCollider2D", "fields": { "size": [4, 2], "offset": [1, 0], "isTrigger": true } } ] },
        { "name": "Coin", "transform": { "position": [10, 0, 0] }, "components": [
            { "type": "CircleCollider2D", "fields": { "radius": 0.25 } },
            { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } } ] },
        { "name": "Bad", "components": [ { "type": "PolygonCollider2D", "fields": {
            "points": [[0,0],[1,0],[2,1],[2,2],[1,3],[0,3],[-1,2],[-1,1],[-0.5,0.2]] } } ] } ] })");
    ASSERT_TRUE(t);
    LogCapture log;
    // Starting at -1 means that a 0 afterwards must have been written by Instantiate.
    int errors = -1;
    SceneObject* room = t->Instantiate(nullptr, &errors);
    // The nine-point polygon is not counted here: its fields load properly, and only building its
    // shape fails, which shows in the log.
    EXPECT_EQ(errors, 0);
    auto* zone = room->FindChild("Zone")->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_EQ(zone->offset, glm::vec2(1, 0));
    auto* rb = room->FindChild("Coin")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType, BodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale, 0.0f);
    // The queries work straight after Instantiate, without a frame. The offset of 1 moves the 4 x
    // 2 box to x -1 to 3 and y -1 to 1.
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0.9f}), zone);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.1f, 0}), nullptr);
    auto* coin = room->FindChild("Coin")->GetComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({10.2f, 0}), coin);
    EXPECT_EQ(coin->AttachedRigidbody(), rb);
    // The message gives the path from the root, so an object nested in a template can be found.
    EXPECT_TRUE(
        log.Contains("PolygonCollider2D on Room/Bad has 9 points; at most 8 are allowed", LogLevel::Error));
}

}  // namespace
