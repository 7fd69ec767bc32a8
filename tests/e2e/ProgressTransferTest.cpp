// Taking progress along: --export-progress then --import-progress on a fresh folder gives the same
// store, the game then plays from it, and a bad file is refused with the progress untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "game/ProgressFile.h"
#include "game/ProgressTransfer.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The map holds bare char pointers, so the home string is parked in a static that outlives the
// call. The next call on the same thread reassigns it, so a map from an earlier call must not be
// used after that.
std::map<std::string, const char*> Env(const std::string& home) {
    static thread_local std::string keep;
    keep = home;
    return {{"HOME", keep.c_str()}, {"XDG_DATA_HOME", nullptr},   {"SLOTFIT_DATA_DIR", nullptr},
            {"DISPLAY", nullptr},   {"WAYLAND_DISPLAY", nullptr}, {"SDL_AUDIODRIVER", "dummy"}};
}

// Opens a new store on the folder for each call, so the result comes from what the folder holds
// and not from the memory of a store that is already open.
SettingsStore::Values ValuesIn(const fs::path& folder) {
    SettingsStore store;
    store.Open(folder);
    return store.AllValues();
}

// ASSERT_TRUE needs a void function and leaves only this helper: after a failed write the calling
// test still runs on, already marked as failed.
void Fill(const fs::path& folder, const SettingsStore::Values& values) {
    SettingsStore store;
    store.Open(folder);
    ASSERT_TRUE(store.ReplaceAll(values));
}

// Runs the game to its end and returns its exit code. The error text goes to a file in the home
// folder, which must exist, and is read only after Wait, when the process has finished writing it.
int RunGame(const std::vector<std::string>& args, const fs::path& home, std::string& err) {
    const std::string errFile = (home / "stderr").string();
    GameProcess game(args, errFile, Env(home.string()));
    const int rc = game.Wait();
    err = ReadFile(errFile);
    return rc;
}

size_t Backups(const fs::path& folder) {
    size_t n = 0;
    // rfind with start 0 can match only at the beginning of the name, so the comparison is a
    // "starts with" test, and its true or false adds 1 or 0. The iterator throws if the folder
    // does not exist.
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().rfind("slotfit-progress-backup-", 0) == 0;
    return n;
}

}  // namespace

TEST(ProgressTransfer, ExportThenImportOnAFreshFolderGivesTheSameProgress) {
    TempFolder tmp;
    // The file lies outside both data folders, so a backup written beside it is found by counting
    // in the temp folder itself.
    const fs::path from = tmp.Path() / "from", to = tmp.Path() / "to", file = tmp.Path() / "progress.json";
    fs::create_directories(from);
    fs::create_directories(to);
    SettingsStore::Values progress;
    progress.ints = {{"CurrentLevelKey", 7}, {"LastLevelKey", 7},    {"CoinKey", 321},
                     {"FirstOpenKey", 0},    {"CurrentHatIDKey", 3}, {"CurrentSkinIDKey", 2},
                     {"ShopItem_hat_3", 1},  {"LevelStatusKey5", 3}};
    progress.texts = {{"CurrentRoomDataKey", "AQEAAAACAAAA"}, {"ListRoomUnlockKey", "AQEAAAACAAAAAwAAAA=="}};
    Fill(from, progress);
    // The target starts with 5 coins, so the equality below can hold only if the import replaced
    // them with 321.
    Fill(to, {{{"CoinKey", 5}}, {}, {}});

    std::string err;
    ASSERT_EQ(RunGame({"--data-dir", from.string(), "--export-progress", file.string()}, tmp.Path(), err), 0)
        << err;
    ASSERT_EQ(RunGame({"--data-dir", to.string(), "--import-progress", file.string()}, tmp.Path(), err), 0)
        << err;
    EXPECT_EQ(ValuesIn(to), progress);
    // The progress it replaced is kept beside the file, and imports back.
    ASSERT_EQ(Backups(tmp.Path()), 1u);

    // The game plays on from the imported progress.
    const std::string errFile = (tmp.Path() / "headless-err").string();
    GameProcess game({"--data-dir", to.string(), "--headless", "--seconds", "0.1"}, errFile,
                     Env(tmp.Path().string()));
    // The output is searched only once the closing line has appeared, not while the run is still
    // under way.
    ASSERT_TRUE(game.WaitForLine("Headless run over", 60));
    EXPECT_NE(game.Output().find("\"coins\":321"), std::string::npos) << game.Output();
    game.Wait();
}

