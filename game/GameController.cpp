/*
 * Runs a play session on top of stored progress: it decides what shows after loading, swaps level
 * instances in and out, and turns wins, skips and losses into saved state and the next level.
 * Awake must finish first, since it builds the level list and the table of level files that the
 * progress code relies on. A win is stored while its level is still current; NextLevelData then
 * moves currentLevelID on and NextLevel loads that number. Levels are numbered from 1, while
 * levels and exists_ are indexed from 0. Delayed and faded work holds a Ref or looks its target up
 * again, because the object may be gone by then.
 */
#include "game/GameController.h"

#include <algorithm>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/Level.h"
#include "game/LevelStars.h"
#include "meta/DailyPopup.h"
#include "meta/DailyQuestController.h"
#include "meta/DailyRewardController.h"
#include "meta/RoomShopPopup.h"
#include "meta/ShopPopup.h"
#include "meta/ShopUnlockPopup.h"
#include "platform/content/Resources.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/i18n/Message.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/PlayerNotice.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "ui/GamePlay.h"
#include "ui/LoadingScreen.h"
#include "ui/MainMenu.h"
#include "ui/NoInternetPopup.h"
#include "ui/SelectLevel.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"
#include "ui/Win.h"

// Each member is registered under a text name written out separately, so renaming the C++ member
// does not rename what is registered.
void GameController::Describe(TypeBuilder<GameController>& t) {
    t.Field("levelParent", &GameController::levelParent)
        .Field("currentLevelPrefab", &GameController::currentLevelPrefab)
        .Field("tapFx", &GameController::tapFx)
        .Field("levelCaptions", &GameController::levelCaptions)
        .Field("isUnlockAllLevel", &GameController::isUnlockAllLevel)
        .Field("screenShot", &GameController::screenShot)
        .Field("currentLevel", &GameController::currentLevel)
        .Field("currentLevelID", &GameController::currentLevelID)
        .Field("a1", &GameController::a1)
        .Field("d", &GameController::d);
    t.Method("LoadLevel", &GameController::LoadLevel)
        .Method("DestroyLevel", &GameController::DestroyLevel)
        .Method("NextLevelData", &GameController::NextLevelData)
        .Method("NextLevel", &GameController::NextLevel)
        .Method("ReloadLevel", &GameController::ReloadLevel)
        .Method("SkipLevel", &GameController::SkipLevel)
        .Method("UseHint", &GameController::UseHint)
        .Method("ShowHint", &GameController::ShowHint)
        .Method("UsePowerUp", &GameController::UsePowerUp)
        .Method("DOWin", &GameController::DOWin)
        .Method("DOLose", &GameController::DOLose)
        .Method("CheckShowUnlockItemPopup", &GameController::CheckShowUnlockItemPopup)
        .Method("CheckInternetConnection", &GameController::CheckInternetConnection);
}
SLOTFIT_COMPONENT(GameController);
SLOTFIT_STATIC_INSTANCE(GameController, GameController::Instance.Get());

namespace {

// The number of level slots, not of playable levels: a slot may have no content file, which is why
// LevelExists is asked as well.
constexpr int T = LocalStorage::TotalLevel;

// Null when the scene has no screen controller, so callers check it each time rather than keeping
// the pointer.
UIController* UI() {
    return UIController::Instance.Get();
}

GamePlay* GamePlayScreen() {
    UIController* ui = UI();
    return ui ? ui->gamePlay.Get() : nullptr;
}

// Takes a pointer to the list member instead of the list, so a caller can name the music without
// first having a SoundController; with none, nothing plays.
void PlayMusic(SoundController::ClipList SoundController::*list) {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayBackgroundSound(s->*list);
}

void CloseMainMenu() {
    if (UIController* ui = UI())
        if (BaseUI* menu = ui->mainMenu.Get()) menu->OnClose();
}

void OpenSelectLevel() {
    UIController* ui = UI();
    if (!ui) return;
    if (SelectLevel* select = ui->selectLevel.Get()) select->OnOpen(false, false);
}

void ShopSetUp() {
    if (UIController* ui = UI())
        if (ShopPopup* shop = ui->shopPopup.Get()) shop->OnSetUp();
}

// With no screen controller (tests, a scene without UI) the work under cover runs at once.
void UnderFade(Callback<> work) {
    if (UIController* ui = UI())
        ui->StartFadeScreen(std::move(work));
    else if (work)
        work();
}

}  // namespace

