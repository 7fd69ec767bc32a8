// The level rules of the content check on small levels in a temporary assets tree: a sound level
// passes, and each broken one fails naming its file, the JSON path and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/check/LevelCheck.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Two slots (Hat on a child collider, Nose on its own), a decoy, a hint per slot, a pose per item.
const char* kGoodLevel = R"({
  "name": "Level_1",
  "components": [
    { "type": "Level", "fields": {
        "PoseBe": "@PoseBe", "PoseWin": "@PoseWin",
        "itemsShowInUI": ["@Items/Hat#ItemInGame", "@Items/Carrot#ItemInGame", "@Items/Sock#ItemInGame"],
        "slots": ["@Slots/Head#ItemInGameSlot", "@Slots/Nose#ItemInGameSlot"],
        "hints": ["@Hints/Step1#Hint", "@Hints/Step2#Hint"],
        "levelSound": "@#LevelSound" } },
    { "type": "LevelSound", "fields": { "winSound": "Sounds/win.wav" } } ],
  "children": [
    { "name": "PoseBe", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/L/before.svg" } } ] },
    { "name": "PoseWin", "active": false },
    { "name": "Items", "children": [
      { "name": "Hat", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/L/item.svg" } },
                                       { "type": "ItemInGame", "fields": { "itemSpr": "@Items/Hat#SpriteRenderer" } } ] },
      { "name": "Carrot", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "emoji:1F955" } },
                                          { "type": "ItemInGame", "fields": { "itemSpr": "@Items/Carrot#SpriteRenderer" } } ] },
      { "name": "Sock", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/L/item.svg" } },
                                        { "type": "ItemInGame", "fields": { "itemSpr": "@Items/Sock#SpriteRenderer" } } ] } ] },
    { "name": "Slots", "children": [
      { "name": "Head", "components": [ { "type": "ItemInGameSlot", "fields": {
            "targetItem": "@Items/Hat#ItemInGame",
            "poseHandles": [ { "item": "@Items/Hat#ItemInGame" }, { "item": "@Items/Carrot#ItemInGame" } ] } } ],
        "children": [ { "name": "Hit", "components": [ { "type": "BoxCollider2D", "fields": { "size": [2.0, 1.6] } } ] } ] },
      { "name": "Nose", "transform": { "scale": [2, 2, 1] },
        "components": [ { "type": "ItemInGameSlot", "fields": { "targetItem": "@Items/Carrot#ItemInGame" } },
                        { "type": "CircleCollider2D", "fields": { "radius": 0.5 } } ] } ] },
    { "name": "Hints", "children": [
      { "name": "Step1", "components": [ { "type": "Hint", "fields": { "targetSlot": "@Slots/Head#ItemInGameSlot" } } ] },
      { "name": "Step2", "components": [ { "type": "Hint", "fields": { "targetSlot": "@Slots/Nose#ItemInGameSlot" } } ] } ] } ]
})";

// %W and %H stand for the declared size, which Picture fills in. The viewBox stays 10 by 10, so
// the drawing stretches and only the declared size tells the pictures apart.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="%W" height="%H" viewBox="0 0 10 10"><rect width="10" height="10" fill="#fc0"/></svg>)";

