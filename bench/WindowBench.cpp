// The game in a real window on a virtual display (Xvfb, started here once): process start to the
// first frame shown (the window logs it), with the pictures an earlier run left in the picture cache
// and with an empty cache; resident memory on the main menu; resident memory after 40 levels
// autoplayed in the window, every frame drawn there. Skipped without Xvfb.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Owns a temporary directory for one benchmark and deletes it with its contents on leaving scope.
// The error code overload of remove_all keeps the destructor from throwing.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slotfit-wbench-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string's own buffer, so the final name is
        // known only after it succeeds.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Starts a program found through PATH, with standard input and output on /dev/null and standard
// error on `errFd`, or on /dev/null when that is negative. Returns the child's pid, which the
// caller must wait for, or -1 on failure.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv, int errFd) {
    std::vector<char*> argv;
    // `argv` points into the strings of `args`, so they must stay unchanged until the spawn call
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment but WAYLAND_DISPLAY and the variables `extraEnv` sets.
    auto named = [](const char* entry, const std::string& assignment) {
        // The compared length includes the '=', so "DISPLAY=:120" replaces "DISPLAY=:0" but not a
        // longer name that starts with DISPLAY. Each entry must contain a '=': without one, `n`
        // wraps to 0 and every variable would match.
        const size_t n = assignment.find('=') + 1;
        return std::strncmp(entry, assignment.c_str(), n) == 0;
    };
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        // A child that could still see a Wayland session might open its window there instead of on
        // the virtual display.
        bool replaced = std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0;
        for (const std::string& x : extraEnv) replaced = replaced || named(*e, x);
        if (!replaced) envp.push_back(*e);
    }
    // posix_spawnp wants mutable char pointers, hence this copy, which has to outlive the call.
    std::vector<std::string> extra = extraEnv;
    for (auto& v : extra) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns an error number instead of setting errno, so only 0 means that `pid` is
    // valid.
    return rc == 0 ? pid : -1;
}

