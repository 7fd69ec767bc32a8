// Stand-in until the character shop lands: opening it shows a "coming soon" card (a popup with a
// close button); the start-up calls only log.
#pragma once

#include "ui/BasePopup.h"

template <typename T>
class TypeBuilder;

class ShopPopup : public BasePopup {
  public:
    static void Describe(TypeBuilder<ShopPopup>& t);

    void OnSetUp();
    // First launch only.
    void FirtInit();
};
