// Driver command lines from arbitrary bytes against the drawing test scene: every line gets one JSON
// answer, and nothing crashes. Durations are held short so each input stays quick; screenshots are
// left out so no input writes files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "platform/audio/AudioDevice.h"
#include "platform/frontend/TestScene.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "platform/ui/UIPointerDispatcher.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    AudioDevice::PreferSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and never destroyed: at exit the scene's components would outlive the statics they use.
    static Engine& engine = *[] {
        auto* e = new Engine;
        UIPointerDispatcher::Install(*e);
        TestScene::Build(e->GetScene());
        return e;
    }();
    DriverHooks hooks = GameApp::MakeDriverHooks(engine);
    hooks.screenshot = nullptr;
    Driver driver(engine, std::move(hooks));
    driver.maxAdvanceSeconds = 0.1;
    driver.maxDragSeconds = 0.1;

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    driver.Run(in, out);
    // Every answer is one line of valid JSON.
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);)
        if (!nlohmann::json::accept(line)) std::abort();
    Clock::UseSystem();
    return 0;
}
