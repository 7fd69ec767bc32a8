// Where a picture in a level template is drawn: the box, in world units, of its solid pixels (at least
// 60% opaque), so that a glow, a shadow or a beam of light around a thing is not taken for the thing.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/check/LevelIndex.h"

class PictureBox {
  public:
    static constexpr int kSolidAlpha = 153;
    static constexpr float kRasterSide = 320.0f;  // pixels along the longer side, for the look

    // The solid box of a SpriteRenderer component placed by `world`, drawing `sprite` (an asset path;
    // the renderer's own when empty). None when there is no picture or nothing solid in it.
    static std::optional<WorldBox> Solid(const nlohmann::json& renderer, const glm::mat3& world,
                                         const std::string& sprite = "");
    // The asset path a SpriteRenderer component draws, or "".
    static std::string SpriteOf(const nlohmann::json& renderer);
};
