/*
 * Plays the game level by level and pastes the drawn frames into PNG sheets. Write opens each
 * level, lets it settle, draws it, has the solver play it and draws it again once won; WriteRooms
 * then does the same for the rooms before and after furnishing. A single renderer serves all
 * frames of a sheet run, so each picture is copied into its Sheet before the next frame is drawn.
 * The rooms come last, as drawing them overwrites the stored last level. Failures are counted and
 * the run goes on, so one bad level still leaves usable sheets.
 */
#include "app/ContactSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "meta/Room.h"
#include "meta/RoomCellView.h"
#include "meta/RoomPopup.h"
#include "platform/i18n/Language.h"
#include "platform/log/Log.h"
#include "platform/render/FontCache.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/Engine.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/PlaySession.h"
#include "ui/UIController.h"

namespace fs = std::filesystem;

namespace {

// Settles what a fresh level shows (its bar, the first hint frame) before the picture.
constexpr double kStartSettle = 0.5;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Null when SDL cannot make the surface; callers test for that. The deleter frees it otherwise.
SurfacePtr MakeSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
}

// A grid of framed thumbnails with a title and a caption under each. Cells are addressed by index,
// left to right and then down, and one that is never filled keeps the background colour.
class Sheet {
  public:
    explicit Sheet(int count, int columns = ContactSheet::kColumns,
                   int thumbWidth = ContactSheet::kThumbWidth, int thumbHeight = ContactSheet::kThumbHeight)
        : columns_(columns), w_(thumbWidth), h_(thumbHeight) {
        // Rounds up, so a part-filled last row gets its space: 7 pictures in 2 columns give (7 +
        // 1) / 2 = 4 rows.
        const int rows = (count + columns_ - 1) / columns_;
        const int cellW = w_ + ContactSheet::kGap;
        const int cellH = h_ + ContactSheet::kLabelHeight + ContactSheet::kGap;
        // Each cell carries the gap to its right and below; the one added here is the left and top
        // margin. At least one row is kept, so a count of 0 still gives a surface with a height.
        surface_ = MakeSurface(columns_ * cellW + ContactSheet::kGap,
                               std::max(1, rows) * cellH + ContactSheet::kGap);
        if (surface_) SDL_FillRect(surface_.get(), nullptr, SDL_MapRGB(surface_->format, 0xf6, 0xea, 0xd3));
    }
    bool Ok() const { return surface_ != nullptr; }

    void Put(int index, SDL_Surface* thumb, int level, const std::string& caption) {
        Put(index, thumb, std::to_string(level), caption);
    }
    void Put(int index, SDL_Surface* thumb, const std::string& title, const std::string& caption) {
        if (!surface_) return;
        // With two columns, index 5 lands in column 1 of row 2, both counted from 0.
        const int col = index % columns_, row = index / columns_;
        const int x = ContactSheet::kGap + col * (w_ + ContactSheet::kGap);
        const int y = ContactSheet::kGap + row * (h_ + ContactSheet::kLabelHeight + ContactSheet::kGap);
        // Filled first and 3 pixels larger on every side, so the thumbnail covers its middle and
        // leaves a border.
        SDL_Rect frame{x - 3, y - 3, w_ + 6, h_ + 6};
        SDL_FillRect(surface_.get(), &frame, SDL_MapRGB(surface_->format, 0x5a, 0x3d, 0x2b));
        if (thumb) {
            // Copies the pixels as they are; with blending on, any transparency in the frame would
            // let the border colour show through. The mode stays set on the caller's surface.
            SDL_SetSurfaceBlendMode(thumb, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y, w_, h_};
            SDL_BlitScaled(thumb, nullptr, surface_.get(), &at);
        }
        // In the run's language, as the player reads them.
        Label(Language::Translate(title), FontStyle::Bold, 28, x, y + h_ + 4);
        Label(Language::Translate(caption), FontStyle::Normal, 20, x, y + h_ + 38);
    }

    bool Save(const std::string& file) const {
        // Stays as the logged reason when there is no surface, because Write is then never called.
        std::string error = "no sheet";
        if (!surface_ || !PngFile::Write(surface_.get(), file, error)) {
            Log::Errorf("Contact sheet: cannot write {}: {}", file, error);
            return false;
        }
        return true;
    }

  private:
    void Label(const std::string& text, FontStyle style, int size, int x, int y) {
        TTF_Font* font = text.empty() ? nullptr : FontCache::Get(style, size);
        if (!font) return;
        // Long captions wrap at the thumbnail's width; what still does not fit is cut.
        SurfacePtr line(
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{0x5a, 0x3d, 0x2b, 0xff}, Uint32(w_)),
            SDL_FreeSurface);
        if (!line) return;
        // Keeps two lines at most: a caption that wraps to three loses its last.
        SDL_Rect src{0, 0, std::min(line->w, w_), std::min(line->h, 2 * TTF_FontLineSkip(font))};
        SDL_Rect at{x, y, src.w, src.h};
        SDL_BlitSurface(line.get(), &src, surface_.get(), &at);
    }

    int columns_, w_, h_;
    // The deleter has to be named even for an empty pointer, as a unique_ptr with a function
    // pointer deleter has no default constructor.
    SurfacePtr surface_{nullptr, SDL_FreeSurface};
};

