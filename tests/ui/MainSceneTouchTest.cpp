// The real main scene, in process on the fixed step: what the player touches, measured where it is
// drawn. The default window (540 x 960) shows the 1080 x 1920 frame at half size, so a finger's 48 dp
// (one window pixel a dp at that size) are 96 design pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/ShownVideo.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIControl.h"
#include "services/Bridge.h"
#include "tests/support/TempFolder.h"
#include "ui/CoinContainer.h"
#include "ui/GamePlay.h"
#include "ui/ItemInGameUI.h"
#include "ui/SelectLevel.h"
#include "ui/UIController.h"

namespace {

constexpr float kMinTouchDesignPixels = 96.0f;

class MainSceneTouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioDevice::PreferSilent(true);
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
        auto scene = Resources::LoadTemplate("Scenes/Main");
        ASSERT_TRUE(scene);
        int errors = -1;
        scene->InstantiateScene(&errors);
        ASSERT_EQ(errors, 0);
        ui = UIController::Instance.Get();
        ASSERT_TRUE(ui && ui->gamePlay);
        engine.Advance(7.5);  // the loading screen; a fresh install opens level 1
        ASSERT_EQ(ui->currentUI.Get(), static_cast<BaseUI*>(ui->gamePlay.Get()));
    }
    void TearDown() override {
        engine.GetScene().Clear();
        SettingsStore::ClearCurrent();
    }

    // The on-screen rectangle of an element at rest: a scale of 0 on the way (a pop-in not yet
    // played, a hidden close button) counts as its resting 1.
    static UIRect RestingRect(RectTransform* rect) {
        std::vector<std::pair<Transform*, glm::vec3>> saved;
        for (SceneObject* o = rect->sceneObject(); o; o = o->Parent()) {
            glm::vec3& s = o->transform.localScale;
            if (s.x == 0.0f || s.y == 0.0f) {
                saved.emplace_back(&o->transform, s);
                s = glm::vec3(1.0f);
            }
        }
        rect->SyncUp();
        const UIRect r = rect->ScreenRect();
        for (auto& [t, s] : saved) t->localScale = s;
        return r;
    }

    TempFolder dir;
    SettingsStore store;
    Engine engine;
    UIController* ui = nullptr;
};

TEST_F(MainSceneTouchTest, EveryTappableElementIsAtLeastFortyEightDpOnScreen) {
    // The level select's cells exist once it has been shown.
    if (SelectLevel* select = ui->selectLevel.Get()) select->OnOpen();
    engine.RunFrames(2);
    std::vector<RectTransform*> tappable;
    for (UIControl* c : engine.GetScene().FindObjectsOfType<UIControl>(true))
        if (auto* r = c->sceneObject()->GetComponent<RectTransform>()) tappable.push_back(r);
    for (ItemInGameUI* item : engine.GetScene().FindObjectsOfType<ItemInGameUI>(true))
        if (auto* r = item->sceneObject()->GetComponent<RectTransform>()) tappable.push_back(r);
    ASSERT_FALSE(tappable.empty());
    for (RectTransform* r : tappable) {
        const UIRect rect = RestingRect(r);
        EXPECT_GE(std::min(rect.width, rect.height), kMinTouchDesignPixels - 0.5f)
            << r->sceneObject()->Path() << " is " << rect.width << " x " << rect.height << " design px";
    }
}

TEST_F(MainSceneTouchTest, FreeCoinsCounterStandsClearOfTheTopButtonsAndGoesBackAfterwards) {
    CoinContainer* coins = ui->coinContainer.Get();
    GamePlay* game = ui->gamePlay.Get();
    ASSERT_TRUE(coins && game->btnBack);
    auto* counter = coins->sceneObject()->GetComponent<RectTransform>();
    const glm::vec2 home = counter->anchoredPosition;
    game->OnClickCoin();
    engine.RunFrames(2);  // the request runs, the video overlay shows
    ShownVideo* video = ShownVideo::Current();
    ASSERT_TRUE(video);
    video->Complete();
    engine.RunFrames(2);  // the network reports, the reward runs
    engine.Advance(0.7);  // the card has grown; the coins are flying
    ASSERT_TRUE(coins->sceneObject()->ActiveInHierarchy());
    ASSERT_TRUE(ui->IsFlyingCoin);
    const UIRect shown = RestingRect(counter);
    for (const char* button : {"Top/BtnBack", "Top/BtnReplay", "Top/LevelBadge"}) {
        SceneObject* o = game->sceneObject()->FindChild(button);
        ASSERT_TRUE(o) << button;
        const UIRect b = RestingRect(o->GetComponent<RectTransform>());
        const bool overlap = shown.x < b.x + b.width && b.x < shown.x + shown.width &&
                             shown.y < b.y + b.height && b.y < shown.y + shown.height;
        EXPECT_FALSE(overlap) << "the counter covers " << button;
    }
    engine.Advance(3.0);
    EXPECT_FALSE(ui->IsFlyingCoin);
    EXPECT_FALSE(coins->sceneObject()->ActiveInHierarchy());
    EXPECT_EQ(counter->anchoredPosition, home);
}

}  // namespace