// Repeats the release in OnDestroy, which covers a controller deleted without that call.
GameController::~GameController() {
    Instance.Release(this);
}

// The order matters: the states are built first, the stored numbers are corrected next, and
// currentLevelID is copied last so that it takes the corrected value.
void GameController::Awake() {
    if (SceneObject* shot = screenShot.Get()) shot->SetActive(false);
    Instance.Claim(this, "GameController");
    // The pointer is a single touch by construction (platform/input), so only the rate is set here.
    Time::targetFrameRate = 60;

    levels.clear();
    levels.reserve(T);
    for (int i = 0; i < T; ++i) {
        levels.emplace_back(i);
        if (isUnlockAllLevel) levels.back().SetState(LevelState::Pass);
    }
    // Only level 1 opens on a first launch. With everything unlocked it is already Pass, and this
    // would lower it.
    if (LocalStorage::FirstOpen() && !isUnlockAllLevel) levels[0].SetState(LevelState::Processing);
    // A level added after the player had passed them all reopens the run at the level after.
    if (LocalStorage::CurrentLevelID() < T && LocalStorage::IsPassedAllLevel()) {
        // With 100 stored as current and T now 120, the flag drops and the current level becomes
        // 101. Level 101 is still locked at this point; ReconcileWithExistingLevels opens it if
        // its file is there.
        LocalStorage::SetIsPassedAllLevel(false);
        LocalStorage::SetCurrentLevelID(LocalStorage::CurrentLevelID() + 1);
    }
    // The table has to be filled before the next call, which would otherwise find no level at all.
    FindExistingLevels();
    ReconcileWithExistingLevels();
    currentLevelID = LocalStorage::CurrentLevelID();
}

// Looks for every level's file once and keeps the answers, so later checks cost no file search. A
// file that appears after Awake is not noticed.
void GameController::FindExistingLevels() {
    exists_.assign(size_t(T), false);
    for (int n = 1; n <= T; ++n)
        exists_[size_t(n - 1)] = !Resources::FindFile(LevelPath + std::to_string(n)).empty();
}

// The range check makes numbers such as 0 or T + 1 plain misses, and so is every number before the
// table is filled.
bool GameController::LevelExists(int number) const {
    return number >= 1 && number <= int(exists_.size()) && exists_[size_t(number - 1)];
}

// The highest number with a file, even if there are gaps below it; 0 means there is none.
int GameController::LastExistingLevel() const {
    for (int n = int(exists_.size()); n >= 1; --n)
        if (exists_[size_t(n - 1)]) return n;
    return 0;
}

// Gaps do not count against the player: with files for 1, 2 and 4, level 3 is passed over and the
// other three must be Pass. With no level files the answer is false, not an empty success.
bool GameController::PassedEveryExistingLevel() {
    const int last = LastExistingLevel();
    if (last < 1 || last > int(levels.size())) return false;
    for (int n = 1; n <= last; ++n)
        if (LevelExists(n) && levels[size_t(n - 1)].State() != LevelState::Pass) return false;
    return true;
}

