// The settings asset "AdsSettings/MAXSettings": the network's ids and keys. They are content, and
// never written to the logs.
#pragma once

#include <string>

#include "platform/content/FieldTraits.h"

namespace TALVORN {

struct MAXSettings {
    std::string version;
    std::string maxSdkKey;
    std::string androidRewardedAdUnitID;
    std::string iOSRewardedAdUnitID;

    static void Describe(RecordBuilder<MAXSettings>& b) {
        b.Field("version", &MAXSettings::version)
            .Field("maxSdkKey", &MAXSettings::maxSdkKey)
            .Field("androidRewardedAdUnitID", &MAXSettings::androidRewardedAdUnitID)
            .Field("iOSRewardedAdUnitID", &MAXSettings::iOSRewardedAdUnitID);
    }
};

}  // namespace TALVORN
