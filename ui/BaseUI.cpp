/*
 * Shows or hides a screen's container and records the screen as current on opening; closing leaves
 * currentUI as it was, and a missing controller or container is skipped.
 */
#include "ui/BaseUI.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "ui/UIController.h"

void BaseUI::Describe(TypeBuilder<BaseUI>& t) {
    DescribeBase(t);
    t.Method("OnOpen", &BaseUI::OnOpen).Method("OnClose", &BaseUI::OnClose);
}
SLOTFIT_COMPONENT(BaseUI);

void BaseUI::OnOpen() {
    if (UIController* ui = UIController::Instance.Get()) ui->currentUI = Ref<BaseUI>(this);
    if (SceneObject* c = container.Get()) c->SetActive(true);
}

void BaseUI::OnClose() {
    if (SceneObject* c = container.Get()) c->SetActive(false);
}
