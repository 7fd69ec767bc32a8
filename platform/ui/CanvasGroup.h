// Settings for a whole UI subtree: alpha multiplies every graphic below; without interactable the
// controls below ignore the pointer; without blocksRaycasts nothing below is hit by the ray cast.
// ignoreParentGroups stops the walk up at this group.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(TypeBuilder<CanvasGroup>& t);

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // The product of the group alphas at and above `object` (enabled groups only).
    static float GroupAlpha(const SceneObject* object);
    static bool GroupsAllowInteraction(const SceneObject* object);
    // The same over groups already found, nearest first.
    static bool AllowInteraction(const std::vector<CanvasGroup*>& nearestFirst);
    static bool GroupsBlockRaycasts(const SceneObject* object);
};