// Points Resources at an empty temporary tree and fills it with the files the good level refers
// to, so a test starts with pictures, a sound and a main scene but no level. The former root is
// kept in savedRoot, because the root is shared by the whole process.
class LevelCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        savedRoot = Resources::Root();
        Resources::SetRoot(assets.Path().string());
        // A hundred pixels make one world unit here: item.svg is 1.3 by 0.6 units and tiny.svg is
        // 1 by 1, the size that the bar item case reports as 1.00.
        Picture("Sprites/L/before.svg", 1080, 1600);
        Picture("Sprites/L/item.svg", 130, 60);
        Picture("Sprites/L/tiny.svg", 100, 100);
        // The good level passes with these four letters as its sound, so the check asks only that
        // the file is there.
        Write("Sounds/win.wav", "RIFF");
        // Level n's caption is entry n - 1. The empty second entry does no harm while there is no
        // level 2.
        Write("Scenes/Main.json",
              R"({ "roots": [ { "name": "GameController", "components": [ { "type": "GameController",
                   "fields": { "levelCaptions": ["Dress the snowman", "", "Feed the pets"] } } ] } ] })");
    }
    void TearDown() override {
        // The root is put back before the unused assets are let go. Every test writes the same
        // relative names, so pictures from one tree should not linger into the next.
        Resources::SetRoot(savedRoot);
        Resources::UnloadUnusedAssets();
        Log::SetEcho(true);
    }
    // Makes the folders on the way and overwrites an existing file, which lets a test replace the
    // main scene from SetUp. The stream is a temporary, so the text is flushed and closed before
    // the function returns.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((assets.Path() / rel).parent_path());
        std::ofstream(assets.Path() / rel) << text;
    }
    void Picture(const std::string& rel, int w, int h) {
        std::string svg = kSvg;
        svg.replace(svg.find("%W"), 2, std::to_string(w));
        svg.replace(svg.find("%H"), 2, std::to_string(h));
        Write(rel, svg);
    }
    // Writes one level and then checks the whole tree. Levels from earlier calls in the same test
    // stay, so tests that need several levels drop the first results and look only at the last
    // one.
    std::vector<LevelCheck::Problem> Check(const Json& level, int number = 1) {
        Write("Levels/Level_" + std::to_string(number) + ".json", level.dump());
        return LevelCheck::CheckAll(assets.Path().string());
    }

    TempFolder assets;
    std::string savedRoot;
};

// The base of the broken cases below: they expect exactly one problem each, which means something
// only if the untouched level has none.
TEST_F(LevelCheckTest, ASoundLevelPasses) {
    EXPECT_TRUE(Check(Json::parse(kGoodLevel)).empty());
}

