/*
 * Runs the main scene by stepping the engine itself, so every wait here is measured in game time
 * and advances only through Step. The constructor gets past the loading screen. After that,
 * OpenLevel clears the open screens and loads a board, and the two win waits let a won level
 * finish its show. Instance pointers are fetched afresh and checked for null, since they depend on
 * the scene being up.
 */
#include "tools/solver/PlaySession.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/Level.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "ui/BaseUI.h"
#include "ui/GamePlay.h"
#include "ui/LoadingScreen.h"
#include "ui/MainMenu.h"
#include "ui/SelectLevel.h"
#include "ui/UIController.h"
#include "ui/Win.h"

namespace {

constexpr double kStartLimit = 15.0;
// After the winning drop: 1.5 s to the win pictures, which fade in over 1.5 s.
constexpr double kWinPictureDelay = 3.1;

void CloseScreen(BaseUI* s) {
    if (s)
        if (s->container && s->container->ActiveSelf()) s->OnClose();
}

}  // namespace

PlaySession::PlaySession(Engine& engine) : engine_(engine) {
    UIPointerDispatcher::Install(engine_);
    auto scene = Resources::LoadTemplate("Scenes/Main");
    if (!scene) return;
    scene->InstantiateScene();
    started_ = WaitUntilStarted(engine_, kStartLimit);
    if (!started_) Log::Error("PlaySession: the game did not start");
}

// Steps before it looks, so the scene has run a frame by the first check. A missing loading popup
// counts as finished, and the result then depends on whether a GameController exists.
bool PlaySession::WaitUntilStarted(Engine& engine, double limit) {
    const double until = Time::time + limit;
    while (Time::time < until) {
        engine.Step(engine.fixedStep);
        UIController* ui = UIController::Instance.Get();
        LoadingScreen* loading = ui ? ui->loadingPopup.Get() : nullptr;
        if (!loading || !loading->container || !loading->container->ActiveSelf())
            return GameController::Instance != nullptr;
    }
    return false;
}

Level* PlaySession::OpenLevel(Engine& engine, int n) {
    GameController* gc = GameController::Instance;
    if (!gc) return nullptr;
    if (UIController* ui = UIController::Instance.Get()) {
        // The win screen ignores closing for its first moments.
        Win* win = ui->win.Get();
        // Closing waits for `ready`, but for 240 steps at most, so a win screen that never becomes
        // ready cannot hang the caller.
        for (int i = 0; win && win->container && win->container->ActiveSelf() && !win->ready && i < 240; ++i)
            engine.Step(engine.fixedStep);
        CloseScreen(ui->mainMenu.Get());
        CloseScreen(ui->win.Get());
        CloseScreen(ui->selectLevel.Get());
    }
    gc->LoadLevel(n);
    engine.RunFrames(2);
    Level* level = gc->currentLevel.Get();
    if (!level) Log::Errorf("PlaySession: level {} did not open", n);
    return level;
}

bool PlaySession::WaitForWinPicture(Engine& engine, double limit) {
    GameController* gc = GameController::Instance;
    Level* level = gc ? gc->currentLevel.Get() : nullptr;
    if (!level || !level->winGame()) return false;
    // The default limit of 6.0 gives a wait of 3.1 s, counted from this call and not from the
    // winning drop.
    const double end = Time::time + std::min(limit, kWinPictureDelay);
    while (Time::time < end) engine.Step(engine.fixedStep);
    return true;
}

bool PlaySession::WaitForWinScreen(double limit) {
    const double end = Time::time + limit;
    while (Time::time < end) {
        UIController* ui = UIController::Instance.Get();
        // `ui->win` is tested first because two empty references would compare equal and pass for
        // an open win screen.
        if (ui && ui->win && ui->currentUI.Get() == ui->win.Get()) return true;
        engine_.Step(engine_.fixedStep);
    }
    return false;
}
