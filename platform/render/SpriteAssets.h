// Checks of picture files for the content checker, and the natural sizes the sprite loader reads.
#pragma once

#include <string>

#include <glm/glm.hpp>

class SpriteAssets {
  public:
    // The largest side, in pixels, of a picture's natural size.
    static constexpr float kMaxSide = 16384.0f;

    // A file under assets/ (.svg or .png): false and a reason when it would not draw as authored
    // (missing, unreadable, no size, empty picture, gradients in bare fractions).
    static bool CheckFile(const std::string& file, std::string& error);

    // The natural size written in an SVG's root element (width and height, else the viewBox); false
    // for a file that is not a well-formed SVG (cut off, unbalanced tags, another root) or whose size
    // is not within (0, kMaxSide].
    static bool SvgSize(const std::string& text, glm::vec2& size, std::string& error);
    // Width and height from a PNG header.
    static bool PngSize(const std::string& file, glm::vec2& size, std::string& error);

    // The emoji font (a colour bitmap font, glyphs 136 x 128 at size 109).
    static const char* EmojiFontFile();
    // "emoji:1F3A9" -> 0x1F3A9; false when the name is not of that form.
    static bool ParseEmoji(const std::string& path, uint32_t& codepoint);
};
