/*
 * Keeps a list of toggles without duplicates and, when one reports that it is on, switches off the
 * others that are on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/ui/Toggle.h"

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}
SLOTFIT_COMPONENT(ToggleGroup);

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle* toggle) {
    // A copy: a listener of the one switched off may register or leave.
    const std::vector<Toggle*> others = toggles_;
    // The events of the toggles switched off run here, before the event of the one that was turned
    // on.
    for (Toggle* t : others)
        if (t != toggle && t->isOn) t->SetIsOn(false);
}
