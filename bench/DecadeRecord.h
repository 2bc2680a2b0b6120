// SPDX-License-Identifier: GPL-3.0-or-later
// DecadeRecord.h: a real player's record after ten years: every day's puzzle begun (nearly all
// solved on their day, a few with hints, a few caught up later or left), and ten thousand
// numbered games besides, built by the record's own events in the order they were played.
#pragma once

#include "puzzle/CivilDate.h"
#include "puzzle/Daily.h"
#include "puzzle/GameRecord.h"
#include "puzzle/Generator.h"
#include "puzzle/Random.h"

#include <cstdint>
#include <cstdio>
#include <string>

inline GameRecord DecadeRecord(const CivilDate& today, int numberedGames = 10'000) {
    constexpr int64_t Days = 3653;
    RandomSource random(20170105);
    GameRecord record;
    int game = 0;
    const auto name = [&game] {
        char text[33];
        std::snprintf(text, sizeof text, "%032x", ++game); // a game's id has 32 hex digits
        return std::string(text);
    };
    const auto play = [&](const PuzzleId& puzzle, const CivilDate& begun) {
        GameEvent event{GameEvent::Started, puzzle, begun, 0, 0, name()};
        ApplyEvent(record, event);
        const int outcome = random.Draw(100);
        if (outcome < 3)
            return; // left unfinished
        event.Hints = outcome < 15 ? 1 + random.Draw(3) : 0;
        event.What = outcome < 5 ? GameEvent::FinishedByHint : GameEvent::Solved;
        event.Seconds = 40 + random.Draw(600);
        ApplyEvent(record, event);
    };
    const int64_t last = DayNumber(today);
    const int64_t first = last - Days + 1;
    int numbered = 0;
    for (int64_t day = first; day <= last; ++day) {
        const CivilDate date = DateOfDay(day);
        // One day in fifty is caught up a day later.
        const CivilDate begun = random.Draw(50) == 0 && day < last ? DateOfDay(day + 1) : date;
        play({PuzzleKind::Daily, DailyPuzzleNumber(date), date}, begun);
        // The numbered games spread over the days, a few each day.
        const int64_t due = (day - first + 1) * numberedGames / Days;
        for (; numbered < due; ++numbered)
            play({PuzzleKind::Numbered,
                  FirstPuzzleNumber + random.Draw(LastPuzzleNumber - FirstPuzzleNumber + 1),
                  CivilDate{}},
                 date);
    }
    return record;
}
