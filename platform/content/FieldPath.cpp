/*
 * Turns a textual path into a live object or component, and reads a single field as JSON. Resolve
 * first tells an object path from a field path. A field path starts at a static instance and moves
 * through one reference per segment, carrying along the object reached and, if the step ended on
 * one, the component. The first step that fails ends the walk with its reason in the error text.
 */
#include "platform/content/FieldPath.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// "slots[2]" -> name "slots", index 2; "slots" -> index -1. False for anything else with a bracket.
bool SplitIndex(std::string_view segment, std::string_view& name, int& index) {
    index = -1;
    const size_t open = segment.find('[');
    if (open == std::string_view::npos) {
        name = segment;
        return true;
    }
    // The second test refuses empty brackets: in "slots[]" the bracket is at 5 and the size is 7.
    if (segment.back() != ']' || open + 2 >= segment.size()) return false;
    name = segment.substr(0, open);
    const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    if (digits.size() > 9) return false;  // beyond any list, and beyond an int
    index = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        // The digits "12" take the index from 0 to 1 to 12.
        index = index * 10 + (ch - '0');
    }
    return true;
}

// A field with the address its accessors work on, which is the component after the type's own
// cast. Both are null when nothing was found.
struct FoundField {
    const FieldInfo* field = nullptr;
    void* holder = nullptr;
};

FoundField FieldOn(Component* c, std::string_view name) {
    const ComponentType* type = ComponentRegistry::Get().TypeOf(c);
    const FieldInfo* f = type ? type->FindField(name) : nullptr;
    return f ? FoundField{f, type->cast(c)} : FoundField{};
}

FieldPathTarget Failed(std::string error) {
    FieldPathTarget t;
    t.error = std::move(error);
    return t;
}

}  // namespace

FieldPathTarget FieldPath::Resolve(const Scene& scene, std::string_view path) {
    if (path.empty()) return Failed("empty ref");
    const size_t dot = path.find('.');
    const size_t slash = path.find('/');
    // "Canvas/Item.1" is thus an object path, but a root object with a dot in its name is taken
    // for a field path.
    const bool fieldPath = dot != std::string_view::npos && (slash == std::string_view::npos || dot < slash);
    FieldPathTarget t;
    if (!fieldPath) {
        // Objects are tried first, so a root object hides a static instance of the same name.
        t.object = scene.Find(path);
        if (t.object) return t;
        // A bare class name means its instance.
        if (Component* c = StaticInstances::Find(std::string(path))) {
            t.component = c;
            t.object = c->sceneObject();
            return t;
        }
        return Failed("no object at " + std::string(path));
    }

    const std::string first(path.substr(0, dot));
    Component* c = StaticInstances::Find(first);
    if (!c) return Failed("no instance of " + first);
    SceneObject* o = c->sceneObject();
    // For "UIController.gamePlay.btnHint" the loop runs twice, on gamePlay and then on btnHint;
    // the instance was found above.
    for (size_t start = dot + 1;;) {
        const size_t next = path.find('.', start);
        const std::string_view segment =
            path.substr(start, next == std::string_view::npos ? next : next - start);
        const std::string seg(segment);
        std::string_view name;
        int index;
        if (!SplitIndex(segment, name, index)) return Failed("bad segment " + seg);
        FoundField found = c ? FieldOn(c, name) : FoundField{};
        // Reached when the last step ended on a plain object, or when its component lacks the
        // field. The first component in order that has it wins.
        for (size_t k = 0; !found.field && k < o->Components().size(); ++k)
            found = FieldOn(o->Components()[k].get(), name);
        if (!found.field) return Failed("no field " + std::string(name) + " on " + o->Path());
        if (!found.field->targets) return Failed(seg + " is not a reference");
        const std::vector<Object*> targets = found.field->targets(found.holder);
        // Without an index there must be exactly one target, so a list of one works like a single
        // reference, and an empty list is refused here too.
        if (index < 0 && targets.size() != 1) return Failed(seg + " is a list: give an index");
        const size_t at = index < 0 ? 0 : size_t(index);
        if (at >= targets.size()) return Failed(seg + " is out of range");
        Object* target = targets[at];
        if (!target) return Failed(seg + " is none");
        if (auto* comp = dynamic_cast<Component*>(target)) {
            c = comp;
            o = comp->sceneObject();
        } else if (auto* obj = dynamic_cast<SceneObject*>(target)) {
            // Forgets the previous component, so that the next segment searches all components of
            // the new object.
            c = nullptr;
            o = obj;
        } else {
            return Failed(seg + " names no scene object");
        }
        if (next == std::string_view::npos) break;
        start = next + 1;
    }
    t.object = o;
    t.component = c;
    return t;
}

std::optional<nlohmann::json> FieldPath::Read(SceneObject& object, Component* preferred,
                                              std::string_view field) {
    // The flag decides, not the value, because a field that exists can read as null, as an unset
    // reference does.
    bool found = false;
    if (preferred) {
        nlohmann::json v = ReadComponentField(preferred, field, &found);
        if (found) return v;
    }
    for (const auto& c : object.Components()) {
        nlohmann::json v = ReadComponentField(c.get(), field, &found);
        if (found) return v;
    }
    return std::nullopt;
}
