/*
 * Turns an object's world height into its renderer's sorting order. OnEnable looks the renderer up
 * before the first Apply, and Update repeats Apply on request; without a renderer nothing happens.
 */
#include "game/behaviours/Isometric2D.h"

#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/SceneObject.h"

void Isometric2D::Describe(TypeBuilder<Isometric2D>& t) {
    t.Field("thisRenderer", &Isometric2D::thisRenderer)
        .Field("offset", &Isometric2D::offset)
        .Field("runOnUpdate", &Isometric2D::runOnUpdate);
}
SLOTFIT_COMPONENT(Isometric2D);

int Isometric2D::SortingOrderAt(float worldY, float offset) {
    // The fraction is cut: y = 2.3 with offset 0 gives 4997.7, so 4997. Objects less than one unit
    // apart can share an order.
    return int(std::trunc(kBaseOrder - worldY + offset));
}

void Isometric2D::OnEnable() {
    thisRenderer = sceneObject()->GetComponent<WorldRenderer>();
    Apply();
}

void Isometric2D::Update() {
    if (runOnUpdate) Apply();
}

void Isometric2D::Apply() {
    if (WorldRenderer* r = thisRenderer.Get())
        r->sortingOrder = SortingOrderAt(transform().Position().y, offset);
}
