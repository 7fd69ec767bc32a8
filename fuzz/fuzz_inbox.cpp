// Push messages from arbitrary bytes, as a file dropped into the data folder's inbox/: read through
// the same size cap as the inbox, then parsed; a file that is no message says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/content/FileRead.h"
#include "platform/log/Log.h"
#include "platform/sdk/MessagingSdk.h"

namespace fs = std::filesystem;

namespace {

fs::path file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    fs::create_directories(FuzzFolder::Get() / MessagingSdk::kInbox);
    file = FuzzFolder::Get() / MessagingSdk::kInbox / "message.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::string text, why;
    const bool read = FileRead::ReadAll(file.string(), MessagingSdk::kMaxMessageBytes, text, why);
    if (read != (size <= MessagingSdk::kMaxMessageBytes)) std::abort();
    if (!read) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (!MessagingSdk::Parse(text, why) && why.empty()) std::abort();
    return 0;
}
