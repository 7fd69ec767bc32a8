// A listener for EventDispacher: the callback plus an identity, since std::function cannot be compared.
// Two handlers are the same when they bind the same method of the same object, the same free
// function, or the same (owner, tag) pair. A handler made from a bare lambda has no identity: it can
// only be removed by the id that AddListener returned.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/Callback.h"

class HandlerKey {
  public:
    enum class Kind : uint8_t { None, Function, Method, Tagged };

    static HandlerKey Of(Kind kind, const void* owner, const void* bytes, size_t size) {
        HandlerKey k;
        k.kind_ = kind;
        k.owner_ = owner;
        std::memcpy(k.bytes_.data(), bytes, size);
        return k;
    }
    bool HasIdentity() const { return kind_ != Kind::None; }
    bool operator==(const HandlerKey&) const = default;

    // Wide enough for a member-function pointer under the Itanium ABI (pointer plus adjustment).
    static constexpr size_t kMaxBytes = 2 * sizeof(void*);

  private:
    Kind kind_ = Kind::None;
    const void* owner_ = nullptr;
    std::array<unsigned char, kMaxBytes> bytes_{};
};

template <typename... Args>
class EventHandler {
  public:
    EventHandler() = default;

    // Any callable taking the event's values. A free function, or a lambda without captures, is
    // identified by its address; anything else is anonymous.
    template <typename F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, EventHandler>)
        EventHandler(F f) {
        if constexpr (std::is_convertible_v<F, void (*)(Args...)>) {
            void (*fn)(Args...) = f;
            if (fn) key = HandlerKey::Of(HandlerKey::Kind::Function, nullptr, &fn, sizeof(fn));
            call = fn;
        } else {
            call = std::move(f);
        }
    }

    // `obj`'s `method`; identity is the pair.
    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    static EventHandler Bind(C* obj, M method) {
        static_assert(sizeof(M) <= HandlerKey::kMaxBytes, "member pointer too wide for a handler key");
        EventHandler h;
        h.call = [obj, method](Args... args) { (obj->*method)(std::forward<Args>(args)...); };
        h.key = HandlerKey::Of(HandlerKey::Kind::Method, obj, &method, sizeof(method));
        return h;
    }

    // Any callable, identified by an owner and a tag of the caller's choice (e.g. `this` and an enum).
    static EventHandler Tagged(const void* owner, uintptr_t tag, Callback<Args...> f) {
        EventHandler h;
        h.call = std::move(f);
        h.key = HandlerKey::Of(HandlerKey::Kind::Tagged, owner, &tag, sizeof(tag));
        return h;
    }

    explicit operator bool() const { return bool(call); }

    Callback<Args...> call;
    HandlerKey key;
};
