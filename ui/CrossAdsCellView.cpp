/*
 * Calls ShowCrossAds on the linked object when the cell starts, and does nothing when the
 * reference is empty.
 */
#include "ui/CrossAdsCellView.h"

#include "platform/content/TypeRegistry.h"
#include "services/CrossAdsEvent.h"

void CrossAdsCellView::Describe(TypeBuilder<CrossAdsCellView>& t) {
    t.Field("crossAds", &CrossAdsCellView::crossAds);
}
SLOTFIT_COMPONENT(CrossAdsCellView);

void CrossAdsCellView::Start() {
    if (CrossAdsEvent* cross = crossAds.Get()) cross->ShowCrossAds();
}
