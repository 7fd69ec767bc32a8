// Tweens of what a sprite renderer shows: its alpha and its colour. Each is tied to the renderer, so
// it dies with it; Tweens::Kill(&renderer) stops it.
#pragma once

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

class SpriteRenderer;

class SpriteFades {
  public:
    static Tween Fade(SpriteRenderer& renderer, float to, float duration);
    static Tween Color(SpriteRenderer& renderer, const glm::vec4& to, float duration);
};
