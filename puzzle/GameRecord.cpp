// SPDX-License-Identifier: GPL-3.0-or-later
// GameRecord.cpp: the events of play on the record, and its text form.
#include "GameRecord.h"

#include "Generator.h"
#include "SealedText.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <iterator>
#include <map>
#include <set>

bool operator==(const GameRecord& a, const GameRecord& b) {
    return a.Played == b.Played && a.Solved == b.Solved &&
           a.SolvedWithoutHints == b.SolvedWithoutHints && a.SolveSeconds == b.SolveSeconds &&
           a.GradeBestSeconds == b.GradeBestSeconds && a.LongestStreak == b.LongestStreak && a.PlayedNumbers == b.PlayedNumbers &&
           a.Days == b.Days && a.RecentNumbers == b.RecentNumbers && a.Settled == b.Settled;
}

bool operator!=(const GameRecord& a, const GameRecord& b) {
    return !(a == b);
}

NumberRuns::NumberRuns(std::initializer_list<int32_t> numbers) {
    for (const int32_t n : numbers)
        Insert(n);
}

NumberRuns::NumberRuns(const std::set<int32_t>& numbers) {
    for (const int32_t n : numbers)
        Insert(n);
}

void NumberRuns::Insert(int32_t number) {
    InsertRun(number, number);
}

void NumberRuns::InsertRun(int32_t low, int32_t high) {
    // Past every run and apart from the last, as a record's runs are read.
    if (runs_.empty() || int64_t{low} > int64_t{runs_.rbegin()->second} + 1) {
        runs_.emplace_hint(runs_.end(), low, high);
        return;
    }
    int64_t from = low, to = high;
    // Swallow every run that overlaps low..high or touches it.
    auto it = runs_.upper_bound(low);
    if (it != runs_.begin() && int64_t{std::prev(it)->second} + 1 >= from)
        --it;
    while (it != runs_.end() && it->first <= to + 1) {
        from = std::min<int64_t>(from, it->first);
        to = std::max<int64_t>(to, it->second);
        it = runs_.erase(it);
    }
    runs_.emplace(static_cast<int32_t>(from), static_cast<int32_t>(to));
}

bool NumberRuns::Touches(int32_t number) const {
    return Contains(number) || (number > std::numeric_limits<int32_t>::min() && Contains(number - 1)) ||
           (number < std::numeric_limits<int32_t>::max() && Contains(number + 1));
}

// Since runs do not overlap, only the last one that starts at or before the number can hold it.
// One look-up in the map is enough.
bool NumberRuns::Contains(int32_t number) const {
    auto it = runs_.upper_bound(number);
    return it != runs_.begin() && std::prev(it)->second >= number;
}

int64_t NumberRuns::Count() const {
    int64_t count = 0;
    // Both ends belong to a run: 5-8 counts 4, and a single number, stored with equal ends, counts
    // 1.
    for (const auto& [low, high] : runs_)
        count += int64_t{high} - low + 1;
    return count;
}

// Cuts each run to first..last before counting: 5-20 within 1..10 adds 10 - 5 + 1 = 6. A run
// outside the range comes out with its ends crossed and adds nothing.
int64_t NumberRuns::CountIn(int32_t first, int32_t last) const {
    int64_t count = 0;
    for (const auto& [low, high] : runs_) {
        const int64_t from = std::max(low, first), to = std::min(high, last);
        if (from <= to)
            count += to - from + 1;
    }
    return count;
}

