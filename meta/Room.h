// A room shown by the room screen, alive while it shows: its furniture (RoomItem), the character that
// wanders between resting points, sleeps, walks to a tapped floor point and sits at or plays with
// tapped furniture, and the coins that the floor gives over time (one every 5 minutes since the last
// pick-up, at most 20). A room still closed by level shows its panel and runs none of this.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Callback.h"
#include "core/EventTable.h"
#include "meta/PlayerState.h"
#include "meta/RoomGroup.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

template <typename T>
class TypeBuilder;
class AudioClip;
class InputManager;
class RoomItem;
class SceneObject;
class SkeletonAnimation;
class ShopVehicleItem;
class Template;

class Room : public Component {
  public:
    int ID = 1;
    Ref<SceneObject> container;  // the room's visible content
    std::vector<Ref<RoomItem>> items;
    Ref<InputManager> inputManager;
    std::shared_ptr<Template> coinPrefab;
    Ref<SkeletonAnimation> Player;  // its collision object is named "MC"
    playerState player_state = playerState::none;
    std::string sleepAnim = "sleep";
    bool isMousePressed = false;
    RoutineHandle coMoving;
    std::vector<Ref<SceneObject>> coinRandomTrans;
    std::vector<Ref<SceneObject>> idlePos;
    std::shared_ptr<AudioClip> sleepSounds;
    Ref<SceneObject> sleepPos;
    Ref<SceneObject> currentTrans;
    float timeToGenerateCoin = 0.0f;

    static void Describe(TypeBuilder<Room>& t);

    // The room the room screen shows, or none.
    static Room* Shown();

    RoomItem* currentItem() const { return currentItem_.Get(); }
    void SetCurrentItem(RoomItem* item);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayerMoveToNext();
    void PlayerMoveTo(float speed, const glm::vec3& targetPos, Callback<> onCompleted);
    void ChangeItem(int ID);
    std::vector<int> GetItemsIDInsideGroup(int ID) const;
    std::vector<RoomItem*> GetItemsInsizeGroup(int ID) const;
    RoomGroup GetRoomGroup(int ID) const;
    void ChangeVehicleAnim();
    void GenerateCoinIcon();
    void ClaimCoin(const glm::vec2& pos);
    void UpdateAllItem();
    void GenerateID();

    // Plays an animation of the character on track 0; nothing without a rig or such an animation.
    void PlayPlayerAnim(const std::string& name, bool loop);
    // Turns the character toward a target x, keeping its size.
    static void Face(SceneObject* who, float targetX);
    // Coins lying on the floor now (claimed ones not counted).
    int CoinsOnFloor() const;
    // A coin picked up: it no longer counts, though it goes only at the end of the frame.
    void ForgetCoin(const SceneObject* coin);
    // Whether the room runs its character and coins (not closed by level).
    bool IsOpen() const { return open_; }

    // The vehicle the character rides: the current entry of the vehicle list, or none.
    static const ShopVehicleItem* Vehicle();
    static std::string VehicleIdleAnim();
    static std::string VehicleMoveAnim();

    RoomItem* FindItem(int ID) const;

    static constexpr float kSpeed = 1.2f;
    static constexpr float kArrive = 0.01f;
    static constexpr int kMaxCoins = 20;
    static constexpr int kMinutesPerCoin = 5;
    static constexpr float kCoinRefresh = 10.0f;
    static constexpr float kVehicleDelay = 0.02f;

    // Moves `who` in x and y toward the target at `speed` a second, one step a frame, never past it;
    // within 0.01 in x and y it is put on the target and `onCompleted` runs. `depthZero` puts it at z 0.
    static Routine MoveRoutine(Ref<SceneObject> who, float speed, glm::vec3 target, bool depthZero,
                               Callback<> onCompleted);

  private:
    void HandleTap();

    Ref<RoomItem> currentItem_;
    std::vector<Ref<SceneObject>> coins_;
    ListenerId vehicleListener_ = 0;
    bool open_ = false;
};
