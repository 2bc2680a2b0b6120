// SPDX-License-Identifier: GPL-3.0-or-later
// RecordFormatTest.cpp: the record's text form reads back as written, a record of the version
// before reads upgraded, every kind of damage is told apart, and no count past its bound is read.
#include "puzzle/GameRecord.h"
#include "HandSealed.h"
#include "LargestRecord.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Hand-written record texts and records built in memory are run through ParseRecord and
// SerializeRecord, and the status, version and fields that come back are compared. The line
// builders give the body of a version 1, 2 or 3 record; Sealed swaps, removes or appends one line,
// and Seal closes the body with a matching end line. A case can therefore be wrong in content
// under a right seal, or be altered after sealing so that the seal itself must catch it. A failed
// parse has to return a fresh record, not a partly filled one. The last tests work at the size
// bounds, then cut and flip bytes of a written record.
const char* StatusText(RecordParse::Status status) {
    return RecordStatusName(status);
}

// A full record: every field off its default, numbers in runs and alone, a day of each kind.
GameRecord Sample() {
    // The figures have to agree with one another or the parser would refuse them: four solves need
    // four times, and the clean solves may not exceed the solves. In a day, -1 stands for a time
    // or hint count that is not known and is written as "-", so December 20 becomes
    // "solved-on-its-day - -".
    GameRecord record;
    record.Played = 9;
    record.Solved = 4;
    record.SolvedWithoutHints = 2;
    record.SolveSeconds = {134, 65, 3723, 65};
    record.LongestStreak = 3;
    record.PlayedNumbers = {1, 2, 3, 17, 200, 201, 2147483647};
    record.RecentNumbers = {17, 200, 2147483647};
    record.Days[DayNumber({2026, 12, 20})] = {true, true, true, -1, -1};
    record.Days[DayNumber({2026, 12, 22})] = {true, true, false, 65, 1};
    record.Days[DayNumber({2026, 12, 23})] = {false, false, false, 0, 0};
    record.Days[DayNumber({2026, 12, 24})] = {true, false, false, 0, 8};
    record.Days[DayNumber({2026, 12, 25})] = {true, true, true, 134, 0};
    return record;
}

// Lines of a body sealed by hand, so a body can be wrong in content while its seal is right.
std::string Seal(const std::vector<std::string>& lines) {
    // Each line, the last included, gets its newline before sealing, since the end line must start
    // on a line of its own.
    std::string body;
    for (const std::string& line : lines)
        body += line + "\n";
    return HandSealed(body);
}

std::vector<std::string> SampleLines() {
    // The tests address these lines by position: 0 is the header, 1 to 7 are the single fields, 8
    // to 12 the days in rising order, and 13 is one past the end, which makes Sealed append.
    // Inserting or moving a line here shifts what those cases damage.
    return {"Wendlow record 2",
            "played 9",
            "solved 4",
            "solved-without-hints 2",
            "times 134 65 3723 65",
            "longest-streak 3",
            "numbers 1-3 17 200-201 2147483647",
            "recent 17 200 2147483647",
            "day 2026-12-20 solved-on-its-day - -",
            "day 2026-12-22 solved 65 1",
            "day 2026-12-23 begun 0 0",
            "day 2026-12-24 finished 0 8",
            "day 2026-12-25 solved-on-its-day 134 0"};
}

// A record of the version before, as that version wrote it.
std::vector<std::string> Version1Lines() {
    // Positions matter here too: 5 is the streak, 6 the longest streak, 7 the last daily, 8 the
    // numbers, and 9 appends. A streak of 2 ending on December 25 covers December 24 and 25.
    return {"Wendlow record 1",
            "played 9",
            "solved 4",
            "solved-without-hints 2",
            "times 134 65 3723 65",
            "streak 2",
            "longest-streak 3",
            "last-daily 2026-12-25",
            "numbers 1-3 17 200-201 2147483647"};
}

