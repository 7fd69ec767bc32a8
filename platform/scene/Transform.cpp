/*
 * Derives world poses from local values by walking up the parent chain on each call, with nothing
 * cached, so a change to an ancestor shows at once. World setters do the reverse and store a local
 * value relative to the current parent. Tree queries and moves are passed on to the owning scene
 * object, which holds the real hierarchy.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/SceneObject.h"

Transform* Transform::Parent() const {
    SceneObject* p = owner_->Parent();
    return p ? &p->transform : nullptr;
}

int Transform::ChildCount() const {
    return int(owner_->Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_->Children();
    if (index < 0 || index >= int(c.size())) return nullptr;
    return &c[size_t(index)]->transform;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = owner_->FindChild(path);
    return o ? &o->transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->Owner() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
    return owner_->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // Relies on SetSiblingIndex clamping the index to the last place.
    owner_->SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    owner_->SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

glm::mat4 Transform::LocalMatrix() const {
    // Points are scaled first, then rotated, then moved: with scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* p = Parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    // Only the parent's matrix applies, since an object's own rotation and scale do not move its
    // origin.
    return p ? glm::vec3(p->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = Parent();
    localPosition = p ? glm::vec3(p->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = Parent();
    // Rotation() multiplies the parent's rotation on the left, so its inverse must go on the left
    // here to cancel it.
    localRotation = p ? glm::inverse(p->Rotation()) * world : world;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    // Multiplied per axis without regard to rotation: parent (2, 1, 1) and local (3, 1, 1) give
    // (6, 1, 1). Under a rotated, unevenly scaled parent this differs from the stretch in the
    // matrix.
    return p ? p->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(glm::quat(glm::radians(d)));
}
glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    localRotation = glm::quat(glm::radians(d));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