namespace {

// Dates the text form can write: four-digit years.
bool Writable(const CivilDate& date) {
    return date.Year >= 1 && date.Year <= 9999 && IsValidDate(date);
}

// Stands still at MostGames, because ParseShared refuses a larger count and the record could not
// be read back.
void Count(int64_t& count) {
    if (count < MostGames)
        ++count;
}

void Remember(GameRecord& record, const PuzzleId& puzzle) {
    if (puzzle.Kind == PuzzleKind::BuiltIn)
        return;
    // Past the bound a number that would begin a run of its own is not remembered: New Puzzle
    // may draw it again, and the record still reads.
    if (int64_t(record.PlayedNumbers.Runs().size()) < MostNumberRuns ||
        record.PlayedNumbers.Touches(puzzle.Number))
        record.PlayedNumbers.Insert(puzzle.Number);
    if (record.RecentNumbers.size() >= size_t(RecentGameCount))
        record.RecentNumbers.erase(record.RecentNumbers.begin(),
                                   record.RecentNumbers.end() - (RecentGameCount - 1));
    record.RecentNumbers.push_back(puzzle.Number);
}

// The day's result of a daily, made when begun; null for other puzzles, for dates the record
// cannot write, and past MostDays.
DayResult* DayOf(GameRecord& record, const PuzzleId& puzzle) {
    if (puzzle.Kind != PuzzleKind::Daily || !Writable(puzzle.Date))
        return nullptr;
    const int64_t day = DayNumber(puzzle.Date);
    const auto found = record.Days.find(day);
    if (found != record.Days.end())
        return &found->second;
    // Asked only after the search for the day, so a record that is full can still update the days
    // it has.
    if (int64_t(record.Days.size()) >= MostDays)
        return nullptr;
    // The look-up itself adds the missing day, so calling this function is enough to enter a daily
    // as begun.
    return &record.Days[day];
}

std::optional<Grade> GradeOfPuzzle(const PuzzleId& puzzle) {
    if (puzzle.Kind == PuzzleKind::BuiltIn)
        return std::nullopt;
    return GradeOf(puzzle.Number);
}

// A day that is missing, unsolved or solved in a game begun on another date breaks a streak.
bool CountsForStreak(const GameRecord& record, int64_t day) {
    const auto found = record.Days.find(day);
    return found != record.Days.end() && found->second.OnItsDay;
}

} // namespace

DayMark MarkOf(const GameRecord& record, const CivilDate& date) {
    const auto day = record.Days.find(DayNumber(date));
    if (day == record.Days.end())
        return DayMark::NotPlayed;
    if (!day->second.Solved)
        return DayMark::Unsolved;
    // An unknown count of hints, -1 in a day upgraded from the first format, is not above 0 and so
    // is marked as without hints.
    return day->second.Hints > 0 ? DayMark::SolvedWithHints : DayMark::SolvedWithoutHints;
}

namespace {

// A name is one field of the record's line: letters, digits and dashes.
bool NameFits(std::string_view name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                      (c >= 'A' && c <= 'Z') || c == '-';
           });
}

std::string SettledKey(const GameEvent& event) {
    switch (event.What) {
    case GameEvent::Started:
        return event.Game + " started";
    case GameEvent::FinishedByHint:
        // Apart from the solve: a finish by hints taken back and solved by the player counts
        // that solve once. A record of an earlier build knew both ends as "ended", as does a
        // name too long for the mark.
        if (NameFits(event.Game + "-hint"))
            return event.Game + "-hint ended";
        break;
    case GameEvent::Solved:
        break;
    }
    return event.Game + " ended";
}

} // namespace

bool HasSettled(const GameRecord& record, const GameEvent& event) {
    if (event.Game.empty())
        return false;
    const auto settled = [&](const std::string& key) {
        return std::find(record.Settled.begin(), record.Settled.end(), key) != record.Settled.end();
    };
    // A game the player solved is over for the record: hints finishing it again change nothing.
    if (event.What == GameEvent::FinishedByHint && settled(event.Game + " ended"))
        return true;
    return settled(SettledKey(event));
}

