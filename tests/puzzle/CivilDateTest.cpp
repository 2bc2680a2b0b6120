// SPDX-License-Identifier: GPL-3.0-or-later
// CivilDateTest.cpp: day numbers agree with a plain walk through the calendar, and the strict
// parse takes real dates only.
#include "puzzle/CivilDate.h"

#include <gtest/gtest.h>

namespace {

// The calendar as a person counts it, a day at a time: the reference for the era arithmetic.
void NextDay(CivilDate& date) {
    const bool leap = (date.Year % 4 == 0 && date.Year % 100 != 0) || date.Year % 400 == 0;
    const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (++date.Day > lengths[date.Month - 1]) {
        date.Day = 1;
        if (++date.Month > 12) {
            date.Month = 1;
            ++date.Year;
        }
    }
}

TEST(CivilDate, DayNumbersFollowTheCalendarDayByDay) {
    // From 1 January 1 to the end of 2400: leap centuries, common centuries and year 0's side of
    // the epoch all pass by. The walk starts from its number, counted independently (Python's
    // date.toordinal, less the ordinal of 1970-01-01).
    CivilDate date{1, 1, 1};
    int64_t day = -719162;
    for (; date.Year <= 2400; NextDay(date), ++day) {
        ASSERT_EQ(DayNumber(date), day) << IsoDate(date);
        const CivilDate back = DateOfDay(day);
        ASSERT_TRUE(back == date) << day << " gave " << IsoDate(back) << ", not " << IsoDate(date);
    }
}

TEST(CivilDate, PinnedDays) {
    const struct {
        CivilDate date;
        int64_t day;
    } cases[] = {
        {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1},    {{2000, 2, 29}, 11016},
        {{2026, 12, 25}, 20812}, {{1600, 1, 1}, -135140}, {{9999, 12, 31}, 2932896},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumber(c.date), c.day) << IsoDate(c.date);
        EXPECT_TRUE(DateOfDay(c.day) == c.date) << c.day;
    }
}

TEST(CivilDate, ParseTakesStrictRealDatesOnly) {
    const struct {
        const char* text;
        bool real;
        CivilDate date;
    } cases[] = {
        {"2026-12-25", true, {2026, 12, 25}},
        {"2024-02-29", true, {2024, 2, 29}},
        {"2000-02-29", true, {2000, 2, 29}},
        {"0001-01-01", true, {1, 1, 1}},
        {"1900-02-29", false, {}}, // a century not divisible by 400
        {"2026-02-29", false, {}},
        {"2026-04-31", false, {}},
        {"2026-13-01", false, {}},
        {"2026-00-10", false, {}},
        {"2026-12-00", false, {}},
        {"2026-12-32", false, {}},
        {"2026-1-05", false, {}},
        {"2026-01-5", false, {}},
        {"26-12-25", false, {}},
        {"02026-12-25", false, {}},
        {" 2026-12-25", false, {}},
        {"2026-12-25 ", false, {}},
        {"2026-12-25\n", false, {}},
        {"2026/12/25", false, {}},
        {"20261225", false, {}},
        {"+026-12-25", false, {}},
        {"2026-+1-25", false, {}},
        {"2026-12-2x", false, {}},
        {"today", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseIsoDate(c.text);
        ASSERT_EQ(parsed.has_value(), c.real) << '"' << c.text << '"';
        if (c.real) {
            EXPECT_TRUE(*parsed == c.date) << c.text;
        }
    }
    EXPECT_FALSE(ParseIsoDate(std::string_view("2026-12-25\0", 11))) << "a trailing NUL";
}

TEST(CivilDate, Texts) {
    EXPECT_EQ(LongDate({2026, 12, 25}), "25 December 2026");
    EXPECT_EQ(LongDate({2027, 1, 1}), "1 January 2027");
    EXPECT_EQ(LongDate({2030, 5, 9}), "9 May 2030");
    EXPECT_EQ(IsoDate({2026, 3, 7}), "2026-03-07");
    EXPECT_EQ(IsoDate({987, 11, 30}), "0987-11-30");
}

} // namespace
