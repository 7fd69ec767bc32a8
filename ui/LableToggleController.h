// Aligns a toggle's label upper-centre while the toggle is on and middle-centre while it is off.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Text;
class Toggle;

class LableToggleController : public Component {
  public:
    Ref<Text> lable;  // the text on the same object, taken before the first frame
    Ref<Toggle> toggle;

    static void Describe(TypeBuilder<LableToggleController>& t);

    void Start() override;
    void LableControl();
};
