// Remote configuration from arbitrary bytes, as the fetched answer (or remote_config.json): the reader
// keeps text values only and says why it refuses the rest; the promotion list in "ad_inhouse" is then
// read as the game reads it, into at most its slots, each naming its cache file by a whole number.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "fuzz/CacheName.h"
#include "fuzz/FuzzFolder.h"
#include "platform/log/Log.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "platform/storage/DataFolder.h"
#include "services/CrossAdsManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    DataFolder::SetOverride(FuzzFolder::Get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    std::string why;
    if (!RemoteConfigSdk::ParseRemote(text, values, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (auto it = values.find("ad_inhouse"); it != values.end()) {
        const auto list = TALVORN::CrossAdsManager::Parse(it->second);
        if (list.size() > TALVORN::CrossAdsManager::kMaxRecords) std::abort();
        for (const auto& record : list) {
            if (!record) continue;
            const auto path = TALVORN::CrossAdsManager::GetCachePath(*record);
            if (record->id < 0 || path.parent_path() != DataFolder::Get() ||
                !IsWholeNumberCacheName(path.filename().string()))
                std::abort();
        }
    }
    return 0;
}