std::string Sealed(std::vector<std::string> lines, size_t index, const std::string& line) {
    // An empty string means "remove this line", so the index must then name an existing line.
    // Otherwise an index inside the list replaces and one at or past its end appends: with the 13
    // lines of version 2, index 12 replaces the last day and index 13 adds a line after it.
    if (line.empty())
        lines.erase(lines.begin() + long(index));
    else if (index < lines.size())
        lines[index] = line;
    else
        lines.push_back(line);
    return Seal(lines);
}

// The version written now: version 2's lines, the events of the last named games settled and
// the best time of each grade.
std::vector<std::string> Version3Lines() {
    std::vector<std::string> lines = SampleLines();
    lines[0] = "Wendlow record 3";
    // The second insertion relies on the first: the settled line goes in at 8, before the first
    // day, and the bests at 9 right after it. The days then begin at 10, and the tests below use 8
    // and 9 to reach these two lines.
    lines.insert(lines.begin() + 8, "settled 1f-a0 started 1f-a0 ended 77 started");
    lines.insert(lines.begin() + 9, "grade-bests 134 - 65");
    return lines;
}

GameRecord NamedSample() {
    GameRecord record = Sample();
    // One entry holds a game's name and what happened to it, so the six words of the settled line
    // read back as three events. The same name may occur twice with different events.
    record.Settled = {"1f-a0 started", "1f-a0 ended", "77 started"};
    record.GradeBestSeconds = {134, std::nullopt, 65};
    return record;
}

TEST(RecordFormat, WrittenAsVersionThree) {
    // Writer and reader are each held against the hand-written text. A round trip alone would pass
    // if both had the same mistake.
    EXPECT_EQ(SerializeRecord(NamedSample()), Seal(Version3Lines()));
    const RecordParse parsed = ParseRecord(Seal(Version3Lines()));
    ASSERT_EQ(parsed.status, RecordParse::Ok);
    EXPECT_EQ(parsed.version, 3);
    EXPECT_TRUE(parsed.record == NamedSample());
}

// A record of version 2 reads as it was, with no game's events settled yet.
TEST(RecordFormat, ReadsVersionTwo) {
    const RecordParse parsed = ParseRecord(Seal(SampleLines()));
    ASSERT_EQ(parsed.status, RecordParse::Ok);
    EXPECT_EQ(parsed.version, 2);
    EXPECT_TRUE(parsed.record == Sample());
    // Index 8 swaps the first day for a line of version 3 and seals the result again, so the
    // checksum cannot be what refuses it. The header still says version 2, and the fields allowed
    // depend on that.
    EXPECT_STREQ(RecordStatusName(ParseRecord(Sealed(SampleLines(), 8, "settled 1f started"))
                                      .status),
                 "damaged")
        << "version 2 knew no settled events";
    for (const Grade grade : Grades)
        EXPECT_FALSE(BestSeconds(parsed.record, grade)) << GradeName(grade) << ": not known";
    EXPECT_STREQ(RecordStatusName(ParseRecord(Sealed(SampleLines(), 8, "grade-bests 65 - -"))
                                      .status),
                 "damaged")
        << "version 2 knew no grade's best";
}

