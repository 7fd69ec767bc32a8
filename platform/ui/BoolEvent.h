// A content event that carries a bool (a toggle's new state). Content binds calls exactly as for
// ContentEvent; a bound method that takes an argument and has no "arg" in content gets the value.
#pragma once

#include <nlohmann/json.hpp>
#include <functional>
#include <vector>

#include "platform/content/ContentEvent.h"

class BoolEvent {
  public:
    ContentEvent event;

    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        listeners_.clear();
        event.RemoveAllListeners();
    }
    size_t ListenerCount() const { return listeners_.size() + event.ListenerCount(); }
    void Invoke(bool value) const;

  private:
    std::vector<std::function<void(bool)>> listeners_;
};

template <>
struct FieldTraits<BoolEvent> {
    static void Read(BoolEvent& out, const Json& j, LoadContext& ctx) {
        FieldTraits<ContentEvent>::Read(out.event, j, ctx);
    }
    static Json Write(const BoolEvent& v) { return FieldTraits<ContentEvent>::Write(v.event); }
};
