// The coin counter at the top of several screens: the player's coins in a compact form, the icon the
// reward fly-in lands on, and a button to the coin shop.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class RectTransform;
class SceneObject;
class Text;

class CoinContainer : public Component {
  public:
    Ref<Text> _coinText;
    Ref<SceneObject> _coinIcon;  // where the fly-in's coins land

    static void Describe(TypeBuilder<CoinContainer>& t);

    Text* CoinText() const { return _coinText.Get(); }
    SceneObject* CoinIcon() const { return _coinIcon.Get(); }

    void OnEnable() override;

    // Shows `coin` on one line within the text's rectangle: content's font size, smaller when the
    // number needs it.
    void UpdateCoinText(int coin);
    // Below 10,000 grouped with commas; above, two decimals at most (truncated) and K, M or B.
    static std::string FormatNumber(long num);
    // Shows it in its own place.
    void Show();
    // Shows it in the place of `spot` (a rectangle laid out in the canvas's frame), for screens whose
    // buttons sit where the counter usually is. Show or Hide put it back.
    void ShowAt(const RectTransform* spot);
    void Hide();
    // Bound to the counter's button.
    void ShowCoinPopup();

  private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    void GoHome();
    void FitText(Text& text);
    std::optional<Placement> home_;  // where content put it, while it stands elsewhere
    int fullFontSize_ = 0;           // content's font size, the largest the text takes
};