// Each grade's best is "-" or the time of one of the solves, Easy's, Medium's and Hard's in turn.
TEST(RecordFormat, TheBestOfEachGrade) {
    // A best has to be among the record's times, here 134, 65, 3723 and 65, which is why 100 is
    // refused though it is a well-formed number. The times are not used up by the bests: three
    // grades at 65 pass although only two solves took 65 seconds.
    const struct {
        const char* line;
        bool ok;
        std::array<std::optional<int32_t>, GradeCount> bests;
    } cases[] = {
        {"grade-bests - - -", true, {}},
        {"grade-bests 65 65 65", true, {65, 65, 65}},
        {"grade-bests - 3723 -", true, {std::nullopt, 3723, std::nullopt}},
        {"grade-bests 134 -", false, {}},
        {"grade-bests 134 - 65 -", false, {}},
        {"grade-bests ", false, {}},
        {"grade-bests 100 - -", false, {}}, // no solve took 100 s
        {"grade-bests -1 - -", false, {}},
        {"grade-bests +65 - -", false, {}},
        {"grade-bests 1000000001 - -", false, {}},
        {"grade-bests 2:14 - -", false, {}},
        {"grade-bests 134  - 65", false, {}},
        {"grade-bests easy 134", false, {}},
    };
    for (const auto& c : cases) {
        const RecordParse parsed = ParseRecord(Sealed(Version3Lines(), 9, c.line));
        EXPECT_STREQ(RecordStatusName(parsed.status), c.ok ? "ok" : "damaged") << c.line;
        // The refused lines expect three empty bests, which also shows that a value read before
        // the fault was found, such as the 134 in "134 -", does not leak into the result.
        EXPECT_EQ(parsed.record.GradeBestSeconds, c.bests) << c.line;
    }
    std::vector<std::string> none = Version3Lines();
    none.erase(none.begin() + 9);
    EXPECT_STREQ(RecordStatusName(ParseRecord(Seal(none)).status), "damaged")
        << "version 3 always has its line";
    std::vector<std::string> twice = Version3Lines();
    // The line is appended after the days and repeats the same values, so agreeing with the first
    // one does not excuse it.
    twice.push_back("grade-bests 134 - 65");
    EXPECT_STREQ(RecordStatusName(ParseRecord(Seal(twice)).status), "damaged");
}

TEST(RecordFormat, DamageOfTheSettledEvents) {
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"a name without what of it", "settled 1f-a0"},
        {"neither started nor ended", "settled 1f-a0 solved"},
        {"a name with a space's stand-in", "settled 1f_a0 started"},
        {"a name longer than any given",
         "settled 0123456789012345678901234567890123456789012345678901234567890123456789 ended"},
        {"two spaces", "settled 1f  started"},
    };
    // Only the settled line differs from a good version 3 record, and the text is sealed anew, so
    // the refusal must come from how that line is read.
    for (const auto& c : cases) {
        const RecordParse parsed = ParseRecord(Sealed(Version3Lines(), 8, c.line));
        EXPECT_STREQ(RecordStatusName(parsed.status), "damaged") << c.name;
    }
    std::vector<std::string> none = Version3Lines();
    none.erase(none.begin() + 8);
    EXPECT_STREQ(RecordStatusName(ParseRecord(Seal(none)).status), "damaged")
        << "version 3 always has its line";
}

TEST(RecordFormat, ReadsBackWhatItWrites) {
    // This record is built by events and not by hand, so the round trip also covers what
    // ApplyEvent leaves behind: a numbered game begun, and a daily solved in 61 seconds without
    // hints. The empty record is in the list because its lists of times and numbers are written
    // with no values.
    GameRecord played;
    ApplyEvent(played, {GameEvent::Started, {PuzzleKind::Numbered, 5, {}}, {2027, 1, 2}});
    ApplyEvent(played,
               {GameEvent::Solved, {PuzzleKind::Daily, 9, {2027, 1, 2}}, {2027, 1, 2}, 61, 0});
    for (const GameRecord& record : {GameRecord{}, Sample(), played}) {
        const RecordParse parsed = ParseRecord(SerializeRecord(record));
        ASSERT_EQ(parsed.status, RecordParse::Ok) << SerializeRecord(record);
        EXPECT_TRUE(parsed.record == record) << SerializeRecord(record);
    }
}

