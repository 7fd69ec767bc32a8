// The board of one level: its items, the slots they belong in, the poses, the optional special slot,
// the hint steps and the win pictures. Every frame it follows the single touch: a pick-up from the item
// bar or from a filled slot, the drag, and the drop that attaches, exchanges or returns items. When
// every slot holds its own item it plays the win and hands over to the game controller.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/Callback.h"
#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class InputManager;
class SceneObject;
class ItemInGame;
class ItemInGameSlot;
class ItemInGameUI;
class Hint;
class LevelSound;
class GamePlay;

class Level : public Component {
  public:
    bool isWin = false;
    bool isLose = false;
    bool isBlocked = false;  // board animations, win, lose: input is ignored
    Ref<InputManager> inputManager;
    Ref<SceneObject> PoseBe;
    Ref<SceneObject> PoseWin;
    std::vector<Ref<ItemInGame>> itemsShowInUI;
    std::vector<Ref<ItemInGameSlot>> slots;
    Ref<ItemInGameSlot> specialSlot;
    bool isUseSpecialSlot = false;
    Ref<ItemInGameUI> currentItemUI;
    Ref<ItemInGameSlot> currentItemSlot;
    Ref<ItemInGame> currentItem;
    ContentEvent beforeShowWin;
    bool isShowingHint = false;
    int CurrentHintStep = 0;
    bool reloadLevelToShowHint = false;  // the board left the hint's path: the next request reloads
    std::vector<Ref<Hint>> hints;
    bool hintShowed = false;  // a hint run started and was not hidden since
    Ref<LevelSound> levelSound;
    float winScale = 0.8f;
    glm::vec3 winOffset{0.0f};
    Ref<GamePlay> gamePlay;
    bool isTouch = false;
    bool winStored = false;  // this instance's win is in the store (GameController::StoreWinOnce)
    // The fewest drags a win takes, as the solver counts them; content, written by
    // `solver --store-fewest` and held to the solver's count by the content check. Stars measure
    // the player's drags against it.
    int fewestDrags = 0;
    int dragsMade = 0;  // drops on a slot in this play of the level

    static void Describe(TypeBuilder<Level>& t);

    void Start() override;
    void Update() override;
    // Fills the game screen's item bar with this level's items, once: the game controller does it as
    // it loads the level, so that the bar's pictures are made with the level's, before it shows.
    void SetUpItemBar();
    void OnDestroy() override;

    void ProcessMouseDown();
    void ProcessMouseUp();
    void SelectItemUI(ItemInGameUI* itemInGameUI);
    void SelectItemSlot(ItemInGameSlot* itemInGameSlot);
    void HandleSlotInteraction(ItemInGameSlot* slot);

    // Every slot holds its own item, or else the special slot does.
    bool winGame() const;
    void CheckWin();
    void ShowWinPose();
    void ShowSpecialSlot();
    void ShowWin();
    void Win(Callback<> callback);
    void Lose(Callback<> callback);
    void CheckShowUnlockPopup();

    // Hints (steps in `hints`, the current one at CurrentHintStep).
    void ShowHint();
    void HideHint();
    void NextHintStep();
    void CheckNextHintStep(ItemInGameSlot* slot);
    void CheckTrueStep(ItemInGameSlot* slot);
    void ResetHint();

    // The level that owns `c` (its nearest Level above), or none.
    static Level* Of(const Component* c);

  private:
    void UnlockSpecialItem(ItemInGame* item);
    void PutAtTouch(ItemInGame* item) const;
    glm::vec3 TouchWorld() const;
    ItemInGameUI* ButtonUnderTouch() const;
    ItemInGameSlot* SlotUnderTouch() const;
    // Hides the hint and blocks the board, then calls back unless the level went first.
    void FinishAfter(float seconds, Callback<> callback);

    bool itemBarSetUp_ = false;
};
