#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>

namespace {
bool g_injected = false;
DateTime g_now;
}  // namespace

DateTime Clock::Now() {
    if (g_injected) return g_now;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000LL;
    DateTime d(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec, int(local.tm_gmtoff / 60));
    return DateTime::FromTicks(d.Ticks() + (sub < 0 ? 0 : sub / 100), d.OffsetMinutes());
}

void Clock::Inject(const DateTime& start) {
    g_injected = true;
    g_now = start;
}

void Clock::Set(const DateTime& now) {
    Inject(now);
}

void Clock::Advance(double seconds) {
    if (g_injected) g_now = g_now.AddSeconds(seconds);
}

void Clock::UseSystem() {
    g_injected = false;
}

bool Clock::IsInjected() {
    return g_injected;
}

void Clock::OnFrame(double unscaledSeconds) {
    Advance(unscaledSeconds);
}
