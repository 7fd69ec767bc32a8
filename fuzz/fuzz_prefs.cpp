// Settings from arbitrary bytes, two ways. As a settings file: the bytes are written as settings.db in
// a fresh folder and opened; every LocalStorage value reads back (whatever the file holds), and a write
// the store says reached the file is there when the file is opened again. As stored text: the
// integer-array and date readers read a bad value as empty or none, and whatever reads back writes back
// to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/LocalStorage.h"
#include "fuzz/FuzzFlags.h"
#include "fuzz/FuzzFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

namespace fs = std::filesystem;

namespace {

fs::path folder;

void ReadEveryValue() {
#define SLOTFIT_READ(Form, Name, Key, Default) (void)LocalStorage::Name();
    SLOTFIT_LOCAL_STORAGE_VALUES(SLOTFIT_READ)
#undef SLOTFIT_READ
    (void)LocalStorage::GetCurrentRoomActives();
    (void)LocalStorage::GetListRoomUnlocks();
    (void)LocalStorage::FirstSetupRoom();
    (void)LocalStorage::RoomCoinLastClaimed();
    (void)LocalStorage::GetDate(LocalStorage::LastRewardTime);
}

void OpenAsFile(const std::string& bytes) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / SettingsStore::FileName, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    bool wrote = false;
    {
        SettingsStore store;
        const bool opened = store.Open(folder);
        store.MakeCurrent();
        ReadEveryValue();
        wrote = opened && store.IsFileBacked() && LocalStorage::SetCoin(4321);
        SettingsStore::ClearCurrent();
    }
    SettingsStore again;
    if (again.Open(folder) && wrote && again.GetInt(LocalStorage::CoinKey) != 4321) std::abort();
}

void ReadAsText(const std::string& text) {
    static SettingsStore store;  // memory only
    store.MakeCurrent();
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
    SettingsStore::ClearCurrent();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The memory-only store of the text reader and SQLite's caches outlive each input, so libFuzzer's
    // leak check after every input that allocated more than it freed ran on almost every input and was
    // nine tenths of the time; the leak check at exit stays.
    FuzzFlags::Prepend(argc, argv, {"-detect_leaks=0"});
    Log::SetEcho(false);
    folder = FuzzFolder::Get();
    Clock::Inject(*DateTime::ParseIsoLocal("2026-03-01T12:00:00"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    OpenAsFile(bytes);
    ReadAsText(bytes);
    return 0;
}