TEST(ProgressTransfer, ABadFileIsRefusedAndTheProgressStaysAsItWas) {
    TempFolder tmp;
    const fs::path from = tmp.Path() / "from", to = tmp.Path() / "to", file = tmp.Path() / "progress.json";
    fs::create_directories(from);
    fs::create_directories(to);
    // The two folders differ in both keys, 400 and 9 against 12 and 3, so a single value leaking
    // in from a refused file would show.
    Fill(from, {{{"CoinKey", 400}, {"CurrentLevelKey", 9}}, {}, {}});
    const SettingsStore::Values mine{{{"CoinKey", 12}, {"CurrentLevelKey", 3}}, {}, {}};
    Fill(to, mine);
    std::string err;
    ASSERT_EQ(RunGame({"--data-dir", from.string(), "--export-progress", file.string()}, tmp.Path(), err), 0)
        << err;
    const std::string good = ReadFile(file.string());

    std::string tampered = good;
    // Both texts are 14 characters long, so only the number changes and the file keeps its shape;
    // the refusal has to come from more than broken syntax. If the export no longer wrote the key
    // this way, find would return npos and replace would throw.
    tampered.replace(tampered.find("\"CoinKey\": 400"), 14, "\"CoinKey\": 999");
    // Three different ways to be bad: the last 40 characters cut off, one value changed, and valid
    // JSON with a different content.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() - 40)},
        {"tampered", tampered},
        {"foreign", "{\"levels\": [1, 2, 3]}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const fs::path bad = tmp.Path() / (std::string(name) + ".json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game opens it.
        std::ofstream(bad, std::ios::binary) << text;
        EXPECT_EQ(RunGame({"--data-dir", to.string(), "--import-progress", bad.string()}, tmp.Path(), err),
                  1);
        EXPECT_NE(err.find("was not imported"), std::string::npos) << err;
        EXPECT_NE(err.find("Your progress is unchanged"), std::string::npos) << err;
        // The same target serves all three cases and is checked after each, so the trace names the
        // first file that changed it.
        EXPECT_EQ(ValuesIn(to), mine);
    }
    // Counted after the three refusals: a refused file must not leave a backup beside it either.
    EXPECT_EQ(Backups(tmp.Path()), 0u);
    EXPECT_EQ(RunGame({"--data-dir", to.string(), "--import-progress", (tmp.Path() / "none.json").string()},
                      tmp.Path(), err),
              1);
}

TEST(ProgressTransfer, AnUploadedTextImportsWithItsBackupInTheDataFolderAndABadOneChangesNothing) {
    // The browser's upload: the text arrives from the page, the backup goes into the data folder.
    TempFolder tmp;
    const fs::path from = tmp.Path() / "from", data = tmp.Path() / "data";
    fs::create_directories(from);
    fs::create_directories(data);
    const SettingsStore::Values theirs{{{"CoinKey", 640}, {"CurrentLevelKey", 12}}, {}, {}};
    const SettingsStore::Values mine{{{"CoinKey", 7}, {"CurrentLevelKey", 2}}, {}, {}};
    Fill(from, theirs);
    std::string text;
    {
        // This store lives only inside the block; the exported text is a string of its own and
        // outlasts it.
        SettingsStore store;
        store.Open(from);
        text = ProgressTransfer(store).ExportText();
    }
    // One store stays open through both imports, so the refusal and the success are each checked
    // on the live values as well.
    SettingsStore store;
    ASSERT_TRUE(store.Open(data));
    ASSERT_TRUE(store.ReplaceAll(mine));
    std::ostringstream out, err;
    // Half of a good export. The label passed in is what the message calls the source, since an
    // upload has no path to name.
    EXPECT_EQ(ProgressTransfer(store).ImportText(text.substr(0, text.size() / 2), "the uploaded file", data,
                                                 out, err),
              1);
    EXPECT_NE(err.str().find("the uploaded file was not imported"), std::string::npos) << err.str();
    EXPECT_EQ(store.AllValues(), mine);
    EXPECT_EQ(Backups(data), 0u);

    ASSERT_EQ(ProgressTransfer(store).ImportText(text, "the uploaded file", data, out, err), 0) << err.str();
    EXPECT_EQ(store.AllValues(), theirs);
    // Closed before the folder is read again, so the next check sees the stored values through a
    // second store and not the ones this store held in memory.
    store.Close();
    EXPECT_EQ(ValuesIn(data), theirs);
    ASSERT_EQ(Backups(data), 1u);
    // The count above has established that there is one backup, so this check cannot pass by
    // finding no file. Read back, it must give the 7 coins and level 2 from before the import.
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("slotfit-progress-backup-", 0) == 0) {
            std::string why;
            EXPECT_EQ(ProgressFile::Read(ReadFile(e.path().string()), why), mine)
                << "the backup holds what it replaced";
        }
}
