// What every promotion cache file must be called: "cache", a whole number, ".mp4", so no outside
// text ever becomes part of a path. Shared by the fuzz targets that read promotion records.
#pragma once

#include <cctype>
#include <string>

inline bool IsWholeNumberCacheName(const std::string& name) {
    const std::string head = "cache", tail = ".mp4";
    if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (size_t i = head.size(); i < name.size() - tail.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}
