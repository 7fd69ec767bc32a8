/*
 * Lights a number of stars from the left, and can hide the whole row when there are none to light.
 */
#include "ui/StarRow.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void StarRow::Describe(TypeBuilder<StarRow>& t) {
    t.Field("stars", &StarRow::stars)
        .Field("spriteOn", &StarRow::spriteOn)
        .Field("spriteOff", &StarRow::spriteOff)
        .Field("hideWhenNone", &StarRow::hideWhenNone);
    t.Method("Show", &StarRow::Show);
}
SLOTFIT_COMPONENT(StarRow);

void StarRow::Show(int count) {
    // Clamped to the stars the row has: with three stars, 5 becomes 3 and -1 becomes 0. Shown()
    // returns this clamped number.
    shown_ = std::clamp(count, 0, int(stars.size()));
    sceneObject()->SetActive(shown_ > 0 || !hideWhenNone);
    for (size_t i = 0; i < stars.size(); ++i)
        if (Image* star = stars[i].Get()) star->sprite = int(i) < shown_ ? spriteOn : spriteOff;
}
