// The settings facade's integer-array and date readers on arbitrary stored text: a bad value reads as
// empty or none, and whatever reads back writes back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/LocalStorage.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SettingsStore store;  // memory only
    static const bool current = (store.MakeCurrent(), true);
    (void)current;
    const std::string text(reinterpret_cast<const char*>(data), size);

    store.SetString("FuzzArray", text);
    const std::vector<int> ints = LocalStorage::GetIntArray("FuzzArray");
    LocalStorage::SetIntArray("FuzzArrayCopy", ints);
    if (LocalStorage::GetIntArray("FuzzArrayCopy") != ints) std::abort();

    store.SetString("FuzzDate", text);
    if (auto date = LocalStorage::GetDate("FuzzDate")) {
        LocalStorage::SetDate("FuzzDateCopy", *date);
        auto again = LocalStorage::GetDate("FuzzDateCopy");
        if (!again || again->Ticks() != date->Ticks() || again->OffsetMinutes() != date->OffsetMinutes())
            std::abort();
    }
    return 0;
}
