/*
 * Adjusts the camera on its own object in Awake, comparing the screen's aspect with that of the
 * canvas's reference resolution. If the camera, the scaler or a usable resolution is missing, the
 * camera keeps its settings.
 */
#include "ui/ResponsiveView.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasScaler.h"

void ResponsiveView::Describe(TypeBuilder<ResponsiveView>& t) {
    t.Field("UICanvas", &ResponsiveView::UICanvas)
        .Field("c", &ResponsiveView::c)
        .Field("ratio", &ResponsiveView::ratio);
}
SLOTFIT_COMPONENT(ResponsiveView);

void ResponsiveView::Awake() {
    c = Ref<Camera>(sceneObject()->GetComponent<Camera>());
    Camera* cam = c.Get();
    CanvasScaler* scaler = UICanvas.Get();
    if (!cam || !scaler) {
        Log::Warning("ResponsiveView: needs a camera on its object and a canvas scaler");
        return;
    }
    const glm::vec2 ref = scaler->referenceResolution;
    if (ref.x <= 0.0f || ref.y <= 0.0f) return;
    // A 1080 x 1920 design has aspect 0.5625; on a screen of aspect 0.45 the ratio is 0.8, and an
    // orthographic size of 5 becomes 6.25. Above 1 the division would shrink the view, which the
    // max below prevents.
    ratio = Screen::Aspect() / (ref.x / ref.y);
    if (ratio <= 0.0f) return;
    // Never narrower than the editor's view.
    if (cam->orthographic)
        cam->orthographicSize = std::max(cam->orthographicSize / ratio, cam->orthographicSize);
    else
        cam->fieldOfView = std::max(cam->fieldOfView / ratio, cam->fieldOfView);
}
