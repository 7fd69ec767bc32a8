/*
 * Builds the outline of a pie slice cut from a rectangle. The start point goes in first, then the
 * corners the sweep passes, sorted by how far round they lie, then the end point. An amount of
 * zero or less gives an empty rim.
 */
#include "platform/ui/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kPi = 3.14159265f;

// A point on the rectangle's edge in the direction `angle` (radians) from its centre.
glm::vec2 EdgePoint(const UIRect& r, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // With a unit direction these are the distances to the vertical and horizontal sides, and the
    // nearer is hit first. A ray nearly parallel to a side gets 1e30, so the other side wins.
    const float tx = std::fabs(d.x) > 1e-6f ? r.width * 0.5f / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? r.height * 0.5f / std::fabs(d.y) : 1e30f;
    return r.Centre() + d * std::min(tx, ty);
}

}  // namespace

std::vector<glm::vec2> RadialFillRim(const UIRect& r, int origin, bool clockwise, float amount) {
    const float f = std::clamp(amount, 0.0f, 1.0f);
    if (f <= 0.0f) return {};
    static const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float a0 = starts[std::clamp(origin, 0, 3)];
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = f * 2.0f * kPi;
    const glm::vec2 centre = r.Centre();
    std::vector<std::pair<float, glm::vec2>> edge;
    edge.push_back({0.0f, EdgePoint(r, a0)});
    const glm::vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (const glm::vec2& k : corners) {
        // How far round from the origin the corner lies, in the sweep's direction.
        float s = (std::atan2(k.y - centre.y, k.x - centre.x) - a0) * sign;
        s = std::fmod(s, 2.0f * kPi);
        // fmod keeps the sign, so a corner behind the start comes out negative: from the bottom,
        // counterclockwise, the bottom-left corner of a square at -45 degrees becomes 315 and
        // misses a quarter sweep.
        if (s < 0) s += 2.0f * kPi;
        if (s > 1e-5f && s < sweep) edge.push_back({s, k});
    }
    std::sort(edge.begin(), edge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    edge.push_back({sweep, EdgePoint(r, a0 + sign * sweep)});
    std::vector<glm::vec2> rim;
    rim.reserve(edge.size());
    for (const auto& e : edge) rim.push_back(e.second);
    return rim;
}
