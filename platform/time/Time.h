// Frame time as the game reads it. The values belong to the running engine (it writes them at the
// start of every frame); `Time::deltaTime` and the other names read and write that engine's values.
#pragma once

#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "platform/run/RunState.h"

struct TimeState {
    float deltaTime = 0.0f;          // frame seconds times timeScale, clamped
    float unscaledDeltaTime = 0.0f;  // frame seconds, ignoring timeScale
    double time = 0.0;               // scaled game clock since start
    double unscaledTime = 0.0;       // unscaled game clock since start
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    long frameCount = 0;
    int targetFrameRate = 60;
};

// The running engine's time, or the process fallback before any engine exists. The engine keeps the
// pointer up to date as it becomes current, so a read is one load (frame code reads it a lot).
namespace time_detail {
inline TimeState* current = nullptr;
}
inline TimeState& CurrentTimeState() {
    TimeState* t = time_detail::current;
    return t ? *t : CurrentRun<TimeState>();
}

// One field of the current time state, spelt like a plain static value.
template <auto Member>
class TimeValue {
  public:
    using Value = std::remove_reference_t<decltype(std::declval<TimeState&>().*Member)>;
    operator Value() const { return CurrentTimeState().*Member; }
    Value Get() const { return CurrentTimeState().*Member; }
    TimeValue& operator=(Value v) {
        CurrentTimeState().*Member = v;
        return *this;
    }
    TimeValue& operator+=(Value v) {
        CurrentTimeState().*Member += v;
        return *this;
    }
    TimeValue& operator-=(Value v) {
        CurrentTimeState().*Member -= v;
        return *this;
    }
    TimeValue& operator*=(Value v) {
        CurrentTimeState().*Member *= v;
        return *this;
    }
    Value operator++() { return ++(CurrentTimeState().*Member); }
};

class Time {
  public:
    static inline TimeValue<&TimeState::deltaTime> deltaTime;
    static inline TimeValue<&TimeState::unscaledDeltaTime> unscaledDeltaTime;
    static inline TimeValue<&TimeState::time> time;
    static inline TimeValue<&TimeState::unscaledTime> unscaledTime;
    static inline TimeValue<&TimeState::timeScale> timeScale;
    static inline TimeValue<&TimeState::maximumDeltaTime> maximumDeltaTime;
    static inline TimeValue<&TimeState::frameCount> frameCount;
    static inline TimeValue<&TimeState::targetFrameRate> targetFrameRate;
};

template <auto Member>
struct fmt::formatter<TimeValue<Member>> : fmt::formatter<typename TimeValue<Member>::Value> {
    template <typename Context>
    auto format(const TimeValue<Member>& v, Context& ctx) const {
        return fmt::formatter<typename TimeValue<Member>::Value>::format(v.Get(), ctx);
    }
};
