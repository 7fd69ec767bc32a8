// One named animation of a rig: keyed timelines per slot and per bone. Applying it at a time writes
// the keyed values into a skeleton's pose; what it does not key is left as it is.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

class Skeleton;

template <typename V>
struct Keyframe {
    float time = 0.0f;
    V value{};
};

// Transform keys shared by slots and bones.
struct TransformKeys {
    std::vector<Keyframe<glm::vec2>> position;
    std::vector<Keyframe<float>> rotation;
    std::vector<Keyframe<glm::vec2>> scale;
    bool Empty() const { return position.empty() && rotation.empty() && scale.empty(); }
};

struct SlotTimeline {
    int slot = 0;
    TransformKeys transform;
    std::vector<Keyframe<glm::vec4>> color;
    std::vector<Keyframe<float>> alpha;
    std::vector<Keyframe<int>> attachment;  // attachment index, -1 for none; stepped, setup before the first
};

struct BoneTimeline {
    int bone = 0;
    TransformKeys transform;
};

class Animation {
  public:
    std::string name;
    float duration = 0.0f;
    std::vector<SlotTimeline> slots;
    std::vector<BoneTimeline> bones;

    // Writes the pose at `time` seconds (clamped to the keys) into `skeleton`.
    void Apply(Skeleton& skeleton, float time) const;
    // The last key time over every timeline.
    float LastKeyTime() const;
};

// Linear interpolation over keys sorted by time; the first value before them, the last after.
template <typename V>
V Sample(const std::vector<Keyframe<V>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t lo = 0, hi = keys.size() - 1;
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (keys[mid].time <= time)
            lo = mid;
        else
            hi = mid;
    }
    const float span = keys[hi].time - keys[lo].time;
    const float t = span > 0.0f ? (time - keys[lo].time) / span : 1.0f;
    return keys[lo].value + (keys[hi].value - keys[lo].value) * t;
}

// The key in effect at `time` (the last one at or before it); none before the first key.
template <typename V>
const V* SampleStepped(const std::vector<Keyframe<V>>& keys, float time) {
    if (keys.empty() || time < keys.front().time) return nullptr;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return &keys[i].value;
}
