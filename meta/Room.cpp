/*
 * Runs one room of the room popup: its furniture items, its character and the coins that gather on
 * the floor. Start decides from the player's level whether the room is open; a closed room hides
 * its container and Update does nothing. In an open room the character sleeps, stands or wanders
 * between idle spots until a tap chooses an item or sends it elsewhere. Movement goes through
 * PlayerMoveTo, which keeps one walk running in coMoving, and player_state records which animation
 * a change of vehicle should replace.
 */
#include "meta/Room.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/InputManager.h"
#include "game/InputUtil.h"
#include "game/behaviours/MovingZone.h"
#include "meta/RoomItem.h"
#include "meta/RoomPopup.h"
#include "meta/RoomShopPopup.h"
#include "meta/ShopVehicleItem.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

void Room::Describe(TypeBuilder<Room>& t) {
    t.Field("ID", &Room::ID)
        .Field("container", &Room::container)
        .Field("items", &Room::items)
        .Field("inputManager", &Room::inputManager)
        .Field("coinPrefab", &Room::coinPrefab)
        .Field("Player", &Room::Player)
        .Field("player_state", &Room::player_state)
        .Field("sleepAnim", &Room::sleepAnim)
        .Field("isMousePressed", &Room::isMousePressed)
        .Field("coinRandomTrans", &Room::coinRandomTrans)
        .Field("idlePos", &Room::idlePos)
        .Field("sleepSounds", &Room::sleepSounds)
        .Field("sleepPos", &Room::sleepPos)
        .Field("currentTrans", &Room::currentTrans)
        .Field("timeToGenerateCoin", &Room::timeToGenerateCoin);
    t.Method("PlayerMoveToNext", &Room::PlayerMoveToNext)
        .Method("ChangeVehicleAnim", &Room::ChangeVehicleAnim)
        .Method("GenerateCoinIcon", &Room::GenerateCoinIcon)
        .Method("UpdateAllItem", &Room::UpdateAllItem)
        .Method("GenerateID", &Room::GenerateID);
}
SLOTFIT_COMPONENT(Room);

namespace {

// Collects the points that are set and differ from the current one, then picks one at random. Null
// means there was no other choice, as with a single point that is already current.
SceneObject* PickOther(const std::vector<Ref<SceneObject>>& points, const SceneObject* current) {
    std::vector<SceneObject*> choices;
    for (const Ref<SceneObject>& p : points)
        if (p && p.Get() != current) choices.push_back(p.Get());
    if (choices.empty()) return nullptr;
    return choices[static_cast<size_t>(Random::Range(0, static_cast<int>(choices.size())))];
}

// Null excludes nothing here, because empty entries are skipped anyway.
SceneObject* PickAny(const std::vector<Ref<SceneObject>>& points) {
    return PickOther(points, nullptr);
}

}  // namespace

// Null while there is no room popup; it is the popup that knows which room is current.
Room* Room::Shown() {
    RoomPopup* rooms = RoomPopup::Current();
    return rooms ? rooms->CurrentRoom() : nullptr;
}

const ShopVehicleItem* Room::Vehicle() {
    const RoomShopPopup* list = RoomShopPopup::Current();
    return list ? list->CurrentVehicle() : nullptr;
}

// A stored vehicle that the list no longer has rides on foot.
std::string Room::VehicleIdleAnim() {
    const ShopVehicleItem* v = Vehicle();
    return v ? v->IdleAnim : std::string("idle");
}

// Falls back to walking on foot, just as the idle animation does.
std::string Room::VehicleMoveAnim() {
    const ShopVehicleItem* v = Vehicle();
    return v ? v->MoveAnim : std::string("move");
}

void Room::SetCurrentItem(RoomItem* item) {
    currentItem_ = Ref<RoomItem>(item);
}

void Room::Awake() {
    // The listener holds a Ref and tests it before use, so an event that arrives once the room is
    // gone does nothing.
    Ref<Room> self(this);
    vehicleListener_ = EventDispacher::AddListener(EventName::On_Vehicle_Changed, EventHandler<>([self] {
                                                       if (self) self->ChangeVehicleAnim();
                                                   }));
}

void Room::OnDestroy() {
    EventDispacher::RemoveListener(EventName::On_Vehicle_Changed, vehicleListener_);
}

