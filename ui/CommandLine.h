// SPDX-License-Identifier: GPL-3.0-or-later
// CommandLine.h: what the program's arguments ask for, read before any window exists.
#pragma once

#include "puzzle/Difficulty.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

struct CommandLine {
    // False: print Output and Error and exit with ExitCode, with no window.
    bool Play = true;
    int ExitCode = 0;
    QString Output;
    QString Error;
    // --puzzle N; 0 is the built-in puzzle.
    int32_t PuzzleNumber = 0;
    // --new [GRADE]: a puzzle of a random number, of that grade when one is given.
    bool NewPuzzle = false;
    std::optional<Grade> NewGrade;
    // --print-puzzles FIRST-LAST: Report lists these puzzles; 0 for none.
    int32_t PrintFirst = 0;
    int32_t PrintLast = 0;
    // --daily [YYYY-MM-DD]: the puzzle of the day of DailyDate, today's when no date is given.
    bool Daily = false;
    QDate DailyDate;
    // The program's name as it was started, which its messages begin with.
    QString Program = QStringLiteral("Wendlow");
};

// The exit code of a command line that cannot be carried out.
constexpr int CommandLineErrorCode = 2;

// `arguments` as the program got them, its own path first; `today` is the local calendar's date,
// which --daily opens and which a date given to it may pass by one day at most.
CommandLine ParseCommandLine(const QStringList& arguments,
                             const QDate& today = QDate::currentDate());

QStringList ArgumentsOf(int argc, char* argv[]);

// One line of --print-puzzles, its newline included: the number, the eight blocks, the template
// (TemplateText), the words of the solution and the grade.
std::string PuzzleLine(int32_t number);

// Writes Output and the puzzles to list to `out` and Error to `err`; returns ExitCode, or 1 with
// a line on `err` when `out` cannot take the output (a full disk, a closed pipe's end).
int Report(const CommandLine& line, std::FILE* out = stdout, std::FILE* err = stderr);
