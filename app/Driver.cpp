#include "app/Driver.h"

#include <nlohmann/json.hpp>
#include <iostream>
#include <string_view>

#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/frontend/StopRequest.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

using Json = nlohmann::json;

namespace {

Json Fail(const std::string& error) {
    return Json{{"ok", false}, {"error", error}};
}
Json Ok() {
    return Json{{"ok", true}};
}

// "slots[2]" -> name "slots", index 2.
bool SplitIndex(const std::string& segment, std::string& name, int& index) {
    index = -1;
    const size_t open = segment.find('[');
    if (open == std::string::npos) {
        name = segment;
        return true;
    }
    if (segment.back() != ']') return false;
    name = segment.substr(0, open);
    try {
        index = std::stoi(segment.substr(open + 1, segment.size() - open - 2));
    } catch (...) {
        return false;
    }
    return index >= 0;
}

// The field's value on whichever component of the object declares it.
Json FieldOf(SceneObject* o, Component* preferred, const std::string& field, bool& found, Component** owner) {
    found = false;
    if (preferred) {
        Json v = ReadComponentField(preferred, field, &found);
        if (found) {
            if (owner) *owner = preferred;
            return v;
        }
    }
    for (const auto& c : o->Components()) {
        Json v = ReadComponentField(c.get(), field, &found);
        if (found) {
            if (owner) *owner = c.get();
            return v;
        }
    }
    return nullptr;
}

bool Number(const Json& cmd, const char* key, float& out) {
    if (!cmd.contains(key) || !cmd[key].is_number()) return false;
    out = cmd[key].get<float>();
    return true;
}

}  // namespace

Driver::Target Driver::Resolve(const std::string& ref) const {
    Target t;
    if (ref.empty()) {
        t.error = "empty ref";
        return t;
    }
    const size_t dot = ref.find('.');
    const size_t slash = ref.find('/');
    const bool fieldPath = dot != std::string::npos && (slash == std::string::npos || dot < slash);
    if (!fieldPath) {
        t.object = engine_.GetScene().Find(ref);
        if (!t.object) {
            // A bare class name means its instance.
            if (Component* c = StaticInstances::Find(ref)) {
                t.component = c;
                t.object = c->sceneObject();
            } else {
                t.error = "no object at " + ref;
            }
        }
        return t;
    }
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t next = ref.find('.', start);
        parts.push_back(ref.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) break;
        start = next + 1;
    }
    Component* c = StaticInstances::Find(parts[0]);
    if (!c) {
        t.error = "no instance of " + parts[0];
        return t;
    }
    SceneObject* o = c->sceneObject();
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string name;
        int index;
        if (!SplitIndex(parts[i], name, index)) {
            t.error = "bad segment " + parts[i];
            return t;
        }
        // The field on the component reached so far, else on any component of its object.
        const FieldInfo* field = nullptr;
        void* holder = nullptr;
        auto look = [&](Component* comp) {
            const ComponentType* type = ComponentRegistry::Get().TypeOf(comp);
            if (const FieldInfo* f = type ? type->FindField(name) : nullptr) {
                field = f;
                holder = type->cast(comp);
            }
        };
        if (c) look(c);
        for (size_t k = 0; !field && k < o->Components().size(); ++k) look(o->Components()[k].get());
        if (!field) {
            t.error = "no field " + name + " on " + o->Path();
            return t;
        }
        if (!field->targets) {
            t.error = parts[i] + " is not a reference";
            return t;
        }
        const std::vector<Object*> targets = field->targets(holder);
        if (index < 0 && targets.size() != 1) {
            t.error = parts[i] + " is a list: give an index";
            return t;
        }
        const size_t at = index < 0 ? 0 : size_t(index);
        if (at >= targets.size()) {
            t.error = parts[i] + " is out of range";
            return t;
        }
        Object* target = targets[at];
        if (!target) {
            t.error = parts[i] + " is none";
            return t;
        }
        if (auto* comp = dynamic_cast<Component*>(target)) {
            c = comp;
            o = comp->sceneObject();
        } else if (auto* obj = dynamic_cast<SceneObject*>(target)) {
            c = nullptr;
            o = obj;
        } else {
            t.error = parts[i] + " names no scene object";
            return t;
        }
    }
    t.object = o;
    t.component = c;
    return t;
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // A signal interrupts the read, so the loop ends and the caller saves.
    while (!quit_ && !StopRequest::Requested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << HandleLine(line).dump() << "\n";
        out.flush();
    }
    return 0;
}