void Room::PlayPlayerAnim(const std::string& name, bool loop) {
    if (SkeletonAnimation* p = Player.Get())
        if (AnimationState* state = p->AnimationState()) state->SetAnimation(0, name, loop);
}

// Turns the character by the sign of its x scale. The absolute value keeps the size however often
// it turns: a scale of -0.8 with the target to the right becomes 0.8, and to the left it stays
// -0.8.
void Room::Face(SceneObject* who, float targetX) {
    if (!who) return;
    glm::vec3& s = who->transform.localScale;
    const float size = std::abs(s.x);
    s.x = targetX < who->transform.Position().x ? -size : size;
}

void Room::Start() {
    // Stored as a flag, so room 1 stays open on later visits whatever the level is then. It must
    // be set before the test below reads it.
    if (LocalStorage::LastLevel() > 5) LocalStorage::SetOpenRoomAtLV5(true);
    RoomPopup* rooms = RoomPopup::Current();
    const int last = LocalStorage::LastLevel();
    // Room 2 opens at last level 30 and room 3 at 60: at level 29 both are closed. A room with
    // another ID has no condition and is open.
    const bool closed =
        (ID == 1 && !LocalStorage::OpenRoomAtLV5()) || (ID == 2 && last < 30) || (ID == 3 && last < 60);
    if (closed) {
        if (SceneObject* c = container.Get()) c->SetActive(false);
        if (rooms) {
            if (ID == 1)
                rooms->ShowHideUnlockLv5(true);
            else if (ID == 2)
                rooms->ShowHideUnlockLv30(true);
            else
                rooms->ShowHideUnlockLv60(true);
        }
        // Leaves before open_ is set, so the items are not initialized and taps and coins stay
        // off.
        return;
    }
    if (rooms) {
        rooms->ShowHideUnlockLv5(false);
        rooms->ShowHideUnlockLv30(false);
        rooms->ShowHideUnlockLv60(false);
    }
    open_ = true;
    for (const Ref<RoomItem>& item : items)
        if (RoomItem* i = item.Get()) i->Initialize(this);

    SceneObject* player = Player ? Player->sceneObject() : nullptr;
    // 0 starts a walk, 1 stands idle and 2 sleeps. Without a sleepPos, 2 falls through to standing
    // idle.
    const int r = Random::Range(0, 3);
    if (r == 2 && sleepPos) {
        currentTrans = sleepPos;
        if (player) player->transform.SetPosition(sleepPos->transform.Position());
        PlayPlayerAnim(sleepAnim, true);
        player_state = playerState::sleep;
        if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(sleepSounds);
    } else {
        if (SceneObject* spot = PickAny(idlePos)) {
            // Remembered so that the first walk picks a different spot.
            currentTrans = Ref<SceneObject>(spot);
            if (player) player->transform.SetPosition(spot->transform.Position());
        }
        if (r == 0) {
            PlayerMoveToNext();
        } else {
            const ShopVehicleItem* v = Vehicle();
            Log::Info("Current Vehicle: " + (v ? v->sceneObject()->name : std::string("none")));
            PlayPlayerAnim(VehicleIdleAnim(), true);
            player_state = playerState::idle;
        }
    }
    // Places the coins already due now instead of waiting for the first kCoinRefresh period.
    GenerateCoinIcon();
}

// Wanders without end: each arrival calls this again, and the spot just reached is left out of the
// next pick. With no other spot the character stays where it is.
void Room::PlayerMoveToNext() {
    SceneObject* next = PickOther(idlePos, currentTrans.Get());
    if (!next) return;
    currentTrans = Ref<SceneObject>(next);
    Ref<Room> self(this);
    PlayerMoveTo(kSpeed, next->transform.Position(), [self] {
        if (self) self->PlayerMoveToNext();
    });
}

void Room::PlayerMoveTo(float speed, const glm::vec3& targetPos, Callback<> onCompleted) {
    // The former walk is stopped before a new one starts, or two routines would move the character
    // at once. A stopped walk does not reach its onCompleted, which is how a tap ends the
    // wandering.
    StopRoutine(coMoving);
    SkeletonAnimation* p = Player.Get();
    if (!p) return;
    PlayPlayerAnim(VehicleMoveAnim(), true);
    player_state = playerState::move;
    Face(p->sceneObject(), targetPos.x);
    coMoving = StartRoutine(
        MoveRoutine(Ref<SceneObject>(p->sceneObject()), speed, targetPos, true, std::move(onCompleted)));
}

