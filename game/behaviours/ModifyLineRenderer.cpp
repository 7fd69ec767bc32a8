/*
 * Copies the world positions of a list of objects into a line renderer. Awake finds the renderer,
 * and every later call goes through Apply, which rebuilds the whole point list.
 */
#include "game/behaviours/ModifyLineRenderer.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/LineRenderer.h"

void ModifyLineRenderer::Describe(TypeBuilder<ModifyLineRenderer>& t) {
    t.Field("lineRenderer", &ModifyLineRenderer::lineRenderer).Field("points", &ModifyLineRenderer::points);
}
SLOTFIT_COMPONENT(ModifyLineRenderer);

void ModifyLineRenderer::Awake() {
    lineRenderer = sceneObject()->GetComponent<LineRenderer>();
    Apply();
}

void ModifyLineRenderer::OnEnable() {
    Apply();
}

void ModifyLineRenderer::Update() {
    Apply();
}

void ModifyLineRenderer::Apply() {
    LineRenderer* l = lineRenderer.Get();
    // With an empty list the line keeps the points it had.
    if (!l || points.empty()) return;
    // Sized in advance so that a missing object doesn't shift the points after it.
    std::vector<glm::vec3> ps(points.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i]) ps[i] = points[i]->transform.Position();
    l->SetPositions(std::move(ps));
}
