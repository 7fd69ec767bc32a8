/*
 * Logs content errors with their JSON position, resolves object paths, and runs the fills that
 * wait for the whole tree.
 */
#include "platform/content/LoadContext.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void LoadContext::Error(const std::string& message) {
    ++errors;
    Log::Errorf("{}: {}: {}", file, jsonPath.empty() ? "/" : jsonPath, message);
}

SceneObject* LoadContext::ResolveObject(const std::string& path) {
    if (path == "" || path == ".") return root ? root : (sceneRoots.empty() ? nullptr : sceneRoots.front());
    if (root) return root->FindChild(path);
    // For "A/B/C" each root named A is asked for "B/C"; roots that share a name are tried in order
    // until one has the rest.
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* r : sceneRoots)
        if (r->name == first) {
            if (slash == std::string::npos) return r;
            if (SceneObject* o = r->FindChild(path.substr(slash + 1))) return o;
        }
    return nullptr;
}

void LoadContext::Finish() {
    // A fill may add more (nested lists); run until none is left.
    for (size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    deferred.clear();
}
