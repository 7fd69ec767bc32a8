/*
 * Shows a notice when CheckInternet finds no connection and takes it away once Update finds one.
 * The roles are split: only CheckInternet opens the notice here, and Update polls the connection
 * but never opens it.
 */
#include "ui/NoInternetPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/net/Reachability.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void NoInternetPopup::Describe(TypeBuilder<NoInternetPopup>& t) {
    t.Field("_container", &NoInternetPopup::_container)
        .Field("isInternetConnected", &NoInternetPopup::isInternetConnected)
        .Field("IsOpen", &NoInternetPopup::IsOpen);
    t.Method("OnOpen", &NoInternetPopup::OnOpen)
        .Method("OnClose", &NoInternetPopup::OnClose)
        .Method("CheckInternet", &NoInternetPopup::CheckInternet);
}
SLOTFIT_COMPONENT(NoInternetPopup);

void NoInternetPopup::OnOpen() {
    IsOpen = true;
    sceneObject()->SetActive(true);
    if (SceneObject* c = _container.Get()) {
        // Starting from zero replays the growth at each opening; OutBack carries it slightly past
        // full size before it settles at 1.
        c->transform.localScale = glm::vec3(0.0f);
        Tweens::Scale(c->transform, 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
}

void NoInternetPopup::OnClose() {
    IsOpen = false;
    sceneObject()->SetActive(false);
}

void NoInternetPopup::Update() {
    isInternetConnected = Reachability::IsReachable();
    if (isInternetConnected) OnClose();
}

// A good connection only sets the flag here; closing an open notice is left to Update.
void NoInternetPopup::CheckInternet() {
    if (!Reachability::IsReachable()) {
        isInternetConnected = false;
        OnOpen();
    } else {
        isInternetConnected = true;
    }
}