TEST_F(LevelCheckTest, EachBrokenRuleNamesTheFileAndTheJsonPath) {
    // `breakIt` edits a fresh copy of the good level, `path` is the JSON path the problem has to
    // carry, and `says` is a part of its text.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* path;
        const char* says;
    };
    // Paths and edits go by index into kGoodLevel: children 0 to 4 are PoseBe, PoseWin, Items,
    // Slots and Hints, and under Slots 0 is Head and 1 is Nose. Adding or reordering anything
    // there shifts both the edits and the expected paths.
    const Case cases[] = {
        {"no Level component", [](Json& l) { l["components"].erase(0); }, "/", "has no Level component"},
        {"a second Level component",
         [](Json& l) {
             // Appended after PoseBe's SpriteRenderer, so the extra component is at index 1, and
             // the problem is on it rather than on the root's own Level.
             l["children"][0]["components"].push_back({{"type", "Level"}});
         },
         "/children/0/components/1", "second Level component"},
        {"a slot with no collider",
         [](Json& l) { l["children"][3]["children"][0]["children"][0]["components"] = Json::array(); },
         "/children/3/children/0", "no 2D collider"},
        {"a collider two levels down",
         [](Json& l) {
             Json& head = l["children"][3]["children"][0];
             // Wraps Hit in a new child, which makes the collider a grandchild of the slot.
             // Colliders count on the slot itself, as on Nose, or on a direct child, as on Head.
             // The right side copies Hit before the old list is replaced.
             head["children"] = {{{"name", "Deep"}, {"children", {head["children"][0]}}}};
         },
         "/children/3/children/0", "no 2D collider"},
        {"a slot too small",
         [](Json& l) {
             // The circle's diameter is 1.0, so scale 1.5 makes it 1.50 across; the good level's
             // scale of 2 makes it 2.00, which passes.
             l["children"][3]["children"][1]["transform"]["scale"] = {1.5, 1.5, 1};
         },
         "/children/3/children/1", "1.50 world units across"},
        {"a collider size that is no number",
         [](Json& l) {
             // A size that cannot be read counts as 1 by 1, so the problem reported is a slot too
             // small, not a parse error.
             l["children"][3]["children"][0]["children"][0]["components"][0]["fields"]["size"] = {"wide",
                                                                                                  "tall"};
         },
         "/children/3/children/0", "1.00 world units across"},
        {"a collider size beyond a float",
         [](Json& l) {
             // 1e300 is a valid double but far above the largest float, about 3.4e38. It is
             // treated like an unreadable size and also counts as 1.
             l["children"][3]["children"][0]["children"][0]["components"][0]["fields"]["size"] = {1e300,
                                                                                                  1e300};
         },
         "/children/3/children/0", "1.00 world units across"},
        {"a target that is no item",
         [](Json& l) {
             // The reference does lead to something in the level, only to a slot instead of an
             // item, so the rule looks at the kind of target and not just at whether it exists.
             l["children"][3]["children"][0]["components"][0]["fields"]["targetItem"] =
                 "@Slots/Nose#ItemInGameSlot";
         },
         "/children/3/children/0/components/0/fields/targetItem", "not an item of this level"},
        {"a target that never reaches the bar",
         [](Json& l) { l["components"][0]["fields"]["itemsShowInUI"].erase(0); },
         "/children/3/children/0/components/0/fields/targetItem", "never reaches the item bar"},
        {"a hint step on a slot of no level",
         [](Json& l) {
             // Sock is an item, so the hint's reference leads to something real that is no slot.
             l["children"][4]["children"][1]["components"][0]["fields"]["targetSlot"] =
                 "@Items/Sock#ItemInGame";
         },
         "/children/4/children/1/components/0/fields/targetSlot", "not on a slot of this level"},
        {"a pose for something that is no item",
         [](Json& l) {
             // Changes the second entry and leaves the first, so the index 1 in the expected path
             // shows that the faulty entry itself is named.
             l["children"][3]["children"][0]["components"][0]["fields"]["poseHandles"][1]["item"] = "@PoseBe";
         },
         "/children/3/children/0/components/0/fields/poseHandles/1/item", "not for an item of this level"},
        {"a picture that is not there",
         [](Json& l) { l["children"][0]["components"][0]["fields"]["sprite"] = "Sprites/L/gone.svg"; },
         "/children/0/components/0/fields/sprite", "Sprites/L/gone.svg, which is not there"},
        {"a sound that is not there",
         [](Json& l) { l["components"][1]["fields"]["winSound"] = "Sounds/gone.wav"; },
         "/components/1/fields/winSound", "Sounds/gone.wav, which is not there"},
        {"a bar item too small",
         [](Json& l) {
             // Sock is used because it is no slot's target and has no pose, so only the bar's size
             // rule is touched. Its sprite reference is changed, not the file, and Hat keeps its
             // item.svg.
             l["children"][2]["children"][2]["components"][0]["fields"]["sprite"] = "Sprites/L/tiny.svg";
         },
         "/children/2/children/2/components/0/fields/sprite", "1.00 world units across in the bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json level = Json::parse(kGoodLevel);
        c.breakIt(level);
        // Exactly one problem is expected, so a break that also set off another rule would fail
        // here. The count is fatal because the first problem is read next.
        const auto problems = Check(level);
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].path + " " + problems[1].text);
        EXPECT_EQ(problems[0].file, "Levels/Level_1.json");
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].text.find(c.says), std::string::npos) << problems[0].text;
    }
}

// The good level with arrows and pictures where the player aims: Head's arrow in its collider and its
// hat pose drawing the hat (over a whole new character, which does not count), Nose moved aside with
// its arrow in its circle and the carrot drawn by its icon (at the slot's own size).
Json AimedLevel() {
    Json l = Json::parse(kGoodLevel);
    Json& head = l["children"][3]["children"][0];
    // Becomes Head's child 1, after Hit. At y = 0.5 it lies inside the 2.0 by 1.6 box, which
    // reaches 0.8 above its centre.
    head["children"].push_back({{"name", "Arrow"}, {"transform", {{"position", {0.0, 0.5, 0.0}}}}});
    head["components"][0]["fields"]["arrow"] = "@Slots/Head/Arrow";
    // Entry 0 is the pose for Hat, which is also Head's target.
    head["components"][0]["fields"]["poseHandles"][0]["pose"] = "@PoseBe/HatOn";
    // Body's picture is 10.8 by 16 units and could never fit in a slot, so this level passes only
    // because such a picture is left out. Art is 1.3 by 0.6 at y = 0.3, which spans 0.65 to each
    // side and 0 to 0.6 upwards, inside Head's box.
    l["children"][0]["children"] = Json::array(
        {{{"name", "HatOn"},
          {"active", false},
          {"children",
           {{{"name", "Body"},
             {"components",
              {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "Sprites/L/before.svg"}}}}}}},
            {{"name", "Art"},
             {"transform", {{"position", {0.0, 0.3, 0.0}}}},
             {"components",
              {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "Sprites/L/item.svg"}}}}}}}}}}});
    Json& nose = l["children"][3]["children"][1];
    // Without the move both slots would sit at the origin with overlapping colliders. At x = 4
    // Nose's circle, of radius 0.5 times scale 2, covers x from 3 to 5, while Head's box ends at
    // 1.
    nose["transform"]["position"] = {4.0, 0.0, 0.0};
    // Local values are doubled by Nose's scale: the arrow stands 0.4 above the centre and the
    // icon's 0.5 comes out as 1. The icon has no sprite of its own; what gets measured is the
    // picture of the slot's target, the carrot.
    nose["children"] = Json::array({{{"name", "Arrow"}, {"transform", {{"position", {0.0, 0.2, 0.0}}}}},
                                    {{"name", "Icon"},
                                     {"transform", {{"scale", {0.5, 0.5, 1.0}}}},
                                     {"components", {{{"type", "SpriteRenderer"}}}}}});
    nose["components"][0]["fields"]["arrow"] = "@Slots/Nose/Arrow";
    nose["components"][0]["fields"]["icon"] = "@Slots/Nose/Icon#SpriteRenderer";
    return l;
}

