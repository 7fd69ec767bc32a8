/*
 * Turns a template's JSON tree into a lookup from object path to node, with world transforms
 * worked out once, and answers geometry questions about the colliders in it. The constructor walks
 * the tree through Add; after that, Resolve and ResolveObject turn "@" references into components
 * or objects, and ColliderOn gives a Collider whose Contains and Covers test world points and
 * boxes. Nodes and results point into the JSON that was passed in, so it must outlive the index
 * and stay unchanged.
 */
#include "game/check/LevelIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/content/JsonNumber.h"

namespace {

using Json = nlohmann::json;

// A single number fills all three parts. An array replaces only the parts it has, so a scale of
// [2] with fallback 1 becomes (2, 1, 1).
glm::vec3 Vec3(const Json& v, glm::vec3 fallback) {
    if (v.is_number()) return glm::vec3(LevelIndex::Number(v, fallback.x));
    if (!v.is_array()) return fallback;
    for (size_t i = 0; i < std::min<size_t>(3, v.size()); ++i)
        fallback[int(i)] = LevelIndex::Number(v[i], fallback[int(i)]);
    return fallback;
}

// The object's own transform as a 2D affine matrix: translate, turn about z, scale.
glm::mat3 LocalMatrix(const Json& object, glm::vec2* scale) {
    *scale = glm::vec2(1.0f);
    // Without a transform the object sits exactly where its parent does, with scale 1.
    auto it = object.find("transform");
    if (it == object.end() || !it->is_object()) return glm::mat3(1.0f);
    const Json& t = *it;
    const glm::vec3 p = t.contains("position") ? Vec3(t["position"], glm::vec3(0.0f)) : glm::vec3(0.0f);
    float degrees = 0.0f;
    if (t.contains("rotation")) {
        const Json& r = t["rotation"];
        // Rotation may be a bare number of degrees or an array of angles, of which only z matters
        // in 2D.
        degrees = r.is_number() ? LevelIndex::Number(r, 0.0f) : Vec3(r, glm::vec3(0.0f)).z;
    }
    // The matrix keeps the sign of the scale, so a mirrored object mirrors its children's
    // positions, while the separate scale is absolute because it is used for sizes.
    const glm::vec3 s = t.contains("scale") ? Vec3(t["scale"], glm::vec3(1.0f)) : glm::vec3(1.0f);
    *scale = glm::abs(glm::vec2(s));
    // At 90 degrees c is 0 and sn is 1, so the x axis becomes (0, s.x) and the y axis (-s.y, 0).
    const float c = std::cos(glm::radians(degrees)), sn = std::sin(glm::radians(degrees));
    // Columns: x axis, y axis, translation.
    return glm::mat3(glm::vec3(c * s.x, sn * s.x, 0.0f), glm::vec3(-sn * s.y, c * s.y, 0.0f),
                     glm::vec3(p.x, p.y, 1.0f));
}

// All or nothing: unless both of the first two entries are numbers, the whole fallback is used.
glm::vec2 Vec2Field(const Json& component, const char* name, glm::vec2 fallback) {
    const Json* v = ComponentField(component, name);
    if (!v || !v->is_array() || v->size() < 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        return fallback;
    return {LevelIndex::Number((*v)[0], fallback.x), LevelIndex::Number((*v)[1], fallback.y)};
}

}  // namespace

float LevelIndex::Number(const Json& j, float otherwise) {
    float v = otherwise;
    return JsonNumber::Get(j, v) ? v : otherwise;
}

LevelIndex::LevelIndex(const Json& root) {
    // The root is stored under an empty name, so references start with the names of its children
    // and leave out its own.
    Add(root, "", "", Node{});
}

// Adds an object and then its children, depth first. Names join with "/", so B inside A, itself a
// child of the root, is found as "A/B", while `path` records the JSON position for reports.
void LevelIndex::Add(const Json& object, const std::string& name, const std::string& path,
                     const Node& parent) {
    glm::vec2 scale;
    const glm::mat3 local = LocalMatrix(object, &scale);
    Node node{&object, path, parent.scale * scale, parent.world * local};
    // When the name is already taken nothing is stored, and the early return below leaves out the
    // object's whole subtree too.
    auto [it, added] = objects_.emplace(name, node);
    if (!added) return;  // a same-named sibling: references name the first
    // Keeps the address of the stored node, so objects_ must not move its elements as it grows.
    // The recursion below also holds a reference to it.
    byObject_[&object] = &it->second;
    if (!object.contains("children") || !object["children"].is_array()) return;
    const Json& children = object["children"];
    for (size_t i = 0; i < children.size(); ++i) {
        const std::string child = children[i].value("name", "");
        Add(children[i], name.empty() ? child : name + "/" + child, path + "/children/" + std::to_string(i),
            it->second);
    }
}

// Null for an object left out of the index, such as a second sibling with the same name.
const LevelIndex::Node* LevelIndex::NodeOf(const Json* object) const {
    auto it = byObject_.find(object);
    return it == byObject_.end() ? nullptr : it->second;
}

const LevelIndex::Node* LevelIndex::ResolveObject(const Json& ref) const {
    if (!ref.is_string()) return nullptr;
    const std::string text = ref.get<std::string>();
    // A "#" marks a reference to a component, which is refused here. "@" alone names the root.
    if (text.empty() || text[0] != '@' || text.find('#') != std::string::npos) return nullptr;
    auto it = objects_.find(text.substr(1));
    return it == objects_.end() ? nullptr : &it->second;
}

LevelIndex::Found LevelIndex::Resolve(const Json& ref) const {
    if (!ref.is_string()) return {};
    const std::string text = ref.get<std::string>();
    if (text.empty() || text[0] != '@') return {};
    const size_t hash = text.find('#');
    // The count is hash - 1 because the text starts after the '@': in "@A/B#Hint" the hash is at
    // 4, so three characters give "A/B".
    const std::string object = text.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
    const std::string type = hash == std::string::npos ? "" : text.substr(hash + 1);
    auto it = objects_.find(object);
    // A reference without a type names an object, not a component, and gives an empty result.
    if (it == objects_.end() || type.empty()) return {};
    return ComponentOn(it->second, type);
}

// If an object has several components of the type, the first one counts.
LevelIndex::Found LevelIndex::ComponentOn(const Node& node, const std::string& type) {
    const Json* list = node.object->contains("components") ? &(*node.object)["components"] : nullptr;
    if (!list || !list->is_array()) return {};
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].value("type", "") == type)
            return {&(*list)[i], &node, node.path + "/components/" + std::to_string(i)};
    return {};
}

