// The local date and time as the high-score table stores it: a day count since 30 December
// 1899 whose fraction is the time of day. The game reads the clock through one replaceable
// object, so tests can fix the moment of a death.
#pragma once

#include <string>

class TClock {
public:
    virtual ~TClock() = default;
    // The current local date and time as a day count (see DateTimeFromCivil).
    virtual double Now() const;
};

// The clock the game reads. SetGameClock puts another one in place (the caller keeps it alive);
// nullptr restores the local clock.
TClock& GameClock();
void SetGameClock(TClock* clock);

// Days since 30 December 1899 for a calendar date and time of day.
double DateTimeFromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0);

struct TCivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};
// The calendar date of a day count. The whole days count from 30 December 1899 whatever the
// sign of the fraction; a value that is no date (not finite, beyond the years 1..9999) gives
// the nearest representable day.
TCivilDate CivilFromDateTime(double dateTime);

// "D/M/Y" without leading zeros: the 3rd of July 2024 is "3/7/2024".
std::string DateText(double dateTime);
