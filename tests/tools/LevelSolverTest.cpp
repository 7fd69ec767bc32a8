// The solver plays through the real board with the pointer only: small made-up levels where the bar
// gives nothing away (decoys, a reversed bar, an item that turns into another), its hint mode, and
// every level that ships, won by exploring and by its hints alone.
#include <gtest/gtest.h>

#include "core/LocalStorage.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/check/LevelCheck.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "tests/support/BoardScene.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/PlaySession.h"

namespace {

using Json = nlohmann::json;

// A level of the board's test scene: slots side by side, each with its target; the bar in the given
// order; `swaps` turns an item into another once it sits in its own slot; hints over `hintSlots`.
struct MadeLevel {
    std::vector<std::pair<std::string, std::string>> slots;  // slot name, target item
    std::vector<std::string> bar;
    std::vector<std::pair<std::string, std::string>> swaps;  // item, what it turns into
    std::vector<std::string> hintSlots;
};

std::string ItemRef(const std::string& name) {
    return "@Items/" + name + "#ItemInGame";
}

std::string Build(const MadeLevel& m) {
    std::set<std::string> names(m.bar.begin(), m.bar.end());
    for (const auto& [slot, target] : m.slots) names.insert(target);
    for (const auto& [from, to] : m.swaps) names.insert(to);
    Json items = Json::array();
    for (const std::string& n : names) {
        Json fields = {{"itemSpr", "@Items/" + n + "#SpriteRenderer"}};
        for (const auto& [from, to] : m.swaps)
            if (from == n) fields["swapTo"] = ItemRef(to);
        items.push_back(
            {{"name", n},
             {"active", false},
             {"components",
              {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "Sprites/Test/disc_red.svg"}}}},
               {{"type", "ItemInGame"}, {"fields", fields}}}}});
    }
    Json slots = Json::array(), slotRefs = Json::array();
    for (size_t i = 0; i < m.slots.size(); ++i) {
        const auto& [name, target] = m.slots[i];
        const float x = -3.0f + 3.0f * float(i);
        slots.push_back(
            {{"name", name},
             {"transform", {{"position", {x, 2.0f, 0.0f}}}},
             {"components",
              {{{"type", "ItemInGameSlot"},
                {"fields",
                 {{"arrow", "@Slots/" + name + "/Arrow"},
                  {"icon", "@Slots/" + name + "/Icon#SpriteRenderer"},
                  {"targetItem", ItemRef(target)}}}}}},
             {"children",
              {{{"name", "Hit"},
                {"components",
                 {{{"type", "BoxCollider2D"}, {"fields", {{"size", {2.0, 2.0}}, {"isTrigger", true}}}}}}},
               // The arrow sits in the upper part of the slot's collider, as in the real levels.
               {{"name", "Arrow"}, {"transform", {{"position", {0.0, 0.7, 0.0}}}}},
               {{"name", "Icon"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}});
        slotRefs.push_back("@Slots/" + name + "#ItemInGameSlot");
    }
    Json hints = Json::array(), hintRefs = Json::array();
    for (size_t i = 0; i < m.hintSlots.size(); ++i) {
        const std::string step = "Step" + std::to_string(i + 1);
        hints.push_back({{"name", step},
                         {"active", false},
                         {"components",
                          {{{"type", "Hint"},
                            {"fields", {{"targetSlot", "@Slots/" + m.hintSlots[i] + "#ItemInGameSlot"}}}}}}});
        hintRefs.push_back("@Hints/" + step + "#Hint");
    }
    Json bar = Json::array();
    for (const std::string& n : m.bar) bar.push_back(ItemRef(n));
    Json level = {{"name", "Made"},
                  {"components",
                   {{{"type", "Level"},
                     {"fields",
                      {{"inputManager", "@#InputManager"},
                       {"PoseBe", "@PoseBe"},
                       {"PoseWin", "@PoseWin"},
                       {"itemsShowInUI", bar},
                       {"slots", slotRefs},
                       {"hints", hintRefs}}}},
                    {{"type", "InputManager"}}}},
                  {"children",
                   {{{"name", "PoseBe"}},
                    {{"name", "PoseWin"}, {"active", false}},
                    {{"name", "Items"}, {"children", items}},
                    {{"name", "Slots"}, {"children", slots}},
                    {{"name", "Hints"}, {"children", hints}}}}};
    return level.dump();
}

class SolverBoardTest : public BoardScene {
  protected:
    // As in the game, the UI's rectangles follow their layout every frame.
    void SetUp() override {
        BoardScene::SetUp();
        UIPointerDispatcher::Install(engine);
    }
};

TEST_F(SolverBoardTest, ExploringWinsLevelsWhoseBarGivesNothingAway) {
    struct Case {
        const char* name;
        MadeLevel level;
        int fewest;
    };
    const std::vector<Case> cases = {
        {"bar in reverse with a decoy",
         {{{"A", "a"}, {"B", "b"}, {"C", "c"}}, {"sock", "c", "b", "a"}, {}, {}},
         3},
        {"two decoys before the only right item", {{{"A", "a"}}, {"x", "y", "a"}, {}, {}}, 1},
        {"a seed that becomes the flower for the other slot",
         {{{"Vase", "flower"}, {"Pot", "seed"}}, {"seed", "stone"}, {{"seed", "flower"}}, {}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadBoard(Build(c.level), 5));
        const SolveResult r = LevelSolver(engine).Solve(SolveMode::Explore);
        EXPECT_TRUE(r.won) << r.error;
        EXPECT_TRUE(Board()->winGame());
        EXPECT_EQ(r.fewest, c.fewest);
        EXPECT_GE(r.moves, r.fewest);
        // The bar's order is no help here: the first placement tried is wrong.
        if (c.level.swaps.empty()) {
            EXPECT_GT(r.moves, r.fewest);
        }
    }
}

TEST_F(SolverBoardTest, ExploringStopsWhenNoPlacementWins) {
    // The slot's own item never reaches the bar: every placement fails, and the solver says so.
    ASSERT_TRUE(LoadBoard(Build({{{"A", "a"}, {"B", "b"}}, {"a", "x"}, {}, {}}), 5));
    const SolveResult r = LevelSolver(engine).Solve(SolveMode::Explore);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.error, "every placement was tried");
    EXPECT_FALSE(Board()->winGame());
}

TEST_F(SolverBoardTest, FollowingTheHandWinsInTheFewestMovesOnlyWhenTheStepsCoverTheLevel) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        bool won;
    };
    for (const Case& c : std::vector<Case>{{"every slot, in an order of its own", {"C", "A", "B"}, true},
                                           {"a slot without a step", {"C", "A"}, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadBoard(
            Build({{{"A", "a"}, {"B", "b"}, {"C", "c"}}, {"sock", "c", "b", "a"}, {}, c.steps}), 5));
        Board()->ShowHint();  // the fixture's screen has no hint button to tap
        const SolveResult r = LevelSolver(engine).Solve(SolveMode::Hints);
        EXPECT_EQ(r.won, c.won) << r.error;
        EXPECT_EQ(Board()->winGame(), c.won);
        if (c.won) {
            EXPECT_EQ(r.moves, 3);
        }
        // No guess is made past the last step: the slots the hand showed are all the solver filled.
        if (!c.won) {
            EXPECT_EQ(r.moves, int(c.steps.size()));
        }
    }
}

// Every level that ships, in the real game: won by exploring, and by its hints alone in the fewest
// moves. A level that lands in the assets joins the table at the next build.
class ShippedLevelTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        AudioDevice::PreferSilent(true);
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
        LocalStorage::SetHint(1000);  // hints mode asks the hint button, never a video
    }
    void TearDown() override {
        engine.GetScene().Clear();
        Pointer::Reset();
        SettingsStore::ClearCurrent();
        Log::SetEcho(true);
    }
    TempFolder dir;
    SettingsStore store;
    Engine engine;
};

TEST_P(ShippedLevelTest, IsWonThroughThePointerByExploringAndByItsHints) {
    PlaySession session(engine);
    ASSERT_TRUE(session.Started());
    for (SolveMode mode : {SolveMode::Explore, SolveMode::Hints}) {
        SCOPED_TRACE(mode == SolveMode::Explore ? "exploring" : "hints");
        ASSERT_TRUE(session.Open(GetParam()));
        const SolveResult r = LevelSolver(engine).Solve(mode);
        EXPECT_TRUE(r.won) << r.error;
        EXPECT_GE(r.moves, r.fewest);
        if (mode == SolveMode::Hints) {
            EXPECT_EQ(r.moves, r.fewest);
        }
        EXPECT_TRUE(session.WaitForWinScreen());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest,
                         ::testing::ValuesIn(LevelCheck::ExistingLevels(Resources::Root())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
