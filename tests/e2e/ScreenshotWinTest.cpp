// Level 1 won by dragging, as a person would, then the win screen as they see it once its buttons have
// popped in: the coin counter with the first win's 50 coins, the four-times offer, Next and the other
// buttons; then the offer's video flies 200 coins into the counter.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

class Png {
  public:
    explicit Png(const std::string& file) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Png() { SDL_FreeSurface(surface_); }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    // Distinct colours (16 levels a channel) in a rectangle: a blank area has one or two.
    int Colours(int x0, int y0, int x1, int y1) const {
        std::set<Uint32> seen;
        for (int y = y0; y < y1; y += 5)
            for (int x = x0; x < x1; x += 5) {
                const SDL_Color c = At(x, y);
                seen.insert(Uint32(c.r / 16) << 8 | Uint32(c.g / 16) << 4 | Uint32(c.b / 16));
            }
        return int(seen.size());
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

bool Green(SDL_Color c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}
bool Orange(SDL_Color c) {
    return c.r > 200 && c.g > 90 && c.g < 200 && c.b < 100;
}

class ScreenshotWinTest : public ::testing::Test {
  protected:
    Json Send(const Json& cmd) { return game.Send(cmd); }
    Json Get(const std::string& ref, const std::string& field) {
        return Send({{"cmd", "get"}, {"ref", ref}, {"field", field}})["value"];
    }
    // The centre of an object on screen, in design pixels.
    std::pair<int, int> ScreenOf(const std::string& ref) {
        Json f = Send({{"cmd", "find"}, {"ref", ref}});
        EXPECT_TRUE(f["ok"].get<bool>()) << ref << ": " << f.dump();
        if (!f["screen"].is_array()) return {0, 0};
        return {int(f["screen"][0].get<double>()), int(f["screen"][1].get<double>())};
    }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }

    TempFolder data;
    DriverProcess game{{"--data-dir", data.Path().string(), "--seed", "5", "--clock", "2026-12-30T10:00:00"}};
};

TEST_F(ScreenshotWinTest, WonLevelOneShowsTheRewardTheOfferAndNext) {
    ASSERT_TRUE(game.Started());
    Advance(7.5);  // the loading bar; a fresh install opens level 1
    ASSERT_EQ(Send({{"cmd", "state"}})["level"], 1);
    const Json slots = Get("GameController.currentLevel", "slots");
    ASSERT_TRUE(slots.is_array() && !slots.empty());
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string slot = "GameController.currentLevel.slots[" + std::to_string(i) + "]";
        const auto [fx, fy] = ScreenOf(slot + ".targetItem.itemInGameUI");
        const auto [tx, ty] = ScreenOf(slot);
        Send({{"cmd", "drag"}, {"from", {fx, fy}}, {"to", {tx, ty}}, {"seconds", 0.3}});
        Advance(0.5);
    }
    // The win picture, the zoom and 1.5 s later the win screen; then 1.5 s until it takes taps.
    Advance(3.5);
    Json state = Send({{"cmd", "state"}});
    ASSERT_EQ(state["currentUI"], "Win");
    EXPECT_EQ(state["coins"], 50) << "a first win pays 50 coins";
    EXPECT_EQ(state["level"], 2);
    Advance(2.0);
    EXPECT_EQ(Get("UIController.win", "ready"), true);
    EXPECT_EQ(Get("UIController.win", "currentLV"), 1);
    EXPECT_EQ(Get("UIController.coinContainer._coinText", "text"), "50");
    EXPECT_TRUE(
        Send({{"cmd", "find"}, {"ref", "UIController.win.btnX4Reward"}})["activeInScene"].get<bool>());

    const std::string file = (data.Path() / "win_level1.png").string();
    ASSERT_TRUE(Send({{"cmd", "screenshot"}, {"file", file}})["ok"].get<bool>());
    const auto next = ScreenOf("Canvas/Win/Container/BtnNext");
    const auto offer = ScreenOf("UIController.win.btnX4Reward");
    const auto counter = ScreenOf("UIController.coinContainer");

    // The offer pays 200 more, flown into the counter; the counter text follows the coins.
    EXPECT_TRUE(Send({{"cmd", "press"}, {"handler", "Win.OnClickGetIt"}})["ok"].get<bool>());
    Advance(0.15);  // the tap and the button's own press animation, then the video
    EXPECT_EQ(Send({{"cmd", "state"}})["coins"], 50) << "nothing before the video was watched";
    EXPECT_TRUE(Send({{"cmd", "ad"}, {"outcome", "complete"}})["ok"].get<bool>());
    Advance(0.05);  // the network reports, the adapter pays in the next frame
    EXPECT_EQ(Send({{"cmd", "state"}})["coins"], 250);
    EXPECT_EQ(Get("UIController.coinContainer._coinText", "text"), "50");
    EXPECT_GT(Get("UIController.flyViewManager", "listFlyObj").size(), 0u) << "coins are in flight";
    Advance(1.0);
    EXPECT_EQ(Get("UIController.coinContainer._coinText", "text"), "250");
    EXPECT_TRUE(Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(game.Wait(), 0);

    Png shot(file);
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1080);
    // Next is the green button; the offer an orange one, left of its centred label.
    EXPECT_TRUE(Green(shot.At(next.first - 150, next.second))) << "Next";
    EXPECT_TRUE(Orange(shot.At(offer.first - 215, offer.second))) << "the offer";
    // The counter, the won level's picture and the button row are drawn, not blank.
    EXPECT_GT(
        shot.Colours(counter.first - 120, counter.second - 30, counter.first + 120, counter.second + 30), 4);
    EXPECT_GT(shot.Colours(120, 320, 960, 1240), 20);
    EXPECT_GT(shot.Colours(0, 1540, 1080, 1720), 6);
}

}  // namespace
