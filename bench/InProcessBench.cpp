// SPDX-License-Identifier: GPL-3.0-or-later
// InProcessBench.cpp: timings of the window's own work: building, painting, dragging, hints.
//
// Runs offscreen at a device pixel ratio of 1. Every input goes the way a player's does: mouse
// events sent to the widget under the pointer (the dragged block holds the pointer during a drag),
// button clicks through press and release; message boxes go through their hook so none blocks.
//   wendlow_bench [Google Benchmark flags] [--table-rows] [--smoke]
// --table-rows prints the summary rows of the bench table on stdout (details go to stderr);
// --smoke runs each benchmark for one iteration, to prove that it runs.
#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "platform/TStringGrid.h"
#include "puzzle/PuzzleTables.h"
#include "storage/SavedGames.h"
#include "ui/U_Wendlow.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

int messagesShown = 0;

// The window the player sees: built, shown and laid out once, shared by the benchmarks that
// work on a finished window. Each benchmark leaves it with every block at home.
struct Game {
    std::unique_ptr<TForm1> form;
    TStringGrid* board = nullptr;
    QPushButton* hintBtn = nullptr;
    QPushButton* resetBtn = nullptr;

    // Made on first use, after the application object; ended before it goes.
    static std::unique_ptr<Game>& Instance() {
        static std::unique_ptr<Game> game;
        return game;
    }

    static Game& Get() {
        auto& instance = Instance();
        if (!instance)
            instance = std::make_unique<Game>();
        Game& game = *instance;
        if (!game.form) {
            game.form = std::make_unique<TForm1>();
            game.form->show();
            if (!QTest::qWaitForWindowExposed(game.form.get()))
                std::fprintf(stderr, "wendlow_bench: the window was never exposed\n");
            game.board = game.form->findChild<TStringGrid*>(QStringLiteral("Board"));
            game.hintBtn = game.form->findChild<QPushButton*>(QStringLiteral("HintBtn"));
            game.resetBtn = game.form->findChild<QPushButton*>(QStringLiteral("ResetBtn"));
            QCoreApplication::processEvents();
        }
        return game;
    }

    bool Ready(benchmark::State& state) const {
        if (!board || !hintBtn || !resetBtn) {
            state.SkipWithError("the window lacks Board, HintBtn or ResetBtn");
            return false;
        }
        return true;
    }

    // Start over and let the window repaint, outside any timing. A drag still running is
    // released where the pointer is, so the test library's idea of the held button stays right.
    void Reset() {
        if (IsDragging())
            if (QWidget* source = DragSource())
                QTest::mouseRelease(static_cast<TBlock*>(source)->viewport(), Qt::LeftButton, {},
                                    QPoint(10, 10));
        if (IsDragging())
            CancelDrag();
        resetBtn->click();
        QCoreApplication::processEvents();
    }

    // A point in board pixels as a point in `w`'s pixels.
    QPoint BoardPoint(QWidget* w, int x, int y) const {
        return w->mapFromGlobal(board->viewport()->mapToGlobal(QPoint(x, y)));
    }

