// Stand-in until the coin shop lands: opening it (the coin counter's "+") shows a "coming soon" card.
#pragma once

#include "ui/BasePopup.h"

template <typename T>
class TypeBuilder;

class ShopCoinPopup : public BasePopup {
  public:
    static void Describe(TypeBuilder<ShopCoinPopup>& t);
};
