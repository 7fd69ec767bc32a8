/*
 * Keeps a tree of owned scene objects consistent while objects are attached to, moved, reordered
 * or switched on and off. Activation flows from parent to child: Propagate refreshes the cached
 * hierarchy flags, and ApplyActivation passes the objects that flipped to the engine as one batch.
 * Reparenting moves the owning pointer between child lists or the scene's root list, then runs the
 * same activation pass. These changing calls belong on the main thread.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/MainThread.h"
#include "platform/scene/Scene.h"

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

SceneObject::~SceneObject() {
    MarkDead();
    // Children go before this object's own components; plain member destruction would take the
    // components first, as they are declared last.
    children_.clear();
    components_.clear();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    SLOTFIT_CHECK_MAIN_THREAD();
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // The index is read before the push, so it is the slot the component takes: with 5 registered,
    // it gets 5.
    raw->registryIndex_ = scene_->components_.size();
    scene_->components_.push_back(raw);
    scene_->Changed();
    scene_->engine_->OnComponentAdded(raw);
}

void SceneObject::Propagate(std::vector<SceneObject*>& changed) {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive;
    // Descendants depend on this flag and their own, so an unchanged flag means nothing below can
    // change and the walk stops.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& child : children_) child->Propagate(changed);
}

void SceneObject::ApplyActivation() {
    std::vector<SceneObject*> changed;
    Propagate(changed);
    if (changed.empty()) return;
    scene_->Changed();
    // One test covers the whole list: descendants flip only because this object did, and in the
    // same direction.
    if (activeInHierarchy_)
        scene_->engine_->Activate(changed);
    else
        scene_->engine_->Deactivate(changed);
}

void SceneObject::SetActive(bool active) {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ApplyActivation();
}

std::string SceneObject::Path() const {
    if (!parent_) return name;
    return parent_->Path() + "/" + name;
}

// For "Slots/Head" the first pass matches "Slots" and leaves "Head"; the second finds no slash and
// ends. An empty path gives this object itself. Among equal names the first child wins, without
// backtracking, and inactive children are found too.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name == part && !c->destroyRequested_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values are derived through the parent chain, so they must be read before parent_
    // changes.
    const glm::vec3 worldPos = transform.Position();
    const glm::quat worldRot = transform.Rotation();
    const glm::vec3 worldScale = transform.LossyScale();

    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->DetachRoot(this);
    }
    parent_ = parent;
    scene_->Changed();
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene_->AddRoot(std::move(self));

    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        const glm::vec3 ps = parent ? parent->transform.LossyScale() : glm::vec3(1.0f);
        // The parent's scale is divided out per axis: world 6 under a parent of 2 gives local 3.
        // An axis where the parent is 0 takes the world value.
        transform.localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                         ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                         ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }

    ApplyActivation();
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    SLOTFIT_CHECK_MAIN_THREAD();
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == index) return;
    auto self = std::move(siblings[size_t(from)]);
    // The index counts after removal: moving A to 2 in A B C D gives B C A D.
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    scene_->Changed();
}
