// RecordFormatTest.cpp: the record's text form reads back as written, and every kind of damage
// is told apart.
#include "puzzle/GameRecord.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* StatusText(RecordParse::Status status) {
    return RecordStatusName(status);
}

// A full record: every field off its default, numbers in runs and alone.
GameRecord Sample() {
    GameRecord record;
    record.Played = 9;
    record.Solved = 4;
    record.SolvedWithoutHints = 2;
    record.SolveSeconds = {134, 65, 3723, 65};
    record.Streak = 2;
    record.LongestStreak = 5;
    record.LastDailyDay = DayNumber({2026, 12, 25});
    record.PlayedNumbers = {1, 2, 3, 17, 200, 201, 2147483647};
    return record;
}

// Lines of a version 1 body sealed with the end line, its count and FNV-1a checksum worked out
// here, so a body can be wrong in content while its seal is right.
std::string Seal(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines)
        body += line + "\n";
    uint32_t hash = 2166136261u;
    for (const unsigned char byte : body) {
        hash ^= byte;
        hash *= 16777619u;
    }
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", unsigned(hash));
    return body + "end " + std::to_string(lines.size()) + " " + checksum + "\n";
}

std::vector<std::string> SampleLines() {
    return {"Wendlow record 1",
            "played 9",
            "solved 4",
            "solved-without-hints 2",
            "times 134 65 3723 65",
            "streak 2",
            "longest-streak 5",
            "last-daily 2026-12-25",
            "numbers 1-3 17 200-201 2147483647"};
}

TEST(RecordFormat, WrittenAsVersionOne) {
    EXPECT_EQ(SerializeRecord(Sample()), Seal(SampleLines()));
    const RecordParse parsed = ParseRecord(Seal(SampleLines()));
    ASSERT_EQ(parsed.status, RecordParse::Ok);
    EXPECT_TRUE(parsed.record == Sample());
}

TEST(RecordFormat, ReadsBackWhatItWrites) {
    GameRecord played;
    RecordStarted(played, {PuzzleKind::Numbered, 5, {}});
    RecordSolved(played, {PuzzleKind::Daily, 9, {2027, 1, 2}}, 61, 0, {2027, 1, 2});
    for (const GameRecord& record : {GameRecord{}, Sample(), played}) {
        const RecordParse parsed = ParseRecord(SerializeRecord(record));
        ASSERT_EQ(parsed.status, RecordParse::Ok) << SerializeRecord(record);
        EXPECT_TRUE(parsed.record == record) << SerializeRecord(record);
    }
}

TEST(RecordFormat, EveryKindOfDamage) {
    const std::string good = Seal(SampleLines());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    auto sealedWith = [](size_t index, const std::string& line) {
        std::vector<std::string> lines = SampleLines();
        if (line.empty())
            lines.erase(lines.begin() + long(index));
        else if (index < lines.size())
            lines[index] = line;
        else
            lines.push_back(line);
        return Seal(lines);
    };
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
        {"version 2", replaced("record 1", "record 2"), RecordParse::NewerVersion},
        {"version 2 of another shape", "Wendlow record 2\n{\"played\": 9}\n",
         RecordParse::NewerVersion},
        {"version 10, header only", "Wendlow record 10", RecordParse::NewerVersion},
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

TEST(RecordFormat, EveryCutIsTruncated) {
    const std::string good = SerializeRecord(Sample());
    for (size_t length = 1; length < good.size(); ++length)
        ASSERT_EQ(ParseRecord(good.substr(0, length)).status, RecordParse::Truncated)
            << "cut to " << length << " bytes: \"" << good.substr(0, length) << '"';
}

TEST(RecordFormat, EveryFlippedBitInTheBodyIsDamage) {
    const std::string good = SerializeRecord(Sample());
    // Up to the newline before the end line: without it the end line is lost in the line before,
    // and the file reads as cut off.
    const size_t from = good.find('\n') + 1, to = good.rfind("end ") - 1;
    for (size_t at = from; at < to; ++at)
        for (const unsigned char bit : {0x01, 0x20, 0x80}) {
            std::string text = good;
            text[at] = char(text[at] ^ bit);
            ASSERT_EQ(ParseRecord(text).status, RecordParse::Damaged)
                << "byte " << at << " ('" << good[at] << "') xor " << int(bit);
        }
}

} // namespace
