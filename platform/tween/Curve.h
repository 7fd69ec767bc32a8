// A curve of keys (time, value, in and out tangents) evaluated as cubic Hermite segments; content
// easing curves and path smoothing use it. Outside its key range it holds the end values.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per time) arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class Curve {
  public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit Curve(std::vector<CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    // Flat at both ends: a smooth start and stop between the two values.
    static Curve EaseInOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);

    // {"keys": [[t, v, in, out], ...]} (in and out may be left off: 0), or
    // {"keys": [{"time":.., "value":.., "inTangent":.., "outTangent":..}, ...], "smooth": true}.
    // With "smooth" the tangents are computed (SmoothAllTangents). Bad keys are left out; each problem
    // is logged, or collected into `errors` when given.
    static Curve FromJson(const nlohmann::json& j, std::vector<std::string>* errors = nullptr);
    nlohmann::json ToJson() const;

    float Evaluate(float time) const;

    const std::vector<CurveKey>& Keys() const { return keys_; }
    size_t KeyCount() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Inserts in time order (after keys of the same time); returns the key's index.
    size_t AddKey(const CurveKey& key);
    size_t AddKey(float time, float value) { return AddKey(CurveKey{time, value, 0.0f, 0.0f}); }
    void SetTangents(size_t index, float inTangent, float outTangent);

    // Gives key `index` equal in and out tangents, so the curve is C1 there: the slope between its
    // neighbours for an inner key, flat for an end key. `weight` in [0, 1] flattens it further
    // (0: the full slope, 1: flat).
    void SmoothTangents(size_t index, float weight = 0.0f);
    void SmoothAllTangents(float weight = 0.0f);

  private:
    std::vector<CurveKey> keys_;
};
