// A list of calls bound in content to named methods of components, plus listeners added by code:
//   "onClick": [ { "target": "@Canvas/GamePlay#GamePlay", "method": "OnClickHint" } ]
#pragma once

#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/TypeRegistry.h"

class ContentEvent {
  public:
    struct Call {
        Ref<Component> target;
        std::string typeName;
        std::string method;
        const MethodInfo* info = nullptr;
        Json argument;
    };

    std::vector<Call> calls;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Content calls first, then code listeners; an exception in one is logged and the rest still run.
    void Invoke() const;
    // Whether a content call names "Type.Method".
    bool Calls(std::string_view typeName, std::string_view method) const;

  private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldTraits<ContentEvent> {
    static void Read(ContentEvent& out, const Json& j, LoadContext& ctx);
    static Json Write(const ContentEvent& v);
};
