// A fresh install played through the driver as a person would: the loading bar, level 1 with its
// hint, drags from the item bar into the slots, the win; screenshots of the level in play and won.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& file) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    // How many distinct colours a horizontal band holds: a blank band has one or two.
    int ColoursInBand(int y0, int y1) const {
        std::set<Uint32> seen;
        for (int y = y0; y < y1; y += 7)
            for (int x = 0; x < surface->w; x += 7) {
                SDL_Color c = At(x, y);
                seen.insert(Uint32(c.r / 16) << 8 | Uint32(c.g / 16) << 4 | Uint32(c.b / 16));
            }
        return int(seen.size());
    }
};

Json Screen(DriverProcess& game, const std::string& ref) {
    Json f = game.Send({{"cmd", "find"}, {"ref", ref}});
    EXPECT_TRUE(f["ok"].get<bool>()) << ref << ": " << f.dump();
    return f["screen"];
}

TEST(PlayLevelTest, FreshInstallOpensLevelOneAndWinsItByDragging) {
    TempFolder data;
    DriverProcess game({"--data-dir", data.Path().string(), "--seed", "1", "--clock", "2026-12-30T10:00:00"});
    ASSERT_TRUE(game.Started());

    // Still loading at 6.9 s; level 1 is open, without the menu, right after 7 s.
    game.Send({{"cmd", "advance"}, {"seconds", 6.9}});
    EXPECT_NE(game.Send({{"cmd", "state"}})["currentUI"], "GamePlay");
    game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
    Json state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["currentUI"], "GamePlay");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "LevelStatusKey0"}})["value"], 2);
    EXPECT_EQ(
        game.Send({{"cmd", "get"}, {"ref", "UIController.gamePlay.textLevel"}, {"field", "text"}})["value"],
        "Level 1");
    EXPECT_EQ(
        game.Send(
            {{"cmd", "get"}, {"ref", "GameController.currentLevel"}, {"field", "isShowingHint"}})["value"],
        true);

    const std::string playing = (data.Path() / "level1.png").string();
    ASSERT_TRUE(game.Send({{"cmd", "screenshot"}, {"file", playing}})["ok"].get<bool>());

    // Each slot gets its own item, dragged from the bar.
    Json slots =
        game.Send({{"cmd", "get"}, {"ref", "GameController.currentLevel"}, {"field", "slots"}})["value"];
    ASSERT_EQ(slots.size(), 2u);
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string slot = "GameController.currentLevel.slots[" + std::to_string(i) + "]";
        Json from = Screen(game, slot + ".targetItem.itemInGameUI");
        Json to = Screen(game, slot);
        ASSERT_TRUE(from.is_array() && to.is_array());
        EXPECT_TRUE(
            game.Send({{"cmd", "drag"}, {"from", from}, {"to", to}, {"seconds", 0.3}})["ok"].get<bool>());
        game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
        EXPECT_EQ(game.Send({{"cmd", "get"}, {"ref", slot}, {"field", "currentItem"}})["value"],
                  game.Send({{"cmd", "get"}, {"ref", slot}, {"field", "targetItem"}})["value"]);
    }
    EXPECT_EQ(
        game.Send({{"cmd", "get"}, {"ref", "GameController.currentLevel"}, {"field", "isWin"}})["value"],
        false);
    game.Send({{"cmd", "advance"}, {"seconds", 3.5}});
    EXPECT_EQ(
        game.Send({{"cmd", "get"}, {"ref", "GameController.currentLevel"}, {"field", "isWin"}})["value"],
        true);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["currentUI"], "Win");

    const std::string won = (data.Path() / "level1_won.png").string();
    ASSERT_TRUE(game.Send({{"cmd", "screenshot"}, {"file", won}})["ok"].get<bool>());
    EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(game.Wait(), 0);

    // A person sees a game: the label and caption band, the scene, the item bar, the buttons.
    Picture inPlay(playing);
    ASSERT_TRUE(inPlay.surface);
    EXPECT_EQ(inPlay.surface->w, 1080);
    EXPECT_GT(inPlay.ColoursInBand(20, 260), 4);     // level label and caption
    EXPECT_GT(inPlay.ColoursInBand(400, 1300), 12);  // the scene
    EXPECT_GT(inPlay.ColoursInBand(1480, 1700), 6);  // the item bar
    EXPECT_GT(inPlay.ColoursInBand(1740, 1900), 6);  // the buttons
    Picture afterWin(won);
    ASSERT_TRUE(afterWin.surface);
    EXPECT_GT(afterWin.ColoursInBand(200, 1700), 8);
}

}  // namespace
