// Content loading: a 300-object template parsed cold and instantiated warm.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace {

// 30 groups of 10 objects, each with a sprite renderer and a reference back to its group.
std::string ThreeHundredObjects() {
    Json root = {{"name", "Big"}, {"children", Json::array()}};
    for (int g = 0; g < 30; ++g) {
        Json group = {{"name", "G" + std::to_string(g)}, {"children", Json::array()}};
        // Nine children plus the group itself make ten objects, so 30 groups give 300, with the
        // root on top. For g = 2 and i = 3 the position is (1.5, 0.6, 0), the rotation 30 and
        // flipX false.
        for (int i = 0; i < 9; ++i)
            group["children"].push_back(
                {{"name", "O" + std::to_string(i)},
                 {"transform", {{"position", {i * 0.5, g * 0.3, 0}}, {"rotation", i * 10}, {"scale", 1.0}}},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"fields", {{"color", "#FFCC88"}, {"sortingOrder", i}, {"flipX", i % 2 == 0}}}}}}});
        // push_back stores a copy, so the group has to be complete before it is added.
        root["children"].push_back(group);
    }
    return root.dump();
}

// Cold: from the file on disk, with no cached copy.
void BM_TemplateLoadCold(benchmark::State& state) {
    // mkdtemp writes the final name over the X characters, which is why this is a writable array
    // and not a pointer to a literal.
    char folder[] = "/tmp/slotfit-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    const std::string previousRoot = Resources::Root();
    std::filesystem::create_directories(std::string(folder) + "/Bench");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the first load.
    std::ofstream(std::string(folder) + "/Bench/Big.json") << ThreeHundredObjects();
    Resources::SetRoot(folder);
    for (auto _ : state) {
        auto t = Resources::LoadTemplate("Bench/Big");
        benchmark::DoNotOptimize(t);
        // The reference is dropped before the unload; a template still held here would count as in
        // use and could stay cached for the next iteration. Both steps are inside the timing.
        t.reset();
        Resources::UnloadUnusedAssets();
    }
    // The root is global to the process, so later benchmarks depend on getting it back.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TemplateLoadCold)->Unit(benchmark::kMicrosecond);

void BM_TemplateInstantiateWarm(benchmark::State& state) {
    Engine engine;
    // Parsed once, outside the loop, so the timing covers instantiation without JSON work.
    auto t = Template::Parse("Bench/Big", ThreeHundredObjects());
    for (auto _ : state) {
        SceneObject* o = t->Instantiate();
        // Removal is untimed, and flushing it each iteration keeps copies from piling up in the
        // scene.
        state.PauseTiming();
        Destroy(o);
        engine.FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateInstantiateWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
