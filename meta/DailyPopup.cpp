#include "meta/DailyPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void DailyPopup::Describe(TypeBuilder<DailyPopup>& t) {
    DescribeBase(t);
    t.Method("Open", &DailyPopup::Open)
        .Method("Close", &DailyPopup::Close)
        .Method("CheckReward", &DailyPopup::CheckReward);
}
SLOTFIT_COMPONENT(DailyPopup);
