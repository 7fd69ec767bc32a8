#include "bench/MainGame.h"

#include <tuple>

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
    static const int heaviest = [] {
        Engine engine;
        std::tuple<size_t, size_t, int> best{0, 0, 1};
        for (int n = 1; n <= LocalStorage::TotalLevel; ++n) {
            const std::string path = GameController::LevelPath + std::to_string(n);
            if (Resources::FindFile(path).empty()) continue;
            auto tmpl = Resources::LoadTemplate(path);
            if (!tmpl) continue;
            SceneObject* o = Instantiate(tmpl, nullptr);
            if (!o) continue;
            size_t objects = 0;
            auto count = [&](auto& self, SceneObject* x) -> void {
                ++objects;
                for (const auto& c : x->Children()) self(self, c.get());
            };
            count(count, o);
            const size_t sprites = o->GetComponentsInChildren<SpriteRenderer>(true).size();
            best = std::max(best, std::tuple<size_t, size_t, int>{sprites, objects, n});
            engine.GetScene().Clear();
        }
        return std::get<2>(best);
    }();
    return heaviest;
}
