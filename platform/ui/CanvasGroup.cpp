/*
 * Combines the settings of the groups on an object and its ancestors, walking from the object up
 * to the root. Each query skips disabled groups, applies a group's own setting first and only then
 * lets ignoreParentGroups end the walk.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
SLOTFIT_COMPONENT(CanvasGroup);

float CanvasGroup::GroupAlpha(const SceneObject* o) {
    float a = 1.0f;
    for (; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            a *= g->alpha;
            // Nested groups with alpha 0.5 and 0.8 give 0.4; if the inner one ignores its parents,
            // the result is 0.5.
            if (g->ignoreParentGroups) return a;
        }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject* o) {
    std::vector<CanvasGroup*> groups;
    for (; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) groups.push_back(g);
    return AllowInteraction(groups);
}

// The order matters: an inner group that ignores its parents must be met before an outer one that
// forbids interaction.
bool CanvasGroup::AllowInteraction(const std::vector<CanvasGroup*>& nearestFirst) {
    for (const CanvasGroup* g : nearestFirst) {
        if (!g->Enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

bool CanvasGroup::GroupsBlockRaycasts(const SceneObject* o) {
    for (; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    return true;
}
