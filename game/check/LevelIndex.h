// A level template's objects by reference name ("Slots/Head"), read from the JSON itself so that each
// finding can name the JSON path: where each object is in the file, and where it sits in the world
// (the level root at the origin, unscaled). Used by the level rules.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

struct WorldBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    void Add(const WorldBox& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
};

class LevelIndex {
  public:
    using Json = nlohmann::json;

    struct Node {
        const Json* object = nullptr;
        std::string path;       // JSON path: "" for the root, "/children/1/children/0"
        glm::vec2 scale{1.0f};  // world scale, by its size
        glm::mat3 world{1.0f};  // local to world, 2D affine
    };

    // A component found by reference.
    struct Found {
        const Json* component = nullptr;
        const Node* node = nullptr;
        std::string path;  // JSON path of the component
        explicit operator bool() const { return component != nullptr; }
    };

    // A slot's collider as the physics world builds it.
    struct Collider {
        const Json* component = nullptr;
        const Node* node = nullptr;
        glm::vec2 scale{1.0f};
        // Whether a world point lies in the shape, or within `tolerance` world units of it.
        bool Contains(glm::vec2 point, float tolerance) const;
        bool Covers(const WorldBox& box, float tolerance) const;
    };

    explicit LevelIndex(const Json& root);

    // A number the template loader takes; anything else (which it reports) counts as `otherwise`.
    static float Number(const Json& j, float otherwise);

    const std::map<std::string, Node>& Objects() const { return objects_; }
    // "@A/B#Type" to that component; nothing when the text is no such reference.
    Found Resolve(const Json& ref) const;
    // "@A/B" to that object.
    const Node* ResolveObject(const Json& ref) const;
    static Found ComponentOn(const Node& node, const std::string& type);
    // A collider on `node`, or on one of its direct children.
    std::optional<Collider> ColliderOn(const Node& node) const;
    // The object holding `object` (its JSON), or none.
    const Node* NodeOf(const Json* object) const;
    // Objects under `node`, itself included, that would show when `node` is made active.
    template <typename F>
    void ForEachShown(const Node& node, F&& f) const {
        ForEachShown(*node.object, node.path, f);
    }

  private:
    void Add(const Json& object, const std::string& name, const std::string& path, const Node& parent);
    template <typename F>
    void ForEachShown(const Json& object, const std::string& path, F& f) const {
        if (const Node* n = NodeOf(&object)) f(*n);
        if (!object.contains("children") || !object["children"].is_array()) return;
        const Json& children = object["children"];
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].value("active", true)) ForEachShown(children[i], path, f);
    }

    std::map<std::string, Node> objects_;
    std::map<const Json*, const Node*> byObject_;
};

// A component's field by name (under its "fields"), or null when it is absent or null.
const nlohmann::json* ComponentField(const nlohmann::json& component, const char* name);
