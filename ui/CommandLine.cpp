// SPDX-License-Identifier: GPL-3.0-or-later
// CommandLine.cpp: the program's options, read with QCommandLineParser, and what they answer.
#include "ui/CommandLine.h"

#include "desktop/MessageBox.h"
#include "puzzle/Daily.h"
#include "puzzle/Difficulty.h"
#include "puzzle/Generator.h"
#include "puzzle/PuzzleDraw.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Names as the player types them, and what --help says of them.
struct OptionHelp {
    const char* names;
    // May hold %1, which HelpText fills with the last puzzle number, and line breaks, after which
    // it indents.
    const char* text;
};
// Feeds --help alone, in this order. ParseGiven declares the options it parses on its own, so a
// new option needs an entry here, one there and a place in UsageLine.
const OptionHelp Options[] = {
    {"--puzzle N", "start with puzzle number N, from 1 to %1"},
    {"--new [GRADE]",
     "start with a new puzzle of a random number not yet played, of GRADE\n"
     "(easy, medium or hard) when given"},
    {"--daily [DATE]", "start with the puzzle of the day, today's or DATE's (YYYY-MM-DD)"},
    {"--count-puzzles", "print how many numbered puzzles there are and exit"},
    {"--print-puzzles RANGE",
     "print puzzles N or FIRST-LAST, one a line, and exit: the number, the\n"
     "blocks (lying, then standing), the template (its rows top to bottom,\n"
     "joined by /, each cell the digit of its space or . outside), the\n"
     "five to nine words of the solution and the grade"},
    {"-h, --help", "show this help and exit"},
    {"-v, --version", "show the version and exit"},
};

QString ProgramName(const QStringList& arguments) {
    // value(0) is empty when there are no arguments at all, and the fixed name then stands in.
    const QString name = FileNameOfPath(arguments.value(0));
    return name.isEmpty() ? QStringLiteral("Wendlow") : name;
}

QString UsageLine(const QString& program) {
    return QStringLiteral("Usage: %1 [--puzzle N | --new [easy|medium|hard] | --daily [YYYY-MM-DD] | --count-puzzles | "
                          "--print-puzzles RANGE | --help | --version]\n")
        .arg(program);
}

QString HelpText(const QString& program) {
    QString text = UsageLine(program);
    text += QStringLiteral("\nWendlow, a word-block puzzle. Without options it continues the game left\n"
                           "unfinished last, or opens the built-in puzzle when there is none; in the\n"
                           "game, Ctrl+N or F2 starts a new one.\n\nOptions:\n");
    // The longest entry, "--print-puzzles RANGE", has 21 characters, so 23 leaves at least two
    // spaces before the description.
    constexpr int NameWidth = 23;
    for (const OptionHelp& option : Options) {
        QString description = QLatin1String(option.text);
        // Asked first, because QString::arg warns when the text has no place marker to fill.
        if (description.contains(QLatin1String("%1")))
            description = description.arg(LastPuzzleNumber);
        // Later lines of a description start under its first: 2 spaces of margin and 23 for the
        // name make 25.
        description.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(NameWidth + 2, ' '));
        // The negative width pads on the right. The description goes in last, so nothing in it can
        // be taken for a place marker.
        text += QStringLiteral("  %1%2\n")
                    .arg(QLatin1String(option.names), -NameWidth)
                    .arg(description);
    }
    return text;
}

// Every message starts in lowercase after the program's name, Qt's own too.
CommandLine Failure(const QString& program, QString message) {
    CommandLine line;
    line.Play = false;
    line.ExitCode = CommandLineErrorCode;
    // An empty message has no first character to change.
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    // For a stray argument x the player reads "Wendlow: unexpected argument 'x'." and the usage on
    // the next line. Report writes this to the error stream and returns ExitCode.
    line.Error = program + QStringLiteral(": ") + message + QLatin1Char('\n') + UsageLine(program);
    return line;
}

// An unknown option as it was typed, dashes included; Qt's message names it without them.
QString UnknownOptionText(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    // Starts after the program's name and stops at "--", since what follows that is no option to
    // the parser either.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        // Brought to the form in which Qt lists unknown names: --foo=3 is compared as "foo", and
        // shown to the player as "--foo".
        const QString name =
            argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1).section('=', 0, 0);
        if (unknown.contains(name))
            return QStringLiteral("unknown option '%1'.").arg(argument.section('=', 0, 0));
    }
    // When no argument matches a listed name, Qt's own wording is used.
    return parser.errorText();
}

// A result that only prints: Report writes Output, and ExitCode stays as CommandLine sets it.
CommandLine Printed(const QString& text) {
    CommandLine line;
    line.Play = false;
    line.Output = text;
    return line;
}

