// The rating prompt: five stars; one to three close it after 0.3 s, four or five show the button to
// the store page. The close button shows only 1 s after opening.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class SceneObject;

class RatePopup : public Component {
  public:
    Ref<SceneObject> _container;
    Ref<SceneObject> _btnX;
    std::vector<Ref<Image>> _starButtons = std::vector<Ref<Image>>(5);  // first star to fifth
    std::shared_ptr<Sprite> _starOn;
    std::shared_ptr<Sprite> _starOff;
    Ref<SceneObject> _btnRate;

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
};