Routine Room::MoveRoutine(Ref<SceneObject> mover, float speed, glm::vec3 target, bool depthZero,
                          Callback<> onCompleted) {
    // Tested again after each frame, since the mover may be destroyed during the walk.
    while (mover) {
        Transform& t = mover->transform;
        const glm::vec3 pos = t.Position();
        // Either moves the mover onto the z = 0 plane or keeps the depth it has now; the distance
        // is measured in x and y alone.
        if (depthZero)
            target.z = 0.0f;
        else
            target.z = pos.z;
        const glm::vec2 to(target.x - pos.x, target.y - pos.y);
        // Arrival is tested on each axis separately, then the position snaps to the exact target
        // before the callback runs, so a next walk starts from there.
        if (std::abs(to.x) <= kArrive && std::abs(to.y) <= kArrive) {
            t.SetPosition(target);
            if (onCompleted) onCompleted();
            co_return;
        }
        const float step = speed * Time::deltaTime;
        const float dist = std::sqrt(to.x * to.x + to.y * to.y);
        // Keeps the speed equal in all directions and does not overshoot: for an offset of (3, 4)
        // the distance is 5, and a step of 0.5 moves (0.3, 0.4). When the step covers the rest,
        // the whole offset is used.
        const glm::vec2 move = dist <= step ? to : to * (step / dist);
        t.SetPosition(glm::vec3(pos.x + move.x, pos.y + move.y, target.z));
        co_await NextFrame();
    }
}

void Room::Update() {
    if (!open_) return;
    HandleTap();
    // Coins are due by the minute, so the floor is checked once per kCoinRefresh period rather
    // than on each frame.
    if (timeToGenerateCoin < kCoinRefresh) {
        timeToGenerateCoin += Time::deltaTime;
    } else {
        timeToGenerateCoin = 0.0f;
        GenerateCoinIcon();
    }
}

void Room::HandleTap() {
    // Acts on a press outside the UI, so a button drawn over the room does not also move the
    // character.
    if (!Pointer::State().down || InputUtil::CheckTouchUI()) return;
    InputManager* input = inputManager.Get();
    // Items are tried before the floor, so a tap on furniture standing in the moving zone chooses
    // the item.
    if (RoomItem* item = input ? input->GetTouchObject<RoomItem>() : nullptr) {
        if (item == currentItem()) return;
        // Focus items and pets become the current item, and the former one goes back to normal
        // first. Other items react to the tap and leave the current one alone.
        if (item->isFocusAnim || item->isPet) {
            if (RoomItem* former = currentItem()) former->OnNormal();
            item->OnChoose();
            SetCurrentItem(item);
        } else {
            item->OnChoose();
        }
        return;
    }
    if (!input || !input->GetTouchObject<MovingZone>()) return;
    glm::vec3 target = input->MousePosToWorld();
    target.z = 0.0f;
    Ref<Room> self(this);
    // Unlike wandering, this walk ends in the idle state and the character then waits for the next
    // tap.
    PlayerMoveTo(kSpeed, target, [self] {
        if (!self) return;
        self->PlayPlayerAnim(VehicleIdleAnim(), true);
        self->player_state = playerState::idle;
    });
    // Walking away releases the item the character was at, so a later tap on it is not ignored as
    // a repeat.
    if (RoomItem* former = currentItem()) {
        former->OnNormal();
        SetCurrentItem(nullptr);
    }
}

// Gives the first match, so IDs have to be unique within the room; null for an unknown one.
RoomItem* Room::FindItem(int itemID) const {
    for (const Ref<RoomItem>& item : items)
        if (item && item->ID == itemID) return item.Get();
    return nullptr;
}

// Swaps furniture within a group: the chosen item is enabled and the others of its RoomGroup are
// disabled. An unknown ID changes nothing, as both lookups come back empty.
void Room::ChangeItem(int itemID) {
    if (RoomItem* item = FindItem(itemID)) item->Enable();
    for (RoomItem* other : GetItemsInsizeGroup(itemID)) other->Disable();
}

// Includes itemID itself, unlike GetItemsInsizeGroup below.
std::vector<int> Room::GetItemsIDInsideGroup(int itemID) const {
    std::vector<int> ids;
    const RoomItem* item = FindItem(itemID);
    if (!item) return ids;
    for (const Ref<RoomItem>& i : items)
        if (i && i->RoomGroup == item->RoomGroup) ids.push_back(i->ID);
    return ids;
}