void ApplyEvent(GameRecord& record, const GameEvent& event) {
    if (HasSettled(record, event))
        return;
    if (NameFits(event.Game)) {
        record.Settled.push_back(SettledKey(event));
        if (record.Settled.size() > MostSettled)
            record.Settled.erase(record.Settled.begin());
    }
    const int hints = std::clamp(event.Hints, 0, MostHints);
    switch (event.What) {
    case GameEvent::Started:
        Count(record.Played);
        Remember(record, event.Puzzle);
        DayOf(record, event.Puzzle);
        break;
    case GameEvent::Solved:
        if (record.Solved < MostGames) {
            ++record.Solved;
            const int32_t seconds = std::clamp(event.Seconds, 0, MostSeconds);
            record.SolveSeconds.push_back(seconds);
            if (hints == 0)
                ++record.SolvedWithoutHints;
            if (const std::optional<Grade> grade = GradeOfPuzzle(event.Puzzle)) {
                std::optional<int32_t>& best = record.GradeBestSeconds[size_t(*grade)];
                best = std::min(best.value_or(seconds), seconds);
            }
        }
        if (DayResult* day = DayOf(record, event.Puzzle)) {
            // Tomorrow's puzzle is out while it is already tomorrow somewhere: a game begun
            // before the day is as good as one begun on it. Only a caught-up day is not.
            const bool onItsDay = DayNumber(event.Begun) <= DayNumber(event.Puzzle.Date);
            // The day keeps its first solve: a caught-up day is not made a streak's by playing
            // it again.
            if (!day->Solved)
                *day = {true, true, onItsDay, std::clamp(event.Seconds, 0, MostSeconds), hints};
        }
        break;
    case GameEvent::FinishedByHint:
        if (DayResult* day = DayOf(record, event.Puzzle); day && !day->Solved) {
            day->Finished = true;
            day->Hints = hints;
        }
        break;
    }
}

// Walks back from today to the first day that does not count. With the 1st to the 3rd solved on
// their days, the streak is 3 on the 4th, although that day is still open, and 0 on the 5th.
int CurrentStreak(const GameRecord& record, const CivilDate& today) {
    int64_t day = DayNumber(today);
    if (!CountsForStreak(record, day))
        --day; // today's may still come
    int streak = 0;
    for (; CountsForStreak(record, day); --day)
        ++streak;
    return streak;
}

// Starts from the longest streak the record carries, because Days need not hold the days behind
// it: a record of the first format brings only those of its last streak.
int LongestStreak(const GameRecord& record) {
    int longest = record.LongestStreak, run = 0;
    int64_t previous = 0;
    for (const auto& [day, result] : record.Days) {
        if (!result.OnItsDay) {
            run = 0;
            continue;
        }
        // A gap between dates starts a new run: days 10, 11 and 13 give runs of 1, 2 and 1, so the
        // longest is 2.
        run = run > 0 && day == previous + 1 ? run + 1 : 1;
        previous = day;
        longest = std::max(longest, run);
    }
    return longest;
}

std::optional<int> BestSeconds(const GameRecord& record) {
    if (record.SolveSeconds.empty())
        return std::nullopt;
    return *std::min_element(record.SolveSeconds.begin(), record.SolveSeconds.end());
}

std::optional<int> BestSeconds(const GameRecord& record, Grade grade) {
    return record.GradeBestSeconds[size_t(grade)];
}

std::optional<int> MedianSeconds(const GameRecord& record) {
    if (record.SolveSeconds.empty())
        return std::nullopt;
    std::vector<int32_t> times = record.SolveSeconds;
    const auto upper = times.begin() + times.size() / 2;
    std::nth_element(times.begin(), upper, times.end());
    if (times.size() % 2 == 1)
        return *upper;
    // The lower middle is the largest of the half below the upper one.
    const int64_t lower = *std::max_element(times.begin(), upper);
    // Whole seconds, rounded down; times are never negative, so halving the sum floors it.
    return static_cast<int>((lower + *upper) / 2);
}

bool WasPlayed(const GameRecord& record, int32_t number) {
    return record.PlayedNumbers.Contains(number);
}

