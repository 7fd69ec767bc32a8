/*
 * Turns calendar dates into one count of local 100 ns ticks and back, and reads and writes their
 * text forms. The constructor counts days with DaysFromCivil; Year, Month and Day work backwards
 * through CivilFromDays on each call. The UTC offset is kept beside the ticks without shifting
 * them, so dates and clock limits are local while SecondsSince compares UTC. The constructor
 * checks no ranges, so both parsers validate every field before calling it.
 */
#include "platform/time/DateTime.h"

#include <cstdio>
#include <ctime>

namespace {

// Days since 0001-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm, shifted).
constexpr int64_t kEpochShift = 719162;  // days from 0001-01-01 to 1970-01-01

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z -= kEpochShift;  // to days since 1970-01-01
    // Day 0 is now 0000-03-01. Starting years in March puts the leap day last, so it never shifts
    // the months before it. 0001-01-01 comes in as 0 and becomes 306 here.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year. Day 1460, the
    // first 29 February, gives 1459 / 365 = 3; without the correction it would land in year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March = 0, and five of them span 153 days. Day 306 gives month 10, which
    // is January, and day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so their calendar year is one higher.
    y = int(yy + (m <= 2));
}

// Leaves `out` untouched on failure and checks the length itself, so callers may use it before
// knowing how long the text is.
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// `m` must be 1 to 12, since it indexes the table; the parsers test the month first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

}  // namespace

int64_t DateTime::DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since 1 March: 1 January gives (153 * 10 + 2) / 5 = 306, matching CivilFromDays.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468 + kEpochShift;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int offsetMinutes)
    : ticks_(DaysFromCivil(year, month, day) * TicksPerDay +
             (int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond),
      offsetMinutes_(offsetMinutes) {}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return d;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return int((ticks_ / TicksPerDay + 1) % 7);
}

double DateTime::SecondsSince(const DateTime& other) const {
    // Subtracts as integers first, because a double cannot hold every tick of a present-day date.
    // 12:00 at +01:00 and 11:00 at +00:00 give 0.
    return double(UtcTicks() - other.UtcTicks()) / double(TicksPerSecond);
}

std::string DateTime::ToRoundTrip() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    const int64_t frac = ticks_ % TicksPerSecond;
    // The sign is printed separately, so -90 minutes reads -01:30 rather than carrying a minus in
    // both parts.
    const int off = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", y, m, d, Hour(),
                  Minute(), Second(), (long long)frac, offsetMinutes_ < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view s) {
    // yyyy-MM-ddTHH:mm:ss.fffffffzzz
    if (s.size() != 33) return std::nullopt;
    int y, mo, d, h, mi, se, frac, oh, om;
    if (!Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' || !Digits(s, 8, 2, d) ||
        s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) || s[16] != ':' ||
        !Digits(s, 17, 2, se) || s[19] != '.' || !Digits(s, 20, 7, frac) || (s[27] != '+' && s[27] != '-') ||
        !Digits(s, 28, 2, oh) || s[30] != ':' || !Digits(s, 31, 2, om))
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59 ||
        oh > 14 || om > 59)
        return std::nullopt;
    const int offset = (s[27] == '-' ? -1 : 1) * (oh * 60 + om);
    DateTime dt(y, mo, d, h, mi, se, offset);
    // Seven fractional digits are exactly one tick each, so no scaling is needed.
    dt.ticks_ += frac;
    return dt;
}

std::string DateTime::ToDateText() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", Year(), Month(), Day());
    return buf;
}

std::optional<DateTime> DateTime::ParseIsoLocal(std::string_view s) {
    int y, mo, d, h = 0, mi = 0, se = 0;
    // The length test must come before s[4] and s[7] are read.
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return std::nullopt;
    if (s.size() > 10) {
        if ((s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s.size() < 16 || s[13] != ':' ||
            !Digits(s, 14, 2, mi))
            return std::nullopt;
        if (s.size() > 16 && (s[16] != ':' || !Digits(s, 17, 2, se))) return std::nullopt;
    }
    if (y < kFirstYear || y > kLastYear || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 ||
        mi > 59 || se > 59)
        return std::nullopt;
    // The host's offset at that moment.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    // Lets the C library decide whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    std::tm local{};
    localtime_r(&t, &local);
    // Uses the parsed fields, not `local`, so the result shows the time as written even if mktime
    // normalised it.
    return DateTime(y, mo, d, h, mi, se, int(local.tm_gmtoff / 60));
}

namespace {
// First tick of year 10000, an exclusive bound: the last valid tick is one less.
int64_t ClockEndTicks() {
    return DateTime::DaysFromCivil(DateTime::kLastYear + 1, 1, 1) * DateTime::TicksPerDay;
}
}  // namespace

bool DateTime::InClockYears() const {
    return ticks_ >= DaysFromCivil(kFirstYear, 1, 1) * TicksPerDay && ticks_ < ClockEndTicks();
}

DateTime DateTime::ClampedToClockYears() const {
    const int64_t first = DaysFromCivil(kFirstYear, 1, 1) * TicksPerDay;
    return FromTicks(ticks_ < first              ? first
                     : ticks_ >= ClockEndTicks() ? ClockEndTicks() - 1
                                                 : ticks_,
                     offsetMinutes_);
}
