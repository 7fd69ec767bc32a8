// The gameplay screen's caption in the real main scene: the longest captions shrink to one line inside
// their box, clear of the pill's rounded ends, and a short one keeps its size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tools/solver/PlaySession.h"
#include "ui/GamePlay.h"
#include "ui/UIController.h"

namespace {

class CaptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        AudioDevice::PreferSilent(true);
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
    }
    void TearDown() override {
        engine.GetScene().Clear();
        SettingsStore::ClearCurrent();
        Log::SetEcho(true);
    }
    TempFolder dir;
    SettingsStore store;
    Engine engine;
};

TEST_F(CaptionTest, EachCaptionSitsOnOneLineInsideItsBox) {
    PlaySession session(engine);
    ASSERT_TRUE(session.Started());
    for (int level : {1, 21, 31, 32}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(session.Open(level));
        Text* caption = UIController::Instance->gamePlay->textLevelCaption.Get();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, GameController::Instance->levelCaptions[size_t(level - 1)]);
        const UIRect box = caption->rectTransform()->Rect();
        const auto [size, wrapWidth] = caption->DrawnSize(1.0f);
        EXPECT_LE(size, caption->fontSize);
        EXPECT_GE(size, caption->minFontSize);
        if (level == 1) {
            EXPECT_EQ(size, caption->fontSize);
        }
        const Raster lines = caption->Render(size, wrapWidth);
        ASSERT_NE(lines.surface, nullptr);
        EXPECT_LE(lines.surface->w, int(box.width));
        EXPECT_LE(lines.surface->h, int(box.height));  // two lines would not fit
    }
    // The box leaves the pill's rounded ends clear: a margin of most of the ends' radius each side.
    const RectTransform* text = UIController::Instance->gamePlay->textLevelCaption->rectTransform();
    const UIRect pill = text->ParentRect()->Rect();
    EXPECT_GE(pill.width - text->Rect().width, pill.height * 0.75f);
}

}  // namespace
