// How each kind of editor field reads from content JSON and writes back (for the driver).
// A wrong value type is one error naming the file and JSON path; the field keeps its default.
#pragma once

#include <cmath>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "platform/content/EnumNames.h"
#include "platform/content/JsonNumber.h"
#include "platform/content/LoadContext.h"
#include "platform/scene/Ref.h"

class Component;
class SceneObject;
// Only declared here, enough for the concept below; its header is included further down, after the
// traits for single fields.
template <typename C>
class RecordBuilder;

// Left undefined, so a field of an unsupported type does not compile. Enable is the slot for the
// enable_if conditions of the number types.
template <typename T, typename Enable = void>
struct FieldTraits;

// Plain records (PoseHandle, InteractAction, ...) declare their fields with a static Describe.
template <typename T>
concept DescribedRecord = !std::is_base_of_v<Component, T> && requires(RecordBuilder<T> & b) {
    T::Describe(b);
};

template <>
struct FieldTraits<bool> {
    static void Read(bool& out, const Json& j, LoadContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            ctx.Error("expected a bool");
    }
    static Json Write(const bool& v) { return v; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const Json& j, LoadContext& ctx) {
        if (JsonNumber::Get(j, out)) return;
        // From here on only the message is chosen. 2.5 is no integer, while a whole number that
        // Get refused, even one written as a float such as 1e30, is reported as out of range.
        if (j.is_number_float() && std::trunc(j.get<double>()) != j.get<double>())
            ctx.Error("expected an integer");
        else if (j.is_number())
            ctx.Error("out of range: expected " + JsonNumber::Expected<T>());
        else
            ctx.Error("expected an integer");
    }
    static Json Write(const T& v) { return v; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const Json& j, LoadContext& ctx) {
        if (JsonNumber::Get(j, out)) return;
        ctx.Error(j.is_number() ? "out of range: expected " + JsonNumber::Expected<T>()
                                : "expected a number");
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& out, const Json& j, LoadContext& ctx) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ctx.Error("expected a string");
    }
    static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Json> {
    // Takes a value of any kind, so this reader reports no error.
    static void Read(Json& out, const Json& j, LoadContext&) { out = j; }
    static Json Write(const Json& v) { return v; }
};

// Vectors as arrays of numbers; a colour (vec4) may also be "#RRGGBB" or "#RRGGBBAA".
template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& out, const Json& j, LoadContext& ctx) {
        if constexpr (N == 4) {
            if (j.is_string()) {
                if (!ParseHex(j.get<std::string>(), out))
                    ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return;
            }
        }
        // Two elements are enough whatever N is, so a vec4 may be given as two, three or four
        // numbers.
        if (!j.is_array() || j.size() < 2 || j.size() > size_t(N)) {
            ctx.Error("expected an array of " + std::to_string(N) + " numbers");
            return;
        }
        // Filled as a copy, so that a bad element halfway through leaves the field untouched.
        V v = out;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error("expected an array of " + std::to_string(N) + " numbers");
                return;
            }
            if (!JsonNumber::Get(j[i], v[int(i)])) {
                LoadContext::PathGuard guard(ctx, i);
                ctx.Error("out of range: expected " + JsonNumber::Expected<float>());
                return;
            }
        }
        // Omitted parts get fixed values instead of keeping the field's default: as a vec4, [0.5,
        // 1] becomes (0.5, 1, 0, 1).
        if constexpr (N >= 3)
            if (j.size() < 3) v[2] = 0.0f;
        if constexpr (N == 4)
            if (j.size() < 4) v[3] = 1.0f;
        out = v;
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static bool ParseHex(const std::string& s, glm::vec4& out) {
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Alpha starts at 255, so the short form is opaque. "#FF8000" has three pairs, at offsets
        // 1, 3 and 5, giving 255, 128, 0 and then 255, all divided by 255 below.
        unsigned vals[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            try {
                vals[i] = unsigned(std::stoul(s.substr(1 + 2 * i, 2), nullptr, 16));
            } catch (...) {
                return false;
            }
        }
        out = glm::vec4(vals[0], vals[1], vals[2], vals[3]) / 255.0f;
        return true;
    }
};

template <NamedEnum E>
struct FieldTraits<E> {
    static void Read(E& out, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            if (!EnumFromName(j.get<std::string>(), out))
                ctx.Error("unknown value \"" + j.get<std::string>() + "\"");
        } else if (int v = 0; j.is_number_integer() && JsonNumber::Get(j, v)) {
            out = E(v);
        } else if (j.is_number_integer()) {
            ctx.Error("out of range: expected " + JsonNumber::Expected<int>());
        } else {
            ctx.Error("expected an enumeration name");
        }
    }
    static Json Write(const E& v) {
        const std::string* n = EnumToName(v);
        // A value without a name is written as its number, a form Read accepts as well.
        return n ? Json(*n) : Json(int(v));
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    // Once the value is known to be an array the old contents are gone: the list takes the array's
    // length, and an element that cannot be read keeps its place.
    static void Read(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array");
            return;
        }
        // Sized once: reference fills keep pointers to the elements.
        out.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) {
            // Errors from this element then carry its index in their JSON path.
            LoadContext::PathGuard guard(ctx, i);
            FieldTraits<T>::Read(out[i], j[i], ctx);
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldTraits<T>::Write(e));
        return a;
    }
};

