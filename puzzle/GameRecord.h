// SPDX-License-Identifier: GPL-3.0-or-later
// GameRecord.h: the player's kept statistics as a value, the events of play that change it, and
// its text form on disk.
#pragma once

#include "CivilDate.h"
#include "Difficulty.h"

#include <array>
#include <cstdint>
#include <initializer_list>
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

// What the player did with one day's puzzle of the day. Present in the record once begun.
struct DayResult {
    bool Finished = false; // the board completed, by the player's move or by a hint
    bool Solved = false;   // completed by the player's own move
    bool OnItsDay = false; // solved in a game begun on the puzzle's own date: counts for streaks
    int32_t Seconds = 0;   // the solve's time, when solved; -1 when not known
    int32_t Hints = 0;     // hints taken in that game; -1 when not known
};

inline bool operator==(const DayResult& a, const DayResult& b) {
    return a.Finished == b.Finished && a.Solved == b.Solved && a.OnItsDay == b.OnItsDay &&
           a.Seconds == b.Seconds && a.Hints == b.Hints;
}

// How many of the last games begun the record remembers, for New Puzzle's variety.
constexpr int RecentGameCount = 10;

// A set of puzzle numbers kept as runs of consecutive numbers, so a range of any width costs
// one entry.
class NumberRuns {
  public:
    NumberRuns() = default;
    NumberRuns(std::initializer_list<int32_t> numbers);
    NumberRuns(const std::set<int32_t>& numbers);

    void Insert(int32_t number);
    // Whether `number` lies in a run or next to one: inserting it makes no new run.
    bool Touches(int32_t number) const;
    // Adds low..high whole; low <= high.
    void InsertRun(int32_t low, int32_t high);
    bool Contains(int32_t number) const;
    // How many numbers, and how many of them lie in first..last.
    int64_t Count() const;
    int64_t CountIn(int32_t first, int32_t last) const;
    bool Empty() const { return runs_.empty(); }
    // First to last of each run, ascending, apart from each other.
    const std::map<int32_t, int32_t>& Runs() const { return runs_; }

    bool operator==(const NumberRuns& other) const { return runs_ == other.runs_; }
    bool operator!=(const NumberRuns& other) const { return runs_ != other.runs_; }

  private:
    std::map<int32_t, int32_t> runs_;
};

// The counts the events keep below, past which a record read from disk is damage. A player who
// plays every day's puzzle and a dozen more each day for fifty years stays within them (about
// 240,000 games and 18,000 days: a file of some 2 MB; years of daily play make a few hundred
// kilobytes), the largest record they let through reads in a few tens of milliseconds, and
// nothing counted below them can overflow. The events stop at them, so the game never writes a
// record it would refuse.
constexpr int64_t MostGames = 250'000;         // played, solved: one solve time each
constexpr int32_t MostSeconds = 1'000'000'000; // one game's time
constexpr int64_t MostDays = 40'000;           // days with a result: over a century of puzzles
constexpr int32_t MostHints = 1'000'000;       // in one game
// Runs of numbers played: every other puzzle of the built-in template's 120,859 takes 60,430.
constexpr int64_t MostNumberRuns = 65'536;
// How many settled events the record remembers: more than the games kept in play can owe.
constexpr size_t MostSettled = 512;
// The longest text those allow, every field at its longest; a longer file is not read.
constexpr size_t MostRecordBytes = 256 + 64               // the header, counts, grade bests, end
                                   + size_t{MostGames} * 11 // "1000000000 "
                                   + size_t{MostNumberRuns} * 22 // "2147483647-2147483647 "
                                   + size_t{MostDays} * 52 // "day 9999-12-31 solved-on-its-day ..."
                                   + MostSettled * 73; // a name of 64, " started "

