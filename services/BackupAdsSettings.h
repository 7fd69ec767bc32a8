// The settings asset "AdsSettings/BackupAdsSettings": the network's ids and keys. They are content, and
// never written to the logs.
#pragma once

#include <string>

#include "platform/content/FieldTraits.h"

namespace TALVORN {

struct BackupAdsSettings {
    std::string androidGameID;
    std::string androidRewardedAdUnitID;
    std::string iOSGameID;
    std::string iOSRewardedAdUnitID;

    static void Describe(RecordBuilder<BackupAdsSettings>& b) {
        b.Field("androidGameID", &BackupAdsSettings::androidGameID)
            .Field("androidRewardedAdUnitID", &BackupAdsSettings::androidRewardedAdUnitID)
            .Field("iOSGameID", &BackupAdsSettings::iOSGameID)
            .Field("iOSRewardedAdUnitID", &BackupAdsSettings::iOSRewardedAdUnitID);
    }
};

}  // namespace TALVORN
