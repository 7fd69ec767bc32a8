// The UI module (platform/ui): canvases and their scaling, rectangles, graphics (images, texts),
// controls (buttons, toggles), groups and clipping, the UI ray cast and pointer dispatch.
//
// Pointer events and the small interfaces a component implements to receive them. The dispatcher sends
// each event to the front-most UI element under the pointer and, when that object has no handler of
// the kind, to its nearest ancestor that has one.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

class SceneObject;

struct PointerEvent {
    glm::vec2 position{0.0f};       // screen units, origin top-left, y down
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    glm::vec2 delta{0.0f};          // moved since the last frame
    Ref<SceneObject> pointerEnter;  // front-most hit now
    Ref<SceneObject> pointerPress;  // the object that took the press (its click handler's object)
    Ref<SceneObject> pointerDrag;   // the object receiving drag events
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;  // a handler may mark it consumed
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& e) = 0;
};

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& e) = 0;
};

// A press and a release on the same element, with no drag in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& e) = 0;
};

class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& e) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& e) = 0;
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& e) = 0;
};
