/*
 * Registers the view's parts and its tap method by name, and passes a tap on to the callback that
 * CrossAdsManager sets when it shows the view; until then the callback is empty and a tap does
 * nothing.
 */
#include "services/CrossPromoView.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/CurveField.h"
#include "platform/ui/Text.h"

namespace TALVORN {

void CrossPromoView::Describe(TypeBuilder<CrossPromoView>& t) {
    t.Field("parent", &CrossPromoView::parent)
        .Field("textGameName", &CrossPromoView::textGameName)
        .Field("viewFrame", &CrossPromoView::viewFrame)
        .Field("objCrossAds", &CrossPromoView::objCrossAds)
        .Field("curveIn", &CrossPromoView::curveIn);
    t.Method("ClickCrossAds", &CrossPromoView::ClickCrossAds);
}
SLOTFIT_COMPONENT(CrossPromoView);

void CrossPromoView::ClickCrossAds() {
    if (OnClickCross) OnClickCross();
}

}  // namespace TALVORN
