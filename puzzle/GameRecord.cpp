// GameRecord.cpp: the events of play on the record, and its text form.
#include "GameRecord.h"

#include "Generator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>

bool operator==(const GameRecord& a, const GameRecord& b) {
    return a.Played == b.Played && a.Solved == b.Solved &&
           a.SolvedWithoutHints == b.SolvedWithoutHints && a.SolveSeconds == b.SolveSeconds &&
           a.Streak == b.Streak && a.LongestStreak == b.LongestStreak &&
           a.LastDailyDay == b.LastDailyDay && a.PlayedNumbers == b.PlayedNumbers &&
           a.Days == b.Days && a.RecentNumbers == b.RecentNumbers;
}

bool operator!=(const GameRecord& a, const GameRecord& b) {
    return !(a == b);
}

void RecordStarted(GameRecord& record, const PuzzleId& puzzle) {
    ++record.Played;
    if (puzzle.Kind != PuzzleKind::BuiltIn)
        record.PlayedNumbers.insert(puzzle.Number);
}

void RecordSolved(GameRecord& record, const PuzzleId& puzzle, int seconds, int hints,
                  const CivilDate& today) {
    ++record.Solved;
    if (hints <= 0)
        ++record.SolvedWithoutHints;
    record.SolveSeconds.push_back(std::max(seconds, 0));
    if (puzzle.Kind != PuzzleKind::BuiltIn)
        record.PlayedNumbers.insert(puzzle.Number);
    // The last day is kept as a four-digit year's date; a clock beyond those keeps no streak.
    if (puzzle.Kind != PuzzleKind::Daily || puzzle.Date != today || today.Year < 0 ||
        today.Year > 9999)
        return;
    const int64_t day = DayNumber(today);
    if (record.LastDailyDay && day <= *record.LastDailyDay)
        return; // already counted today, or the clock has been set back
    record.Streak = record.LastDailyDay && day == *record.LastDailyDay + 1 ? record.Streak + 1 : 1;
    record.LongestStreak = std::max(record.LongestStreak, record.Streak);
    record.LastDailyDay = day;
}

DayMark MarkOf(const GameRecord& record, const CivilDate& date) {
    const auto day = record.Days.find(DayNumber(date));
    if (day == record.Days.end())
        return DayMark::NotPlayed;
    if (!day->second.Solved)
        return DayMark::Unsolved;
    return day->second.Hints > 0 ? DayMark::SolvedWithHints : DayMark::SolvedWithoutHints;
}

void ApplyEvent(GameRecord& record, const GameEvent& event) {
    switch (event.What) {
    case GameEvent::Started:
        RecordStarted(record, event.Puzzle);
        break;
    case GameEvent::Solved:
    case GameEvent::FinishedByHint:
        RecordSolved(record, event.Puzzle, event.Seconds, event.Hints, event.Begun);
        break;
    }
}

int CurrentStreak(const GameRecord& record, const CivilDate& today) {
    if (!record.LastDailyDay)
        return 0;
    return DayNumber(today) <= *record.LastDailyDay + 1 ? record.Streak : 0;
}

int LongestStreak(const GameRecord& record) {
    return record.LongestStreak;
}

std::optional<int> BestSeconds(const GameRecord& record) {
    if (record.SolveSeconds.empty())
        return std::nullopt;
    return *std::min_element(record.SolveSeconds.begin(), record.SolveSeconds.end());
}

