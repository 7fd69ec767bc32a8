// The meta features through the driver on the real game: the daily gift of a first start and of the
// next calendar day, a shop item bought with a video and still worn after a restart, a paid spin and
// the coin shop behind the counter's "+".
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

class MetaDriverTest : public ::testing::Test {
  protected:
    void Start() {
        game = std::make_unique<DriverProcess>(std::vector<std::string>{
            "--data-dir", data.Path().string(), "--seed", "7", "--clock", "2027-01-05T10:00:00"});
        ASSERT_TRUE(game->Started());
    }
    Json Send(const Json& cmd) {
        Json answer = game->Send(cmd);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
        return answer;
    }
    void Advance(double s) { Send({{"cmd", "advance"}, {"seconds", s}}); }
    void Press(const char* handler, double settle = 1.0) {
        Send({{"cmd", "press"}, {"handler", handler}});
        Advance(settle);
    }
    void Click(const std::string& ref, double settle = 0.5) {
        Send({{"cmd", "click"}, {"ref", ref}});
        Advance(settle);
    }
    void WatchVideo() {
        Advance(0.5);
        Send({{"cmd", "ad"}, {"outcome", "complete"}});
        Advance(0.2);
    }
    Json State() { return Send({{"cmd", "state"}}); }
    bool Open(const char* type) {
        const Json open = State()["open"];
        return std::find(open.begin(), open.end(), Json(type)) != open.end();
    }
    Json Setting(const char* key) {
        return Send({{"cmd", "settings"}, {"key", key}, {"kind", "int"}})["value"];
    }
    // To the main menu (a first start opens the first level).
    void ToMenu() {
        if (State()["currentUI"] == "MainMenu") return;  // a returning player starts there
        Press("GamePlay.OnClickBack", 1.5);
        Press("SelectLevel.OnClickBack", 1.5);
        ASSERT_EQ(State()["currentUI"], "MainMenu");
    }
    void ClaimDay(int day) {
        Press("MainMenu.OnClickBtnDaily");
        ASSERT_TRUE(Open("DailyPopup"));
        Click(kPanel + "Tabs/RewardTab");
        Click(kPanel + "Rewards/Day" + std::to_string(day));
        Press("DailyPopup.OnClose", 0.5);
    }

    const std::string kPanel = "Canvas/DailyPopup/Screen/Panel/";
    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

}  // namespace

TEST_F(MetaDriverTest, DailyGiftsShopVideoSpinAndCoinShop) {
    Start();
    Advance(7.5);
    ToMenu();

    // Day 1 on the first start, day 2 the next calendar day.
    ClaimDay(1);
    EXPECT_EQ(State()["coins"], 50);
    EXPECT_EQ(Setting("LastReward"), 1);
    Send({{"cmd", "clock"}, {"set", "2027-01-06T08:00:00"}});
    ClaimDay(2);
    EXPECT_EQ(State()["hints"], 1);
    EXPECT_EQ(Setting("LastReward"), 2);

    // A Video hat for a whole video: worn at once.
    Press("MainMenu.OnClickShopBtn");
    ASSERT_TRUE(Open("ShopPopup"));
    Click("Canvas/ShopPopup/Screen/Page/Items/HatTab/Hat_4");
    WatchVideo();
    Advance(0.2);
    EXPECT_EQ(Setting("CurrentHatIDKey"), 4);
    EXPECT_EQ(Setting("ShopItem_hat_4"), 1);
    Press("ShopPopup.OnClose", 0.5);

    // A paid spin grants what it shows.
    const Json before = State();
    const Json earlier = Send({{"cmd", "logs"}})["lines"];
    const int logFrom = earlier.empty() ? 0 : earlier.back()["n"].get<int>() + 1;
    Press("MainMenu.OnClickBtnSpin", 1.0);
    Press("SpinPopup.OnClickSpin", 0.0);
    WatchVideo();
    Advance(8.0);
    std::string prize;
    const Json lines = Send({{"cmd", "logs"}, {"since", logFrom}})["lines"];
    for (const Json& l : lines)
        if (l["text"].get<std::string>().rfind("Spin wheel reward : ", 0) == 0) prize = l["text"];
    std::smatch m;
    ASSERT_TRUE(std::regex_search(prize, m, std::regex("reward : (\\w+) x(\\d+)"))) << lines.dump();
    const Json after = State();
    const int amount = std::stoi(m[2]);
    const char* counter = m[1] == "Coin"   ? "coins"
                          : m[1] == "Hint" ? "hints"
                          : m[1] == "Skip" ? "skips"
                                           : nullptr;
    if (counter) {
        EXPECT_EQ(after[counter].get<int>() - before[counter].get<int>(), amount) << prize;
    }
    Press("SpinPopup.OnClickClose", 1.0);

    // The counter's "+": the coin shop, 50 coins for a whole video.
    const int coins = State()["coins"];
    Press("CoinContainer.ShowCoinPopup", 0.6);
    ASSERT_TRUE(Open("ShopCoinPopup"));
    Press("ShopCoinPopup.OnClickFreeAds", 0.0);
    WatchVideo();
    Advance(1.5);
    EXPECT_EQ(State()["coins"], coins + 50);
    Send({{"cmd", "quit"}});
    game->Wait();

    // After a restart the character still wears the hat.
    Start();
    Advance(7.5);
    ToMenu();
    Press("MainMenu.OnClickShopBtn");
    const Json worn =
        Send({{"cmd", "get"}, {"ref", "Canvas/ShopPopup/Screen/Preview/Character"}, {"field", "applied"}});
    EXPECT_EQ(worn["value"], "hat_4");
    Send({{"cmd", "quit"}});
    game->Wait();
}
