// Paths from a name to a live object, for tools such as the driver. Three forms:
//   "Canvas/GamePlay/Hint"                  an object path from a scene root;
//   "GameController"                        a class with a static instance (StaticInstances);
//   "UIController.gamePlay.btnHint",
//   "GameController.currentLevel.slots[0]"  reference fields followed from a static instance.
// Each field segment names a field of the component reached so far, else of any component on its
// object; a list of references takes an index. A path is a field path when a dot comes before any slash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class Component;
class Scene;
class SceneObject;

struct FieldPathTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;  // set when the path ends on a component (or an instance)
    std::string error;               // why nothing was found; empty when something was
};

class FieldPath {
  public:
    static FieldPathTarget Resolve(const Scene& scene, std::string_view path);
    // The value of `field` on `preferred`, else on the first component of `object` that declares it;
    // none when no component does.
    static std::optional<nlohmann::json> Read(SceneObject& object, Component* preferred,
                                              std::string_view field);
};
