// The language button of the menu's settings: one tap shows every visible text in the next language
// at once, and the choice is there again after a restart. `--lang` picks a language for one run only.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "DriverProcess.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/MoCatalog.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// Every text shown is its source's translation in `code` (or the source, where the catalog has none
// or it is no sentence); returns how many were translated.
int ExpectAllIn(const Json& texts, const std::string& code) {
    const MoCatalog* catalog = Language::Catalog(code);
    int translated = 0;
    for (const Json& t : texts) {
        const std::string source = t["text"], shown = t["shown"];
        const std::string* expected = catalog ? catalog->Find(source) : nullptr;
        if (expected) {
            EXPECT_EQ(shown, *expected) << t["path"];
            translated += shown != source;
        }
    }
    return translated;
}

// A fresh install opens level 1 after the loading screen; back twice leads to the menu.
void ToMenu(DriverProcess& game) {
    game.Send({{"cmd", "advance"}, {"seconds", 7.5}});
    for (int i = 0; i < 2; ++i) {
        game.Send({{"cmd", "key"}, {"key", "back"}});
        game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    }
    EXPECT_EQ(game.Send({{"cmd", "state"}})["currentUI"], "MainMenu");
}

Json Texts(DriverProcess& game) {
    const Json answer = game.Send({{"cmd", "texts"}});
    EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
    return answer["value"];
}

TEST(LanguageSwitchTest, SettingsButtonSwitchesEveryTextAndSurvivesARestart) {
    TempFolder data;
    const std::vector<std::string> args = {"--data-dir", data.Path().string(), "--seed", "3",
                                           "--clock",    "2026-12-30T10:00:00"};
    {
        DriverProcess game(args);
        ASSERT_TRUE(game.Started());
        ToMenu(game);
        EXPECT_EQ(game.Send({{"cmd", "language"}})["value"], "en");
        const Json english = Texts(game);
        ASSERT_GT(english.size(), 3u);
        for (const Json& t : english) EXPECT_EQ(t["shown"], t["text"]) << t["path"];
        game.Send({{"cmd", "click"}, {"ref", "Canvas/MainMenu/Settings/BtnSetting"}});
        game.Send({{"cmd", "advance"}, {"seconds", 0.6}});
        // Taps on the language button, as a player makes them, round all six: frame by frame, every text
        // shown is in the language the game is in, never some in the old one and some in the new.
        const char* order[] = {"de", "fr", "es", "pt_BR", "it", "en", "de"};
        for (const char* next : order) {
            SCOPED_TRACE(next);
            const Json tap = game.Send({{"cmd", "click"}, {"ref", "Canvas/MainMenu/Settings/BtnLanguage"}});
            ASSERT_TRUE(tap.value("ok", false)) << tap.dump();
            for (int frame = 0; frame < 30; ++frame) {
                const std::string now = game.Send({{"cmd", "language"}})["value"];
                const int translated = ExpectAllIn(Texts(game), now);
                if (now == next) {
                    if (now != std::string("en")) {
                        EXPECT_GE(translated, 5);
                    }
                    break;
                }
                game.Send({{"cmd", "advance"}, {"seconds", 1.0 / 60.0}});
            }
            EXPECT_EQ(game.Send({{"cmd", "language"}})["value"], next);
        }
        EXPECT_EQ(
            game.Send({{"cmd", "settings"}, {"key", Language::kSettingKey}, {"kind", "string"}})["value"],
            "de");
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }
    {
        DriverProcess game(args);
        ASSERT_TRUE(game.Started());
        ToMenu(game);
        EXPECT_EQ(game.Send({{"cmd", "language"}})["value"], "de");
        EXPECT_GE(ExpectAllIn(Texts(game), "de"), 5);
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }
    {
        // A run's own language is not stored.
        std::vector<std::string> once = args;
        once.insert(once.end(), {"--lang", "it"});
        DriverProcess game(once);
        ToMenu(game);
        EXPECT_GE(ExpectAllIn(Texts(game), "it"), 5);
        EXPECT_EQ(
            game.Send({{"cmd", "settings"}, {"key", Language::kSettingKey}, {"kind", "string"}})["value"],
            "de");
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }
}

}  // namespace