// Digits only, within the numbers a player can name.
bool ReadPuzzleNumber(QStringView text, int32_t* number) {
    // Tested by hand because toLongLong also takes a sign and spaces around the number. The empty
    // text needs its own test, as all_of is true of no characters.
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return false;
    bool ok = false;
    // Read in 64 bits and held against the range before it is narrowed; a number too long even for
    // that clears ok. On failure *number is left as it was.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < FirstPuzzleNumber || value > LastPuzzleNumber)
        return false;
    *number = static_cast<int32_t>(value);
    return true;
}

// N or FIRST-LAST, FIRST not after LAST.
bool ReadPuzzleRange(const QString& text, int32_t* first, int32_t* last) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // A single number is read into both ends, so a listing of one puzzle runs through the same
    // loop in Report as a longer one.
    if (dash < 0)
        return ReadPuzzleNumber(text, first) && ReadPuzzleNumber(text, last);
    // "12-15" gives 12 and 15. "-5" and "5-" fail on their empty half, and "1-2-3" on the dash
    // left in its second half. The ends are compared only once both are read; "15-12" fails there
    // with both already written, so callers must not use them after false.
    return ReadPuzzleNumber(QStringView(text).left(dash), first) &&
           ReadPuzzleNumber(QStringView(text).mid(dash + 1), last) && *first <= *last;
}


// --daily takes a date and --new a grade as the argument after it, unless that is another
// option, or after '='. The values come out of the arguments, so that the parser sees plain
// switches.
struct TakenValues {
    // What is left for the parser: the program's name first, then the rest in order, without the
    // values.
    QStringList arguments;
    // The values taken, in the order typed. One may be empty, when nothing follows the '='.
    QStringList values;
    // How often the option was given, with a value or without, so it can be greater than the
    // number of values.
    int count = 0;
};
TakenValues TakeValues(const QStringList& arguments, const QString& option) {
    TakenValues taken;
    // mid copies the program's name, or nothing from an empty list, where the loop then does not
    // run.
    taken.arguments = arguments.mid(0, 1);
    const QString withValue = option + QLatin1Char('=');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // From "--" on all is copied untouched, the "--" too, so that the parser still sees where
        // the options end.
        if (argument == QLatin1String("--")) {
            taken.arguments << arguments.mid(i);
            break;
        }
        // An argument without a dash gets an empty name, which matches neither form below and so
        // is passed on.
        const QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                             : argument.startsWith(QLatin1Char('-')) ? argument.mid(1)
                                                                     : QString();
        if (name == option) {
            ++taken.count;
            taken.arguments << argument;
            // The index moves past the value, or it would be passed on as well and be refused as
            // an unexpected argument. Whether the value makes sense is not asked here: "--new foo"
            // takes "foo", and ParseGiven refuses it as a grade.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
                taken.values << arguments[++i];
        } else if (name.startsWith(withValue)) {
            ++taken.count;
            // Written anew without its value, because the parser refuses a value on an option
            // declared as a switch: "-new=easy" becomes "--new", with "easy" among the values.
            taken.arguments << QStringLiteral("--") + option;
            taken.values << name.mid(withValue.size());
        } else {
            taken.arguments << argument;
        }
    }
    return taken;
}

// YYYY-MM-DD exactly, a day the calendar has; otherwise what is wrong with it.
QDate ReadDate(const QString& text, QString* mistake) {
    // Static, so that the expression is built once.
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        *mistake = QStringLiteral("a date is a day of the calendar written YYYY-MM-DD.");
        // An invalid date is the sign of failure; *mistake is set on each path that returns one,
        // and left alone when the date is good.
        return {};
    }
    // The form has matched, so each capture is two or four digits and toInt cannot fail.
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const QDate date(year, month, day);
    if (date.isValid())
        return date;
    // The first of the month tells the causes apart. 2026-13-01 has a wrong month; 0000-05-01 has
    // a good month but a year QDate does not know; 2026-02-30 fails on its day alone, and the
    // message says that February 2026 has 28 days. The days are counted only where this date is
    // valid.
    const QDate first(year, month, 1);
    if (month < 1 || month > 12)
        *mistake = QStringLiteral("that day does not exist: a year has 12 months.");
    else if (!first.isValid())
        *mistake = QStringLiteral("that day does not exist: the calendar has no year %1.").arg(year);
    else
        *mistake = QStringLiteral("that day does not exist: %1 %2 has %3 days.")
                       .arg(QLocale(QLocale::English).standaloneMonthName(month))
                       .arg(year)
                       .arg(first.daysInMonth());
    return {};
}