// A record of the version before reads with nothing lost: its counts, times and numbers as they
// were, its streak's days (its last daily's among them) solved on their days with the time not
// known, its longest streak kept.
TEST(RecordFormat, UpgradesTheVersionBefore) {
    const int64_t christmas = DayNumber({2026, 12, 25});
    auto withDays = [](GameRecord record, int64_t first, int64_t last, int32_t hints) {
        // An upgraded day is known to be solved on its day but not in what time, hence the -1. The
        // hints vary by case: -1 when it cannot be told which solves were clean, 0 when all of
        // them were.
        for (int64_t day = first; day <= last; ++day)
            record.Days[day] = {true, true, true, -1, hints};
        return record;
    };
    // The version before's figures are the sample's.
    GameRecord counts = Sample();
    // Version 1 has no day lines and no recent numbers, so these are dropped from the sample and
    // the days put back by withDays are exactly those the streak implies.
    counts.Days.clear();
    counts.RecentNumbers.clear();
    GameRecord clean = counts;
    // With four clean solves out of four, no solve can have used a hint, so the streak's days get
    // 0 hints in place of "not known".
    clean.SolvedWithoutHints = 4;
    GameRecord longer = counts;
    longer.LongestStreak = 4;
    const std::vector<std::string> v1 = Version1Lines();
    // The expected days follow from the last daily and the streak: January 1 is christmas + 7, so
    // a streak of 2 gives + 6 and + 7. A streak of 0 still gives one day, as the last daily was
    // solved. A streak of 2 ending on 0001-01-01 would begin before the year 1 and is refused, as
    // is a longest streak of 5 with only 4 solves.
    const struct {
        const char* name;
        std::string text;
        RecordParse::Status status;
        GameRecord record;
    } cases[] = {
        {"a streak of two", Seal(v1), RecordParse::Ok, withDays(counts, christmas - 1, christmas, -1)},
        {"every solve without hints: none on its days either",
         Sealed(v1, 3, "solved-without-hints 4"),
         RecordParse::Ok, withDays(clean, christmas - 1, christmas, 0)},
        {"a streak broken since: its last day still solved",
         Sealed(v1, 5, "streak 0"), RecordParse::Ok,
         withDays(counts, christmas, christmas, -1)},
        {"the longest streak longer than the days it knew", Sealed(v1, 6, "longest-streak 4"),
         RecordParse::Ok, withDays(longer, christmas - 1, christmas, -1)},
        {"a streak across a new year", Sealed(v1, 7, "last-daily 2027-01-01"), RecordParse::Ok,
         withDays(counts, christmas + 6, christmas + 7, -1)},
        {"no daily ever",
         Seal({"Wendlow record 1", "played 2", "solved 1", "solved-without-hints 0", "times 40",
               "streak 0", "longest-streak 0", "last-daily none", "numbers 7"}),
         RecordParse::Ok, [] {
             GameRecord r;
             r.Played = 2;
             r.Solved = 1;
             r.SolveSeconds = {40};
             r.PlayedNumbers = {7};
             return r;
         }()},
        {"the first one, empty",
         Seal({"Wendlow record 1", "played 0", "solved 0", "solved-without-hints 0", "times ",
               "streak 0", "longest-streak 0", "last-daily none", "numbers "}),
         RecordParse::Ok, GameRecord{}},
        {"damaged: a figure changed under its seal", [&] {
             std::string text = Seal(v1);
             // The replacement has the same length and is a valid count, so only the checksum can
             // tell that the body was changed.
             text.replace(text.find("played 9"), 8, "played 8");
             return text;
         }(), RecordParse::Damaged, GameRecord{}},
        {"damaged: cut off", Seal(v1).substr(0, 60), RecordParse::Truncated, GameRecord{}},
        {"damaged: a streak above the longest", Sealed(v1, 5, "streak 4"), RecordParse::Damaged,
         GameRecord{}},
        {"damaged: more streak days than solves", Sealed(v1, 6, "longest-streak 5"),
         RecordParse::Damaged, GameRecord{}},
        {"damaged: a streak with no day", Sealed(v1, 7, "last-daily none"), RecordParse::Damaged,
         GameRecord{}},
        {"damaged: a streak before the year 1",
         Sealed(v1, 7, "last-daily 0001-01-01"), RecordParse::Damaged, GameRecord{}},
        {"damaged: a field of version 2", Sealed(v1, 9, "recent 5"), RecordParse::Damaged,
         GameRecord{}},
        {"damaged: counts no real record reaches",
         [&] {
             std::vector<std::string> lines = v1;
             lines[1] = "played 9223372036854775807";
             lines[8] = "numbers 1-2147483647";
             return Seal(lines);
         }(),
         RecordParse::Damaged, GameRecord{}},
    };
    for (const auto& c : cases) {
        const RecordParse parsed = ParseRecord(c.text);
        EXPECT_STREQ(RecordStatusName(parsed.status), RecordStatusName(c.status)) << c.name;
        EXPECT_TRUE(parsed.record == c.record) << c.name << "\n" << SerializeRecord(parsed.record);
        if (c.status == RecordParse::Ok) {
            EXPECT_EQ(parsed.version, 1) << c.name;
            // The upgraded record is written in the current form and parsed again, so days with
            // unknown time or hints must survive that form as well.
            EXPECT_EQ(ParseRecord(SerializeRecord(parsed.record)).record, c.record)
                << c.name << ": written as version 2 and read back";
        }
    }
}

