/*
 * Carries one run of the program from its command-line choices to its exit code. Run first settles
 * whether there is a window, then which data folder to use, locks that folder, opens the log and
 * the settings in it, and only then builds the engine and the main scene. Control then goes to a
 * single mode, such as the driver, autoplay or the window's own loop. The order matters: the
 * choice of folder depends on the window, and what is stored depends on the lock. MakeDriverHooks
 * ties the driver to the UI, the camera and the game state.
 */
#include "app/GameApp.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/ContactSheet.h"
#include "app/Driver.h"
#include "app/GameState.h"
#include "game/ProgressTransfer.h"
#include "core/LocalStorage.h"
#include "core/LocalStorageNotice.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/frontend/Headless.h"
#include "platform/frontend/Screenshot.h"
#include "platform/frontend/StopRequest.h"
#include "platform/frontend/TestScene.h"
#include "platform/frontend/Window.h"
#include "platform/i18n/Language.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/run/Platform.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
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

// Looks at the environment alone, and a variable set to nothing counts as unset. True does not
// prove that a window can open, so Run still has to try.
bool GameApp::HasDisplay() {
    if (Platform::kBrowser) return true;  // the page's canvas
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// A missing scene and one that cannot be read are logged apart. Either way the result is false,
// and Run ends with code 1. The test scene is built in code and needs no scene file.
bool GameApp::BuildMainScene(Engine& engine, bool testScene) {
    if (testScene) {
        TestScene::Build(engine.GetScene());
        return true;
    }
    if (Resources::FindFile(kMainScene).empty()) {
        Log::Errorf("The main scene {} is missing under {}", kMainScene, Resources::Root());
        return false;
    }
    auto scene = Resources::LoadTemplate(kMainScene);
    if (!scene) {
        Log::Errorf("The main scene {} cannot be read", kMainScene);
        return false;
    }
    scene->InstantiateScene();
    return true;
}

// Some hooks hold the engine by reference, so they must not be called once it is gone. In Run the
// driver is a local that ends before the engine does.
DriverHooks GameApp::MakeDriverHooks(Engine& engine) {
    DriverHooks hooks;
    hooks.screenPosition = [](SceneObject* o) -> std::optional<glm::vec2> {
        // UI objects are placed by their rectangle and others through the main camera. With no
        // camera there is no position, which makes the driver's find answer a null screen and its
        // click refuse.
        if (auto* rect = o->GetComponent<RectTransform>()) return rect->ScreenCentre();
        Camera* cam = Camera::Main();
        if (!cam) return std::nullopt;
        const glm::vec3 s = cam->WorldToScreen(o->transform.Position());
        return glm::vec2(s.x, s.y);
    };
    hooks.findButton = [&engine](const std::string& type, const std::string& method) -> SceneObject* {
        // The first match wins; buttons that are inactive or disabled are passed over, so a hidden
        // twin does not get in the way.
        for (Button* b : engine.GetScene().FindObjectsOfType<Button>())
            if (b->IsActiveAndEnabled() && b->onClick.Calls(type, method)) return b->sceneObject();
        return nullptr;
    };
    hooks.state = [] { return GameState::Describe(); };
    hooks.finishAd = [](bool complete) { return GameState::FinishRewardedVideo(complete); };
    hooks.screenshot = [](const std::string& file) { return Screenshot::Save(file); };
    hooks.hitAt = [&engine](glm::vec2 p) -> SceneObject* {
        // The raycast below is given just a point, so the UI is synced with this engine's scene
        // before it.
        UIRenderer::SyncAll(engine.GetScene());
        const auto hits = UIRaycaster::RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().object;
    };
    hooks.isRaycastTarget = [](SceneObject* o) {
        // The cast finds graphics of any derived type, and one that is enabled and takes raycasts
        // is enough.
        for (const auto& c : o->Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->IsActiveAndEnabled())
                return true;
        return false;
    };
    return hooks;
}

namespace {

// The settings keys of the window's place; ours alone, no game key starts so.
constexpr const char* kWindowX = "slotfit.window.x";
constexpr const char* kWindowY = "slotfit.window.y";
constexpr const char* kWindowWidth = "slotfit.window.width";
constexpr const char* kWindowHeight = "slotfit.window.height";
constexpr const char* kWindowFullscreen = "slotfit.window.fullscreen";

WindowGeometry LoadGeometry(const SettingsStore& store) {
    WindowGeometry g;
    // Width and height count only as a pair; if either is missing, the defaults of WindowGeometry
    // stay.
    if (store.HasInt(kWindowWidth) && store.HasInt(kWindowHeight)) {
        g.width = store.GetInt(kWindowWidth);
        g.height = store.GetInt(kWindowHeight);
    }
    // x and y are read in any case, so hasPosition is what tells whether they mean anything.
    g.hasPosition = store.HasInt(kWindowX) && store.HasInt(kWindowY);
    g.x = store.GetInt(kWindowX);
    g.y = store.GetInt(kWindowY);
    g.fullscreen = store.GetInt(kWindowFullscreen) != 0;
    return g;
}

void SaveGeometry(SettingsStore& store, const WindowGeometry& g) {
    // Without a position, an x and y stored earlier are left in place and not overwritten.
    if (g.hasPosition) {
        store.SetInt(kWindowX, g.x);
        store.SetInt(kWindowY, g.y);
    }
    store.SetInt(kWindowWidth, g.width);
    store.SetInt(kWindowHeight, g.height);
    store.SetInt(kWindowFullscreen, g.fullscreen ? 1 : 0);
}

// Reads the window's events at the start of each frame, for runs that step the engine themselves.
class WindowPump : public EngineSystem {
  public:
    explicit WindowPump(Window& window) : window_(window) {}
    void OnInput() override { window_.PumpEvents(); }

  private:
    Window& window_;
};

// A temporary data folder lives for the run only.
struct TemporaryFolder {
    // Stays empty when the run uses a folder that must be kept, and the destructor then deletes
    // nothing.
    std::filesystem::path path;
    ~TemporaryFolder() {
        if (path.empty()) return;
        // The log file lies in this folder, so it is closed before the folder is removed.
        Log::CloseFile();
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters because an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path, ec);
    }
};

void SayStopped() {
    if (const int sig = StopRequest::Signal())
        Log::Infof("Stopped by {}: progress saved", sig == SIGINT    ? "SIGINT"
                                                    : sig == SIGTERM ? "SIGTERM"
                                                                     : "a signal");
}

}  // namespace

