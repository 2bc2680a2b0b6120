// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibilityTest.cpp: what assistive technologies are told of the game, read in process.
#define QTEST_QPA_MOUSE_HANDLING
#include "desktop/MessageBox.h"
#include "desktop/Shell.h"
#include "puzzle/Generator.h"
#include "ui/Announcer.h"
#include "ui/GameAccessibility.h"
#include "ui/GameDialogs.h"
#include "ui/KeyboardPlay.h"
#include "ui/U_Wendlow.h"
#include "WindowActions.h"
#include "WindowPlay.h"

#include "FrameCallbacks.h"

#include <QAccessible>
#include <QStatusBar>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QString Read(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : QStringLiteral("<no interface>");
}

// The template's lines as the board serves them: where each lies and what it reads. A name
// reads both ("Row 1 across, columns 3 to 5: blank A D"); one that does not end in the line's
// reading is kept whole, and so matches no line's place.
QList<QPair<QString, QString>> Lines(QWidget* board) {
    QList<QPair<QString, QString>> lines;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QString name = iface->child(i)->text(QAccessible::Name);
        const QString reading = iface->child(i)->text(QAccessible::Description);
        if (name.endsWith(QStringLiteral(": ") + reading))
            name.chop(reading.size() + 2);
        lines.append({name, reading});
    }
    return lines;
}

// The board's description: the template's shape, then how far the board is filled.
QString Board(const char* filled) {
    return QStringLiteral("9 lines: 4 across, 5 down; ") + QLatin1String(filled);
}

QStringList Descriptions(QWidget* board) {
    QStringList descriptions;
    for (const auto& line : Lines(board))
        descriptions << line.second;
    return descriptions;
}