// Brings stored progress in line with the level files found, upwards when a new level has come and
// downwards when the current one has none. With everything unlocked there is no frontier to mend.
void GameController::ReconcileWithExistingLevels() {
    if (isUnlockAllLevel) return;
    // The frontier stops at the last level there is; once the next one ships the run goes on there.
    const int L = LocalStorage::LastLevel();
    // This is the state StoreProgress leaves when the next level has no file yet. With L = 40,
    // levels[39] is level 40, passed, and levels[40] is level 41, still locked.
    if (L >= 1 && L < T && LevelExists(L + 1) && levels[size_t(L - 1)].State() == LevelState::Pass &&
        levels[size_t(L)].State() == LevelState::Lock) {
        Log::Infof("GameController: level {} is new; the run goes on there", L + 1);
        levels[size_t(L)].SetState(LevelState::Processing);
        LocalStorage::SetLastLevel(L + 1);
        // The current level moves on only if it stood at the frontier; a player who had gone back
        // to an earlier level stays there.
        if (LocalStorage::CurrentLevelID() == L) LocalStorage::SetCurrentLevelID(L + 1);
    }
    // Progress kept by a build that had more levels than this one (or stored before the check).
    const int current = LocalStorage::CurrentLevelID();
    if (current >= 1 && current <= T && !LevelExists(current)) {
        // Steps down to the nearest level with a file: a stored 50 with files up to 45 gives 45.
        // The walk stops at 1 whether or not level 1 has a file.
        int n = current;
        while (n > 1 && !LevelExists(n)) --n;
        Log::Warningf("GameController: level {} does not exist; the current level is {}", current, n);
        LocalStorage::SetCurrentLevelID(n);
    }
}

void GameController::OnDestroy() {
    Instance.Release(this);
}

void GameController::Start() {
    UIController* ui = UI();
    LoadingScreen* loading = ui ? ui->loadingPopup.Get() : nullptr;
    if (!loading) {
        Log::Warning("GameController: no loading screen; starting at once");
        OnLoadingComplete();
        return;
    }
    // Loading finishes later, so the callback holds a Ref and does nothing if the controller has
    // gone by then.
    Ref<GameController> self(this);
    loading->Run([self] {
        if (self) self->OnLoadingComplete();
    });
}

// Picks the opening screen from the stored state: level select when all is unlocked or passed, the
// first level on a first launch, the main menu otherwise. The shop gets either its first-launch
// setup or its ordinary one, and ui->OnStart comes after that choice.
void GameController::OnLoadingComplete() {
    StartRoutine(CheckInternetRoutine());
    if (isUnlockAllLevel) {
        CloseMainMenu();
        OpenSelectLevel();
        PlayMusic(&SoundController::listMusicSelectLevel);
        if (LocalStorage::FirstOpen())
            FirstLaunchSetUp();
        else
            ShopSetUp();
    } else if (LocalStorage::FirstOpen()) {
        CloseMainMenu();
        // LoadLevel runs before the first launch is marked as spent, because currentLevel
        // afterwards is the proof that it worked. On failure it has already told the player and
        // opened level select.
        LoadLevel(currentLevelID);
        // The first launch is spent only once its level is really there: a broken level file leaves it
        // for the next start.
        if (currentLevel)
            FirstLaunchSetUp();
        else
            Log::Error("GameController: the first level did not load; the first launch is kept");
        PlayMusic(&SoundController::listMusicGamePlay);
    } else if (currentLevelID == T && LocalStorage::IsPassedAllLevel()) {
        CloseMainMenu();
        OpenSelectLevel();
        PlayMusic(&SoundController::listMusicSelectLevel);
        ShopSetUp();
    } else {
        if (UIController* ui = UI())
            if (BaseUI* menu = ui->mainMenu.Get()) menu->OnOpen();
        PlayMusic(&SoundController::listMusicMainMenu);
        ShopSetUp();
    }
    if (UIController* ui = UI()) ui->OnStart();

    // The screens are looked up when the delay ends, not now, so a UI that has gone by then is
    // simply skipped.
    TaskUtil::Delay(kDailyStartDelay, [] {
        UIController* ui = UI();
        DailyPopup* daily = ui ? ui->dailyPopup.Get() : nullptr;
        if (!daily) return;
        // Activating their objects starts both features: each checks when it is enabled.
        if (auto* quests = daily->sceneObject()->GetComponentInChildren<DailyQuestController>(true))
            quests->sceneObject()->SetActive(true);
        if (auto* rewards = daily->sceneObject()->GetComponentInChildren<DailyRewardController>(true))
            rewards->sceneObject()->SetActive(true);
    });
}