// Returns 2 for a bad clock, 3 when the data folder cannot be locked, 1 when no temporary folder
// can be made or the main scene fails, and otherwise the result of the transfer or mode that ran.
int GameApp::Run() {
    StopRequest::InstallSignalHandlers();
    std::optional<DateTime> clockStart;
    // Parsed before anything is opened, so a mistyped time ends the run with no window and no
    // folder touched. The value is kept and injected once the engine exists.
    if (!cmd_.clock.empty() && !(clockStart = DateTime::ParseIsoLocal(cmd_.clock))) {
        std::cerr << "slotfit: --clock wants YYYY-MM-DDTHH:MM:SS, got " << cmd_.clock << "\n";
        return 2;
    }

    // The window opens unseen first: when it cannot, this is a run without a display, which must not
    // play into the player's progress.
    // The run's objects live on the heap: the browser's frames use them after this function has
    // handed its loop to the page (Window::Run returns there without them going away).
    struct Kept {
        // Members are destroyed in reverse order: engine, store, lock, temporary folder, window.
        // The folder is thus deleted after its users are gone, and the window outlives the engine
        // whose WindowPump refers to it. Keep this order when adding members.
        std::optional<Window> window;
        std::optional<TemporaryFolder> temporary;
        std::optional<DataFolderLock> lock;
        std::optional<SettingsStore> store;
        std::optional<Engine> engine;
    };
    auto kept = std::make_unique<Kept>();
    Window& window = kept->window.emplace();
    bool windowed = cmd_.OpensWindow() && HasDisplay();
    if (windowed) {
        WindowOptions options;
        options.hidden = true;
        windowed = window.Open(options);
        if (!windowed) Log::Warning("The window could not open: playing headless");
    }
    // A window was wanted but not had; with no other mode asked for, the last branch below then
    // plays by itself.
    const bool noDisplay = cmd_.WantsWindow() && !windowed;
    UrlOpener::SetDesktop(windowed && !cmd_.autoplay);  // other runs only log the addresses they would open
    if (!windowed) AudioDevice::PreferSilent(true);

    // Only the window and the driver play on the player's own folder unless a folder is named.
    TemporaryFolder& temporary = kept->temporary.emplace();
    const char* envFolder = std::getenv("SLOTFIT_DATA_DIR");
    // A SLOTFIT_DATA_DIR that is set but empty does not count as naming a folder.
    const bool named = !cmd_.dataDir.empty() || (envFolder && *envFolder);
    // Autoplay gets a temporary folder even in a window, and so do screenshots and contact sheets,
    // unless a folder is named. The driver and progress transfers work on the player's own.
    const bool own = (windowed && !cmd_.autoplay) || cmd_.drive || cmd_.TransfersProgress();
    if (!cmd_.dataDir.empty()) {
        DataFolder::SetOverride(cmd_.dataDir);
    } else if (!named && !own) {
        temporary.path = DataFolder::MakeTemporary();
        if (temporary.path.empty()) {
            std::cerr << "slotfit: no temporary data folder could be made (--data-dir names one)\n";
            return 1;
        }
        DataFolder::SetOverride(temporary.path);
    }
    const std::filesystem::path folder = DataFolder::Get();
    DataFolderLock& lock = kept->lock.emplace();
    // The lock comes before the log and the settings are opened, so a run that cannot get it
    // leaves both files alone.
    const bool locked = lock.Acquire(folder);
    // The driver's standard output is its answers alone.
    if (!cmd_.drive && !windowed) {
        std::cout << "Data folder: " << folder.string() << (temporary.path.empty() ? "" : " (temporary)")
                  << std::endl;
    }
    if (!locked) {
        Log::Error(lock.Error());
        if (windowed)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Slot Fit", lock.Error().c_str(), nullptr);
        return 3;
    }
    Log::OpenFile((folder / "slotfit.log").string());
    Log::Infof("Data folder: {}{}", folder.string(), temporary.path.empty() ? "" : " (temporary)");
    if (!lock.Note().empty()) Log::Warning(lock.Note());

    SettingsStore& store = kept->store.emplace();
    store.Open(folder);
    // Code that is not handed the store, such as the driver's settings command, reaches it through
    // SettingsStore::Current().
    store.MakeCurrent();
    // The language: asked for this run, else the player's choice, else the system's.
    const std::string stored = store.GetString(Language::kSettingKey);
    // A stored code that Language::Known does not accept falls through to the system's language.
    Language::Set(!cmd_.language.empty()    ? cmd_.language
                  : Language::Known(stored) ? stored
                                            : Language::FromSystem());
    // Transfers work on the store alone and return before an engine or a scene is built.
    if (!cmd_.exportProgressFile.empty())
        return ProgressTransfer(store).Export(cmd_.exportProgressFile, std::cout, std::cerr);
    if (!cmd_.importProgressFile.empty())
        return ProgressTransfer(store).Import(cmd_.importProgressFile, std::cout, std::cerr);

    // The seed and the clock belong to the engine's run, so they are set once it exists.
    Engine& engine = kept->engine.emplace();
    if (cmd_.seed) Random::Seed(*cmd_.seed);
    if (clockStart) Clock::Inject(*clockStart);
    UIPointerDispatcher::Install(engine);
    if (!BuildMainScene(engine, cmd_.testScene)) {
        std::cerr << "slotfit: the game cannot start without its main scene (see the log above)" << std::endl;
        return 1;
    }
    LocalStorageNotice::Install(engine.GetScene());

    // The first matching branch wins, so --drive goes before a screenshot, and a screenshot before
    // autoplay, when several are given.
    int rc = 0;
    if (cmd_.drive) {
        Driver driver(engine, MakeDriverHooks(engine));
        rc = driver.Run(std::cin, std::cout);
    } else if (!cmd_.screenshotFile.empty()) {
        HeadlessOptions options;
        // The run lasts exactly until the picture is due; without a time, that is at 0 seconds.
        options.seconds = cmd_.screenshotAt.value_or(0.0);
        options.screenshot = cmd_.screenshotFile;
        options.screenshotAt = options.seconds;
        rc = Headless::Run(engine, options);
    } else if (!cmd_.contactSheetDir.empty()) {
        rc = ContactSheet(engine).Write(cmd_.contactSheetDir, std::cout);
    } else if (cmd_.autoplay) {
        std::optional<LevelRange> range;
        // Left empty when no range was given.
        if (!cmd_.autoplayRange.empty())
            range = LevelRange::Parse(cmd_.autoplayRange, LocalStorage::TotalLevel);
        if (windowed) {
            // Each fixed step is drawn in the window, whose events are read as the frames go.
            window.Show();
            window.Attach(engine);
            // Autoplay steps the engine itself and does not go through Window::Run, so without
            // this system the window's events would go unread.
            engine.AddSystem<WindowPump>(window);
        }
        if (cmd_.soakRuns > 0)
            rc = Autoplay(engine).Soak(std::cout, cmd_.soakRuns, cmd_.seed.value_or(1), range);
        else
            rc = Autoplay(engine).Run(std::cout, range, cmd_.seconds.value_or(Autoplay::kDefaultSeconds));
    } else if (cmd_.headless) {
        HeadlessOptions options;
        // With seconds given, the run covers that span without keeping real time. Without them it
        // keeps real time and lasts until the input closes.
        options.seconds = cmd_.seconds.value_or(0.0);
        options.untilInputCloses = !cmd_.seconds;
        options.realTime = !cmd_.seconds;
        rc = Headless::Run(engine, options);
        std::cout << "Headless run over: " << Time::frameCount << " frames, " << GameState::Describe().dump()
                  << std::endl;
    } else if (windowed) {
        // The stored place is applied while the window is still hidden, so the player does not see
        // it jump.
        window.SetGeometry(LoadGeometry(store));
        window.Show();
        window.Attach(engine);
        rc = window.Run(engine);
        // Only puts the values into the store; the Save below writes them out with the rest. Other
        // modes leave the stored place alone.
        SaveGeometry(store, window.Geometry());
    } else if (noDisplay) {
        std::cout << "No display: playing headless on the fixed step, the levels played through the pointer "
                     "(--drive to drive the game yourself)."
                  << std::endl;
        // Without a window this run is on a temporary folder unless one was named, so the levels
        // won here stay out of the player's progress.
        rc = Autoplay(engine).Run(std::cout);
        std::cout << "Headless run over: " << Time::frameCount << " frames, " << GameState::Describe().dump()
                  << std::endl;
    }
    // Reached by each mode whatever its result, so progress is saved after a failed or interrupted
    // run too. The message about a stop comes after it because it says that progress was saved.
    store.Save();
    SayStopped();
    return rc;
}
