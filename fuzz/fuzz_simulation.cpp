// Simulation settings from arbitrary bytes, as the data folder's override of a network's settings:
// the reader keeps the defaults for what it cannot use, and what it reads drives a simulated network
// through its start, a load and a shown video on the game clock without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzFlags.h"
#include "fuzz/FuzzFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdNetworkConfig.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The engine and its caches outlive each input, so libFuzzer's leak check after every input that
    // allocated more than it freed ran on almost every input and was most of the time; the leak check
    // at exit stays.
    FuzzFlags::Prepend(argc, argv, {"-detect_leaks=0"});
    Log::SetEcho(false);
    AudioDevice::PreferSilent(true);
    folder = FuzzFolder::Get();
    DataFolder::SetOverride(folder);
    fs::create_directories(folder / "Simulation");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine& engine = *new Engine;  // never destroyed, like the driver target's
    {
        std::ofstream out(folder / "Simulation" / "max.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const AdNetworkConfig config = AdNetworkConfig::Load("max");

    AdNetworkSimulator network({.name = "max", .ownThread = false}, config);
    AdNetworkListener listener;
    listener.loaded = [&network](const std::string& unit, const LoadedAd&) { network.Show(unit); };
    listener.closed = [&network](const std::string& unit, bool) { network.Load(unit); };
    listener.initialized = [&network](bool ok, const std::string&) {
        if (ok) network.Load("unit");
    };
    network.SetListener(listener);
    network.Initialize("key");
    // A minute of game time in coarse frames: long enough for the shipped settings' start, loads and
    // videos, short enough for thousands of inputs a second.
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0);
        network.Tick(frame + 1.0);
    }
    network.Stop();
    engine.GetScene().Clear();
    return 0;
}
