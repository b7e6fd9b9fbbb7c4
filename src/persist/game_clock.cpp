// The local clock and the conversion between calendar dates and the stored day count.
#include "persist/game_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr bool IsLeapYear(long long y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days of the months before month m (1..12) in a common year.
constexpr int DaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Whole days before 1 January of year y, counted from 1 January 0001.
constexpr long long DaysBeforeYear(long long y)
{
    const long long n = y - 1;
    return n * 365 + n / 4 - n / 100 + n / 400;
}

// Days from 1 January 0001 to a date of the Gregorian calendar (year 1 and later).
constexpr long long DaysFromCivil(long long y, int m, int d)
{
    m = m < 1 ? 1 : (m > 12 ? 12 : m);
    return DaysBeforeYear(y) + DaysBeforeMonth[m] + (m > 2 && IsLeapYear(y) ? 1 : 0) + d - 1;
}

TCivilDate CivilFromDays(long long days)
{
    // An estimate of the year, then corrected by whole years.
    long long y = days / 366 + 1;
    while (DaysBeforeYear(y + 1) <= days)
        ++y;
    while (DaysBeforeYear(y) > days)
        --y;
    long long dayOfYear = days - DaysBeforeYear(y);
    int m = 12;
    while (m > 1 && DaysBeforeMonth[m] + (m > 2 && IsLeapYear(y) ? 1 : 0) > dayOfYear)
        --m;
    const long long d = dayOfYear - DaysBeforeMonth[m] - (m > 2 && IsLeapYear(y) ? 1 : 0) + 1;
    return {static_cast<int>(y), m, static_cast<int>(d)};
}

constexpr long long EpochDays = DaysFromCivil(1899, 12, 30);
// The day counts of 1 January 0001 and 31 December 9999.
constexpr long long FirstDay = DaysFromCivil(1, 1, 1) - EpochDays;
constexpr long long LastDay = DaysFromCivil(9999, 12, 31) - EpochDays;

TClock LocalClock;
TClock* CurrentClock = &LocalClock;

} // namespace

double TClock::Now() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis =
        duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTimeFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min, local.tm_sec) +
           static_cast<double>(millis < 0 ? 0 : millis) / 86400000.0;
}

TClock& GameClock()
{
    return *CurrentClock;
}

void SetGameClock(TClock* clock)
{
    CurrentClock = clock ? clock : &LocalClock;
}

double DateTimeFromCivil(int year, int month, int day, int hour, int minute, int second)
{
    const long long days = DaysFromCivil(year, month, day) - EpochDays;
    return static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

TCivilDate CivilFromDateTime(double dateTime)
{
    long long days;
    if (std::isnan(dateTime))
        days = 0;
    else if (dateTime <= static_cast<double>(FirstDay))
        days = FirstDay;
    else if (dateTime >= static_cast<double>(LastDay))
        days = LastDay;
    else
        days = static_cast<long long>(std::trunc(dateTime));
    return CivilFromDays(days + EpochDays);
}

std::string DateText(double dateTime)
{
    const TCivilDate date = CivilFromDateTime(dateTime);
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" +
           std::to_string(date.year);
}
