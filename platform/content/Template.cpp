/*
 * Parses template text into JSON and builds live objects from it. Parse refuses malformed,
 * non-object or too deeply nested input, so the recursive BuildObject works on a bounded tree.
 * Instantiate and InstantiateScene share one LoadContext per build: BuildObject creates an object,
 * then its components, then its children, while the context tracks the JSON path and counts
 * errors. References that wait in the context are filled by Finish once the whole tree stands. A
 * bad part is logged and skipped, and the rest is still built.
 */
#include "platform/content/Template.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/content/FileRead.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace {

// Position and scale are read straight into the transform, while rotation goes through a local
// because it is set by SetLocalEulerAngles. Keys that are absent leave the object's values as they
// were.
void ReadTransform(SceneObject* o, const Json& t, LoadContext& ctx) {
    LoadContext::PathGuard guard(ctx, "transform");
    if (!t.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    for (auto it = t.begin(); it != t.end(); ++it) {
        LoadContext::PathGuard g(ctx, it.key());
        const Json& v = it.value();
        if (it.key() == "position") {
            FieldTraits<glm::vec3>::Read(o->transform.localPosition, v, ctx);
        } else if (it.key() == "rotation") {
            // A single number turns about z: 15 gives the angles (0, 0, 15). Other values are read
            // as all three angles.
            if (v.is_number()) {
                float angle = 0.0f;
                FieldTraits<float>::Read(angle, v, ctx);
                o->transform.SetLocalEulerAngles(glm::vec3(0, 0, angle));
            } else {
                glm::vec3 e(0.0f);
                FieldTraits<glm::vec3>::Read(e, v, ctx);
                o->transform.SetLocalEulerAngles(e);
            }
        } else if (it.key() == "scale") {
            // A single number scales evenly: 2 gives (2, 2, 2).
            if (float k = 1.0f; v.is_number()) {
                FieldTraits<float>::Read(k, v, ctx);
                o->transform.localScale = glm::vec3(k);
            } else {
                FieldTraits<glm::vec3>::Read(o->transform.localScale, v, ctx);
            }
        } else {
            ctx.Error("unknown transform key \"" + it.key() + "\"");
        }
    }
}

void ReadComponent(SceneObject* o, const Json& c, LoadContext& ctx) {
    // The contains test must come before c["type"], since operator[] on a const Json requires the
    // key to exist.
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx.Error("expected { \"type\": \"Name\", \"fields\": { ... } }");
        return;
    }
    const std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type || !type->create) {
        LoadContext::PathGuard g(ctx, "type");
        ctx.Error(type ? "component type \"" + typeName + "\" is abstract"
                       : "unknown component type \"" + typeName + "\"");
        return;
    }
    Component* comp = o->AddComponent(type->create());
    // The field readers cast this void* straight back to the described type, so it has to come
    // from the type's own cast; the address of the Component base may differ from it.
    void* target = type->cast(comp);
    // nlohmann::json keeps object keys sorted, so "enabled" is applied before "fields" whatever
    // their order in the file.
    for (auto it = c.begin(); it != c.end(); ++it) {
        LoadContext::PathGuard g(ctx, it.key());
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            bool enabled = true;
            FieldTraits<bool>::Read(enabled, it.value(), ctx);
            comp->SetEnabled(enabled);
        } else if (it.key() == "fields") {
            if (!it.value().is_object()) {
                ctx.Error("expected an object");
                continue;
            }
            for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                LoadContext::PathGuard fg(ctx, f.key());
                const FieldInfo* info = type->FindField(f.key());
                if (!info) {
                    ctx.Error("unknown field \"" + f.key() + "\" of " + typeName);
                    continue;
                }
                info->read(target, f.value(), ctx);
            }
        } else {
            ctx.Error("unknown key \"" + it.key() + "\"");
        }
    }
}

// Returns null only when `j` is not an object. Errors further down are counted in the context, and
// the object is returned without the bad parts.
SceneObject* BuildObject(const Json& j, SceneObject* parent, Scene& scene, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return nullptr;
    }
    std::string name = "Object";
    if (j.contains("name")) {
        LoadContext::PathGuard g(ctx, "name");
        FieldTraits<std::string>::Read(name, j["name"], ctx);
    }
    SceneObject* o = scene.CreateObject(name, parent);
    // The first object built becomes the root that references start from. Nested calls find it
    // already set, and a scene build has an entry in sceneRoots, so neither changes it.
    if (!ctx.root && ctx.sceneRoots.empty()) ctx.root = o;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "children" || key == "components") continue;
        // Handled before the guard below because ReadTransform adds its own "transform" segment;
        // otherwise error lines would show it twice.
        if (key == "transform") {
            ReadTransform(o, it.value(), ctx);
            continue;
        }
        LoadContext::PathGuard g(ctx, key);
        if (key == "active") {
            bool active = true;
            FieldTraits<bool>::Read(active, it.value(), ctx);
            o->SetActive(active);
        } else if (key == "layer") {
            FieldTraits<int>::Read(o->layer, it.value(), ctx);
        } else if (key == "tag") {
            FieldTraits<std::string>::Read(o->tag, it.value(), ctx);
        } else {
            ctx.Error("unknown key \"" + key + "\"");
        }
    }
    // Components are made before the children exist, so a reference from a parent to its child can
    // only be filled later, by Finish.
    if (j.contains("components")) {
        LoadContext::PathGuard g(ctx, "components");
        const Json& list = j["components"];
        if (!list.is_array()) {
            ctx.Error("expected an array");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::PathGuard ig(ctx, i);
                ReadComponent(o, list[i], ctx);
            }
        }
    }
    if (j.contains("children")) {
        LoadContext::PathGuard g(ctx, "children");
        const Json& list = j["children"];
        if (!list.is_array()) {
            ctx.Error("expected an array");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::PathGuard ig(ctx, i);
                BuildObject(list[i], o, scene, ctx);
            }
        }
    }
    return o;
}

}  // namespace

