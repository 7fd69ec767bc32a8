// Standard Base64 (RFC 4648 alphabet, with padding) for the byte strings kept as text in the settings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
  public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // None unless `text` is canonical padded Base64 (no whitespace, no stray bits after the padding).
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};
