// The rating prompt: five stars; one to three close it after 0.3 s, four or five show the button to
// the store page. The close button shows only 1 s after opening. Until the rate button shows, the panel
// is only as tall as the stars need (panelHeightWithoutRate), and grows to make room for it.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class RectTransform;
class SceneObject;

class RatePopup : public Component {
  public:
    Ref<SceneObject> _container;
    Ref<SceneObject> _btnX;
    std::vector<Ref<Image>> _starButtons = std::vector<Ref<Image>>(5);  // first star to fifth
    std::shared_ptr<Sprite> _starOn;
    std::shared_ptr<Sprite> _starOff;
    Ref<SceneObject> _btnRate;
    Ref<RectTransform> _panel;            // the panel that grows for the rate button
    float panelHeightWithoutRate = 0.0f;  // 0: the panel keeps its size

    static void Describe(TypeBuilder<RatePopup>& t);

    void OnOpen();
    void Show() { OnOpen(); }
    void SetUp();
    void OnStarClicked(Image* star);
    // Content binds each star by its number (1 to 5); any other number lights every star.
    void OnStarNumberClicked(int number);
    void OnRateButtonClick();
    void OnClose();

    static constexpr float kLowRatingCloseDelay = 0.3f;
    static constexpr float kRateButtonScale = 1.25f;
    static constexpr float kPanelGrowTime = 0.25f;

  private:
    void TakeFullSize();
    // Keeps the panel's centre where content put it.
    void SetPanelHeight(float height);

    float fullHeight_ = 0.0f;
    float centreY_ = 0.0f;
};
