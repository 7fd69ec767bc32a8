#include "app/GameApp.h"

#include <cstdlib>
#include <iostream>

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/GameState.h"
#include "core/LocalStorageNotice.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/frontend/Headless.h"
#include "platform/frontend/Screenshot.h"
#include "platform/frontend/TestScene.h"
#include "platform/frontend/Window.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UIRenderer.h"

namespace {
constexpr const char* kMainScene = "Scenes/Main";
}  // namespace

bool GameApp::HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool GameApp::BuildMainScene(Engine& engine, bool testScene) {
    if (testScene) {
        TestScene::Build(engine.GetScene());
        return true;
    }
    if (Resources::FindFile(kMainScene).empty()) {
        Log::Warning("No main scene yet: showing the drawing test scene");
        TestScene::Build(engine.GetScene());
        return false;
    }
    auto scene = Resources::LoadTemplate(kMainScene);
    if (!scene) return false;
    scene->InstantiateScene();
    return true;
}

DriverHooks GameApp::MakeDriverHooks(Engine& engine) {
    DriverHooks hooks;
    hooks.screenPosition = [](SceneObject* o) -> std::optional<glm::vec2> {
        if (auto* rect = o->GetComponent<RectTransform>()) return rect->ScreenCentre();
        Camera* cam = Camera::Main();
        if (!cam) return std::nullopt;
        const glm::vec3 s = cam->WorldToScreen(o->transform.Position());
        return glm::vec2(s.x, s.y);
    };
    hooks.findButton = [&engine](const std::string& type, const std::string& method) -> SceneObject* {
        for (Button* b : engine.GetScene().FindObjectsOfType<Button>())
            if (b->IsActiveAndEnabled() && b->onClick.Calls(type, method)) return b->sceneObject();
        return nullptr;
    };
    hooks.state = [] { return GameState::Describe(); };
    hooks.finishAd = [](bool complete) { return GameState::FinishRewardedVideo(complete); };
    hooks.screenshot = [](const std::string& file) { return Screenshot::Save(file); };
    hooks.hitAt = [&engine](glm::vec2 p) -> SceneObject* {
        UIRenderer::SyncAll(engine.GetScene());
        const auto hits = UIRaycaster::RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().object;
    };
    hooks.isRaycastTarget = [](SceneObject* o) {
        for (const auto& c : o->Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->IsActiveAndEnabled())
                return true;
        return false;
    };
    return hooks;
}

int GameApp::Run() {
    if (!cmd_.dataDir.empty()) DataFolder::SetOverride(cmd_.dataDir);
    if (cmd_.seed) Random::Seed(*cmd_.seed);
    if (!cmd_.clock.empty()) {
        auto start = DateTime::ParseIsoLocal(cmd_.clock);
        if (!start) {
            std::cerr << "--clock wants YYYY-MM-DDTHH:MM:SS, got " << cmd_.clock << "\n";
            return 2;
        }
        Clock::Inject(*start);
    }
    const bool windowed = !cmd_.headless && cmd_.screenshotFile.empty() && HasDisplay();
    if (!windowed) AudioDevice::PreferSilent(true);

    SettingsStore store;
    store.Open(DataFolder::Get());
    store.MakeCurrent();

    Engine engine;
    UIPointerDispatcher::Install(engine);
    BuildMainScene(engine, cmd_.testScene);
    LocalStorageNotice::Install(engine.GetScene());

    if (cmd_.drive) {
        Driver driver(engine, MakeDriverHooks(engine));
        const int rc = driver.Run(std::cin, std::cout);
        store.Save();
        return rc;
    }
    if (!cmd_.screenshotFile.empty()) {
        HeadlessOptions options;
        options.seconds = cmd_.screenshotAt;
        options.screenshot = cmd_.screenshotFile;
        options.screenshotAt = cmd_.screenshotAt;
        return Headless::Run(engine, options);
    }
    if (cmd_.autoplay) return Autoplay(engine).Run(std::cout);
    if (windowed) {
        Window window;
        if (window.Open()) {
            window.Attach(engine);
            const int rc = window.Run(engine);
            store.Save();
            return rc;
        }
        Log::Warning("The window could not open: playing headless");
    }
    std::cout << "No display: playing headless on the fixed step, the levels played through the pointer "
                 "(--drive to drive the game yourself)."
              << std::endl;
    const int rc = Autoplay(engine).Run(std::cout);
    std::cout << "Headless run over: " << Time::frameCount << " frames, " << GameState::Describe().dump()
              << std::endl;
    store.Save();
    return rc;
}
