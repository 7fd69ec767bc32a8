// A fuzz target's own temporary folder, made at start and removed at exit. In memory (/dev/shm) where
// there is one: the targets write files for every input.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class FuzzFolder {
  public:
    // The folder; aborts when none can be made (the target cannot run without one).
    static const std::filesystem::path& Get() {
        static const std::filesystem::path folder = [] {
            std::error_code ec;
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
            std::string pattern = (base / "slotfit-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data())) std::abort();
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(Get(), ignored);
            });
            return std::filesystem::path(pattern);
        }();
        return folder;
    }
};
