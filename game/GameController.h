// The one long-lived owner of level play: the list of the 80 levels with their stored states, the
// single level instance loaded from its template, progress after a win or a skip, hints, the win and
// lose sequences of the whole level, the choice of the first screen once loading has finished, the
// reachability poll behind the no-internet notice, and the levels on which the item-unlock offer shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/LevelData.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

template <typename T>
class TypeBuilder;
class SceneObject;
class ParticleSystem;
class Level;
class Template;

class GameController : public Component {
  public:
    // Set at creation when none is registered; cleared when this controller goes.
    static inline InstanceSlot<GameController> Instance;

    Ref<SceneObject> levelParent;         // level instances are made under it
    Ref<SceneObject> currentLevelPrefab;  // the instance of the current level template
    static constexpr const char* LevelPath = "Levels/Level_";
    std::vector<LevelData> levels;  // index = level number minus 1; built at creation
    Ref<ParticleSystem> tapFx;
    std::vector<std::string> levelCaptions;  // index = level number minus 1
    bool isUnlockAllLevel = false;
    Ref<SceneObject> screenShot;
    Ref<Level> currentLevel;  // the board of currentLevelPrefab
    int currentLevelID = 1;   // the level played or about to be played
    int a1 = 3;               // first level of the item-unlock offer
    int d = 5;                // levels between two offers

    static void Describe(TypeBuilder<GameController>& t);

    ~GameController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Clamps `id` to 1..80, replaces the level instance, opens the gameplay screen, reports the load.
    void LoadLevel(int id);
    void DestroyLevel();
    // Marks the current level passed and moves progress on. After a win it only moves on: the win was
    // stored when it happened (StoreWin).
    void NextLevelData();
    // What a win stored at once: the level, whether it was its first win (so it paid), and the level
    // the run moves on to.
    struct StoredWinRecord {
        int level = 0;
        bool firstWin = false;
        int nextLevelID = 0;
        int stars = 0;  // earned by this win (LevelStars); 0 when it was not won on the board
    };
    // Stores the whole win of the current level in one transaction: the level passed, the next one
    // open, the current level moved on, a first win's coins and the stars `stars` earned (kept when
    // they beat the best). The screens show it later (Win).
    void StoreWin(int stars = 0);
    // StoreWin for `level` when it is the current level and its win is not stored yet, with the stars
    // its drags earned when its board is won (a skip earns none).
    void StoreWinOnce(Level& level);
    // The win stored for `level` and not yet moved on from; none otherwise.
    const StoredWinRecord* StoredWin(int level) const;
    void NextLevel();
    void ReloadLevel();
    void SkipLevel();
    void UseHint();
    void ShowHint();
    void UsePowerUp();
    void DOWin();
    void DOLose();
    // Whether level `id` is one of the item-unlock offer's (a1, a1 + d, ...).
    bool ShowUnlockItemPopup(int id) const;
    // Opens the item-unlock popup 0.25 s later on the offer's levels.
    void CheckShowUnlockItemPopup(int id);
    // From that check until the offer has asked for its turn.
    bool UnlockOfferPending() const { return unlockOfferPending_; }
    void PlayTapFx(const glm::vec3& position);
    void CheckInternetConnection();

    // The stored state of level `number` (1-based); Null for a number outside the list.
    LevelState StateOf(int number);
    // Whether the template of level `number` ships with the game (looked up once, at creation). A
    // level that does not is never played: the level select shows it as coming soon.
    bool LevelExists(int number) const;
    // The highest level whose template ships; 0 when none does.
    int LastExistingLevel() const;
    // Every level there is has been passed: the run waits for new levels in the level select.
    bool PassedEveryExistingLevel();

    static constexpr float kReachabilityInterval = 3.0f;
    static constexpr float kWinZoomDuration = 0.5f;
    // Seconds of picture making a frame while a level opens (a first play rasterises its art).
    static constexpr double kPictureSlice = 0.006;
    static constexpr float kWinScreenDelay = 1.5f;
    static constexpr float kHintAfterReloadDelay = 0.5f;
    static constexpr float kUnlockPopupDelay = 0.25f;
    static constexpr float kDailyStartDelay = 0.5f;

  private:
    bool unlockOfferPending_ = false;
    // What runs once the loading screen has finished.
    void OnLoadingComplete();
    void FirstLaunchSetUp();
    Routine CheckInternetRoutine();
    // Frees what the last level alone used, once the new one has been shown.
    Routine FreeLastLevelRoutine();

    std::shared_ptr<Template> levelTemplate_;  // the current level's, kept for reloads
    // The all-passed branch after a skip, the level select when the next level is not made yet, or
    // the next level.
    void AfterSkip(int skipped);
    void FindExistingLevels();
    // The stored progress names only levels that exist, and moves on to a level shipped since.
    void ReconcileWithExistingLevels();
    // NextLevelData's progress for level `c`: the stored part, and the level to move on to.
    int StoreProgress(int c);

    std::vector<bool> exists_;  // index = level number minus 1
    StoredWinRecord storedWin_;
};
