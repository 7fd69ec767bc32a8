/*
 * Turns the character's touch into a pick-up, reported to the room found by climbing the coin's
 * parents.
 */
#include "meta/RoomCoinCollision.h"

#include "meta/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"

SLOTFIT_COMPONENT(RoomCoinCollision);

void RoomCoinCollision::OnTriggerEnter2D(Collider2D& other) {
    // The coin lasts until the end of the frame, so without this flag another touch would claim it
    // twice.
    if (claimed || other.sceneObject()->name != kPlayerName) return;
    claimed = true;
    const glm::vec3 p = sceneObject()->transform.Position();
    // The room the coin lies in (it is made under the room's root).
    Room* room = nullptr;
    for (SceneObject* o = sceneObject()->Parent(); o && !room; o = o->Parent())
        room = o->GetComponent<Room>();
    if (room) {
        // Forgotten first, so CoinsOnFloor already leaves it out when ClaimCoin runs.
        room->ForgetCoin(sceneObject());
        room->ClaimCoin(glm::vec2(p.x, p.y));
    }
    Destroy(sceneObject());
}
