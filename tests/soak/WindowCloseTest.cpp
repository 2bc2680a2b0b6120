// SPDX-License-Identifier: GPL-3.0-or-later
// WindowCloseTest.cpp: closing the window in the middle of a drag or under an open message box.
#include "SoakModel.h"
#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// Mouse input through the window system, as a player's hand gives it.
class Mouse {
  public:
    // Holds a bare pointer to the QWindow, so a Mouse must not send once that window is gone; the
    // first test makes a second Mouse for its next window.
    explicit Mouse(QWindow* window) : window_(window) {}
    void Move(QPoint pos) {
        pos_ = pos;
        Send(QEvent::MouseMove, Qt::NoButton);
    }
    void Press(Qt::MouseButton b) {
        // The set is changed before sending because Qt wants the button state as it stands after
        // the event: a press carries its own button, a release no longer does.
        buttons_ |= b;
        Send(QEvent::MouseButtonPress, b);
    }
    void Release(Qt::MouseButton b) {
        buttons_ &= ~b;
        Send(QEvent::MouseButtonRelease, b);
    }

  private:
    void Send(QEvent::Type type, Qt::MouseButton b) {
        // One clock for all Mouse objects. Events come 1000 ms apart, so two presses on
        // neighbouring windows cannot pair into a double click.
        static int timestamp = 0;
        timestamp += 1000;
        const QPointF local(pos_);
        qt_handleMouseEvent(window_, local, window_->mapToGlobal(local), buttons_, b, type,
                            Qt::NoModifier, timestamp);
        QCoreApplication::processEvents();
    }
    QWindow* window_;
    QPoint pos_;
    Qt::MouseButtons buttons_;
};

// Hands back a heap window that the caller must delete. The waits use EXPECT, since gtest's ASSERT
// needs a function that returns void.
TForm1* OpenWindow() {
    auto* form = new TForm1;
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    return form;
}

// Client pixels to the window's own pixels.
QPoint InWindow(TForm1* form, QPoint client) {
    return form->Client()->mapTo(form, client);
}

QPoint CellCentre(TForm1* form, int col, int row) {
    return InWindow(form, {soak::BoardLeft + soak::CellSize * col + 25,
                           soak::BoardTop + soak::CellSize * row + 25});
}

// Worked out from the table of homes and not from the widget, so it points at the block only while
// the block lies at home.
QPoint HomeCentre(TForm1* form, int block) {
    return InWindow(form, {soak::LiteralHome[block][0] + soak::BlockWidth(block) / 2,
                           soak::LiteralHome[block][1] + soak::BlockHeight(block) / 2});
}

// The close that a window manager's close button sends, delivered to the window.
void SendCloseRequest(QWidget* form) {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // The event enters at the QWindow under the widget rather than through QWidget::close(), and
    // no result comes back, so the tests judge by whether the window is still visible.
    QCoreApplication::sendEvent(form->windowHandle(), &close);
}

enum class CloseBy { Close, CloseRequest, Destroy };

