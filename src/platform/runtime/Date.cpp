/*
 * Converts between calendar fields and a serial day number counted from 30 December 1899, and
 * reads the current time through a replaceable clock. Both directions pass through an integer
 * count of days from 1970-01-01, shifted by kEpochOffset. The clock is one process-wide function:
 * an empty one means the system clock, and a scoped object swaps in another and puts the old one
 * back.
 */
#include "platform/runtime/Date.h"

#include <cmath>
#include <ctime>

namespace runtime {

namespace {

// Days between 1970-01-01 and the given civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years start in March here, so the leap day falls at the end of its year and the month
    // lengths fit the 153-days-per-5-months formula below.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr long long kEpochOffset = -25569;

WallSource& source() {
    static WallSource s;
    return s;
}

}  // namespace

Date Date::fromParts(int year, int month, int day, int hour, int minute, int second) {
    long long days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset;
    double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return Date(static_cast<double>(days) + time);
}

Date Date::fromLocal(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

bool Date::hasTime() const noexcept {
    double whole = std::trunc(serial_);
    // The tolerance is about 86 microseconds, far below one second (1.2e-5 of a day), so rounding
    // noise in the fraction does not count as a time.
    return std::fabs(serial_ - whole) > 1e-9;
}

DateParts Date::parts() const {
    // Round to the nearest second first so 0.999999 of a day is not 23:59:59.99.
    double totalSeconds = std::round(serial_ * 86400.0);
    long long secs = static_cast<long long>(totalSeconds);
    // Division truncates toward zero: -1.25 gives day -1 and a remainder of -21600 seconds, read
    // below as 06:00 on 29 December 1899.
    long long days = secs / 86400;
    long long rem = secs % 86400;
    if (rem < 0) {
        // Dates before the epoch keep the time of day positive, as the
        // runtime's own representation does.
        rem = -rem;
    }
    DateParts p;
    civilFromDays(days + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(rem / 3600);
    p.minute = static_cast<int>((rem % 3600) / 60);
    p.second = static_cast<int>(rem % 60);
    long long unixDays = days + kEpochOffset;
    // The remainder can be as low as -6; adding 11 (4 for Thursday, plus 7) keeps the sum
    // positive.
    p.dayOfWeek = static_cast<int>(((unixDays % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return p;
}

std::chrono::system_clock::time_point wallNow() {
    const WallSource& s = source();
    return s ? s() : std::chrono::system_clock::now();
}

Date Now() {
    return Date::fromLocal(wallNow());
}

// Nested scopes must end in reverse order, since each one restores the source it found.
ScopedWallSource::ScopedWallSource(WallSource s) : previous_(std::move(source())) {
    source() = std::move(s);
}

ScopedWallSource::~ScopedWallSource() {
    source() = std::move(previous_);
}

}  // namespace runtime
