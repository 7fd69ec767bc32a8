/*
 * Fits a root canvas to the screen and finds the root among nested canvases. Awake makes sure of a
 * rectangle and runs Sync, which turns the scaler's factor into a size in canvas units and a
 * matching scale. On a nested canvas Sync changes nothing.
 */
#include "platform/ui/Canvas.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldCamera", &Canvas::worldCamera);
}
SLOTFIT_COMPONENT(Canvas);

void Canvas::Awake() {
    EnsureRectTransform(sceneObject());
    Sync();
}

float Canvas::ScaleFactor() const {
    if (auto* s = sceneObject()->GetComponent<CanvasScaler>(); s && s->Enabled())
        return s->CurrentScaleFactor();
    return 1.0f;
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = sceneObject()->Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* top = this;
    for (SceneObject* o = sceneObject()->Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) top = c;
    return top;
}

void Canvas::Sync() {
    if (!IsRootCanvas()) return;
    RectTransform* rt = EnsureRectTransform(sceneObject());
    const float s = ScaleFactor() > 0.0f ? ScaleFactor() : 1.0f;
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    // Dividing by s here and scaling by s below cancel out: a 540x960 screen with s = 0.5 gets a
    // 1080x1920 rectangle, centred at (270, 480).
    rt->sizeDelta = Screen::Size() / s;
    rt->anchoredPosition = Screen::Size() * 0.5f;
    transform().localScale = glm::vec3(s, s, 1.0f);
    rt->Sync();
}
