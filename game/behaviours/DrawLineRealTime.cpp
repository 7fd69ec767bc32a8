/*
 * Keeps a line drawn through a list of scene objects as they move. Start records their positions
 * and draws once; LateUpdate compares against that record and redraws only after a change.
 */
#include "game/behaviours/DrawLineRealTime.h"

#include "game/behaviours/PathSmoothing.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"

void DrawLineRealTime::Describe(TypeBuilder<DrawLineRealTime>& t) {
    t.Field("Path", &DrawLineRealTime::Path)
        .Field("linePositions", &DrawLineRealTime::linePositions)
        .Field("line", &DrawLineRealTime::line)
        .Field("isSmoothLine", &DrawLineRealTime::isSmoothLine)
        .Field("lineSegmentSize", &DrawLineRealTime::lineSegmentSize);
}
SLOTFIT_COMPONENT(DrawLineRealTime);

namespace {
// Below this squared distance two positions count as the same point.
constexpr float kSamePointSq = 9.9999994e-11f;
}  // namespace

void DrawLineRealTime::Start() {
    // Sized to match Path index by index; an entry without an object stays at the origin.
    linePositions.assign(Path.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < Path.size(); ++i)
        if (Path[i]) linePositions[i] = Path[i]->transform.Position();
    if (!line) Log::Warningf("DrawLineRealTime on {}: no line to draw", sceneObject()->Path());
    Draw();
}

void DrawLineRealTime::LateUpdate() {
    bool moved = false;
    // Path may have changed length since Start, so only indices present in both are compared.
    const size_t n = std::min(Path.size(), linePositions.size());
    for (size_t i = 0; i < n; ++i) {
        if (!Path[i]) continue;  // a point that is gone keeps its last place
        const glm::vec3 p = Path[i]->transform.Position();
        const glm::vec3 d = p - linePositions[i];
        // The record changes only past the threshold, about 0.00001 units of distance, so smaller
        // steps add up until they count.
        if (glm::dot(d, d) >= kSamePointSq) {
            linePositions[i] = p;
            moved = true;
        }
    }
    if (moved) Draw();
}

void DrawLineRealTime::Draw() {
    LineRenderer* l = line.Get();
    if (!l) return;
    if (isSmoothLine)
        l->SetPositions(PathSmoothing::Smooth(linePositions, lineSegmentSize));
    else
        l->SetPositions(linePositions);
}
