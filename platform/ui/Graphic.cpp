/*
 * Supplies defaults for drawable UI components: a rectangle ensured on Awake and hits tested
 * against it.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return sceneObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return sceneObject()->GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    EnsureRectTransform(sceneObject());
}

bool Graphic::HitTest(const glm::vec2& localPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->Rect().Contains(localPoint);
}

// False is the cautious answer: a subclass has to prove full cover before earlier drawing may be
// left out.
bool Graphic::CoversFrame(DrawContext&, float) {
    return false;
}
