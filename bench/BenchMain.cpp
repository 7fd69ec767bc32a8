// In-process benchmarks rasterise what they draw: the picture cache is off unless a benchmark turns
// it on itself (the warm-from-disk ones), so figures do not depend on what an earlier run left.
#include <benchmark/benchmark.h>

#include "bench/MainGame.h"
#include "platform/render/PictureCache.h"
#include "platform/render/PixelMemory.h"

int main(int argc, char** argv) {
    PixelMemory::Install();  // as the game does
    PictureCache::UseFolder({});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Measured once, before any benchmark holds a game of its own (two would share the settings store).
    MainGame::HeaviestLevel();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
