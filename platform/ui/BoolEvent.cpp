#include "platform/ui/BoolEvent.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void BoolEvent::Invoke(bool value) const {
    // Content calls that take an argument and were given none receive the value.
    ContentEvent bound = event;
    for (ContentEvent::Call& c : bound.calls)
        if (c.info && c.info->takesArgument && c.argument.is_null()) c.argument = value;
    bound.Invoke();
    const auto listeners = listeners_;
    for (const auto& l : listeners) {
        try {
            l(value);
        } catch (const std::exception& e) {
            Log::Errorf("Exception in an event listener: {}", e.what());
        }
    }
}
