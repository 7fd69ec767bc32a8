// The card a level-select cell of a level not made yet opens: more levels are on the way, and a
// close button. The player opens it with a tap, so it opens at once.
#pragma once

#include "ui/BasePopup.h"

template <typename T>
class TypeBuilder;

class MoreLevelsPopup : public BasePopup {
  public:
    static void Describe(TypeBuilder<MoreLevelsPopup>& t);
};
