// Wendlow.cpp: the program: seeds the hint's generator, opens the game's window and runs the
// event loop until the window closes.
#include "platform/DesktopIdentity.h"
#include "platform/MessageBox.h"
#include "puzzle/Random.h"
#include "ui/CommandLine.h"
#include "ui/U_Wendlow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before Qt opens anything: help, version and mistakes end here, with no window.
    const CommandLine request = ParseCommandLine(ArgumentsOf(argc, argv));
    if (!request.Play)
        return Report(request);
    // One layout pixel is one device-independent pixel; at other device pixel ratios Qt scales
    // the whole window, cells and drawing offsets included, by the exact ratio.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    // The title labels the message boxes; it comes from the program file's own name.
    QString programFile = QCoreApplication::applicationFilePath();
    if (programFile.isEmpty() && argc > 0)
        programFile = QString::fromLocal8Bit(argv[0]);
    SetApplicationTitle(ApplicationTitleFromPath(programFile));
    UseDesktopIdentity();

    Randomize();
    TForm1 window(request.NewPuzzle ? DrawPuzzleNumber() : request.PuzzleNumber);
    window.ShowAsRequested();
    // The icon is compiled in by the packaging resources where they are built.
    UseApplicationIconAfterFirstFrame(&window);
    return app.exec();
}
