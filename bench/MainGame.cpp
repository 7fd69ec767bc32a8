#include "bench/MainGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/GameApp.h"
#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "ui/BaseUI.h"
#include "ui/ItemInGameUI.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"

MainGame::MainGame() {
    AudioDevice::PreferSilent(true);
    store.MakeCurrent();
    LocalStorage::SetFirstOpen(false);
    UIPointerDispatcher::Install(engine);
    if (!GameApp::BuildMainScene(engine)) Log::Error("Benchmark: the main scene could not be built");
    gc = GameController::Instance;
    // The loading screen lasts a few seconds of game time.
    engine.Advance(8.0);
}

MainGame::~MainGame() {
    engine.GetScene().Clear();
    SettingsStore::ClearCurrent();
}

void MainGame::OpenLevel(int n) {
    if (!gc) return;
    if (UIController* ui = UIController::Instance.Get())
        if (auto* menu = ui->mainMenu.Get()) menu->OnClose();
    gc->LoadLevel(n);
    Frame();
}

glm::vec2 MainGame::BarItem() const {
    Level* level = gc && gc->currentLevel ? gc->currentLevel.Get() : nullptr;
    if (!level || level->itemsShowInUI.empty() || !level->itemsShowInUI.front()) return {};
    ItemInGame* item = level->itemsShowInUI.front().Get();
    if (!item->itemInGameUI) return {};
    return item->itemInGameUI->sceneObject()->GetComponent<RectTransform>()->ScreenCentre();
}

glm::vec2 MainGame::LastSlot() const {
    Level* level = gc && gc->currentLevel ? gc->currentLevel.Get() : nullptr;
    Camera* cam = Camera::Main();
    if (!level || level->slots.empty() || !level->slots.back() || !cam) return {};
    const glm::vec3 s = cam->WorldToScreen(level->slots.back()->transform().Position());
    return {s.x, s.y};
}

int MainGame::HeaviestLevel() {
    // The level whose frame costs most, measured (SLOTFIT_BENCH_LEVELS=1 prints each level's cost):
    // each level that exists opened in the real scene,
    // a window-sized software frame drawn whole until its pictures are made, then timed (the least of 40).
    // SLOTFIT_BENCH_LEVEL=n names it instead: the measured pick varies with the machine's load, and two
    // builds compared side by side must play the same level.
    static const int heaviest = [] {
        if (const char* named = getenv("SLOTFIT_BENCH_LEVEL"); named && std::atoi(named) > 0)
            return std::atoi(named);
        MainGame game;
        Renderer2D renderer(540, 960);
        double worst = -1.0;
        int pick = 1;
        for (int n = 1; n <= LocalStorage::TotalLevel; ++n) {
            if (Resources::FindFile(GameController::LevelPath + std::to_string(n)).empty()) continue;
            game.OpenLevel(n);
            game.engine.Advance(1.0);
            for (int i = 0; i < 3; ++i) renderer.DrawFrame();
            std::vector<double> took;
            for (int i = 0; i < 40; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                game.Frame();
                renderer.DrawFrame();
                took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            }
            // The least of many frames: what the level costs when nothing else on the machine interferes.
            std::sort(took.begin(), took.end());
            if (getenv("SLOTFIT_BENCH_LEVELS"))
                fprintf(stderr, "level %d: %.3f ms\n", n, took.front() * 1000);
            if (const double least = took.front(); least > worst) {
                worst = least;
                pick = n;
            }
        }
        return pick;
    }();
    return heaviest;
}
