// Content templates from arbitrary bytes: parsing, the depth guard, and building the objects must log
// errors, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    AudioDevice::PreferSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine& engine = *new Engine;  // never destroyed, like the driver target's
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto t = Template::Parse("Fuzz/Input", text)) {
        int errors = 0;
        t->InstantiateScene(&errors);
        engine.GetScene().Clear();
    }
    return 0;
}
