// The game killed with SIGKILL at random moments while it plays headless: every next start finds an
// intact settings file, progress that never went backwards, and the coins of every win stored with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 10;         // each from a fresh install
constexpr int kKillsPerRound = 10;  // each kill lets the next start go on from what was stored
constexpr int kWinCoins = 50;       // what a first win pays; autoplay takes no other reward

pid_t StartAutoplay(const fs::path& data, int seed) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("SLOTFIT_QUIET_LOG", "1", 1);
        const std::string binary = SLOTFIT_BINARY, seedText = std::to_string(seed), dir = data.string();
        execl(binary.c_str(), binary.c_str(), "--autoplay", "--seed", seedText.c_str(), "--data-dir",
              dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

struct Progress {
    int passed = 0;
    int lastLevel = 1;
    int coins = 0;
};

TEST(KillTest, RandomKillsNeverLoseOrCorruptProgress) {
    Log::SetEcho(false);
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<int> delayMs(30, 600);
    int kills = 0, killsAfterAWin = 0, finishedBeforeKill = 0, maxPassed = 0;
    for (int round = 0; round < kRounds; ++round) {
        TempFolder data;
        Progress before;
        for (int k = 0; k < kKillsPerRound; ++k) {
            SCOPED_TRACE("round " + std::to_string(round) + ", kill " + std::to_string(k));
            const pid_t pid = StartAutoplay(data.Path(), round * 100 + k);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFSIGNALED(status))
                ++kills;
            else
                ++finishedBeforeKill;

            LogCapture log;
            Progress now;
            {
                SettingsStore store;
                ASSERT_TRUE(store.Open(data.Path()));
                EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "the file opened as found";
                for (int i = 0; i < 80; ++i)
                    now.passed += store.GetInt("LevelStatusKey" + std::to_string(i)) == 3;
                now.lastLevel = store.GetInt("LastLevelKey", 1);
                now.coins = store.GetInt("CoinKey");
            }
            for (const auto& e : fs::directory_iterator(data.Path()))
                EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
            EXPECT_GE(now.passed, before.passed);
            EXPECT_GE(now.lastLevel, before.lastLevel);
            EXPECT_EQ(now.coins, kWinCoins * now.passed) << "coins match the wins stored";
            if (now.passed > 0) ++killsAfterAWin;
            maxPassed = std::max(maxPassed, now.passed);
            before = now;
        }
    }
    // Figures for the record: how many starts were cut short, and how far play got.
    std::printf(
        "Kill test: %d kills, %d runs ended before their kill, %d checks found wins stored, "
        "up to %d levels passed in a round\n",
        kills, finishedBeforeKill, killsAfterAWin, maxPassed);
    EXPECT_GT(kills, kRounds * kKillsPerRound / 2);
    Log::SetEcho(true);
}

// The seeded soak session (levels with rooms, shop, daily gifts, spins, videos, network and clock
// changes between them) killed at random moments, carrying on in one data folder. A grant is one
// SQLite transaction (the meta tests count them), so what a kill can leave is checked here: the store
// opens intact, progress never goes back, and what the grants keep together still agrees (a worn item
// is owned, a claimed day has its claim time). SLOTFIT_SOAK_KILLS sets the kills (scripts/soak.sh
// --kills runs 100); CI runs a few.
TEST(KillTest, KillsDuringTheSoakSessionKeepTheStoreWhole) {
    Log::SetEcho(false);
    const char* asked = std::getenv("SLOTFIT_SOAK_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 3;
    std::mt19937 rng(20270101);
    std::uniform_int_distribution<int> delayMs(150, 2500);
    TempFolder data;
    Progress before;
    int killed = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            setenv("SLOTFIT_QUIET_LOG", "1", 1);
            const std::string binary = SLOTFIT_BINARY, seed = std::to_string(1000 + k),
                              dir = data.Path().string();
            execl(binary.c_str(), binary.c_str(), "--autoplay", "--soak", "1000", "--seed", seed.c_str(),
                  "--data-dir", dir.c_str(), "--clock", "2027-01-05T10:00:00", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        killed += WIFSIGNALED(status);

        LogCapture log;
        Progress now;
        SettingsStore store;
        ASSERT_TRUE(store.Open(data.Path()));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "the file opened as found";
        for (const auto& e : fs::directory_iterator(data.Path()))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
        for (int i = 0; i < 80; ++i) now.passed += store.GetInt("LevelStatusKey" + std::to_string(i)) == 3;
        now.lastLevel = store.GetInt("LastLevelKey", 1);
        now.coins = store.GetInt("CoinKey");
        EXPECT_GE(now.passed, before.passed);
        EXPECT_GE(now.lastLevel, before.lastLevel);
        EXPECT_GE(now.coins, 0);
        for (const char* kind : {"hat", "skin"}) {
            const int worn =
                store.GetInt(std::string(kind) == "hat" ? "CurrentHatIDKey" : "CurrentSkinIDKey");
            const std::string owned = std::string("ShopItem_") + kind + "_" + std::to_string(worn);
            EXPECT_EQ(store.GetInt(owned, worn == 0 ? 1 : 0), 1) << owned << " is worn";
        }
        EXPECT_EQ(store.GetInt("LastReward", 0) > 0, store.HasString("LastRewardTime"))
            << "a claimed day and its claim time land together";
        before = now;
    }
    std::printf("Soak kill test: %d kills, up to %d levels passed\n", killed, before.passed);
    EXPECT_GT(killed, 0);
    Log::SetEcho(true);
}

}  // namespace
