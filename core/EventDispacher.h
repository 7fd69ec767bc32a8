// A process-wide, string-keyed publish/subscribe table. Raising a name calls, at once and in the
// order they were added, every handler registered under it.
//
// Shape: C++ cannot have a class and a class template of one name, so EventDispacher is one class
// whose operations are templates over the values an event carries, each with its own table:
//     EventDispacher::AddListener(EventName::GameFinish, EventHandler<>::Bind(this, &Mover::Stop));
//     EventDispacher::Dispatch(EventName::GameFinish);
//     EventDispacher::AddListener<int>("Score", [](int v) { ... });
//     EventDispacher::Dispatch<int>("Score", 10);
// The value types are never deduced from the arguments, so a dispatch cannot reach a table by accident.
//
// Registration and removal lock the table and publish a new copy of it; a dispatch takes the handler
// list in force when it starts, without that lock, so handlers that register or remove listeners
// during a dispatch change later dispatches only.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/EventHandler.h"
#include "core/EventTable.h"
#include "platform/log/Log.h"

class EventDispacher {
  public:
    // Appends `handler` to the list of `eventType`; the id removes exactly this registration (0 for an
    // empty handler, which is not added).
    template <typename... Args>
    static ListenerId AddListener(std::string_view eventType,
                                  std::type_identity_t<EventHandler<Args...>> handler) {
        if (!handler.call) {
            Log::Warning("EventDispacher: ignored an empty handler for " + std::string(eventType));
            return 0;
        }
        const ListenerId id = NextId();
        EventTable<Args...>::Get().Add(eventType, {id, handler.key, std::move(handler.call)});
        return id;
    }

    // Removes the most recently added registration of the same handler; false when there was none.
    template <typename... Args>
    static bool RemoveListener(std::string_view eventType,
                               const std::type_identity_t<EventHandler<Args...>>& handler) {
        if (!handler.key.HasIdentity()) return false;
        return EventTable<Args...>::Get().RemoveLast(eventType,
                                                     [&](const auto& e) { return e.key == handler.key; });
    }
    template <typename... Args>
    static bool RemoveListener(std::string_view eventType, ListenerId id) {
        return EventTable<Args...>::Get().RemoveLast(eventType, [id](const auto& e) { return e.id == id; });
    }

    template <typename... Args>
    static void Dispatch(std::string_view eventType, std::type_identity_t<Args>... args) {
        const auto list = EventTable<Args...>::Get().Find(eventType);
        if (!list) return;
        for (const auto& e : *list) e.call(args...);
    }

    // Whether `eventType` has an entry, and how many registrations it holds.
    template <typename... Args>
    static bool HasEntry(std::string_view eventType) {
        return EventTable<Args...>::Get().Find(eventType) != nullptr;
    }
    template <typename... Args>
    static size_t ListenerCount(std::string_view eventType) {
        const auto list = EventTable<Args...>::Get().Find(eventType);
        return list ? list->size() : 0;
    }

  private:
    static ListenerId NextId() {
        static std::atomic<ListenerId> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
};
