// The rectangle of a UI element, kept beside the object's Transform.
//
// Layout is in canvas units: a root canvas's space is the frame in screen units with the origin at
// the bottom-left and y up; the canvas's own scale (CanvasScaler) maps canvas units below it to that.
// Each object's local origin is its own pivot. The rectangle's size is (anchorMax - anchorMin) times
// the parent's size plus sizeDelta; its pivot sits at the anchor reference point (the anchors
// interpolated by the pivot inside the parent's rectangle) plus anchoredPosition.
//
// The Transform stays the truth for where things are drawn, so tweens and re-parenting of transforms
// move UI as they move anything. Sync() reconciles the two, and the UI runs it for every rectangle at
// the start of each frame and before drawing and ray casts:
//   - anchoredPosition changed since the last sync: the local position is written from it;
//   - otherwise the local position or the parent changed (a tween, SetParent): anchoredPosition is read
//     back from the local position, so re-parenting keeps the transform's pose as it does for any object;
//   - otherwise the anchor reference moved (the parent resized, anchors or pivot changed): the local
//     position is written so that anchoredPosition holds.
// The first sync writes from anchoredPosition. z, rotation and scale of the Transform are left alone.
// Layout is lazy: a container made or changed in this frame is placed at the next sync, so lay it out
// (SyncUp, or a frame) before moving things into it with their world position kept.
// What reads screen or canvas geometry (corners, screen rectangles, point conversions) first syncs the
// chain from the root canvas down to the element, so it is right even in the middle of a frame.
// The parent's rectangle is looked up once and kept until the object moves or a rectangle is made or
// destroyed anywhere; a tree sync skips inactive branches (they sync when shown: the draw pass and any
// geometry read sync what they use first).
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;
class Camera;
class Canvas;

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class RectTransform final : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};

    static void Describe(TypeBuilder<RectTransform>& t);

    // The rectangle in local space (relative to the pivot), in canvas units.
    UIRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    void GetWorldCorners(glm::vec3 out[4]) const;
    // The axis-aligned box around the corners in screen units (origin top-left, y down).
    UIRect ScreenRect() const;
    glm::vec2 ScreenCentre() const;

    RectTransform* ParentRect() const;
    // The canvas this element belongs to (the nearest Canvas on it or above it).
    Canvas* GetCanvas() const;
    Canvas* RootCanvas() const;
    // The anchor reference point in the parent's local space.
    glm::vec2 AnchorReference() const;

    enum class Axis : int { Horizontal = 0, Vertical = 1 };
    // Sets the size along one axis keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    void Sync();
    // Syncs the root canvas and every rectangle from it down to this one.
    void SyncUp();
    // Syncs every rectangle at and below `root`, parents first.
    static void SyncTree(SceneObject* root);

    // A screen point (screen units, origin top-left) in `rect`'s local space. `camera` is accepted for
    // camera canvases, which draw as overlays here. False when the rectangle's transform collapses.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                             const Camera* camera = nullptr);
    // The same conversion for a rectangle already laid out this frame (no sync first).
    static bool ScreenPointToLocalPointSynced(const RectTransform& rect, const glm::vec2& screenPoint,
                                              glm::vec2& localPoint);

    RectTransform();
    ~RectTransform() override;
    // Canvas space (y up) <-> screen units (y down).
    static glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint);
    static glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint);

  private:
    struct ParentInfo {
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.0f};
    };
    void SyncWith(const ParentInfo& parent, const SceneObject* parentObject);
    static void SyncBelow(SceneObject* o, const ParentInfo& parent);

    mutable const SceneObject* cachedParentObject_ = nullptr;  // compared, never followed
    mutable RectTransform* cachedParent_ = nullptr;
    mutable uint64_t cachedEpoch_ = 0;
    bool synced_ = false;
    glm::vec2 lastAnchored_{0.0f};
    glm::vec2 lastLocal_{0.0f};
    glm::vec2 lastReference_{0.0f};
    const SceneObject* lastParent_ = nullptr;  // compared, never followed
};

// The RectTransform of an object, added when it has none.
RectTransform* EnsureRectTransform(SceneObject* object);
