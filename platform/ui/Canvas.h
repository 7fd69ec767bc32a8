// The root of a UI tree, drawn over the world. Root canvases draw by sortingOrder, then in hierarchy
// order; a canvas inside another canvas draws as part of it. The canvas covers the whole frame: it
// places its own object at the frame's centre in canvas space and scales it by its CanvasScaler's
// factor (1 without one), so that the tree below lays out in reference units.
// Camera canvases draw as overlays too; worldCamera is kept for conversions that ask for it.
#pragma once

#include "platform/content/EnumNames.h"

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Camera;

class Canvas : public Component {
  public:
    enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;

    static void Describe(TypeBuilder<Canvas>& t);

    float ScaleFactor() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Writes the canvas's own rectangle and transform for the current frame size.
    void Sync();

    void Awake() override;
};

SLOTFIT_ENUM(Canvas::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera);