void GameController::FirstLaunchSetUp() {
    // The flag and every item's first state land in one write: a kill part-way would leave the flag
    // down and the bare look or the Bonus items unowned for good.
    SettingsStore::Transaction together;
    LocalStorage::SetFirstOpen(false);
    UIController* ui = UI();
    if (!ui) return;
    if (ShopPopup* shop = ui->shopPopup.Get()) shop->FirtInit();
    if (RoomShopPopup* vehicles = ui->roomShopPopup.Get()) vehicles->FirtInit();
}

// Checks before it waits, so the first check comes as soon as the routine starts. The loop has no
// end of its own.
Routine GameController::CheckInternetRoutine() {
    while (true) {
        CheckInternetConnection();
        co_await WaitSeconds{kReachabilityInterval};
    }
}

// Acts only when the connection and the popup disagree, so repeated checks neither reopen an open
// popup nor close a closed one.
void GameController::CheckInternetConnection() {
    UIController* ui = UI();
    NoInternetPopup* popup = ui ? ui->noInternetPopup.Get() : nullptr;
    if (!popup) return;
    const bool reachable = Reachability::IsReachable();
    if (!reachable && !popup->IsOpen)
        popup->OnOpen();
    else if (reachable && popup->IsOpen)
        popup->OnClose();
}

namespace {
const Message kLevelTitle("Level %d", "Scenes/Main:Canvas/GamePlay/Top/LevelBadge/TextLevel");
const Message kLevelDamaged("Level %d could not be opened: its file is damaged.");
}  // namespace

// Replaces the board with level id, clamped to 1..T. A missing template, an instance that was not
// made and an instance without a Level component all end the same way: currentLevel is empty, the
// player gets a notice and level select opens.
void GameController::LoadLevel(int id) {
    const int n = std::clamp(id, 1, T);
    GamePlay* screen = GamePlayScreen();
    if (screen)
        if (Text* text = screen->textLevel.Get()) text->SetFormat(kLevelTitle, {std::to_string(n)});
    // Must come before the new level is made: DestroyLevel clears currentLevelPrefab and
    // levelTemplate_, and would wipe the new values if it ran later.
    DestroyLevel();

    const std::string path = LevelPath + std::to_string(n);
    // DestroyLevel leaves this reference alone. Without the reset, a failed load could still see
    // the old level, whose instance lasts until the end of the frame, and pass the check below.
    currentLevel.Reset();
    levelTemplate_ = Resources::LoadTemplate(path);
    if (levelTemplate_) {
        SceneObject* instance = Instantiate(levelTemplate_, levelParent.Get());
        if (instance) {
            instance->name = "Level_" + std::to_string(n);
            currentLevelPrefab = Ref<SceneObject>(instance);
            currentLevel = Ref<Level>(instance->GetComponent<Level>());
            if (!currentLevel) Log::Error("GameController: " + path + " has no Level component");
        }
    } else {
        Log::Error("GameController: no level template " + path);
    }
    // Set on failure too, so ReloadLevel tries the same number again.
    currentLevelID = n;
    if (!currentLevel) {
        // No board to play: the player is told, and picks a level rather than facing an empty screen.
        PlayerNotice::Post(kLevelDamaged, {std::to_string(n)});
        // Takes away an instance that was made but has no Level component.
        DestroyLevel();
        if (screen) screen->OnClose();
        OpenSelectLevel();
        return;
    }

    if (screen) screen->OnOpen();
    if (Level* level = currentLevel.Get()) level->SetUpItemBar();
    // The level's pictures and its item bar's are made now, under the fade that covers the switch,
    // rather than in the first frame that shows them; a first play's many new pictures are spread
    // over the next frames, which the fade waits for.
    Renderer2D::PreparePicturesWithin(kPictureSlice);
    if (Bridge* bridge = Bridge::Instance()) bridge->SendEventLoadLevel(currentLevelID);
}

