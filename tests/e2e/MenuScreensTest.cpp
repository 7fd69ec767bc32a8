// The menu and the level select driven as a player would: from level 1 back to the list, a locked
// level opened by a video, back to the menu, the settings group and the sound switch, with
// screenshots checked at a few pixels. SLOTFIT_SHOT_DIR keeps the pictures in a folder of one's own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

struct Shot {
    SDL_Surface* surface = nullptr;
    explicit Shot(const std::string& file) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Shot() { SDL_FreeSurface(surface); }
    // The pixel at a point of the 1080 x 1920 design frame.
    SDL_Color At(float x, float y) const {
        const int px = int(x * float(surface->w) / 1080.0f), py = int(y * float(surface->h) / 1920.0f);
        const auto* p = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch + px * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

bool Greenish(SDL_Color c) {
    return c.g > c.r + 30 && c.g > c.b + 30;
}
bool Orangeish(SDL_Color c) {
    return c.r > 200 && c.r > c.g + 20 && c.g > c.b + 60;
}
bool Greyish(SDL_Color c) {
    return std::abs(int(c.r) - int(c.b)) < 40 && std::abs(int(c.g) - int(c.b)) < 40 && c.r > 100 && c.r < 235;
}
bool Blueish(SDL_Color c) {
    return c.b > c.r + 60 && c.b > c.g + 20;
}
std::string Describe(SDL_Color c) {
    return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class MenuScreensTest : public ::testing::Test {
  protected:
    std::filesystem::path ShotFolder() const {
        const char* keep = std::getenv("SLOTFIT_SHOT_DIR");
        return keep && *keep ? std::filesystem::path(keep) : data.Path();
    }
    Json Send(const Json& cmd) {
        Json answer = game.Send(cmd);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
        return answer;
    }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    // Where an object is on screen (design pixels); the object must exist.
    std::pair<float, float> ScreenOf(const std::string& ref) {
        Json f = Send({{"cmd", "find"}, {"ref", ref}});
        if (!f["screen"].is_array()) return {0.0f, 0.0f};
        return {f["screen"][0].get<float>(), f["screen"][1].get<float>()};
    }
    std::string Screenshot(const char* name) {
        const std::string file = (ShotFolder() / name).string();
        Send({{"cmd", "screenshot"}, {"file", file}});
        return file;
    }
    Json Get(const std::string& ref, const char* field) {
        return Send({{"cmd", "get"}, {"ref", ref}, {"field", field}})["value"];
    }

    TempFolder data;
    DriverProcess game{{"--data-dir", data.Path().string(), "--seed", "3", "--clock", "2026-12-30T10:00:00"}};
};

const std::string kRow0 = "Canvas/SelectLevel/Container/Scroller/Content/Cell 0 to 2/";

TEST_F(MenuScreensTest, LevelSelectShowsStatesOpensALockedLevelByVideoAndTheMenuItsSettings) {
    ASSERT_TRUE(game.Started());
    Advance(7.5);  // the loading bar; a fresh install opens level 1
    ASSERT_EQ(Send({{"cmd", "state"}})["level"], 1);
    Send(
        {{"cmd", "press"}, {"handler", "GamePlay.OnClickSkip"}});  // by video: level 1 passed, 2 the frontier
    Advance(0.5);
    EXPECT_TRUE(Send({{"cmd", "ad"}, {"outcome", "complete"}})["ok"].get<bool>());
    Advance(2.0);
    ASSERT_EQ(Send({{"cmd", "state"}})["level"], 2);

    Send({{"cmd", "press"}, {"handler", "GamePlay.OnClickBack"}});
    Advance(1.5);
    EXPECT_EQ(Get("UIController.selectLevel", "showing"), true);
    const std::string list = Screenshot("level_select.png");
    {
        Shot shot(list);
        ASSERT_TRUE(shot.surface);
        // Beside each number, below its middle: the cell's background.
        auto background = [&](int cell) {
            auto [x, y] = ScreenOf(kRow0 + "LevelCell" + std::to_string(cell) + "/Container");
            return shot.At(x - 85.0f, y + 30.0f);
        };
        EXPECT_TRUE(Greenish(background(1))) << "passed: " << Describe(background(1));
        EXPECT_TRUE(Orangeish(background(2))) << "the frontier: " << Describe(background(2));
        EXPECT_TRUE(Greyish(background(3))) << "locked: " << Describe(background(3));
    }
    EXPECT_TRUE(
        Send({{"cmd", "find"}, {"ref", kRow0 + "LevelCell3/Container/WatchAds"}})["active"].get<bool>());

    // The locked level 3: once its video is watched, the level is stored as opened and starts.
    Send({{"cmd", "click"}, {"ref", kRow0 + "LevelCell3/Container"}});
    Advance(0.5);
    EXPECT_TRUE(Send({{"cmd", "ad"}, {"outcome", "complete"}})["ok"].get<bool>());
    Advance(1.5);
    EXPECT_EQ(Send({{"cmd", "settings"}, {"key", "LevelStatusKey2"}, {"kind", "int"}})["value"], 4);
    Json state = Send({{"cmd", "state"}});
    EXPECT_EQ(state["level"], 3);
    EXPECT_EQ(state["currentUI"], "GamePlay");
    EXPECT_EQ(Get("UIController.selectLevel", "showing"), false);

    // Back through the list to the menu, past level 3's item offer.
    game.DeclineItemOffer();
    Send({{"cmd", "press"}, {"handler", "GamePlay.OnClickBack"}});
    Advance(1.5);
    Send({{"cmd", "press"}, {"handler", "SelectLevel.OnClickBack"}});
    Advance(1.5);
    EXPECT_EQ(Send({{"cmd", "state"}})["currentUI"], "MainMenu");
    EXPECT_EQ(Get("UIController.mainMenu", "settingGroupShowing"), false);

    // Two taps 0.2 s apart open the group once.
    Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickSetting"}});
    Advance(0.2);
    Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickSetting"}});
    Advance(1.0);
    EXPECT_EQ(Get("UIController.mainMenu", "settingGroupShowing"), true);
    const auto [sx, sy] = ScreenOf("Canvas/MainMenu/Settings/BtnSound");
    {
        Shot shot(Screenshot("main_menu_settings.png"));
        ASSERT_TRUE(shot.surface);
        EXPECT_TRUE(Blueish(shot.At(sx + 30.0f, sy + 42.0f)))
            << "sound on: " << Describe(shot.At(sx + 30.0f, sy + 42.0f));
    }

    Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickSound"}});
    Advance(0.3);
    EXPECT_EQ(Send({{"cmd", "settings"}, {"key", "SoundKey"}, {"kind", "int"}})["value"], 0);
    {
        Shot shot(Screenshot("main_menu_sound_off.png"));
        ASSERT_TRUE(shot.surface);
        EXPECT_TRUE(Greyish(shot.At(sx + 30.0f, sy + 42.0f)))
            << "sound off: " << Describe(shot.At(sx + 30.0f, sy + 42.0f));
    }

    Send({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
