// Content-bound helpers that move their own object: under another parent, or onto another's place.
#pragma once

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;
class Transform;

class TransformUtils : public Component {
  public:
    static void Describe(TypeBuilder<TransformUtils>& t);

    // Keeps the world position.
    void SetParentTo(Transform* parent);
    void SetPositionEqualTo(const Transform* target);
};
