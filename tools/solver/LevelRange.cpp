/*
 * Splits the text at its first dash, converts each side strictly, then checks order and bounds in
 * one place.
 */
#include "tools/solver/LevelRange.h"

#include <charconv>

namespace {

bool Number(const std::string& text, size_t begin, size_t end, int& out) {
    if (begin >= end) return false;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, out);
    // "12x" converts to 12 but leaves ptr short of the end, so it fails; overflow sets ec.
    return ec == std::errc() && ptr == text.data() + end;
}

}  // namespace

std::optional<LevelRange> LevelRange::Parse(const std::string& text, int last) {
    LevelRange r;
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!Number(text, 0, text.size(), r.from)) return std::nullopt;
        r.to = r.from;
    } else if (!Number(text, 0, dash, r.from) || !Number(text, dash + 1, text.size(), r.to)) {
        return std::nullopt;
    }
    // "3--5" gets here as 3 and -5, and fails on order.
    if (r.from < 1 || r.to < r.from || r.to > last) return std::nullopt;
    return r;
}
