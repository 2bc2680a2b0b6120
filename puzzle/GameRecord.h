// GameRecord.h: the player's kept statistics as a value, the events of play that change it, and
// its text form on disk.
#pragma once

#include "CivilDate.h"
#include "Random.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum class PuzzleKind { BuiltIn, Numbered, Daily };

// Which puzzle a game is: the built-in one, a numbered one, or the puzzle of the day for Date
// (Number is then that day's number). Number is unused for the built-in puzzle, Date for all
// but the daily.
struct PuzzleId {
    PuzzleKind Kind = PuzzleKind::BuiltIn;
    int32_t Number = 0;
    CivilDate Date{};
};

// What the player did with one day's puzzle of the day.
struct DayResult {
    bool Finished = false; // the board completed, by the player's move or by a hint
    bool Solved = false;   // completed by the player's own move
    int32_t Seconds = 0;   // the solve's time, when solved
    int32_t Hints = 0;     // hints taken in that game
};

inline bool operator==(const DayResult& a, const DayResult& b) {
    return a.Finished == b.Finished && a.Solved == b.Solved && a.Seconds == b.Seconds &&
           a.Hints == b.Hints;
}

// How many of the last games begun the record remembers, for New Puzzle's variety.
constexpr int RecentGameCount = 10;

struct GameRecord {
    int64_t Played = 0; // games begun with a first move
    int64_t Solved = 0;
    int64_t SolvedWithoutHints = 0;
    std::vector<int32_t> SolveSeconds; // one per solve, in the order of the solves
    int32_t Streak = 0; // consecutive days of today's daily solved, up to LastDailyDay
    int32_t LongestStreak = 0;
    std::optional<int64_t> LastDailyDay; // DayNumber of the last day whose daily counted
    std::set<int32_t> PlayedNumbers;     // numbered and daily puzzles begun
    std::map<int64_t, DayResult> Days;   // by DayNumber: every day whose puzzle was begun
    std::vector<int32_t> RecentNumbers;  // numbers of the last games begun, oldest first
};

bool operator==(const GameRecord& a, const GameRecord& b);
bool operator!=(const GameRecord& a, const GameRecord& b);

// What the archive marks on a day: its puzzle solved without hints, solved with hints, begun
// (or finished by hints) but not solved, or not played.
enum class DayMark { NotPlayed, Unsolved, SolvedWithHints, SolvedWithoutHints };
DayMark MarkOf(const GameRecord& record, const CivilDate& date);

// One event of play, as a game's session gives it to the record.
struct GameEvent {
    enum Kind { Started, Solved, FinishedByHint };
    Kind What = Started;
    PuzzleId Puzzle;
    CivilDate Begun{}; // the local date of the game's first move
    int Seconds = 0;   // Solved: the game's time
    int Hints = 0;     // Solved, FinishedByHint: every hint taken in the game
};
void ApplyEvent(GameRecord& record, const GameEvent& event);

// The events. Each is applied to a record freshly read from disk, so two games running at once
// merge their results by re-reading under a lock.

// The first move of a game.
void RecordStarted(GameRecord& record, const PuzzleId& puzzle);
// A solve in `seconds` with `hints` hints taken. Only the daily of `today` counts for the streak:
// the day after the last counted day extends it, a later day starts it again at 1, and the same
// day again or a day before it (a clock set back) leaves it as it is. Years past 9999 count none.
void RecordSolved(GameRecord& record, const PuzzleId& puzzle, int seconds, int hints,
                  const CivilDate& today);

// The streak as it stands on `today`: kept while today's or yesterday's daily was the last one
// counted (or the clock reads a day before that one), 0 once a day has gone by without one.
int CurrentStreak(const GameRecord& record, const CivilDate& today);
int LongestStreak(const GameRecord& record);
std::optional<int> BestSeconds(const GameRecord& record);
// The middle solve time; of an even count, the lower of the two middle ones (a time some game
// really took).
std::optional<int> MedianSeconds(const GameRecord& record);
bool WasPlayed(const GameRecord& record, int32_t number);

// A number in FirstPuzzleNumber..LastPuzzleNumber, uniform over those not yet played while any
// remain, uniform over all of them once every one has been played.
int32_t DrawUnplayedNumber(const GameRecord& record, RandomSource& random);
// The same over first..last (first <= last; a range wider than an int is cut to one).
int32_t DrawUnplayedNumber(const GameRecord& record, RandomSource& random, int32_t first,
                           int32_t last);

// "2:14", "0:07", "1:02:03".
std::string ElapsedText(int seconds);
// The spoiler-free line a player shares:
// "Wendlow, 25 December 2026: solved in 2:14, no hints. Streak 5".
std::string DailyResultLine(const CivilDate& date, int seconds, int hints, int streak);

// The record as versioned text. The first line names the format and its version, the last
// carries the count of lines before it and their checksum, so a cut-off or altered file shows.
std::string SerializeRecord(const GameRecord& record);

struct RecordParse {
    enum Status {
        Ok,
        Damaged,      // the header is ours but the body or its checksum is not right
        Truncated,    // the end line is missing: the file was cut off
        NewerVersion, // written by a later version of the game
        NotARecord,   // not our format at all
        Empty,        // no bytes at all
    };
    Status status = NotARecord;
    GameRecord record; // a fresh record unless status is Ok
};
RecordParse ParseRecord(std::string_view text);
// A short word for the status, used in names of files set aside: "damaged", "truncated",
// "newer-version", "not-a-record", "empty"; "ok" for Ok.
const char* RecordStatusName(RecordParse::Status status);