// Each room as a first setup leaves it, then with the last item of every group placed, the character in
// it; the rooms are opened whatever level the run reached.
bool WriteRooms(Engine& engine, const std::string& file, std::ostream& out) {
    UIController* ui = UIController::Instance.Get();
    RoomPopup* rooms = ui ? ui->roomPopup.Get() : nullptr;
    if (!rooms) {
        out << "Contact sheet: no room screen" << std::endl;
        return false;
    }
    LocalStorage::SetLastLevel(LocalStorage::TotalLevel);
    LocalStorage::SetOpenRoomAtLV5(true);
    // From a level in play, as the tap-to-play popup's room button leads, once the last win has settled.
    if (!PlaySession::OpenLevel(engine, 1)) return false;
    // Six cells for three rooms in two states. The renderer below has the size of a cell, so the
    // frames are pasted without scaling.
    Sheet sheet(6, 2, 2 * ContactSheet::kThumbWidth, 2 * ContactSheet::kThumbHeight);
    Renderer2D renderer(2 * ContactSheet::kThumbWidth, 2 * ContactSheet::kThumbHeight);
    if (!sheet.Ok() || !renderer.Ok()) return false;
    const auto settle = [&engine](double seconds) {
        // Counts game time in fixed steps, rounding up to a whole step.
        for (double t = 0; t < seconds; t += engine.fixedStep) engine.Step(engine.fixedStep);
    };
    const char* names[] = {"Living room", "Bathroom", "Bedroom"};
    settle(4.0);
    for (int id = 1; id <= 3; ++id) {
        rooms->RoomOpenID = id;
        rooms->OnOpen();
        settle(1.0);
        renderer.DrawFrame();
        // The left column shows the first setup and the right one the furnished room: room 2 fills
        // cells 2 and 3, the second row.
        sheet.Put(2 * (id - 1), renderer.Surface(), names[id - 1], "first setup");
        if (Room* room = rooms->CurrentRoom())
            for (const Ref<RoomCellView>& cell : rooms->roomsCellView) {
                if (!cell || cell->RoomID != id) continue;
                // Every cell looks up its own group, but only the group's last member acts. In a
                // group of 4, 5 and 6, cells 4 and 5 are passed over and 6 is placed once. The
                // test for an empty group must come first, since back() needs an element.
                const std::vector<int> group = room->GetItemsIDInsideGroup(cell->CellID);
                if (!group.empty() && group.back() == cell->CellID) rooms->ChangeItemOfRoom(cell.Get(), true);
            }
        settle(1.0);
        renderer.DrawFrame();
        sheet.Put(2 * (id - 1) + 1, renderer.Surface(), names[id - 1], "furnished");
        rooms->OnClose();
        settle(0.1);
    }
    return sheet.Save(file);
}

}  // namespace

// Returns 0 only when every level was opened and won, and both level sheets and the rooms were
// written; otherwise 1, even if some files are there.
int ContactSheet::Write(const std::string& folder, std::ostream& out) {
    std::error_code ec;
    // Given an error_code, this does not throw, and a folder that already exists is no error.
    fs::create_directories(folder, ec);
    if (!PlaySession::WaitUntilStarted(engine_)) {
        out << "Contact sheet: the game did not start" << std::endl;
        return 1;
    }
    GameController* gc = GameController::Instance;
    // Level numbers start at 1 and may have gaps. A picture's place is its index in this list, not
    // its number: without a level 3, level 4 takes index 2.
    std::vector<int> levels;
    for (int n = 1; n <= int(gc->levels.size()); ++n)
        if (gc->LevelExists(n)) levels.push_back(n);

    Sheet start(int(levels.size())), won(int(levels.size()));
    Renderer2D renderer(kThumbWidth, kThumbHeight);
    if (!start.Ok() || !won.Ok() || !renderer.Ok()) {
        out << "Contact sheet: no drawing surface" << std::endl;
        return 1;
    }
    int failed = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int n = levels[i];
        // Level n has its caption at n - 1; a level beyond the end of the list gets an empty one.
        const std::string caption =
            size_t(n - 1) < gc->levelCaptions.size() ? gc->levelCaptions[size_t(n - 1)] : "";
        if (!PlaySession::OpenLevel(engine_, n)) {
            // The level's cell stays blank on both sheets, and the later ones keep their places
            // because the index is `i`.
            ++failed;
            continue;
        }
        for (double t = 0; t < kStartSettle; t += engine_.fixedStep) engine_.Step(engine_.fixedStep);
        renderer.DrawFrame();
        start.Put(int(i), renderer.Surface(), n, caption);

        const SolveResult r = LevelSolver(engine_).Solve(SolveMode::Explore);
        // The win picture is waited for only after a win. On failure the start picture is already
        // on its sheet and stays there.
        if (!r.won || !PlaySession::WaitForWinPicture(engine_)) {
            out << "Level " << n << " not won: " << r.error << std::endl;
            ++failed;
            continue;
        }
        renderer.DrawFrame();
        won.Put(int(i), renderer.Surface(), n, caption);
        out << "Level " << n << " drawn" << std::endl;
    }
    const fs::path dir(folder);
    const std::string startFile = (dir / "levels_start.png").string(),
                      wonFile = (dir / "levels_won.png").string();
    // Both saves run before either result is looked at, so a failure of the first does not cost
    // the second.
    const bool startSaved = start.Save(startFile);
    const bool wonSaved = won.Save(wonFile);
    const std::string roomsFile = (dir / "rooms.png").string();
    if (WriteRooms(engine_, roomsFile, out))
        out << "Contact sheet: the rooms in " << roomsFile << std::endl;
    else
        ++failed;
    if (startSaved && wonSaved) {
        out << "Contact sheet: " << levels.size() << " levels in " << startFile << " and " << wonFile
            << std::endl;
    } else {
        // Say which sheet is missing; the log holds why.
        out << "Contact sheet: not written:";
        if (!startSaved) out << " " << startFile;
        if (!wonSaved) out << " " << wonFile;
        if (startSaved) out << " (" << startFile << " was)";
        if (wonSaved) out << " (" << wonFile << " was)";
        out << std::endl;
    }
    return startSaved && wonSaved && failed == 0 ? 0 : 1;
}