struct GameRecord {
    int64_t Played = 0; // games begun with a first move
    int64_t Solved = 0; // games the player's own move completed
    int64_t SolvedWithoutHints = 0;
    std::vector<int32_t> SolveSeconds; // one per solve, in the order of the solves
    // The best solve time of each grade, by Grade; none before a first solve of it, or while
    // a record of an earlier format, which kept no puzzle with its time, has none since.
    std::array<std::optional<int32_t>, GradeCount> GradeBestSeconds{};
    // The longest streak a record of the first format knew, whose days it did not keep.
    int32_t LongestStreak = 0;
    NumberRuns PlayedNumbers;          // numbered and daily puzzles begun
    std::map<int64_t, DayResult> Days; // by DayNumber: every day whose puzzle was begun
    std::vector<int32_t> RecentNumbers; // numbers of the last games begun, oldest first
    // The events of the last named games applied, "<name> started" or "<name> ended", oldest
    // first: an event kept with its game and given again is not counted twice.
    std::vector<std::string> Settled;
};


bool operator==(const GameRecord& a, const GameRecord& b);
bool operator!=(const GameRecord& a, const GameRecord& b);

// What the archive marks on a day: its puzzle solved without hints, solved with hints, begun
// (or finished by hints) but not solved, or not played. A solve whose hints a first-format
// record did not keep (Hints -1) reads as without.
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
    // The game's name: a record applies a named game's begin once and its end once.
    std::string Game;
};
// Each event is applied to a record freshly read from disk, so two games running at once merge
// their results by re-reading under a lock. Started counts a game played and remembers its
// number; Solved counts a solve with its time; FinishedByHint is no solve: it only marks the
// day's puzzle finished. A day's puzzle solved in a game begun on its own date counts for that
// date's streak, whenever the solve falls.
void ApplyEvent(GameRecord& record, const GameEvent& event);
// Whether `record` has applied `event`, a named game's, already.
bool HasSettled(const GameRecord& record, const GameEvent& event);

// The streak as it stands on `today`: the run of days, each one's puzzle solved on its day, that
// ends today, or yesterday while today's is not solved yet; 0 once a day has gone by without
// one. Days after `today` (a clock that was set forward) neither count nor stop it.
int CurrentStreak(const GameRecord& record, const CivilDate& today);
// The longest such run of days ever, or a longer one a record of the first format knew.
int LongestStreak(const GameRecord& record);
// Over the games solved: a game finished by a hint has no time.
std::optional<int> BestSeconds(const GameRecord& record);
// Over the games of `grade` solved; the built-in puzzle has no grade.
std::optional<int> BestSeconds(const GameRecord& record, Grade grade);
// The middle solve time; of an even count, the mean of the two middle ones in whole seconds,
// rounded down (10, 10, 45 and 68 make 27).
std::optional<int> MedianSeconds(const GameRecord& record);
bool WasPlayed(const GameRecord& record, int32_t number);

// "2:14", "0:07", "1:02:03".
std::string ElapsedText(int seconds);
// "no hints", "1 hint", "3 hints".
std::string HintsText(int hints);
// The spoiler-free line a player shares:
// "Wendlow, 25 December 2026: solved in 2:14, no hints. Streak 5".
std::string DailyResultLine(const CivilDate& date, int seconds, int hints, int streak);
// The line for a day's puzzle played on a later date, with no streak: "Wendlow, 24 December
// 2026, played on 25 December: solved in 2:14, no hints" (the year too when it differs).
std::string PastDailyResultLine(const CivilDate& date, const CivilDate& playedOn, int seconds,
                                int hints);

// The record as versioned text. The first line names the format and its version, the last
// carries the count of lines before it and their checksum, so a cut-off or altered file shows.
// Version 2 keeps each day's result; a record of version 1 reads upgraded, its streak's days
// known as solved on their days. Version 3 adds the settled events and the best time of each
// grade, which the versions before read as not known.
constexpr int RecordFormatVersion = 3;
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
    int version = 0;   // the format it was read from, when Ok
};
RecordParse ParseRecord(std::string_view text);
// A short word for the status, used in names of files set aside: "damaged", "truncated",
// "newer-version", "not-a-record", "empty"; "ok" for Ok.
const char* RecordStatusName(RecordParse::Status status);
