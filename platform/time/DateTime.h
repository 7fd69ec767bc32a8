// A local date and time with 100 ns ticks and a UTC offset, and its round-trip text form
// ("2026-12-30T01:27:33.0000000+01:00").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
  public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;

    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int offsetMinutes = 0);

    static DateTime FromTicks(int64_t ticks, int offsetMinutes) {
        DateTime d;
        d.ticks_ = ticks;
        d.offsetMinutes_ = offsetMinutes;
        return d;
    }

    int64_t Ticks() const { return ticks_; }  // local ticks since 0001-01-01
    int OffsetMinutes() const { return offsetMinutes_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((ticks_ / (TicksPerSecond * 3600)) % 24); }
    int Minute() const { return int((ticks_ / (TicksPerSecond * 60)) % 60); }
    int Second() const { return int((ticks_ / TicksPerSecond) % 60); }
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return FromTicks(ticks_ - ticks_ % TicksPerDay, offsetMinutes_); }

    DateTime AddSeconds(double s) const {
        return FromTicks(ticks_ + int64_t(s * TicksPerSecond), offsetMinutes_);
    }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from `other` to this one, comparing instants (offsets applied).
    double SecondsSince(const DateTime& other) const;
    int64_t UtcTicks() const { return ticks_ - int64_t(offsetMinutes_) * 60 * TicksPerSecond; }

    // Round-trip form: seven fractional digits and the offset.
    std::string ToRoundTrip() const;
    // Exact parse of the round-trip form; none when the text is not in it.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);
    // "yyyy-MM-dd"
    std::string ToDateText() const;
    // "yyyy-MM-ddTHH:mm:ss" and "yyyy-MM-dd HH:mm:ss" (as given on the command line), local offset of the
    // host; none outside the clock's years.
    static std::optional<DateTime> ParseIsoLocal(std::string_view text);

    bool operator==(const DateTime& o) const { return UtcTicks() == o.UtcTicks(); }
    auto operator<=>(const DateTime& o) const { return UtcTicks() <=> o.UtcTicks(); }

    static int64_t DaysFromCivil(int y, int m, int d);

    // The dates a clock may show: the years 1 to 9999, all that four-digit years can write.
    static constexpr int kFirstYear = 1;
    static constexpr int kLastYear = 9999;
    bool InClockYears() const;
    // The nearest date within those years (the first or the last tick).
    DateTime ClampedToClockYears() const;

  private:
    int64_t ticks_ = 0;
    int offsetMinutes_ = 0;
};