std::optional<int> MedianSeconds(const GameRecord& record) {
    if (record.SolveSeconds.empty())
        return std::nullopt;
    std::vector<int32_t> times = record.SolveSeconds;
    const auto middle = times.begin() + (times.size() - 1) / 2;
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

bool WasPlayed(const GameRecord& record, int32_t number) {
    return record.PlayedNumbers.count(number) != 0;
}

int32_t DrawUnplayedNumber(const GameRecord& record, RandomSource& random) {
    return DrawUnplayedNumber(record, random, FirstPuzzleNumber, LastPuzzleNumber);
}

int32_t DrawUnplayedNumber(const GameRecord& record, RandomSource& random, int32_t first,
                           int32_t last) {
    // The generator draws below an int.
    last = static_cast<int32_t>(
        std::min<int64_t>(last, int64_t{first} + std::numeric_limits<int>::max() - 1));
    const int64_t size = int64_t{last} - first + 1;
    auto drawIn = [&](int64_t n) { return static_cast<int64_t>(random.Draw(static_cast<int>(n))); };
    const auto begin = record.PlayedNumbers.lower_bound(first);
    const auto end = record.PlayedNumbers.upper_bound(last);
    const int64_t played = std::distance(begin, end);
    if (played == size)
        return static_cast<int32_t>(first + drawIn(size));
    // While most are unplayed a few draws find one; each accepted draw is uniform over the
    // unplayed ones either way.
    if (played * 2 <= size) {
        for (int attempt = 0; attempt < 64; ++attempt) {
            const auto candidate = static_cast<int32_t>(first + drawIn(size));
            if (!WasPlayed(record, candidate))
                return candidate;
        }
    }
    // Nearly full: the k-th unplayed number, found by walking the gaps between played ones.
    int64_t k = drawIn(size - played);
    int64_t next = first;
    for (auto it = begin; it != end; ++it) {
        const int64_t gap = *it - next;
        if (k < gap)
            break;
        k -= gap;
        next = int64_t{*it} + 1;
    }
    return static_cast<int32_t>(next + k);
}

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

std::string DailyResultLine(const CivilDate& date, int seconds, int hints, int streak) {
    const std::string help = hints <= 0   ? "no hints"
                             : hints == 1 ? "1 hint"
                                          : std::to_string(hints) + " hints";
    return "Wendlow, " + LongDate(date) + ": solved in " + ElapsedText(seconds) + ", " + help +
           ". Streak " + std::to_string(streak);
}

namespace {

constexpr std::string_view HeaderPrefix = "Wendlow record ";
constexpr int FormatVersion = 1;

uint32_t Checksum(std::string_view bytes) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

template <typename Int> std::optional<Int> ParseInt(std::string_view text, Int low, Int high) {
    Int value{};
    if (text.empty() || text[0] == '+' || text[0] == '-')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty())
        return parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

std::string NumbersText(const std::set<int32_t>& numbers) {
    std::string text;
    for (auto it = numbers.begin(); it != numbers.end();) {
        const int32_t low = *it;
        int32_t high = low;
        for (++it; it != numbers.end() && int64_t{*it} == int64_t{high} + 1; ++it)
            high = *it;
        text += (text.empty() ? "" : " ") + std::to_string(low);
        if (high != low)
            text += "-" + std::to_string(high);
    }
    return text;
}

// Ranges in ascending order, apart from each other, as NumbersText writes them, and no more than
// `most` numbers (so a damaged range cannot make the set huge). Any positive number is kept: one
// beyond LastPuzzleNumber comes from a game with a longer word list, and draws pass it by.
std::optional<std::set<int32_t>> ParseNumbers(std::string_view text, int64_t most) {
    std::set<int32_t> numbers;
    // Where the next range may start: past the one before and its successor, which would have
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
            *low < lowest || int64_t{*high} - *low + 1 > most - int64_t(numbers.size()))
            return std::nullopt;
        for (int64_t n = *low; n <= *high; ++n)
            numbers.insert(numbers.end(), static_cast<int32_t>(n));
        lowest = int64_t{*high} + 2;
    }
    return numbers;
}

std::string TimesText(const std::vector<int32_t>& times) {
    std::string text;
    for (int32_t t : times)
        text += (text.empty() ? "" : " ") + std::to_string(t);
    return text;
}

} // namespace

std::string SerializeRecord(const GameRecord& record) {
    std::string body = std::string(HeaderPrefix) + std::to_string(FormatVersion) + "\n";
    body += "played " + std::to_string(record.Played) + "\n";
    body += "solved " + std::to_string(record.Solved) + "\n";
    body += "solved-without-hints " + std::to_string(record.SolvedWithoutHints) + "\n";
    body += "times " + TimesText(record.SolveSeconds) + "\n";
    body += "streak " + std::to_string(record.Streak) + "\n";
    body += "longest-streak " + std::to_string(record.LongestStreak) + "\n";
    body += "last-daily " +
            (record.LastDailyDay ? IsoDate(DateOfDay(*record.LastDailyDay)) : std::string("none")) +
            "\n";
    body += "numbers " + NumbersText(record.PlayedNumbers) + "\n";
    const auto lines = std::count(body.begin(), body.end(), '\n');
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", unsigned(Checksum(body)));
    return body + "end " + std::to_string(lines) + " " + checksum + "\n";
}

