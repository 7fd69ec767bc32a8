/*
 * Finds the graphics under a screen point by walking the UI in draw order and testing each one,
 * then reversing the hits so that the front-most comes first. Because drawing uses the same walk,
 * what is hit on top matches what is drawn on top.
 */
#include "platform/ui/UIRaycaster.h"

#include <algorithm>

#include "platform/input/Pointer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"

std::vector<UIRaycastHit> UIRaycaster::RaycastAll(const glm::vec2& screenPoint) {
    std::vector<UIRaycastHit> hits;
    Engine* engine = Engine::Current();
    if (!engine) return hits;
    int index = 0;
    UIRenderer::Walk(engine->GetScene(), [&](const UIRenderer::Visit& v) {
        // Counted before any test, so depth stays the draw index even when earlier graphics are
        // skipped.
        const int depth = index++;
        Graphic* g = v.graphic;
        if (!g->raycastTarget || !v.blocksRaycasts) return;
        if (v.clipped && !v.clip.Contains(screenPoint)) return;
        const RectTransform* rt = g->rectTransform();  // laid out by the walk
        glm::vec2 local;
        if (!rt || !RectTransform::ScreenPointToLocalPointSynced(*rt, screenPoint, local)) return;
        if (!g->HitTest(local)) return;
        hits.push_back(UIRaycastHit{g, g->sceneObject(), depth});
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UIRaycaster::IsPointerOverUI(const glm::vec2& screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

bool UIRaycaster::IsPointerOverUI() {
    return IsPointerOverUI(Pointer::State().position);
}
