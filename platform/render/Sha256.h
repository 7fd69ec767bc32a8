// SHA-256, for keys that must not collide by accident (cached pictures named by their source).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
  public:
    using Digest = std::array<uint8_t, 32>;

    Sha256& Add(const void* data, size_t size);
    Sha256& Add(std::string_view text) { return Add(text.data(), text.size()); }
    // Fixed-width little-endian, so a key does not depend on how a number was spelt.
    Sha256& AddNumber(uint64_t value);
    // The digest of everything added; the object is spent afterwards.
    Digest Finish();

    static std::string Hex(const Digest& digest);

  private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<uint8_t, 64> pending_{};
    size_t pendingSize_ = 0;
    uint64_t total_ = 0;
};
