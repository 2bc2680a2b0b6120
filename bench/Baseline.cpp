// SPDX-License-Identifier: GPL-3.0-or-later
// Baseline.cpp: the floors Qt sets: windows of the game's client size, shown and painted.
//
//   wendlow_baseline                     the empty window (a start-up diagnostic)
//   wendlow_baseline --focused-text-box  the same window with one focused text box, so its
//                                        idle cost is the text cursor's blink and nothing else
//   wendlow_baseline --text-line         the same window with one line of text in a label, in
//                                        the application's default font
//   wendlow_baseline --painted-line      the same window painting one line of Arial 17 px with
//                                        QPainter, then one black pixel where the game's board
//                                        outline starts: the start-up floor of a window that
//                                        shows text, timed to that pixel as the game is
//   wendlow_baseline --main-window       a main window with the game's menus and status bar
//                                        around that painted line: the floor of the game's
//                                        kind of window, its start-up comparison
#include "bench/MainWindowFloor.h"
#include "bench/PaintedLine.h"

#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QWidget>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    bool textBox = false;
    bool textLine = false;
    bool paintedLine = false;
    bool mainWindow = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--focused-text-box") == 0)
            textBox = true;
        else if (std::strcmp(argv[i], "--text-line") == 0)
            textLine = true;
        else if (std::strcmp(argv[i], "--painted-line") == 0)
            paintedLine = true;
        else if (std::strcmp(argv[i], "--main-window") == 0)
            mainWindow = true;
    }

    QApplication app(argc, argv);
    if (mainWindow) {
        MainWindowFloor floor;
        floor.show();
        return app.exec();
    }
    const std::unique_ptr<QWidget> made =
        paintedLine ? std::make_unique<PaintedLine>() : std::make_unique<QWidget>();
    QWidget& window = *made;
    window.setWindowTitle(QStringLiteral("wendlow_baseline"));
    window.resize(1008, 516);
    if (textBox) {
        // The game's kind of text box where its first one stands, so the blinking cursor
        // repaints the same kind of widget over the same area.
        auto* edit = new QTextEdit(&window);
        edit->setGeometry(28, 28, 412, 405);
        edit->setFocus();
    }
    if (textLine) {
        auto* label = new QLabel(QStringLiteral("An empty window with one line of text"), &window);
        label->setGeometry(0, 493, 1008, 23);
    }
    window.show();
    return app.exec();
}
