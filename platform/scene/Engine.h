// The frame loop. Each frame, in order:
//  1 time advances; 2 the pointer state arrives; 3 physics steps and delivers its events;
//  4 pending Starts; 5 Update in creation order; 6 routines resume; 7 tweens and delayed calls;
//  8 LateUpdate; 9 deferred destroys; 10 drawing.
// Subsystems (input, physics, tweens, drawing) plug in as EngineSystems at their phase.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "platform/run/RunState.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}         // phase 2
    virtual void OnPhysics() {}       // phase 3
    virtual void OnAnimate() {}       // phase 7
    virtual void OnEndOfFrame() {}    // after phase 9
    virtual void OnDraw() {}          // phase 10
    virtual void OnSceneCleared() {}  // the scene was emptied at once
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    // The engine now running: the one stepping a frame, else the most recently constructed one.
    static Engine* Current() { return current_; }

    Scene& GetScene() { return scene_; }
    // This run's values: frame time, and each module's state (pointer, screen, clock, instances...).
    TimeState& GetTime() { return *time_; }
    RunState& Run() { return run_; }
    RoutineScheduler& Routines() { return routines_; }

    // Runs one frame of `seconds` real time.
    void Step(double seconds);
    // Runs frames of the fixed step until `seconds` of unscaled time have passed; returns the frame count.
    int64_t Advance(double seconds);
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step(fixedStep);
    }
    double fixedStep = 1.0 / 60.0;

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The front-end reports the application going to the background and back: on a change, every
    // awake, enabled component of an active object hears OnApplicationPause at once, in creation
    // order. Frames go on stepping; what should stop while paused stops itself.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }
    // Drawing is optional: headless tests leave it off.
    void SetDrawingEnabled(bool enabled) { drawing_ = enabled; }

    // Lifecycle plumbing used by SceneObject and Component.
    void RequestDestroy(SceneObject* object);
    void RequestDestroy(Component* component);
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool Constructing() const { return constructionDepth_ > 0; }
    void OnComponentAdded(Component* c);
    void Activate(const std::vector<SceneObject*>& objects);
    void Deactivate(const std::vector<SceneObject*>& objects);
    void CallEnable(Component* c);
    void CallDisable(Component* c);

    // Runs a component hook, logging an exception with the object's path instead of passing it on.
    void Invoke(Component* c, const char* hook, void (Component::*fn)());
    void InvokeGuarded(Component* c, const char* hook, const std::function<void()>& fn);

    // Destroys what is pending now (end of frame; also used by tests between steps).
    void FlushDestroys();

  private:
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* c, bool objectGoing);
    void RunStarts();
    // Update or LateUpdate of every started, enabled, active component in creation order.
    void RunFrameHook(const char* hook, void (Component::*fn)());
    // The components a frame hook is due for, as of a scene revision, with their places in the
    // scene's list: most of a scene is inactive, and checking every component twice a frame was a
    // large part of a frame.
    struct DueComponents {
        uint64_t revision = 0;
        std::vector<Component*> components;
        std::vector<size_t> places;
    };
    DueComponents due_;

    class CurrentScope;
    static void SetCurrent(Engine* e);
    static inline Engine* current_ = nullptr;
    static inline std::vector<Engine*> live_;                    // in order of construction
    const std::thread::id thread_ = std::this_thread::get_id();  // the game's main thread while current
    // Declared first: the scene's objects may still read the run's state while they are destroyed.
    RunState run_;
    TimeState* time_ = &run_.Get<TimeState>();
    Scene scene_{this};
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Component*> pendingStart_;
    bool startsDue_ = false;  // something was added, enabled or activated since the last RunStarts
    std::vector<Component*> pendingConstruction_;
    std::vector<Object*> pendingDestroy_;
    std::vector<std::shared_ptr<LifeToken>> pendingDestroyTokens_;
    int constructionDepth_ = 0;
    bool drawing_ = false;
    bool clearing_ = false;
    bool applicationPaused_ = false;
};

// Keeps lifecycle hooks back while content fills fields, then runs them for what was made.
class ConstructionScope {
  public:
    explicit ConstructionScope(Engine* e = Engine::Current()) : engine_(e) {
        if (engine_) engine_->BeginConstruction();
    }
    ~ConstructionScope() {
        if (engine_) engine_->EndConstruction();
    }

  private:
    Engine* engine_;
};
