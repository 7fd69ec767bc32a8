// Drawing a posed skeleton: each slot's attachment picture, back to front, at the slot's transform,
// tinted by the slot colour times the skeleton colour times `tint`.
#pragma once

#include <functional>

#include <glm/glm.hpp>

class DrawContext;
class Skeleton;

// The affine map that `toPixel` is, sampled at three points (orthographic views are affine).
glm::mat3 AffineFrom(const std::function<glm::vec2(const glm::vec2&)>& toPixel);

// `toPixel` maps skeleton space to target pixels. Returns the number of pictures drawn.
int DrawSkeleton(DrawContext& ctx, const Skeleton& skeleton, const glm::mat3& toPixel, const glm::vec4& tint);