// Resolves a reference once the whole tree exists. Defined in FieldTraits.cpp.
namespace content_detail {
// Splits "@Path#Type"; false when the text is not a reference.
bool SplitReference(const std::string& text, std::string& path, std::string& type);
// An empty type allows any component. The test for T comes in as a function because this code is
// compiled outside the template and does not know T.
Component* FindComponent(SceneObject* o, const std::string& type,
                         const std::function<bool(Component*)>& fits);
// Overloaded so that Ref<T>::Write can call it for either kind of target; a component gives the
// path of its object.
std::string PathOf(const SceneObject* o);
std::string PathOf(const Component* c);
// A path content may name: relative, with no ".." part, so it stays inside the assets folder.
bool IsInsideAssets(const std::string& path);
}  // namespace content_detail

template <typename T>
struct FieldTraits<Ref<T>> {
    // Checks only the form of the text now. The lookup is queued, as the object may not exist yet,
    // and out keeps its old value until the queue runs.
    static void Read(Ref<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        std::string path, type;
        if (!j.is_string() || !content_detail::SplitReference(j.get<std::string>(), path, type)) {
            ctx.Error("expected a reference \"@Path\" or \"@Path#Type\"");
            return;
        }
        // The queued function keeps this address and a reference to ctx. Both must stay put until
        // it has run, so a list holding the field must not reallocate in between.
        Ref<T>* target = &out;
        // Copied because ctx.jsonPath will have moved on when the queue runs; the copy is put back
        // just for the error, so the message names the field.
        const std::string where = ctx.jsonPath;
        const std::string text = j.get<std::string>();
        ctx.deferred.push_back([&ctx, target, path, type, where, text] {
            SceneObject* o = ctx.ResolveObject(path);
            T* found = nullptr;
            if (o) {
                // A reference to a scene object takes the object itself and ignores a "#Type"
                // part.
                if constexpr (std::is_base_of_v<SceneObject, T>) {
                    found = o;
                } else {
                    // Picks the first component that is both of the named type and a T. With no
                    // "#Type", being a T is enough.
                    found = dynamic_cast<T*>(content_detail::FindComponent(
                        o, type, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
                }
            }
            if (!found) {
                const std::string saved = ctx.jsonPath;
                ctx.jsonPath = where;
                ctx.Error("reference \"" + text + "\" resolves to nothing");
                ctx.jsonPath = saved;
                return;
            }
            *target = Ref<T>(found);
        });
    }
    // Gives the bare path, without "@" or type, so this output is not a reference Read would take.
    static Json Write(const Ref<T>& r) {
        T* t = r.Get();
        if (!t) return nullptr;
        return content_detail::PathOf(t);
    }
};

template <typename T>
struct FieldTraits<std::shared_ptr<T>> {
    // Unlike a reference, an asset is loaded at once, since it does not depend on the scene tree.
    static void Read(std::shared_ptr<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.Error("expected an asset path");
            return;
        }
        // Load also returns none without a loader; asking first gives that case its own message.
        if (!Assets::HasLoader<T>()) {
            ctx.Error("no loader for the asset \"" + j.get<std::string>() + "\"");
            return;
        }
        if (!content_detail::IsInsideAssets(j.get<std::string>())) {
            ctx.Error("asset path \"" + j.get<std::string>() + "\" leaves the assets folder");
            return;
        }
        // A failed load leaves the field empty, whereas the checks above leave its default in
        // place.
        out = Assets::Load<T>(j.get<std::string>());
        if (!out) ctx.Error("asset \"" + j.get<std::string>() + "\" could not be loaded");
    }
    static Json Write(const std::shared_ptr<T>& v);
};

template <typename T>
concept HasAssetPath = requires(const T& t) {
    { t.AssetPath() } -> std::convertible_to<std::string>;
};

// An asset that cannot tell its path is written as true, which still sets it apart from an unset
// one, written as null.
template <typename T>
Json FieldTraits<std::shared_ptr<T>>::Write(const std::shared_ptr<T>& v) {
    if (!v) return nullptr;
    if constexpr (HasAssetPath<T>)
        return v->AssetPath();
    else
        return true;
}

#include "platform/content/RecordBuilder.h"

// Placed after the include above, which brings in ReadRecord and WriteRecord.
template <DescribedRecord T>
struct FieldTraits<T> {
    static void Read(T& out, const Json& j, LoadContext& ctx) { ReadRecord(out, j, ctx); }
    static Json Write(const T& v) { return WriteRecord(v); }
};