Json Driver::HandleLine(const std::string& line) {
    Json cmd;
    try {
        cmd = Json::parse(line);
    } catch (const Json::parse_error& e) {
        return Fail(std::string("malformed line: ") + e.what());
    }
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
        return Fail("a command is an object with \"cmd\"");
    try {
        return Handle(cmd);
    } catch (const std::exception& e) {
        return Fail(std::string("command failed: ") + e.what());
    }
}

Json Driver::Handle(const Json& cmd) {
    const std::string name = cmd["cmd"].get<std::string>();
    if (name == "advance") {
        float seconds = 0;
        if (!Number(cmd, "seconds", seconds) || seconds < 0) return Fail("advance needs seconds >= 0");
        const int frames = engine_.Advance(seconds);
        return Json{{"ok", true}, {"time", Time::time.Get()}, {"frames", frames}};
    }
    if (name == "pointer") return Pointer(cmd);
    if (name == "tap") {
        float x, y;
        if (!Number(cmd, "x", x) || !Number(cmd, "y", y)) return Fail("tap needs x and y");
        return Tap(x, y);
    }
    if (name == "key") {
        // Like a key press in the window: it counts at the next frame.
        if (cmd.value("key", "") != "back") return Fail("key needs key \"back\"");
        Keys::Press(Key::Back);
        return Ok();
    }
    if (name == "drag") return Drag(cmd);
    if (name == "click") return Click(cmd);
    if (name == "press") return Press(cmd);
    if (name == "find") return Find(cmd);
    if (name == "get") return Get(cmd);
    if (name == "settings") return Settings(cmd);
    if (name == "state") {
        if (!hooks_.state) return Fail("no game state yet");
        Json s = hooks_.state();
        s["ok"] = true;
        return s;
    }
    if (name == "logs") return Logs(cmd);
    if (name == "ad") {
        const std::string outcome = cmd.value("outcome", "");
        if (outcome != "complete" && outcome != "skip") return Fail("ad needs outcome complete or skip");
        if (!hooks_.finishAd || !hooks_.finishAd(outcome == "complete"))
            return Fail("no rewarded video is shown");
        return Ok();
    }
    if (name == "network") {
        if (!cmd.contains("reachable") || !cmd["reachable"].is_boolean())
            return Fail("network needs reachable");
        Reachability::Force(cmd["reachable"].get<bool>());
        return Ok();
    }
    if (name == "clock") return ClockCommand(cmd);
    if (name == "screenshot") {
        if (!cmd.contains("file") || !cmd["file"].is_string()) return Fail("screenshot needs file");
        if (!hooks_.screenshot || !hooks_.screenshot(cmd["file"].get<std::string>()))
            return Fail("screenshot could not be written");
        return Ok();
    }
    if (name == "quit") {
        quit_ = true;
        return Ok();
    }
    return Fail("unknown command " + name);
}

Json Driver::Pointer(const Json& cmd) {
    const std::string phase = cmd.value("phase", "");
    float x, y;
    if (!Number(cmd, "x", x) || !Number(cmd, "y", y)) return Fail("pointer needs x and y");
    if (phase == "down")
        Pointer::Press(x, y);
    else if (phase == "move")
        Pointer::Move(x, y);
    else if (phase == "up")
        Pointer::Release(x, y);
    else
        return Fail("pointer phase is down, move or up");
    return Ok();
}

Json Driver::Tap(float x, float y) {
    Pointer::Press(x, y);
    engine_.Step(engine_.fixedStep);
    Pointer::Release(x, y);
    engine_.Step(engine_.fixedStep);
    return Ok();
}

Json Driver::Drag(const Json& cmd) {
    auto point = [](const Json& j, glm::vec2& p) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        p = {j[0].get<float>(), j[1].get<float>()};
        return true;
    };
    glm::vec2 from, to;
    if (!cmd.contains("from") || !cmd.contains("to") || !point(cmd["from"], from) || !point(cmd["to"], to))
        return Fail("drag needs from [x, y] and to [x, y]");
    float seconds = 0.3f;
    Number(cmd, "seconds", seconds);
    const int frames = std::max(1, int(seconds / engine_.fixedStep + 0.5));
    Pointer::Press(from.x, from.y);
    engine_.Step(engine_.fixedStep);
    for (int i = 1; i <= frames; ++i) {
        const glm::vec2 p = from + (to - from) * (float(i) / float(frames));
        Pointer::Move(p.x, p.y);
        engine_.Step(engine_.fixedStep);
    }
    Pointer::Release(to.x, to.y);
    engine_.Step(engine_.fixedStep);
    return Ok();
}

