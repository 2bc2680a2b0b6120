// SPDX-License-Identifier: GPL-3.0-or-later
// CivilDate.cpp: day numbers by the era arithmetic of the proleptic Gregorian calendar.
#include "CivilDate.h"

namespace {

bool IsLeapYear(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int64_t year, int month) {
    // The month indexes this table and must be 1..12; IsValidDate tests it before it calls here.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Rounds down where C++ rounds toward zero: -1 / 400 is 0, but the remainder and the unlike signs
// take one off, giving era -1. The year or day within the era then stays at 0 or above.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

const char* const MonthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

} // namespace

bool operator==(const CivilDate& a, const CivilDate& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

bool operator!=(const CivilDate& a, const CivilDate& b) {
    return !(a == b);
}

bool IsValidDate(const CivilDate& date) {
    return date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
           date.Day <= DaysInMonth(date.Year, date.Month);
}

// Years counted from March, so the leap day ends a year; eras of 400 years repeat exactly.
int64_t DayNumber(const CivilDate& date) {
    // January and February belong to the year before: 2026-01-01 counts in 2025.
    const int64_t year = int64_t{date.Year} - (date.Month <= 2);
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t monthFromMarch = (date.Month + 9) % 12;
    // (153 * m + 2) / 5 is the number of days before month m, with March as 0: 31 for April, 61
    // for May.
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.Day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 moves day 0 to 1970-01-01. That date has era 4, year 369
    // and day 306 of the year, hence day 135080 of the era: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDay(int64_t day) {
    const int64_t shifted = day + 719468;
    const int64_t era = FloorDiv(shifted, 146097);
    const int64_t dayOfEra = shifted - era * 146097;
    // The leap days are taken out before the division by 365. On an era's last day, 146096, this
    // gives (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.Day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.Month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // Month must be set by now, as January and February go back to the next calendar year.
    date.Year = static_cast<int>(yearOfEra + era * 400 + (date.Month <= 2));
    return date;
}

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
    // The length is tested first, so the fixed positions read below all exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](size_t from, size_t count) -> std::optional<int> {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const CivilDate date{*year, *month, *day};
    if (!IsValidDate(date))
        return std::nullopt;
    return date;
}

std::string IsoDate(const CivilDate& date) {
    auto padded = [](int value, size_t width) {
        // The sign stays outside the padding: year -5 becomes "-0005".
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (digits.size() < width)
            digits.insert(0, width - digits.size(), '0');
        return (value < 0 ? "-" : "") + digits;
    };
    return padded(date.Year, 4) + "-" + padded(date.Month, 2) + "-" + padded(date.Day, 2);
}

std::string LongDate(const CivilDate& date) {
    return std::to_string(date.Day) + " " + MonthNames[date.Month - 1] + " " +
           std::to_string(date.Year);
}
