// Base of the 2D colliders. A collider's shape lives in the physics world while it is enabled and its
// object active; its body follows the object's world pose (see PhysicsWorld). Fields edited in code
// take effect at the next physics phase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;
class PhysicsWorld;
class Rigidbody2D;
class Transform;

class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    glm::vec2 offset{0.0f};

    // The Rigidbody2D this collider is attached to, or none (it then follows its transform).
    Rigidbody2D* AttachedRigidbody() const { return attached_; }
    // True while its shape is in the physics world (it may wait for the next query or physics phase).
    bool InWorld() const { return world_ != nullptr; }
    // Rebuilds the shape now from the current fields and pose.
    void Refresh();
    // World-space point test against the built shape.
    bool OverlapPoint(const glm::vec2& point) const;

    template <typename B>
    static void DescribeBase(B& b) {
        b.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
    }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The shape in body space for the object's world scale; none (after an error line) when the fields
    // cannot make one.
    virtual std::unique_ptr<b2Shape> MakeShape(const glm::vec2& scale) const = 0;
    // Changes whenever a field that shapes the collider changes.
    virtual uint64_t ShapeKey() const;
    static uint64_t Mix(uint64_t h, float v);

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // when not attached to a Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    uint64_t serial_;  // creation order: the stable order of query results
    uint64_t builtKey_ = 0;
    glm::vec2 builtScale_{1.0f};
    size_t worldIndex_ = 0;
    bool pending_ = false;

    // The local placements of the object and its ancestors when the pose was last read, nearest
    // first, and that pose: the same chain gives the same pose, so a collider whose transforms did not
    // move costs no matrix products to follow.
    struct Placement {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Placement> readChain_;
    glm::vec2 readPosition_{0.0f};
    float readZ_ = 0.0f;
    float readAngle_ = 0.0f;
    glm::vec2 readScale_{1.0f};
};
