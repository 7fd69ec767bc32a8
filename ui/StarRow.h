// A row of stars: the first `count` show the lit picture, the rest the unlit one. The level select's
// cells show a level's best (none until it is won on the board); the win screen the stars just earned.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class Sprite;

class StarRow : public Component {
  public:
    std::vector<Ref<Image>> stars;
    std::shared_ptr<Sprite> spriteOn;
    std::shared_ptr<Sprite> spriteOff;
    bool hideWhenNone = false;  // no stars: the row hides (else it shows them all unlit)

    static void Describe(TypeBuilder<StarRow>& t);

    void Show(int count);
    int Shown() const { return shown_; }

  private:
    int shown_ = 0;
};
