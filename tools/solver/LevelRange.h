// A run of level numbers from the command line: "12" or "11-40".
#pragma once

#include <optional>
#include <string>

struct LevelRange {
    int from = 1;
    int to = 1;

    // None for anything but N or N-M with 1 <= N <= M <= `last`.
    static std::optional<LevelRange> Parse(const std::string& text, int last);
    bool Contains(int n) const { return n >= from && n <= to; }
};
