/*
 * Keeps the process-wide table of component types, finds them by name or by an object's runtime
 * class, and reads a single field through that table as JSON.
 */
#include "platform/content/TypeRegistry.h"

#include "platform/log/Log.h"

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::type_index id, std::unique_ptr<ComponentType> type) {
    // The first registration of a name wins; a later one is logged and destroyed on return.
    if (byName_.count(type->name)) {
        Log::Errorf("Component type {} registered twice", type->name);
        return;
    }
    // Both maps borrow raw pointers, taken before the move below empties type; types_ owns the
    // objects.
    byName_[type->name] = type.get();
    byId_[id] = type.get();
    types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component* c) const {
    if (!c) return nullptr;
    auto it = byId_.find(std::type_index(typeid(*c)));
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

Json ReadComponentField(Component* c, std::string_view field, bool* found) {
    const ComponentType* type = ComponentRegistry::Get().TypeOf(c);
    const FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (found) *found = f != nullptr;
    // Yields JSON null, which found tells apart from a field that holds null.
    if (!f) return nullptr;
    return f->write(type->cast(c));
}
