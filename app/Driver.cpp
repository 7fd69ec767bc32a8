/*
 * Turns lines of JSON into actions on a running engine and answers each command with an object
 * whose ok tells success. Run reads and writes, HandleLine parses and turns exceptions into
 * answers, and Handle picks the command by name. Click and Press both end in TapOn, which finds
 * the screen point, checks what lies in front there and hands the point to Tap. Tap and Drag step
 * the engine between pointer changes, so that frames run while the pointer is down. Drawing, UI
 * and game state are reached through hooks_, each of which is tested before use because it may be
 * unset.
 */
#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/FieldPath.h"
#include "platform/content/JsonNumber.h"
#include "platform/frontend/StopRequest.h"
#include "platform/i18n/Language.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Json = nlohmann::json;

namespace {

// Refusals travel as ordinary return values of this shape, so a bad command costs the client one
// failed answer and the loop in Run goes on.
Json Fail(const std::string& error) {
    return Json{{"ok", false}, {"error", error}};
}
Json Ok() {
    return Json{{"ok", true}};
}

// Writes out only on success, so callers may leave it uninitialised but must give up on false.
bool Number(const Json& cmd, const char* key, float& out) {
    if (!cmd.contains(key) || !cmd[key].is_number()) return false;
    const double v = cmd[key].get<double>();
    // The range is tested in double before the cast, because converting a value beyond float's
    // range is undefined behaviour. 1e39 is a finite double but lies above the float limit of
    // about 3.4e38, so it is refused.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    out = float(v);
    return true;
}

// A duration in seconds within [0, limit]; false for anything else, including NaN and infinities.
bool Duration(const Json& cmd, const char* key, double limit, double& out) {
    if (!cmd.contains(key) || !cmd[key].is_number()) return false;
    const double v = cmd[key].get<double>();
    // Comparisons with NaN are false, so the negated form refuses it; testing v < 0 || v > limit
    // would let it through.
    if (!(v >= 0.0 && v <= limit)) return false;
    out = v;
    return true;
}

// Answers are JSON, so bytes from the line that are not UTF-8 are replaced, never thrown on.
std::string Dump(const Json& answer) {
    // Indent -1 keeps the answer on a single line, and line breaks inside strings are escaped, so
    // one answer is one line of output.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A PNG on disk ends with its IEND chunk; a full disk or a device that drops writes leaves none.
bool CompletePng(const std::string& file) {
    static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Opening at the end makes tellg give the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // Anything under 20 bytes (8 + 12) is refused here, so the seek below cannot aim before the
    // start of the file.
    if (size < std::streamoff(8 + sizeof kEnd)) return false;
    unsigned char tail[sizeof kEnd];
    in.seekg(size - std::streamoff(sizeof kEnd));
    in.read(reinterpret_cast<char*>(tail), sizeof tail);
    // The stream is tested first, so a short read fails and a half-filled tail is not compared.
    return in && std::equal(std::begin(tail), std::end(tail), std::begin(kEnd));
}

// True when o is the ancestor itself or lies anywhere below it; a null o gives false.
bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

// Click, Find and Get take a null object as failure and pass error on as their answer.
Driver::Target Driver::Resolve(const std::string& ref) const {
    FieldPathTarget t = FieldPath::Resolve(engine_.GetScene(), ref);
    return Target{t.object, t.component, std::move(t.error)};
}

// quit_ is tested before the next read, so the quit command still gets its answer and no further
// line is waited for. The result is 0 even when commands failed, since failures are told in the
// answers.
int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // A signal interrupts the read, so the loop ends and the caller saves.
    while (!quit_ && !StopRequest::Requested() && std::getline(in, line)) {
        // Blank lines get no answer at all. Counting \r as blank covers empty lines with Windows
        // line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Json answer;
        try {
            answer = HandleLine(line);
        } catch (const std::exception& e) {
            answer = Fail(std::string("command failed: ") + e.what());
        }
        out << Dump(answer) << "\n";
        // A client that waits for the answer before it sends the next command would hang if the
        // answer stayed in the buffer.
        out.flush();
    }
    return 0;
}

Json Driver::HandleLine(const std::string& line) {
    Json cmd;
    try {
        cmd = Json::parse(line);
    } catch (const Json::exception& e) {
        // Syntax errors and numbers out of a double's range alike.
        return Fail(std::string("malformed line: ") + e.what());
    }
    // Handle reads cmd as a string without testing it again, so this check must come first.
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
        return Fail("a command is an object with \"cmd\"");
    // Some handlers read fields with cmd.value, which throws when the field is there with another
    // type, as with a key of 5 where a string is wanted. Caught here, that becomes a failed
    // answer.
    try {
        return Handle(cmd);
    } catch (const std::exception& e) {
        return Fail(std::string("command failed: ") + e.what());
    }
}

Json Driver::Handle(const Json& cmd) {
    const std::string name = cmd["cmd"].get<std::string>();
    if (name == "advance") {
        double seconds = 0;
        if (!Duration(cmd, "seconds", maxAdvanceSeconds, seconds))
            return Fail(fmt::format("advance needs seconds from 0 to {}", maxAdvanceSeconds));
        const int64_t frames = engine_.Advance(seconds);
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
        // Set after the hook has filled the object, so nothing in the game state can replace ok.
        s["ok"] = true;
        return s;
    }
    if (name == "logs") return Logs(cmd);
    if (name == "language") return LanguageCommand(cmd);
    if (name == "texts") return Texts();
    if (name == "ad") {
        const std::string outcome = cmd.value("outcome", "");
        if (outcome != "complete" && outcome != "skip") return Fail("ad needs outcome complete or skip");
        // An unset hook and one that returns false get the same answer.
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
        const std::string file = cmd["file"].get<std::string>();
        if (!hooks_.screenshot || !hooks_.screenshot(file))
            return Fail("screenshot " + file + " could not be written");
        // Success from the hook is not taken as proof; the file is read back from disk before the
        // client is told ok.
        if (!CompletePng(file)) return Fail("screenshot " + file + " was not written whole (disk full?)");
        return Ok();
    }
    if (name == "quit") {
        // Just raises the flag; Run still sends this answer and then leaves its loop.
        quit_ = true;
        return Ok();
    }
    return Fail("unknown command " + name);
}

// Changes the pointer but steps nothing, unlike Tap and Drag, so the client must send an advance
// between phases for frames to run in each. Before a :: the compiler looks up only types and
// namespaces, so Pointer::Press below means the input one and not this method of the same name.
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

// Press and release each get an engine step. Without the step between them the pointer would be up
// again before a frame had run with it down. Two fixed steps have passed when the answer goes out.
Json Driver::Tap(float x, float y) {
    Pointer::Press(x, y);
    engine_.Step(engine_.fixedStep);
    Pointer::Release(x, y);
    engine_.Step(engine_.fixedStep);
    return Ok();
}

Json Driver::Drag(const Json& cmd) {
    auto point = [](const Json& j, glm::vec2& p) {
        return j.is_array() && j.size() == 2 && JsonNumber::Get(j[0], p.x) && JsonNumber::Get(j[1], p.y);
    };
    glm::vec2 from, to;
    if (!cmd.contains("from") || !cmd.contains("to") || !point(cmd["from"], from) || !point(cmd["to"], to))
        return Fail("drag needs from [x, y] and to [x, y]");
    double seconds = 0.3;
    if (cmd.contains("seconds") && !Duration(cmd, "seconds", maxDragSeconds, seconds))
        return Fail(fmt::format("drag needs seconds from 0 to {}", maxDragSeconds));
    // At least one move is made, so a drag of 0 seconds still travels. With a fixedStep of 0.02,
    // the default 0.3 seconds gives 15 moves, which with the press and the release makes 17 steps.
    const int64_t frames = std::max<int64_t>(1, std::llround(seconds / engine_.fixedStep));
    Pointer::Press(from.x, from.y);
    engine_.Step(engine_.fixedStep);
    // Counting from 1 leaves out the start point, which the press has covered, and the last move
    // lands on the end point. With 15 moves from x = 0 to x = 150 the pointer goes to 10, 20 and
    // so on up to 150.
    for (int64_t i = 1; i <= frames; ++i) {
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
    return TapOn(t.object);
}

Json Driver::TapOn(SceneObject* target) {
    if (!target->ActiveInHierarchy()) return Fail(target->Path() + " is hidden");
    if (!hooks_.screenPosition) return Fail("no screen to click on");
    auto p = hooks_.screenPosition(target);
    if (!p) return Fail("no screen position for " + target->Path());
    // The tap must reach the target: what the UI puts in front there is the target, inside it, or holds it.
    if (hooks_.hitAt) {
        SceneObject* hit = hooks_.hitAt(*p);
        // Both directions are allowed: a label inside a button may be in front when the button is
        // meant, and the button may take the hit when its label is meant. A hit in another branch,
        // such as a panel lying over the button, is refused, and the answer names what was hit.
        if (hit && !Within(hit, target) && !Within(target, hit))
            return Fail(fmt::format("the tap at ({:.0f}, {:.0f}) hits {}, not {}", p->x, p->y, hit->Path(),
                                    target->Path()));
        // With no UI hit, a target is refused only when it has a RectTransform and takes UI taps
        // itself, since it should then have been the hit. World objects pass, as do UI objects
        // that take no taps of their own.
        if (!hit && target->GetComponent<RectTransform>() && hooks_.isRaycastTarget &&
            hooks_.isRaycastTarget(target))
            return Fail(
                fmt::format("the tap at ({:.0f}, {:.0f}) hits nothing, not {}", p->x, p->y, target->Path()));
    }
    return Tap(p->x, p->y);
}

Json Driver::Press(const Json& cmd) {
    const std::string handler = cmd.value("handler", "");
    // Splits at the first dot, so "Shop.Open" asks for type Shop and method Open.
    const size_t dot = handler.find('.');
    if (dot == std::string::npos) return Fail("press needs handler \"Type.Method\"");
    if (!hooks_.findButton) return Fail("no buttons yet");
    SceneObject* button = hooks_.findButton(handler.substr(0, dot), handler.substr(dot + 1));
    if (!button) return Fail("no active button calls " + handler);
    return TapOn(button);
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
    // screen stays null when there is no hook or no position, so an object that cannot be placed
    // on the screen can still be looked up.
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
    // Fields are tried first, so one that is itself called active or name wins over the two
    // fallbacks below.
    std::optional<Json> v = FieldPath::Read(*t.object, t.component, field);
    if (!v) {
        if (field == "active") return Json{{"ok", true}, {"value", t.object->ActiveSelf()}};
        if (field == "name") return Json{{"ok", true}, {"value", t.object->name}};
        return Fail("no field " + field + " on " + t.object->Path());
    }
    return Json{{"ok", true}, {"value", *v}};
}

// The run's language; with "code", switched to it for this run (the settings button stores its choice).
Json Driver::LanguageCommand(const Json& cmd) {
    // Language::Set does its switching inside this test, after the type check that keeps get from
    // throwing. Without code it is not called, and the current language is just reported.
    if (cmd.contains("code") && (!cmd["code"].is_string() || !Language::Set(cmd["code"].get<std::string>())))
        return Fail("language needs code, one of en, de, fr, es, pt_BR, it");
    return Json{{"ok", true}, {"value", Language::Current()}};
}

namespace {
// Walks depth first and builds each path from the names above it. An inactive object ends its
// whole branch, so ActiveSelf is enough here: the objects above have already passed the same test.
void CollectTexts(const SceneObject& o, const std::string& parent, Json& out) {
    if (!o.ActiveSelf()) return;
    const std::string path = parent.empty() ? o.name : parent + "/" + o.name;
    for (const Text* t : o.GetComponents<Text>())
        if (t->Enabled() && !t->Shown().empty())
            out.push_back(Json{{"path", path}, {"text", t->text}, {"shown", t->Shown()}});
    for (const auto& child : o.Children()) CollectTexts(*child, path, out);
}
}  // namespace

// Every text of an active object, as the source and as shown.
Json Driver::Texts() {
    Json list = Json::array();
    for (const auto& root : engine_.GetScene().Roots()) CollectTexts(*root, "", list);
    return Json{{"ok", true}, {"value", list}};
}

Json Driver::Settings(const Json& cmd) {
    if (!cmd.contains("key") || !cmd["key"].is_string()) return Fail("settings needs key");
    const std::string key = cmd["key"].get<std::string>();
    const std::string kind = cmd.value("kind", "int");
    SettingsStore& s = SettingsStore::Current();
    // Stays null when the key is not stored under the asked kind. The answer is still ok, which
    // lets a client tell a missing setting from a stored 0.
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
    // A since that is absent or not an integer counts as 0 and is not refused.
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
        if (!when) return Fail("clock set needs an ISO local date-time within the years 1 to 9999");
        Clock::Set(*when);
    } else if (cmd.contains("advance")) {
        // A value that is not a number becomes NaN, which fails the negated range test below just
        // as a value that is too large does.
        const double seconds = cmd["advance"].is_number() ? cmd["advance"].get<double>() : NAN;
        if (!(std::fabs(seconds) <= kMaxClockAdvanceSeconds))
            return Fail(fmt::format("clock advance needs seconds within +-{}", kMaxClockAdvanceSeconds));
        const DateTime from = Clock::Now();
        const DateTime to = from.AddSeconds(seconds);
        // The new time is checked before the clock is touched, so a refused advance leaves it as
        // it was.
        if (!to.InClockYears()) return Fail("clock advance leaves the years 1 to 9999");
        // A clock not yet injected is first injected at from, the same instant that to was worked
        // out from, and then moved.
        if (!Clock::IsInjected()) Clock::Inject(from);
        Clock::Set(to);
    } else {
        return Fail("clock needs set or advance");
    }
    return Json{{"ok", true}, {"now", Clock::Now().ToRoundTrip()}};
}
