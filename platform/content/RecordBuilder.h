// The field table of a record or component type: one entry per editor field, declared once beside
// the class in its static Describe. Loading, the content checker and the driver all read it.
#pragma once

#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/LoadContext.h"

template <typename T, typename Enable>
struct FieldTraits;

class Object;
template <typename T>
class Ref;

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* object)> write;
    // What a reference field (or a list of them) names, as live objects: tools follow these rather
    // than object paths, which same-named siblings make ambiguous. Empty for other fields.
    std::function<std::vector<Object*>(const void* object)> targets;
};

template <typename F>
struct RefTargets {
    static constexpr bool isRef = false;
    static std::vector<Object*> Get(const F&) { return {}; }
};
template <typename T>
struct RefTargets<Ref<T>> {
    static constexpr bool isRef = true;
    static std::vector<Object*> Get(const Ref<T>& r) { return {r.GetObject()}; }
};
template <typename T>
struct RefTargets<std::vector<Ref<T>>> {
    static constexpr bool isRef = true;
    static std::vector<Object*> Get(const std::vector<Ref<T>>& list) {
        std::vector<Object*> out;
        for (const auto& r : list) out.push_back(r.GetObject());
        return out;
    }
};

inline const FieldInfo* FindFieldInfo(const std::vector<FieldInfo>& fields, std::string_view name) {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

template <typename C>
class RecordBuilder {
  public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    // `member` may belong to a base class of C.
    template <typename Base, typename F>
    RecordBuilder& Field(const char* name, F Base::*member) {
        static_assert(std::is_base_of_v<Base, C>, "field of an unrelated class");
        fields_.push_back(FieldInfo{name,
                                    [member](void* o, const Json& j, LoadContext& ctx) {
                                        FieldTraits<F, void>::Read(static_cast<C*>(o)->*member, j, ctx);
                                    },
                                    [member](const void* o) {
                                        return FieldTraits<F, void>::Write(static_cast<const C*>(o)->*member);
                                    },
                                    nullptr});
        if constexpr (RefTargets<F>::isRef)
            fields_.back().targets = [member](const void* o) {
                return RefTargets<F>::Get(static_cast<const C*>(o)->*member);
            };
        return *this;
    }

  protected:
    std::vector<FieldInfo>& fields_;
};

template <typename T>
std::vector<FieldInfo>& RecordFields() {
    static std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        RecordBuilder<T> b(f);
        T::Describe(b);
        return f;
    }();
    return fields;
}

template <typename T>
void ReadRecord(T& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    const auto& fields = RecordFields<T>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::PathGuard guard(ctx, it.key());
        const FieldInfo* f = FindFieldInfo(fields, it.key());
        if (!f) {
            ctx.Error("unknown field \"" + it.key() + "\"");
            continue;
        }
        f->read(&out, it.value(), ctx);
    }
}

template <typename T>
Json WriteRecord(const T& v) {
    Json o = Json::object();
    for (const FieldInfo& f : RecordFields<T>()) o[f.name] = f.write(&v);
    return o;
}
