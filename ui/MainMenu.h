// Stand-in until the main menu lands: the screen opens and closes, and Play starts the level the
// player stands at (or the level select once every level is passed).
#pragma once

#include "ui/BaseUI.h"

template <typename T>
class TypeBuilder;

class MainMenu : public BaseUI {
  public:
    static void Describe(TypeBuilder<MainMenu>& t);

    void OnOpen() override;
    void OnClose() override;
    void OnClickPlay();
};
