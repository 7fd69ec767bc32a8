/*
 * Serves the local date and time from one of two sources: a value held in the current run's state,
 * or the system clock with the host's UTC offset. Inject selects the held value and UseSystem goes
 * back; in between, the value moves through Advance, which OnFrame feeds with frame seconds.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/run/RunState.h"

namespace {

struct ClockState {
    bool injected = false;
    DateTime now;
};

ClockState& State() {
    return CurrentRun<ClockState>();
}

}  // namespace

DateTime Clock::Now() {
    if (const ClockState& c = State(); c.injected) return c.now;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The tm fields stop at whole seconds, so the rest is added as ticks: 123456789 ns gives
    // 1234567.
    const auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000LL;
    DateTime d(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec, int(local.tm_gmtoff / 60));
    return DateTime::FromTicks(d.Ticks() + (sub < 0 ? 0 : sub / 100), d.OffsetMinutes());
}

void Clock::Inject(const DateTime& start) {
    State() = {true, start};
}

void Clock::Set(const DateTime& now) {
    Inject(now);
}

void Clock::Advance(double seconds) {
    // A running clock stops at the end of the years it can show rather than run past them.
    if (ClockState& c = State(); c.injected) c.now = c.now.AddSeconds(seconds).ClampedToClockYears();
}

void Clock::UseSystem() {
    // The held time stays but goes unread until Inject overwrites it.
    State().injected = false;
}

bool Clock::IsInjected() {
    return State().injected;
}

void Clock::OnFrame(double unscaledSeconds) {
    Advance(unscaledSeconds);
}