// Lets go of the instance and its template now but frees their assets later. The freeing is a
// routine, which is started only on an active object; an inactive controller frees them at once.
void GameController::DestroyLevel() {
    if (SceneObject* instance = currentLevelPrefab.Get()) Destroy(instance);
    currentLevelPrefab.Reset();
    levelTemplate_.reset();
    // Its pictures stay until the old instance is gone and what replaces it has been drawn.
    if (sceneObject()->ActiveInHierarchy())
        StartRoutine(FreeLastLevelRoutine());
    else
        Resources::UnloadUnusedAssets();
}

Routine GameController::FreeLastLevelRoutine() {
    // The old instance goes at the end of this frame; the new level is drawn in the next.
    co_await NextFrame();
    co_await NextFrame();
    Resources::UnloadUnusedAssets();
}

// Moves currentLevelID on exactly once per finished level. If StoreWin already saved this level,
// its result is taken and the record is used up; otherwise, as with a skip, progress is stored
// here. A record left from another level is dropped.
void GameController::NextLevelData() {
    if (storedWin_.level != 0 && storedWin_.level == currentLevelID) {
        currentLevelID = storedWin_.nextLevelID;
        storedWin_ = StoredWinRecord{};
        return;
    }
    storedWin_ = StoredWinRecord{};
    currentLevelID = StoreProgress(currentLevelID);
}

// Marks level c passed and returns the level to go on with. With the frontier L at 7 and files
// present, c = 7 opens 8 and moves both stored numbers to 8; c = 3 sets the current level to 4 and
// leaves L at 7; c = 9 marks 9 passed and returns 7. It does not touch currentLevelID, which is
// left to the caller.
int GameController::StoreProgress(int c) {
    const int L = LocalStorage::LastLevel();
    if (c >= 1 && c <= T)
        levels[size_t(c - 1)].SetState(LevelState::Pass);
    else
        Log::Warning("GameController.NextLevelData: level " + std::to_string(c) + " is not in the list");
    // Opened out of order: the run goes back to the frontier, whose stored number stays.
    if (c > L) return L;
    if (c >= 1 && c < T && !LevelExists(c + 1)) {
        // The next level is not made yet: nothing opens and the run stays at this one.
        Log::Infof("GameController: level {} is coming soon", c + 1);
        // Level c is now Pass while the one after it stays locked, which
        // ReconcileWithExistingLevels recognises at a later start once the file exists.
        return c;
    }
    if (c == L || isUnlockAllLevel) {
        // Index c is level c + 1. For c = T the clamp lands on level T itself, just marked Pass,
        // so the Lock test leaves it alone.
        LevelData& next = levels[size_t(std::clamp(c, 0, T - 1))];
        if (next.State() == LevelState::Lock) next.SetState(LevelState::Processing);
        LocalStorage::SetLastLevel(std::clamp(c + 1, 0, T));
    }
    const int next = std::clamp(c + 1, 0, T);
    LocalStorage::SetCurrentLevelID(next);
    return next;
}

// Saves a win in full before anything is shown: progress, first-win coins, stars and the
// all-passed flag. currentLevelID stays at the won level until NextLevelData uses the record.
void GameController::StoreWin(int stars) {
    const int c = currentLevelID;
    StoredWinRecord record;
    record.level = c;
    record.stars = stars;
    // Has to be read before StoreProgress, which marks the level Pass and would make every win
    // look like a repeat.
    record.firstWin = StateOf(c) != LevelState::Pass;
    {
        // All of it or none of it survives a kill.
        SettingsStore::Transaction together;
        record.nextLevelID = StoreProgress(c);
        if (record.firstWin) {
            LocalStorage::SetCoin(LocalStorage::SaturatingAdd(LocalStorage::Coin(), Win::kFirstWinCoins));
            LocalStorage::SetTotalCoinEarned(
                LocalStorage::SaturatingAdd(LocalStorage::TotalCoinEarned(), Win::kFirstWinCoins));
        }
        if (c == T) LocalStorage::SetIsPassedAllLevel(true);
        // Zero means the win has no rating, so the stars kept earlier are not touched.
        if (stars > 0) LevelStars::Keep(c, stars);
        if (!together.Commit())
            Log::Error("GameController: the win of level " + std::to_string(c) + " is not saved yet");
    }
    // Kept even when the commit fails, so the session goes on from this win.
    storedWin_ = record;
}

