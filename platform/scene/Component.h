// Base of every behaviour attached to a scene object. The engine calls the lifecycle hooks at fixed
// moments of the frame (see Engine.h); routines started here stop with the object's deactivation.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the scene.
    bool IsActiveAndEnabled() const;
    // Destroy was called; it goes at the end of the frame.
    bool DestroyRequested() const { return destroyRequested_; }

    // Short class name, as content and the driver know it.
    virtual std::string TypeName() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notifications, delivered after the step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    // The application went to the background (minimised, focus lost) or came back; see
    // Engine::SetApplicationPaused.
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    size_t registryIndex_ = 0;  // place in the scene's creation-order list
    std::vector<RoutinePromise*> routines_;
};

// Requests the end-of-frame destruction of an object or a component.
void Destroy(Component* component);
void Destroy(SceneObject* object);
template <typename T>
void Destroy(const Ref<T>& ref) {
    if (T* t = ref.Get()) Destroy(t);
}
