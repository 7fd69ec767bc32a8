// The content check on small asset folders: what passes, and each fault it must report.
#include "app/ContentCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "platform/audio/AudioDevice.h"
#include "platform/content/FileRead.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A level with one slot; `slots` is the JSON of the Level's slots field, `fewest` its stored fewest.
std::string LevelJson(const std::string& slots = R"(["@Slots/S1#ItemInGameSlot"])", int fewest = 1) {
    // With the defaults, one item goes into one slot, so the solver counts 1 drag and the stored
    // fewest agrees. The slots come in as raw JSON so that a test can pass an empty list or a null
    // entry.
    return R"({ "name": "Level", "components": [ { "type": "Level", "fields": { "itemsShowInUI": ["@Items/I1#ItemInGame"], "slots": )" +
           slots + R"(, "fewestDrags": )" + std::to_string(fewest) +
           R"( } } ],
  "children": [
    { "name": "Items", "children": [ { "name": "I1", "active": false, "components": [ { "type": "ItemInGame" } ] } ] },
    { "name": "Slots", "children": [ { "name": "S1", "components": [
        { "type": "BoxCollider2D", "fields": { "size": [2, 2] } },
        { "type": "ItemInGameSlot", "fields": { "targetItem": "@Items/I1#ItemInGame" } } ] } ] } ] })";
}