// Can be called from several places for one win: the flag on the level lets only the first call
// through, and a level that is no longer the current one is ignored. A level whose own winGame()
// is false is stored with 0 stars.
void GameController::StoreWinOnce(Level& level) {
    if (&level != currentLevel.Get() || level.winStored) return;
    level.winStored = true;
    StoreWin(level.winGame() ? LevelStars::For(level.dragsMade, level.fewestDrags) : 0);
}

// Points into this controller, so read it before NextLevelData clears the record or another win
// overwrites it. Null means no stored win for that level.
const GameController::StoredWinRecord* GameController::StoredWin(int level) const {
    return storedWin_.level != 0 && storedWin_.level == level ? &storedWin_ : nullptr;
}

// Loads whatever currentLevelID holds. NextLevelData must have run first, or the same level starts
// again.
void GameController::NextLevel() {
    Log::Info("Current level ID = " + std::to_string(currentLevelID));
    LoadLevel(currentLevelID);
}

void GameController::ReloadLevel() {
    LoadLevel(currentLevelID);
}

// The skip is stored before the fade begins, so progress does not depend on the fade finishing.
// Unless a win was already stored, the level becomes Pass without coins or stars, and winning it
// later no longer counts as a first win.
void GameController::SkipLevel() {
    DailyQuestController::TriggerQuestAmount(DailyQuestType::PassTheLevel);
    if (Level* level = currentLevel.Get()) level->HideHint();
    // Taken before NextLevelData changes the number; AfterSkip compares the two to see whether the
    // run moved.
    const int skipped = currentLevelID;
    NextLevelData();
    Ref<GameController> self(this);
    UnderFade([self, skipped] {
        if (self) self->AfterSkip(skipped);
    });
}

void GameController::AfterSkip(int skipped) {
    const bool allPassed = currentLevelID == T;
    // An unchanged number means StoreProgress found no next level to open, as when 40 is skipped
    // and 41 has no file. Calling NextLevel then would only start the skipped level again.
    if (allPassed || currentLevelID == skipped || !LevelExists(currentLevelID)) {
        if (allPassed) LocalStorage::SetIsPassedAllLevel(true);
        if (GamePlay* screen = GamePlayScreen()) screen->OnClose();
        DestroyLevel();
        OpenSelectLevel();
        return;
    }
    NextLevel();
    CheckShowUnlockItemPopup(currentLevelID);
    if (GamePlay* screen = GamePlayScreen()) screen->ReloadSpecialPack();
}

// Counts the hint towards the daily quest; ShowHint alone does not.
void GameController::UseHint() {
    DailyQuestController::TriggerQuestAmount(DailyQuestType::UseTheHint);
    ShowHint();
}

void GameController::ShowHint() {
    Level* level = currentLevel.Get();
    if (!level) {
        Log::Warning("GameController.ShowHint: no level is loaded");
        return;
    }
    if (level->reloadLevelToShowHint) {
        // This replaces the instance, so level must not be used afterwards. The delayed call
        // fetches currentLevel afresh and does nothing if the reload failed.
        LoadLevel(currentLevelID);
        Ref<GameController> self(this);
        TaskUtil::Delay(kHintAfterReloadDelay, [self] {
            if (self)
                if (Level* fresh = self->currentLevel.Get()) fresh->ShowHint();
        });
    } else {
        level->ShowHint();
    }
    if (Bridge* bridge = Bridge::Instance()) bridge->SendEventShowHint(currentLevelID);
}

void GameController::UsePowerUp() {}

