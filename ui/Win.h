// Stand-in until the win screen lands: opening it passes the level and shows the screen; its Next
// button goes on to the next level (or back to the level select after the last one).
#pragma once

#include "ui/BaseUI.h"

template <typename T>
class TypeBuilder;

class Win : public BaseUI {
  public:
    int currentLV = 0;   // the level just won, taken at opening
    bool ready = false;  // from opening until Next was tapped

    static void Describe(TypeBuilder<Win>& t);

    void OnOpen() override;
    void OnClose() override;
    void OnClickNextLevel();

    static constexpr float kUnlockCheckDelay = 0.05f;
};
