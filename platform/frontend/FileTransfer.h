// Hands a file to the player and takes one from them where the program has no file system of theirs
// (the browser): a download of bytes under a file name, and a file picker whose chosen file arrives
// later on the main thread. The desktop moves files through its command line instead: there
// Available() is false and both calls do nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class FileTransfer {
  public:
    struct Picked {
        bool ok = false;
        std::string bytes;  // the file's contents when ok
        std::string error;  // a sentence for the player when not ok
    };

    static bool Available();
    // Offers `bytes` to the player as a download named `name`; false where that cannot be done.
    static bool OfferDownload(const std::string& name, const std::string& mimeType, const std::string& bytes);
    // Opens a file picker for files matching `accept` (an input element's accept list). `chosen` runs
    // once a file was read, or refused (larger than `maxBytes`, unreadable); not at all when the player
    // cancels. A newer pick replaces one still open. False where there is no picker.
    static bool PickFile(const std::string& accept, size_t maxBytes,
                         std::function<void(const Picked&)> chosen);
};
