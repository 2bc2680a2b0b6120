// SPDX-License-Identifier: GPL-3.0-or-later
// CivilDate.h: calendar dates of the proleptic Gregorian calendar as day numbers and as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A date of the proleptic Gregorian calendar; Month 1..12, Day 1..31.
struct CivilDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
};

bool operator==(const CivilDate& a, const CivilDate& b);
bool operator!=(const CivilDate& a, const CivilDate& b);

// Whether the year, month and day name a real date.
bool IsValidDate(const CivilDate& date);

// Days since 1970-01-01 (negative before it). The date must be valid.
int64_t DayNumber(const CivilDate& date);
// The date of a day number; DateOfDay(DayNumber(d)) == d.
CivilDate DateOfDay(int64_t day);

// Strictly "YYYY-MM-DD": four digits, a hyphen, two digits, a hyphen, two digits, nothing else,
// and a real date ("2026-02-29" is not one).
std::optional<CivilDate> ParseIsoDate(std::string_view text);
// "2026-12-25".
std::string IsoDate(const CivilDate& date);
// "25 December 2026": the day without a leading zero, the month's English name.
std::string LongDate(const CivilDate& date);