// Plays a win in steps: flags and storage at once, then the level's own win animation, then the
// zoom, then the win screen. Whichever of DOWin and DOLose comes first settles the level, since
// each returns if either flag is set.
void GameController::DOWin() {
    Level* level = currentLevel.Get();
    if (!level || level->isWin || level->isLose) return;
    level->isWin = true;
    // Normally stored already, when the board found the level won.
    StoreWinOnce(*level);
    EventDispacher::Dispatch(EventName::GameFinish);
    Ref<Level> won(level);
    level->Win([won] {
        Level* l = won.Get();
        if (!l) return;
        Transform& t = l->transform();
        // The zoom starts from the origin, wherever the level stood before.
        t.localPosition = glm::vec3(0.0f);
        Tweens::Move(t, l->winOffset, kWinZoomDuration).SetEase(Ease::Linear);
        Tweens::Scale(t, l->winScale, kWinZoomDuration).SetEase(Ease::Linear);
        // Counted from the start of the zoom, not from its end, so this delay and kWinZoomDuration
        // have to be chosen together.
        TaskUtil::Delay(kWinScreenDelay, [won] {
            // A level taken away meanwhile has no win screen to show.
            if (!won) return;
            if (UIController* ui = UI()) {
                if (GamePlay* screen = ui->gamePlay.Get()) screen->OnClose();
                if (BaseUI* win = ui->win.Get()) win->OnOpen();
            }
            // The quests count only once the win screen is due; a level removed before then adds
            // nothing here, though its win is already stored.
            DailyQuestController::TriggerQuestAmount(DailyQuestType::PassTheLevel);
            DailyQuestController::TriggerQuestAmount(DailyQuestType::WinTheGame);
        });
    });
}

// Nothing is stored for a loss: after the level's own animation the board is loaded again under
// the fade, using the number that is current at that moment.
void GameController::DOLose() {
    Level* level = currentLevel.Get();
    if (!level || level->isWin || level->isLose) return;
    level->isLose = true;
    EventDispacher::Dispatch(EventName::GameFinish);
    Ref<GameController> self(this);
    level->Lose([self] {
        UnderFade([self] {
            if (self) self->LoadLevel(self->currentLevelID);
        });
    });
}

// True when id is one of the first T terms of the series a1, a1 + d, a1 + 2d and so on. With a1 =
// 5 and d = 10 these are 5, 15, 25, and id 15 matches at i = 2. The 64-bit sum keeps large field
// values from overflowing an int.
bool GameController::ShowUnlockItemPopup(int id) const {
    for (int i = 1; i <= T; ++i)
        if (int64_t(id) == int64_t(a1) + int64_t(d) * (i - 1)) return true;
    return false;
}

void GameController::CheckShowUnlockItemPopup(int id) {
    if (!ShowUnlockItemPopup(id)) return;
    // Stays up only while the delay runs and is lowered just before the popup is requested.
    unlockOfferPending_ = true;
    Ref<GameController> self(this);
    TaskUtil::Delay(kUnlockPopupDelay, [self] {
        if (self) self->unlockOfferPending_ = false;
        // The game offers it by itself: it waits its turn behind whatever shows.
        if (UIController* ui = UI())
            ui->RequestPopup("ShopUnlockPopup", [] {
                // The request may wait behind other popups, so the screen is looked up again when
                // its turn comes.
                if (UIController* u = UI())
                    if (ShopUnlockPopup* popup = u->shopUnlockPopup.Get()) popup->OnOpen();
            });
    });
}

// One particle system serves every tap: it is moved to the new position first, then played.
void GameController::PlayTapFx(const glm::vec3& position) {
    ParticleSystem* fx = tapFx.Get();
    if (!fx) return;
    fx->transform().SetPosition(position);
    fx->Play();
}

// Numbers outside the list give Null, as does every number before Awake has filled it.
LevelState GameController::StateOf(int number) {
    if (number < 1 || number > int(levels.size())) return LevelState::Null;
    return levels[size_t(number - 1)].State();
}