std::optional<LevelIndex::Collider> LevelIndex::ColliderOn(const Node& node) const {
    auto collider = [](const Json& object) -> const Json* {
        if (!object.contains("components") || !object["components"].is_array()) return nullptr;
        for (const Json& c : object["components"]) {
            const std::string type = c.value("type", "");
            // "Collider2D" is 10 characters, so the type needs a prefix, as in "BoxCollider2D".
            if (type.size() > 10 && type.compare(type.size() - 10, 10, "Collider2D") == 0) return &c;
        }
        return nullptr;
    };
    // The object's own collider wins over a child's. After that the direct children are tried in
    // order, and deeper ones are not searched.
    if (const Json* c = collider(*node.object)) return Collider{c, &node, node.scale};
    if (node.object->contains("children") && (*node.object)["children"].is_array())
        for (const Json& child : (*node.object)["children"])
            if (const Json* c = collider(child))
                if (const Node* n = NodeOf(&child)) return Collider{c, n, n->scale};
    return std::nullopt;
}

bool LevelIndex::Collider::Contains(glm::vec2 point, float tolerance) const {
    const std::string type = component->value("type", "");
    const glm::vec2 offset = Vec2Field(*component, "offset", glm::vec2(0.0f));
    // The body follows the object's world position and turn; the shape is made at its world scale.
    const glm::vec2 origin(node->world[2]);
    // Dividing by the length leaves only the turn. The guard avoids dividing by zero when the
    // object is scaled to nothing.
    const glm::vec2 xAxis = glm::length(glm::vec2(node->world[0])) > 1e-6f
                                ? glm::normalize(glm::vec2(node->world[0]))
                                : glm::vec2(1.0f, 0.0f);
    const glm::vec2 d = point - origin;
    // Turns the point back into the collider's frame, still in world units. For an object turned
    // 90 degrees, xAxis is (0, 1) and a point 2 above the origin becomes (2, 0).
    const glm::vec2 local(glm::dot(d, xAxis), glm::dot(d, glm::vec2(-xAxis.y, xAxis.x)));
    if (type == "BoxCollider2D") {
        // The abs allows for negative sizes. Size 2 x 1 at scale 1.5 gives half sides 1.5 and
        // 0.75.
        const glm::vec2 half = glm::abs(Vec2Field(*component, "size", glm::vec2(1.0f)) * scale) * 0.5f;
        const glm::vec2 p = glm::abs(local - offset * scale);
        return p.x <= half.x + tolerance && p.y <= half.y + tolerance;
    }
    if (type == "CircleCollider2D") {
        const Json* r = ComponentField(*component, "radius");
        // A circle stays round under uneven scale and grows by the larger axis: radius 0.5 at
        // scale (2, 3) becomes 1.5.
        const float radius = (r ? std::abs(Number(*r, 0.5f)) : 0.5f) * std::max(scale.x, scale.y);
        return glm::distance(local, offset * scale) <= radius + tolerance;
    }
    if (type == "PolygonCollider2D") {
        const Json* points = ComponentField(*component, "points");
        if (!points || !points->is_array() || points->size() < 3) return false;
        // Convex, either winding: the point is on one side of every edge.
        int sign = 0;
        const size_t n = points->size();
        for (size_t i = 0; i < n; ++i) {
            const Json& a = (*points)[i];
            // The modulo joins the last point to the first and closes the outline.
            const Json& b = (*points)[(i + 1) % n];
            if (!a.is_array() || !b.is_array() || a.size() < 2 || b.size() < 2) return false;
            const glm::vec2 pa = glm::vec2(Number(a[0], 0.0f), Number(a[1], 0.0f)) * scale + offset * scale;
            const glm::vec2 pb = glm::vec2(Number(b[0], 0.0f), Number(b[1], 0.0f)) * scale + offset * scale;
            const glm::vec2 edge = pb - pa;
            const float length = glm::length(edge);
            // Two points in the same place make no edge, and dividing by their distance would
            // fail.
            if (length < 1e-6f) continue;
            // The cross product over the edge's length is the signed distance to its line, which
            // makes it comparable with the tolerance. For an edge from (0, 0) to (2, 0) and the
            // point (1, 0.5) it is 0.5.
            const float side = (edge.x * (local.y - pa.y) - edge.y * (local.x - pa.x)) / length;
            // A point this close to the line counts as on it and does not settle a side.
            if (std::abs(side) <= tolerance) continue;
            const int s = side > 0.0f ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        return true;
    }
    return false;
}

bool LevelIndex::Collider::Covers(const WorldBox& box, float tolerance) const {
    // Four corners are enough because the shapes are convex: if the corners are inside, so is
    // everything between them.
    return Contains(box.min, tolerance) && Contains(box.max, tolerance) &&
           Contains({box.min.x, box.max.y}, tolerance) && Contains({box.max.x, box.min.y}, tolerance);
}

// An absent field and an explicit null both give nullptr, so callers need one test. The pointer
// leads into the component's JSON and is valid only as long as that is.
const nlohmann::json* ComponentField(const nlohmann::json& component, const char* name) {
    auto f = component.find("fields");
    if (f == component.end() || !f->is_object()) return nullptr;
    auto it = f->find(name);
    return it != f->end() && !it->is_null() ? &*it : nullptr;
}
