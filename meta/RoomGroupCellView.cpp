/*
 * Makes the tabs of one row act as a single choice. OnTabClick first settles the toggles and then
 * asks the popup to redraw, which comes back to HandleToggle on each group to show or hide its
 * page.
 */
#include "meta/RoomGroupCellView.h"

#include "meta/RoomCellView.h"
#include "meta/RoomPopup.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Toggle.h"

void RoomGroupCellView::Describe(TypeBuilder<RoomGroupCellView>& t) {
    t.Field("RoomCells", &RoomGroupCellView::RoomCells)
        .Field("toggle", &RoomGroupCellView::toggle)
        .Field("tab", &RoomGroupCellView::tab)
        .Field("toggleOnObj", &RoomGroupCellView::toggleOnObj);
    t.Method("HandleToggle", &RoomGroupCellView::HandleToggle)
        .Method("OnTabClick", &RoomGroupCellView::OnTabClick);
}
SLOTFIT_COMPONENT(RoomGroupCellView);

bool RoomGroupCellView::IsToggleOn() const {
    const Toggle* t = toggle.Get();
    return t && t->IsOn();
}

void RoomGroupCellView::HandleToggle() {
    const bool on = IsToggleOn();
    if (SceneObject* page = tab.Get()) page->SetActive(on);
    if (SceneObject* look = toggleOnObj.Get()) look->SetActive(on);
}

void RoomGroupCellView::OnTabClick() {
    Toggle* own = toggle.Get();
    if (!own) return;
    // Tapping the open tab could switch it off and leave the row with no page, so it is put back
    // on.
    if (!own->IsOn()) own->SetIsOn(true, false);
    RoomPopup* rooms = RoomPopup::Current();
    if (!rooms) return;
    for (const Ref<RoomGroupCellView>& group : rooms->roomGroups) {
        RoomGroupCellView* g = group.Get();
        // Only tabs under the same parent are switched off; other rows keep their own choice.
        if (!g || g == this || !g->toggle || g->sceneObject()->Parent() != sceneObject()->Parent()) continue;
        g->toggle->SetIsOn(false, false);
    }
    rooms->OnToggleClick();
    rooms->OnToggleChange();
}
