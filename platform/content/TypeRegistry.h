// Component types known to content. Each class declares its editor fields and content-bindable
// methods once, beside the class, and registers in its .cpp:
//
//   class Hint : public Component {
//   public:
//       Ref<ItemInGame> item;
//       float delay = 0.5f;
//       void Show();
//       static void Describe(TypeBuilder<Hint>& t) {
//           t.Field("item", &Hint::item).Field("delay", &Hint::delay);
//           t.Method("Show", &Hint::Show);
//       }
//   };
//   SLOTFIT_COMPONENT(Hint);   // in Hint.cpp, inside the class's namespace
//
// A base class can share its fields with a template Describe(B& b) that derived Describes call.
#pragma once

#include <nlohmann/json.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/FieldTraits.h"
#include "platform/scene/Component.h"

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component* target, const Json& argument)> call;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<bool(const Component*)> isInstance;
    std::function<void*(Component*)> cast;  // to the address the field table expects
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const { return FindFieldInfo(fields, n); }
    const MethodInfo* FindMethod(std::string_view n) const {
        for (const MethodInfo& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
};

template <typename C>
class TypeBuilder : public RecordBuilder<C> {
  public:
    TypeBuilder(std::vector<FieldInfo>& fields, std::vector<MethodInfo>& methods)
        : RecordBuilder<C>(fields), methods_(methods) {}

    template <typename Base, typename F>
    TypeBuilder& Field(const char* name, F Base::*member) {
        RecordBuilder<C>::Field(name, member);
        return *this;
    }

    template <typename Base>
    TypeBuilder& Method(const char* name, void (Base::*fn)()) {
        static_assert(std::is_base_of_v<Base, C>, "method of an unrelated class");
        methods_.push_back(MethodInfo{name, false, [fn](Component* c, const Json&) {
                                          if (auto* t = dynamic_cast<C*>(c)) (t->*fn)();
                                      }});
        return *this;
    }

    template <typename Base, typename A>
    TypeBuilder& Method(const char* name, void (Base::*fn)(A)) {
        static_assert(std::is_base_of_v<Base, C>, "method of an unrelated class");
        using Arg = std::remove_cvref_t<A>;
        methods_.push_back(MethodInfo{name, true, [fn](Component* c, const Json& j) {
                                          auto* t = dynamic_cast<C*>(c);
                                          if (!t) return;
                                          Arg value{};
                                          LoadContext ctx;
                                          ctx.file = "content event";
                                          FieldTraits<Arg, void>::Read(value, j, ctx);
                                          (t->*fn)(value);
                                      }});
        return *this;
    }

  private:
    std::vector<MethodInfo>& methods_;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Get();

    template <typename C>
    static bool Register(const char* name) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        if constexpr (!std::is_abstract_v<C>) type->create = [] { return std::make_unique<C>(); };
        type->isInstance = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
        type->cast = [](Component* c) -> void* { return dynamic_cast<C*>(c); };
        TypeBuilder<C> builder(type->fields, type->methods);
        if constexpr (requires(TypeBuilder<C> & b) { C::Describe(b); }) C::Describe(builder);
        Get().Add(std::type_index(typeid(C)), std::move(type));
        return true;
    }

    const ComponentType* Find(std::string_view name) const;
    // The registered type of a component's own class; none for unregistered classes.
    const ComponentType* TypeOf(const Component* c) const;
    std::vector<const ComponentType*> All() const;

  private:
    void Add(std::type_index id, std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byId_;
};

#define SLOTFIT_COMPONENT(Type) \
    [[maybe_unused]] static const bool slotfitRegistered##Type = ::ComponentRegistry::Register<Type>(#Type)

// Reads a component's field by its content name, for the driver; null when unknown.
Json ReadComponentField(Component* c, std::string_view field, bool* found = nullptr);
