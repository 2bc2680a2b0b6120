// SPDX-License-Identifier: GPL-3.0-or-later
// StartupProfile.cpp: where the game's start-up time goes, phase by phase, in its own process.
//
//   wendlow_startup_profile [--runs N]
// Starts itself 3 N times (default N = 30) on the display in DISPLAY, the game's start-up, the
// main window floor's (bench/Baseline.cpp --main-window) and the plain painted-line window's
// (--painted-line) in turn. Each child reads the clock
// between the steps, quits as soon as its first frame has been flushed to the window system and
// reports the phases; the parent prints each phase's median as rows of the bench table. The
// first stamp is taken just before fork, as ProcessBench times a start. The game's steps are
// Wendlow.cpp's, in this program, so the icon is read from the same resource.
#include "bench/MainWindowFloor.h"
#include "bench/PaintedLine.h"
#include "desktop/DesktopIdentity.h"
#include "desktop/MessageBox.h"
#include "puzzle/Random.h"
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

struct Stamp {
    const char* phase;
    double at;
};
std::vector<Stamp> stamps;
void Mark(const char* phase) {
    stamps.push_back({phase, NowMs()});
}

// Sees the window system's first expose of the top-level window, which paints it and ends with
// the flush of the backing store to the window.
class ProfiledApplication : public QApplication {
  public:
    using QApplication::QApplication;
    QWidget* top = nullptr;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!top || done_)
            return QApplication::notify(receiver, event);
        // The first expose of the window paints every widget into the backing store and flushes
        // it to the window.
        const bool first = receiver == top->windowHandle() && event->type() == QEvent::Expose &&
                           top->windowHandle()->isExposed();
        if (first)
            Mark("event loop to the first paint (map, expose)");
        const bool result = QApplication::notify(receiver, event);
        if (first) {
            done_ = true;
            Mark("first paint and flush");
            QTimer::singleShot(0, this, &QApplication::quit);
        }
        return result;
    }

  private:
    bool done_ = false;
};

// What a child starts: the game, or one of the floors it is compared with.
enum class Start { Game, MainWindow, PaintedLine };
constexpr int StartCount = 3;

// The phases, in order; the floors have no desktop identity.
const char* const Phases[] = {
    "exec, shared libraries, static initialisers",
    "QApplication: X connection, platform plugin, input context",
    "desktop entry id (the icon follows the first frame)",
    "building the window (game: TForm1, fonts, text boxes, blocks, menus, status bar)",
    "show(): polish, pending resizes, native window, map",
    "event loop until the first expose",
    "first paint of every widget and flush to the window",
};
constexpr int PhaseCount = int(sizeof Phases / sizeof Phases[0]);

// Shows a floor's window as Baseline.cpp does and runs to its first flushed frame.
void RunFloor(ProfiledApplication& app, QWidget& window) {
    Mark(Phases[3]);
    app.top = &window;
    window.show();
    Mark(Phases[4]);
    app.exec();
}

int Child(int argc, char** argv, Start start, double forkedAt) {
    stamps.push_back({"fork", forkedAt});
    Mark(Phases[0]);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    ProfiledApplication app(argc, argv);
    Mark(Phases[1]);
    if (start == Start::MainWindow) {
        Mark(Phases[2]);
        MainWindowFloor window;
        RunFloor(app, window);
    } else if (start == Start::PaintedLine) {
        Mark(Phases[2]);
        PaintedLine window;
        window.setWindowTitle(QStringLiteral("wendlow_baseline"));
        window.resize(1008, 516);
        RunFloor(app, window);
    } else {
        // As Wendlow.cpp does it.
        SetApplicationTitle(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));
        UseDesktopIdentity();
        Mark(Phases[2]);
        Randomize();
        TForm1 window;
        Mark(Phases[3]);
        app.top = &window;
        window.ShowAsRequested();
        UseApplicationIconAfterFirstFrame(&window);
        Mark(Phases[4]);
        app.exec();
    }
    // The last two stamps come from the application's notify().
    for (size_t i = 1; i < stamps.size(); ++i)
        std::printf("%.4f\n", stamps[i].at - stamps[i - 1].at);
    return 0;
}

// One start of this program as a child: its phase times, or none.
std::vector<double> RunChild(const char* self, Start start) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    char at[64];
    std::snprintf(at, sizeof at, "%.6f", NowMs());
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::vector<char*> args{const_cast<char*>(self), const_cast<char*>("--forked-at"), at};
        if (start == Start::MainWindow)
            args.push_back(const_cast<char*>("--main-window"));
        else if (start == Start::PaintedLine)
            args.push_back(const_cast<char*>("--painted-line"));
        args.push_back(nullptr);
        execv("/proc/self/exe", args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(n));
    close(out[0]);
    waitpid(pid, nullptr, 0);
    std::vector<double> phases;
    for (const char* p = text.c_str(); *p;) {
        char* end = nullptr;
        phases.push_back(std::strtod(p, &end));
        if (end == p)
            break;
        p = end;
        while (*p == '\n')
            ++p;
    }
    if (int(phases.size()) != PhaseCount)
        return {};
    return phases;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    Start start = Start::Game;
    int runs = 30;
    const char* forkedAt = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--main-window") == 0)
            start = Start::MainWindow;
        else if (std::strcmp(argv[i], "--painted-line") == 0)
            start = Start::PaintedLine;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--forked-at") == 0 && i + 1 < argc)
            forkedAt = argv[++i];
    }
    if (forkedAt)
        return Child(argc, argv, start, std::atof(forkedAt));

    // The three take turns, and which goes first rotates, so all see the same load.
    std::vector<double> phases[StartCount][PhaseCount];
    std::vector<double> totals[StartCount];
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < StartCount; ++k) {
            const int which = (run + k) % StartCount;
            const std::vector<double> got = RunChild(argv[0], Start(which));
            if (got.empty()) {
                std::fprintf(stderr, "wendlow_startup_profile: a child reported no phases\n");
                return 2;
            }
            double total = 0;
            for (int p = 0; p < PhaseCount; ++p) {
                phases[which][p].push_back(got[p]);
                total += got[p];
            }
            totals[which].push_back(total);
        }
    }
    const int game = int(Start::Game), floor = int(Start::MainWindow),
              line = int(Start::PaintedLine);
    for (int p = 0; p < PhaseCount; ++p)
        std::printf("| Start-up phase: %s (median of %d) | %.2f ms | %.2f ms | - | - | - |\n",
                    Phases[p], runs, Median(phases[game][p]), Median(phases[floor][p]));
    std::printf("| Start-up phases, sum (median of %d) | %.2f ms | %.2f ms | %.2f | - | - |\n",
                runs, Median(totals[game]), Median(totals[floor]),
                Median(totals[game]) / Median(totals[floor]));
    // What the bars cost: the plain window's phases beside the floor's.
    for (int p = 0; p < PhaseCount; ++p)
        std::printf("| Start-up phase of the plain window painting the line: %s (median of %d) | "
                    "- | %.2f ms | - | (diagnostic) | - |\n",
                    Phases[p], runs, Median(phases[line][p]));
    std::printf("| Start-up phases, sum, against the plain window painting the line (median of "
                "%d) | %.2f ms | %.2f ms | %.2f | (diagnostic) | - |\n",
                runs, Median(totals[game]), Median(totals[line]),
                Median(totals[game]) / Median(totals[line]));
    return 0;
}
