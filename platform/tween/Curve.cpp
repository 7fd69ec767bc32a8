/*
 * Builds, edits, parses and evaluates keyed cubic Hermite curves. Everything rests on the keys
 * staying sorted by time: the constructor sorts them, AddKey inserts at the sorted place, and
 * Evaluate finds its segment by binary search. FromJson collects the good keys, lets the
 * constructor sort them and smooths only then, because tangents are computed from neighbours in
 * time.
 */
#include "platform/tween/Curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/JsonNumber.h"
#include "platform/log/Log.h"

namespace {

// With a list the caller takes over the reporting and nothing is logged here.
void Report(std::vector<std::string>* errors, std::string message) {
    if (errors)
        errors->push_back(std::move(message));
    else
        Log::Error("Curve: " + message);
}

bool ReadNumber(const nlohmann::json& j, float& out) {
    return JsonNumber::Get(j, out);
}

// On false the key may be half written, so the caller must drop it. An array holds two or four
// numbers, not three: [0.5, 1] reads as time 0.5 and value 1 with both tangents left at 0.
bool ReadKey(const nlohmann::json& j, CurveKey& key) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) return false;
        if (!ReadNumber(j[0], key.time) || !ReadNumber(j[1], key.value)) return false;
        if (j.size() == 4) return ReadNumber(j[2], key.inTangent) && ReadNumber(j[3], key.outTangent);
        return true;
    }
    if (!j.is_object()) return false;
    auto number = [&j](const char* name, float& out, bool required) {
        auto it = j.find(name);
        // A missing tangent keeps its default, but one that is present must still be a number.
        if (it == j.end()) return !required;
        return ReadNumber(*it, out);
    };
    return number("time", key.time, true) && number("value", key.value, true) &&
           number("inTangent", key.inTangent, false) && number("outTangent", key.outTangent, false);
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Tangents equal to the slope between the ends reduce the Hermite segment to a straight line:
    // (0, 0) to (2, 1) gives 0.5. Equal times would divide by zero, so they get 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

Curve Curve::FromJson(const nlohmann::json& j, std::vector<std::string>* errors) {
    const nlohmann::json* keys = nullptr;
    if (j.is_array()) {
        keys = &j;
    } else if (j.is_object() && j.contains("keys") && j["keys"].is_array()) {
        keys = &j["keys"];
    } else {
        Report(errors, "expected {\"keys\": [...]}");
        return {};
    }
    std::vector<CurveKey> read;
    read.reserve(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        CurveKey key;
        if (ReadKey((*keys)[i], key))
            read.push_back(key);
        else
            Report(errors, "key " + std::to_string(i) +
                               " is not [time, value(, in, out)] or {\"time\", \"value\", ...} of numbers");
    }
    Curve curve(std::move(read));
    if (j.is_object() && j.contains("smooth")) {
        if (!j["smooth"].is_boolean())
            Report(errors, "\"smooth\" is not a bool");
        else if (j["smooth"].get<bool>())
            curve.SmoothAllTangents();
    }
    return curve;
}

nlohmann::json Curve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    // Writes the tangents as they stand and no "smooth" flag, so a smoothed curve is saved with
    // its computed slopes.
    for (const CurveKey& k : keys_) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return {{"keys", keys}};
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    // For a time strictly between the first and last key, the search below can return neither the
    // first key nor the end, which is what makes both *it and it - 1 valid.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; the segment is [k0, k1].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& k1 = *it;
    const CurveKey& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite tangent is a step: hold the left value up to the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // Position within the segment, 0 to 1. With values 0 and 1 and flat tangents, s = 0.25 makes
    // h01 0.15625, which is the result.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit time, so the segment length scales them.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

size_t Curve::AddKey(const CurveKey& key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    // Keys behind the new one move up, so an index kept from before may now name another key.
    return size_t(keys_.insert(it, key) - keys_.begin());
}

void Curve::SetTangents(size_t index, float inTangent, float outTangent) {
    if (index >= keys_.size()) {
        Log::Warningf("Curve: no key {} to set tangents on ({} keys)", index, keys_.size());
        return;
    }
    keys_[index].inTangent = inTangent;
    keys_[index].outTangent = outTangent;
}

void Curve::SmoothTangents(size_t index, float weight) {
    if (index >= keys_.size()) {
        Log::Warningf("Curve: no key {} to smooth ({} keys)", index, keys_.size());
        return;
    }
    // Stays 0 for an end key. Neighbours (0, 0) and (2, 4) give an inner key slope 2, and weight
    // 0.25 lowers that to 1.5.
    float slope = 0.0f;
    if (index > 0 && index + 1 < keys_.size()) {
        const CurveKey& prev = keys_[index - 1];
        const CurveKey& next = keys_[index + 1];
        const float span = next.time - prev.time;
        if (span > 0.0f) slope = (next.value - prev.value) / span;
    }
    slope *= 1.0f - std::clamp(weight, 0.0f, 1.0f);
    keys_[index].inTangent = slope;
    keys_[index].outTangent = slope;
}

void Curve::SmoothAllTangents(float weight) {
    // The order does not matter: smoothing reads the neighbours' times and values, not their
    // tangents.
    for (size_t i = 0; i < keys_.size(); ++i) SmoothTangents(i, weight);
}
