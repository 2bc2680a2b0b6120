// Baseline.cpp: the floor Qt sets: an empty window of the game's client size, shown and painted.
//
//   wendlow_baseline                     the empty window (start-up comparison)
//   wendlow_baseline --focused-text-box  the same window with one focused text box, so its
//                                        idle cost is the text cursor's blink and nothing else
//   wendlow_baseline --text-line         the same window with one line of text: the start-up
//                                        floor once the toolkit's font system is loaded
#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    bool textBox = false;
    bool textLine = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--focused-text-box") == 0)
            textBox = true;
        else if (std::strcmp(argv[i], "--text-line") == 0)
            textLine = true;
    }

    QApplication app(argc, argv);
    QWidget window;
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
