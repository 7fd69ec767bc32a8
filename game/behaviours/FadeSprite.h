// Fades one sprite from `from` to `to` when content calls Fade, after an optional delay.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class SpriteRenderer;

class FadeSprite : public Component {
  public:
    Ref<SpriteRenderer> sprite;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float startDelay = 0.0f;

    static void Describe(TypeBuilder<FadeSprite>& t);

    void Fade();

  private:
    void FadeNow();
};
