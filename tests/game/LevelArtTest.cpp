// What the level files draw, read from the JSON of every level that ships: items and poses are the
// scenes' own SVG pictures (an emoji glyph clashes with the flat scenes), and a prop that moves stays
// inside the before picture at both ends of its path, so the win zoom never shows it outside the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::map<int, Json> ShippedLevels() {
    std::map<int, Json> levels;
    const std::regex name(R"(Level_(\d+)\.json)");
    for (const auto& entry : fs::directory_iterator(fs::path(Resources::Root()) / "Levels")) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        std::ifstream in(entry.path());
        levels[std::stoi(m[1])] = Json::parse(in);
    }
    return levels;
}

glm::vec2 Vec2(const Json& o, const char* key, glm::vec2 fallback) {
    if (!o.contains(key) || !o[key].is_array() || o[key].size() < 2) return fallback;
    return {o[key][0].get<float>(), o[key][1].get<float>()};
}

// Where each object of a level sits in the level's own frame, and its scale, by its path of names.
struct Placed {
    const Json* object;
    glm::vec2 position;
    glm::vec2 scale;
};

void Place(const Json& o, const std::string& path, glm::vec2 at, glm::vec2 scale,
           std::map<std::string, Placed>& out) {
    const Json transform = o.value("transform", Json::object());
    const glm::vec2 position = at + Vec2(transform, "position", {0, 0}) * scale;
    const glm::vec2 own = scale * Vec2(transform, "scale", {1, 1});
    out[path] = {&o, position, own};
    if (!o.contains("children")) return;
    for (const Json& child : o["children"])  // by reference: the map keeps pointers into the level
        Place(child, path.empty() ? child.value("name", "") : path + "/" + child.value("name", ""), position,
              own, out);
}

void ForEachSprite(const Json& o, const std::function<void(const std::string&)>& f) {
    for (const Json& c : o.value("components", Json::array()))
        if (c.value("type", "") == "SpriteRenderer") f(c.value("fields", Json::object()).value("sprite", ""));
    for (const Json& child : o.value("children", Json::array())) ForEachSprite(child, f);
}

// Half the drawn size of an SVG at 100 pixels a world unit, from its width and height.
glm::vec2 HalfSize(const std::string& sprite) {
    std::ifstream in(fs::path(Resources::Root()) / sprite);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string head = text.str().substr(0, 400);
    if (!std::regex_search(head, m, std::regex(R"re(width="([\d.]+)" height="([\d.]+)")re"))) return {0, 0};
    return {std::stof(m[1]) / 200.0f, std::stof(m[2]) / 200.0f};
}

TEST(LevelArt, ItemsAndPosesAreDrawnPictures) {
    const auto levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const auto& [number, level] : levels)
        ForEachSprite(level, [&, n = number](const std::string& sprite) {
            EXPECT_NE(sprite.rfind("emoji:", 0), 0u) << "level " << n << " draws " << sprite;
        });
}

TEST(LevelArt, MovingPropsStayInsideThePicture) {
    for (const auto& [n, level] : ShippedLevels()) {
        std::map<std::string, Placed> placed;
        Place(level, "", {0, 0}, {1, 1}, placed);
        const auto before = placed.find("PoseBe");
        ASSERT_NE(before, placed.end()) << "level " << n;
        std::string picture;
        for (const Json& c : before->second.object->value("components", Json::array()))
            if (c.value("type", "") == "SpriteRenderer") picture = c["fields"].value("sprite", "");
        const glm::vec2 frame = HalfSize(picture);
        const glm::vec2 low = before->second.position - frame, high = before->second.position + frame;

        for (const auto& [path, anchor] : placed) {
            for (const Json& c : anchor.object->value("components", Json::array())) {
                if (c.value("type", "") != "MoveObjBetween2Point") continue;
                const Json fields = c.value("fields", Json::object());
                std::string target = fields.value("objToMove", "");
                target = target.substr(1, target.find('#') - 1);
                const auto moved = placed.find(target);
                ASSERT_NE(moved, placed.end()) << "level " << n << " " << path << " moves " << target;
                glm::vec2 half{0, 0};
                ForEachSprite(*moved->second.object, [&](const std::string& sprite) {
                    if (sprite.rfind("Sprites/", 0) == 0)
                        half = glm::max(half, HalfSize(sprite) * glm::abs(moved->second.scale));
                });
                const glm::vec2 offset = moved->second.position - anchor.position;
                for (const char* end : {"pos1", "pos2"}) {
                    const glm::vec2 at = anchor.position + Vec2(fields, end, {0, 0}) * anchor.scale + offset;
                    EXPECT_TRUE(at.x - half.x >= low.x && at.x + half.x <= high.x && at.y - half.y >= low.y &&
                                at.y + half.y <= high.y)
                        << "level " << n << ": " << path << " at " << end << " (" << at.x << ", " << at.y
                        << ") leaves the picture";
                }
            }
        }
    }
}

}  // namespace
