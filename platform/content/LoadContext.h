// State of one content load: where we are in which file (for error lines), the roots that
// "@Path" references resolve against, and the reference fills that wait for the whole tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::json;

class SceneObject;

class LoadContext {
  public:
    std::string file;
    std::string jsonPath;                  // "/children/0/components/1/fields/targetItem"
    SceneObject* root = nullptr;           // a template's root: "@A/B" names root's child A, then B
    std::vector<SceneObject*> sceneRoots;  // a scene file: "@A/B" names root A, then its child B
    std::vector<std::function<void()>> deferred;
    int errors = 0;

    void Error(const std::string& message);
    // Resolves "@Path" to an object; none (and an error) when it names nothing.
    SceneObject* ResolveObject(const std::string& path);
    // Runs the deferred reference fills in order.
    void Finish();

    // Appends a JSON path segment for the lifetime of the guard.
    class PathGuard {
      public:
        PathGuard(LoadContext& ctx, const std::string& segment) : ctx_(ctx), size_(ctx.jsonPath.size()) {
            ctx_.jsonPath += "/" + segment;
        }
        PathGuard(LoadContext& ctx, size_t index) : PathGuard(ctx, std::to_string(index)) {}
        ~PathGuard() { ctx_.jsonPath.resize(size_); }

      private:
        LoadContext& ctx_;
        size_t size_;
    };
};
