// Classes with a static instance, by name, so that tools (the driver) can follow field paths such as
// "GameController.currentLevel.slots[0]" from them.
#pragma once

#include <functional>
#include <map>
#include <string>

class Component;

class StaticInstances {
public:
    using Getter = std::function<Component*()>;
    static void Register(const std::string& className, Getter getter) { Table()[className] = std::move(getter); }
    static Component* Find(const std::string& className) {
        auto it = Table().find(className);
        return it == Table().end() ? nullptr : it->second();
    }

private:
    static std::map<std::string, Getter>& Table() {
        static std::map<std::string, Getter> table;
        return table;
    }
};

#define SLOTFIT_STATIC_INSTANCE(Type, expr)                                                                 \
    [[maybe_unused]] static const bool slotfitInstance##Type =                                              \
        (::StaticInstances::Register(#Type, []() -> ::Component* { return (expr); }), true)
