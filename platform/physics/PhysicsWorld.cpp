/*
 * Keeps a Box2D world in step with the scene. Colliders and rigidbodies register here; shapes are
 * queued and built at the next query or physics phase. Each phase pushes transforms into bodies,
 * steps the simulation, writes dynamic bodies back to their transforms, and only then tells
 * components about new contacts. A collider hangs its fixture on its object's Rigidbody2D when
 * that is registered here, and otherwise gets a body of its own that follows the transform. Box2D
 * objects are reached through raw pointers on both sides, so each removal clears them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace {

// Mass of a collider's own body: heavy enough that a simulated body bounces off it as off a wall.
constexpr float kFollowerMass = 1.0e6f;
// Differences below this leave a following body untouched, so one at rest is not woken every frame
// by rounding.
constexpr float kPoseEpsilon = 1e-5f;

// A body is simulated when it belongs to a dynamic Rigidbody2D; every other body follows a transform.
bool Simulated(b2Body* b) {
    // A collider's own body carries no user data, so a null pointer here means a follower.
    const auto* rb = reinterpret_cast<const Rigidbody2D*>(b->GetUserData().pointer);
    return rb && rb->Simulated();
}

}  // namespace

// A transform's world placement reduced to what Box2D needs, with z kept for the write-back
// comparison.
struct PhysicsWorld::Pose {
    glm::vec2 position{0.0f};
    float z = 0.0f;
    float angle = 0.0f;
    glm::vec2 scale{1.0f};

    // The world map read as a 2D rotation and a signed scale (a mirror shows as a negative y scale
    // under a half turn, which is the same map). Composed here as rotation-scale and translation,
    // cheaper than the transform's 4x4 products for every collider every frame.
    static Pose Of(const Transform& t) {
        glm::mat3 linear(1.0f);
        glm::vec3 translation(0.0f);
        // Walks from the object up to the root, applying each ancestor's map to the result so far.
        // A child at local (2,0) under a parent at (10,0) turned 90 degrees starts as (2,0), turns
        // into (0,2), and ends at (10,2) with an angle of 90 degrees.
        for (const Transform* n = &t; n; n = n->Parent()) {
            glm::mat3 rs = glm::mat3_cast(n->localRotation);
            rs[0] *= n->localScale.x;
            rs[1] *= n->localScale.y;
            rs[2] *= n->localScale.z;
            translation = rs * translation + n->localPosition;
            linear = rs * linear;
        }
        const glm::mat3& m = linear;
        const glm::vec2 ax(m[0][0], m[0][1]);
        const glm::vec2 ay(m[1][0], m[1][1]);
        Pose p;
        p.position = glm::vec2(translation);
        p.z = translation.z;
        const float sx = glm::length(ax);
        float sy = glm::length(ay);
        // An x axis scaled to nothing has no direction, so the angle falls back to 0.
        p.angle = sx > 0.0f ? std::atan2(ax.y, ax.x) : 0.0f;
        // A negative determinant means a mirror. Scale (-1,1) gives ax (-1,0) and ay (0,1): the
        // angle is a half turn, the determinant is -1, and the scale reads (1,-1).
        if (ax.x * ay.y - ax.y * ay.x < 0.0f) sy = -sy;
        p.scale = {sx, sy};
        return p;
    }
};

// A contact waiting for delivery. The colliders are held through Ref and looked up again at
// delivery, because handlers run in between.
struct ContactEvent {
    Ref<Collider2D> a, b;
    glm::vec2 point{0.0f};
};

// Holds the Box2D world and listens to its contacts, recording them for Deliver.
struct PhysicsWorld::Impl : public b2ContactListener {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<ContactEvent> events;

    Impl() {
        world.SetContactListener(this);
        // Time of impact is only solved against non-dynamic bodies, and every collider's body is
        // dynamic here, so it would cost without ever acting.
        world.SetContinuousPhysics(false);
    }

    // Runs inside the Box2D step, while the world is locked against adding or removing bodies, so
    // it only records the event and leaves the handlers for Deliver.
    void BeginContact(b2Contact* contact) override {
        ContactEvent e;
        e.a = PhysicsQuery::ColliderOf(contact->GetFixtureA());
        e.b = PhysicsQuery::ColliderOf(contact->GetFixtureB());
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        // With contact points, the event carries their average.
        if (n > 0) {
            b2Vec2 sum(0.0f, 0.0f);
            for (int i = 0; i < n; ++i) sum += wm.points[i];
            e.point = {sum.x / float(n), sum.y / float(n)};
        } else {
            // Sensor contacts have no manifold points, so the midpoint between the centers of the
            // two bounding boxes stands in: centers (0,0) and (2,0) give (1,0).
            const b2Vec2 pa = contact->GetFixtureA()->GetAABB(0).GetCenter();
            const b2Vec2 pb = contact->GetFixtureB()->GetAABB(0).GetCenter();
            e.point = {(pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f};
        }
        events.push_back(std::move(e));
    }

    // Two bodies that follow transforms only report the contact; neither pushes the other.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // Disabling lasts for the current step only, so Box2D asks again on every step while the
        // two touch.
        if (!Simulated(contact->GetFixtureA()->GetBody()) && !Simulated(contact->GetFixtureB()->GetBody()))
            contact->SetEnabled(false);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Clears the pointers before impl_ is destroyed, since freeing the Box2D world frees every body
// and fixture they refer to.
PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (an engine torn down out of order) must not reach back into it.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixture_ = nullptr;
        c->pending_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
}

// Returns the engine's physics world, adding one on first use, so a scene without physics need not
// have one.
PhysicsWorld& PhysicsWorld::Ensure(Engine& engine) {
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return engine.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

glm::vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(const glm::vec2& gravity) {
    impl_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

// --- registration ---------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D* c) {
    // Registering twice is harmless, and a collider in another world leaves that one first, so it
    // is in one world at a time.
    if (c->world_ == this) return;
    if (c->world_) c->world_->Unregister(c);
    c->world_ = this;
    c->worldIndex_ = colliders_.size();
    colliders_.push_back(c);
    // The shape is not built yet: fields and pose may still change before the first query or
    // phase.
    QueueBuild(c);
}

void PhysicsWorld::QueueBuild(Collider2D* c) {
    // The flag keeps a collider from being queued, and so built, twice.
    if (c->pending_) return;
    c->pending_ = true;
    pending_.push_back(c);
}

void PhysicsWorld::DropQueuedBuild(Collider2D* c) {
    if (!c->pending_) return;
    pending_.erase(std::remove(pending_.begin(), pending_.end(), c), pending_.end());
    c->pending_ = false;
}

// Removes in constant time by moving the last item into the gap and correcting its index. Removing
// index 1 of four puts item 3 at index 1. The order of the list therefore changes, which is why
// query results are ordered by serial instead.
template <typename T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
    const size_t i = item->worldIndex_;
    list[i] = list.back();
    list[i]->worldIndex_ = i;
    list.pop_back();
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (c->world_ != this) return;
    // Must come before world_ is cleared and while the attached body still exists, so the fixture
    // is removed from Box2D as well.
    DestroyShape(c);
    DropQueuedBuild(c);
    SwapRemove(colliders_, c);
    c->world_ = nullptr;
}

void PhysicsWorld::Rebuild(Collider2D* c) {
    if (c->world_ != this) return;
    // Takes the collider off the queue first, or the next flush would build the same shape again.
    DropQueuedBuild(c);
    Build(c, Pose::Of(c->transform()));
}

// Creates the body at once, unlike a collider's shape, so that colliders built later find it ready
// to attach to.
void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (rb->world_ == this) return;
    if (rb->world_) rb->world_->Unregister(rb);
    rb->world_ = this;
    rb->worldIndex_ = bodies_.size();
    bodies_.push_back(rb);
    CreateBody(rb);
    // Colliders already on the object move onto the new body.
    for (Collider2D* c : rb->sceneObject()->GetComponents<Collider2D>())
        if (c->world_ == this && !c->pending_) {
            // A collider built before the Rigidbody2D arrived has a body of its own, which is
            // dropped here; one still queued will find the new body when it is built.
            DestroyShape(c);
            QueueBuild(c);
        }
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (rb->world_ != this) return;
    // Shapes leave the body before it is destroyed, since Box2D frees a body's fixtures with it
    // and fixture_ would dangle. Once requeued, each collider gets a body of its own, or joins the
    // new body if the Rigidbody2D registers again before the flush.
    for (Collider2D* c : colliders_)
        if (c->attached_ == rb) {
            DestroyShape(c);
            QueueBuild(c);
        }
    if (rb->body_) impl_->world.DestroyBody(rb->body_);
    rb->body_ = nullptr;
    SwapRemove(bodies_, rb);
    rb->world_ = nullptr;
}

// --- bodies and shapes ----------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
    const Pose pose = Pose::Of(rb->transform());
    b2BodyDef def;
    switch (rb->bodyType) {
        case BodyType2D::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case BodyType2D::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case BodyType2D::Static:
            def.type = b2_staticBody;
            break;
    }
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.gravityScale = rb->gravityScale;
    // Marks the body as a Rigidbody2D's own, which is how Simulated tells it from a follower.
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = impl_->world.CreateBody(&def);
    rb->builtType_ = rb->bodyType;
    // Recording the starting pose keeps the first sync from taking it for a move made by code.
    rb->writtenPosition_ = glm::vec3(pose.position, pose.z);
    rb->writtenAngle_ = pose.angle;
}

void PhysicsWorld::DestroyShape(Collider2D* c) {
    // Exactly one owner holds the fixture: the collider's own body, destroyed whole, or the
    // attached body, which loses just this fixture. With no shape built, only the pointers are
    // reset.
    if (c->ownBody_) {
        impl_->world.DestroyBody(c->ownBody_);  // takes its fixture along
    } else if (c->fixture_ && c->attached_ && c->attached_->body_) {
        c->attached_->body_->DestroyFixture(c->fixture_);
    }
    c->ownBody_ = nullptr;
    c->fixture_ = nullptr;
    c->attached_ = nullptr;
}

// Replaces whatever shape the collider had with one made from its current fields and the given
// pose.
void PhysicsWorld::Build(Collider2D* c, const Pose& pose) {
    DestroyShape(c);
    // The key and scale are recorded even when no shape results, so SyncCollider does not try
    // again every frame but waits until a field or the scale changes.
    c->builtKey_ = c->ShapeKey();
    c->builtScale_ = pose.scale;
    Rigidbody2D* rb = c->sceneObject()->GetComponent<Rigidbody2D>();
    // A Rigidbody2D not registered here has no body in this world, so the collider follows its
    // transform meanwhile.
    if (rb && rb->world_ != this) rb = nullptr;
    std::unique_ptr<b2Shape> shape = c->MakeShape(pose.scale);
    if (!shape) {
        c->attached_ = rb;  // still counts as attached, so the body's removal rebuilds it
        return;
    }
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
        c->attached_ = rb;
    } else {
        b2BodyDef def;
        // Box2D makes no contacts between two bodies that are both non-dynamic, so followers are
        // dynamic to have their touches reported. Without gravity or rotation they stay where the
        // transform puts them unless pushed.
        def.type = b2_dynamicBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        c->ownBody_ = body = impl_->world.CreateBody(&def);
    }
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.isSensor = c->isTrigger;
    fd.density = 1.0f;  // a dynamic body with no mass would not move at all
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&fd);
    // Comes after CreateFixture, which recomputes the mass from the density and would overwrite
    // this one.
    if (c->ownBody_) {
        b2MassData mass;
        mass.mass = kFollowerMass;
        mass.center.SetZero();
        mass.I = 0.0f;
        body->SetMassData(&mass);
    }
}

void PhysicsWorld::FlushPending() {
    if (pending_.empty()) return;
    std::vector<Collider2D*> batch;
    // Swapping empties the queue before any build, so a collider queued meanwhile waits for the
    // next flush instead of changing the list being walked.
    batch.swap(pending_);
    for (Collider2D* c : batch) {
        c->pending_ = false;
        Build(c, Pose::Of(c->transform()));
    }
}

// --- following transforms -------------------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // A changed type is handled by registering afresh, which makes a new body and leaves the
    // colliders queued, so SyncTransforms flushes again after this loop.
    if (rb->bodyType != rb->builtType_) {
        Unregister(rb);
        Register(rb);
        return;
    }
    b2Body* body = rb->body_;
    if (body->GetGravityScale() != rb->gravityScale) {
        body->SetGravityScale(rb->gravityScale);
        body->SetAwake(true);
    }
    const Pose pose = Pose::Of(rb->transform());
    if (rb->builtType_ == BodyType2D::Dynamic) {
        // Simulated: only a move made by code since the last write-back teleports it.
        const bool moved = glm::length(glm::vec3(pose.position, pose.z) - rb->writtenPosition_) > 1e-4f ||
                           std::abs(pose.angle - rb->writtenAngle_) > 1e-4f;
        if (!moved) return;
        // Sets the pose without touching the velocity, so a teleported body keeps moving as
        // before.
        body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
        body->SetAwake(true);
        rb->writtenPosition_ = glm::vec3(pose.position, pose.z);
        rb->writtenAngle_ = pose.angle;
        return;
    }
    const b2Vec2 p = body->GetPosition();
    if (std::abs(p.x - pose.position.x) > kPoseEpsilon || std::abs(p.y - pose.position.y) > kPoseEpsilon ||
        std::abs(body->GetAngle() - pose.angle) > kPoseEpsilon) {
        body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
        body->SetAwake(true);  // a kinematic body that slept is not woken by the move itself
    }
}

// Returns the collider's world pose, reusing the last one read while no transform in its parent
// chain has changed.
PhysicsWorld::Pose PhysicsWorld::FollowedPose(Collider2D* c) {
    auto& chain = c->readChain_;
    size_t i = 0;
    const Transform* t = &c->transform();
    for (; t && i < chain.size(); t = t->Parent(), ++i) {
        const Collider2D::Placement& p = chain[i];
        if (p.transform != t || p.position != t->localPosition || p.rotation != t->localRotation ||
            p.scale != t->localScale)
            break;
    }
    // The cached pose holds only if both walks ended together. A new parent leaves t set, and a
    // removed one leaves entries in the chain; both lead to a fresh read.
    if (!t && i == chain.size() && !chain.empty()) {
        Pose pose;
        pose.position = c->readPosition_;
        pose.z = c->readZ_;
        pose.angle = c->readAngle_;
        pose.scale = c->readScale_;
        return pose;
    }
    const Pose pose = Pose::Of(c->transform());
    chain.clear();
    for (const Transform* t = &c->transform(); t; t = t->Parent())
        chain.push_back({t, t->localPosition, t->localRotation, t->localScale});
    c->readPosition_ = pose.position;
    c->readZ_ = pose.z;
    c->readAngle_ = pose.angle;
    c->readScale_ = pose.scale;
    return pose;
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    const Pose pose = FollowedPose(c);
    // The tolerance grows with the scale: 0.0001 up to scale 1, 0.005 at scale 50. The comparison
    // is with the scale last built, so a slow tween still adds up to a rebuild.
    const bool rescaled = glm::any(glm::greaterThan(glm::abs(pose.scale - c->builtScale_),
                                                    glm::vec2(1e-4f) * glm::max(glm::abs(pose.scale), 1.0f)));
    // A Rigidbody2D coming or going re-queues its object's colliders, so attachment needs no check here.
    if (rescaled || c->ShapeKey() != c->builtKey_) {
        Build(c, pose);
        return;
    }
    b2Body* body = c->ownBody_;
    // An attached collider moves with its Rigidbody2D's body, and one without a shape has nothing
    // to move.
    if (!body) return;
    const b2Vec2 p = body->GetPosition();
    if (std::abs(p.x - pose.position.x) > kPoseEpsilon || std::abs(p.y - pose.position.y) > kPoseEpsilon ||
        std::abs(body->GetAngle() - pose.angle) > kPoseEpsilon) {
        body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
        // A push from a simulated body may have left a velocity, which would carry the follower
        // off its transform again in the next step.
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAwake(true);
    }
}

// Order matters: queued shapes are built first, then bodies are synced, then colliders, whose
// rescale or field checks need their attachment settled.
void PhysicsWorld::SyncTransforms() {
    FlushPending();
    // A body type change re-registers its body, so walk a copy.
    const std::vector<Rigidbody2D*> bodies = bodies_;
    for (Rigidbody2D* rb : bodies) SyncBody(rb);
    FlushPending();  // colliders moved by a body type change
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        // A sleeping body has not moved, so its transform is left alone.
        if (!rb->Simulated() || !rb->body_->IsAwake()) continue;
        const b2Vec2 p = rb->body_->GetPosition();
        const float angle = rb->body_->GetAngle();
        Transform& t = rb->transform();
        // Box2D knows nothing of depth, so the object keeps its own z.
        const float z = t.Position().z;
        t.SetPosition(glm::vec3(p.x, p.y, z));
        t.SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
        // The pose is read back from the transform instead of copied from the body, because
        // SyncBody will compare against that reading. A body that has spun to 7 radians reads back
        // as about 0.717; storing 7 would look like a move and teleport it in the next phase.
        const Pose pose = Pose::Of(t);
        rb->writtenPosition_ = glm::vec3(pose.position, pose.z);
        rb->writtenAngle_ = pose.angle;
    }
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysics() {
    SyncTransforms();
    impl_->world.Step(Time::deltaTime, velocityIterations, positionIterations);
    WriteBack();
    // Handlers run last, so they see transforms already moved by this step and may add or remove
    // colliders outside the Box2D step.
    Deliver();
}

void PhysicsWorld::OnSceneCleared() {
    // Contacts still waiting belong to objects of the cleared scene. Those Deliver has already
    // taken are covered by its own checks.
    impl_->events.clear();
}

void PhysicsWorld::Deliver() {
    if (impl_->events.empty()) return;
    std::vector<ContactEvent> events;
    // Taking the list leaves the member free, so a handler that clears the scene does not disturb
    // the loop below.
    events.swap(impl_->events);

    // Calls every component of the collider's object. The components and their life tokens are
    // copied first, because a handler may add or destroy components while the calls go on.
    auto tell = [](Collider2D* self, const std::function<void(Component*)>& call) {
        SceneObject* o = self->sceneObject();
        std::vector<Component*> targets;
        std::vector<std::shared_ptr<LifeToken>> tokens;
        for (const auto& comp : o->Components()) {
            targets.push_back(comp.get());
            tokens.push_back(comp->Token());
        }
        Engine* engine = o->GetScene()->GetEngine();
        for (size_t i = 0; i < targets.size(); ++i) {
            // The token is tested before the pointer is used, since a component destroyed by an
            // earlier handler leaves a dangling pointer in targets.
            if (!tokens[i]->alive || !targets[i]->IsActiveAndEnabled()) continue;
            engine->InvokeGuarded(targets[i], "physics event", [&] { call(targets[i]); });
        }
    };

    for (const ContactEvent& e : events) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        // An earlier handler may have taken one of them out of the world.
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        // One trigger is enough to make the whole contact a trigger event, and then neither side
        // receives a collision.
        if (a->isTrigger || b->isTrigger) {
            tell(a, [b](Component* c) { c->OnTriggerEnter2D(*b); });
            // The first object's handlers may have destroyed either collider, so both are looked
            // up again before the second object is told.
            if (e.b.Get() && e.a.Get()) tell(b, [a](Component* c) { c->OnTriggerEnter2D(*a); });
        } else {
            tell(a, [&](Component* c) { c->OnCollisionEnter2D(Collision2D{b, a, e.point}); });
            if (e.b.Get() && e.a.Get())
                tell(b, [&](Component* c) { c->OnCollisionEnter2D(Collision2D{a, b, e.point}); });
        }
    }
}

// --- queries --------------------------------------------------------------------------------------

Collider2D* PhysicsWorld::OverlapPoint(const glm::vec2& point) {
    // Colliders enabled since the last phase are found at once, but a transform moved since then
    // counts only after SyncTransforms.
    FlushPending();
    return PhysicsQuery(impl_->world).FirstAt(point);
}

void PhysicsWorld::OverlapPointAll(const glm::vec2& point, std::vector<Collider2D*>& out) {
    FlushPending();
    PhysicsQuery(impl_->world).AllAt(point, out);
}

void PhysicsWorld::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                              std::vector<RaycastHit2D>& out) {
    FlushPending();
    PhysicsQuery(impl_->world).Ray(origin, direction, distance, out);
}

bool PhysicsWorld::Earlier(const Collider2D* a, const Collider2D* b) {
    // Serials are unique and only grow, so this is a strict order that sorting can rely on.
    return a->serial_ < b->serial_;
}
