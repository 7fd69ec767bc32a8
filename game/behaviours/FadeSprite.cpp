/*
 * Sets a sprite's alpha to its start value and leaves the rest of the fade to SpriteFades, either
 * at once or after a delay. Content enters through Fade, which only picks the moment; both ways
 * end in FadeNow, which looks the sprite up at that point.
 */
#include "game/behaviours/FadeSprite.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteFades.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "ui/TaskUtil.h"

void FadeSprite::Describe(TypeBuilder<FadeSprite>& t) {
    t.Field("sprite", &FadeSprite::sprite)
        .Field("from", &FadeSprite::from)
        .Field("to", &FadeSprite::to)
        .Field("duration", &FadeSprite::duration)
        .Field("startDelay", &FadeSprite::startDelay);
    t.Method("Fade", &FadeSprite::Fade);
}
SLOTFIT_COMPONENT(FadeSprite);

void FadeSprite::Fade() {
    if (startDelay > 0.0f)
        TaskUtil::Delay(startDelay, [this] { FadeNow(); }).SetTarget(sceneObject());
    else
        FadeNow();
}

void FadeSprite::FadeNow() {
    SpriteRenderer* s = sprite.Get();
    if (!s) {
        Log::Warningf("FadeSprite on {}: no sprite to fade", sceneObject()->Path());
        return;
    }
    // Set after the delay, not before it, so the sprite keeps its old alpha while it waits.
    s->SetAlpha(from);
    SpriteFades::Fade(*s, to, duration);
}
