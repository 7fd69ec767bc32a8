// Stand-in until the vehicle list lands: the first-launch set-up only logs.
#pragma once

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class RoomShopPopup : public Component {
  public:
    static void Describe(TypeBuilder<RoomShopPopup>& t);

    // First launch only.
    void FirtInit();
};
