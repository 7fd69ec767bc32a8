/*
 * Lets a screen call the promotion's show and hide by name, passing its own container, its scale
 * and the fixed half-second delay on to Bridge; without a bridge neither call does anything.
 */
#include "services/CrossAdsEvent.h"

#include "platform/content/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "services/Bridge.h"

void CrossAdsEvent::Describe(TypeBuilder<CrossAdsEvent>& t) {
    t.Field("container", &CrossAdsEvent::container).Field("scale", &CrossAdsEvent::scale);
    t.Method("ShowCrossAds", &CrossAdsEvent::ShowCrossAds)
        .Method("HideCrossAds", &CrossAdsEvent::HideCrossAds);
}
SLOTFIT_COMPONENT(CrossAdsEvent);

void CrossAdsEvent::ShowCrossAds() {
    if (Bridge* bridge = Bridge::Instance()) bridge->ShowCrossAds(container.Get(), scale, kShowDelay);
}

void CrossAdsEvent::HideCrossAds() {
    if (Bridge* bridge = Bridge::Instance()) bridge->HideCrossAds(container.Get());
}
