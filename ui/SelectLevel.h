// Stand-in until the level select lands: the screen opens over a closed gameplay screen with its music,
// and back returns to the main menu. It does not become the current screen when it opens.
#pragma once

#include "ui/BaseUI.h"

template <typename T>
class TypeBuilder;

class SelectLevel : public BaseUI {
  public:
    bool showing = false;

    static void Describe(TypeBuilder<SelectLevel>& t);

    void OnOpen() override;
    // The form the game controller opens it with at start-up; both flags are unused here.
    void OnOpen(bool, bool) { OnOpen(); }
    void OnClose() override;
    void OnClickBack();
};
