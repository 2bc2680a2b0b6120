// SPDX-License-Identifier: GPL-3.0-or-later
// DescriptionBench.cpp: what building the board's words costs a step: the lines' readings, the
// blocks' places, the summary and the step's message in the puzzle core, and the same built by
// the window for its accessible objects and read back as a reader reads them.
//   wendlow_description_bench [--steps N]
// N random steps (default 20000), each a block put on a space of its direction or sent home, on
// the built-in puzzle and on puzzle 12345. Prints one line per figure.
#include "desktop/MessageBox.h"
#include "puzzle/BoardReading.h"
#include "puzzle/Generator.h"
#include "ui/GameAccessibility.h"
#include "ui/U_Wendlow.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PrintTimes(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    double total = 0;
    for (const double t : times)
        total += t;
    std::printf("%s (%zu steps): median %.4f ms, mean %.4f ms, 99th percentile %.4f ms, worst "
                "%.4f ms\n",
                what, times.size(), times[times.size() / 2], total / times.size(),
                times[std::min(times.size() - 1, times.size() * 99 / 100)], times.back());
}

// The next state: one block moved, as a drop or a send home makes it.
GameState Stepped(const GameState& state, std::mt19937& random) {
    GameState next = state;
    const int block = int(random() % BlockCount);
    BlockPlace& place = next.Blocks[block];
    if (place.Space >= 0) {
        place.Space = NoSpace;
    } else {
        const int32_t first = block < HorizontalBlockCount ? 0 : HorizontalBlockCount;
        place.Space = first + int32_t(random() % HorizontalBlockCount);
    }
    return next;
}

// Everything a step makes the core say: each line, each block's place, the summary, the message.
std::size_t DescribeInCore(const Puzzle& puzzle, const GameState& before, const GameState& after) {
    std::size_t length = 0;
    const BoardLetters letters = LettersOnBoard(puzzle, after);
    for (const TemplateRun& line : LinesOfPuzzle(puzzle))
        length += LineName(line).size() + LineReading(letters, line).size();
    for (int j = 0; j < BlockCount; ++j)
        length += BlockPlaceText(puzzle, after, j).size();
    length += BoardSummary(puzzle, after).size();
    length += StepReading(puzzle, before, after, false).size();
    return length;
}

// The window's share: the step through the game's owner, which lays the blocks out and brings
// their names and descriptions up to date, then every line read back through its accessible
// object, as a reader told of the change asks for it.
int DescribeInWindow(TForm1& form, const GameState& before, const GameState& after) {
    for (int j = 0; j < BlockCount; ++j)
        if (after.Blocks[j].Space != before.Blocks[j].Space) {
            if (after.Blocks[j].Space < 0)
                form.Game().SendHome(j);
            else
                form.Game().Drop(j, after.Blocks[j].Space);
        }
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form.Board);
    int length = 0;
    for (int i = 0; i < board->childCount(); ++i)
        length += int(board->child(i)->text(QAccessible::Description).size());
    return length;
}

} // namespace

int main(int argc, char** argv) {
    int steps = 20000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            steps = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: wendlow_description_bench [--steps N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A step that solves the puzzle says so in a box that nobody closes here.
    SetMessageBoxHook([](const QString&, const QString&) {});
    std::mt19937 random(20260101);
    std::size_t said = 0;
    for (const int32_t number : {0, 12345}) {
        TForm1 form(number);
        form.show();
        const Puzzle puzzle = number == 0 ? BuiltInPuzzle() : NumberedPuzzle(number);
        std::vector<double> core;
        std::vector<double> window;
        GameState state;
        for (int i = 0; i < steps; ++i) {
            const GameState next = Stepped(state, random);
            Clock::time_point start = Clock::now();
            said += DescribeInCore(puzzle, state, next);
            core.push_back(MillisecondsSince(start));
            start = Clock::now();
            said += std::size_t(DescribeInWindow(form, state, next));
            window.push_back(MillisecondsSince(start));
            state = next;
        }
        const std::string name = number == 0 ? "built-in puzzle" : "puzzle " + std::to_string(number);
        PrintTimes(("the core's words, " + name).c_str(), core);
        PrintTimes(("the window's objects, " + name).c_str(), window);
    }
    // Printed, so that no step's work can be left out as unused.
    std::printf("characters built: %zu\n", said);
    return 0;
}
