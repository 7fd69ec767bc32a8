// posesheet: draws every pose of levels for the eye. `posesheet OUT_DIR N...` writes
// OUT_DIR/level_N.png: the level as it opens, then for each item the picture with that item's pose
// shown in every slot at once (a slot without a pose for it keeps its default), then the win picture.
// `posesheet --rigs OUT_DIR` draws the character and pet rigs instead (RigSheet.h).
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "tools/posesheet/RigSheet.h"
#include "tools/solver/PlaySession.h"

namespace fs = std::filesystem;

namespace {

// The band of 1080 x 1400 has the same shape as a thumbnail of 432 x 560: both sides shrink to
// 0.4.
constexpr int kTop = 160, kHeight = 1400;  // the scene band of the 1080 x 1920 frame
constexpr int kThumbW = 432, kThumbH = 560, kColumns = 4;

// Runs whole fixed steps until at least `seconds` have passed. With a step of 0.02, a call for
// 0.05 runs three.
void Step(Engine& engine, double seconds) {
    for (double t = 0; t < seconds; t += engine.fixedStep) engine.Step(engine.fixedStep);
}

// Each call undoes the one before: all poses of a slot are hidden first, then one is shown. The
// first handle for the item wins when a slot has several.
void ShowItemEverywhere(Level* level, ItemInGame* item) {
    for (auto& ref : level->slots) {
        ItemInGameSlot* slot = ref.Get();
        if (!slot) continue;
        const PoseHandle* found = nullptr;
        for (auto& h : slot->poseHandles) {
            h.Hide();
            if (!found && h.item.Get() == item) found = &h;
        }
        // A handle that names the item but has no pose counts as no match, and the slot falls back
        // to its default.
        if (found && found->pose.Get()) {
            if (slot->defaultPose.Get()) slot->defaultPose->SetActive(false);
            found->Show();
        } else if (slot->defaultPose.Get()) {
            slot->defaultPose->SetActive(true);
        }
        if (slot->arrow.Get()) slot->arrow->SetActive(false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: posesheet OUT_DIR N... | posesheet --rigs OUT_DIR\n");
        return 2;
    }
    // Both forms need at least two arguments, so the check above serves them both. The flag is
    // only recognised in first place.
    if (std::string(argv[1]) == "--rigs") {
        AudioDevice::PreferSilent(true);
        return RigSheet::WriteAll(argv[2]) == 0 ? 0 : 1;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    // mkdtemp fills in the X's in place, so from here on `pattern` is the name of the new folder.
    // The settings go there, which starts the run from an empty store.
    std::string pattern = (fs::temp_directory_path() / "slotfit-poses-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    AudioDevice::PreferSilent(true);
    SettingsStore store;
    store.Open(pattern);
    // Done before the session is made, so that the session already runs with this store.
    store.MakeCurrent();
    Engine engine;
    PlaySession session(engine);
    if (!session.Started()) return 1;
    Renderer2D renderer(1080, 1920);
    for (int a = 2; a < argc; ++a) {
        // Text that is no number becomes 0. A level that does not open is skipped and the others
        // are still drawn.
        const int n = std::atoi(argv[a]);
        Level* level = session.Open(n);
        if (!level) continue;
        Step(engine, 0.5);
        level->HideHint();
        std::vector<ItemInGame*> items;
        // Follows each bar item through what it swaps to, so the later forms get a cell as well,
        // right after the one they come from. The chain has to end in an item without a swap.
        for (auto& r : level->itemsShowInUI) {
            for (ItemInGame* i = r.Get(); i; i = i->swapTo.Get()) items.push_back(i);
        }
        if (level->specialSlot.Get() && level->specialSlot->targetItem.Get())
            items.push_back(level->specialSlot->targetItem.Get());
        // The opening picture and the win picture are the two extra cells. Six items make 8 cells,
        // and (8 + 3) / 4 = 2 rows.
        const int count = int(items.size()) + 2;
        const int rows = (count + kColumns - 1) / kColumns;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(
            SDL_CreateRGBSurfaceWithFormat(0, kColumns * kThumbW, rows * kThumbH, 32,
                                           SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface);
        // The grey shows in the margins and in cells nothing is put in, such as the last one of a
        // level without a win pose.
        SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 40, 40));
        // Draws the scene as it is now into cell `index`, so the scene must be changed and stepped
        // before the call. Index 5 is column 1, row 1, and starts at (434, 562) inside its 2 pixel
        // margin.
        auto put = [&](int index) {
            renderer.DrawFrame();
            std::string error;
            // Being set is enough, whatever the value; the full frame is then also written to a
            // file of its own.
            if (std::getenv("POSESHEET_FRAMES"))
                PngFile::Write(
                    renderer.Surface(),
                    (out / ("level_" + std::to_string(n) + "_" + std::to_string(index) + ".png")).string(),
                    error);
            SDL_Rect src{0, kTop, 1080, kHeight};
            SDL_Rect at{(index % kColumns) * kThumbW + 2, (index / kColumns) * kThumbH + 2, kThumbW - 4,
                        kThumbH - 4};
            SDL_BlitScaled(renderer.Surface(), &src, sheet.get(), &at);
        };
        put(0);
        for (size_t i = 0; i < items.size(); ++i) {
            ShowItemEverywhere(level, items[i]);
            // A short run lets the engine take in the switched objects before they are drawn.
            Step(engine, 0.05);
            // The sheet has no labels, so this line tells which item a cell shows. Cell 0 is the
            // opening picture.
            std::printf("level %d cell %zu: %s\n", n, i + 1, items[i]->sceneObject()->name.c_str());
            put(int(i) + 1);
        }
        if (level->PoseWin.Get()) {
            level->PoseWin->SetActive(true);
            if (level->PoseBe.Get()) level->PoseBe->SetActive(false);
            Step(engine, 0.05);
            // The win picture has the last index, straight after the items.
            put(count - 1);
        }
        std::string error;
        PngFile::Write(sheet.get(), (out / ("level_" + std::to_string(n) + ".png")).string(), error);
    }
    // With an error code given, remove_all does not throw, so a folder that cannot be removed does
    // not end the run.
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return 0;
}
