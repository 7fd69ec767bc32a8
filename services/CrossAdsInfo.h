// One promoted game: its id (which alone names its cache file), the video to download, the address
// opened on a tap and the name shown under the video. Stored as JSON with the members in this order.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace TALVORN {

struct CrossAdsInfo {
    int id = 0;
    std::string videoUrl;
    std::string gameUrl;
    std::string gameName;

    nlohmann::ordered_json ToJson() const {
        return {{"id", id}, {"videoUrl", videoUrl}, {"gameUrl", gameUrl}, {"gameName", gameName}};
    }
    bool operator==(const CrossAdsInfo&) const = default;
};

}  // namespace TALVORN
