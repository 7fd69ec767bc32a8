/*
 * Shows or hides a furniture item according to the popup's list of placed ids and runs its
 * reactions to a tap. Initialize gives the item its room and first state; after that OnChoose
 * starts the reactions whose flags are on, and OnNormal puts the item back. For a focus point or a
 * pet, the character is sent through Room::PlayerMoveTo and the rest waits in the callback for its
 * arrival. A pet wanders in a chain where the end of one walk starts the next, with coMoving
 * holding the current walk.
 */
#include "meta/RoomItem.h"

#include <cmath>

#include "core/SoundController.h"
#include "meta/Room.h"
#include "meta/RoomPopup.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

void RoomItem::Describe(TypeBuilder<RoomItem>& t) {
    t.Field("ID", &RoomItem::ID)
        .Field("RoomGroup", &RoomItem::RoomGroup)
        .Field("isShowHide", &RoomItem::isShowHide)
        .Field("objsShowHideTap", &RoomItem::objsShowHideTap)
        .Field("isSwapSprite", &RoomItem::isSwapSprite)
        .Field("spriteRenderer", &RoomItem::spriteRenderer)
        .Field("onSprite", &RoomItem::onSprite)
        .Field("offSprite", &RoomItem::offSprite)
        .Field("isChangeAnim", &RoomItem::isChangeAnim)
        .Field("skeletonAnimation", &RoomItem::skeletonAnimation)
        .Field("idleAnim", &RoomItem::idleAnim)
        .Field("clickAnim", &RoomItem::clickAnim)
        .Field("isFocusAnim", &RoomItem::isFocusAnim)
        .Field("focusAnim", &RoomItem::focusAnim)
        .Field("focusPos", &RoomItem::focusPos)
        .Field("isPet", &RoomItem::isPet)
        .Field("petIdlePos", &RoomItem::petIdlePos)
        .Field("petSkeleton", &RoomItem::petSkeleton)
        .Field("petMoveAnim", &RoomItem::petMoveAnim)
        .Field("playerLovePetAnim", &RoomItem::playerLovePetAnim)
        .Field("petLoveAnim", &RoomItem::petLoveAnim)
        .Field("isChangeOrder", &RoomItem::isChangeOrder)
        .Field("soundChoose", &RoomItem::soundChoose)
        .Field("room", &RoomItem::room)
        .Field("currentTrans", &RoomItem::currentTrans)
        .Field("originalOrder", &RoomItem::originalOrder);
    t.Method("UpdateItemState", &RoomItem::UpdateItemState)
        .Method("Enable", &RoomItem::Enable)
        .Method("Disable", &RoomItem::Disable)
        .Method("OnChoose", &RoomItem::OnChoose)
        .Method("OnNormal", &RoomItem::OnNormal)
        .Method("PetMoveToNext", &RoomItem::PetMoveToNext);
}
SLOTFIT_COMPONENT(RoomItem);