// Checks only the form of the text. Unknown keys, fields and component types come to light when
// the template is instantiated.
std::shared_ptr<Template> Template::Parse(const std::string& path, const std::string& text) {
    auto t = std::make_shared<Template>();
    t->path_ = path;
    // Syntax errors, trailing bytes, and numbers beyond a double's range.
    std::string error;
    if (!FileRead::ParseJson(text, t->json_, error)) {
        Log::Errorf("{}: {}", path, error);
        return nullptr;
    }
    if (!t->json_.is_object()) {
        Log::Errorf("{}: /: expected an object", path);
        return nullptr;
    }
    // Objects are built recursively: a tree deeper than any real content would run out of stack.
    if (NestingDepth(t->json_) > kMaxDepth) {
        Log::Errorf("{}: /: nests deeper than {} levels", path, kMaxDepth);
        return nullptr;
    }
    return t;
}

// Walks the tree with its own stack, as a recursive walk could itself run out of stack on the
// input it is meant to refuse. Arrays and scalars count as levels too: {"children": [{}]} gives 3,
// for the object, the array and the inner object.
int Template::NestingDepth(const Json& json) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> pending{{&json, 1}};
    while (!pending.empty()) {
        // Taken by value, because pop_back destroys the entry.
        auto [j, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        // Depth grows by one per step, so the walk stops at exactly kMaxDepth + 1, which is enough
        // for Parse to refuse.
        if (depth > kMaxDepth) break;  // deep enough to refuse; no need to walk the rest
        if (j->is_structured())
            for (const Json& child : *j) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

SceneObject* Template::Instantiate(SceneObject* parent, int* errors) const {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Errorf("{}: no engine to instantiate into", path_);
        return nullptr;
    }
    // This function and InstantiateScene hand over to each other on opposite results of IsScene,
    // so there is at most one hop. For a scene all roots are built, without a parent, and the
    // first is returned.
    if (IsScene()) {
        auto roots = InstantiateScene(errors);
        return roots.empty() ? nullptr : roots.front();
    }
    LoadContext ctx;
    ctx.file = path_;
    SceneObject* root = nullptr;
    {
        ConstructionScope scope(engine);
        root = BuildObject(json_, parent, engine->GetScene(), ctx);
        // Runs while the construction scope is still open, so references are in place before it
        // closes.
        ctx.Finish();
    }
    if (errors) *errors = ctx.errors;
    return root;
}

// With no current engine the list is empty and `errors` is left unwritten.
std::vector<SceneObject*> Template::InstantiateScene(int* errors) const {
    std::vector<SceneObject*> roots;
    Engine* engine = Engine::Current();
    if (!engine) return roots;
    if (!IsScene()) {
        if (SceneObject* o = Instantiate(nullptr, errors)) roots.push_back(o);
        return roots;
    }
    LoadContext ctx;
    ctx.file = path_;
    {
        ConstructionScope scope(engine);
        LoadContext::PathGuard g(ctx, "roots");
        const Json& list = json_["roots"];
        if (!list.is_array()) {
            ctx.Error("expected an array");
        } else {
            // References may point at any root, so every root exists before any reference is filled.
            ctx.sceneRoots.reserve(list.size());
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::PathGuard ig(ctx, i);
                ctx.root = nullptr;
                ctx.sceneRoots.push_back(nullptr);  // keeps BuildObject from taking it as a template root
                SceneObject* o = BuildObject(list[i], nullptr, engine->GetScene(), ctx);
                ctx.sceneRoots.back() = o;
                if (o) roots.push_back(o);
            }
            // Roots that failed to build left null entries. ResolveObject reads the name of each
            // entry, so they must be gone before Finish runs.
            std::erase(ctx.sceneRoots, nullptr);
        }
        ctx.root = nullptr;
        ctx.Finish();
    }
    if (errors) *errors = ctx.errors;
    return roots;
}

// Accepts the null that a failed load returns and logs it. The count of content errors is not
// passed on; callers who need it use the member function.
SceneObject* Instantiate(const std::shared_ptr<Template>& tmpl, SceneObject* parent) {
    if (!tmpl) {
        Log::Error("Instantiate of a missing template");
        return nullptr;
    }
    return tmpl->Instantiate(parent);
}
