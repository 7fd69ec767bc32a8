/*
 * Keeps one program-wide list of named finders and asks them, in the order they were registered,
 * for an object's alpha. A finder registered again under its old name keeps its old place.
 */
#include "platform/tween/AlphaAccess.h"

#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::string, AlphaAccess::Finder>>& Finders() {
    static std::vector<std::pair<std::string, AlphaAccess::Finder>> finders;
    return finders;
}
}  // namespace

void AlphaAccess::Register(std::string name, Finder finder) {
    for (auto& [n, f] : Finders())
        if (n == name) {
            f = std::move(finder);
            return;
        }
    Finders().emplace_back(std::move(name), std::move(finder));
}

void AlphaAccess::Unregister(std::string_view name) {
    std::erase_if(Finders(), [name](const auto& entry) { return entry.first == name; });
}

std::optional<AlphaAccessor> AlphaAccess::Find(SceneObject& object) {
    for (auto& [name, finder] : Finders()) {
        if (!finder) continue;
        // An answer counts only with both getter and setter; a partial one falls through to the
        // next finder.
        if (auto found = finder(object); found && found->get && found->set) return found;
    }
    return std::nullopt;
}
