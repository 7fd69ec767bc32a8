// Clips everything below to this element's rectangle (scroll areas). The clip is the rectangle's
// box on screen; showMaskGraphic false hides the element's own graphic.
#pragma once

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class Mask : public Component {
  public:
    bool showMaskGraphic = true;
    static void Describe(TypeBuilder<Mask>& t);
};
