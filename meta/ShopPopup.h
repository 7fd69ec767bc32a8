// Stand-in until the character shop lands: the start-up calls only log.
#pragma once

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class ShopPopup : public Component {
  public:
    static void Describe(TypeBuilder<ShopPopup>& t);

    void OnSetUp();
    // First launch only.
    void FirtInit();
};
