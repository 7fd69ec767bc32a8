// Passes drawn after the world, in their order. Modules above drawing (the UI) register one from a
// static initialiser, so drawing itself knows nothing of them; those are every engine's. A pass
// registered while an engine runs is that engine's alone.
#pragma once

#include <functional>
#include <vector>

class DrawContext;
class Scene;
class SceneObject;

struct DrawPass {
    int order = 0;
    std::function<void(const Scene&, DrawContext&)> draw;
    // Roots of the trees this pass draws itself; the world pass leaves them out.
    std::function<bool(const SceneObject&)> ownsTree;
    // Whether this pass paints the whole frame opaquely (then the world and earlier passes, which
    // could not show, are not drawn). Optional.
    std::function<bool(const Scene&, DrawContext&)> coversFrame;
};

class DrawPasses {
  public:
    static bool Register(DrawPass pass);
    static const std::vector<DrawPass>& All();
    // Whether some pass draws the tree under `object`.
    static bool Owned(const SceneObject& object);
};