// Turns the arguments into one result, returning at the first thing that settles it: a parser
// error, help, version, a stray argument, a listing, and last the options that choose a game. The
// order decides which answer wins when several would fit.
CommandLine ParseGiven(const QStringList& givenArguments, const QDate& today) {
    // The second pass works on what the first left. "--new hard --daily 2026-12-24" leaves "--new
    // --daily" for the parser, with "hard" in grades and the date in daily, and is refused further
    // down for joining the two.
    const TakenValues grades = TakeValues(givenArguments, QStringLiteral("new"));
    const TakenValues daily = TakeValues(grades.arguments, QStringLiteral("daily"));
    const QStringList& arguments = daily.arguments;
    const QString program = ProgramName(arguments);
    QCommandLineParser parser;
    // One dash or two alike, so that an option of another toolkit reads as one unknown name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The value's name makes the parser demand a value. The options declared without one are plain
    // switches, --new and --daily among them, since TakeValues has their values.
    const QCommandLineOption puzzle(QStringLiteral("puzzle"), QString(), QStringLiteral("N"));
    const QCommandLineOption random(QStringLiteral("new"));
    const QCommandLineOption dailyOption(QStringLiteral("daily"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption count(QStringLiteral("count-puzzles"));
    const QCommandLineOption print(QStringLiteral("print-puzzles"), QString(),
                                   QStringLiteral("RANGE"));
    parser.addOptions({puzzle, random, dailyOption, help, version, count, print});

    // parse only reports a mistake, where process would print its message and end the program
    // itself, leaving the caller no result.
    if (!parser.parse(arguments))
        return Failure(program, parser.unknownOptionNames().isEmpty()
                                    ? parser.errorText()
                                    : UnknownOptionText(parser, arguments));
    // Before the checks on values and combinations, so that help is still shown next to a wrong
    // grade or date.
    if (parser.isSet(help))
        return Printed(HelpText(program));
    if (parser.isSet(version))
        return Printed(QStringLiteral("Wendlow %1\n").arg(QLatin1String(WENDLOW_VERSION)));
    // Catches what no option took, such as "hard" in "--puzzle 5 hard".
    if (!parser.positionalArguments().isEmpty())
        return Failure(program, QStringLiteral("unexpected argument '%1'.")
                                    .arg(parser.positionalArguments().constFirst()));

    // The listings exclude each other and the window's options.
    const QCommandLineOption* const chosen[] = {&puzzle, &random, &dailyOption, &count, &print};
    // Filled in the order of the array above, not as typed: "--count-puzzles --daily" is reported
    // as "--daily and --count-puzzles". An option given twice is listed once.
    QStringList given;
    for (const QCommandLineOption* option : chosen)
        if (parser.isSet(*option))
            given << QStringLiteral("--") + option->names().constFirst();
    // Reached by a listing with any other of the five; --puzzle, --new and --daily among
    // themselves are refused below, with messages of their own.
    if (given.size() > 1 && (parser.isSet(count) || parser.isSet(print)))
        return Failure(program,
                       QStringLiteral("%1 cannot be used together.").arg(given.join(" and ")));
    if (parser.isSet(count))
        return Printed(QStringLiteral("%1\n").arg(LastPuzzleNumber));
    if (parser.isSet(print)) {
        // The option is set, so there is at least one value; a second means that it was given
        // twice.
        const QStringList values = parser.values(print);
        if (values.size() > 1)
            return Failure(program, QStringLiteral("--print-puzzles is given more than once."));
        CommandLine line;
        if (!ReadPuzzleRange(values.constFirst(), &line.PrintFirst, &line.PrintLast))
            return Failure(program, QStringLiteral("--print-puzzles '%1': a range is N or "
                                                   "FIRST-LAST, from %2 to %3, FIRST not after "
                                                   "LAST.")
                                        .arg(values.constFirst())
                                        .arg(FirstPuzzleNumber)
                                        .arg(LastPuzzleNumber));
        // Output stays empty here: a PrintFirst above zero is what makes Report write the listing.
        line.Play = false;
        return line;
    }

    CommandLine line;
    if (parser.isSet(puzzle)) {
        const QStringList values = parser.values(puzzle);
        if (values.size() > 1)
            return Failure(program, QStringLiteral("--puzzle is given more than once."));
        // Only the pair with --new is refused here; --puzzle with --daily is left to the checks on
        // --daily.
        if (parser.isSet(random))
            return Failure(program, QStringLiteral("--puzzle and --new cannot be used together."));
        if (!ReadPuzzleNumber(values.constFirst(), &line.PuzzleNumber))
            return Failure(program, QStringLiteral("--puzzle '%1': a puzzle number is a whole "
                                                   "number from %2 to %3.")
                                        .arg(values.constFirst())
                                        .arg(FirstPuzzleNumber)
                                        .arg(LastPuzzleNumber));
    }
    // A bare --new may be repeated without effect; only a second grade is refused.
    line.NewPuzzle = parser.isSet(random);
    if (grades.values.size() > 1)
        return Failure(program, QStringLiteral("--new is given more than one grade."));
    if (!grades.values.isEmpty()) {
        const QString& text = grades.values.constFirst();
        // No grade comes back for a word that is not one, and the message then quotes the word as
        // typed.
        line.NewGrade = GradeOfKey(text.toStdString());
        if (!line.NewGrade)
            return Failure(program,
                           QStringLiteral("--new '%1': a grade is easy, medium or hard.").arg(text));
    }
    // The count from TakeValues is used because isSet does not tell one --daily from two.
    if (daily.count > 0) {
        if (daily.count > 1)
            return Failure(program, QStringLiteral("--daily is given more than once."));
        if (parser.isSet(puzzle) || parser.isSet(random))
            return Failure(program, QStringLiteral("--daily cannot be used together with "
                                                   "--puzzle or --new."));
        line.Daily = true;
        // The caller's today stands when no date was typed, so nothing here reads the clock.
        line.DailyDate = today;
        // A typed date must lie from DailyFirstDay to the day after today, both included: if today
        // is the 24th, the 25th is taken and the 26th refused.
        if (!daily.values.isEmpty()) {
            const QString& text = daily.values.constFirst();
            QString mistake;
            line.DailyDate = ReadDate(text, &mistake);
            if (!line.DailyDate.isValid())
                return Failure(program, QStringLiteral("--daily '%1': %2").arg(text, mistake));
            // The archive's first day is the first there is.
            const QDate first(DailyFirstDay.Year, DailyFirstDay.Month, DailyFirstDay.Day);
            if (line.DailyDate < first)
                return Failure(program, QStringLiteral("--daily '%1': the puzzles of the day "
                                                       "begin on %2.")
                                            .arg(text, QString::fromStdString(
                                                           LongDate(DailyFirstDay))));
            // Tomorrow is today somewhere already; later days have no puzzle yet.
            if (line.DailyDate > today.addDays(1))
                return Failure(program, QStringLiteral("--daily '%1': that day's puzzle is not "
                                                       "out yet.")
                                            .arg(text));
        }
    }
    return line;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QDate& today) {
    CommandLine line = ParseGiven(arguments, today);
    // Set here once for all the ways ParseGiven returns. Report needs the name even for a good
    // command line, when the output cannot be written.
    line.Program = ProgramName(arguments);
    return line;
}

std::string PuzzleLine(int32_t number) {
    const Puzzle puzzle = NumberedPuzzle(number);
    std::string line = std::to_string(number);
    // The length is given, so exactly two characters are taken for each block and no closing zero
    // is looked for.
    for (const TBlockLetters& letters : puzzle.BlockLetters)
        line += ' ' + std::string(letters, 2);
    line += ' ' + TemplateText(puzzle.Template);
    // Empty words are left out, so the number of words differs from line to line and a reader of
    // the listing cannot find the grade by a fixed position.
    for (const std::string& word : WordsOf(puzzle))
        if (!word.empty())
            line += ' ' + word;
    // A puzzle without a grade ends its line with the last word.
    if (const std::optional<Grade> grade = GradeOf(number))
        line += std::string(" ") + GradeKey(*grade);
    return line + '\n';
}

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    // The program's name is kept as the first argument, where ProgramName and TakeValues look for
    // it. Report turns text back to the same local encoding.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Report(const CommandLine& line, std::FILE* out, std::FILE* err) {
    // The error number of the first write that failed, or 0 while all is well.
    int failure = 0;
    // Library calls set errno when they fail but do not clear it when they succeed, so an old
    // value could be named as the cause.
    errno = 0;
    // Does nothing after a failure, so the first cause is the one reported; EIO stands in where
    // the library gave no number.
    const auto write = [&](const char* text) {
        if (failure == 0 && std::fputs(text, out) == EOF)
            failure = errno ? errno : EIO;
    };
    if (!line.Output.isEmpty())
        write(line.Output.toLocal8Bit().constData());
    // Written as found, so that a long listing starts at once and needs no memory; a failed
    // write ends it.
    for (int32_t number = line.PrintFirst;
         failure == 0 && line.PrintFirst > 0 && number <= line.PrintLast; ++number)
        write(PuzzleLine(number).c_str());
    // fputs may only fill the stream's buffer, so a full disk can first show when the buffer is
    // flushed. This must come before the result is decided.
    if (failure == 0 && (std::fflush(out) != 0 || std::ferror(out)))
        failure = errno ? errno : EIO;
    if (!line.Error.isEmpty())
        std::fputs(line.Error.toLocal8Bit().constData(), err);
    // A failed write outweighs the command line's own exit code, so that a script does not take a
    // listing cut short for a whole one.
    if (failure != 0) {
        std::fprintf(err, "%s: cannot write to standard output: %s\n",
                     line.Program.toLocal8Bit().constData(), std::strerror(failure));
        std::fflush(err);
        return 1;
    }
    return line.ExitCode;
}
