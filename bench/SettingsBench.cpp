// Settings store costs on a real file: a write is one upsert transaction, a read hits the mirror.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

void BM_SettingsWriteInt(benchmark::State& state) {
    BenchFolder dir;
    SettingsStore store;
    if (!store.Open(dir.path)) {
        state.SkipWithError("cannot open the store");
        return;
    }
    Fill(store);
    int v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("CoinKey", ++v));
}
BENCHMARK(BM_SettingsWriteInt)->Unit(benchmark::kMicrosecond);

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
