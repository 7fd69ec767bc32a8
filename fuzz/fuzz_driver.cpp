// Driver command lines from arbitrary bytes against the real main scene: every line gets one JSON
// answer, and nothing crashes. Building the scene and running its loading screen costs far more than
// an input, so one game serves many inputs and is built again every kInputsPerGame of them; each
// input starts from a fixed clock, reachable network and a released pointer, and may move the game on
// by kInputSeconds at most. A finding may then depend on the inputs before it in the same game:
// replay the crash file alone first, then with the corpus run in order (-runs over a directory).
// Drawing stays off and screenshots are left out, so no input writes files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/Time.h"
#include "tools/solver/PlaySession.h"

namespace {

constexpr int kInputsPerGame = 1000;
constexpr double kInputSeconds = 0.5;  // game time one input may use, over all its lines
constexpr double kFrameSeconds = 0.1;  // coarse frames: the game's logic at a fraction of the frames
constexpr size_t kMaxLines = 64;

struct Game {
    SettingsStore store;  // memory only
    Engine engine;
    int inputs = 0;
    bool started = false;
    Game() {
        store.MakeCurrent();
        started = PlaySession(engine).Started();
        engine.fixedStep = kFrameSeconds;
    }
};

Game* game = nullptr;

Game& CurrentGame() {
    if (!game || game->inputs >= kInputsPerGame) {
        delete game;
        game = new Game;  // the last one is never destroyed: at exit its components would outlive statics
        if (!game->started) std::abort();
    }
    ++game->inputs;
    return *game;
}

// The answer to logs covers this input's lines only: the record holds every earlier input's too.
// A line naming no logs command (not even through an escape) is passed on unparsed: the driver
// parses it anyway, and parsing every line twice was a fifth of the time.
std::string KeepLogsToInput(const std::string& line, long firstLine) {
    if (line.find("logs") == std::string::npos && line.find('\\') == std::string::npos) return line;
    nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
    if (!cmd.is_object() || cmd.value("cmd", nlohmann::json()) != "logs") return line;
    if (cmd.contains("since") && cmd["since"].is_number_integer() && cmd["since"].get<long>() >= firstLine)
        return line;
    cmd["since"] = firstLine;
    return cmd.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Allocation and free stacks 5 frames deep rather than 30: recording them on every allocation was a
// fifth of the time. A finding replayed with ASAN_OPTIONS=malloc_context_size=30 shows them whole.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=5";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The game carries its state from input to input, so an input that allocates more than it frees
    // is the rule here, and the leak check libFuzzer runs after each one would halve the rate for
    // nothing; the check at exit stays. The entropic schedule's bookkeeping over this many features
    // took a third of the time, and rereading the corpus folder (for parallel jobs) another twentieth.
    // Put first, so a flag on the command line still wins.
    static std::vector<char*> args;
    static char noLeakCheck[] = "-detect_leaks=0";
    static char plainSchedule[] = "-entropic=0";
    static char noReload[] = "-reload=0";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, {noLeakCheck, plainSchedule, noReload});
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    Log::SetEcho(false);
    AudioDevice::PreferSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& g = CurrentGame();
    Clock::Inject(*DateTime::ParseIsoLocal("2026-03-01T12:00:00"));
    Reachability::Force(true);
    Pointer::Reset();

    DriverHooks hooks = GameApp::MakeDriverHooks(g.engine);
    hooks.screenshot = nullptr;
    Driver driver(g.engine, std::move(hooks));
    driver.maxAdvanceSeconds = kInputSeconds;
    driver.maxDragSeconds = kInputSeconds;

    const long firstLogLine = Log::NextLineNumber();
    const double until = Time::time + kInputSeconds;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (size_t n = 0;
         n < kMaxLines && Time::time < until && !driver.QuitRequested() && std::getline(lines, line); ++n) {
        std::istringstream in(KeepLogsToInput(line, firstLogLine));
        std::ostringstream out;
        driver.Run(in, out);
        // A line with text gets exactly one answer, and it is one valid JSON object with "ok".
        const std::string answer = out.str();
        if (answer.empty()) continue;
        if (answer.back() != '\n' || answer.find('\n') != answer.size() - 1) std::abort();
        const nlohmann::json a = nlohmann::json::parse(answer, nullptr, false);
        if (!a.is_object() || !a.contains("ok") || !a["ok"].is_boolean()) std::abort();
    }
    return 0;
}
