/*
 * Builds lists of poses from the loaded rigs and turns each list into one PNG. WriteAll loads both
 * skeletons, fills vectors of cells and hands each one to Write, counting the calls that fail.
 * Write sets up a scene for one frame's worth of cells at a time, places each rig so that it is
 * drawn inside its own cell, draws the frame once and copies the cells to a sheet that may be
 * taller than a frame. Placing and copying must use the same slot arithmetic, or the pictures are
 * cut at the wrong edges.
 */
#include "tools/posesheet/RigSheet.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/content/Template.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrameW = 1080, kFrameH = 1920;
constexpr const char* kCharacter = "Skeletons/Character/Character";
constexpr const char* kPet = "Skeletons/Pet/Pet";

// Null when the text does not parse. Callers join the rig path into the JSON as it is, so the path
// must hold no quote or backslash.
SceneObject* Make(const std::string& json) {
    auto t = Template::Parse("RigSheet", json);
    return t ? t->Instantiate() : nullptr;
}

}  // namespace

bool RigSheet::Write(const std::string& file, const std::vector<Cell>& cells, int columns, int cellWidth,
                     int cellHeight, float zoom, int footPixels) {
    if (cells.empty() || columns <= 0) return false;
    // A row has to fit in the frame, so the sheet can get fewer columns than asked for: 270 pixel
    // cells allow 1080 / 270 = 4. A cell must be 1 to 1080 wide and 1 to 1920 high, so that a page
    // holds at least one cell and the page loop advances.
    const int perRow = std::min(columns, kFrameW / cellWidth);
    const int rowsPerPage = kFrameH / cellHeight;
    const int perPage = perRow * rowsPerPage;
    // Rounds up, so a part-filled last row still gets its height: 5 cells in 2 columns give (5 +
    // 1) / 2 = 3 rows.
    const int rows = (int(cells.size()) + perRow - 1) / perRow;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(
        SDL_CreateRGBSurfaceWithFormat(0, perRow * cellWidth, rows * cellHeight, 32,
                                       SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!sheet) return false;
    // Cells of 540 x 600 go 2 across and 3 down, so each pass takes 6 of them. The engine and
    // renderer are made anew for each page.
    for (size_t first = 0; first < cells.size(); first += size_t(perPage)) {
        Engine engine;
        Renderer2D renderer(kFrameW, kFrameH);
        // The orthographic size is half the height seen, in world units. At zoom 220 it is 960 /
        // 220 = 4.36, which makes one unit 220 pixels.
        SceneObject* cam = Make(
            R"({ "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera",
            "fields": { "orthographicSize": )" +
            std::to_string(kFrameH / 2.0f / zoom) + R"(, "backgroundColor": [0.99, 0.93, 0.84, 1] } } ] })");
        if (!cam) return false;
        const size_t last = std::min(cells.size(), first + size_t(perPage));
        for (size_t i = first; i < last; ++i) {
            const Cell& c = cells[i];
            // The place on this page, not on the whole sheet.
            const int slot = int(i - first);
            SceneObject* o = Make(R"({ "name": "Rig", "components": [ { "type": "SkeletonAnimation",
                "fields": { "skeletonDataAsset": ")" +
                                  c.rig + R"(" } } ] })");
            auto* anim = o ? o->GetComponent<SkeletonAnimation>() : nullptr;
            if (!anim || !anim->Skeleton()) return false;
            // Centre of the cell across, and the foot line up from its bottom. Slot 3 of 540 x 600
            // cells with 90 foot pixels is at (810, 1110). The next step moves the zero point to
            // the middle of the frame and turns y upwards: (1.23, -0.68) at zoom 220.
            const float px = float((slot % perRow) * cellWidth + cellWidth / 2);
            const float py = float((slot / perRow + 1) * cellHeight - footPixels);
            const glm::vec3 at((px - kFrameW / 2.0f) / zoom, (kFrameH / 2.0f - py) / zoom, 0.0f);
            o->transform.localPosition = at;
            if (c.withPet) {
                SceneObject* pet =
                    Make(R"({ "name": "Pet", "components": [ { "type": "SkeletonAnimation",
                    "fields": { "skeletonDataAsset": ")" +
                         std::string(kPet) + R"(", "animationName": "love", "loop": true } } ] })");
                if (!pet) return false;
                // Each goes half a unit from the cell's centre, so the pair stays centred; the
                // negative x scale mirrors the rig.
                pet->transform.localPosition = at - glm::vec3(0.5f, 0.0f, 0.0f);
                o->transform.localPosition = at + glm::vec3(0.5f, 0.0f, 0.0f);
                o->transform.localScale = glm::vec3(-1.0f, 1.0f, 1.0f);
                if (auto* petAnim = pet->GetComponent<SkeletonAnimation>();
                    petAnim && petAnim->AnimationState()) {
                    // The pet is moved on by the same time as the rig, so both are caught at one
                    // moment.
                    petAnim->AnimationState()->Update(c.time);
                    petAnim->UpdatePose();
                }
            }
            if (!c.skin.empty()) anim->skeleton->SetSkin(c.skin);
            if (!c.hat.empty()) anim->skeleton->SetAttachment("hat", c.hat);
            // With no animation named, the rig keeps the pose it has without one.
            if (auto* state = anim->AnimationState(); state && !c.animation.empty()) {
                state->SetAnimation(0, c.animation, true);
                state->Update(c.time);
            }
            // Comes after the skin, hat and time are set, so that the pose is worked out from all
            // three.
            anim->UpdatePose();
        }
        renderer.DrawFrame();
        for (size_t i = first; i < last; ++i) {
            const int slot = int(i - first);
            // Two pixels are left off the right and bottom, which leaves a gap between neighbours
            // on the sheet.
            SDL_Rect src{(slot % perRow) * cellWidth, (slot / perRow) * cellHeight, cellWidth - 2,
                         cellHeight - 2};
            // The target counts from the start of the sheet. Cell 7 with 6 to a page is read at
            // (540, 0) and lands at (540, 1800). A blit ignores the target's width and height, so
            // they stay 0.
            SDL_Rect at{int(i % size_t(perRow)) * cellWidth, int(i / size_t(perRow)) * cellHeight, 0, 0};
            SDL_BlitSurface(renderer.Surface(), &src, sheet.get(), &at);
        }
    }
    std::string error;
    if (!PngFile::Write(sheet.get(), file, error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

// Returns 1 when a skeleton does not load, otherwise the number of sheets that failed. One failure
// does not stop the sheets after it.
int RigSheet::WriteAll(const std::string& folder) {
    const fs::path out = folder;
    fs::create_directories(out);
    Engine loader;
    auto character = SkeletonData::Load(kCharacter);
    auto pet = SkeletonData::Load(kPet);
    if (!character || !pet) return 1;
    int failed = 0;
    // Each animation at six moments of its loop.
    for (const Animation& a : character->Animations()) {
        std::vector<Cell> cells;
        // The end of the loop is left out because it shows the start again: a 1.2 second animation
        // is taken at 0, 0.2 and so on up to 1.0.
        for (int k = 0; k < 6; ++k)
            cells.push_back({kCharacter, a.name, a.duration * float(k) / 6.0f, "", ""});
        failed += !Write((out / ("character_" + a.name + ".png")).string(), cells, 2, 540, 600, 220.0f, 90);
    }
    // Every skin, standing and mid-stride.
    std::vector<Cell> skins;
    for (const SkinData& s : character->Skins()) {
        if (s.name == "default") continue;
        // Two cells per skin in six columns put three skins on a row, each pair side by side.
        skins.push_back({kCharacter, "idle", 0.0f, s.name, ""});
        skins.push_back({kCharacter, "move", 0.2f, s.name, ""});
    }
    failed += !Write((out / "character_skins.png").string(), skins, 6, 180, 240, 130.0f, 30);
    // Every hat in every animation, hat n on skin n.
    for (const Animation& a : character->Animations()) {
        std::vector<Cell> cells;
        for (int h = 1; h <= 12; ++h)
            cells.push_back({kCharacter, a.name, a.duration * 0.3f, "skin_" + std::to_string(h),
                             "hat_" + std::to_string(h)});
        failed += !Write((out / ("hats_" + a.name + ".png")).string(), cells, 4, 270, 420, 160.0f, 50);
    }
    // Stays empty when the character has no "love_pet"; Write refuses an empty list, so that
    // counts as a failed sheet.
    std::vector<Cell> petting;
    if (const Animation* love = character->FindAnimation("love_pet"))
        for (int k = 0; k < 4; ++k)
            petting.push_back({kCharacter, love->name, love->duration * float(k) / 4.0f, "", "", true});
    failed += !Write((out / "character_with_pet.png").string(), petting, 2, 540, 500, 220.0f, 90);
    // Four moments in four columns, so each row is one animation.
    std::vector<Cell> pets;
    for (const Animation& a : pet->Animations())
        for (int k = 0; k < 4; ++k) pets.push_back({kPet, a.name, a.duration * float(k) / 4.0f, "", ""});
    failed += !Write((out / "pet.png").string(), pets, 4, 270, 300, 250.0f, 60);
    return failed;
}
