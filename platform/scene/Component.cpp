/*
 * Passes a component's requests up through its object and scene to the engine, which runs the
 * hooks, the routines and the deferred destruction. The transform, SetEnabled and the stop calls
 * need an owner already set; StartRoutine, IsActiveAndEnabled and Destroy check for one first.
 */
#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

Component::~Component() {
    // A promise can outlive its component, so each is cut from it and marked stopped before the
    // memory goes.
    for (RoutinePromise* p : routines_) {
        p->owner = nullptr;
        p->state->stopped = true;
    }
    MarkDead();
}

Transform& Component::transform() const {
    return owner_->transform;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Marked before the hook runs, so that a frame hook loop in progress stops using its list of
    // due components.
    owner_->GetScene()->Changed();
    Engine* e = owner_->GetScene()->GetEngine();
    if (enabled)
        e->CallEnable(this);
    else
        e->CallDisable(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    const std::type_index key(typeid(*this));
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    // Keeps what follows the last "::", so a class demangled as game::ui::Button is called Button.
    const size_t colon = full.rfind("::");
    std::string shortName = colon == std::string::npos ? full : full.substr(colon + 2);
    return names.emplace(key, shortName).first->second;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A component switched off by enabled_ alone may still start routines; its object's activity
    // is what counts.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyRequested_) {
        Log::Warningf("Routine not started: {} on {} is inactive", TypeName(), owner_ ? owner_->Path() : "?");
        return {};
    }
    return owner_->GetScene()->GetEngine()->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    owner_->GetScene()->GetEngine()->Routines().Stop(this, handle);
}

void Component::StopAllRoutines() {
    owner_->GetScene()->GetEngine()->Routines().StopAll(this);
}

void Destroy(Component* component) {
    if (component && component->sceneObject())
        component->sceneObject()->GetScene()->GetEngine()->RequestDestroy(component);
}

void Destroy(SceneObject* object) {
    if (object) object->GetScene()->GetEngine()->RequestDestroy(object);
}