// For each way of closing: start a drag that the board would accept, close, check that block 3 is
// still home, then make the same drag in a new window and see it land. The second half catches
// drag state that outlives its window.
TEST(WindowClose, ClosingDuringADragEndsTheDragAndMovesNothing) {
    struct Case {
        const char* name;
        CloseBy how;
    };
    const Case cases[] = {{"close()", CloseBy::Close},
                          {"the window system's close request", CloseBy::CloseRequest},
                          {"destroying the window", CloseBy::Destroy}};
    std::string shown;
    SetMessageBoxHook(
        [&shown](const QString&, const QString& text) { shown += text.toStdString(); });
    for (const Case& c : cases) {
        // Becomes null when the window is deleted, so the Destroy case skips the checks below that
        // read the form.
        QPointer<TForm1> form = OpenWindow();
        Mouse mouse(form->windowHandle());
        // Block 3 ("AD") picked up and held over cell (4, 0), where the board would take it.
        mouse.Move(HomeCentre(form, 3));
        mouse.Press(Qt::LeftButton);
        mouse.Move(CellCentre(form, 4, 0));
        ASSERT_TRUE(IsDragging()) << c.name;
        ASSERT_EQ(DragTarget(), form->Board) << c.name;

        switch (c.how) {
        case CloseBy::Close:
            EXPECT_TRUE(form->close()) << c.name;
            break;
        case CloseBy::CloseRequest:
            SendCloseRequest(form);
            break;
        case CloseBy::Destroy:
            delete form.data();
            break;
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(IsDragging()) << c.name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name << ": pointer shape kept";
        if (form) {
            EXPECT_FALSE(form->isVisible()) << c.name;
            EXPECT_EQ(form->Blocks[3]->PlacedSpace(), -1) << c.name;
            EXPECT_EQ(QPoint(form->Blocks[3]->Left(), form->Blocks[3]->Top()), QPoint(832, 32))
                << c.name;
            // The hand lets go after the window has closed but before it is deleted; with the drag
            // ended, this release must not drop the block on cell (4, 0).
            mouse.Release(Qt::LeftButton);
            EXPECT_EQ(form->Blocks[3]->PlacedSpace(), -1) << c.name << ": a late release dropped";
            delete form.data();
        }

        // The next window drags as the first one would have.
        TForm1* next = OpenWindow();
        Mouse again(next->windowHandle());
        again.Release(Qt::LeftButton); // the button of the closed window's drag comes up
        again.Move(HomeCentre(next, 3));
        again.Press(Qt::LeftButton);
        again.Move(CellCentre(next, 4, 0));
        again.Release(Qt::LeftButton);
        // The same moves without a close put block 3 on space 0 at (626, 225), against space -1
        // and home (832, 32) above.
        EXPECT_EQ(next->Blocks[3]->PlacedSpace(), 0) << c.name;
        EXPECT_EQ(QPoint(next->Blocks[3]->Left(), next->Blocks[3]->Top()), QPoint(626, 225))
            << c.name;
        delete next;
    }
    SetMessageBoxHook({});
    EXPECT_EQ(shown, "");
}

TEST(WindowClose, ClosingUnderAnOpenMessageBoxLeavesTheBoxToAnswerAndEndsCleanly) {
    struct Case {
        const char* name;
        CloseBy how;
    };
    const Case cases[] = {{"close()", CloseBy::Close},
                          {"the window system's close request", CloseBy::CloseRequest}};
    SetMessageBoxHook({}); // the real box
    for (const Case& c : cases) {
        QPointer<TForm1> form = OpenWindow();
        // Eight hints finish the puzzle without a word; the ninth says so in a box.
        for (int i = 0; i < 8; ++i)
            form->HintBtn->click();
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;

        QString text;
        bool boxStayedOpen = false;
        bool answered = false;
        // Queued before the click below, which blocks in the box's own event loop; the timer fires
        // inside that loop. Had no box opened, it would return at once and leave text empty and
        // both flags false, failing the checks.
        QTimer::singleShot(0, [&] {
            QPointer<QMessageBox> box =
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            if (c.how == CloseBy::Close)
                form->close();
            else
                SendCloseRequest(form);
            QCoreApplication::processEvents();
            boxStayedOpen = box && box->isVisible();
            if (box)
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            answered = QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 2000);
            // A box that ignored Enter is ended by force, since otherwise the click would not
            // return.
            if (box && box->isVisible())
                box->done(0);
        });
        form->HintBtn->click(); // returns once the box is closed

        EXPECT_EQ(text.toStdString(), soak::NoMoreHintsMessage()) << c.name;
        EXPECT_TRUE(boxStayedOpen) << c.name << ": the box vanished with the window";
        EXPECT_TRUE(answered) << c.name << ": Enter did not close the box";
        ASSERT_TRUE(form) << c.name;
        EXPECT_FALSE(form->isVisible()) << c.name;
        // The ninth click is counted too, though it moved no block and only showed the box.
        EXPECT_EQ(form->HintCount(), 9) << c.name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
        delete form.data();
        QCoreApplication::processEvents();
    }
}

} // namespace
