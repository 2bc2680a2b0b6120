// SPDX-License-Identifier: GPL-3.0-or-later
// CommandLineTest.cpp: what each command line asks for, and what a mistaken one prints.
#include "ui/CommandLine.h"

#include "puzzle/Generator.h"
#include "puzzle/PuzzleDraw.h"

#include <QtTest>

namespace {

// The text is compared character for character, the newline at its end included. It begins with
// the bare name Wendlow, so rows that start the program as /usr/bin/Wendlow also check that the
// folder is cut from the name.
const QString Usage =
    QStringLiteral("Usage: Wendlow [--puzzle N | --new [easy|medium|hard] | --daily [YYYY-MM-DD] | "
                   "--count-puzzles | --print-puzzles RANGE | --help | --version]\n");
// The day the --daily rows are read on.
const QDate Today(2026, 12, 25);

// Builds the whole expected error text: one line that starts with the program's name, then the
// usage line. Error("unexpected argument '6'.") gives "Wendlow: unexpected argument '6'.", a
// newline and Usage, so a change of wording in the parser must be made here too.
QString Error(const QString& line) {
    return QStringLiteral("Wendlow: ") + line + QLatin1Char('\n') + Usage;
}

// The mistake of a number out of range, which names the range.
QString NumberError(const char* typed) {
    // The second arg() works on the string the first one has already filled in. The typed text
    // must therefore hold no place marker such as %2, or the limit would land inside the quotes.
    return Error(QStringLiteral("--puzzle '%1': a puzzle number is a whole number from 1 to %2.")
                     .arg(QLatin1String(typed))
                     .arg(LastPuzzleNumber));
}

// Takes the range as typed, before any reading of it, because the message must quote "5-3" or an
// empty text unchanged.
QString RangeError(const char* typed) {
    return Error(QStringLiteral("--print-puzzles '%1': a range is N or FIRST-LAST, from 1 to %2, "
                                "FIRST not after LAST.")
                     .arg(QLatin1String(typed))
                     .arg(LastPuzzleNumber));
}

// Both texts are derived from the constant, so the rows at the upper limit stay at the limit when
// the number of puzzles changes.
const QString Last = QString::number(LastPuzzleNumber);
// The smallest number that must be refused at the upper end. Together with Last it pins the limit
// from both sides: Last opens a puzzle, AfterLast is a mistake.
const QString AfterLast = QString::number(LastPuzzleNumber + 1);

} // namespace