// The damage of every kind, shown on a record of the version before; the next test shows what
// is new in version 2.
TEST(RecordFormat, EveryKindOfDamage) {
    const std::string good = Seal(Version1Lines());
    // This edits the text after sealing, which leaves the old end line in place, while sealedWith
    // below computes a new one. The text searched for must occur, as replace throws on a failed
    // find, and only its first occurrence changes: "streak 2" is the streak line, not the longest
    // streak.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    auto sealedWith = [](size_t index, const std::string& line) {
        return Sealed(Version1Lines(), index, line);
    };
    // The header is judged before the seal. A raised version number leaves the checksum wrong, yet
    // the result must be NewerVersion and not Damaged, even when the rest has another shape or is
    // absent. The binary case passes its length of 11 because the string holds zero bytes, where a
    // plain literal would end early. A bare "end" counts as cut off, but "end of file" as damage,
    // since no cut of a real end line leaves that.
    const struct {
        const char* name;
        std::string text;
        RecordParse::Status status;
    } cases[] = {
        {"empty", "", RecordParse::Empty},
        {"plain words", "shopping list\nmilk\n", RecordParse::NotARecord},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), RecordParse::NotARecord},
        {"another game's record", "Solitaire record 1\nplayed 3\n", RecordParse::NotARecord},
        {"lower case header", replaced("Wendlow record", "wendlow record"),
         RecordParse::NotARecord},
        {"version 4", replaced("record 1", "record 4"), RecordParse::NewerVersion},
        {"version 4 of another shape", "Wendlow record 4\n{\"played\": 9}\n",
         RecordParse::NewerVersion},
        {"version 10, header only", "Wendlow record 10", RecordParse::NewerVersion},
        {"a version past an int", replaced("record 1", "record 99999999999"),
         RecordParse::NewerVersion},
        {"version 0", replaced("record 1", "record 0"), RecordParse::Damaged},
        {"version not a number", replaced("record 1", "record one"), RecordParse::Damaged},
        {"Windows line ends", replaced("record 1\n", "record 1\r\n"), RecordParse::Damaged},
        {"a figure changed", replaced("played 9", "played 8"), RecordParse::Damaged},
        {"a line gone", replaced("streak 2\n", ""), RecordParse::Damaged},
        {"a line doubled", replaced("streak 2\n", "streak 2\nstreak 2\n"), RecordParse::Damaged},
        {"the count wrong", replaced("end 9 ", "end 8 "), RecordParse::Damaged},
        {"the checksum short", replaced("end 9 ", "end 9 0"), RecordParse::Damaged},
        {"the end line bare", good.substr(0, good.rfind("end ")) + "end\n", RecordParse::Truncated},
        {"the end line junk", good.substr(0, good.rfind("end ")) + "end of file\n",
         RecordParse::Damaged},
        {"end line gone", good.substr(0, good.rfind("end ")), RecordParse::Truncated},
        {"sealed: an unknown field", sealedWith(9, "colour blue"), RecordParse::Damaged},
        {"sealed: a field missing", sealedWith(5, ""), RecordParse::Damaged},
        {"sealed: a field twice", sealedWith(5, "played 9"), RecordParse::Damaged},
        {"sealed: a field without value", sealedWith(1, "played"), RecordParse::Damaged},
        {"sealed: a negative count", sealedWith(1, "played -1"), RecordParse::Damaged},
        {"sealed: a count with a sign", sealedWith(1, "played +9"), RecordParse::Damaged},
        {"sealed: a count too large", sealedWith(1, "played 99999999999999999999"),
         RecordParse::Damaged},
        {"sealed: more clean solves than solves", sealedWith(3, "solved-without-hints 5"),
         RecordParse::Damaged},
        {"sealed: times and solves disagree", sealedWith(4, "times 134 65"), RecordParse::Damaged},
        {"sealed: a time not a number", sealedWith(4, "times 134 65 1h 65"), RecordParse::Damaged},
        {"sealed: two spaces between times", sealedWith(4, "times 134  65 3723 65"),
         RecordParse::Damaged},
        {"sealed: streak above longest", sealedWith(5, "streak 6"), RecordParse::Damaged},
        {"sealed: a streak with no day", sealedWith(7, "last-daily none"), RecordParse::Damaged},
        {"sealed: an impossible day", sealedWith(7, "last-daily 2026-02-30"), RecordParse::Damaged},
        {"sealed: numbers out of order", sealedWith(8, "numbers 17 1-3"), RecordParse::Damaged},
        {"sealed: runs that touch", sealedWith(8, "numbers 1-3 4"), RecordParse::Damaged},
        {"sealed: a run backwards", sealedWith(8, "numbers 3-1"), RecordParse::Damaged},
        {"sealed: number 0", sealedWith(8, "numbers 0-3"), RecordParse::Damaged},
        {"sealed: a number past int32", sealedWith(8, "numbers 2147483648"), RecordParse::Damaged},
        // A run longer than the games played could only be damage; it must not be filled in.
        {"sealed: more numbers than games", sealedWith(8, "numbers 1-2000000000"),
         RecordParse::Damaged},
    };
    for (const auto& c : cases) {
        const RecordParse parsed = ParseRecord(c.text);
        EXPECT_STREQ(StatusText(parsed.status), StatusText(c.status)) << c.name;
        EXPECT_TRUE(parsed.record == GameRecord{}) << c.name << ": a fresh record with any failure";
    }
}

