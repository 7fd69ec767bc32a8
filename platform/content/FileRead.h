// Reading files the game did not write itself: only regular files are opened (non-blocking, so a FIFO
// or a device in a file's place never stalls a run), and no read goes past a cap fixed per kind of
// file. JSON documents are parsed strictly: a NUL or anything after the document is an error.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

class FileRead {
  public:
    // Caps per kind of file, far above the largest that ships.
    static constexpr size_t kTemplateBytes = size_t(16) << 20;
    static constexpr size_t kSvgBytes = size_t(8) << 20;
    static constexpr size_t kRigBytes = size_t(8) << 20;
    static constexpr size_t kSettingsBytes = size_t(1) << 20;
    static constexpr size_t kSimulationBytes = size_t(1) << 20;

    enum class Failure { None, NotFound, NotRegular, TooLarge, Unreadable };

    // A descriptor of `file` opened for reading when it is a regular file, else -1 and `why`.
    // `size` gets its length.
    static int OpenRegular(const std::string& file, Failure& why, size_t* size = nullptr);
    // The whole file, when it is a regular file of at most `cap` bytes; else false and `error`
    // (a short phrase: "not found", "not a regular file", "larger than 1048576 bytes", ...).
    static bool ReadAll(const std::string& file, size_t cap, std::string& out, std::string& error,
                        Failure* why = nullptr);
    // One JSON document and nothing after it but white space.
    static bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error);
    static bool ReadJson(const std::string& file, size_t cap, nlohmann::json& out, std::string& error,
                         Failure* why = nullptr);

    static std::string Describe(Failure why, size_t cap, int err = 0);
};