Json Driver::Click(const Json& cmd) {
    if (!cmd.contains("ref") || !cmd["ref"].is_string()) return Fail("click needs ref");
    Target t = Resolve(cmd["ref"].get<std::string>());
    if (!t.object) return Fail(t.error);
    if (!hooks_.screenPosition) return Fail("no screen to click on");
    auto p = hooks_.screenPosition(t.object);
    if (!p) return Fail("no screen position for " + t.object->Path());
    return Tap(p->x, p->y);
}

Json Driver::Press(const Json& cmd) {
    const std::string handler = cmd.value("handler", "");
    const size_t dot = handler.find('.');
    if (dot == std::string::npos) return Fail("press needs handler \"Type.Method\"");
    if (!hooks_.findButton) return Fail("no buttons yet");
    SceneObject* button = hooks_.findButton(handler.substr(0, dot), handler.substr(dot + 1));
    if (!button) return Fail("no active button calls " + handler);
    if (!hooks_.screenPosition) return Fail("no screen to click on");
    auto p = hooks_.screenPosition(button);
    if (!p) return Fail("no screen position for " + button->Path());
    return Tap(p->x, p->y);
}

Json Driver::Find(const Json& cmd) {
    if (!cmd.contains("ref") || !cmd["ref"].is_string()) return Fail("find needs ref");
    Target t = Resolve(cmd["ref"].get<std::string>());
    if (!t.object) return Fail(t.error);
    SceneObject* o = t.object;
    const glm::vec3 w = o->transform.Position();
    Json answer{{"ok", true},        {"active", o->ActiveSelf()},  {"activeInScene", o->ActiveInHierarchy()},
                {"name", o->name},   {"path", o->Path()},          {"world", {w.x, w.y, w.z}},
                {"screen", nullptr}, {"components", Json::array()}};
    if (hooks_.screenPosition)
        if (auto p = hooks_.screenPosition(o)) answer["screen"] = {p->x, p->y};
    for (const auto& c : o->Components()) answer["components"].push_back(c->TypeName());
    return answer;
}

Json Driver::Get(const Json& cmd) {
    if (!cmd.contains("ref") || !cmd["ref"].is_string()) return Fail("get needs ref");
    if (!cmd.contains("field") || !cmd["field"].is_string()) return Fail("get needs field");
    Target t = Resolve(cmd["ref"].get<std::string>());
    if (!t.object) return Fail(t.error);
    const std::string field = cmd["field"].get<std::string>();
    bool found = false;
    Json v = FieldOf(t.object, t.component, field, found, nullptr);
    if (!found) {
        if (field == "active") return Json{{"ok", true}, {"value", t.object->ActiveSelf()}};
        if (field == "name") return Json{{"ok", true}, {"value", t.object->name}};
        return Fail("no field " + field + " on " + t.object->Path());
    }
    return Json{{"ok", true}, {"value", v}};
}

Json Driver::Settings(const Json& cmd) {
    if (!cmd.contains("key") || !cmd["key"].is_string()) return Fail("settings needs key");
    const std::string key = cmd["key"].get<std::string>();
    const std::string kind = cmd.value("kind", "int");
    SettingsStore& s = SettingsStore::Current();
    Json value = nullptr;
    if (kind == "int") {
        if (s.HasInt(key)) value = s.GetInt(key);
    } else if (kind == "float") {
        if (s.HasFloat(key)) value = s.GetFloat(key);
    } else if (kind == "string") {
        if (s.HasString(key)) value = s.GetString(key);
    } else {
        return Fail("kind is int, float or string");
    }
    return Json{{"ok", true}, {"value", value}};
}

Json Driver::Logs(const Json& cmd) {
    long since = 0;
    if (cmd.contains("since") && cmd["since"].is_number_integer()) since = cmd["since"].get<long>();
    Json lines = Json::array();
    for (const LogLine& l : Log::Lines(since))
        lines.push_back({{"n", l.n}, {"level", Log::LevelName(l.level)}, {"text", l.text}});
    return Json{{"ok", true}, {"lines", lines}};
}

Json Driver::ClockCommand(const Json& cmd) {
    if (cmd.contains("set")) {
        if (!cmd["set"].is_string()) return Fail("clock set needs an ISO local date-time");
        auto when = DateTime::ParseIsoLocal(cmd["set"].get<std::string>());
        if (!when) return Fail("clock set needs an ISO local date-time");
        Clock::Set(*when);
    } else if (cmd.contains("advance")) {
        if (!cmd["advance"].is_number()) return Fail("clock advance needs seconds");
        if (!Clock::IsInjected()) Clock::Inject(Clock::Now());
        Clock::Advance(cmd["advance"].get<double>());
    } else {
        return Fail("clock needs set or advance");
    }
    return Json{{"ok", true}, {"now", Clock::Now().ToRoundTrip()}};
}
