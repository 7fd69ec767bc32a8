// A network's debugging tool (mediation debugger, test suite, ad inspector) as a simple overlay: its
// title, a line saying what it would show, and a close button that reports back.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Text;

class SdkToolOverlay : public Component {
  public:
    Ref<Text> titleText;

    static void Describe(TypeBuilder<SdkToolOverlay>& t);
    // Builds it from "Templates/SdkTool"; `closed` learns the error ("" when it opened and closed).
    static SdkToolOverlay* Open(const std::string& title,
                                std::function<void(const std::string& error)> closed);

    void Close();

  private:
    std::function<void(const std::string&)> closed_;
    bool done_ = false;
};
