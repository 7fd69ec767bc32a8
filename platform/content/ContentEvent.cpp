/*
 * Reads calls bound in content and runs them, followed by the listeners added by code. Read checks
 * each entry against the component registry and keeps the method info it finds, so Invoke needs no
 * lookup by name. Targets are filled in later, when the load context's deferred work runs; a call
 * whose target is none is skipped.
 */
#include "platform/content/ContentEvent.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void ContentEvent::Invoke() const {
    // Copied because a called method may change this event's own list, which would break a loop
    // over the original.
    const std::vector<Call> snapshot = calls;
    for (const Call& call : snapshot) {
        Component* target = call.target.Get();
        if (!target || !call.info) continue;
        try {
            call.info->call(target, call.argument);
        } catch (const std::exception& e) {
            Log::Errorf("Exception in {}.{} on {}: {}", call.typeName, call.method,
                        target->sceneObject()->Path(), e.what());
        }
    }
    // Copied only after the content calls, so a listener they add runs in this pass, while one
    // added by a listener waits for the next Invoke.
    const auto listeners = listeners_;
    for (const auto& l : listeners) {
        try {
            l();
        } catch (const std::exception& e) {
            Log::Errorf("Exception in an event listener: {}", e.what());
        }
    }
}

bool ContentEvent::Calls(std::string_view typeName, std::string_view method) const {
    for (const Call& c : calls)
        if (c.method == method && (c.typeName == typeName || typeName.empty())) return true;
    return false;
}

void FieldTraits<ContentEvent>::Read(ContentEvent& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected an array of calls");
        return;
    }
    out.calls.clear();
    out.calls.reserve(j.size());  // reference fills keep pointers into this list
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::PathGuard guard(ctx, i);
        const Json& c = j[i];
        if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
            ctx.Error("expected { \"target\": \"@Path#Type\", \"method\": \"Name\" }");
            continue;
        }
        std::string path, type;
        // A plain reference may omit "#Type", but a call may not: its method is looked up on that
        // type.
        if (!c["target"].is_string() ||
            !content_detail::SplitReference(c["target"].get<std::string>(), path, type) || type.empty()) {
            ctx.Error("the target of a call must be \"@Path#Type\"");
            continue;
        }
        const ComponentType* t = ComponentRegistry::Get().Find(type);
        if (!t) {
            ctx.Error("unknown component type \"" + type + "\"");
            continue;
        }
        const std::string method = c["method"].get<std::string>();
        const MethodInfo* m = t->FindMethod(method);
        if (!m) {
            ctx.Error("\"" + type + "\" has no content method \"" + method + "\"");
            continue;
        }
        ContentEvent::Call call;
        call.typeName = type;
        call.method = method;
        call.info = m;
        call.argument = c.value("arg", Json());
        out.calls.push_back(std::move(call));
        LoadContext::PathGuard targetGuard(ctx, "target");
        // Read into the stored element, not the local call, because the deferred fill keeps the
        // address it is given.
        FieldTraits<Ref<Component>>::Read(out.calls.back().target, c["target"], ctx);
    }
}

// Gives "Type.Method" strings for display, without target or argument, so Read does not take this
// output back.
Json FieldTraits<ContentEvent>::Write(const ContentEvent& v) {
    Json a = Json::array();
    for (const auto& c : v.calls) a.push_back(c.typeName + "." + c.method);
    return a;
}
