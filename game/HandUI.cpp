/*
 * Switches track 0 of the UI skeleton that Hint moves about between the press and the drag.
 */
#include "game/HandUI.h"

#include "game/HandAnimation.h"
#include "platform/content/TypeRegistry.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/RectTransform.h"

void HandUI::Describe(TypeBuilder<HandUI>& t) {
    t.Field("rectTransform", &HandUI::rectTransform)
        .Field("anim", &HandUI::anim)
        .Field("start", &HandUI::start)
        .Field("move", &HandUI::move)
        .Field("speed", &HandUI::speed);
    t.Method("PlayAnimClick", &HandUI::PlayAnimClick).Method("PlayAnimMove", &HandUI::PlayAnimMove);
}
SLOTFIT_COMPONENT(HandUI);

bool HandUI::IsPlayingAnimation(const std::string& name) const {
    return hand_animation::IsPlaying(anim.Get(), name);
}

void HandUI::PlayAnimClick() {
    if (!IsPlayingAnimation(start)) hand_animation::Set(anim.Get(), start, true);
}

void HandUI::PlayAnimStart(bool loop) {
    // Set without asking what is playing, so a hint shown again during its press gets a new one.
    hand_animation::Set(anim.Get(), start, loop);
}

void HandUI::PlayAnimMove() {
    // SetLoopingFromStart rewinds to time 0; without this check, repeated calls would keep
    // throwing the drag back to its start.
    if (!IsPlayingAnimation(move)) hand_animation::SetLoopingFromStart(anim.Get(), move);
}
