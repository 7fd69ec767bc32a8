// The player's progress as one portable file: every value of the settings store, so progress moves
// between computers and between the desktop and the web game. A JSON document:
//   { "format": "slotfit-progress", "version": 1, "exported": "<round-trip date>",
//     "values": { "ints": {...}, "floats": {...}, "texts": {...} }, "checksum": "<16 hex digits>" }
// The checksum (FNV-1a, 64 bits, over the compact text of "values") catches a truncated or hand-edited
// file; it is not a signature. Reading checks the format and version, the checksum, sizes, and the
// range of every value whose key the game knows, so a bad file is refused before anything changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/SettingsStore.h"

class ProgressFile {
  public:
    static constexpr const char* Format = "slotfit-progress";
    static constexpr int Version = 1;
    static constexpr size_t MaxFileBytes = 4u << 20;
    static constexpr size_t MaxValues = 20000;
    static constexpr size_t MaxKeyBytes = 200;
    static constexpr size_t MaxTextBytes = 64u << 10;

    // The file's text for `values`; `exported` is the round-trip date written into it.
    static std::string Write(const SettingsStore::Values& values, std::string_view exported);
    // The values of a file's text, or none with `why` set to a sentence for the player.
    static std::optional<SettingsStore::Values> Read(std::string_view text, std::string& why);
    // Why a known key's value is out of its range (empty when it is fine, or the key is not known).
    static std::string CheckInt(std::string_view key, int64_t value);
    static std::string CheckText(std::string_view key, std::string_view value);
    static uint64_t Checksum(std::string_view text);
};
