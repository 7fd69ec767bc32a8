// platform/physics: 2D colliders and rigid bodies on Box2D, the world stepped at the physics phase,
// point, ray and line queries, and contact and trigger begin events.
//
// Bodies follow their transforms: before each step every body is moved to its object's world pose and
// its shape rebuilt when the world scale or a shaping field changed. A collider without a Rigidbody2D
// gets a body of its own that the physics engine treats as dynamic (so any two colliders can begin a
// contact) but that never moves by itself and pushes nothing. Begin events are collected during the
// step and delivered after it to every enabled component of both objects; nothing touches the physics
// world from inside its callbacks.
//
// Queries see the poses of the last physics phase; a collider enabled since then is placed at its pose
// of the moment of the query. SyncTransforms() brings everything up to date at once.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Engine.h"

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The engine's world, added when missing.
    static PhysicsWorld& Ensure(Engine& engine);
    // The current engine's world; none when it has none.
    static PhysicsWorld* Current();

    glm::vec2 Gravity() const;
    void SetGravity(const glm::vec2& gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    void OnPhysics() override;
    void OnSceneCleared() override;

    void SyncTransforms();

    // Shapes waiting to be made are made first; answers and their order as PhysicsQuery gives them.
    Collider2D* OverlapPoint(const glm::vec2& point);
    void OverlapPointAll(const glm::vec2& point, std::vector<Collider2D*>& out);
    void RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                    std::vector<RaycastHit2D>& out);

    size_t ColliderCount() const { return colliders_.size(); }

    // Lifecycle plumbing used by the components.
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void Rebuild(Collider2D* collider);
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);

    // Creation order of two colliders, the tie-break of every query.
    static bool Earlier(const Collider2D* a, const Collider2D* b);

  private:
    struct Impl;
    struct Pose;

    void FlushPending();
    void Build(Collider2D* c, const Pose& pose);
    // Marks a collider's shape to be (re)made at the next physics phase; once.
    void QueueBuild(Collider2D* c);
    void DropQueuedBuild(Collider2D* c);
    // Removes `item` from `list` in constant time, keeping every element's stored index right.
    template <typename T>
    static void SwapRemove(std::vector<T*>& list, T* item);
    void DestroyShape(Collider2D* c);
    void CreateBody(Rigidbody2D* rb);
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    // The collider's world pose, read again only when a transform of its chain changed.
    static Pose FollowedPose(Collider2D* c);
    void WriteBack();
    void Deliver();

    std::unique_ptr<Impl> impl_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> pending_;
    std::vector<Rigidbody2D*> bodies_;
};
