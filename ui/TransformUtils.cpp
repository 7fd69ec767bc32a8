/*
 * Moves the component's own transform under another parent or onto a target's position; a null
 * target leaves it in place.
 */
#include "ui/TransformUtils.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

void TransformUtils::Describe(TypeBuilder<TransformUtils>&) {}
SLOTFIT_COMPONENT(TransformUtils);

void TransformUtils::SetParentTo(Transform* parent) {
    transform().SetParent(parent, true);
}

void TransformUtils::SetPositionEqualTo(const Transform* target) {
    if (target) transform().SetPosition(target->Position());
}
