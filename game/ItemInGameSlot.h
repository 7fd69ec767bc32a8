// A place in the scene where one item belongs. It shows the pose of whatever it holds (or the held
// item's picture through `icon` when the pose has none), the arrow while empty.
#pragma once

#include <vector>

#include "core/Callback.h"
#include "game/PoseHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class SpriteRenderer;
class SceneObject;
class Transform;
class ItemInGame;
class Level;

class ItemInGameSlot : public Component {
  public:
    Ref<SceneObject> arrow;
    Ref<SpriteRenderer> icon;
    Ref<ItemInGame> targetItem;
    Ref<ItemInGame> currentItem;
    Ref<SceneObject> defaultPose;
    std::vector<PoseHandle> poseHandles;
    std::vector<Ref<SceneObject>> showWhenSpecialAttatched;
    std::vector<Ref<SceneObject>> hideWhenSpecialAttatched;

    static void Describe(TypeBuilder<ItemInGameSlot>& t);

    // Holds its own target item.
    bool True() const;
    bool isEmpty() const;

    void SetItemInGame(ItemInGame* item);
    void ReSetSlot();
    void ShowPoseDefault();
    void ChangePose();
    void ShowWinPose();
    // The held item's icon flies from `start` into the slot in 0.25 s while the board waits.
    void PlayAnimMoveFrom(const Transform& start, Callback<> onCompleted);
    void CheckSwap();

    void Start() override;

    // The board this slot belongs to; none outside a level.
    Level* OwnerLevel() const;
    void SetIconActive(bool active);

  private:
    void HideAllPoses();
};
