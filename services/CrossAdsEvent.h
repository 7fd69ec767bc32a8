// The promotion's place on a screen: the screen shows the promotion in `container` (scaled by
// `scale`) when it opens and hides it when it closes, through Bridge.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class RectTransform;

class CrossAdsEvent : public Component {
  public:
    static constexpr float kShowDelay = 0.5f;

    Ref<RectTransform> container;
    float scale = 1.0f;

    static void Describe(TypeBuilder<CrossAdsEvent>& t);
    void ShowCrossAds();
    void HideCrossAds();
};
