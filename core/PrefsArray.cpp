/*
 * Turns integer lists into settings text and back, using shifts so that the machine's byte order
 * does not matter. Decoding checks everything before it builds a value; a failure returns the same
 * empty list as a valid empty array, and only the log tells them apart.
 */
#include "core/PrefsArray.h"

#include "core/Base64.h"
#include "platform/log/Log.h"

std::string PrefsArray::EncodeInts(const std::vector<int>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(IntArrayKind);
    for (int v : values) {
        const auto u = uint32_t(v);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(u >> shift));
    }
    return Base64::Encode(bytes);
}

std::vector<int> PrefsArray::DecodeInts(std::string_view key, std::string_view text) {
    const auto bytes = Base64::Decode(text);
    // Text that is not Base64 at all is as corrupt as a wrong length; the empty text has no kind byte.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        Log::Error("Corrupt preference file for " + std::string(key));
        return {};
    }
    if ((*bytes)[0] != IntArrayKind) {
        Log::Error(std::string(key) + " is not a " + "Int32" + " array");
        return {};
    }
    std::vector<int> values((bytes->size() - 1) / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        const uint8_t* p = bytes->data() + 1 + i * 4;
        // Widening to uint32_t first keeps the top byte's shift out of the sign bit. Bytes 44, 1,
        // 0, 0 give 44 + 256 = 300.
        values[i] = int(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    }
    return values;
}
