#include "app/Autoplay.h"

#include <malloc.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLOTFIT_HAS_ASAN 1
#endif
#endif
#ifndef SLOTFIT_HAS_ASAN
#define SLOTFIT_HAS_ASAN 0
#endif
#if defined(__SANITIZE_ADDRESS__) || SLOTFIT_HAS_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <sstream>

#include "app/GameApp.h"
#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "meta/ShopUnlockPopup.h"
#include "platform/frontend/StopRequest.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/PlaySession.h"
#include "ui/GamePlay.h"
#include "ui/LoadingScreen.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"
#include "ui/Win.h"

using Json = nlohmann::json;

namespace {

// How long the solver may take on one level, in game seconds, before the run moves on.
constexpr double kLevelLimit = 600.0;
// Extra input steps a soak sends after each won level.
constexpr int kSoakActionsPerLevel = 8;

// Bytes the program holds on its heap now: the sanitizer's own count in the checked build (its
// quarantine would hide growth in the resident size), else the C library's.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || SLOTFIT_HAS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
    return 0;  // the browser's allocator keeps no such count; soaks run on the desktop
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// Bytes held by the in-memory log record: bounded by design (Log::kMaxKeptBytes), so a soak counts
// the heap's growth apart from it.
size_t LogRecordBytes() {
    size_t bytes = 0;
    for (const LogLine& line : Log::Lines()) bytes += sizeof(LogLine) + line.text.capacity();
    return bytes;
}

size_t ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE)) / 1024;
}

template <typename Screen>
bool Current(const Ref<Screen>& screen) {
    UIController* ui = UIController::Instance.Get();
    return ui && screen && ui->currentUI.Get() == static_cast<BaseUI*>(screen.Get());
}

std::string Bar(int done, int total, int level) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::ostringstream s;
    s << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(kWidth - filled), '.') << "] "
      << done << "/" << total << "  level " << level << "  ";
    return s.str();
}

}  // namespace

Autoplay::Autoplay(Engine& engine)
    : engine_(engine), hooks_(GameApp::MakeDriverHooks(engine)), driver_(engine, hooks_) {}

Json Autoplay::Send(const Json& cmd) {
    return driver_.HandleLine(cmd.dump());
}

bool Autoplay::PressAny(std::initializer_list<const char*> handlers) {
    bool covered = false;
    for (const char* h : handlers) {
        const Json answer = Send({{"cmd", "press"}, {"handler", h}});
        if (answer["ok"].get<bool>()) return true;
        // The button is there but a fade or another popup covers it: the next handler may be the
        // cover's; failing that, wait as after a press.
        covered = covered || answer.value("error", "").find("the tap at") != std::string::npos;
    }
    return covered;
}

bool Autoplay::Reach(int n) {
    GameController* gc = GameController::Instance;
    UIController* ui = UIController::Instance.Get();
    if (!gc || !ui) return false;
    // The item offer is declined at once (its own button shows only after a while).
    if (ShopUnlockPopup* offer = ui->shopUnlockPopup.Get(); offer && offer->IsOpen()) {
        offer->OnClose();
        return false;
    }
    Level* level = gc->currentLevel.Get();
    // Played once no popup waits to cover it.
    if (level && Current(ui->gamePlay) && gc->currentLevelID == n && !level->isWin && !level->winGame() &&
        ui->Popups().Empty() && !gc->UnlockOfferPending())
        return true;
    if (ui->fadeScreenImage && ui->fadeScreenImage->sceneObject()->ActiveInHierarchy()) return false;
    if (LoadingScreen* loading = ui->loadingPopup.Get())
        if (loading->container && loading->container->ActiveSelf()) return false;
    // Popups first, the one on top first: they cover the screen whose button would be pressed next.
    if (PressAny({"RoomPopup.OnClickClose", "RatePopup.OnClose"})) return false;
    if (Current(ui->win)) {
        if (!ui->win->ready) return false;
        // The game's own way on when it leads to the wanted level; else straight there.
        if (gc->currentLevelID == n && gc->LevelExists(n) && PressAny({"Win.OnClickNextLevel"})) return false;
    } else if (Current(ui->mainMenu)) {
        if (LocalStorage::CurrentLevelID() == n && !LocalStorage::IsPassedAllLevel() &&
            PressAny({"MainMenu.OnClickPlay"}))
            return false;
    } else if (level && Current(ui->gamePlay) && gc->currentLevelID == n) {
        return false;  // the won level's sequence still runs
    }
    PlaySession::OpenLevel(engine_, n);
    return false;
}

