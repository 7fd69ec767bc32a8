/*
 * Draws a polyline as coloured triangles and reports the box it fills. Draw and Bounds both start
 * from WorldPoints, which applies the transform and closes a loop, so the two agree on the path.
 * Draw then works in target pixels: it measures the length along the path for the colour gradient,
 * builds a quad for each segment, adds discs at the joins if asked, and hands everything over in
 * one DrawTriangles call.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("points", &LineRenderer::points)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("width", &LineRenderer::width)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("roundJoins", &LineRenderer::roundJoins);
    DescribeBase(t);
}
SLOTFIT_COMPONENT(LineRenderer);

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0) return;
    // Writing past the end grows the list, and skipped positions become the origin: index 4 on an
    // empty line leaves four zero points before it.
    if (index >= int(points.size())) points.resize(size_t(index) + 1, glm::vec3(0.0f));
    points[size_t(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(points.size())) return glm::vec3(0.0f);
    return points[size_t(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    std::vector<glm::vec3> out = points;
    if (!useWorldSpace) {
        const glm::mat4 m = transform().LocalToWorldMatrix();
        for (auto& p : out) p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    // Repeating the first point makes the closing segment an ordinary one. With two points it
    // would only retrace the same segment.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

namespace {
// Twelve separate triangles around the centre, 36 vertices in all, which the reserve in Draw
// counts on.
void AddDisc(std::vector<SDL_Vertex>& v, const glm::vec2& c, float radius, SDL_Color colour) {
    constexpr int kSides = 12;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = float(i) / kSides * 6.2831853f, a1 = float(i + 1) / kSides * 6.2831853f;
        v.push_back({{c.x, c.y}, colour, {0, 0}});
        v.push_back({{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)}, colour, {0, 0}});
        v.push_back({{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}, colour, {0, 0}});
    }
}
}  // namespace

void LineRenderer::Draw(DrawContext& ctx) {
    const std::vector<glm::vec3> world = WorldPoints();
    if (world.size() < 2 || width <= 0.0f) return;
    std::vector<glm::vec2> px(world.size());
    std::vector<float> along(world.size(), 0.0f);
    for (size_t i = 0; i < world.size(); ++i) {
        px[i] = ctx.WorldToPixel(glm::vec2(world[i]));
        if (i > 0) along[i] = along[i - 1] + glm::length(px[i] - px[i - 1]);
    }
    // When all points coincide the length is 0; dividing by 1 instead keeps the gradient at
    // startColor.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    const float half = width * 0.5f * ctx.WorldPixelsPerUnit();
    auto colourAt = [&](size_t i) {
        return DrawContext::ToColor(glm::mix(startColor, endColor, along[i] / total));
    };
    std::vector<SDL_Vertex> v;
    v.reserve(world.size() * 6 + (roundJoins ? world.size() * 36 : 0));
    for (size_t i = 0; i + 1 < px.size(); ++i) {
        const glm::vec2 d = px[i + 1] - px[i];
        const float len = glm::length(d);
        // Too short to have a direction, and a length of 0 would divide by zero below.
        if (len < 1e-4f) continue;
        // Perpendicular to the segment and half the line's width long: d = (10, 0) with half = 3
        // gives (0, 3), so the quad's corners lie 3 pixels either side.
        const glm::vec2 n = glm::vec2(-d.y, d.x) / len * half;
        const SDL_Color c0 = colourAt(i), c1 = colourAt(i + 1);
        const SDL_Vertex a{{px[i].x + n.x, px[i].y + n.y}, c0, {0, 0}};
        const SDL_Vertex b{{px[i].x - n.x, px[i].y - n.y}, c0, {0, 0}};
        const SDL_Vertex c{{px[i + 1].x - n.x, px[i + 1].y - n.y}, c1, {0, 0}};
        const SDL_Vertex e{{px[i + 1].x + n.x, px[i + 1].y + n.y}, c1, {0, 0}};
        v.insert(v.end(), {a, b, c, a, c, e});
    }
    // Quads meeting at a bend leave a wedge open on its outer side, which a disc of the line's
    // half width fills.
    if (roundJoins)
        for (size_t i = 1; i + 1 < px.size(); ++i) AddDisc(v, px[i], half, colourAt(i));
    ctx.DrawTriangles(nullptr, v);
}

Bounds2D LineRenderer::Bounds() const {
    const std::vector<glm::vec3> world = WorldPoints();
    if (world.empty()) return {};
    Bounds2D b{glm::vec2(world[0]), glm::vec2(world[0])};
    for (const auto& p : world) {
        b.min = glm::min(b.min, glm::vec2(p));
        b.max = glm::max(b.max, glm::vec2(p));
    }
    // The points mark the middle of the line, so the box grows by half the width, in world units
    // here.
    b.min -= glm::vec2(width * 0.5f);
    b.max += glm::vec2(width * 0.5f);
    return b;
}
