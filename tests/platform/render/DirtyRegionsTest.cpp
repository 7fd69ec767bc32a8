// A partial redraw draws only a few disjoint regions around what changed: the regions are gathered
// soundly (never overlapping, never many), and the window's picture after each partial frame is the
// same, byte for byte, as the whole frame drawn afresh, on the busiest screen there is: the win
// screen's celebration, drawn over a kept picture of the level beneath it.
#include <gtest/gtest.h>

#include <cstring>

#include "core/LocalStorage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/DirtyRegions.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/PlaySession.h"

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x 0 to 10
// beside x 10 to 20, 10 < 10 is false.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Tests pixel by pixel because several regions together may cover a box that none of them contains
// alone. An empty box counts as covered.
bool Covers(const std::vector<SDL_Rect>& regions, const SDL_Rect& box) {
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            bool in = false;
            for (const SDL_Rect& r : regions)
                in = in || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            if (!in) return false;
        }
    return true;
}

TEST(DirtyRegionsTest, TilesAndJoinedRunsAreDisjointAndCoverEveryBox) {
    struct Case {
        const char* what;
        std::vector<SDL_Rect> boxes;
        size_t most;  // regions at most once joined
    };
    std::vector<SDL_Rect> scattered;
    // The remainders scatter the boxes the same way on every run: i = 15 gives x = 555 % 520 = 35
    // and y = 1365 % 940 = 425.
    for (int i = 0; i < 200; ++i) scattered.push_back({(i * 37) % 520, (i * 91) % 940, 12, 12});
    const std::vector<Case> cases = {
        {"far apart stay apart", {{0, 0, 20, 20}, {400, 800, 20, 20}}, 2},
        {"overlapping boxes share tiles", {{0, 0, 100, 100}, {50, 50, 100, 100}}, 3},
        {"a tall column is one region", {{32, 0, 16, 400}}, 1},
        {"off the top-left edge", {{-20, -20, 30, 30}}, 1},
        {"empty boxes vanish", {{10, 10, 0, 5}, {10, 10, 5, 0}}, 0},
        {"confetti over the frame", scattered, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SDL_Rect> tiles = DirtyRegions::Tiles(c.boxes);
        const std::vector<SDL_Rect> regions = DirtyRegions::Joined(tiles);
        EXPECT_LE(regions.size(), c.most);
        // Both lists are checked, since joining could make overlapping regions out of disjoint
        // tiles.
        for (const auto* list : {&tiles, &regions})
            for (size_t i = 0; i < list->size(); ++i)
                for (size_t j = i + 1; j < list->size(); ++j) EXPECT_FALSE(Overlap((*list)[i], (*list)[j]));
        // Joined regions must come from top to bottom; equal y is allowed.
        for (size_t i = 1; i < regions.size(); ++i) EXPECT_LE(regions[i - 1].y, regions[i].y);
        for (SDL_Rect b : c.boxes) {
            SDL_Rect inside{0, 0, 2000, 2000};
            // Only the part at non-negative coordinates has to be covered: {-20, -20, 30, 30} is
            // clipped to {0, 0, 10, 10}. Empty boxes do not intersect and are skipped.
            if (SDL_IntersectRect(&b, &inside, &b)) {
                EXPECT_TRUE(Covers(regions, b));
            }
        }
    }
}

TEST(DirtyRegionsTest, PartialFramesOfTheWinScreenEqualWholeFrames) {
    Log::SetEcho(false);
    AudioDevice::PreferSilent(true);
    TempFolder dir;
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    // The store becomes current before the engine exists and is cleared after the engine's scope
    // ends, so the game uses the temporary folder throughout.
    store.MakeCurrent();
    {
        Engine engine;
        Renderer2D& window = engine.AddSystem<Renderer2D>(270, 480);
        window.skipUnchanged = true;
        window.SetDrawsPartially(true);
        engine.SetDrawingEnabled(true);
        PlaySession session(engine);
        ASSERT_TRUE(session.Started());
        ASSERT_TRUE(session.Open(1));
        ASSERT_TRUE(LevelSolver(engine).Solve(SolveMode::Explore).won);
        ASSERT_TRUE(session.WaitForWinScreen());
        // This reference renderer has the same size but is not added to the engine, so it draws
        // only when DrawFrame is called below and keeps its default settings.
        Renderer2D whole(270, 480);
        int partial = 0, fromKept = 0;
        for (int frame = 0; frame < 90; ++frame) {
            engine.Step(engine.fixedStep);
            // A frame without regions was no partial redraw, so there is nothing to compare.
            if (window.LastRegions().empty()) continue;
            ++partial;
            if (window.LastKeptCalls() > 0) ++fromKept;
            whole.DrawFrame();
            const SDL_Surface* a = window.Surface();
            const SDL_Surface* b = whole.Surface();
            // The pitches must match first, because memcmp runs over whole rows of pitch bytes in
            // both surfaces.
            ASSERT_EQ(a->pitch, b->pitch);
            ASSERT_EQ(0, std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * size_t(a->h)))
                << "frame " << frame << " differs after a partial redraw";
        }
        // These minimums stop the test from passing when the loop skipped nearly every frame.
        EXPECT_GT(partial, 30);   // the celebration keeps changing, in parts
        EXPECT_GT(fromKept, 30);  // over the level's picture, kept once
        // The scene is emptied while the engine, session and store still exist, and the reset
        // keeps pointer state from reaching later tests.
        engine.GetScene().Clear();
        Pointer::Reset();
    }
    SettingsStore::ClearCurrent();
    Log::SetEcho(true);
}

}  // namespace
