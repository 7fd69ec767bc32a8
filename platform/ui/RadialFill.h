// The pie slice a radial fill shows of a rectangle, as a fan about the rectangle's centre.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

// The rim of the slice, in order from the origin's edge (0 bottom, 1 right, 2 top, 3 left) round to
// the end of the sweep: the rectangle's corners passed on the way, and the edge points where the
// sweep starts and stops. Triangles (centre, rim[i], rim[i + 1]) cover the slice. `amount` is the
// share of the full turn, clamped to [0, 1]; none is an empty rim.
std::vector<glm::vec2> RadialFillRim(const UIRect& r, int origin, bool clockwise, float amount);
