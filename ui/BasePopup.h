// An animated popup: its backdrop fades in while its content scales up from nothing (0.5 s, ease
// out-expo); on close the content vanishes after 0.125 s and the backdrop fades out over 0.25 s.
#pragma once

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class SceneObject;
template <typename T>
class TypeBuilder;

class BasePopup : public Component {
  public:
    Ref<Image> background;       // the dark backdrop
    Ref<SceneObject> container;  // the popup's content root
    bool isActive = false;       // from OnOpen until the close has finished

    template <typename B>
    static void DescribeBase(B& t) {
        t.Field("background", &BasePopup::background)
            .Field("container", &BasePopup::container)
            .Field("isActive", &BasePopup::isActive);
    }
    static void Describe(TypeBuilder<BasePopup>& t);

    virtual void OnOpen(Callback<> showComplete, Callback<> onUpdate);
    virtual void OnClose(Callback<> nextAction);

    // Content-bindable forms without callbacks.
    void Open() { OnOpen(nullptr, nullptr); }
    void Close() { OnClose(nullptr); }

    static constexpr float kOpenDuration = 0.5f;
    static constexpr float kContentCloseDelay = 0.125f;
    static constexpr float kBackgroundCloseDuration = 0.25f;
};
