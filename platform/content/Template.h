// A loaded content template: an object tree (or, for a scene, several roots) kept as parsed JSON
// and built into live objects by Instantiate, which remaps "@Path" references inside the copy.
//
//   { "name": "Level_1", "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": 15, "scale": [1, 1, 1] },
//     "components": [ { "type": "Level", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
//
// A scene file is { "roots": [ object, object, ... ] }, its references start at a root's name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/LoadContext.h"

class SceneObject;
class Scene;

class Template {
  public:
    // JSON nesting (an object inside an object's "children" array counts two) a template may have.
    static constexpr int kMaxDepth = 256;

    // Parses `text`; none (and one error line naming the file) when the JSON is malformed, holds a
    // number beyond a double's range, or nests deeper than kMaxDepth.
    static std::shared_ptr<Template> Parse(const std::string& path, const std::string& text);

    const std::string& Path() const { return path_; }
    const Json& Root() const { return json_; }
    bool IsScene() const { return json_.contains("roots"); }

    // Builds a copy under `parent` (a root when none). Content errors are logged; the objects are made
    // without the bad parts. `errors`, when given, receives their count.
    SceneObject* Instantiate(SceneObject* parent = nullptr, int* errors = nullptr) const;
    // Builds every root of a scene file (a plain template gives its one root).
    std::vector<SceneObject*> InstantiateScene(int* errors = nullptr) const;

    // The deepest nesting in `json` (a scalar is 1), counted without recursion; stops a little past
    // kMaxDepth.
    static int NestingDepth(const Json& json);

  private:
    std::string path_;
    Json json_;
};

// The usual way to make an instance of a loaded template.
SceneObject* Instantiate(const std::shared_ptr<Template>& tmpl, SceneObject* parent = nullptr);
