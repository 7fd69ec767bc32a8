/*
 * Builds tweens that reach a sprite renderer through a captured Ref, tested at every call: when it
 * is empty, the getter gives zero and the setter does nothing. Color drives all four channels, so
 * it also writes the alpha that Fade drives.
 */
#include "platform/render/SpriteFades.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

Tween SpriteFades::Fade(SpriteRenderer& renderer, float to, float duration) {
    Ref<SpriteRenderer> r(&renderer);
    return Tweens::To(
        &renderer, [r]() { return r ? r->color.a : 0.0f; },
        [r](float a) {
            if (r) r->color.a = a;
        },
        to, duration);
}

Tween SpriteFades::Color(SpriteRenderer& renderer, const glm::vec4& to, float duration) {
    Ref<SpriteRenderer> r(&renderer);
    return Tweens::To(
        &renderer, [r]() { return r ? r->color : glm::vec4(0.0f); },
        [r](const glm::vec4& c) {
            if (r) r->color = c;
        },
        to, duration);
}
