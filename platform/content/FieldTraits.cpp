/*
 * Helpers behind reference and asset fields, kept out of the templates that call them: they judge
 * paths, split reference text and find components.
 */
#include "platform/content/FieldTraits.h"

#include <filesystem>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace content_detail {

// Judges the text alone, without the disk: "a/../b" is refused even though it ends up inside,
// while "a..b" passes.
bool IsInsideAssets(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

bool SplitReference(const std::string& text, std::string& path, std::string& type) {
    if (text.empty() || text[0] != '@') return false;
    const size_t hash = text.find('#');
    // In "@Canvas/A#B" the hash is at 9, so eight characters from 1 give "Canvas/A".
    path = text.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
    type = hash == std::string::npos ? "" : text.substr(hash + 1);
    return true;
}

Component* FindComponent(SceneObject* o, const std::string& type,
                         const std::function<bool(Component*)>& fits) {
    const ComponentType* wanted = type.empty() ? nullptr : ComponentRegistry::Get().Find(type);
    // An unknown type name finds nothing, instead of being treated like an omitted one.
    if (!type.empty() && !wanted) return nullptr;
    for (const auto& c : o->Components()) {
        if (wanted && !wanted->isInstance(c.get())) continue;
        if (fits(c.get())) return c.get();
    }
    return nullptr;
}

std::string PathOf(const SceneObject* o) {
    return o->Path();
}
std::string PathOf(const Component* c) {
    return c->sceneObject() ? c->sceneObject()->Path() : "";
}

}  // namespace content_detail