TEST_F(LevelCheckTest, ADropOnTheArrowOrOnWhatTheSlotShowsLandsInThatSlot) {
    // The aimed level has to be free of problems before the cases below can blame their own edit.
    // Each problem is listed on its own rather than counted.
    for (const auto& p : Check(AimedLevel())) ADD_FAILURE() << p.path << ": " << p.text;
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* path;
        const char* says;
    };
    // Design pixels start at the top left of a 1080 by 1920 screen, with the world origin at (540,
    // 960) and 100 pixels to a unit. An arrow 1.2 up is therefore at 960 - 120 = 840.
    const Case cases[] = {
        {"an arrow above its slot's collider",
         [](Json& l) {
             l["children"][3]["children"][0]["children"][1]["transform"]["position"] = {0.0, 1.2, 0.0};
         },
         "/children/3/children/0",
         "the arrow of slot \"Head\" is centred at (540, 840) in design pixels, outside"},
        {"a pose picture standing out of the collider",
         [](Json& l) {
             // Art now spans x from 0.25 to 1.55, past the box's edge at 1.0.
             l["children"][0]["children"][0]["children"][1]["transform"]["position"] = {0.9, 0.3, 0.0};
         },
         "/children/3/children/0", "the collider of slot \"Head\" misses part of Sprites/L/item.svg"},
        {"the item drawn by the icon standing out of the collider",
         [](Json& l) {
             // Doubled by the slot's scale, this puts the icon's centre one unit to the side,
             // right on the rim of the circle.
             l["children"][3]["children"][1]["children"][1]["transform"]["position"] = {0.5, 0.0, 0.0};
         },
         "/children/3/children/1", "the collider of slot \"Nose\" misses part of emoji:1F955"},
        {"an arrow in another slot's collider",
         [](Json& l) {
             // Scaled by 2 this is (-4, 0.4), and from Nose at x = 4 it comes to (0, 0.4) in the
             // world: inside Head's box and at (540, 920) in design pixels.
             l["children"][3]["children"][1]["children"][0]["transform"]["position"] = {-2.0, 0.2, 0.0};
         },
         "/children/3/children/1",
         "the arrow of slot \"Nose\" at (540, 920) lies in the collider of slot \"Head\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json level = AimedLevel();
        c.breakIt(level);
        // An arrow moved into another slot is out of its own as well: each problem is on the moved slot.
        const auto problems = Check(level);
        ASSERT_FALSE(problems.empty());
        // The edit may raise several problems in any order, so each has to be on the expected slot
        // while just one of them needs the expected words.
        bool said = false;
        for (const auto& p : problems) {
            EXPECT_EQ(p.file, "Levels/Level_1.json");
            EXPECT_EQ(p.path, c.path) << p.text;
            said = said || p.text.find(c.says) != std::string::npos;
        }
        EXPECT_TRUE(said) << problems[0].text;
    }
}