// One Xvfb for the whole benchmark run, on a free display number.
struct VirtualDisplay {
    pid_t pid = -1;
    // Stays empty until the server's socket exists; callers test for that to skip their benchmark.
    std::string name;
    VirtualDisplay() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
        auto path = [](const char* pattern, int n) {
            char buf[64];
            std::snprintf(buf, sizeof buf, pattern, n);
            return std::filesystem::path(buf);
        };
        // A number counts as taken when either its socket or its lock file exists. With 120 and
        // 121 in use, the search ends at 122.
        int n = 120;
        while (std::filesystem::exists(path("/tmp/.X11-unix/X%d", n)) ||
               std::filesystem::exists(path("/tmp/.X%d-lock", n)))
            ++n;
        const std::string display = path(":%d", n).string();
        pid = Spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, -1);
        // Waits up to 100 times 50 ms, about 5 s, for the socket. On a timeout the name stays
        // empty but `pid` is kept, so the destructor still ends the server.
        for (int i = 0; i < 100 && pid > 0; ++i) {
            if (std::filesystem::exists(path("/tmp/.X11-unix/X%d", n))) {
                name = display;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~VirtualDisplay() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// The first call starts the server and may block while it comes up; later calls reuse it. As a
// function static it is stopped at normal program exit.
const std::string& Display() {
    static VirtualDisplay display;
    return display.name;
}

std::vector<std::string> GameEnv(const std::filesystem::path& cache) {
    return {"DISPLAY=" + Display(), "SLOTFIT_CACHE_DIR=" + cache.string(), "SDL_AUDIODRIVER=dummy"};
}

// Finds the line of /proc/<pid>/status starting with `field`, which must include the colon. From
// "VmRSS:   204800 kB", atol skips the blanks and stops at the unit, giving 204800. The result is
// 0 when the process or the line is gone.
long StatusKb(pid_t pid, const char* field) {
    std::ifstream proc("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(proc, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// Asks the game to quit and blocks until it has. Death by the signal itself counts as failure, so
// the game has to handle SIGTERM and exit with 0. Pass only the pid of a started child: kill with
// -1 would signal every process this user may signal.
bool Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the window game; returns the seconds until its first frame was shown (negative on failure),
// leaving it running as `pid` with its standard error drained by the caller's Stop.
double StartToFirstFrame(const std::filesystem::path& data, const std::filesystem::path& cache, pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // Taken before the spawn, so process creation and loading are part of the result.
    const auto start = Clock::now();
    pid = Spawn({SLOTFIT_BINARY, "--data-dir", data.string()}, GameEnv(cache), fds[1]);
    // While the parent held its own write end, a game that quit early would never produce end of
    // file, and the read loop below would hang.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    FILE* err = fdopen(fds[0], "r");
    char line[4096];
    double seconds = -1;
    while (fgets(line, sizeof line, err)) {
        // Must match the game's log text. The time is taken when the line is read here; if the log
        // ends without it, the result stays -1 while `pid` remains set.
        if (std::strstr(line, "Window: first frame shown")) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    // The rest of its log goes nowhere; the pipe must not fill and block it.
    std::thread([err] {
        char rest[4096];
        while (fgets(rest, sizeof rest, err)) {
        }
        // Reached at end of file, once the game has closed its side. The thread owns the stream
        // from here on, and this also closes the pipe's read end.
        fclose(err);
    }).detach();
    return seconds;
}

// Shared body of both start benchmarks. A warm run first starts the game once, unmeasured, to fill
// the picture cache; a cold run deletes the cache before each start. The data folder is kept
// between iterations either way.
void WindowStart(benchmark::State& state, bool cold) {
    if (Display().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    Folder dir;
    const std::filesystem::path cache = dir.path / "cache";
    pid_t pid = -1;
    if (!cold && (StartToFirstFrame(dir.path / "data", cache, pid) < 0 || !Stop(pid))) {
        state.SkipWithError("the game did not run");
        return;
    }
    for (auto _ : state) {
        if (cold) {
            std::error_code ec;
            std::filesystem::remove_all(cache, ec);
        }
        const double s = StartToFirstFrame(dir.path / "data", cache, pid);
        const bool stopped = pid > 0 && Stop(pid);
        if (s < 0 || !stopped) {
            state.SkipWithError("the game did not show a frame");
            return;
        }
        // Only the time to the first frame is reported; clearing the cache and shutting the game
        // down stay outside it.
        state.SetIterationTime(s);
    }
}

void BM_WindowStartToFirstFrame(benchmark::State& state) {
    WindowStart(state, false);
}
BENCHMARK(BM_WindowStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_WindowStartToFirstFrameCold(benchmark::State& state) {
    WindowStart(state, true);
}
BENCHMARK(BM_WindowStartToFirstFrameCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A returning player's window, 10 s in: the loading screen over, the menu showing.
void BM_WindowMemoryOnMenu(benchmark::State& state) {
    if (Display().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    Folder dir;
    const std::filesystem::path data = dir.path / "data", cache = dir.path / "cache";
    // An unmeasured headless run on the same folders comes first, so the window below opens on
    // existing player data.
    const pid_t first = Spawn({SLOTFIT_BINARY, "--headless", "--seconds", "9", "--data-dir", data.string()},
                              GameEnv(cache), -1);
    waitpid(first, nullptr, 0);
    long rssKb = 0;
    for (auto _ : state) {
        pid_t pid = -1;
        if (StartToFirstFrame(data, cache, pid) < 0) {
            state.SkipWithError("the game did not show a frame");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(10));
        rssKb = std::max(rssKb, StatusKb(pid, "VmRSS:"));
        if (!Stop(pid)) {
            state.SkipWithError("the game did not end cleanly");
            return;
        }
    }
    state.counters["rssMB"] = double(rssKb) / 1024.0;
}
BENCHMARK(BM_WindowMemoryOnMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 40 levels autoplayed in the window; resident memory as the last level is won, and the peak.
void BM_WindowMemoryFortyLevels(benchmark::State& state) {
    if (Display().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    long rssKb = 0, peakKb = 0;
    for (auto _ : state) {
        Folder dir;
        // This run is judged by its exit status and /proc alone, so its log is discarded.
        const pid_t pid = Spawn(
            {SLOTFIT_BINARY, "--autoplay", "1-40", "--in-window", "--data-dir", (dir.path / "data").string()},
            GameEnv(dir.path / "cache"), -1);
        if (pid < 0) {
            state.SkipWithError("the game did not run");
            return;
        }
        int status = 0;
        long last = 0;
        for (;;) {
            // Both values are read before waitpid, because reaping the child removes its /proc
            // entry. A child that has exited but is not yet reaped has no Vm lines and reads as 0,
            // which is why `last` takes positive samples only.
            const long now = StatusKb(pid, "VmRSS:");
            const long peak = StatusKb(pid, "VmHWM:");
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            if (now > 0) last = now;
            // VmHWM is the kernel's own high-water mark, so a spike between two 20 ms samples
            // still shows in the next one.
            peakKb = std::max(peakKb, peak);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not win the levels");
            return;
        }
        rssKb = std::max(rssKb, last);
    }
    state.counters["rssMB"] = double(rssKb) / 1024.0;
    state.counters["peakMB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_WindowMemoryFortyLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
