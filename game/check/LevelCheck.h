// The rules every level template keeps beyond what loading it checks: one `Level` component; slots
// that can be touched (a 2D collider on the slot or a direct child) and are big enough; every slot's
// target an item of the level that can reach the bar; hint steps on the level's slots; poses for the
// level's items; every picture and sound there; bar items big enough; slots a player hits where he
// aims (each arrow centred in its own slot's collider and in no other's, each collider over what its
// slot shows for its target); and a caption for every level that exists, fitting its box
// (CaptionCheck). Each problem is one error line naming the file and the JSON path.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LevelCheck {
  public:
    static constexpr float kMinSlotAcross = 1.6f;  // world units, the smaller side of the collider
    // World units, the larger side of the picture (the button around it is bigger and takes the touch).
    static constexpr float kMinBarItem = 1.2f;

    struct Problem {
        std::string file;  // relative to the assets folder
        std::string path;  // JSON path in it
        std::string text;
    };

    // Every Levels/Level_N.json under `assetsRoot` and the captions of Scenes/Main.json; logs each
    // problem as an error.
    static std::vector<Problem> CheckAll(const std::string& assetsRoot);
    // One level template already parsed; `file` names it in the problems.
    static std::vector<Problem> CheckLevel(const std::string& assetsRoot, const std::string& file,
                                           const nlohmann::json& level);
    // The level numbers whose template is under `assetsRoot`, in order.
    static std::vector<int> ExistingLevels(const std::string& assetsRoot);
};
