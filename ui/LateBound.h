// Calls on screens and widgets whose classes this code does not include: the operation is found by
// the name the class registers for content, so the feature joins without an edit here.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace late_bound {

// False (and a warning) when the component is there but has no such operation; false when it is none.
inline bool Call(Component* c, const char* method) {
    if (!c) return false;
    const ComponentType* type = ComponentRegistry::Get().TypeOf(c);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warningf("{} on {} has no operation {}", type ? type->name : c->TypeName(),
                      c->sceneObject()->Path(), method);
        return false;
    }
    m->call(c, Json());
    return true;
}

template <typename T>
bool Call(const Ref<T>& target, const char* method) {
    return Call(static_cast<Component*>(target.Get()), method);
}

}  // namespace late_bound