const QStringList LineNames = {
    "Row 1 across, columns 3 to 5", "Row 2 across, columns 1 to 5", "Row 3 across, columns 1 to 5",
    "Row 4 across, columns 1 to 3", "Column 1 down, rows 2 to 4",   "Column 2 down, rows 2 to 4",
    "Column 3 down, rows 1 to 4",   "Column 4 down, rows 1 to 3",   "Column 5 down, rows 1 to 3"};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;

    TBlock* Block(int i) const { return form_->Blocks[i]; }
    void DragTo(TBlock* block, QPoint to) {
        // The events go to the client area, not to the block, and both points are in its
        // coordinates. Pressing at the block's centre means that the centre is what ends up at
        // `to`.
        QTest::mousePress(form_->Client(), Qt::LeftButton, {}, block->geometry().center());
        QTest::mouseMove(form_->Client(), to);
        QTest::mouseRelease(form_->Client(), Qt::LeftButton, {}, to);
    }
    QPoint BoardCell(int col, int row) const {
        // Cells are 51 pixels apart and 25 reaches about the middle of one: cell (4, 0) gives 4 *
        // 51 + 25 = 229 across and 25 down from the board's corner.
        return form_->Board->geometry().topLeft() + QPoint(col * 51 + 25, row * 51 + 25);
    }

  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        // Waiting here keeps a test from sending mouse events to a window that is not yet on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        // Callbacks still on their way have to arrive while the form exists, so this comes before
        // the reset.
        LetFrameCallbacksArrive();
        form_.reset();
    }

    // The status bar's figures read as they show, caption and value in one name. That a reader
    // is told of each change, the end-to-end accessibility group hears over the bus.
    void StatusBarReadsAsShown() {
        const struct {
            QLabel* Label;
            QString Caption;
        } figures[] = {{form_->PuzzleLabel(), "Puzzle"}, {form_->TimeLabel(), "Time"}};
        for (const auto& figure : figures) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(figure.Label);
            QVERIFY2(iface, qPrintable(figure.Caption));
            QCOMPARE(iface->role(), QAccessible::StaticText);
            // The expected name is built from the label's present text, so this ties the two
            // together; the fixed strings below then pin the wording itself.
            QCOMPARE(iface->text(QAccessible::Name),
                     QStringLiteral("%1: %2").arg(figure.Caption, figure.Label->text()));
        }
        QCOMPARE(Read(form_->PuzzleLabel(), QAccessible::Name), QString("Puzzle: Built-in puzzle"));
        QCOMPARE(Read(form_->TimeLabel(), QAccessible::Name), QString("Time: 0:00"));
        // The number is chosen to be long enough to show the thousands separator in the spoken
        // name.
        form_->ShowPuzzle(12345);
        QCOMPARE(Read(form_->PuzzleLabel(), QAccessible::Name), QString("Puzzle: Puzzle 12,345, Hard"));
        form_->ShowDailyPuzzle(QDate(2026, 12, 20));
        QCOMPARE(Read(form_->PuzzleLabel(), QAccessible::Name),
                 QString("Puzzle: Puzzle of the day, 20 December 2026, Easy"));
        // The bar's passing messages read as the bar itself.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form_->statusBar());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        form_->Say(QStringLiteral("Solved in 2:14"));
        QCOMPARE(bar->text(QAccessible::Name), QString("Solved in 2:14"));
    }

    // Paused, a block reads as the eye sees it: hidden, where it lies, and why; playing on
    // brings its letters back.
    void PausedBlocksReadHidden() {
        DragTo(Block(3), BoardCell(4, 0));
        QCOMPARE(Block(3)->PlacedSpace(), 0);
        ActionOf(*form_, "PauseAction")->trigger();
        QVERIFY(form_->Paused());
        for (int i = 0; i < 8; ++i) {
            const QString name = Read(Block(i), QAccessible::Name);
            const QString description = Read(Block(i), QAccessible::Description);
            QVERIFY2(name == "Block, hidden", qPrintable(QStringLiteral("%1: %2").arg(i).arg(name)));
            QCOMPARE(description, QStringLiteral("%1, %2, the game is paused")
                                      .arg(i < 4 ? "lying" : "standing",
                                           i == 3 ? "on row 1, columns 4 and 5" : "at home"));
        }
        ActionOf(*form_, "PauseAction")->trigger();
        QVERIFY(!form_->Paused());
        QCOMPARE(Read(Block(3), QAccessible::Name), QString("Block A D"));
        QCOMPARE(Read(Block(3), QAccessible::Description), QString("lying, on row 1, columns 4 and 5"));
    }

    void RolesAndNames() {
        const struct {
            int Block;
            QString Name;
            QString Description;
        } blocks[] = {
            {0, "Block O B", "lying, at home"},    {1, "Block E T", "lying, at home"},
            {2, "Block C R", "lying, at home"},    {3, "Block A D", "lying, at home"},
            {4, "Block D E", "standing, at home"}, {5, "Block D O", "standing, at home"},
            {6, "Block O T", "standing, at home"}, {7, "Block R Y", "standing, at home"},
        };
        for (const auto& b : blocks) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Block(b.Block));
            QVERIFY2(iface, qPrintable(b.Name));
            QCOMPARE(iface->role(), QAccessible::Button);
            QCOMPARE(iface->text(QAccessible::Name), b.Name);
            QCOMPARE(iface->text(QAccessible::Description), b.Description);
        }
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form_->Board);
        QCOMPARE(board->role(), QAccessible::Pane);
        QCOMPARE(board->text(QAccessible::Name), QString("Template"));
        QCOMPARE(board->text(QAccessible::Description), Board("0 of 8 spaces filled"));
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form_->StaticText1);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), form_->StaticText1->text());
        QCOMPARE(Read(form_->HintBtn, QAccessible::Name), QString("Hint"));
        QCOMPARE(Read(form_->Memo1, QAccessible::Name), QString("How to play"));
        QCOMPARE(Read(form_->Memo2, QAccessible::Name), QString("About the Hint button"));
        QCOMPARE(Read(form_->ResetBtn, QAccessible::Name), QString("Start over"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form_.get())->role(), QAccessible::Window);
    }

    // The change events themselves reach a reader only over a real accessibility bus; the
    // end-to-end accessibility group listens for them there.
    void DescriptionsFollowTheGame() {
        DragTo(Block(3), BoardCell(4, 0));
        QCOMPARE(Block(3)->PlacedSpace(), 0);
        QCOMPARE(Read(Block(3), QAccessible::Description), QString("lying, on row 1, columns 4 and 5"));
        QCOMPARE(Read(form_->Board, QAccessible::Description), Board("1 of 8 spaces filled"));
        for (int i : {0, 1, 2, 4, 5, 6, 7})
            QVERIFY2(Read(Block(i), QAccessible::Description).endsWith("at home"),
                     qPrintable(QString::number(i)));

        // A second block on the same space, over the pixel column that the first leaves bare,
        // fills no new space.
        DragTo(Block(1), BoardCell(3, 0) - QPoint(25, 0));
        QCOMPARE(Block(1)->PlacedSpace(), 0);
        QCOMPARE(Read(form_->Board, QAccessible::Description), Board("1 of 8 spaces filled"));

        DragTo(Block(3), QPoint(456, 470)); // the window background
        QCOMPARE(Read(Block(3), QAccessible::Description), QString("lying, at home"));

        form_->HintBtn->click(); // takes the wrong ET off
        QCOMPARE(Read(form_->Board, QAccessible::Description), Board("0 of 8 spaces filled"));
        form_->HintBtn->click(); // puts one block on its space
        QCOMPARE(Read(form_->Board, QAccessible::Description), Board("1 of 8 spaces filled"));
        form_->ResetBtn->click();
        QCOMPARE(Read(form_->Board, QAccessible::Description), Board("0 of 8 spaces filled"));
        for (int i = 0; i < 8; ++i)
            QVERIFY(Read(Block(i), QAccessible::Description).endsWith("at home"));
    }

    // The board's children are the template's lines in reading order, each named by where it
    // lies, reading its letters, and lying over its cells.
    void BoardServesItsLines() {
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form_->Board);
        QCOMPARE(board->childCount(), LineNames.size());
        const QRect boardRect = board->rect();
        for (int i = 0; i < board->childCount(); ++i) {
            QAccessibleInterface* line = board->child(i);
            QVERIFY2(line && line->isValid(), qPrintable(LineNames[i]));
            QCOMPARE(line->text(QAccessible::Name), LineNames[i] + ": " + line->text(QAccessible::Description));
            QCOMPARE(line->role(), QAccessible::ListItem);
            QCOMPARE(line->parent(), board);
            QCOMPARE(board->indexOfChild(line), i);
            // Found again as the same object, as a reader holds on to it.
            QCOMPARE(board->child(i), line);
            QVERIFY2(boardRect.contains(line->rect()), qPrintable(LineNames[i]));
        }
        // Row 2 across spans the board's width, one cell high; column 3 down its height.
        QCOMPARE(board->child(1)->rect().size(), QSize(5 * 51, 51));
        QCOMPARE(board->child(6)->rect().size(), QSize(51, 4 * 51));
        QCOMPARE(board->child(0)->text(QAccessible::Name),
                 QString("Row 1 across, columns 3 to 5: blank blank blank"));
        QCOMPARE(board->childAt(board->child(0)->rect().center().x(),
                                board->child(0)->rect().center().y()),
                 board->child(0));

        QCOMPARE(Descriptions(form_->Board),
                 (QStringList{"blank blank blank", "blank blank blank blank blank",
                              "blank blank blank blank blank", "blank blank blank",
                              "blank blank blank", "blank blank blank", "blank blank blank blank",
                              "blank blank blank", "blank blank blank"}));
        DragTo(Block(3), BoardCell(4, 0)); // AD
        DragTo(Block(4), BoardCell(2, 1)); // DE
        QCOMPARE(Descriptions(form_->Board),
                 (QStringList{"D A D", "blank blank E blank blank", "blank blank blank blank blank",
                              "blank blank blank", "blank blank blank", "blank blank blank",
                              "D E blank blank", "A blank blank", "D blank blank"}));
        QCOMPARE(Read(Block(4), QAccessible::Description), QString("standing, on column 3, rows 1 and 2"));
        QCOMPARE(board->child(6)->text(QAccessible::Name),
                 QString("Column 3 down, rows 1 to 4: D E blank blank"));
    }

    // A numbered puzzle's lines read its own words once it is solved, and the board says so.
    void NumberedPuzzleReadsItsWords() {
        SetMessageBoxHook([](const QString&, const QString&) {});
        for (const int32_t number : {7, 12345}) {
            form_->ShowPuzzle(number);
            QCOMPARE(Lines(form_->Board).size(), LineNames.size());
            SolveByDrops(*form_);
            const Puzzle puzzle = NumberedPuzzle(number);
            const SolvedBoard solved = SolvedBoardOf(puzzle);
            const auto lines = Lines(form_->Board);
            for (int i = 0; i < lines.size(); ++i) {
                QCOMPARE(lines[i].first, LineNames[i]);
                QString word = lines[i].second;
                word.remove(QLatin1Char(' '));
                QCOMPARE(word, QString::fromStdString(RunText(solved, TemplateRuns()[i])));
            }
            QCOMPARE(Read(form_->Board, QAccessible::Description), Board("8 of 8 spaces filled, solved"));
        }
        SetMessageBoxHook({});
    }

    // A full board that is wrong says so; its lines read what lies there.
    void FullBoardNotSolved() {
        const int spaces[] = {3, 2, 1, 0, 4, 5, 6, 7}; // OB and ET swapped
        for (int j = 0; j < BlockCount; ++j)
            DropBlockOn(*form_, j, spaces[j]);
        QCOMPARE(Read(form_->Board, QAccessible::Description), Board("8 of 8 spaces filled, not solved"));
        QCOMPARE(Descriptions(form_->Board)[2], QString("R E T O T"));
        QCOMPARE(Descriptions(form_->Board)[3], QString("Y O B"));
    }

    // Paused, the lines read hidden as the letters hide; playing on brings them back.
    void PausedLinesReadHidden() {
        DragTo(Block(3), BoardCell(4, 0));
        const QStringList shown = Descriptions(form_->Board);
        QCOMPARE(shown[0], QString("blank A D"));
        ActionOf(*form_, "PauseAction")->trigger();
        QCOMPARE(Descriptions(form_->Board), QStringList(LineNames.size(), QStringLiteral("hidden")));
        QCOMPARE(Lines(form_->Board)[0].first, LineNames[0]);
        ActionOf(*form_, "ReadBoardAction")->trigger();
        QCOMPARE(form_->statusBar()->currentMessage(), QString("The game is paused: the board is hidden."));
        ActionOf(*form_, "PauseAction")->trigger();
        QCOMPARE(Descriptions(form_->Board), shown);
    }

    // After every kind of step the status bar tells the lines through the block that moved, as
    // they read now; Start over says the template is empty.
    void StatusBarTellsEachStep() {
        QStringList boxes;
        SetMessageBoxHook([&](const QString&, const QString& text) { boxes << text; });
        QVERIFY(ShowActive(*form_));
        const auto byKeys = [&](int block, int rights) {
            Block(block)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
            for (int i = 0; i < rights; ++i)
                QTest::keyClick(form_->windowHandle(), Qt::Key_Right);
            QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
        };
        const QString adDde = "Row 1 across: D A D. Row 2 across: blank blank E blank blank. "
                              "Column 3 down: D E blank blank.";
        const QString obWrong = "Row 4 across: blank O B. Column 2 down: blank blank O. "
                                "Column 3 down: D E blank B.";
        const QString obGone = "Row 4 across: blank blank blank. Column 2 down: blank blank blank. "
                               "Column 3 down: D E blank blank.";
        const struct {
            const char* Step;
            std::function<void()> Make;
            QString Told;
        } steps[] = {
            {"a drop by the mouse", [&] { DragTo(Block(3), BoardCell(4, 0)); },
             "Row 1 across: blank A D. Column 4 down: A blank blank. Column 5 down: D blank blank."},
            {"a drop by keys", [&] { byKeys(4, 0); }, adDde},
            {"a wrong drop", [&] { DropBlockOn(*form_, 0, 3); }, obWrong},
            {"a hint taking the wrong block off", [&] { form_->HintBtn->click(); }, obGone},
            {"Undo", [&] { ActionOf(*form_, "UndoAction")->trigger(); }, obWrong},
            {"Redo", [&] { ActionOf(*form_, "RedoAction")->trigger(); }, obGone},
            {"sent home by keys", [&] { Block(4)->setFocus(Qt::TabFocusReason);
                                         QTest::keyClick(form_->windowHandle(), Qt::Key_Delete); },
             "Row 1 across: blank A D. Row 2 across: blank blank blank blank blank. "
             "Column 3 down: blank blank blank blank."},
            {"Start over", [&] { form_->ResetBtn->click(); }, "Start over: the template is empty."},
            {"Start over taken back", [&] { ActionOf(*form_, "UndoAction")->trigger(); },
             "Row 1 across: blank A D. Column 4 down: A blank blank. Column 5 down: D blank blank."},
            {"Start over on an empty board", [&] {
                 form_->ResetBtn->click();
                 form_->statusBar()->clearMessage();
                 form_->ResetBtn->click();
             }, "Start over: the template is empty."},
        };
        for (const auto& step : steps) {
            step.Make();
            const QString told = form_->statusBar()->currentMessage();
            QVERIFY2(told == step.Told, qPrintable(QStringLiteral("after %1 the bar says \"%2\", not \"%3\"")
                                                       .arg(step.Step, told, step.Told)));
            // The bar reads as its message.
            QCOMPARE(Read(form_->statusBar(), QAccessible::Name), step.Told);
        }
        // The last block, dropped: its lines, then how the game ended.
        SolveByDrops(*form_);
        QCOMPARE(boxes, QStringList{"Congratualtions, you did it!!"});
        const QString solved = form_->statusBar()->currentMessage();
        QVERIFY2(QRegularExpression("^Row 3 across: R O B O T\\. Row 4 across: Y E T\\. "
                                    "Column 1 down: C R Y\\. Solved in 0:[0-9][0-9]\\.$")
                     .match(solved).hasMatch(),
                 qPrintable(solved));
        SetMessageBoxHook({});
    }

    // Each step is announced once, as one message, whatever says it: the status bar's message,
    // or keyboard play's own words, or both in one.
    void EachStepIsAnnouncedOnce() {
        QStringList boxes;
        SetMessageBoxHook([&](const QString&, const QString& text) { boxes << text; });
        QVERIFY(ShowActive(*form_));
        // Told to the bridge whether or not a reader listens; over a real bus the end-to-end
        // groups hear it, Orca among them.
        auto* announcer = form_->findChild<TAnnouncer*>();
        QVERIFY(announcer);
        QStringList announced;
        connect(announcer, &TAnnouncer::announced, this, [&](const QString& text) {
            announced << text;
            // The notification object reads the message as it shows.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
            QCOMPARE(iface->role(), QAccessible::Notification);
            QCOMPARE(iface->text(QAccessible::Name), text);
        });
        const auto key = [&](int k) { QTest::keyClick(form_->windowHandle(), Qt::Key(k)); };
        const auto onBlock = [&](int block, std::vector<int> keys) {
            return [this, block, keys, key] {
                Block(block)->setFocus(Qt::TabFocusReason);
                for (int k : keys)
                    key(k);
            };
        };
        const auto bar = [this] { return form_->statusBar()->currentMessage(); };
        const QString readAll =
            "Row 1 across: blank blank blank. Row 2 across: blank blank blank blank blank. "
            "Row 3 across: blank blank blank blank blank. Row 4 across: blank blank blank. "
            "Column 1 down: blank blank blank. Column 2 down: blank blank blank. Column 3 down: "
            "blank blank blank blank. Column 4 down: blank blank blank. Column 5 down: blank "
            "blank blank. At home: O B lying, E T lying, C R lying, A D lying, D E standing, D O "
            "standing, O T standing, R Y standing.";
        const struct {
            const char* Step;
            std::function<void()> Make;
            std::function<QString()> Told;
        } steps[] = {
            {"a pick-up", onBlock(0, {Qt::Key_Space}),
             [] { return "Block O B picked up, over row 1, columns 4 and 5, free"; }},
            {"an arrow", [&] { key(Qt::Key_Right); },
             [] { return "over row 2, columns 1 and 2, free"; }},
            {"the drop by keys", [&] { key(Qt::Key_Return); },
             [] { return "Block O B, lying, on row 2, columns 1 and 2. Row 2 across: O B blank "
                         "blank blank. Column 1 down: O blank blank. Column 2 down: B blank blank."; }},
            {"another pick-up", onBlock(3, {Qt::Key_Space}),
             [] { return "Block A D picked up, over row 1, columns 4 and 5, free"; }},
            {"over a taken space", [&] { key(Qt::Key_Down); },
             [] { return "over row 2, columns 1 and 2, taken by O B"; }},
            {"Escape", [&] { key(Qt::Key_Escape); }, [] { return "Block A D back, lying, at home"; }},
            {"Undo", [&] { ActionOf(*form_, "UndoAction")->trigger(); },
             [] { return "Undo Drop O B. Row 2 across: blank blank blank blank blank. Column 1 "
                         "down: blank blank blank. Column 2 down: blank blank blank."; }},
            {"Redo", [&] { ActionOf(*form_, "RedoAction")->trigger(); },
             [] { return "Redo Drop O B. Row 2 across: O B blank blank blank. Column 1 down: O "
                         "blank blank. Column 2 down: B blank blank."; }},
            {"Undo again", [&] { ActionOf(*form_, "UndoAction")->trigger(); },
             [] { return "Undo Drop O B. Row 2 across: blank blank blank blank blank. Column 1 "
                         "down: blank blank blank. Column 2 down: blank blank blank."; }},
            {"Read the Board", [&] { ActionOf(*form_, "ReadBoardAction")->trigger(); }, [&] { return readAll; }},
            // Asked again, though the bar shows the same.
            {"Read the Board again", [&] { ActionOf(*form_, "ReadBoardAction")->trigger(); },
             [&] { return readAll; }},
            {"Pause", [&] { ActionOf(*form_, "PauseAction")->trigger(); },
             [] { return "Paused: press the Pause key or make a move to play on"; }},
            {"play on", [&] { ActionOf(*form_, "PauseAction")->trigger(); }, [] { return "Playing on"; }},
            {"a mouse drop", [&] { DropBlockOn(*form_, 3, 0); }, bar},
            // Which block and where, then the lines.
            {"a hint", [&] { form_->HintBtn->click(); }, [&] {
                 for (TBlock* block : form_->Blocks)
                     if (block->PlacedSpace() >= 0 && block != Block(3))
                         return "Hint: " + BlockAccessibleName(*block) + ", " +
                                BlockAccessibleDescription(*block) + ". " + bar();
                 return QString("no block hinted");
             }},
            {"Start over", [&] { form_->ResetBtn->click(); },
             [] { return "Start over: the template is empty."; }},
            {"a new puzzle", [&] { form_->ShowPuzzle(12345); },
             [] { return "Puzzle 12,345, Hard"; }},
        };
        for (const auto& step : steps) {
            announced.clear();
            step.Make();
            QTRY_VERIFY2(!announced.isEmpty(), step.Step);
            // Whatever else the step would say has been said by now.
            QCoreApplication::processEvents();
            QVERIFY2(announced == QStringList{step.Told()},
                     qPrintable(QStringLiteral("%1 announced %2, not \"%3\"")
                                    .arg(step.Step, announced.join(QStringLiteral(" | ")), step.Told())));
        }
        // Solved by the mouse: one announcement a drop, the last with the time, before the box.
        announced.clear();
        SolveByDrops(*form_);
        QCOMPARE(boxes, QStringList{"Congratualtions, you did it!!"});
        QCoreApplication::processEvents();
        QCOMPARE(announced.size(), BlockCount);
        QVERIFY2(announced.back().contains(QRegularExpression(" Solved in 0:[0-9][0-9]\\.$")),
                 qPrintable(announced.back()));
        SetMessageBoxHook({});
    }

    // The keyboard's solving drop is heard whole, the block's place first, before the box.
    void KeyboardSolveHeardBeforeTheBox() {
        QStringList boxes;
        SetMessageBoxHook([&](const QString&, const QString& text) { boxes << text; });
        QVERIFY(ShowActive(*form_));
        QStringList heard; // each announcement with the boxes shown by then
        connect(form_->findChild<TAnnouncer*>(), &TAnnouncer::announced, this,
                [&](const QString& text) { heard << QString::number(boxes.size()) + " " + text; });
        for (int j = 0; j + 1 < BlockCount; ++j)
            DropBlockOn(*form_, j, Block(j)->CorrectSpace);
        QTRY_COMPARE(heard.size(), BlockCount - 1);
        TBlock* last = Block(BlockCount - 1);
        last->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
        while (form_->KeyboardPlay().Candidate() != last->CorrectSpace)
            QTest::keyClick(form_->windowHandle(), Qt::Key_Right);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
        QCOMPARE(boxes, QStringList{"Congratualtions, you did it!!"});
        QCoreApplication::processEvents();
        QVERIFY2(heard.last().contains(QRegularExpression(
                     "^0 Block R Y, standing, on column 1, rows 3 and 4\\. Row 3 across: R O B O T\\. "
                     "Row 4 across: Y E T\\. Column 1 down: C R Y\\. Solved in 0:[0-9][0-9]\\.$")),
                 qPrintable(heard.last()));
        SetMessageBoxHook({});
    }

    // Read the Board tells every line and the blocks at home, in one message, and shows them
    // whole in a panel that the status bar's width cannot cut: a line each, the keyboard in the
    // text for a reader, following the board while it shows; paused, it shows no letter.
    void ReadTheBoard() {
        QAction* read = ActionOf(*form_, "ReadBoardAction");
        QCOMPARE(read->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        DragTo(Block(3), BoardCell(4, 0));
        DragTo(Block(7), BoardCell(0, 3));
        read->trigger();
        const QString reading =
            "Row 1 across: blank A D. Row 2 across: blank blank blank blank blank. "
            "Row 3 across: R blank blank blank blank. Row 4 across: Y blank blank. "
            "Column 1 down: blank R Y. Column 2 down: blank blank blank. "
            "Column 3 down: blank blank blank blank. Column 4 down: A blank blank. "
            "Column 5 down: D blank blank. At home: O B lying, E T lying, C R lying, "
            "D E standing, D O standing, O T standing.";
        QCOMPARE(form_->statusBar()->currentMessage(), reading);
        auto* panel = form_->findChild<BoardReadingPanel*>(QStringLiteral("BoardReadingPanel"));
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->Text(), QString(reading).replace(". ", ".\n"));
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(panel->TextBox());
        QVERIFY(text && text->textInterface());
        QCOMPARE(text->textInterface()->text(0, text->textInterface()->characterCount()),
                 panel->Text());
        // The keys stay in the game: the announcement has said the board whole.
        QVERIFY(QApplication::activeWindow() != panel);
        // Every line shows, wrapped within the panel's width or scrolled to.
        QVERIFY(panel->TextBox()->horizontalScrollBar()->maximum() == 0);
        // The panel follows the board, and the pause hides its letters, and the status bar's.
        form_->Game().SendHome(3);
        QVERIFY(panel->Text().startsWith(QLatin1String("Row 1 across: blank blank blank.\n")));
        ActionOf(*form_, "PauseAction")->trigger();
        QVERIFY(form_->Paused());
        QCOMPARE(panel->Text(), QString("The game is paused: the board is hidden."));
        const QString shown = form_->statusBar()->currentMessage();
        QVERIFY2(!shown.contains(QLatin1String("R Y")) && !shown.contains(QLatin1String("R blank")),
                 qPrintable(shown));
        QTest::keyClick(panel->TextBox(), Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
    }

    // The link line's one action does what a click does.
    void LinkActionClicks() {
        int clicks = 0;
        QStringList opened;
        connect(form_->StaticText1, &TStaticText::OnClick, this, [&] { ++clicks; });
        // The hook stands in for the real opening of the address and returns true to say that it
        // was handled, so the test can record the address.
        SetShellOpenHook([&](QWidget*, const QString& url) {
            opened << url;
            return true;
        });
        QAccessibleActionInterface* action =
            QAccessible::queryAccessibleInterface(form_->StaticText1)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        // Cleared before the comparisons, because a failing QCOMPARE returns at once and the hook
        // refers to this function's local variables.
        SetShellOpenHook({});
        // Both are checked, as pressing must send the click signal once and also open the address
        // once.
        QCOMPARE(clicks, 1);
        QCOMPARE(opened, QStringList{LinkAddress});
    }
};

// The tests show real widgets, so they need the main function that sets up a full QApplication.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
