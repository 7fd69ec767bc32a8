/*
 * Keeps the tree of scene objects through its roots and stamps each change to it with a new
 * revision. A parent owns its children and the scene owns the roots, so moving a root means
 * detaching it and handing its ownership on.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <atomic>

#include "platform/scene/Engine.h"
#include "platform/scene/MainThread.h"

// Counts from 1, so a cache whose revision starts at 0 matches no scene at first. Relaxed order is
// enough because only the uniqueness of the value matters.
uint64_t Scene::NextRevision() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Scene::~Scene() {
    Clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    SLOTFIT_CHECK_MAIN_THREAD();
    auto obj = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject* raw = obj.get();
    Changed();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    // Roots may share a name: if the first "A" has no "B", "A/B" is still sought under the next
    // "A".
    for (const auto& r : roots_)
        if (r->name == root && !r->destroyRequested_) {
            if (slash == std::string_view::npos) return r.get();
            if (SceneObject* found = r->FindChild(path.substr(slash + 1))) return found;
        }
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& r) { return r.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    Changed();
    return owned;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> o, int index) {
    SLOTFIT_CHECK_MAIN_THREAD();
    Changed();
    // With three roots, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= int(roots_.size()))
        roots_.push_back(std::move(o));
    else
        roots_.insert(roots_.begin() + index, std::move(o));
}

void Scene::Clear() {
    // An empty scene has nothing to guard (a dying engine's scene is emptied again after the engine
    // has handed the run back to another, perhaps on another thread).
    if (roots_.empty()) return;
    SLOTFIT_CHECK_MAIN_THREAD();
    engine_->FlushDestroys();
    // Reads the last root afresh each round, as the flush may change roots_.
    while (!roots_.empty()) {
        Destroy(roots_.back().get());
        engine_->FlushDestroys();
    }
    components_.clear();
    componentsHaveHoles_ = false;
    Changed();
}
