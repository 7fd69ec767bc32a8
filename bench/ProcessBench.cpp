// The game as a process: start to the first drawn frame headless (a screenshot at time 0, drawn at
// 1080 x 1920 and written as PNG) with the pictures an earlier run left in the picture cache, and with
// an empty cache (a first start); start to the first frame of a headless run (nothing drawn); and the
// peak resident memory of ten levels autoplayed headless. Every run has a cache folder of its own.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slotfit-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Runs the game with `args` (output to /dev/null); the exit status and the child's usage.
long peakKb = 0;  // of the last game run

bool RunGame(std::vector<std::string> args, rusage& usage, const std::filesystem::path& cache) {
    args.insert(args.begin(), SLOTFIT_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // No display: the game must not open a window here.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            v.rfind("SLOTFIT_CACHE_DIR=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("SLOTFIT_CACHE_DIR=" + cache.string());
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // The child's own high-water mark: its rusage would count this process's pages from before exec.
    peakKb = 0;
    int status = 0;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0) return false;
        std::ifstream proc("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(proc, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakKb = std::max(peakKb, std::atol(line.c_str() + 6));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every start but the first: the pictures of the first frame were rasterised by an earlier run.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    Folder dir;
    const std::string shot = (dir.path / "first.png").string();
    const std::filesystem::path cache = dir.path / "cache";
    const std::vector<std::string> args = {"--screenshot",   shot, "--at", "0", "--data-dir",
                                           dir.path.string()};
    rusage usage{};
    if (!RunGame(args, usage, cache)) {
        state.SkipWithError("the game did not run");
        return;
    }
    for (auto _ : state) {
        if (!RunGame(args, usage, cache)) {
            state.SkipWithError("the game did not run");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first start: everything rasterised, and the picture cache written.
void BM_ProcessStartToFirstFrameCold(benchmark::State& state) {
    Folder dir;
    const std::string shot = (dir.path / "first.png").string();
    const std::filesystem::path cache = dir.path / "cache";
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(cache, ec);
        state.ResumeTiming();
        rusage usage{};
        if (!RunGame({"--screenshot", shot, "--at", "0", "--data-dir", dir.path.string()}, usage, cache)) {
            state.SkipWithError("the game did not run");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToFirstFrameCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start to the end of the first frame of a headless run, which draws nothing.
void BM_ProcessStartToFirstFrameUndrawn(benchmark::State& state) {
    Folder dir;
    for (auto _ : state) {
        rusage usage{};
        if (!RunGame({"--headless", "--seconds", "0", "--data-dir", dir.path.string()}, usage,
                     dir.path / "cache")) {
            state.SkipWithError("the game did not run");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToFirstFrameUndrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeakMemoryTenLevels(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        Folder dir;
        rusage usage{};
        if (!RunGame({"--autoplay", "--data-dir", dir.path.string()}, usage, dir.path / "cache")) {
            state.SkipWithError("the game did not run");
            return;
        }
        peak = std::max(peak, peakKb);
    }
    state.counters["peakMB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryTenLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