// The folders of all cases lie in one temporary folder, but each case gets a subfolder of its own,
// so files of one case cannot change the result of another.
class ContentCheckTest : public ::testing::Test {
  protected:
    void SetUp() override { AudioDevice::PreferSilent(true); }
    // Writes `files` (resource path -> text) under a fresh assets folder and checks it.
    int Check(const std::map<std::string, std::string>& files) {
        // The number goes up with each call: assets1, assets2 and so on.
        const fs::path root = dir.Path() / ("assets" + std::to_string(++serial_));
        fs::create_directories(root);
        for (const auto& [path, text] : files) {
            // An ofstream creates the file but not the folders above it, so they have to exist
            // first.
            fs::create_directories((root / path).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is on
            // disk before the check reads it.
            std::ofstream(root / path) << text;
        }
        // The result is 0 when nothing is wrong and above 0 when there are errors.
        return CheckContent(root.string());
    }
    TempFolder dir;
    // Shared by Check and the walk test below, which counts its own folders with it.
    int serial_ = 0;
};

TEST_F(ContentCheckTest, NoAssetsFolderIsAnError) {
    // The capture has to exist before the check runs, or the error line would be missed.
    LogCapture log;
    EXPECT_GT(CheckContent((dir.Path() / "none").string()), 0);
    EXPECT_TRUE(log.Contains("no assets folder", LogLevel::Error));
}

TEST_F(ContentCheckTest, GoodLevelsPass) {
    // Two shipped levels with the pictures and sounds they name.
    const fs::path real = Resources::Root();
    // Reads the whole file as it is. A file that does not open gives an empty text, which then
    // fails as a level.
    auto text = [&](const char* path) {
        std::ifstream in(real / path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    LogCapture log;
    const fs::path root = dir.Path() / "good";
    fs::create_directories(root / "Levels");
    // The two levels are numbered from 1 without a gap, as the check demands: a missing number in
    // between is one of the faults tested below.
    for (const char* level : {"Levels/Level_1.json", "Levels/Level_2.json"})
        std::ofstream(root / level) << text(level);
    // The shared folders are linked, not copied, so this also shows that a link to a real folder
    // is followed and is no fault in itself.
    for (const char* shared : {"Sprites", "Sounds", "Skeletons"})
        fs::create_directory_symlink(real / shared, root / shared);
    // gtest evaluates what is streamed only when the expectation fails, so the log lines are
    // gathered just for a failure message.
    EXPECT_EQ(CheckContent(root.string()), 0) << [&] {
        std::string all;
        for (const auto& l : log.Lines()) all += l.text + "\n";
        return all;
    }();
}

// Each fault gives an error line naming it.
TEST_F(ContentCheckTest, FaultsAreReported) {
    // Well-formed JSON whose only fault is its depth: 20,000 objects, each opened inside the
    // children list of the one before, around an empty object. The text is built in loops, so
    // making it needs no deep recursion here.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 20000; ++i) s += R"({"name":"N","children":[)";
        s += "{}";
        for (int i = 0; i < 20000; ++i) s += "]}";
        return s;
    }();
    // Rows that put their fault in another file keep a good Level_1 beside it, so that the fault
    // named is the only one planted. In the two fewestDrags rows the level needs 1 drag and stores
    // 2 or 0, which shows that a stored zero is compared like any other number and not skipped. In
    // the number row, 1e400 does not fit a double and so makes the whole file malformed.
    const struct {
        const char* name;
        std::map<std::string, std::string> files;
        const char* error;
    } cases[] = {
        {"no slots", {{"Levels/Level_1.json", LevelJson("[]")}}, "the level has no slots"},
        {"a null slot",
         {{"Levels/Level_1.json", LevelJson(R"(["@Slots/S1#ItemInGameSlot", null])")}},
         "slots[1] is none"},
        {"a gap in the levels",
         {{"Levels/Level_1.json", LevelJson()}, {"Levels/Level_3.json", LevelJson()}},
         "Levels/Level_2: missing"},
        {"a stored fewest the solver does not count",
         {{"Levels/Level_1.json", LevelJson(R"(["@Slots/S1#ItemInGameSlot"])", 2)}},
         "Levels/Level_1: fewestDrags is 2, the solver counts 1"},
        {"no stored fewest",
         {{"Levels/Level_1.json", LevelJson(R"(["@Slots/S1#ItemInGameSlot"])", 0)}},
         "Levels/Level_1: fewestDrags is 0, the solver counts 1"},
        {"no levels", {{"Other/Thing.json", R"({ "name": "Thing" })"}}, "no level files"},
        {"a number beyond a double",
         {{"Levels/Level_1.json", LevelJson()},
          {"Other/Far.json", R"({ "name": "Far", "transform": { "position": [1e400, 0, 0] } })"}},
         "Other/Far: malformed JSON"},
        {"a template nested 20,000 deep",
         {{"Levels/Level_1.json", LevelJson()}, {"Other/Deep.json", deep}},
         "nests deeper than"},
        {"an absolute sprite path",
         {{"Levels/Level_1.json", LevelJson()},
          {"Other/Abs.json",
           R"({ "name": "A", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "/etc/passwd" } } ] })"}},
         "asset path \"/etc/passwd\" leaves the assets folder"},
        {"a sound path with ..",
         {{"Levels/Level_1.json", LevelJson()},
          {"Other/Up.json",
           R"({ "name": "A", "components": [ { "type": "AudioSource", "fields": { "clip": "../../secret.wav" } } ] })"}},
         "asset path \"../../secret.wav\" leaves the assets folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an error of an earlier one from satisfying this one.
        LogCapture log;
        // The fault has to be counted in the result as well as logged, since either could go
        // missing alone.
        EXPECT_GT(Check(c.files), 0);
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
    }
}

// Entries the walk cannot take as they are (link loops, a file past its cap, a level padded with NULs)
// are errors naming them; the check goes on and never throws.
TEST_F(ContentCheckTest, EntriesThatCannotBeReadAreReportedByName) {
    const struct {
        const char* name;
        // Adds the faulty entry to a folder that already holds a Levels folder with a good
        // Level_1.
        std::function<void(const fs::path&)> make;
        const char* error;
    } cases[] = {
        {"a loop of links under Sprites",
         [](const fs::path& root) {
             fs::create_directories(root / "Sprites");
             // A link may point to a name that does not exist yet, and its target is relative to
             // the folder of the link. So loop1 leads to loop2 and back to loop1.
             fs::create_symlink("loop2", root / "Sprites/loop1");
             fs::create_symlink("loop1", root / "Sprites/loop2");
         },
         "Sprites/loop1: a loop of symbolic links"},
        {"a level file that is a link to itself",
         [](const fs::path& root) { fs::create_symlink("Level_2.json", root / "Levels/Level_2.json"); },
         "Levels/Level_2.json: a loop of symbolic links"},
        {"a picture past its cap",
         [](const fs::path& root) {
             fs::create_directories(root / "Sprites");
             std::ofstream(root / "Sprites/big.svg")
                 << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
             // Growing the file fills it with zero bytes up to one byte past the cap. The size is
             // the smallest that must be refused, and the picture in front is well formed.
             fs::resize_file(root / "Sprites/big.svg", FileRead::kSvgBytes + 1);
         },
         "Sprites/big.svg: larger than"},
        {"a level padded with NULs",
         [](const fs::path& root) {
             // The level text is good by itself, so only the 4096 zero bytes added behind it can
             // be the fault.
             std::ofstream(root / "Levels/Level_2.json") << LevelJson();
             fs::resize_file(root / "Levels/Level_2.json", LevelJson().size() + 4096);
         },
         "a NUL byte at offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix differs from the one Check uses, so the two kinds of folder cannot meet.
        const fs::path root = dir.Path() / ("walk" + std::to_string(++serial_));
        fs::create_directories(root / "Levels");
        std::ofstream(root / "Levels/Level_1.json") << LevelJson();
        // Runs after the Levels folder is there, because two of the cases put their entry inside
        // it.
        c.make(root);
        LogCapture log;
        // An exception out of the check would end the test here and leave the remaining cases
        // unrun.
        EXPECT_GT(CheckContent(root.string()), 0);
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << [&] {
            std::string all;
            for (const auto& l : log.Lines()) all += l.text + "\n";
            return all;
        }();
    }
}

}  // namespace
