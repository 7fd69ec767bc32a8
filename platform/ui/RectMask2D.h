// Clips everything below to this element's rectangle, with optional padding (left, bottom, right,
// top) in canvas units that grows the clip inwards.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class RectMask2D : public Component {
  public:
    glm::vec4 padding{0.0f};
    static void Describe(TypeBuilder<RectMask2D>& t);
};