// Each test is a pair: a _data slot fills a table, and Qt Test runs the slot of the same name once
// for each row. The tests hand the arguments to ParseCommandLine and compare the CommandLine it
// returns, without opening a window. Three outcomes are told apart: Play set for a game, Play
// unset with exit code 0 for output, and exit code 2 with an Error text for a mistake. Only
// unwritableOutput goes on to Report, which does the writing.
class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    // Lines that open the window: which puzzle.
    void playing_data() {
        // A row must stream its values in the order of the columns and in exactly their types, as
        // Qt Test checks the type of each one at run time. This is why the constants and grades
        // below are cast to int.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("puzzle");
        QTest::addColumn<bool>("newPuzzle");
        QTest::addColumn<int>("grade"); // -1 for none
        // 0 stands for no number asked for; it cannot be mistaken for a puzzle, since the numbers
        // begin at 1.
        QTest::newRow("no arguments") << QStringList{} << 0 << false << -1;
        QTest::newRow("--puzzle 7") << QStringList{"--puzzle", "7"} << 7 << false << -1;
        QTest::newRow("--puzzle=12345") << QStringList{"--puzzle=12345"} << 12345 << false << -1;
        QTest::newRow("one dash") << QStringList{"-puzzle", "42"} << 42 << false << -1;
        QTest::newRow("the first number") << QStringList{"--puzzle", "1"} << 1 << false << -1;
        QTest::newRow("the last number")
            << QStringList{"--puzzle", Last} << int(LastPuzzleNumber) << false << -1;
        // Zeros in front are dropped and the number is read as decimal: "007" is 7, not a mistake.
        QTest::newRow("leading zeros") << QStringList{"--puzzle", "007"} << 7 << false << -1;
        QTest::newRow("--new") << QStringList{"--new"} << 0 << true << -1;
        // A repeated --new without a grade adds nothing and is accepted, unlike a repeated
        // --puzzle or --daily, which is refused in the tables further down.
        QTest::newRow("--new twice") << QStringList{"--new", "--new"} << 0 << true << -1;
        QTest::newRow("--new easy") << QStringList{"--new", "easy"} << 0 << true << int(Grade::Easy);
        QTest::newRow("--new=medium") << QStringList{"--new=medium"} << 0 << true
                                      << int(Grade::Medium);
        QTest::newRow("-new hard") << QStringList{"-new", "hard"} << 0 << true << int(Grade::Hard);
        // The bare --new at the end must not clear the grade that the first one set, so the result
        // is still hard.
        QTest::newRow("a grade and --new again")
            << QStringList{"--new", "hard", "--new"} << 0 << true << int(Grade::Hard);
    }
    void playing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, puzzle);
        QFETCH(bool, newPuzzle);
        QFETCH(int, grade);
        // The first element is the program as started, not an argument, so the parser must skip it
        // when it looks for options.
        const CommandLine line = ParseCommandLine(QStringList{"/usr/bin/Wendlow"} + arguments);
        // Checked before the fields, because a failed check leaves the function: a row that is
        // wrongly refused then shows the parser's own message instead of a puzzle number that
        // differs.
        QVERIFY2(line.Play, qPrintable(line.Error));
        QCOMPARE(line.PuzzleNumber, puzzle);
        QCOMPARE(line.NewPuzzle, newPuzzle);
        // An absent grade becomes -1 so that both cases fit the int column; the grade is
        // dereferenced only when there is one.
        QCOMPARE(line.NewGrade ? int(*line.NewGrade) : -1, grade);
        QCOMPARE(line.ExitCode, 0);
        QCOMPARE(line.Output, QString());
        QCOMPARE(line.Error, QString());
    }

    // Listings: which puzzles, and no window.
    void listing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // A single number is a range whose two ends are equal: "7" gives 7 and 7, so code that
        // lists from PrintFirst to PrintLast needs no special case.
        QTest::newRow("one") << QStringList{"--print-puzzles", "7"} << 7 << 7;
        QTest::newRow("a range") << QStringList{"--print-puzzles=2-40"} << 2 << 40;
        // The two ends may have different numbers of leading zeros: "03-004" is read as 3 to 4.
        QTest::newRow("one dash, leading zeros")
            << QStringList{"-print-puzzles", "03-004"} << 3 << 4;
        QTest::newRow("all of them")
            << QStringList{"--print-puzzles", "1-" + Last} << 1 << int(LastPuzzleNumber);
        QTest::newRow("the last alone") << QStringList{"--print-puzzles", Last}
                                        << int(LastPuzzleNumber) << int(LastPuzzleNumber);
    }
    void listing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, first);
        QFETCH(int, last);
        const CommandLine line = ParseCommandLine(QStringList{"Wendlow"} + arguments);
        // A listing is not a game, yet it is no mistake either: Play is unset while the exit code
        // stays 0. The range travels in PrintFirst and PrintLast.
        QVERIFY(!line.Play);
        QCOMPARE(line.ExitCode, 0);
        QCOMPARE(line.PrintFirst, first);
        QCOMPARE(line.PrintLast, last);
        QCOMPARE(line.Error, QString());
    }

    // A listed line's fields: the number, the eight blocks, the template as its tenth field, the
    // words of the solution, as many as the template has lines, and the grade last.
    void listedLine_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected"); // empty: read field by field against the puzzle
        // Written out in full, to fix the order and spelling of the fields. The line has 20 of
        // them: the number, eight blocks, the template, nine words and the grade.
        QTest::newRow("the first") << 1
            << "1 IL ST OW ED CO OB ED NE ..400/11456/72256/733.. cow stone oiled bed sob tie cold "
               "one wed easy";
        // The number is passed as a constant but spelled 120859 in the expected text, so the row
        // fails if the built-in template's numbers come to end elsewhere. The grade is looked up,
        // not written out.
        QTest::newRow("the last of the built-in template") << int(LastBuiltInShapeNumber)
            << "120859 PH AP IG DS SH ET GA EA ..400/11456/72256/733.. gap phase eight ads pea "
               "hid gags ash pet " + QString::fromLatin1(GradeKey(*GradeOf(LastBuiltInShapeNumber)));
        QTest::newRow("the first of the others") << int(FirstOtherShapeNumber) << QString();
        // The midpoint samples a number far from both ends of the other shapes, where no fixed
        // text is kept and the fields are checked against the puzzle itself.
        QTest::newRow("one halfway") << int((FirstOtherShapeNumber + LastPuzzleNumber) / 2) << QString();
        QTest::newRow("the last") << int(LastPuzzleNumber) << QString();
    }
    void listedLine() {
        QFETCH(int, number);
        QFETCH(QString, expected);
        const QString line = QString::fromStdString(PuzzleLine(number));
        QVERIFY(line.endsWith('\n'));
        const QStringList fields = line.trimmed().split(' ');
        // Rows with an expected text get this check in addition to the field checks below, which
        // run for all rows.
        if (!expected.isEmpty())
            QCOMPARE(line.trimmed(), expected);
        const Puzzle puzzle = NumberedPuzzle(number);
        // The smallest line has 16 fields: number, eight blocks, template, at least five words,
        // grade. The check must come before the indexing below, which reads up to fields[9] and
        // takes the words from 10 on.
        QVERIFY(fields.size() >= 1 + 8 + 1 + 5 + 1);
        QCOMPARE(fields[0], QString::number(number));
        // The length 2 is given explicitly, so exactly the two letters of a block are read and no
        // terminating zero is relied on.
        for (int j = 0; j < BlockCount; ++j)
            QCOMPARE(fields[1 + j], QString::fromLatin1(puzzle.BlockLetters[j], 2));
        // Checks the written form: four rows of five characters, split by slashes, each a digit
        // from 0 to 7 or a dot, as in "..400/11456/72256/733..". Whether it is the right template
        // is settled by parsing it back below.
        QVERIFY2(QRegularExpression("^[0-7.]{5}(/[0-7.]{5}){3}$").match(fields[9]).hasMatch(),
                 qPrintable(fields[9]));
        QCOMPARE(ParseTemplate(fields[9].toStdString()), std::optional<TemplateTable>(puzzle.Template));
        // Leaves out the ten fields in front and the grade at the end, eleven in all: a line of 20
        // fields gives 9 words.
        const QStringList words = fields.mid(10, fields.size() - 11);
        // The counts are compared before the loop, so that a missing or surplus word is reported
        // as such and the loop's index stays within the runs of the template.
        QCOMPARE(words.size(), int(RunsOf(puzzle.Template).size()));
        const PuzzleWords spelled = WordsOf(puzzle);
        for (int r = 0; r < words.size(); ++r)
            QCOMPARE(words[r], QString::fromStdString(spelled[std::size_t(r)]));
        QCOMPARE(fields.last(), QString::fromLatin1(GradeKey(*GradeOf(number))));
    }

    // --daily opens today's puzzle of the day, or a past day's; tomorrow is today somewhere.
    void daily_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QDate>("date");
        // Without a date the option means the day handed to the parser.
        QTest::newRow("today") << QStringList{"--daily"} << Today;
        QTest::newRow("a past day") << QStringList{"--daily", "2026-12-20"} << QDate(2026, 12, 20);
        QTest::newRow("with =") << QStringList{"--daily=2026-02-28"} << QDate(2026, 2, 28);
        QTest::newRow("one dash") << QStringList{"-daily", "2026-03-01"} << QDate(2026, 3, 1);
        QTest::newRow("the first day") << QStringList{"--daily", "2026-01-01"}
                                       << QDate(2026, 1, 1);
        QTest::newRow("tomorrow") << QStringList{"--daily", "2026-12-26"} << QDate(2026, 12, 26);
        // Lies after Today, so daily() reads it as if on 28 February 2028; both the leap day and
        // the step to it from the day before are covered.
        QTest::newRow("29 February of a leap year")
            << QStringList{"--daily", "2028-02-29"} << QDate(2028, 2, 29);
        QTest::newRow("the year's last day")
            << QStringList{"--daily", "2026-12-31"} << QDate(2026, 12, 31);
    }
    void daily() {
        QFETCH(QStringList, arguments);
        QFETCH(QDate, date);
        // A day after tomorrow is read on its eve, when it is tomorrow.
        const QDate today = date > Today ? date.addDays(-1) : Today;
        // The day is passed in, so the result does not depend on the clock. For 2026-12-31 the row
        // is read as on 2026-12-30; for 2026-12-20, which is not after Today, it is read as on
        // 2026-12-25.
        const CommandLine line = ParseCommandLine(QStringList{"Wendlow"} + arguments, today);
        QVERIFY2(line.Play, qPrintable(line.Error));
        QVERIFY(line.Daily);
        QCOMPARE(line.DailyDate, date);
        // A daily puzzle is handed on as a date and not turned into a number here; PuzzleNumber
        // keeps the 0 that means none was asked for.
        QCOMPARE(line.PuzzleNumber, 0);
        QVERIFY(!line.NewPuzzle);
    }

    // A mistaken --daily: one line that names it, the usage line, exit status 2.
    void dailyMistakes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const char* notADate = "a date is a day of the calendar written YYYY-MM-DD.";
        // Builds the message for a text that does not have the form of a date. Both arguments go
        // into one arg() call, which fills the two markers in a single pass, so the typed text is
        // not searched for markers again.
        const auto bad = [notADate](const char* text) {
            return Error(qPrintable(QStringLiteral("--daily '%1': %2")
                                        .arg(QLatin1String(text), QLatin1String(notADate))));
        };
        // Two days after Today, the first date that is refused as too early. With the row for
        // 2026-12-26 in daily_data it fixes the limit at one day ahead.
        QTest::newRow("the day after tomorrow")
            << QStringList{"--daily", "2026-12-27"}
            << Error("--daily '2026-12-27': that day's puzzle is not out yet.");
        QTest::newRow("next year") << QStringList{"--daily=2027-12-25"}
                                   << Error("--daily '2027-12-25': that day's puzzle is not out yet.");
        // The first puzzle of the day is the archive's first: none before it.
        QTest::newRow("a century before the first day")
            << QStringList{"--daily", "1900-01-01"}
            << Error("--daily '1900-01-01': the puzzles of the day begin on 1 January 2026.");
        // The last refused day at the lower end; 2026-01-01 is accepted in daily_data.
        QTest::newRow("the eve of the first day")
            << QStringList{"--daily", "2025-12-31"}
            << Error("--daily '2025-12-31': the puzzles of the day begin on 1 January 2026.");
        // A day of the right form that the calendar lacks is told apart from a mistaken form.
        QTest::newRow("30 February")
            << QStringList{"--daily", "2026-02-30"}
            << Error("--daily '2026-02-30': that day does not exist: February 2026 has 28 days.");
        // This date is also earlier than the first puzzle of the day. The row thus fixes the order
        // of the checks: whether the day exists is decided before whether it is in the archive.
        QTest::newRow("29 February of a common year")
            << QStringList{"--daily", "2025-02-29"}
            << Error("--daily '2025-02-29': that day does not exist: February 2025 has 28 days.");
        QTest::newRow("31 April") << QStringList{"--daily", "2026-04-31"}
                                  << Error("--daily '2026-04-31': that day does not exist: April "
                                           "2026 has 30 days.");
        // The month is judged before the day, and the message speaks of the year, as there is no
        // month whose length it could give.
        QTest::newRow("month 13")
            << QStringList{"--daily", "2026-13-01"}
            << Error("--daily '2026-13-01': that day does not exist: a year has 12 months.");
        QTest::newRow("month 0")
            << QStringList{"--daily", "2026-00-10"}
            << Error("--daily '2026-00-10': that day does not exist: a year has 12 months.");
        QTest::newRow("day 0")
            << QStringList{"--daily", "2026-12-00"}
            << Error("--daily '2026-12-00': that day does not exist: December 2026 has 31 days.");
        QTest::newRow("no leading zeros") << QStringList{"--daily", "2026-1-5"} << bad("2026-1-5");
        // As long as a proper date and made of the same characters, so length alone cannot decide:
        // the dashes must stand after the fourth and seventh characters.
        QTest::newRow("day first") << QStringList{"--daily", "25-12-2026"} << bad("25-12-2026");
        QTest::newRow("slashes") << QStringList{"--daily", "2026/12/25"} << bad("2026/12/25");
        QTest::newRow("a word") << QStringList{"--daily", "today"} << bad("today");
        // An equals sign with nothing after it is an empty date, which is a mistake, while --daily
        // alone means today. The parser has to keep the two apart.
        QTest::newRow("empty after =") << QStringList{"--daily="} << bad("");
        QTest::newRow("with a time") << QStringList{"--daily", "2026-12-25T10:00"}
                                     << bad("2026-12-25T10:00");
        QTest::newRow("twice") << QStringList{"--daily", "--daily"}
                               << Error("--daily is given more than once.");
        QTest::newRow("with --puzzle")
            << QStringList{"--daily", "--puzzle", "5"}
            << Error("--daily cannot be used together with --puzzle or --new.");
        // The options come in the other order than in the row above and the message is the same,
        // so it does not depend on which was typed first.
        QTest::newRow("with --new") << QStringList{"--new", "--daily", "2026-12-01"}
                                    << Error("--daily cannot be used together with --puzzle or --new.");
        // The option takes one date at most; the next word belongs to nothing and is reported as a
        // stray argument.
        QTest::newRow("a second date") << QStringList{"--daily", "2026-12-01", "2026-12-02"}
                                       << Error("unexpected argument '2026-12-02'.");
        QTest::newRow("a date alone") << QStringList{"2026-12-01"}
                                      << Error("unexpected argument '2026-12-01'.");
    }
    void dailyMistakes() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // Today is fixed here for all rows, since "not out yet" depends on the day of reading.
        const CommandLine line = ParseCommandLine(QStringList{"/usr/bin/Wendlow"} + arguments, Today);
        QVERIFY(!line.Play);
        QCOMPARE(line.ExitCode, 2);
        QCOMPARE(line.Output, QString());
        QCOMPARE(line.Error, error);
    }

    // Lines that end at once: exit code, standard output, standard error.
    void ending_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Wendlow 1.0.0.0\n"
                                   << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "Wendlow 1.0.0.0\n" << QString();
        // Nothing follows the option at all, which has its own message. An empty value, as in
        // "--puzzle=", is instead quoted as a bad number further down.
        QTest::newRow("--puzzle without a value") << QStringList{"--puzzle"} << 2 << QString()
                                                  << Error("missing value after '--puzzle'.");
        QTest::newRow("--puzzle abc")
            << QStringList{"--puzzle", "abc"} << 2 << QString() << NumberError("abc");
        QTest::newRow("--puzzle 0")
            << QStringList{"--puzzle", "0"} << 2 << QString() << NumberError("0");
        // The word after --puzzle is taken as its value even when it starts with a dash, so the
        // message is about the number and not about an unknown option.
        QTest::newRow("--puzzle -5")
            << QStringList{"--puzzle", "-5"} << 2 << QString() << NumberError("-5");
        QTest::newRow("--puzzle 99999999999") << QStringList{"--puzzle", "99999999999"} << 2
                                              << QString() << NumberError("99999999999");
        // 2147483648 is 2 to the power 31, one more than a signed 32-bit integer can hold. It must
        // be refused as out of range and quoted as typed, not wrapped round to a negative number.
        QTest::newRow("--puzzle 2147483648")
            << QStringList{"--puzzle", "2147483648"} << 2 << QString() << NumberError("2147483648");
        QTest::newRow("--puzzle one after the last")
            << QStringList{"--puzzle", AfterLast} << 2 << QString()
            << NumberError(qPrintable(AfterLast));
        QTest::newRow("--count-puzzles") << QStringList{"--count-puzzles"} << 0 << Last + "\n"
                                         << QString();
        QTest::newRow("--daily and --print-puzzles")
            << QStringList{"--daily", "--print-puzzles", "3"} << 2 << QString()
            << Error("--daily and --print-puzzles cannot be used together.");
        // The message names the two options in a fixed order, not in the order typed:
        // --count-puzzles comes first here, but --new is named first.
        QTest::newRow("--count-puzzles and --new")
            << QStringList{"--count-puzzles", "--new"} << 2 << QString()
            << Error("--new and --count-puzzles cannot be used together.");
        QTest::newRow("--print-puzzles and --puzzle")
            << QStringList{"--print-puzzles", "3", "--puzzle", "3"} << 2 << QString()
            << Error("--puzzle and --print-puzzles cannot be used together.");
        QTest::newRow("--print-puzzles twice")
            << QStringList{"--print-puzzles", "3", "--print-puzzles", "4"} << 2 << QString()
            << Error("--print-puzzles is given more than once.");
        QTest::newRow("--print-puzzles without a range")
            << QStringList{"--print-puzzles"} << 2 << QString()
            << Error("missing value after '--print-puzzles'.");
        // The ranges are joined to the option with an equals sign, so that "-4" and the empty text
        // reach the parser as values. They cover an end out of range, ends in the wrong order, a
        // missing end, a sign, letters, spaces and a number too large for 32 bits.
        for (const char* range :
             {"0", "5-3", "1-", "-4", "1--3", "a-b", "1-99999999999", "+2", "2 - 3", ""})
            QTest::newRow(qPrintable(QStringLiteral("--print-puzzles '%1'").arg(range)))
                << QStringList{"--print-puzzles=" + QString(range)} << 2 << QString()
                << RangeError(range);
        // The first end is valid and the second is one too high, so checking the first end alone
        // would let this pass.
        QTest::newRow("--print-puzzles past the last")
            << QStringList{"--print-puzzles", "1-" + AfterLast} << 2 << QString()
            << RangeError(qPrintable("1-" + AfterLast));
        QTest::newRow("--puzzle +5")
            << QStringList{"--puzzle", "+5"} << 2 << QString() << NumberError("+5");
        QTest::newRow("--puzzle=") << QStringList{"--puzzle="} << 2 << QString() << NumberError("");
        QTest::newRow("an unknown option")
            << QStringList{"--bogus"} << 2 << QString() << Error("unknown option '--bogus'.");
        // A valid option before it does not save the line, and the message gives the unknown
        // option's name without the "=9".
        QTest::newRow("an unknown option with a value")
            << QStringList{"--puzzle", "3", "--size=9"} << 2 << QString()
            << Error("unknown option '--size'.");
        // The option is quoted with the single dash it was typed with. It is refused here although
        // Qt's own window programs know it.
        QTest::newRow("another toolkit's option")
            << QStringList{"-platform", "offscreen"} << 2 << QString()
            << Error("unknown option '-platform'.");
        QTest::newRow("a value for a switch")
            << QStringList{"--count-puzzles=3"} << 2 << QString()
            << Error("unexpected value after '--count-puzzles'.");
        QTest::newRow("a stray argument")
            << QStringList{"puzzle"} << 2 << QString() << Error("unexpected argument 'puzzle'.");
        // --puzzle has taken 5 as its value, so 6 is left over and is the argument named.
        QTest::newRow("a stray argument after a number")
            << QStringList{"--puzzle", "5", "6"} << 2 << QString()
            << Error("unexpected argument '6'.");
        QTest::newRow("--puzzle and --new")
            << QStringList{"--puzzle", "5", "--new"} << 2 << QString()
            << Error("--puzzle and --new cannot be used together.");
        // The grade must be taken by --new first; otherwise "easy" would be reported as stray
        // before the clash of the two options.
        QTest::newRow("--puzzle and --new with a grade")
            << QStringList{"--new", "easy", "--puzzle", "5"} << 2 << QString()
            << Error("--puzzle and --new cannot be used together.");
        QTest::newRow("--count-puzzles and --new with a grade")
            << QStringList{"--count-puzzles", "--new", "hard"} << 2 << QString()
            << Error("--new and --count-puzzles cannot be used together.");
        // Any word after --new other than a grade's key is a mistake, not a stray argument.
        for (const char* word : {"Easy", "EASY", "hard2", "difficult", "any", "5", ""})
            QTest::newRow(qPrintable(QStringLiteral("--new '%1'").arg(word)))
                << QStringList{"--new=" + QString(word)} << 2 << QString()
                << Error(QStringLiteral("--new '%1': a grade is easy, medium or hard.").arg(word));
        // No equals sign joins the word to --new, yet it is still read as an attempt at a grade,
        // so the message can list the grades that exist.
        QTest::newRow("--new and a word after it")
            << QStringList{"--new", "medium-ish"} << 2 << QString()
            << Error("--new 'medium-ish': a grade is easy, medium or hard.");
        // Naming the same grade again is refused too: the rule counts the grades given and does
        // not compare them.
        QTest::newRow("--new with two grades")
            << QStringList{"--new", "easy", "--new", "easy"} << 2 << QString()
            << Error("--new is given more than one grade.");
        // Once a grade has been taken, the next word is no longer tried as one, even if it is a
        // valid key.
        QTest::newRow("a stray word after --new's grade")
            << QStringList{"--new", "easy", "hard"} << 2 << QString()
            << Error("unexpected argument 'hard'.");
        QTest::newRow("--puzzle twice") << QStringList{"--puzzle", "5", "--puzzle", "6"} << 2
                                        << QString() << Error("--puzzle is given more than once.");
    }
    void ending() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        const CommandLine line = ParseCommandLine(QStringList{"/usr/bin/Wendlow"} + arguments);
        // Play is unset for successes and mistakes alike; the exit code and the two texts tell
        // them apart.
        QVERIFY(!line.Play);
        QCOMPARE(line.ExitCode, exitCode);
        QCOMPARE(line.Output, output);
        QCOMPARE(line.Error, error);
    }

    // The help names every option and the keys; the usage line names the program as started.
    void help_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        QTest::newRow("--help") << "/usr/bin/Wendlow" << QStringList{"--help"} << Usage;
        // The name is cut after the last backslash and keeps its extension and capitals:
        // "C:\\Games\\PUZZLE.EXE" becomes PUZZLE.EXE. The parser must split at backslashes on
        // systems whose own separator is a slash, too.
        QTest::newRow("-h, a copy of another name")
            << "C:\\Games\\PUZZLE.EXE" << QStringList{"-h"}
            << "Usage: PUZZLE.EXE [--puzzle N | --new [easy|medium|hard] | --daily [YYYY-MM-DD] | --count-puzzles | "
               "--print-puzzles RANGE | --help | --version]\n";
        // Reading stops at --help, so "abc" is never judged and the exit code stays 0. The row
        // fixes this for a mistake that comes after the option.
        QTest::newRow("--help wins over a mistake after it")
            << "Wendlow" << QStringList{"--help", "--puzzle", "abc"} << Usage;
    }
    void help() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const CommandLine line = ParseCommandLine(QStringList{program} + arguments);
        QVERIFY(!line.Play);
        QCOMPARE(line.ExitCode, 0);
        QCOMPARE(line.Error, QString());
        // Only the start is compared, because the help goes on after the usage line; on failure
        // the whole output is shown.
        QVERIFY2(line.Output.startsWith(usage), qPrintable(line.Output));
        // The parts are looked for anywhere in the text, so the help may be rearranged without
        // touching this list. Last is among them: the help has to state the highest puzzle number.
        for (const QString& part :
             {QStringLiteral("--puzzle N"), QStringLiteral("--new [GRADE]"),
              QStringLiteral("easy, medium or hard"), QStringLiteral("--daily"),
              QStringLiteral("--count-puzzles"), QStringLiteral("--print-puzzles RANGE"),
              QStringLiteral("-h, --help"), QStringLiteral("-v, --version"), Last,
              QStringLiteral("Ctrl+N"), QStringLiteral("F2")})
            QVERIFY2(line.Output.contains(part), qPrintable(part));
        // Started bare, the game goes on with an unfinished game before it falls back on the
        // built-in puzzle; the help says both, in that order.
        const QString start = line.Output.section(QStringLiteral("\n\n"), 1, 1).simplified();
        // The text checked is the second block between blank lines, the usage line being the
        // first. Its line breaks have been turned into single spaces, so the help may be wrapped
        // elsewhere without failing here.
        QVERIFY2(start.contains(QStringLiteral("Without options it continues the game left "
                                               "unfinished last, or opens the built-in puzzle "
                                               "when there is none")),
                 qPrintable(start));
    }

    // Output that cannot be written is a failure with a message, whatever printed it; a
    // mistake keeps its own exit code and says the mistake first.
    void unwritableOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstLine");
        const QString cannot =
            QStringLiteral("wendlow: cannot write to standard output: No space left on device");
        // A failed write gives exit code 1, apart from the 2 of a mistaken command line. The
        // expected name is in small letters because this test starts the program as
        // /usr/games/wendlow.
        QTest::newRow("--help") << QStringList{"--help"} << 1 << cannot;
        QTest::newRow("--version") << QStringList{"--version"} << 1 << cannot;
        QTest::newRow("--count-puzzles") << QStringList{"--count-puzzles"} << 1 << cannot;
        QTest::newRow("--print-puzzles 1-100")
            << QStringList{"--print-puzzles", "1-100"} << 1 << cannot;
        // A mistake writes to standard error alone, so the full device is not noticed and the exit
        // code remains 2.
        QTest::newRow("a mistake, which prints nothing there")
            << QStringList{"--puzzle", "x"} << 2
            << QStringLiteral("wendlow: --puzzle 'x': a puzzle number is a whole number from 1 "
                              "to %1.")
                   .arg(LastPuzzleNumber);
    }
    void unwritableOutput() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, firstLine);
        // /dev/full can be opened, but data written to it is refused with "no space left". The
        // stream is buffered, so for a short text such as the version the failure appears when the
        // buffer is flushed; Report has to flush before it decides on the exit code.
        std::FILE* full = std::fopen("/dev/full", "w");
        QVERIFY2(full, "no /dev/full to write to");
        // A temporary file stands in for standard error so that the message can be read back; it
        // is removed when it is closed.
        std::FILE* err = std::tmpfile();
        QVERIFY(err);
        const CommandLine line = ParseCommandLine(QStringList{"/usr/games/wendlow"} + arguments);
        QCOMPARE(Report(line, full, err), exitCode);
        std::fclose(full);
        // Goes back to the start, and also makes the switch from writing to reading on the same
        // stream, which C requires to have a flush or a positioning call in between.
        std::rewind(err);
        char said[512] = {};
        // Reads up to the first newline, so the usage line that follows a mistake is left out of
        // the comparison. If nothing was written, the check fails here.
        QVERIFY(std::fgets(said, sizeof said, err));
        std::fclose(err);
        QCOMPARE(QString::fromLocal8Bit(said).trimmed(), firstLine);
    }

    // The mistaken usage names the program as it was started, too.
    void errorNamesTheProgram() {
        const CommandLine line = ParseCommandLine({"/opt/games/wendlow", "--puzzle", "x"});
        // Takes the first line alone, without its newline.
        QCOMPARE(line.Error.section('\n', 0, 0),
                 QStringLiteral("wendlow: --puzzle 'x': a puzzle number is a whole number from 1 "
                                "to %1.")
                     .arg(LastPuzzleNumber));
        // Takes all that follows the first newline, up to the end of the text, so anything printed
        // after the usage line would fail the comparison.
        QCOMPARE(line.Error.section('\n', 1),
                 QStringLiteral("Usage: wendlow [--puzzle N | --new [easy|medium|hard] | --daily [YYYY-MM-DD] | "
                                "--count-puzzles | --print-puzzles RANGE | --help | --version]\n"));
    }
};

// Supplies a main() that creates no application object, so ParseCommandLine and Report must work
// without one, as these tests have them do.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
