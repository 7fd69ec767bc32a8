// The pointer as the level board and the room see it: its world position, the scene object or UI
// element with a given component under it, and content events for touch down, hold, up and quick
// swipes.
//
// Screen positions kept here (fingerDown, fingerUp) have y growing upwards, so a flick up the screen
// reports OnSwipeUp; the pointer itself reports design pixels with y down.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/DateTime.h"

template <typename T>
class TypeBuilder;

class InputManager : public Component {
  public:
    float swipeThreshold = 10.0f;  // screen pixels between two held frames
    float timeThreshold = 0.3f;    // seconds after the touch-down in which swipes count
    ContentEvent OnSwipeLeft;
    ContentEvent OnSwipeRight;
    ContentEvent OnSwipeUp;
    ContentEvent OnSwipeDown;
    ContentEvent OnMouseDown;
    ContentEvent OnMouseEnter;  // every held frame
    ContentEvent OnMouseUp;
    glm::vec3 fingerDown{0.0f};
    DateTime fingerDownTime;
    glm::vec2 fingerUp{0.0f};
    DateTime fingerUpTime;
    glm::vec3 initialWorldFingerDown{0.0f};
    glm::vec3 runtimeWorldFingerDown{0.0f};

    static void Describe(TypeBuilder<InputManager>& t);

    void Update() override;

    // The pointer in the world, z = 0.
    glm::vec3 MousePosToWorld() const;

    // The first physics hit under the pointer whose object carries T.
    template <typename T>
    T* GetTouchObject() const {
        return FirstWith<T>(HitsAtPointer());
    }
    // The first physics hit at a world point whose object carries T.
    template <typename T>
    T* GetTouchObject(const glm::vec3& worldPos) const {
        return FirstWith<T>(HitsAt(worldPos));
    }
    // Like GetTouchObject, but a collider on a direct child of the object with T also counts.
    template <typename T>
    T* GetTouchObjectIncludeChild2D() const {
        for (SceneObject* o : HitsAtPointer()) {
            if (T* t = o->GetComponent<T>()) return t;
            if (SceneObject* parent = o->Parent())
                if (T* t = parent->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // The front-most UI element under the pointer that carries T.
    template <typename T>
    T* GetTouchUI_Object() const {
        return FirstWith<T>(UIObjectsAtPointer());
    }

    // The pointer's screen position with y up, as fingerDown keeps it.
    static glm::vec3 PointerScreenPosition();
    // A screen position with y up to the world, through the main camera (the design frame without one);
    // z is the camera's.
    static glm::vec3 ScreenToWorld(const glm::vec3& screenYUp);
    // Objects of the colliders at a world point, in the physics query's order.
    static std::vector<SceneObject*> HitsAt(const glm::vec3& worldPos);
    // The same for the pointer: the main camera's ray through it (a point test for a camera looking
    // along z).
    static std::vector<SceneObject*> HitsAtPointer();
    // Objects of the UI ray cast at the pointer, front-most first.
    static std::vector<SceneObject*> UIObjectsAtPointer();

  private:
    template <typename T>
    static T* FirstWith(const std::vector<SceneObject*>& objects) {
        for (SceneObject* o : objects)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    void CheckSwipe();
};
