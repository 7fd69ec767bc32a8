// The local wall clock, the only way game code learns the date. Tests and the driver inject a start
// time; an injected clock then moves with the engine's unscaled time and by explicit advances.
#pragma once

#include "platform/time/DateTime.h"

class Clock {
  public:
    static DateTime Now();
    static void Inject(const DateTime& start);
    static void Advance(double seconds);   // moves an injected clock only
    static void Set(const DateTime& now);  // injects when not yet injected
    static void UseSystem();
    static bool IsInjected();
    static void OnFrame(double unscaledSeconds);  // engine hook
};
