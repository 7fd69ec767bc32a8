// `slotfit --drive`: one JSON command a line on standard input, one JSON answer a line on standard
// output. Nothing advances between commands except through advance and the input commands.
// {"cmd": "key", "key": "back"} presses Escape (the back key) as the window would; it takes effect at
// the next frame, so follow it with an advance.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class Engine;
class SceneObject;
class Component;

// What the driver needs from layers it does not know (drawing, UI, the game).
struct DriverHooks {
    // Design-pixel screen position of an object (UI rectangle centre or projected world position).
    std::function<std::optional<glm::vec2>(SceneObject*)> screenPosition;
    // The active button whose content-bound click calls "Type.Method"; none when there is none.
    std::function<SceneObject*(const std::string& type, const std::string& method)> findButton;
    // Game state for the state command.
    std::function<nlohmann::json()> state;
    // Finishes the rewarded video being shown; false when none is.
    std::function<bool(bool complete)> finishAd;
    std::function<bool(const std::string& file)> screenshot;
    // The front-most UI object a tap at a design-pixel position reaches; none when the UI has none there.
    std::function<SceneObject*(glm::vec2)> hitAt;
    // Whether the object itself takes UI taps (a raycast-target graphic).
    std::function<bool(SceneObject*)> isRaycastTarget;
};

class Driver {
  public:
    // Longest stretches one command may step, so no line keeps the game busy for hours.
    static constexpr double kMaxAdvanceSeconds = 3600.0;
    static constexpr double kMaxDragSeconds = 60.0;
    static constexpr double kMaxClockAdvanceSeconds = 1e9;  // about 31 years
    double maxAdvanceSeconds = kMaxAdvanceSeconds;
    double maxDragSeconds = kMaxDragSeconds;

    Driver(Engine& engine, DriverHooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

    // Reads until quit or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    // Answers one line (exposed for tests).
    nlohmann::json HandleLine(const std::string& line);
    bool QuitRequested() const { return quit_; }

    struct Target {
        SceneObject* object = nullptr;
        Component* component = nullptr;
        std::string error;
    };
    // An object path from a scene root, or a field path from a class with a static instance.
    Target Resolve(const std::string& ref) const;

  private:
    nlohmann::json Handle(const nlohmann::json& cmd);
    nlohmann::json Find(const nlohmann::json& cmd);
    nlohmann::json Get(const nlohmann::json& cmd);
    nlohmann::json Settings(const nlohmann::json& cmd);
    nlohmann::json Pointer(const nlohmann::json& cmd);
    nlohmann::json Tap(float x, float y);
    nlohmann::json Drag(const nlohmann::json& cmd);
    nlohmann::json Click(const nlohmann::json& cmd);
    // Taps the object's screen position once it is shown and the tap would reach it.
    nlohmann::json TapOn(SceneObject* target);
    nlohmann::json Press(const nlohmann::json& cmd);
    nlohmann::json Logs(const nlohmann::json& cmd);
    nlohmann::json LanguageCommand(const nlohmann::json& cmd);
    nlohmann::json Texts();
    nlohmann::json ClockCommand(const nlohmann::json& cmd);

    Engine& engine_;
    DriverHooks hooks_;
    bool quit_ = false;
};
