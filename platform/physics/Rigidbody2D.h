// Puts the colliders of its own object on one body of a chosen kind. Dynamic bodies are simulated and
// write their pose back to the transform after each step; kinematic and static ones follow the
// transform. Colliders without one behave as if kinematic: they follow their transform, and still
// begin contacts and triggers with each other.
#pragma once

#include <glm/glm.hpp>

#include "platform/content/EnumNames.h"
#include "platform/content/TypeRegistry.h"

class b2Body;
class PhysicsWorld;

enum class BodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };
SLOTFIT_ENUM(BodyType2D, Dynamic, Kinematic, Static);

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1.0f;

    glm::vec2 Velocity() const;
    void SetVelocity(const glm::vec2& velocity);
    // True when this body is simulated and drives its transform.
    bool Simulated() const { return builtType_ == BodyType2D::Dynamic && body_; }

    static void Describe(TypeBuilder<Rigidbody2D>& t) {
        t.Field("bodyType", &Rigidbody2D::bodyType).Field("gravityScale", &Rigidbody2D::gravityScale);
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType2D builtType_ = BodyType2D::Dynamic;
    glm::vec3 writtenPosition_{0.0f};  // the pose last written back, to notice moves made by code
    float writtenAngle_ = 0.0f;
    size_t worldIndex_ = 0;
};
