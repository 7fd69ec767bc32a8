// The integer-array form of a setting: one kind byte (1 for an integer array), then each element as
// four little-endian bytes, the whole as Base64 text. An empty array is the kind byte alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PrefsArray {
  public:
    static constexpr uint8_t IntArrayKind = 1;

    static std::string EncodeInts(const std::vector<int>& values);
    // The integers of `text`; empty, with an error naming `key` logged, when the text is not a
    // well-formed integer array.
    static std::vector<int> DecodeInts(std::string_view key, std::string_view text);
};