TEST(RecordFormat, DamageOfVersionTwo) {
    // Index 13 appends after December 25, so a day added there is out of order if earlier and a
    // duplicate if equal. Lower indexes replace a line, and the new text is wrong in itself or
    // against the other lines: "longest-streak 5" is well formed but exceeds the 4 solves.
    auto sealedWith = [](size_t index, const std::string& line) {
        return Sealed(SampleLines(), index, line);
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a field of version 1", sealedWith(13, "streak 2")},
        {"a field missing", sealedWith(7, "")},
        {"recent twice", sealedWith(13, "recent 5")},
        {"eleven recent numbers", sealedWith(7, "recent 1 2 3 4 5 6 7 8 9 10 11")},
        {"a recent number 0", sealedWith(7, "recent 0")},
        {"days out of order", sealedWith(13, "day 2026-12-01 begun 0 0")},
        {"a day twice", sealedWith(13, "day 2026-12-25 begun 0 0")},
        {"a day of no calendar", sealedWith(12, "day 2026-02-30 solved 134 0")},
        {"a day of the year 0", sealedWith(8, "day 0000-12-20 solved-on-its-day - -")},
        {"a day in no known state", sealedWith(12, "day 2026-12-25 won 134 0")},
        {"a day with a field short", sealedWith(12, "day 2026-12-25 solved 134")},
        {"a time without a solve", sealedWith(10, "day 2026-12-23 begun 5 0")},
        {"hints not known without a solve", sealedWith(11, "day 2026-12-24 finished 0 -")},
        {"a time past the bound", sealedWith(12, "day 2026-12-25 solved 1000000001 0")},
        {"a negative time", sealedWith(12, "day 2026-12-25 solved -5 0")},
        {"a longest streak beyond the solves", sealedWith(5, "longest-streak 5")},
        {"times past the bound", sealedWith(4, "times 134 65 3723 1000000001")},
        {"a line with no key", sealedWith(13, " 5")},
        {"the 159-byte probe: counts no real record reaches",
         Seal({"Wendlow record 2", "played 9223372036854775807", "solved 0",
               "solved-without-hints 0", "times ", "longest-streak 0", "numbers 1-2147483647",
               "recent "})},
        {"numbers beyond the games, within the bound",
         Seal({"Wendlow record 2", "played " + std::to_string(MostGames), "solved 0",
               "solved-without-hints 0", "times ", "longest-streak 0", "numbers 1-2147483647",
               "recent "})},
    };
    for (const auto& c : cases) {
        const RecordParse parsed = ParseRecord(c.text);
        EXPECT_STREQ(RecordStatusName(parsed.status), "damaged") << c.name;
        EXPECT_TRUE(parsed.record == GameRecord{}) << c.name;
    }
    // At the bounds themselves a record is still read.
    const RecordParse most = ParseRecord(Seal(
        {"Wendlow record 2", "played " + std::to_string(MostGames), "solved 1",
         "solved-without-hints 1", "times 1000000000", "longest-streak 1",
         "numbers 1-" + std::to_string(MostGames + 1), "recent 2147483647",
         "day 9999-12-31 solved-on-its-day 1000000000 1000000"}));
    // One more second or one run up to 2147483647 was refused above, while these values pass. The
    // recent number 2147483647 lies outside the numbers run, so a recent number need not be among
    // the played ones.
    ASSERT_EQ(most.status, RecordParse::Ok);
    EXPECT_EQ(most.record.PlayedNumbers.Count(), MostGames + 1);
    // The numbers are kept as runs, so a count this large costs one entry. Expanding a run into
    // single numbers would let a short text demand a huge amount of memory.
    EXPECT_EQ(most.record.PlayedNumbers.Runs().size(), 1u) << "one run, not every number";
}