RecordParse ParseRecord(std::string_view text) {
    RecordParse result;
    auto fail = [&](RecordParse::Status status) {
        result.status = status;
        result.record = GameRecord{};
        return result;
    };
    if (text.empty())
        return fail(RecordParse::Empty);

    const size_t headerEnd = text.find('\n');
    const std::string_view header = text.substr(0, headerEnd);
    if (header.substr(0, HeaderPrefix.size()) != HeaderPrefix) {
        // Cut off inside the header itself.
        if (headerEnd == std::string_view::npos && HeaderPrefix.substr(0, header.size()) == header)
            return fail(RecordParse::Truncated);
        return fail(RecordParse::NotARecord);
    }
    const std::string_view versionText = header.substr(HeaderPrefix.size());
    const auto version = ParseInt<int>(versionText, 0, std::numeric_limits<int>::max());
    if (!version)
        return fail(versionText.empty() && headerEnd == std::string_view::npos
                        ? RecordParse::Truncated
                        : RecordParse::Damaged);
    if (*version > FormatVersion)
        return fail(RecordParse::NewerVersion);
    if (*version != FormatVersion)
        return fail(RecordParse::Damaged);

    if (text.back() != '\n')
        return fail(RecordParse::Truncated);
    const size_t lastLineStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view endLine = text.substr(lastLineStart, text.size() - 1 - lastLineStart);
    if (endLine.substr(0, 4) != "end ")
        return fail(RecordParse::Truncated);
    const std::string_view body = text.substr(0, lastLineStart);
    const std::vector<std::string_view> endFields = Split(endLine.substr(4), ' ');
    if (endFields.size() != 2 || endFields[1].size() != 8)
        return fail(RecordParse::Damaged);
    const auto lineCount = ParseInt<int64_t>(endFields[0], 0, std::numeric_limits<int64_t>::max());
    uint32_t sum = 0;
    const auto [sumEnd, sumError] =
        std::from_chars(endFields[1].data(), endFields[1].data() + 8, sum, 16);
    if (!lineCount || sumError != std::errc() || sumEnd != endFields[1].data() + 8 ||
        *lineCount != std::count(body.begin(), body.end(), '\n') || sum != Checksum(body))
        return fail(RecordParse::Damaged);

    std::map<std::string_view, std::string_view> fields;
    std::vector<std::string_view> lines = Split(body.substr(headerEnd + 1), '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    for (std::string_view line : lines) {
        const size_t space = line.find(' ');
        if (space == std::string_view::npos ||
            !fields.emplace(line.substr(0, space), line.substr(space + 1)).second)
            return fail(RecordParse::Damaged);
    }
    static const char* const keys[] = {"played",     "solved", "solved-without-hints",
                                       "times",      "streak", "longest-streak",
                                       "last-daily", "numbers"};
    if (fields.size() != std::size(keys))
        return fail(RecordParse::Damaged);
    for (const char* key : keys)
        if (!fields.count(key))
            return fail(RecordParse::Damaged);

    constexpr int64_t maxCount = std::numeric_limits<int64_t>::max();
    constexpr int32_t maxInt = std::numeric_limits<int32_t>::max();
    GameRecord& record = result.record;
    const auto played = ParseInt<int64_t>(fields["played"], 0, maxCount);
    const auto solved = ParseInt<int64_t>(fields["solved"], 0, maxCount);
    const auto clean = ParseInt<int64_t>(fields["solved-without-hints"], 0, maxCount);
    const auto streak = ParseInt<int32_t>(fields["streak"], 0, maxInt);
    const auto longest = ParseInt<int32_t>(fields["longest-streak"], 0, maxInt);
    if (!played || !solved || !clean || !streak || !longest)
        return fail(RecordParse::Damaged);
    // Each number was begun or solved: no more of them than games.
    const int64_t games = *played > maxCount - *solved ? maxCount : *played + *solved;
    auto numbers = ParseNumbers(fields["numbers"], games);
    if (!numbers)
        return fail(RecordParse::Damaged);
    for (std::string_view t : Split(fields["times"], ' ')) {
        const auto seconds = ParseInt<int32_t>(t, 0, maxInt);
        if (!seconds)
            return fail(RecordParse::Damaged);
        record.SolveSeconds.push_back(*seconds);
    }
    if (fields["last-daily"] != "none") {
        const auto date = ParseIsoDate(fields["last-daily"]);
        if (!date)
            return fail(RecordParse::Damaged);
        record.LastDailyDay = DayNumber(*date);
    }
    record.Played = *played;
    record.Solved = *solved;
    record.SolvedWithoutHints = *clean;
    record.Streak = *streak;
    record.LongestStreak = *longest;
    record.PlayedNumbers = std::move(*numbers);
    // What the events always keep true; a record that breaks it was not written by them.
    if (record.SolvedWithoutHints > record.Solved ||
        int64_t(record.SolveSeconds.size()) != record.Solved ||
        record.Streak > record.LongestStreak || (record.Streak > 0 && !record.LastDailyDay))
        return fail(RecordParse::Damaged);
    result.status = RecordParse::Ok;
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
    return "damaged";
}
