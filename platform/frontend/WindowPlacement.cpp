/*
 * Converts between the client area's position and the frame's corner by taking off or adding
 * borders, and fits a wanted rectangle onto one display area, chosen by overlap or, failing that,
 * by distance.
 */
#include "platform/frontend/WindowPlacement.h"

#include <algorithm>
#include <limits>

glm::ivec2 WindowPlacement::FrameOf(glm::ivec2 client, const Borders& b) {
    return {client.x - b.left, client.y - b.top};
}

glm::ivec2 WindowPlacement::RequestFor(glm::ivec2 frame, const Borders& known) {
    return {frame.x + known.left, frame.y + known.top};
}

namespace {

long long Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between the centres, in doubled units so odd sizes stay whole.
long long Distance(const SDL_Rect& a, const SDL_Rect& b) {
    const long long dx = (2LL * a.x + a.w) - (2LL * b.x + b.w);
    const long long dy = (2LL * a.y + a.h) - (2LL * b.y + b.h);
    return dx * dx + dy * dy;
}

}  // namespace

SDL_Rect WindowPlacement::OnScreen(SDL_Rect want, const std::vector<SDL_Rect>& areas) {
    const SDL_Rect* best = nullptr;
    long long bestOverlap = 0, bestDistance = std::numeric_limits<long long>::max();
    for (const SDL_Rect& a : areas) {
        if (a.w <= 0 || a.h <= 0) continue;
        const long long o = Overlap(want, a), d = Distance(want, a);
        // The larger overlap wins and a tie keeps the earlier area; distance decides only while
        // nothing overlaps.
        if (!best || o > bestOverlap || (o == bestOverlap && o == 0 && d < bestDistance)) {
            best = &a;
            bestOverlap = o;
            bestDistance = d;
        }
    }
    if (!best) return want;
    SDL_Rect r = want;
    // Shrinking comes first because std::clamp needs its upper bound no lower than its lower one.
    // A 540-wide window wanted at x = 1800 on a 1920-wide area at 0 ends at x = 1380.
    r.w = std::min(r.w, best->w);
    r.h = std::min(r.h, best->h);
    r.x = std::clamp(r.x, best->x, best->x + best->w - r.w);
    r.y = std::clamp(r.y, best->y, best->y + best->h - r.h);
    return r;
}