// The largest record the bounds let through, every field at its longest, is read back whole
// and within the bytes it may take; one more of any count is damage.
TEST(RecordFormat, TheLargestRecordReadsAndOneMoreOfAnyCountDoesNot) {
    const GameRecord largest = LargestRecord();
    const std::string text = SerializeRecord(largest);
    EXPECT_LE(text.size(), MostRecordBytes);
    // The two checks hold the byte bound from both sides: raising a count's bound without it fails
    // the first, and lowering one without it fails the second.
    EXPECT_GT(text.size(), MostRecordBytes - 512) << "the bound in bytes is what the counts take";
    const RecordParse read = ParseRecord(text);
    ASSERT_EQ(read.status, RecordParse::Ok);
    EXPECT_TRUE(read.record == largest);

    // Each change really adds an entry: the day before the earliest one cannot already be present,
    // and number 1 touches no run, so it starts a new one. A solve brings its time along because a
    // times list of the wrong length would be damage for another reason.
    const struct {
        const char* name;
        void (*more)(GameRecord&);
    } cases[] = {
        {"a game more played", [](GameRecord& r) { ++r.Played; }},
        {"a solve more, with its time",
         [](GameRecord& r) {
             ++r.Played;
             ++r.Solved;
             r.SolveSeconds.push_back(7);
         }},
        {"a day more", [](GameRecord& r) { r.Days[r.Days.begin()->first - 1] = {}; }},
        {"a run of numbers more", [](GameRecord& r) { r.PlayedNumbers.Insert(1); }},
        {"a time past the bound", [](GameRecord& r) { r.SolveSeconds.back() = MostSeconds + 1; }},
        {"a settled event more", [](GameRecord& r) { r.Settled.push_back("another ended"); }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so the excesses do not add up. The record is written
        // without complaint; the bounds are enforced when the text is read.
        GameRecord past = largest;
        c.more(past);
        EXPECT_EQ(ParseRecord(SerializeRecord(past)).status, RecordParse::Damaged) << c.name;
    }
}

// The events stop at the bounds, so the game never writes a record it would refuse: a number
// that would begin a run past the last is not remembered, one that joins a run is.
TEST(RecordFormat, EventsKeepTheLargestRecordReadable) {
    GameRecord record = LargestRecord();
    const CivilDate day{2026, 12, 25};
    // None of these numbers touches a run of the largest record, so remembering one would need a
    // run more than allowed. Both events are still applied, and the final parse shows that they
    // push no other count past its bound.
    for (const int32_t n : {1, 5, 120859}) {
        const PuzzleId puzzle{PuzzleKind::Numbered, n, {}};
        ApplyEvent(record, {GameEvent::Started, puzzle, day});
        ApplyEvent(record, {GameEvent::Solved, puzzle, day, 99, 0});
        EXPECT_FALSE(WasPlayed(record, n)) << n;
    }
    // The number just below the first run extends that run downwards, so it can be remembered
    // while the count of runs stays the same.
    const int32_t joining = record.PlayedNumbers.Runs().begin()->first - 1;
    ApplyEvent(record, {GameEvent::Started, {PuzzleKind::Numbered, joining, {}}, day});
    EXPECT_TRUE(WasPlayed(record, joining));
    ApplyEvent(record, {GameEvent::Started, {PuzzleKind::Daily, 30614, day}, day});
    // A daily begun on a record already full of days must leave their count at the bound, as one
    // day more would make the written record unreadable.
    EXPECT_EQ(int64_t(record.Days.size()), MostDays);
    EXPECT_EQ(int64_t(record.PlayedNumbers.Runs().size()), MostNumberRuns);
    const RecordParse read = ParseRecord(SerializeRecord(record));
    ASSERT_EQ(read.status, RecordParse::Ok);
    EXPECT_TRUE(read.record == record);
}

TEST(RecordFormat, EveryCutIsTruncated) {
    const std::string good = SerializeRecord(Sample());
    // Length 0 is left out because an empty text has a status of its own. A cut within the header,
    // even down to its first letter, must still read as truncated and not as a foreign file, and
    // so must the loss of the final newline alone.
    for (size_t length = 1; length < good.size(); ++length)
        ASSERT_EQ(ParseRecord(good.substr(0, length)).status, RecordParse::Truncated)
            << "cut to " << length << " bytes: \"" << good.substr(0, length) << '"';
}

TEST(RecordFormat, EveryFlippedBitInTheBodyIsDamage) {
    const std::string good = SerializeRecord(Sample());
    // Up to the newline before the end line: without it the end line is lost in the line before,
    // and the file reads as cut off.
    const size_t from = good.find('\n') + 1, to = good.rfind("end ") - 1;
    // The range begins after the header line, where a flipped bit could change the kind or version
    // of the file and so give another status. The three masks make different errors: 0x01 turns
    // '9' into '8', which still parses as a number, 0x20 turns 'p' into 'P' or a newline into '*',
    // joining two lines, and 0x80 leaves ASCII.
    for (size_t at = from; at < to; ++at)
        for (const unsigned char bit : {0x01, 0x20, 0x80}) {
            std::string text = good;
            text[at] = char(text[at] ^ bit);
            ASSERT_EQ(ParseRecord(text).status, RecordParse::Damaged)
                << "byte " << at << " ('" << good[at] << "') xor " << int(bit);
        }
}

} // namespace
