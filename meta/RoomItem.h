// A piece of furniture of a room: shown while placed (its ID among the placed items), and with any of
// its behaviours when tapped: objects shown or hidden, a sprite swap, an animation, a focus point where
// the character sits or plays (drawn just behind it while busy), or a pet that wanders and is loved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Callback.h"
#include "meta/RoomGroup.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

template <typename T>
class TypeBuilder;
class AudioClip;
class Room;
class SceneObject;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;

class RoomItem : public Component {
  public:
    int ID = 0;  // the CellID of its cell
    ::RoomGroup RoomGroup = ::RoomGroup::Window;
    bool isShowHide = false;
    std::vector<Ref<SceneObject>> objsShowHideTap;
    bool isSwapSprite = false;
    Ref<SpriteRenderer> spriteRenderer;
    std::shared_ptr<Sprite> onSprite;
    std::shared_ptr<Sprite> offSprite;
    bool isChangeAnim = false;
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string idleAnim;
    std::string clickAnim;
    bool isFocusAnim = false;
    std::string focusAnim;
    Ref<SceneObject> focusPos;
    bool isPet = false;
    std::vector<Ref<SceneObject>> petIdlePos;
    Ref<SkeletonAnimation> petSkeleton;
    std::string petMoveAnim = "move";
    std::string playerLovePetAnim = "love_pet";
    std::string petLoveAnim = "love";
    bool isChangeOrder = false;
    std::shared_ptr<AudioClip> soundChoose;
    Ref<Room> room;
    RoutineHandle coMoving;
    Ref<SceneObject> currentTrans;
    int originalOrder = 0;

    static void Describe(TypeBuilder<RoomItem>& t);

    void Initialize(Room* owner);
    void UpdateItemState();
    void Enable();
    void Disable();
    void OnChoose();
    void OnNormal();
    void PetMoveToNext();
    void PetMoveTo(const glm::vec3& targetPos, Callback<> onCompleted);

    // The item's own drawing order: its sprite's, else its animation's.
    int DrawingOrder() const;
    void SetDrawingOrder(int order);

    static constexpr float kPetSpeed = 1.0f;

  private:
    void PlaySound();
};
