// How a content fade finds what to fade on an object: modules that draw (sprites, images, texts,
// canvas groups, skeletons) register a finder that returns a getter and setter of the object's alpha.
// The first finder that answers wins. The getter and setter should reach their renderer through a Ref,
// since the renderer may go before the tween does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class SceneObject;

struct AlphaAccessor {
    std::function<float()> get;
    std::function<void(float)> set;
};

class AlphaAccess {
  public:
    using Finder = std::function<std::optional<AlphaAccessor>(SceneObject& object)>;

    // A second finder of the same name replaces the first.
    static void Register(std::string name, Finder finder);
    static void Unregister(std::string_view name);
    static std::optional<AlphaAccessor> Find(SceneObject& object);
};
