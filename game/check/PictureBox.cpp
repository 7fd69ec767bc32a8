/*
 * Finds the world box of a picture's solid pixels. Solid loads the sprite, rasterises it and has
 * SolidFractions scan the alpha, so the result is in fractions and does not depend on the raster's
 * size. Those fractions are flipped, scaled to the drawn size around the pivot, and carried
 * through the world matrix. A failed step gives an empty optional instead of a box.
 */
#include "game/check/PictureBox.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "game/check/LevelIndex.h"
#include "platform/content/Assets.h"
#include "platform/render/Sprite.h"

namespace {

using Json = nlohmann::json;

// The solid pixels' box as fractions of the picture, y down; none when nothing is solid.
std::optional<glm::vec4> SolidFractions(SDL_Surface* s) {
    // The scan reads whole 32-bit pixels with alpha in the top byte, so any other pixel format is
    // turned away here.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return std::nullopt;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (int(row[x] >> 24) >= PictureBox::kSolidAlpha) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return std::nullopt;
    // The far edges take one pixel more, to include the last solid one: columns 2 to 4 of 10 give
    // 0.2 to 0.5.
    return glm::vec4(float(x0) / float(s->w), float(y0) / float(s->h), float(x1 + 1) / float(s->w),
                     float(y1 + 1) / float(s->h));
}

}  // namespace

std::string PictureBox::SpriteOf(const Json& renderer) {
    const Json* sprite = ComponentField(renderer, "sprite");
    return sprite && sprite->is_string() ? sprite->get<std::string>() : "";
}

std::optional<WorldBox> PictureBox::Solid(const Json& renderer, const glm::mat3& world,
                                          const std::string& sprite) {
    const std::string path = sprite.empty() ? SpriteOf(renderer) : sprite;
    if (path.empty()) return std::nullopt;
    auto picture = Assets::Load<Sprite>(path);
    if (!picture || !picture->Valid()) return std::nullopt;
    glm::vec2 size = picture->WorldSize();
    if (const Json* s = ComponentField(renderer, "size");
        s && s->is_array() && s->size() >= 2 && (*s)[0].is_number() && (*s)[1].is_number()) {
        const glm::vec2 own(LevelIndex::Number((*s)[0], 0.0f), LevelIndex::Number((*s)[1], 0.0f));
        // A size of (0, 0) keeps the sprite's natural size.
        if (own.x != 0.0f || own.y != 0.0f) size = own;
    }
    auto f = SolidFractions(picture->Pixels(kRasterSide).surface);
    if (!f) return std::nullopt;
    const Json* flipX = ComponentField(renderer, "flipX");
    const Json* flipY = ComponentField(renderer, "flipY");
    // Mirroring swaps the edges as well, so x stays the smaller: 0.2 to 0.5 becomes 0.5 to 0.8.
    if (flipX && flipX->is_boolean() && flipX->get<bool>()) *f = {1.0f - f->z, f->y, 1.0f - f->x, f->w};
    if (flipY && flipY->is_boolean() && flipY->get<bool>()) *f = {f->x, 1.0f - f->w, f->z, 1.0f - f->y};
    // Local corners around the pivot; rows run downwards.
    const glm::vec2 pivot = picture->pivot;
    // Fractions run down but local y runs up, so the bottom fraction f->w gives the low corner.
    // With size 2 x 2, pivot (0.5, 0.5) and rows 0 to 0.5, y runs from 0 to 1.
    const glm::vec2 lo(-pivot.x * size.x + f->x * size.x, (1.0f - pivot.y) * size.y - f->w * size.y);
    const glm::vec2 hi(-pivot.x * size.x + f->z * size.x, (1.0f - pivot.y) * size.y - f->y * size.y);
    // Starts inside out, so that the first corner added replaces both ends. All four corners are
    // needed because a rotation can make any of them the outermost.
    WorldBox box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        const glm::vec2 w(world * glm::vec3(corner, 1.0f));
        box.Add({w, w});
    }
    return box;
}
