// Settings store costs on a real file: a write is one upsert transaction, a read hits the mirror.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

namespace {

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slotfit-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A store shaped like a player's: a few hundred keys of each kind.
void Fill(SettingsStore& store) {
    for (int i = 0; i < 300; ++i) {
        store.SetInt("LevelStatusKey" + std::to_string(i), i % 4);
        store.SetString("ShopItem_" + std::to_string(i), "AQEAAAACAAAA");
    }
}

// Arg 1: as in the window, which leaves checkpoints to its idle time; arg 0: every 1000th write
// checkpoints at once (headless). p99 and max are wall times of single writes.
void BM_SettingsWriteInt(benchmark::State& state) {
    BenchFolder dir;
    SettingsStore store;
    if (!store.Open(dir.path)) {
        state.SkipWithError("cannot open the store");
        return;
    }
    Fill(store);
    store.SetDeferCheckpoints(state.range(0) != 0);
    int v = 0;
    std::vector<double> took;
    took.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.SetInt("CoinKey", ++v));
        took.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    if (took.empty()) return;
    std::sort(took.begin(), took.end());
    state.counters["p99us"] = took[std::min(took.size() - 1, took.size() * 99 / 100)];
    state.counters["maxus"] = took.back();
}
BENCHMARK(BM_SettingsWriteInt)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SettingsReadInt(benchmark::State& state) {
    BenchFolder dir;
    SettingsStore store;
    if (!store.Open(dir.path)) {
        state.SkipWithError("cannot open the store");
        return;
    }
    Fill(store);
    store.SetInt("CoinKey", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("CoinKey", 0));
}
BENCHMARK(BM_SettingsReadInt)->Unit(benchmark::kNanosecond);

}  // namespace
