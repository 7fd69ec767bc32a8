// Tweens of UI looks: the alpha or colour of a graphic (image, text), the alpha of a canvas group and
// the fill of an image. Each is tied to the component it changes, so it dies with it.
//
// Content fades (AlphaAccess) find, on an object, its canvas group first, then a graphic, then a
// sprite renderer.
#pragma once

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;

class UIFades {
  public:
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Color(Graphic& graphic, const glm::vec4& to, float duration);
    static Tween Fade(CanvasGroup& group, float to, float duration);
    static Tween FillAmount(Image& image, float to, float duration);
};