// 125 seconds become "2:05" and 3725 become "1:02:05"; the hours appear only from 3600 on. A
// negative time is shown as "0:00".
std::string ElapsedText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string HintsText(int hints) {
    return hints <= 0 ? "no hints" : hints == 1 ? "1 hint" : std::to_string(hints) + " hints";
}

std::string DailyResultLine(const CivilDate& date, int seconds, int hints, int streak) {
    return "Wendlow, " + LongDate(date) + ": solved in " + ElapsedText(seconds) + ", " + HintsText(hints) +
           ". Streak " + std::to_string(streak);
}

std::string PastDailyResultLine(const CivilDate& date, const CivilDate& playedOn, int seconds,
                                int hints) {
    std::string on = LongDate(playedOn);
    // The year is the last word of LongDate, so cutting at the last space turns "25 December 2026"
    // into "25 December". It stays when the years differ, as for a daily of 31 December played on
    // 1 January.
    if (playedOn.Year == date.Year)
        on = on.substr(0, on.rfind(' '));
    return "Wendlow, " + LongDate(date) + ", played on " + on + ": solved in " +
           ElapsedText(seconds) + ", " + HintsText(hints);
}

namespace {

constexpr SealedFormat RecordText{"Wendlow record ", RecordFormatVersion, 1, MostRecordBytes};

// The numbers 1, 2, 3 and 7 become "1-3 7". Each set has just one such text, since the runs are
// ascending and never touch.
std::string NumbersText(const NumberRuns& numbers) {
    std::string text;
    for (const auto& [low, high] : numbers.Runs()) {
        text += (text.empty() ? "" : " ") + std::to_string(low);
        if (high != low)
            text += "-" + std::to_string(high);
    }
    return text;
}

// Runs in ascending order, apart from each other, as NumbersText writes them, and no more than
// `most` numbers in all. Any positive number is kept: one beyond LastPuzzleNumber comes from a
// game with a longer word list, and draws pass it by.
std::optional<NumberRuns> ParseNumbers(std::string_view text, int64_t most) {
    NumberRuns numbers;
    int64_t count = 0;
    // Where the next run may start: past the one before and its successor, which would have
    // joined it.
    int64_t lowest = 1;
    for (std::string_view token : Split(text, ' ')) {
        const size_t dash = token.find('-');
        const auto low =
            ParseInt<int32_t>(token.substr(0, dash), 1, std::numeric_limits<int32_t>::max());
        const auto high =
            dash == std::string_view::npos
                ? low
                : ParseInt<int32_t>(token.substr(dash + 1), 1, std::numeric_limits<int32_t>::max());
        if (!low || !high || *high < *low || (dash != std::string_view::npos && *high == *low) ||
            *low < lowest || int64_t(numbers.Runs().size()) >= MostNumberRuns)
            return std::nullopt;
        count += int64_t{*high} - *low + 1;
        if (count > most)
            return std::nullopt;
        numbers.InsertRun(*low, *high);
        lowest = int64_t{*high} + 2;
    }
    return numbers;
}

std::string ListText(const std::vector<int32_t>& values) {
    std::string text;
    for (int32_t v : values)
        text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

std::optional<std::vector<int32_t>> ParseList(std::string_view text, int32_t low, int32_t high,
                                              int64_t most) {
    const std::vector<std::string_view> tokens = Split(text, ' ');
    if (int64_t(tokens.size()) > most)
        return std::nullopt;
    std::vector<int32_t> values;
    values.reserve(tokens.size());
    for (std::string_view token : tokens) {
        const auto value = ParseInt<int32_t>(token, low, high);
        if (!value || int64_t(values.size()) >= most)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// A day's line: "2026-12-24 solved-on-its-day 134 0"; the states "begun", "finished" (by a
// hint), "solved" (in a game begun on another date) and "solved-on-its-day"; "-" for a time or
// a count of hints that a record of the first format did not keep.
const char* const DayStates[] = {"begun", "finished", "solved", "solved-on-its-day"};

// The result is an index into DayStates. ParseDay turns the index back into flags, so the two must
// change together with the table.
int StateOf(const DayResult& day) {
    return day.Solved ? (day.OnItsDay ? 3 : 2) : day.Finished ? 1 : 0;
}

std::string Known(int32_t value) {
    return value < 0 ? "-" : std::to_string(value);
}

std::string DayText(int64_t day, const DayResult& result) {
    return IsoDate(DateOfDay(day)) + " " + DayStates[StateOf(result)] + " " +
           Known(result.Seconds) + " " + Known(result.Hints);
}

std::optional<std::pair<int64_t, DayResult>> ParseDay(std::string_view text) {
    const std::vector<std::string_view> fields = Split(text, ' ');
    // Splitting at each space must give exactly a date, a state, a time and a count of hints.
    if (fields.size() != 4)
        return std::nullopt;
    const auto date = ParseIsoDate(fields[0]);
    const auto* state = std::find(std::begin(DayStates), std::end(DayStates), fields[1]);
    auto known = [](std::string_view field, int32_t most) -> std::optional<int32_t> {
        // The "-" that Known writes becomes -1 again. A written "-1" is refused, because numbers
        // are read from 0 up.
        if (field == "-")
            return -1;
        return ParseInt<int32_t>(field, 0, most);
    };
    const auto seconds = known(fields[2], MostSeconds);
    const auto hints = known(fields[3], MostHints);
    // All the parts are checked before one is used. A date that ParseIsoDate accepts must also be
    // one the record can write again.
    if (!date || !Writable(*date) || state == std::end(DayStates) || !seconds || !hints)
        return std::nullopt;
    DayResult result;
    // The states are ordered so that each includes the ones before it: "solved" is index 2, which
    // makes the day finished and solved but not on its day.
    const int index = int(state - std::begin(DayStates));
    result.Finished = index >= 1;
    result.Solved = index >= 2;
    result.OnItsDay = index == 3;
    result.Seconds = *seconds;
    result.Hints = *hints;
    // Only a solve has a time, and only an upgraded one an unknown one.
    if ((!result.Solved && result.Seconds != 0) || (!result.Solved && result.Hints < 0))
        return std::nullopt;
    return std::pair{DayNumber(*date), result};
}

// The fields of a body: each line a key, a space and a value, each key once but `repeated`.
struct BodyFields {
    std::map<std::string_view, std::string_view> once;
    std::vector<std::string_view> repeated; // the repeated key's values, in their order
    std::string_view operator[](std::string_view key) const { return once.find(key)->second; }
};

std::optional<BodyFields> Fields(const std::vector<std::string_view>& lines,
                                 const std::vector<std::string_view>& keys,
                                 std::string_view repeated) {
    BodyFields fields;
    for (std::string_view line : lines) {
        const size_t space = line.find(' ');
        if (space == std::string_view::npos || space == 0)
            return std::nullopt;
        const std::string_view key = line.substr(0, space);
        if (key == repeated) {
            fields.repeated.push_back(line.substr(space + 1));
            continue;
        }
        if (fields.once.count(key) || std::find(keys.begin(), keys.end(), key) == keys.end())
            return std::nullopt;
        fields.once.emplace(key, line.substr(space + 1));
    }
    for (std::string_view key : keys)
        if (!fields.once.count(key))
            return std::nullopt;
    return fields;
}

// The fields both versions share: the counts, the times, the longest streak and the numbers.
std::optional<GameRecord> ParseShared(const BodyFields& fields) {
    const auto played = ParseInt<int64_t>(fields["played"], 0, MostGames);
    const auto solved = ParseInt<int64_t>(fields["solved"], 0, MostGames);
    const auto clean = ParseInt<int64_t>(fields["solved-without-hints"], 0, MostGames);
    if (!played || !solved || !clean || *clean > *solved)
        return std::nullopt;
    auto times = ParseList(fields["times"], 0, MostSeconds, *solved);
    // Each day of a streak was a solve.
    const auto longest = ParseInt<int64_t>(fields["longest-streak"], 0,
                                           std::min<int64_t>(*solved, MostDays));
    // Each number was begun or solved: no more of them than games.
    auto numbers = ParseNumbers(fields["numbers"], *played + *solved);
    if (!times || int64_t(times->size()) != *solved || !longest || !numbers)
        return std::nullopt;
    GameRecord record;
    record.Played = *played;
    record.Solved = *solved;
    record.SolvedWithoutHints = *clean;
    record.SolveSeconds = std::move(*times);
    record.LongestStreak = static_cast<int32_t>(*longest);
    record.PlayedNumbers = std::move(*numbers);
    return record;
}

std::optional<GameRecord> ParseVersion1(const std::vector<std::string_view>& lines) {
    auto fields = Fields(lines,
                         {"played", "solved", "solved-without-hints", "times", "streak",
                          "longest-streak", "last-daily", "numbers"},
                         {});
    if (!fields)
        return std::nullopt;
    auto record = ParseShared(*fields);
    if (!record)
        return std::nullopt;
    const auto streak =
        ParseInt<int64_t>((*fields)["streak"], 0, int64_t{record->LongestStreak});
    if (!streak)
        return std::nullopt;
    const std::string_view last = (*fields)["last-daily"];
    if (last == "none")
        return *streak > 0 ? std::nullopt : record;
    const auto date = ParseIsoDate(last);
    if (!date)
        return std::nullopt;
    // The streak's days, its last daily's among them, were each solved on their own date; how
    // fast was not kept, nor the hints, unless no solve had any.
    const int64_t end = DayNumber(*date), begin = end - std::max<int64_t>(*streak, 1) + 1;
    if (!Writable(DateOfDay(begin)))
        return std::nullopt;
    const int32_t hints = record->SolvedWithoutHints == record->Solved ? 0 : -1;
    for (int64_t day = begin; day <= end; ++day)
        record->Days.emplace_hint(record->Days.end(), day, DayResult{true, true, true, -1, hints});
    return record;
}

// Version 3 is version 2 with the settled events of the last named games and the best time of
// each grade: "grade-bests 65 - 3723", Easy's, Medium's and Hard's, "-" where none is known.
std::optional<GameRecord> ParseVersion2(const std::vector<std::string_view>& lines, int version) {
    std::vector<std::string_view> keys{"played", "solved", "solved-without-hints", "times",
                                       "longest-streak", "numbers", "recent"};
    if (version >= 3)
        keys.insert(keys.end(), {"settled", "grade-bests"});
    auto fields = Fields(lines, keys, "day");
    if (!fields)
        return std::nullopt;
    auto record = ParseShared(*fields);
    auto recent = ParseList((*fields)["recent"], 1,
                            std::numeric_limits<int32_t>::max(), RecentGameCount);
    if (!record || !recent)
        return std::nullopt;
    record->RecentNumbers = std::move(*recent);
    if (version >= 3) {
        const std::vector<std::string_view> settled = Split((*fields)["settled"], ' ');
        if (settled.size() > 2 * MostSettled)
            return std::nullopt;
        // Each a name and what of it: one line of "name started" or "name ended" pairs.
        for (size_t i = 0; i + 1 < settled.size(); i += 2) {
            if (!NameFits(settled[i]) || (settled[i + 1] != "started" && settled[i + 1] != "ended"))
                return std::nullopt;
            record->Settled.push_back(std::string(settled[i]) + " " + std::string(settled[i + 1]));
        }
        if (settled.size() % 2 != 0 || record->Settled.size() > MostSettled)
            return std::nullopt;
        const std::vector<std::string_view> bests = Split((*fields)["grade-bests"], ' ');
        if (bests.size() != size_t(GradeCount))
            return std::nullopt;
        for (size_t i = 0; i < bests.size(); ++i) {
            if (bests[i] == "-")
                continue;
            const auto best = ParseInt<int32_t>(bests[i], 0, MostSeconds);
            // A grade's best is the time of one of the solves.
            if (!best || std::find(record->SolveSeconds.begin(), record->SolveSeconds.end(),
                                   *best) == record->SolveSeconds.end())
                return std::nullopt;
            record->GradeBestSeconds[i] = *best;
        }
    }
    if (int64_t(fields->repeated.size()) > MostDays)
        return std::nullopt;
    for (const std::string_view line : fields->repeated) {
        const auto day = ParseDay(line);
        // In ascending order, each date once.
        if (!day || (!record->Days.empty() && day->first <= record->Days.rbegin()->first))
            return std::nullopt;
        record->Days.emplace_hint(record->Days.end(), *day);
    }
    return record;
}

} // namespace

std::string SerializeRecord(const GameRecord& record) {
    std::string lines = "played " + std::to_string(record.Played) + "\n";
    lines += "solved " + std::to_string(record.Solved) + "\n";
    lines += "solved-without-hints " + std::to_string(record.SolvedWithoutHints) + "\n";
    lines += "times " + ListText(record.SolveSeconds) + "\n";
    lines += "longest-streak " + std::to_string(record.LongestStreak) + "\n";
    lines += "numbers " + NumbersText(record.PlayedNumbers) + "\n";
    lines += "recent " + ListText(record.RecentNumbers) + "\n";
    std::string settled;
    for (const std::string& key : record.Settled)
        settled += (settled.empty() ? "" : " ") + key;
    lines += "settled " + settled + "\n";
    std::string bests;
    for (const std::optional<int32_t>& best : record.GradeBestSeconds)
        bests += (bests.empty() ? "" : " ") + (best ? std::to_string(*best) : std::string("-"));
    lines += "grade-bests " + bests + "\n";
    for (const auto& [day, result] : record.Days)
        lines += "day " + DayText(day, result) + "\n";
    return Sealed(RecordText, lines);
}

RecordParse ParseRecord(std::string_view text) {
    RecordParse result;
    auto fail = [&](RecordParse::Status status) {
        result.status = status;
        result.record = GameRecord{};
        return result;
    };
    const Unsealed sealed = Unseal(text, RecordText);
    switch (sealed.status) {
    case Unsealed::Ok:
        break;
    case Unsealed::Damaged:
        return fail(RecordParse::Damaged);
    case Unsealed::Truncated:
        return fail(RecordParse::Truncated);
    case Unsealed::NewerVersion:
        return fail(RecordParse::NewerVersion);
    case Unsealed::NotOurs:
        return fail(RecordParse::NotARecord);
    case Unsealed::Empty:
        return fail(RecordParse::Empty);
    }
    const std::vector<std::string_view> lines = Lines(sealed.body);
    auto record = sealed.version == 1 ? ParseVersion1(lines) : ParseVersion2(lines, sealed.version);
    if (!record)
        return fail(RecordParse::Damaged);
    result.status = RecordParse::Ok;
    result.record = std::move(*record);
    result.version = sealed.version;
    return result;
}

const char* RecordStatusName(RecordParse::Status status) {
    switch (status) {
    case RecordParse::Ok:
        return "ok";
    case RecordParse::Damaged:
        return "damaged";
    case RecordParse::Truncated:
        return "truncated";
    case RecordParse::NewerVersion:
        return "newer-version";
    case RecordParse::NotARecord:
        return "not-a-record";
    case RecordParse::Empty:
        return "empty";
    }
    // Each status returns inside the switch, so this is reached only by a value outside the enum.
    return "damaged";
}
