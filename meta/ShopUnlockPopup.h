// Stand-in until the item-unlock offer lands: opening it only logs.
#pragma once

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class ShopUnlockPopup : public Component {
  public:
    static void Describe(TypeBuilder<ShopUnlockPopup>& t);

    void OnOpen();
};
