// The promotion list from arbitrary bytes: the remote text of records ("id-video-address-name", ';'
// between records) and one record as the settings file keeps it. Neither yields more than the slots,
// a negative id, or a cache file named by anything but a whole number.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/CacheName.h"
#include "fuzz/FuzzFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "services/CrossAdsManager.h"

using TALVORN::CrossAdsInfo;
using TALVORN::CrossAdsManager;

namespace {

void CheckRecord(const CrossAdsInfo& record) {
    const auto path = CrossAdsManager::GetCachePath(record);
    const std::string name = path.filename().string();
    if (record.id < 0 || !IsWholeNumberCacheName(name) || path.parent_path() != DataFolder::Get())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    DataFolder::SetOverride(FuzzFolder::Get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = CrossAdsManager::Parse(text);
    if (list.size() > CrossAdsManager::kMaxRecords) std::abort();
    for (const auto& record : list)
        if (record) CheckRecord(*record);
    if (const auto stored = CrossAdsManager::ReadStored(text)) {
        CheckRecord(*stored);
        // What is kept reads back as the same record.
        if (CrossAdsManager::ReadStored(stored->ToJson().dump()) != stored) std::abort();
    }
    return 0;
}