TEST_F(LevelCheckTest, EveryShippedLevelLetsThePlayerAimAtArrowsAndTargets) {
    // Undoes the fixture's switch for this test. CheckAll is given the root as an argument, and
    // Resources has to point at the same tree.
    Resources::SetRoot(savedRoot);
    for (const auto& p : LevelCheck::CheckAll(savedRoot))
        ADD_FAILURE() << p.file << ": " << p.path << ": " << p.text;
}

TEST_F(LevelCheckTest, EveryLevelThereIsNeedsACaption) {
    // Level 2's caption is empty and level 4 has none; level 5 is not there, so it needs none.
    Check(Json::parse(kGoodLevel), 2);
    Check(Json::parse(kGoodLevel), 3);
    // By now levels 2, 3 and 4 are in the tree. Level 3 has a caption, so two problems remain:
    // entry 1, which is empty, and entry 3, which lies past the end of the three-entry list but is
    // still named by the path it would have.
    const auto problems = Check(Json::parse(kGoodLevel), 4);
    ASSERT_EQ(problems.size(), 2u);
    for (size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].file, "Scenes/Main.json");
    EXPECT_EQ(problems[0].path, "/roots/0/components/0/fields/levelCaptions/1");
    EXPECT_EQ(problems[1].path, "/roots/0/components/0/fields/levelCaptions/3");
    EXPECT_EQ(problems[1].text, "level 4 has no caption");
}

TEST_F(LevelCheckTest, TwoLevelsNeverShareACaption) {
    // Level 3 repeats level 1's caption; only the later level is named.
    Write("Scenes/Main.json",
          R"({ "roots": [ { "name": "GameController", "components": [ { "type": "GameController",
                   "fields": { "levelCaptions": ["Dress the snowman", "Feed the pets", "Dress the snowman"] } } ] } ] })");
    // All three levels are written before the result is read, since a caption counts only for a
    // level that is there. Level 2 has a caption of its own and stays out of the result.
    Check(Json::parse(kGoodLevel), 1);
    Check(Json::parse(kGoodLevel), 2);
    const auto problems = Check(Json::parse(kGoodLevel), 3);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "Scenes/Main.json");
    EXPECT_EQ(problems[0].path, "/roots/0/components/0/fields/levelCaptions/2");
    EXPECT_EQ(problems[0].text, "level 3's caption \"Dress the snowman\" is level 1's too");
}

TEST_F(LevelCheckTest, EveryCaptionFitsOnOneLineOfItsBox) {
    // The gameplay screen's caption: 46 px bold in a 640 x 90 box, shrinking down to 34 px.
    Write("Scenes/Main.json", R"({ "roots": [
      { "name": "GameController", "components": [ { "type": "GameController", "fields": { "levelCaptions": [
          "Dress the snowman", "Get every single one of the animals of the zoo ready for the big winter parade"
      ] } } ] },
      { "name": "Canvas", "components": [ { "type": "CanvasScaler", "fields": { "referenceResolution": [1080, 1920] } } ],
        "children": [ { "name": "GamePlay",
          "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                          { "type": "GamePlay", "fields": { "textLevelCaption": "@Canvas/GamePlay/Caption/Text#Text" } } ],
          "children": [ { "name": "Caption", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [720, 96] } } ],
            "children": [ { "name": "Text", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [640, 90] } },
              { "type": "Text", "fields": { "fontSize": 46, "fontStyle": "Bold", "bestFit": true, "minFontSize": 34 } } ] } ] } ] } ] } ] })");
    // This main scene has a canvas with a caption text to measure against. The fixture's own scene
    // has only the GameController, and the good level passes there, so without such a box no width
    // is reported.
    Check(Json::parse(kGoodLevel), 1);
    const auto problems = Check(Json::parse(kGoodLevel), 2);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "Scenes/Main.json");
    EXPECT_EQ(problems[0].path, "/roots/0/components/0/fields/levelCaptions/1");
    // Only the level and the box width of 640 are matched, because the measured width of the text
    // depends on the font. Level 1's short caption fits, so the single problem is level 2's, which
    // is too long even at 34 px.
    EXPECT_NE(problems[0].text.find("level 2's caption"), std::string::npos) << problems[0].text;
    EXPECT_NE(problems[0].text.find("holds 640"), std::string::npos) << problems[0].text;
}

}  // namespace
