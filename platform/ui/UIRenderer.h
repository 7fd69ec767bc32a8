// Draws the root canvases over the world, each tree depth first in hierarchy order, applying canvas
// group alpha and mask clips. Also walks the same order for the ray cast.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/RectTransform.h"

class Canvas;
class DrawContext;
class Graphic;
class Scene;

class UIRenderer {
  public:
    // Root canvases in draw order (sortingOrder, then hierarchy order).
    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    // Draws the graphics from the last one that covers the whole frame opaquely (all, without one):
    // what lies beneath it could not show.
    static void Draw(const Scene& scene, DrawContext& ctx);
    // Whether some graphic covers the whole frame opaquely.
    static bool CoversFrame(const Scene& scene, DrawContext& ctx);
    // Every drawable graphic in draw order with the screen clip it is drawn under (screen units).
    struct Visit {
        Graphic* graphic;
        float groupAlpha;
        bool clipped;
        UIRect clip;  // screen units, valid when clipped
        bool blocksRaycasts;
        bool drawn;  // false for a mask's hidden graphic, which still takes rays
    };
    // Lays out every root canvas tree (Canvas::Sync, RectTransform::Sync).
    static void SyncAll(const Scene& scene);
    static void Walk(const Scene& scene, const std::function<void(const Visit&)>& fn);
};
