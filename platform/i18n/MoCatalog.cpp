/*
 * Turns the bytes of a compiled catalog into a map from source text to translation. Parse settles
 * the byte order, checks the header, then reads each entry through Reader, which checks bounds
 * before it touches a byte; the first failed read gives up the whole catalog. Accepted texts are
 * copied, so the input bytes need not outlive the result.
 */
#include "platform/i18n/MoCatalog.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kMagic = 0x950412de;

struct Reader {
    std::string_view bytes;
    bool swap = false;

    bool Word(uint64_t at, uint32_t& out) const {
        if (at + 4 > bytes.size()) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        out = swap ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                   : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        return true;
    }
    // The string described at `table + 8 * i` (length, then offset); its terminating NUL must be there too.
    bool String(uint64_t table, uint32_t i, std::string_view& out) const {
        uint32_t length = 0, offset = 0;
        if (!Word(table + 8ull * i, length) || !Word(table + 8ull * i + 4, offset)) return false;
        // The sum is made in 64 bits, so a huge offset plus length cannot wrap round and pass. The
        // 1 is for the NUL.
        if (uint64_t(offset) + length + 1 > bytes.size() || bytes[offset + length] != '\0') return false;
        out = bytes.substr(offset, length);
        return true;
    }
};

// Callers write `return Fail(...), std::nullopt`: the comma drops the false and returns the empty
// optional.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::optional<MoCatalog> MoCatalog::Parse(std::string_view bytes, std::string* error) {
    Reader r{bytes};
    uint32_t magic = 0;
    if (!r.Word(0, magic)) return Fail(error, "too short for a catalog"), std::nullopt;
    if (magic != kMagic) {
        // Read as little-endian first; if the magic does not match, the same four bytes are tried
        // as big-endian, and the order that fits serves every later read.
        r.swap = true;
        r.Word(0, magic);
        if (magic != kMagic) return Fail(error, "not a compiled catalog"), std::nullopt;
    }
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!r.Word(4, revision) || !r.Word(8, count) || !r.Word(12, originals) || !r.Word(16, translations))
        return Fail(error, "the header is cut short"), std::nullopt;
    // The upper 16 bits are the major revision: 0 and 1 pass, 0x00020000 gives 2 and is refused.
    if (revision >> 16 > 1) return Fail(error, "an unknown catalog revision"), std::nullopt;
    // Must come before the reserve: a 100-byte file claiming a million entries is refused here
    // instead of allocating for them.
    if (uint64_t(count) * 8 > bytes.size())
        return Fail(error, "more entries than the file holds"), std::nullopt;
    MoCatalog catalog;
    catalog.entries_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view id, text;
        if (!r.String(originals, i, id) || !r.String(translations, i, text))
            return Fail(error, "an entry lies outside the file"), std::nullopt;
        // Plural and context forms carry a NUL or EOT inside the id: the game uses neither.
        if (id.empty() || text.empty() || id.find('\0') != std::string_view::npos) continue;
        const size_t nul = text.find('\0');
        // Without a NUL the whole text is kept, otherwise the part before it. For a repeated id,
        // emplace keeps the first translation.
        catalog.entries_.emplace(std::string(id), std::string(text.substr(0, nul)));
    }
    return catalog;
}

const std::string* MoCatalog::Find(std::string_view msgid) const {
    auto it = entries_.find(std::string(msgid));
    // Points into the map, so it is valid only while the catalog's entry lives.
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> MoCatalog::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(entries_.size());
    for (const auto& [id, text] : entries_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}
