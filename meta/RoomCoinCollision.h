// A coin on a room's floor: when the character ("MC") walks over it, the room claims it and it goes.
#pragma once

#include "platform/scene/Component.h"

class RoomCoinCollision : public Component {
  public:
    bool claimed = false;  // picked up this frame, on its way out

    void OnTriggerEnter2D(Collider2D& other) override;

    static constexpr const char* kPlayerName = "MC";
};
