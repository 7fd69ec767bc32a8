#include "app/SoakInput.h"

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

using Json = nlohmann::json;

namespace {

// Design pixels of the portrait screen.
constexpr double kWidth = 1080.0, kHeight = 1920.0;

// The meta screens and their own buttons, by handler: pressed only when on screen, so a press that
// does not fit the screen shown is refused by the driver and costs nothing.
const char* const kScreens[] = {
    "MainMenu.OnClickBtnRoom", "MainMenu.OnClickShopBtn", "MainMenu.OnClickBtnDaily",
    "MainMenu.OnClickBtnSpin", "SpinPopup.OnClickSpin",   "GamePlay.OnClickBack",
    "SelectLevel.OnClickBack", "MainMenu.OnClickSetting", "Win.OnClickNextLevel",
};

// Handlers that close what may be open, top first.
const char* const kClosers[] = {
    "ShopCoinPopup.OnClickClose",  "SpinPopup.OnClickClose",  "DailyPopup.OnClose", "ShopPopup.OnClose",
    "RoomShopPopup.OnClose",       "RoomPopup.OnClickClose",  "RatePopup.OnClose",  "ShopUnlockPopup.OnClose",
    "TapToPlayPopup.OnClickClose", "NoInternetPopup.OnClose",
};

}  // namespace

SoakInput::SoakInput(Engine& engine, Send send, uint64_t seed)
    : engine_(engine), send_(std::move(send)), rng_(seed) {}

double SoakInput::Uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(rng_);
}

bool SoakInput::PressButtonOnScreen() {
    std::vector<SceneObject*> shown;
    for (Button* b : engine_.GetScene().FindObjectsOfType<Button>())
        if (b->IsInteractable() && b->sceneObject()->ActiveInHierarchy()) shown.push_back(b->sceneObject());
    if (shown.empty()) return false;
    SceneObject* pick = shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(rng_)];
    return send_({{"cmd", "click"}, {"ref", pick->Path()}}).value("ok", false);
}

void SoakInput::Mess(int actions) {
    for (int i = 0; i < actions; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng_);
        switch (kind) {
            case 0:
                send_({{"cmd", "tap"}, {"x", Uniform(0, kWidth)}, {"y", Uniform(0, kHeight)}});
                ++counts_.taps;
                break;
            case 1:
                send_({{"cmd", "drag"},
                       {"from", {Uniform(0, kWidth), Uniform(0, kHeight)}},
                       {"to", {Uniform(0, kWidth), Uniform(0, kHeight)}},
                       {"seconds", Uniform(0.05, 0.6)}});
                ++counts_.drags;
                break;
            case 2:
            case 3:
            case 4:
                counts_.buttons += PressButtonOnScreen();
                break;
            case 5: {
                const size_t n = std::size(kScreens);
                const char* handler = kScreens[std::uniform_int_distribution<size_t>(0, n - 1)(rng_)];
                counts_.screens += send_({{"cmd", "press"}, {"handler", handler}}).value("ok", false);
                break;
            }
            case 6: {
                const bool finish = std::bernoulli_distribution(0.7)(rng_);
                if (send_({{"cmd", "ad"}, {"outcome", finish ? "complete" : "skip"}}).value("ok", false))
                    ++(finish ? counts_.videosFinished : counts_.videosSkipped);
                break;
            }
            case 7:
                offline_ = !offline_;
                send_({{"cmd", "network"}, {"reachable", !offline_}});
                ++counts_.networkChanges;
                break;
            case 8: {
                // Mostly whole days forward (the daily gift), sometimes back (a clock set wrong).
                const int days = std::uniform_int_distribution<int>(-2, 3)(rng_);
                send_({{"cmd", "clock"}, {"advance", days * 86400.0 + Uniform(0, 3600)}});
                ++counts_.clockJumps;
                break;
            }
            default:
                break;  // a pause: the game's own timers run
        }
        send_({{"cmd", "advance"}, {"seconds", Uniform(0.1, 1.5)}});
    }
}

void SoakInput::Settle() {
    // A video still up is finished, so its reward (if any) is granted as a player's would be.
    if (send_({{"cmd", "ad"}, {"outcome", "complete"}}).value("ok", false)) ++counts_.videosFinished;
    if (offline_) {
        send_({{"cmd", "network"}, {"reachable", true}});
        offline_ = false;
        ++counts_.networkChanges;
    }
    for (int round = 0; round < 3; ++round) {
        for (const char* h : kClosers) send_({{"cmd", "press"}, {"handler", h}});
        send_({{"cmd", "advance"}, {"seconds", 0.6}});
    }
}