namespace {

void Play(SkeletonAnimation* anim, const std::string& name, bool loop) {
    if (!anim || name.empty()) return;
    if (AnimationState* state = anim->AnimationState()) state->SetAnimation(0, name, loop);
}

void SetShown(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& o : objects)
        if (SceneObject* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

void RoomItem::Initialize(Room* owner) {
    // The room must be set before the state is applied, because Enable asks it whether the
    // character is busy.
    room = Ref<Room>(owner);
    UpdateItemState();
}

void RoomItem::UpdateItemState() {
    const RoomPopup* rooms = RoomPopup::Current();
    if (rooms && rooms->IsActive(ID))
        Enable();
    else
        Disable();
}

void RoomItem::Enable() {
    sceneObject()->SetActive(true);
    if (isSwapSprite)
        if (SpriteRenderer* r = spriteRenderer.Get()) r->sprite = onSprite;
    if (isChangeAnim) Play(skeletonAnimation.Get(), idleAnim, true);
    if (isPet && petSkeleton) {
        // The pet is put straight on a random spot, recorded in currentTrans so that PetMoveToNext
        // sends it to a different one.
        if (SceneObject* spot =
                petIdlePos.empty()
                    ? nullptr
                    : petIdlePos[static_cast<size_t>(Random::Range(0, static_cast<int>(petIdlePos.size())))]
                          .Get()) {
            currentTrans = Ref<SceneObject>(spot);
            petSkeleton->sceneObject()->transform.SetPosition(spot->transform.Position());
        }
        PetMoveToNext();
    }
    // Placing this item replaces the one of its group, so a character still busy with that one is
    // released and sent wandering instead of using furniture no longer placed.
    if (Room* r = room.Get())
        if (RoomItem* busy = r->currentItem(); busy && busy != this && busy->RoomGroup == RoomGroup) {
            r->SetCurrentItem(nullptr);
            r->PlayerMoveToNext();
        }
}

void RoomItem::Disable() {
    sceneObject()->SetActive(false);
}

void RoomItem::PlaySound() {
    if (!soundChoose) return;
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(soundChoose);
}

// Looks for the renderer in the same order as SetDrawingOrder; if the two differed, an order saved
// from one renderer would be restored to another.
int RoomItem::DrawingOrder() const {
    if (const SpriteRenderer* r = spriteRenderer.Get()) return r->sortingOrder;
    if (const SkeletonAnimation* a = skeletonAnimation.Get()) return a->sortingOrder;
    if (const SpriteRenderer* own = sceneObject()->GetComponent<SpriteRenderer>()) return own->sortingOrder;
    return 0;
}

void RoomItem::SetDrawingOrder(int order) {
    if (SpriteRenderer* r = spriteRenderer.Get())
        r->sortingOrder = order;
    else if (SkeletonAnimation* a = skeletonAnimation.Get())
        a->sortingOrder = order;
    else if (SpriteRenderer* own = sceneObject()->GetComponent<SpriteRenderer>())
        own->sortingOrder = order;
}

void RoomItem::OnChoose() {
    // Each object flips on its own state, so one shown and one hidden trade places.
    if (isShowHide)
        for (const Ref<SceneObject>& o : objsShowHideTap)
            if (SceneObject* obj = o.Get()) obj->SetActive(!obj->ActiveSelf());
    if (isSwapSprite) {
        if (SpriteRenderer* r = spriteRenderer.Get())
            r->sprite = r->sprite == onSprite ? offSprite : onSprite;
        // A focus item keeps its sound for the moment the character arrives.
        if (!isFocusAnim) PlaySound();
    }
    if (isChangeAnim) {
        Play(skeletonAnimation.Get(), clickAnim, false);
        PlaySound();
    }
    Room* r = room.Get();
    SkeletonAnimation* player = r ? r->Player.Get() : nullptr;
    if (isFocusAnim && r && player) {
        Tweens::Kill(player->sceneObject());
        // A non-zero saved order is kept, so choosing the item again while it is drawn behind the
        // character does not save the lowered order.
        if (isChangeOrder && originalOrder == 0) originalOrder = DrawingOrder();
        Ref<RoomItem> self(this);
        const glm::vec3 target =
            focusPos ? focusPos->transform.Position() : sceneObject()->transform.Position();
        // The walk ends frames later, when the item or its room may already be gone, hence the
        // checks on both.
        r->PlayerMoveTo(Room::kSpeed, target, [self] {
            Room* owner = self ? self->room.Get() : nullptr;
            if (!owner) return;
            owner->PlayPlayerAnim(self->focusAnim, true);
            owner->player_state = playerState::none;
            self->PlaySound();
            // With the character at order 10 the item goes to 9. This waits for the arrival, so
            // the item keeps its usual order during the walk.
            if (self->isChangeOrder)
                if (SkeletonAnimation* p = owner->Player.Get()) self->SetDrawingOrder(p->sortingOrder - 1);
        });
    }
    if (isPet && r && player && petSkeleton) {
        // The pet must stand still before its position is read, or the character would walk to a
        // point it has left. Its stopped walk does not reach its callback, so wandering resumes
        // only when PetMoveToNext is called again.
        StopRoutine(coMoving);
        Play(petSkeleton.Get(), petLoveAnim, true);
        Tweens::Kill(player->sceneObject());
        SceneObject* pet = petSkeleton->sceneObject();
        const glm::vec3 p = pet->transform.Position();
        const bool petFacesRight = pet->transform.localScale.x >= 0.0f;
        // One unit in front of the pet: for a pet at x 2 the character goes to x 3 if it faces
        // right, to x 1 if left.
        const glm::vec3 beside(p.x + (petFacesRight ? 1.0f : -1.0f), p.y, p.z);
        Ref<RoomItem> self(this);
        r->PlayerMoveTo(Room::kSpeed, beside, [self] {
            Room* owner = self ? self->room.Get() : nullptr;
            SkeletonAnimation* who = owner ? owner->Player.Get() : nullptr;
            if (!who || !self->petSkeleton) return;
            glm::vec3& s = who->sceneObject()->transform.localScale;
            const float size = std::abs(s.x);
            // The character takes the opposite side to the pet so that they face each other; abs
            // drops the direction left from the walk.
            s.x = self->petSkeleton->sceneObject()->transform.localScale.x > 0.0f ? -size : size;
            owner->PlayPlayerAnim(self->playerLovePetAnim, true);
            owner->player_state = playerState::none;
            self->PlaySound();
        });
    }
}

// Returns to the resting look whatever OnChoose toggled: the objects are hidden, not flipped back.
void RoomItem::OnNormal() {
    if (isShowHide) SetShown(objsShowHideTap, false);
    if (isSwapSprite)
        if (SpriteRenderer* r = spriteRenderer.Get()) r->sprite = onSprite;
    if (isChangeAnim) Play(skeletonAnimation.Get(), idleAnim, true);
    if (isFocusAnim && isChangeOrder) SetDrawingOrder(originalOrder);
    if (isFocusAnim) SetShown(objsShowHideTap, false);
    if (isPet) PetMoveToNext();
}

void RoomItem::PetMoveToNext() {
    std::vector<SceneObject*> choices;
    // The current spot is left out: with spots A, B and C and the pet at B, the choice is A or C.
    // A single spot that is already current ends the wandering.
    for (const Ref<SceneObject>& p : petIdlePos)
        if (p && p.Get() != currentTrans.Get()) choices.push_back(p.Get());
    if (choices.empty()) return;
    SceneObject* next = choices[static_cast<size_t>(Random::Range(0, static_cast<int>(choices.size())))];
    currentTrans = Ref<SceneObject>(next);
    // A hidden pet starts no walk, which ends the chain; Enable starts it again.
    if (!petSkeleton || !petSkeleton->sceneObject()->ActiveInHierarchy()) return;
    Ref<RoomItem> self(this);
    PetMoveTo(next->transform.Position(), [self] {
        if (self) self->PetMoveToNext();
    });
}

void RoomItem::PetMoveTo(const glm::vec3& targetPos, Callback<> onCompleted) {
    // Two walks at once would pull the pet toward different targets. When one walk leads into the
    // next, this call comes from within the routine that coMoving still names.
    StopRoutine(coMoving);
    SkeletonAnimation* pet = petSkeleton.Get();
    if (!pet) return;
    Play(pet, petMoveAnim, true);
    Room::Face(pet->sceneObject(), targetPos.x);
    coMoving = StartRoutine(Room::MoveRoutine(Ref<SceneObject>(pet->sceneObject()), kPetSpeed, targetPos,
                                              false, std::move(onCompleted)));
}
