// The settings asset "AdsSettings/AdmobSettings": the network's ids and keys. They are content, and
// never written to the logs.
#pragma once

#include <string>

#include "platform/content/FieldTraits.h"

namespace TALVORN {

struct AdmobSettings {
    std::string androidRewardedAdUnitID;
    std::string iOSRewardedAdUnitID;
    std::string testDeviceId;

    static void Describe(RecordBuilder<AdmobSettings>& b) {
        b.Field("androidRewardedAdUnitID", &AdmobSettings::androidRewardedAdUnitID)
            .Field("iOSRewardedAdUnitID", &AdmobSettings::iOSRewardedAdUnitID)
            .Field("testDeviceId", &AdmobSettings::testDeviceId);
    }
};

}  // namespace TALVORN