    // Presses on a block at home: its drag starts at once.
    bool PickUp(TBlock* block, benchmark::State& state) {
        QTest::mousePress(block->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        if (!IsDragging() || DragSource() != block) {
            state.SkipWithError("a left press on a block did not start its drag");
            return false;
        }
        return true;
    }

    // The pointer is on the dragged block's viewport until it is released.
    void MoveTo(TBlock* block, QPoint boardPoint) {
        QTest::mouseMove(block->viewport(),
                         BoardPoint(block->viewport(), boardPoint.x(), boardPoint.y()));
    }

    void ReleaseAt(TBlock* block, QPoint boardPoint) {
        QTest::mouseRelease(block->viewport(), Qt::LeftButton, {},
                            BoardPoint(block->viewport(), boardPoint.x(), boardPoint.y()));
    }

    QPoint CentreOfCell(Cell cell) const {
        const TRect r = board->CellRect(cell.Col, cell.Row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

// The floor: an empty window of the same size, shown, as the baseline program shows it.
struct EmptyWindow {
    QWidget window;
    EmptyWindow() {
        window.resize(1008, 516);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
};

void BM_CreateForm(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto* form = new TForm1();
        const auto end = Clock::now();
        benchmark::DoNotOptimize(form);
        delete form;
        state.SetIterationTime(Seconds(start, end));
    }
}

// The whole window painted once, every widget in it once, as the window system's backing store
// receives it at a change of the whole window. (repaint() of the window itself paints nothing
// here: Qt leaves out what opaque children cover, and the controls' client covers it all.)
void BM_FullRender(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    if (g.form->devicePixelRatioF() != 1.0) {
        state.SkipWithError("the device pixel ratio is not 1");
        return;
    }
    QImage image(g.form->size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    for (auto _ : state) {
        g.form->render(&image);
        benchmark::ClobberMemory();
    }
}

// The same at the largest zoom, the whole designed area (larger than the offscreen screen, so
// the client itself, not the window that scrolls it): the letters are past the glyph cache's size.
void BM_FullRenderAt300(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    g.form->SetZoom(TZoom::FromPercent(300));
    QWidget* client = g.form->Client();
    QImage image(client->size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    for (auto _ : state) {
        client->render(&image);
        benchmark::ClobberMemory();
    }
    g.form->SetZoom(TZoom());
}

void BM_EmptyWindowRender(benchmark::State& state) {
    EmptyWindow e;
    QImage image(e.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        e.window.render(&image);
        benchmark::ClobberMemory();
    }
}

void BM_BoardRepaint(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    // The cells are painted on the viewport; the board itself draws only its border.
    const QList<QWidget*> parts = {g.board, g.board->viewport()};
    for (auto _ : state) {
        for (QWidget* w : parts)
            w->update();
        g.board->repaint();
    }
}

// One step of View > Zoom In or Zoom Out, to the window drawn anew: every control placed, its
// font and edge zoomed, the window resized and every widget painted once, as after a change of
// the whole window. The steps go up from 100 % to 200 % and down again.
void BM_ZoomStep(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    static const int steps[] = {110, 125, 150, 175, 200, 175, 150, 125, 110, 100};
    size_t next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        g.form->SetZoom(TZoom::FromPercent(steps[next]));
        QImage image(g.form->size(), QImage::Format_ARGB32_Premultiplied);
        g.form->render(&image);
        const auto end = Clock::now();
        benchmark::ClobberMemory();
        state.SetIterationTime(Seconds(start, end));
        next = (next + 1) % std::size(steps);
    }
    g.form->SetZoom(TZoom());
}

// The folder whose record New Puzzle reads (--record-folder); a fresh one when not given.
QString recordFolder;

// Game > New Puzzle pressed: the record read, a number drawn and its puzzle opened on the board,
// as far as the press's handler goes (the repaint follows in the event loop). The record is kept
// from here on, as the game keeps it; so this runs last. The built-in puzzle comes back after.
void BM_NewPuzzle(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    QTemporaryDir fresh;
    g.form->Game().OpenRecordIn(recordFolder.isEmpty() ? fresh.path() : recordFolder);
    auto* newPuzzle = g.form->findChild<QAction*>(QStringLiteral("NewPuzzleAction"));
    auto* builtIn = g.form->findChild<QAction*>(QStringLiteral("BuiltInPuzzleAction"));
    if (!newPuzzle || !builtIn) {
        state.SkipWithError("the window lacks NewPuzzleAction or BuiltInPuzzleAction");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        newPuzzle->trigger();
        const auto end = Clock::now();
        state.SetIterationTime(Seconds(start, end));
        QCoreApplication::processEvents();
    }
    builtIn->trigger();
    QCoreApplication::processEvents();
}

// The pointer sweeps the board row by row, a few pixels a step, over accepting and refusing
// cells alike, as a player's hand does while looking for a space.
void BM_DragMoveOverBoard(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    g.Reset();
    TBlock* block = g.form->Blocks[3];
    std::vector<QPoint> path;
    const int w = g.board->viewport()->width();
    const int h = g.board->viewport()->height();
    for (int y = 5; y < h - 5; y += 17)
        for (int x = 3; x < w - 3; x += 3)
            path.emplace_back(x, y);
    if (!g.PickUp(block, state))
        return;
    g.MoveTo(block, path.front());
    if (DragTarget() != g.board) {
        state.SkipWithError("the drag did not reach the board");
        g.Reset();
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        g.MoveTo(block, path[i]);
        if (++i == path.size())
            i = 0;
    }
    if (DragTarget() != g.board)
        state.SkipWithError("the drag left the board");
    g.Reset();
}

// Block 3 ("AD") onto cell (4, 0) of lying space 0: accepted, snapped, solved test run.
void BM_AcceptedDrop(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    g.Reset();
    TBlock* block = g.form->Blocks[3];
    const QPoint target = g.CentreOfCell({4, 0});
    for (auto _ : state) {
        if (!g.PickUp(block, state))
            break;
        g.MoveTo(block, target);
        const auto start = Clock::now();
        g.ReleaseAt(block, target);
        const auto end = Clock::now();
        state.SetIterationTime(Seconds(start, end));
        if (block->PlacedSpace() < 0) {
            state.SkipWithError("the drop was refused");
            break;
        }
        g.Reset();
    }
    g.Reset();
}

// Seven blocks placed by hints, the eighth dropped on its space: the winning drop and its message.
void BM_WinningDrop(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    g.Reset();
    for (auto _ : state) {
        for (int i = 0; i < BlockCount - 1; ++i)
            QTest::mouseClick(g.hintBtn, Qt::LeftButton);
        TBlock* last = nullptr;
        for (TBlock* b : g.form->Blocks)
            if (b->PlacedSpace() < 0)
                last = b;
        if (!last) {
            state.SkipWithError("seven hints left no block unplaced");
            break;
        }
        const QPoint target = g.CentreOfCell(
            FirstCellOfSpace(g.form->Session().CurrentPuzzle().Template, last->CorrectSpace));
        QCoreApplication::processEvents();
        if (!g.PickUp(last, state))
            break;
        g.MoveTo(last, target);
        const int before = messagesShown;
        const auto start = Clock::now();
        g.ReleaseAt(last, target);
        const auto end = Clock::now();
        state.SetIterationTime(Seconds(start, end));
        if (messagesShown != before + 1) {
            state.SkipWithError("the winning drop showed no message");
            break;
        }
        g.Reset();
    }
    g.Reset();
}

void BM_HintClick(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    g.Reset();
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::mouseClick(g.hintBtn, Qt::LeftButton);
        const auto end = Clock::now();
        state.SetIterationTime(Seconds(start, end));
        g.Reset();
    }
}

// Every block placed: the click only counts and tells the player through the message box.
void BM_HintClickSolved(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    g.Reset();
    for (int i = 0; i < BlockCount; ++i)
        QTest::mouseClick(g.hintBtn, Qt::LeftButton);
    QCoreApplication::processEvents();
    const int before = messagesShown;
    for (auto _ : state)
        QTest::mouseClick(g.hintBtn, Qt::LeftButton);
    if (messagesShown == before)
        state.SkipWithError("a hint on the solved puzzle showed no message");
    g.Reset();
}

// Keeping the game in play after a step, the file holding as many games as it keeps: what every
// step adds to its handler.
void BM_KeepGame(benchmark::State& state) {
    Game& g = Game::Get();
    if (!g.Ready(state))
        return;
    QTemporaryDir dir;
    SavedGames games(dir.path());
    games.Load();
    std::vector<GameSession> played;
    for (int n = 1; n <= 2 * SavedGames::KeptGames; ++n) {
        const PuzzleId id = n <= SavedGames::KeptGames
                                ? PuzzleId{PuzzleKind::Numbered, n, {}}
                                : PuzzleId{PuzzleKind::Daily, 0, DateOfDay(20000 + n)};
        GameSession game(id);
        const auto step = game.Drop(0, game.CurrentPuzzle().Solution[0]);
        game.GoTo(step->After, step->Kind, true, {2026, 12, 25}, 0);
        played.push_back(game);
        games.Keep(game, 0);
    }
    int i = 0;
    for (auto _ : state) {
        const GameSession& next = played[size_t(i) % played.size()];
        games.Keep(next, ++i);
    }
    if (games.Pending())
        state.SkipWithError("the games were not written");
}

int repetitions = 7;

// Benchmarks whose every iteration rebuilds its state untimed run a fixed number of times: left
// to the timed minimum, the untimed part would take minutes. --smoke runs everything once.
void RegisterAll(bool smoke) {
    struct Entry {
        const char* name;
        void (*fn)(benchmark::State&);
        bool manualTime;
        int iterations; // 0: as many as the minimum time needs
    };
    const Entry entries[] = {
        {"BM_CreateForm", BM_CreateForm, true, 0},
        {"BM_FullRender", BM_FullRender, false, 0},
        {"BM_FullRenderAt300", BM_FullRenderAt300, false, 0},
        {"BM_EmptyWindowRender", BM_EmptyWindowRender, false, 0},
        {"BM_BoardRepaint", BM_BoardRepaint, false, 0},
        {"BM_DragMoveOverBoard", BM_DragMoveOverBoard, false, 0},
        {"BM_AcceptedDrop", BM_AcceptedDrop, true, 2000},
        {"BM_WinningDrop", BM_WinningDrop, true, 300},
        {"BM_HintClick", BM_HintClick, true, 2000},
        {"BM_HintClickSolved", BM_HintClickSolved, false, 0},
        {"BM_KeepGame", BM_KeepGame, false, 0},
        {"BM_ZoomStep", BM_ZoomStep, true, 200},
        {"BM_NewPuzzle", BM_NewPuzzle, true, 200},
    };
    if (smoke)
        repetitions = 1;
    for (const Entry& e : entries) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(e.name, e.fn);
        b->Unit(benchmark::kMicrosecond)->Repetitions(repetitions);
        if (e.manualTime)
            b->UseManualTime();
        if (smoke)
            b->Iterations(1);
        else if (e.iterations > 0)
            b->Iterations(e.iterations);
    }
}

// Keeps the console report and remembers each benchmark's median time per iteration.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medianMicros;
    std::map<std::string, std::string> errors;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string family = r.run_name.function_name;
            if (r.error_occurred)
                errors[family] = r.error_message;
            else if ((r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") ||
                     (r.run_type == Run::RT_Iteration && r.repetitions <= 1))
                medianMicros[family] = r.GetAdjustedRealTime() *
                                       benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                                       benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }
};

struct Row {
    const char* measure;
    const char* game;
    const char* baseline; // nullptr: no baseline
    double goalMicros;    // 0: no goal
    const char* goal;
};

// Said after each measure's name, e.g. ", with a decade's record".
std::string labelSuffix;

void PrintRows(const TableReporter& r) {
    const Row rows[] = {
        {"Build TForm1 to the end of FormCreate", "BM_CreateForm", nullptr, 0, "-"},
        {"Full repaint of the window, every widget once, render() into a QImage, DPR 1",
         "BM_FullRender", "BM_EmptyWindowRender", 1000, "< 1 ms"},
        {"Full repaint of the designed area at 300 %, render() into a QImage, DPR 1",
         "BM_FullRenderAt300", nullptr, 8000, "< 8 ms"},
        {"Board repaint", "BM_BoardRepaint", nullptr, 0, "-"},
        {"Pointer move over the board during a drag", "BM_DragMoveOverBoard", nullptr, 20,
         "< 20 us"},
        {"Accepted drop with its solved test", "BM_AcceptedDrop", nullptr, 0, "-"},
        {"Winning drop, message through its hook", "BM_WinningDrop", nullptr, 0, "-"},
        {"Hint click (places a missing block)", "BM_HintClick", nullptr, 0, "-"},
        {"Hint click on a solved puzzle, message through its hook", "BM_HintClickSolved", nullptr,
         0, "-"},
        {"Keeping the game in play after a step, 64 games kept", "BM_KeepGame", nullptr, 5000,
         "< 5 ms"},
        {"New Puzzle pressed, to its puzzle on the board", "BM_NewPuzzle", nullptr, 2000,
         "< 2 ms"},
        {"A zoom step, 100 to 200 % and back, to the window painted anew", "BM_ZoomStep", nullptr,
         16000, "< 16 ms"},
    };
    auto figure = [&r](const char* name, double& value) -> std::string {
        const auto it = r.medianMicros.find(name);
        if (it == r.medianMicros.end()) {
            const auto e = r.errors.find(name);
            return e == r.errors.end() ? "not run" : "error: " + e->second;
        }
        value = it->second;
        char buf[64];
        if (value >= 1000)
            std::snprintf(buf, sizeof buf, "%.2f ms", value / 1000);
        else
            std::snprintf(buf, sizeof buf, "%.2f us", value);
        return buf;
    };
    for (const Row& row : rows) {
        if (!r.medianMicros.count(row.game) && !r.errors.count(row.game))
            continue; // left out by a filter
        double game = 0, base = 0;
        const std::string g = figure(row.game, game);
        const std::string b = row.baseline ? figure(row.baseline, base) : "-";
        char ratio[32] = "-";
        if (game > 0 && base > 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", game / base);
        const char* met = "-";
        if (row.goalMicros > 0)
            met = game <= 0 ? "**no**" : game < row.goalMicros ? "yes" : "**no**";
        std::printf("| %s%s (median of %d) | %s | %s | %s | %s | %s |\n", row.measure,
                    labelSuffix.c_str(), repetitions,
                    g.c_str(), b.c_str(), ratio, row.goal, met);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool tableRows = false;
    bool smoke = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table-rows") == 0)
            tableRows = true;
        else if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (std::strcmp(argv[i], "--record-folder") == 0 && i + 1 < argc)
            recordFolder = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--label") == 0 && i + 1 < argc)
            labelSuffix = std::string(", ") + argv[++i];
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    RegisterAll(smoke);
    QApplication app(n, args.data());
    SetMessageBoxHook([](const QString&, const QString&) { ++messagesShown; });

    TableReporter reporter;
    if (tableRows)
        reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (tableRows)
        PrintRows(reporter);
    Game::Instance().reset();
    benchmark::Shutdown();
    return reporter.errors.empty() ? 0 : 1;
}
