// GameDialogs.cpp: the Help menu's dialogs and the number asked for by Choose Puzzle.
#include "ui/GameDialogs.h"

#include "desktop/MessageBox.h"
#include "puzzle/Generator.h"

#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>

QString HowToPlayText() {
    return QStringLiteral(
        "<p>Eight blocks carry two letters each, four lying and four standing. Drag them onto "
        "the template, lying blocks onto lying spaces and standing blocks onto standing ones, "
        "until common words read across and down. Each block is used exactly once, and none "
        "needs turning.</p>"
        "<p>To take a block off, drag it onto the bare window. <b>Hint</b> takes a wrongly "
        "placed block off, or, when none lies wrong, puts a missing one in its place. "
        "<b>Start Over</b> sends every block home.</p>"
        "<p>With the keyboard: Tab to a block, Space or Enter picks it up, the arrow keys move "
        "its outline, Enter drops it, Escape lets it go; Delete sends a placed block home.</p>"
        "<p>Every move can be taken back with Undo (%1) and made again with Redo (%2). "
        "%3 starts a new puzzle, %4 the puzzle of the day, which is the same for every player "
        "on that date. The clock starts with the first move; P pauses it and hides the letters "
        "until you play on. %5 (Settings, Show Menu Bar) hides or shows the menu bar; while it is "
        "hidden, a right-click on the bare window offers its menus.</p>")
        .arg(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
             QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText),
             QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText),
             QKeySequence(Qt::CTRL | Qt::Key_D).toString(QKeySequence::NativeText),
             QKeySequence(Qt::CTRL | Qt::Key_M).toString(QKeySequence::NativeText));
}

QString AboutText() {
    return QStringLiteral(
        "<p><b>Wendlow %1</b>, a word-block puzzle.</p>"
        "<p>Besides the built-in puzzle, puzzles of its own numbered from %2 to %3.</p>"
        "<p>The words come from SCOWL (Spell Checker Oriented Word Lists, size 35) through "
        "Debian's <i>wamerican-small</i>, copyright 2000-2011 Kevin Atkinson and others, "
        "used under SCOWL's permissive licence: permission to use, copy, modify, distribute "
        "and sell the word lists is granted without fee, provided that the copyright notice "
        "and that permission notice appear in all copies. The notices come with the game's "
        "sources in <tt>puzzle/words/SCOWL-COPYRIGHT</tt>.</p>"
        "<p>Built with Qt %4 under the GNU LGPL version 3.</p>")
        .arg(QLatin1String(WENDLOW_VERSION))
        .arg(FirstPuzzleNumber)
        .arg(QLocale(QLocale::English).toString(LastPuzzleNumber))
        .arg(QLatin1String(qVersion()));
}

void ShowHowToPlay(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("How to Play"), HowToPlayText(),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void ShowAbout(QWidget* parent) {
    QMessageBox::about(parent, QStringLiteral("About Wendlow"), AboutText());
}

std::optional<int32_t> AskPuzzleNumber(QWidget* parent, int32_t current) {
    bool ok = false;
    const int number = QInputDialog::getInt(
        parent, QStringLiteral("Choose Puzzle"),
        QStringLiteral("Puzzle number, from %1 to %2:")
            .arg(FirstPuzzleNumber)
            .arg(QLocale(QLocale::English).toString(LastPuzzleNumber)),
        current >= FirstPuzzleNumber ? current : FirstPuzzleNumber, FirstPuzzleNumber,
        LastPuzzleNumber, 1, &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<int32_t>(number);
}
