// A copy of a vector with some components replaced: With(v, {}, 2.0f) keeps x and z, sets y.
#pragma once

#include <optional>

#include <glm/glm.hpp>

class Vector3Extensions {
  public:
    static glm::vec3 With(const glm::vec3& v, std::optional<float> x = std::nullopt,
                          std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
};
