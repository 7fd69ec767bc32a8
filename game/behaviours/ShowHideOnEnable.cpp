/*
 * Switches two lists of objects whenever the component is enabled, skipping empty references.
 */
#include "game/behaviours/ShowHideOnEnable.h"

#include "platform/content/TypeRegistry.h"

void ShowHideOnEnable::Describe(TypeBuilder<ShowHideOnEnable>& t) {
    t.Field("Show", &ShowHideOnEnable::Show).Field("Hide", &ShowHideOnEnable::Hide);
}
SLOTFIT_COMPONENT(ShowHideOnEnable);

void ShowHideOnEnable::OnEnable() {
    for (const auto& o : Show)
        if (o) o->SetActive(true);
    // Runs second, so an object in both lists ends up inactive.
    for (const auto& o : Hide)
        if (o) o->SetActive(false);
}
