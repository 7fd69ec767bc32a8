// The settings asset "AdsSettings/IronSourceSettings": the network's ids and keys. They are content, and
// never written to the logs.
#pragma once

#include <string>

#include "platform/content/FieldTraits.h"

namespace TALVORN {

struct IronSourceSettings {
    std::string androidAppKey;
    std::string iOSAppKey;

    static void Describe(RecordBuilder<IronSourceSettings>& b) {
        b.Field("androidAppKey", &IronSourceSettings::androidAppKey)
            .Field("iOSAppKey", &IronSourceSettings::iOSAppKey);
    }
};

}  // namespace TALVORN
