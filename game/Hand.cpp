/*
 * Plays a press and a drag on track 0 of the skeleton in `anim`, leaving alone a clip that is
 * already current.
 */
#include "game/Hand.h"

#include "game/HandAnimation.h"
#include "platform/content/TypeRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"

void Hand::Describe(TypeBuilder<Hand>& t) {
    t.Field("anim", &Hand::anim)
        .Field("start", &Hand::start)
        .Field("move", &Hand::move)
        .Field("speed", &Hand::speed);
    t.Method("PlayAnimClick", &Hand::PlayAnimClick)
        .Method("PlayAnimStart", &Hand::PlayAnimStart)
        .Method("PlayAnimMove", &Hand::PlayAnimMove);
}
SLOTFIT_COMPONENT(Hand);

bool Hand::IsPlayingAnimation(const std::string& name) const {
    return hand_animation::IsPlaying(anim.Get(), name);
}

void Hand::PlayAnimClick() {
    // The check compares names only, so a press begun with PlayAnimStart(false) stays as it was
    // set and is not turned into a loop here.
    if (!IsPlayingAnimation(start)) hand_animation::Set(anim.Get(), start, true);
}

void Hand::PlayAnimStart(bool loop) {
    if (!IsPlayingAnimation(start)) hand_animation::Set(anim.Get(), start, loop);
}

void Hand::PlayAnimMove() {
    if (!IsPlayingAnimation(move)) hand_animation::SetLoopingFromStart(anim.Get(), move);
}
