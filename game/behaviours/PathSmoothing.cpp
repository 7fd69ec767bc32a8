/*
 * Fits a curve per axis over the point index and samples it to fill the long gaps between
 * neighbours.
 */
#include "game/behaviours/PathSmoothing.h"

#include <cmath>

#include "platform/tween/Curve.h"

std::vector<glm::vec3> PathSmoothing::Smooth(const std::vector<glm::vec3>& points, float segmentSize) {
    if (points.size() < 2 || !(segmentSize > 0.0f)) return points;
    Curve axes[3];
    for (size_t i = 0; i < points.size(); ++i)
        for (int a = 0; a < 3; ++a) axes[a].AddKey(float(i), points[i][a]);
    for (Curve& c : axes) c.SmoothAllTangents(0.0f);

    std::vector<glm::vec3> out;
    for (size_t i = 0; i < points.size(); ++i) {
        out.push_back(points[i]);
        if (i + 1 >= points.size()) break;
        // A gap of 1 with segments of 0.3 gives k = 3, so two samples at 1/3 and 2/3; with k below
        // 2 there are none.
        const int k = int(std::floor(glm::length(points[i + 1] - points[i]) / segmentSize));
        for (int j = 1; j < k; ++j) {
            const float t = float(i) + float(j) / float(k);
            out.emplace_back(axes[0].Evaluate(t), axes[1].Evaluate(t), axes[2].Evaluate(t));
        }
    }
    return out;
}
