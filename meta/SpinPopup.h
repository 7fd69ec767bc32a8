// Stand-in until the lucky spin lands: opening it shows a "coming soon" card.
#pragma once

#include "ui/BasePopup.h"

template <typename T>
class TypeBuilder;

class SpinPopup : public BasePopup {
  public:
    static void Describe(TypeBuilder<SpinPopup>& t);
};
