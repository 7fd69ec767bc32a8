// A copy of a rotation with some of its four components replaced; absent ones stay.
#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>

class QuaternionExtensions {
  public:
    static glm::quat With(const glm::quat& q, std::optional<float> x = std::nullopt,
                          std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt,
                          std::optional<float> w = std::nullopt) {
        // glm::quat's constructor takes w first.
        return glm::quat(w.value_or(q.w), x.value_or(q.x), y.value_or(q.y), z.value_or(q.z));
    }
};
