// The coin counter of the real main scene keeps every amount the store can hold on one line inside
// its pill, between the coin icon and the "+", measured as the real font renders it at the sizes the
// frame (1080 wide), the default window (540 wide) and sizes around them draw it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_ttf.h>

#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/render/FontCache.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "ui/CoinContainer.h"
#include "ui/UIController.h"

namespace {

class CoinCounterFitTest : public ::testing::Test {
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
        UIController* ui = UIController::Instance.Get();
        ASSERT_TRUE(ui && ui->coinContainer);
        counter = ui->coinContainer.Get();
        counter->sceneObject()->SetActive(true);
        engine.RunFrames(1);
    }
    void TearDown() override {
        engine.GetScene().Clear();
        SettingsStore::ClearCurrent();
    }
    RectTransform* Part(const char* path) const {
        SceneObject* o = counter->sceneObject()->FindChild(path);
        return o ? o->GetComponent<RectTransform>() : nullptr;
    }

    TempFolder dir;
    SettingsStore store;
    Engine engine;
    CoinContainer* counter = nullptr;
};

// Wide numbers of each form: every digit repeated (the widest digit depends on the font), the ends
// of each range, and the largest amount the store keeps.
std::vector<long> Amounts() {
    std::vector<long> amounts = {0,       7,         999,        1000,       9999,
                                 10000,   12345,     99999,      999999,     1000000,
                                 1234567, 999999999, 1000000000, 1999999999, long(INT_MAX)};
    for (long d = 1; d <= 9; ++d) {
        amounts.push_back(d * 1111);       // d,ddd
        amounts.push_back(d * 111110);     // ddd.ddK
        amounts.push_back(d * 111110000);  // ddd.ddM
    }
    return amounts;
}

TEST_F(CoinCounterFitTest, EveryAmountFitsThePillOnOneLineClearOfTheIconAndThePlus) {
    Text* text = counter->CoinText();
    ASSERT_TRUE(text);
    RectTransform* textRect = text->rectTransform();
    RectTransform* pill = Part("Back");
    RectTransform* icon = Part("Icon");
    RectTransform* plus = Part("BtnAdd/Plus");
    ASSERT_TRUE(textRect && pill && icon && plus);
    // The text's rectangle is the room the pill leaves between the icon and the "+".
    const UIRect room = textRect->ScreenRect();
    EXPECT_GE(room.x, icon->ScreenRect().x + icon->ScreenRect().width);
    EXPECT_LE(room.x + room.width, plus->ScreenRect().x);
    EXPECT_GE(room.x, pill->ScreenRect().x);
    EXPECT_LE(room.x + room.width, pill->ScreenRect().x + pill->ScreenRect().width);

    for (long amount : Amounts()) {
        counter->UpdateCoinText(int(amount));
        SCOPED_TRACE(text->text);
        for (const float k : {1.0f, 0.75f, 0.5f, 0.375f}) {  // design pixels to drawn pixels
            const int pixelSize = int(std::lround(float(text->fontSize) * k));
            TTF_Font* font = FontCache::Get(text->fontStyle, pixelSize);
            ASSERT_TRUE(font);
            const Raster raster = text->Render(pixelSize, text->wrap ? int(room.width * k) : 0);
            ASSERT_TRUE(raster.surface);
            EXPECT_LE(float(raster.surface->w) / k, room.width) << "at scale " << k;
            EXPECT_LT(raster.surface->h, 2 * TTF_FontLineSkip(font)) << "one line at scale " << k;
        }
    }
    counter->UpdateCoinText(250);
    EXPECT_EQ(text->fontSize, 44) << "a short number keeps the counter's full size";
}

}  // namespace
