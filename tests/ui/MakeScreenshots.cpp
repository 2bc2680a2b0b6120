// SPDX-License-Identifier: GPL-3.0-or-later
// MakeScreenshots.cpp: the pictures of the docs and the AppStream metadata, made by the real
// window offscreen: the built-in puzzle mid-game and a puzzle of another shape. With --compare
// it says whether the pictures in a folder are still those the window shows.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowPlay.h"
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

namespace {

// A puzzle of another template than the built-in one, as the docs show it.
constexpr int32_t ShapesPuzzle = 121464;

// The window on `number` (0: the built-in puzzle) with `blocks` dropped on their spaces.
QImage Picture(int32_t number, std::initializer_list<int> blocks) {
    TForm1 form;
    if (!ShowActive(form))
        return {};
    if (number != 0)
        form.ShowPuzzle(number);
    // The clock stands, so that however slowly the moves go the picture shows 0:00.
    form.Game().SetActivity({false, false, false});
    for (int block : blocks)
        DropBlockOn(form, block, form.Blocks[block]->CorrectSpace);
    // The status bar's labels take their new texts' widths before the picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--compare"))) {
        std::fputs("usage: make_screenshots FOLDER [--compare DOCS]\n", stderr);
        return 2;
    }
    const QDir out(args[1]);
    const std::pair<const char*, QImage> pictures[] = {
        {"screenshot.png", Picture(0, {4, 6, 3, 2})},
        {"screenshot-shapes.png", Picture(ShapesPuzzle, {6, 5})},
    };
    int status = 0;
    for (const auto& [name, picture] : pictures) {
        const QString file = QLatin1String(name);
        if (picture.isNull() || !picture.save(out.filePath(file))) {
            std::fprintf(stderr, "cannot make %s\n", name);
            return 1;
        }
        if (args.size() == 4 &&
            QImage(QDir(args[3]).filePath(file)).convertToFormat(QImage::Format_RGB32) != picture) {
            std::fprintf(stderr, "%s is not what the window shows now: run scripts/make-screenshots.sh\n",
                         qPrintable(QDir(args[3]).filePath(file)));
            status = 1;
        }
    }
    return status;
}