int Autoplay::Run(std::ostream& out, std::optional<LevelRange> range, double maxSeconds) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = Time::time;
    const bool terminal = &out == &std::cout && isatty(STDOUT_FILENO);
    GameController* gc = GameController::Instance;
    if (!gc) {
        out << "Autoplay: the game has no controller" << std::endl;
        return 1;
    }
    LevelRange levels = range.value_or(LevelRange{1, gc->LastExistingLevel()});
    std::vector<int> todo;
    for (int n = levels.from; n <= levels.to; ++n)
        if (gc->LevelExists(n)) todo.push_back(n);
    out << "Autoplay: playing levels " << levels.from << " to " << levels.to << " (" << todo.size()
        << " made)" << std::endl;

    int won = 0, failed = 0, moves = 0, fewest = 0;
    for (size_t i = 0; i < todo.size() && Time::time - gameStart < maxSeconds && !StopRequest::Requested();
         ++i) {
        const int n = todo[i];
        if (terminal) out << Bar(int(i), int(todo.size()), n) << std::flush;
        const double reachBy = Time::time + 60.0;
        bool there = false;
        while (!(there = Reach(n)) && Time::time < reachBy) Send({{"cmd", "advance"}, {"seconds", 0.25}});
        if (!there) {
            if (terminal) out << "\n";
            // What stood in the way, for whoever reads the run.
            const auto state = Send({{"cmd", "state"}});
            out << "Level_" << n
                << " could not be opened (open: " << state.value("open", Json::array()).dump()
                << ", current level " << gc->currentLevelID << ")" << std::endl;
            ++failed;
            continue;
        }
        const SolveResult r = LevelSolver(engine_).Solve(SolveMode::Explore, int(kLevelLimit * 2));
        moves += r.moves;
        fewest += r.fewest;
        if (r.won) {
            ++won;
            if (!terminal)
                out << "Level_" << n << " won at " << std::fixed << std::setprecision(1) << Time::time
                    << " s in " << r.moves << " moves (fewest " << r.fewest << ")" << std::endl;
            // The win is stored; the win screen moves the run on, so wait for it.
            const double until = Time::time + 8.0;
            while (!Current(UIController::Instance->win) && Time::time < until)
                engine_.Step(engine_.fixedStep);
            if (soak_) {
                soak_->Mess(kSoakActionsPerLevel);
                soak_->Settle();
            }
        } else {
            if (terminal) out << "\n";
            out << "Level_" << n << " not won: " << r.error << std::endl;
            ++failed;
        }
    }
    if (terminal) out << Bar(int(todo.size()), int(todo.size()), levels.to) << "\n";
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = Time::time - gameStart;
    out << std::fixed << std::setprecision(1) << "Autoplay: " << (StopRequest::Requested() ? "stopped, " : "")
        << won << " of " << todo.size() << " levels won, " << moves << " moves (fewest " << fewest << "), "
        << game << " s of game time in " << wall << " s of wall time (" << (wall > 0 ? game / wall : 0.0)
        << "x)" << std::endl;
    // Stopped by a signal, the run ends cleanly with what was won so far.
    if (StopRequest::Requested()) return 0;
    // A run cut short by its time limit fails only for a level it could not win.
    return failed == 0 && won > 0 ? 0 : 1;
}

int Autoplay::Soak(std::ostream& out, int runs, uint64_t seed, std::optional<LevelRange> range) {
    SoakInput input(
        engine_, [this](const Json& cmd) { return Send(cmd); }, seed);
    soak_ = &input;
    const auto wallStart = std::chrono::steady_clock::now();
    int failedRuns = 0, run = 0;
    for (run = 1; run <= runs && !StopRequest::Requested(); ++run) {
        failedRuns += Run(out, range) != 0;
        input.Settle();
        const SoakInput::Counts& c = input.Sent();
        const size_t heap = HeapInUse(), logRecord = LogRecordBytes();
        out << "Soak run " << run << " of " << runs << ": heap " << heap / 1024
            << " KB, without the log record " << (heap - std::min(heap, logRecord)) / 1024 << " KB, resident "
            << ResidentKb() << " KB; sent so far " << c.taps << " taps, " << c.drags << " drags, "
            << c.buttons << " buttons, " << c.screens << " screens, " << c.videosFinished
            << " videos finished, " << c.videosSkipped << " skipped, " << c.networkChanges
            << " network changes, " << c.clockJumps << " clock jumps" << std::endl;
    }
    soak_ = nullptr;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << std::fixed << std::setprecision(1) << "Soak: " << (run - 1) << " runs, " << failedRuns
        << " with a level not won, in " << wall << " s of wall time" << std::endl;
    return failedRuns == 0 ? 0 : 1;
}
