// Smooths a polyline for moves and drawn lines: one Hermite curve per axis through the points (key i at
// t = i, tangents from the neighbours), sampled evenly between neighbours that lie more than two
// segments apart. Every input point stays in the output; a segment size of 0 or less adds nothing.
#pragma once

#include <vector>

#include <glm/glm.hpp>

class PathSmoothing {
  public:
    static std::vector<glm::vec3> Smooth(const std::vector<glm::vec3>& points, float segmentSize);
};
