// The notice shown while the device is offline. It has no button: it closes by itself in the first
// frame in which the device reports a network again.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class SceneObject;

class NoInternetPopup : public Component {
  public:
    Ref<SceneObject> _container;
    bool isInternetConnected = true;  // the last check
    bool IsOpen = false;

    static void Describe(TypeBuilder<NoInternetPopup>& t);

    void OnOpen();
    void OnClose();
    void CheckInternet();

    void Update() override;
};
