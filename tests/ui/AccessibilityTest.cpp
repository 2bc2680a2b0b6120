// AccessibilityTest.cpp: what assistive technologies are told of the game, read in process.
#define QTEST_QPA_MOUSE_HANDLING
#include "desktop/Shell.h"
#include "ui/GameAccessibility.h"
#include "ui/U_Wendlow.h"
#include "WindowActions.h"

#include "FrameCallbacks.h"

#include <QAccessible>
#include <QStatusBar>
#include <QAction>
#include <QLabel>
#include <QtTest>
#include <memory>

namespace {

QString Read(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : QStringLiteral("<no interface>");
}

} // namespace

// Each test has a new window, made in init and destroyed in cleanup, so blocks start at home and
// no placement carries over from one test to the next.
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
        // The loop below expects block 3 on the template, so the drag is checked first; otherwise
        // a missed drop would look like a wrong description.
        QCOMPARE(Block(3)->PlacedSpace, 0);
        ActionOf(*form_, "PauseAction")->trigger();
        QVERIFY(form_->Paused());
        for (int i = 0; i < 8; ++i) {
            const QString name = Read(Block(i), QAccessible::Name);
            const QString description = Read(Block(i), QAccessible::Description);
            QVERIFY2(name == "Block, hidden", qPrintable(QStringLiteral("%1: %2").arg(i).arg(name)));
            // Blocks 0 to 3 lie and 4 to 7 stand. So block 3 gives "lying, on the template, the
            // game is paused" and block 5 "standing, at home, the game is paused".
            QCOMPARE(description, QStringLiteral("%1, %2, the game is paused")
                                      .arg(i < 4 ? "lying" : "standing",
                                           i == 3 ? "on the template" : "at home"));
        }
        // The same action both pauses and plays on, so a second trigger undoes the first.
        ActionOf(*form_, "PauseAction")->trigger();
        QVERIFY(!form_->Paused());
        // The letters return and the reason for hiding is gone from the description, while the
        // block has kept its place.
        QCOMPARE(Read(Block(3), QAccessible::Name), QString("Block A D"));
        QCOMPARE(Read(Block(3), QAccessible::Description), QString("lying, on the template"));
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
        // The window is new and nothing has been dragged, which is why each description ends in
        // "at home" and the board counts 0 spaces.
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
        QCOMPARE(board->text(QAccessible::Description), QString("0 of 8 spaces filled"));
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form_->StaticText1);
        QCOMPARE(link->role(), QAccessible::Link);
        // Compared with the widget's own text, so a change to the wording of the link does not
        // break this test.
        QCOMPARE(link->text(QAccessible::Name), form_->StaticText1->text());
        QCOMPARE(Read(form_->HintBtn, QAccessible::Name), QString("Hint"));
        QCOMPARE(Read(form_->ResetBtn, QAccessible::Name), QString("Start over"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form_.get())->role(), QAccessible::Window);
    }

    // The change events themselves reach a reader only over a real accessibility bus; the
    // end-to-end accessibility group listens for them there.
    void DescriptionsFollowTheGame() {
        DragTo(Block(3), BoardCell(4, 0));
        QCOMPARE(Block(3)->PlacedSpace, 0);
        QCOMPARE(Read(Block(3), QAccessible::Description), QString("lying, on the template"));
        QCOMPARE(Read(form_->Board, QAccessible::Description), QString("1 of 8 spaces filled"));
        // Moving one block must leave the other seven descriptions alone, so block 3 is the only
        // index left out.
        for (int i : {0, 1, 2, 4, 5, 6, 7})
            QVERIFY2(Read(Block(i), QAccessible::Description).endsWith("at home"),
                     qPrintable(QString::number(i)));

        // A second block on the same space, over the pixel column that the first leaves bare,
        // fills no new space.
        DragTo(Block(1), BoardCell(3, 0) - QPoint(25, 0));
        // Blocks 3 and 1 now both have space 0. The count is of spaces filled, not of blocks
        // placed, so it stays at 1.
        QCOMPARE(Block(1)->PlacedSpace, 0);
        QCOMPARE(Read(form_->Board, QAccessible::Description), QString("1 of 8 spaces filled"));

        // Dropped away from the board, block 3 goes home. Block 1 still covers space 0, which is
        // the wrong block that the first hint then removes.
        DragTo(Block(3), QPoint(456, 470)); // the window background
        QCOMPARE(Read(Block(3), QAccessible::Description), QString("lying, at home"));

        form_->HintBtn->click(); // takes the wrong ET off
        QCOMPARE(Read(form_->Board, QAccessible::Description), QString("0 of 8 spaces filled"));
        form_->HintBtn->click(); // puts one block on its space
        // The two hints take the count from 1 to 0 and back to 1, so the reset below has a placed
        // block to send home.
        QCOMPARE(Read(form_->Board, QAccessible::Description), QString("1 of 8 spaces filled"));
        form_->ResetBtn->click();
        QCOMPARE(Read(form_->Board, QAccessible::Description), QString("0 of 8 spaces filled"));
        for (int i = 0; i < 8; ++i)
            QVERIFY(Read(Block(i), QAccessible::Description).endsWith("at home"));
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