// The other items of the same group, without itemID, so that ChangeItem does not disable what it
// has just enabled.
std::vector<RoomItem*> Room::GetItemsInsizeGroup(int itemID) const {
    std::vector<RoomItem*> list;
    const RoomItem* item = FindItem(itemID);
    if (!item) return list;
    for (const Ref<RoomItem>& i : items)
        if (i && i->RoomGroup == item->RoomGroup && i->ID != itemID) list.push_back(i.Get());
    return list;
}

RoomGroup Room::GetRoomGroup(int itemID) const {
    const RoomItem* item = FindItem(itemID);
    // An unknown ID also gives Window, so the result alone does not tell whether the item exists.
    return item ? item->RoomGroup : RoomGroup::Window;
}

void Room::ChangeVehicleAnim() {
    Ref<Room> self(this);
    // The state is read when the delay ends, not when the event came, so a walk that started or
    // finished meanwhile gets the right animation. Sleeping or busy characters keep theirs.
    TaskUtil::Delay(kVehicleDelay, [self] {
        if (!self) return;
        if (self->player_state == playerState::move)
            self->PlayPlayerAnim(VehicleMoveAnim(), true);
        else if (self->player_state == playerState::idle)
            self->PlayPlayerAnim(VehicleIdleAnim(), true);
    }).SetTarget(sceneObject());
}

// Counts entries whose coin still exists; empty ones may stay in the list until the next cleanup.
int Room::CoinsOnFloor() const {
    int n = 0;
    for (const Ref<SceneObject>& c : coins_)
        if (c) ++n;
    return n;
}

void Room::ForgetCoin(const SceneObject* coin) {
    // Drops the given coin and, in the same pass, entries that have become empty.
    std::erase_if(coins_, [coin](const Ref<SceneObject>& c) { return !c || c.Get() == coin; });
}

void Room::GenerateCoinIcon() {
    const double seconds = Clock::Now().SecondsSince(LocalStorage::RoomCoinLastClaimed());
    // Whole minutes since the last claim: 150 seconds give 2. A clock set back before the claim
    // gives 0 and so no coins.
    const long minutes = seconds > 0.0 ? static_cast<long>(seconds / 60.0) : 0;
    // Grows by one coin per kMinutesPerCoin; from 105 minutes on it is the full kMaxCoins.
    const int due = minutes <= 0    ? 0
                    : minutes < 105 ? static_cast<int>(minutes / kMinutesPerCoin)
                                    : kMaxCoins;
    std::erase_if(coins_, [](const Ref<SceneObject>& c) { return !c; });
    if (!coinPrefab || coinRandomTrans.empty()) return;
    // Tops the floor up to the number due: with 4 due and 1 lying there, three are added. Coins
    // beyond that number are not removed.
    for (int have = CoinsOnFloor(); have < std::min(due, kMaxCoins); ++have) {
        SceneObject* spot = PickAny(coinRandomTrans);
        SceneObject* coin = spot ? Instantiate(coinPrefab, sceneObject()) : nullptr;
        if (!coin) return;
        const glm::vec3 p = spot->transform.Position();
        // A small random shift keeps coins that share a spot from lying exactly on top of each
        // other.
        coin->transform.SetPosition(
            glm::vec3(p.x + Random::Range(-0.5f, 0.5f), p.y + Random::Range(-0.2f, 0.2f), p.z));
        coins_.push_back(Ref<SceneObject>(coin));
    }
}

void Room::ClaimCoin(const glm::vec2& pos) {
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFlyViewCoin(glm::vec3(pos.x, pos.y, 90.0f), 1, {});
    // Restarts the count for the whole room, not for one coin: new ones become due from zero,
    // while those already on the floor remain.
    LocalStorage::SetRoomCoinLastClaimed(Clock::Now());
}

void Room::UpdateAllItem() {
    for (const Ref<RoomItem>& item : items)
        if (RoomItem* i = item.Get()) i->UpdateItemState();
}

// Numbers items by their place in the list, skipping empty entries but not their numbers.
// Reordering the list and running this again changes which item an ID refers to.
void Room::GenerateID() {
    for (size_t i = 0; i < items.size(); ++i)
        if (RoomItem* item = items[i].Get()) item->ID = static_cast<int>(i);
}
