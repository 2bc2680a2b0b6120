// SPDX-License-Identifier: GPL-3.0-or-later
// Wendlow.cpp: the program: seeds the hint's generator, opens the game's window on the puzzle
// asked for, with the player's record and settings, and runs the event loop until it closes.
#include "desktop/DesktopAppearance.h"
#include "desktop/DesktopIdentity.h"
#include "desktop/MessageBox.h"
#include "desktop/SessionEnd.h"
#include "play/GameController.h"
#include "puzzle/Random.h"
#include "ui/CommandLine.h"
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>
#include <memory>

#ifdef _WIN32
#include "platform/win/WinCalls.h"
#endif

namespace {
constexpr int DesktopAnswerWaitMs = 1000;
} // namespace

int main(int argc, char* argv[]) {
    // Before Qt opens anything: help, version and mistakes end here, with no window.
    const CommandLine request = ParseCommandLine(ArgumentsOf(argc, argv));
    if (!request.Play) {
#ifdef _WIN32
        // Only here: a game attached to a console would end when the console closes.
        PrintToParentConsole();
#endif
        return Report(request);
    }
    // One layout pixel is one device-independent pixel; at other device pixel ratios Qt scales
    // the whole window, cells and drawing offsets included, by the exact ratio.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    // What is kept between runs is found by the game's own names, whatever its file is called;
    // the desktop entry's id ties the windows to it.
    QCoreApplication::setOrganizationName(QStringLiteral("Wendlow"));
    QCoreApplication::setApplicationName(QStringLiteral("Wendlow"));
    QGuiApplication::setDesktopFileName(DesktopEntryId());
    const QString recordFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    auto settings = std::make_unique<QSettings>();
    // The title labels the message boxes; it comes from the program file's own name, and from
    // here on it is the application's name.
    QString programFile = QCoreApplication::applicationFilePath();
    if (programFile.isEmpty() && argc > 0)
        programFile = QString::fromLocal8Bit(argv[0]);
    SetApplicationTitle(ApplicationTitleFromPath(programFile));
    UseDesktopIdentity();

    Randomize();
    // One style on every platform, which draws every look's palette as given; the desktop's
    // wish is read before the game puts its own palette on the application.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    DesktopAppearance desktop;
    // A portal the bus starts for us takes a moment; longer, the window opens in the palette's
    // wish and changes when the answer comes.
    desktop.WaitForFirstAnswers(DesktopAnswerWaitMs);
    // The game, then its window, built and wired to it; then the game opens its settings, the
    // record and the games, and the window shows what they hold as they are read.
    GameController game;
    game.Begin(PuzzleId{});
    TForm1 window(game);
    window.SetDesktopWish(desktop.Wish());
    QObject::connect(&desktop, &DesktopAppearance::WishChanged, &window, &TForm1::SetDesktopWish);
    game.OpenSettings(std::move(settings));
    game.OpenRecordIn(recordFolder);
    // A puzzle asked for goes on where it was left; with none asked for, the game last in play.
    game.OpenGamesIn(recordFolder);
    if (request.NewPuzzle) {
        // A grade asked for holds for this run; the choice kept in the settings stays.
        if (request.NewGrade)
            window.ChooseGradeForThisRun(request.NewGrade);
        window.ShowPuzzle(game.DrawNewPuzzleNumber());
    } else if (request.Daily)
        window.ShowDailyPuzzle(request.DailyDate);
    else if (request.PuzzleNumber != 0)
        window.ShowPuzzle(request.PuzzleNumber);
    else
        game.ContinueLastGame();
    window.ShowAsRequested();
#ifdef _WIN32
    const auto titleBar = [&window](Look look) {
        AskDarkTitleBar(reinterpret_cast<void*>(window.winId()),
                        look == Look::Dark || look == Look::HighContrastDark);
    };
    QObject::connect(&window, &TForm1::LookChanged, &window, titleBar);
    titleBar(window.CurrentLook());
#endif
    // The icon is compiled in by the packaging resources where they are built.
    UseApplicationIconAfterFirstFrame(&window);
    // A logout's signal, the session's end and the display's loss end the game as its close does.
    SessionEnd sessionEnd(
        [&window, &game] {
            game.SessionEnding();
            window.close();
            game.Close();
            QCoreApplication::quit();
        },
        [&game] {
            game.Close();
            game.FlushKept(GameController::ExitWaitMs);
        },
        [&game] {
            game.Close();
            game.EndKeeping(GameController::ExitWaitMs);
        });
    const int code = app.exec();
    sessionEnd.Ended();
    // Once the window has gone: one wait, at most a second, for what is still being written.
    game.EndKeeping(GameController::ExitWaitMs);
    return code;
}
