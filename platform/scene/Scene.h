// The one scene: root objects, and every live component in creation order for the frame loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

class Engine;

class Scene {
  public:
    explicit Scene(Engine* engine) : engine_(engine), revision_(NextRevision()) {}
    ~Scene();

    Engine* GetEngine() const { return engine_; }

    // Creates an object under `parent` (a root when none). Inside a construction scope the lifecycle
    // hooks wait for the scope's end, so content can fill fields first.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // A path of names from a root ("Canvas/GamePlay/BtnHint").
    SceneObject* Find(std::string_view path) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyRequested_ && (includeInactive || c->sceneObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyRequested_ && (includeInactive || c->sceneObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    size_t ComponentCount() const { return components_.size(); }
    // Moves on whenever an object or component comes or goes, an object moves in the hierarchy, or
    // one is activated, deactivated, enabled or disabled. Caches of what the hierarchy holds keep the
    // revision they were made at; values are unique over all scenes, so one made for another scene at
    // the same address never matches.
    uint64_t Revision() const { return revision_; }
    // Destroys everything at once (shutdown, tests).
    void Clear();

  private:
    friend class SceneObject;
    friend class Component;
    friend class Engine;

    static uint64_t NextRevision();
    void Changed() { revision_ = NextRevision(); }
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* o);
    void AddRoot(std::unique_ptr<SceneObject> o, int index = -1);

    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed, compacted each frame
    bool componentsHaveHoles_ = false;
    uint64_t revision_;
};
