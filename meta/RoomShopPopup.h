// Stand-in until the vehicle list lands: the first-launch set-up only logs, and there is no stored
// vehicle data to read yet.
#pragma once

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class RoomShopPopup : public Component {
  public:
    static void Describe(TypeBuilder<RoomShopPopup>& t);

    // First launch only.
    void FirtInit();
    // Reads the stored vehicle data before any screen opens.
    void RefreshShop() {}
};
