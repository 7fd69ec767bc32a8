// Whether the pointer is over the UI; used to keep taps on screens from reaching the scene.
#pragma once

#include <string>

class InputUtil {
  public:
    // True when the UI ray cast at the pointer has any result.
    static bool CheckTouchUI();
    // True when some UI element under the pointer does not carry `ignoreTag` (any element when the tag
    // is empty).
    static bool CheckTouchUI_Ignore(const std::string& ignoreTag = std::string());
};
