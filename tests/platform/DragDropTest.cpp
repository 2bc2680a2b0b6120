// SPDX-License-Identifier: GPL-3.0-or-later
// DragDropTest.cpp: the automatic drag on a small window, driven through the window's input.
#include "platform/DragDrop.h"

#include "platform/TStringGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace {

const char* StateName(TDragState state) {
    switch (state) {
    case dsDragEnter:
        return "enter";
    case dsDragMove:
        return "move";
    case dsDragLeave:
        return "leave";
    }
    // Reached only for a value outside the three enumerators. Without a default label, a compiler
    // that checks switches can report a state added to the enum later.
    return "?";
}

// Cells are square: one size serves as column width and row height. The border style is not set
// here, so a grid keeps its default border unless the caller changes it, as DragForm does for the
// board.
void MakeGrid(TStringGrid& grid, const char* name, QRect geometry, int cols, int rows, int cell) {
    grid.setObjectName(name);
    grid.setGeometry(geometry);
    grid.SetDefaultColWidth(cell);
    grid.SetDefaultRowHeight(cell);
    grid.SetRowCount(rows);
    grid.SetColCount(cols);
}

// A window that takes drags over its background, in the pixels of its client widget.
class FormTarget : public QWidget, public TDragTarget {
  public:
    // Child of the window, so it is destroyed with it. It gets its offset later in DragForm; the
    // positions handed to Over and Drop are counted from its top left corner, not from the
    // window's.
    QWidget* Client = new QWidget(this);
    // Asked on enter, move and leave; its result is the window's answer to whether it accepts.
    std::function<bool(QWidget* source, QPoint pos, TDragState state)> Over;
    std::function<void(QWidget* source, QPoint pos)> Drop;

    QWidget* DragClient() override { return Client; }
    bool DragOver(QWidget* source, const QPoint& pos, TDragState state) override {
        // With no Over set the window refuses, and the empty function is never called.
        return Over && Over(source, pos, state);
    }
    void DragDrop(QWidget* source, const QPoint& pos) override {
        if (Drop)
            Drop(source, pos);
    }
};

// A window like the game's: its controls on a client widget that is offset in the window, so
// that window, client and control pixels all differ.
//   form pixels = client pixels + (10, 20)
//   board at client (200, 100), 2 x 2 cells of 51, no border: accepts over its right column
//   cover, a grid lying over the board's top right, bordered: has a handler that refuses
//   button at client (20, 200): no handler
//   block, the dragged grid, at client (20, 20)
struct DragForm {
    // Must stay the first member: Client is read from it, and the controls below are created as
    // children of that widget while the members are initialised in order.
    FormTarget Form;
    QWidget* Client = Form.Client;
    TStringGrid* Board = new TStringGrid(Client);
    // Created after Board and therefore stacked above it. Where the two overlap, as at OnCover,
    // the cover is the topmost control; swapping these two lines would change which grid is hit.
    TStringGrid* Cover = new TStringGrid(Client);
    QPushButton* Button = new QPushButton("Hint", Client);
    TStringGrid* Block = new TStringGrid(Client);
    // One entry per handler call, in call order. The tests compare the whole list, so an extra,
    // missing or reordered call fails them.
    QStringList Log;
    // Makes the board refuse on dsDragLeave even over its right column, so that the last question
    // before a drop can get a different answer from the moves.
    bool BoardRefusesOnLeave = false;

    DragForm() {
        Form.setObjectName("form");
        Form.resize(400, 300);
        Client->setGeometry(10, 20, 380, 270);
        MakeGrid(*Board, "board", QRect(200, 100, 102, 102), 2, 2, 51);
        // Without a border, board pixels and cell pixels coincide: board pixel (90, 70) lies in
        // column 90 / 51 = 1, row 70 / 51 = 1.
        Board->SetBorderStyle(TStringGrid::bsNone);
        MakeGrid(*Cover, "cover", QRect(250, 100, 50, 50), 1, 2, 48);
        Button->setObjectName("button");
        Button->setGeometry(20, 200, 80, 28);
        MakeGrid(*Block, "block", QRect(20, 20, 98, 50), 2, 1, 48);
        Block->SetDragMode(TStringGrid::dmAutomatic);
        Cover->SetDragMode(TStringGrid::dmAutomatic);

        QObject::connect(Board, &TStringGrid::OnDragOver,
                         [this](QWidget* sender, QWidget* source, int x, int y, TDragState state,
                                bool& accept) {
                             // The position comes from the drag, so it can lie outside the board
                             // when the pointer has left it; such a point is not in column 1 and
                             // is refused.
                             const TGridCoord cell = Board->MouseToCell(x, y);
                             // Pixel x = 40 falls in column 0 and is refused, x = 90 falls in
                             // column 1 and is accepted, unless the flag turns the leave answer
                             // round.
                             accept = cell.X == 1 && !(BoardRefusesOnLeave && state == dsDragLeave);
                             // Recorded after accept is set, so that the entry carries the answer
                             // actually given.
                             Record(sender, source, StateName(state), x, y, accept);
                         });
        // The connection is kept so that OnBoardDrop can remove just this handler and leave the
        // drag-over handler recording.
        BoardDrop = QObject::connect(Board, &TStringGrid::OnDragDrop,
                                     [this](QWidget* sender, QWidget* source, int x, int y) {
                                         Record(sender, source, "drop", x, y);
                                     });
        QObject::connect(Cover, &TStringGrid::OnDragOver,
                         [this](QWidget* sender, QWidget* source, int x, int y, TDragState state,
                                bool& accept) {
                             // Set explicitly, so the refusal does not depend on the value accept
                             // arrives with.
                             accept = false;
                             Record(sender, source, StateName(state), x, y, accept);
                         });
        Form.Over = [this](QWidget* source, QPoint pos, TDragState state) {
            Record(&Form, source, StateName(state), pos.x(), pos.y(), true);
            return true;
        };
        Form.Drop = [this](QWidget* source, QPoint pos) {
            Record(&Form, source, "drop", pos.x(), pos.y());
        };
    }

    // The board's drop handler in place of the recording one.
    void OnBoardDrop(std::function<void(QWidget* source)> handler) {
        // Without this both handlers would run and a "board drop" entry would still reach Log.
        // Tests that use a replacement handler therefore expect logs without a drop.
        QObject::disconnect(BoardDrop);
        QObject::connect(Board, &TStringGrid::OnDragDrop,
                         [handler](QWidget*, QWidget* source, int, int) { handler(source); });
    }
    QMetaObject::Connection BoardDrop;

    // Builds entries such as "board enter 40,30 -": sender, event, position, then + or - for the
    // answer. Drops pass no accept and get no sign. The sender needs an object name, since that is
    // how the expected logs tell the controls apart.
    void Record(QWidget* sender, QWidget* source, const char* what, int x, int y,
                std::optional<bool> accept = std::nullopt) {
        QString entry = QString("%1 %2 %3,%4").arg(sender->objectName(), what).arg(x).arg(y);
        if (accept) {
            entry += *accept ? " +" : " -";
        }
        // Compares pointers only. Every recorded call must name the dragged block as its source;
        // any other source changes the text and makes the log comparison fail.
        if (source != Block) {
            entry += " (wrong source)";
        }
        Log << entry;
    }

    // Callers check the result before sending input: it is false if the window does not become
    // active within QtTest's time limit.
    bool Show() {
        Form.show();
        return QTest::qWaitForWindowActive(&Form);
    }

    // Null until the window has been created natively, so call Show first. Input sent here goes
    // through Qt's own choice of receiving widget and its mouse grab, which events sent straight
    // to a control would bypass.
    QWindow* Window() { return Form.windowHandle(); }
};

// Points in form pixels.
const QPoint OnBlock(40, 50);            // block pixel (10, 10)
const QPoint BoardLeftColumn(250, 150);  // board pixel (40, 30): refused
const QPoint BoardRightColumn(300, 190); // board pixel (90, 70): accepted
const QPoint OnCover(280, 140);          // cover viewport pixel (18, 18), board pixel (70, 20)
const QPoint OnButton(50, 230);
const QPoint Background(150, 250); // client pixel (140, 230)
const QPoint TitleBar(-1, 100);    // in the window frame, left of the client area
const QPoint OutsideWindow(-10, 100);

const Qt::CursorShape Restored = Qt::BitmapCursor; // no override cursor left

// One input and the state expected right after it. Target and Cursor are checked after every step,
// not just at the end of the sequence.
struct Step {
    enum Kind { Press, Move, Release, RightPress, RightRelease, Escape } Action;
    QPoint At;
    QString Target; // the drag's candidate afterwards, "-" when no drag runs
    Qt::CursorShape Cursor;
};

// Looks only at the application's override cursor, not at cursors set on single widgets. An
// override cursor that was not taken back shows up as a shape other than Restored.
Qt::CursorShape CurrentCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Restored;
}

// Keeps two cases apart: "-" means no drag runs, "none" means a drag runs but the pointer is over
// nothing that could take it.
QString CurrentTarget() {
    if (!IsDragging()) {
        return "-";
    }
    return DragTarget() ? DragTarget()->objectName() : QString("none");
}

void Perform(DragForm& f, const Step& step) {
    switch (step.Action) {
    case Step::Press:
        QTest::mousePress(f.Window(), Qt::LeftButton, {}, step.At);
        break;
    case Step::Move:
        QTest::mouseMove(f.Window(), step.At);
        break;
    case Step::Release:
        QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, step.At);
        break;
    case Step::RightPress:
        QTest::mousePress(f.Window(), Qt::RightButton, {}, step.At);
        break;
    case Step::RightRelease:
        QTest::mouseRelease(f.Window(), Qt::RightButton, {}, step.At);
        break;
    case Step::Escape:
        // The key goes to the window without a position, so the step's At has no effect here.
        QTest::keyClick(f.Window(), Qt::Key_Escape);
        break;
    }
}

// Leaves the buttons up and no drag running whatever a failed case left behind.
void ReleaseAll(DragForm& f) {
    // QtTest remembers which buttons its own calls pressed; testing that first avoids sending a
    // release without a press.
    if (QTestPrivate::qtestMouseButtons & Qt::LeftButton) {
        QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, Background);
    }
    if (QTestPrivate::qtestMouseButtons & Qt::RightButton) {
        QTest::mouseRelease(f.Window(), Qt::RightButton, {}, Background);
    }
    // Comes after the releases, which may already have ended the drag. It is also reached when no
    // drag is running.
    CancelDrag();
}

} // namespace

// Has to stand outside the unnamed namespace, because the macro specialises a Qt template. It lets
// lists of steps be stored in test data and fetched again.
Q_DECLARE_METATYPE(Step)

class DragDropTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs init before each test function and each data row, and pairs a function with its
    // rows through the _data suffix, so renaming one of a pair means renaming both.
    void init();
    void sequence_data();
    void sequence();
    void candidateIsTopmostControlOrForm_data();
    void candidateIsTopmostControlOrForm();
    void titleBarIsTheForm();
    void doubleClickStartsDrag();
    void keysOtherThanEscapeReachTheFocusedControl();
    void pressWithAnotherButtonHeldStillDrags();
    void dropHandlerRunsAfterDragEnded();
    void lostGrabCancels_data();
    void lostGrabCancels();
    void destroyingFormDuringDrag();
    void dropHandlerMayDestroyTheBlock();
};

// Drag state and override cursor belong to the whole application, not to one DragForm. A test that
// leaves either behind is noticed here, at the start of the next one.
void DragDropTest::init() {
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!IsDragging());
}

void DragDropTest::sequence_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("boardRefusesOnLeave");
    QTest::addColumn<QStringList>("log");
    const Qt::CursorShape no = Qt::ForbiddenCursor;
    const Qt::CursorShape yes = Qt::DragMoveCursor;
    // The drag begins on the press itself, without any movement. The first candidate is the block
    // under the pointer, and it does not accept.
    const Step press{Step::Press, OnBlock, "block", no};

    // Column 40 / 51 = 0 refuses and column 90 / 51 = 1 accepts. On release the target is asked
    // once more with the leave state, and the drop follows only because that answer is +.
    QTest::newRow("dropped on an accepting cell")
        << QList<Step>{press,
                       {Step::Move, BoardLeftColumn, "board", no},
                       {Step::Move, BoardRightColumn, "board", yes},
                       {Step::Release, BoardRightColumn, "-", Restored}}
        << false
        << QStringList{"board enter 40,30 -", "board move 90,70 +", "board leave 90,70 +",
                       "board drop 90,70"};
    // The reverse order: an earlier + does not count, since the leave question at 40,30 is
    // answered with - and no drop follows.
    QTest::newRow("refused at the release point")
        << QList<Step>{press,
                       {Step::Move, BoardRightColumn, "board", yes},
                       {Step::Move, BoardLeftColumn, "board", no},
                       {Step::Release, BoardLeftColumn, "-", Restored}}
        << false << QStringList{"board enter 90,70 +", "board move 40,30 -", "board leave 40,30 -"};
    // The pointer stays at 90,70 and the cursor still shows acceptance, but the flag makes the
    // leave answer -, and that one decides.
    QTest::newRow("accepted while moving, refused when asked once more")
        << QList<Step>{press,
                       {Step::Move, BoardRightColumn, "board", yes},
                       {Step::Release, BoardRightColumn, "-", Restored}}
        << true << QStringList{"board enter 90,70 +", "board leave 90,70 -"};
    // The block has no drag-over handler connected, so nothing is logged and nothing is dropped.
    QTest::newRow("click without moving: over the block itself, refused")
        << QList<Step>{press, {Step::Release, OnBlock, "-", Restored}} << false << QStringList{};
    QTest::newRow("over a control without handler")
        << QList<Step>{press,
                       {Step::Move, OnButton, "button", no},
                       {Step::Release, OnButton, "-", Restored}}
        << false << QStringList{};
    // Positions are client pixels: form (150, 250) minus the client offset (10, 20) gives 140,230.
    QTest::newRow("bare window background")
        << QList<Step>{press,
                       {Step::Move, Background, "form", yes},
                       {Step::Release, Background, "-", Restored}}
        << false
        << QStringList{"form enter 140,230 +", "form leave 140,230 +", "form drop 140,230"};
    // Client pixels may be negative here: form (-1, 100) minus (10, 20) gives -11,80.
    QTest::newRow("title bar and frame count as the window")
        << QList<Step>{press,
                       {Step::Move, TitleBar, "form", yes},
                       {Step::Release, TitleBar, "-", Restored}}
        << false << QStringList{"form enter -11,80 +", "form leave -11,80 +", "form drop -11,80"};
    // The form hears its leave at the new point, (-10, 100) minus (10, 20) = -20,80. Its + causes
    // no drop, because by the release there is no candidate.
    QTest::newRow("outside the window: no candidate")
        << QList<Step>{press,
                       {Step::Move, Background, "form", yes},
                       {Step::Move, OutsideWindow, "none", no},
                       {Step::Release, OutsideWindow, "-", Restored}}
        << false << QStringList{"form enter 140,230 +", "form leave -20,80 +"};
    // The board's right column lies under this point and would accept, but only the cover is
    // asked. Its widget pixel (20, 20) less the border of 2 gives 18,18.
    QTest::newRow("topmost control, in its viewport pixels")
        << QList<Step>{press,
                       {Step::Move, OnCover, "cover", no},
                       {Step::Release, OnCover, "-", Restored}}
        << false << QStringList{"cover enter 18,18 -", "cover leave 18,18 -"};
    // The old target gets its leave before the new one gets its enter. The leave carries the new
    // pointer position in board pixels: client (140, 230) minus (200, 100) is -60,130, outside the
    // cells and so refused.
    QTest::newRow("from the board to the background")
        << QList<Step>{press,
                       {Step::Move, BoardRightColumn, "board", yes},
                       {Step::Move, Background, "form", yes},
                       {Step::Release, Background, "-", Restored}}
        << false
        << QStringList{"board enter 90,70 +", "board leave -60,130 -", "form enter 140,230 +",
                       "form leave 140,230 +", "form drop 140,230"};
    // Pressing the second button changes nothing; releasing it finishes the drag with a drop. The
    // later move and left release must add no entries.
    QTest::newRow("release of the right button ends it")
        << QList<Step>{press,
                       {Step::Move, BoardRightColumn, "board", yes},
                       {Step::RightPress, BoardRightColumn, "board", yes},
                       {Step::RightRelease, BoardRightColumn, "-", Restored},
                       {Step::Move, Background, "-", Restored},
                       {Step::Release, Background, "-", Restored}}
        << false << QStringList{"board enter 90,70 +", "board leave 90,70 +", "board drop 90,70"};
    // The target still gets its leave, but its + leads to no drop. The left button is still down
    // at that point, and its release must do nothing.
    QTest::newRow("Escape cancels")
        << QList<Step>{press,
                       {Step::Move, BoardRightColumn, "board", yes},
                       {Step::Escape, BoardRightColumn, "-", Restored},
                       {Step::Release, BoardRightColumn, "-", Restored}}
        << false << QStringList{"board enter 90,70 +", "board leave 90,70 +"};
}

void DragDropTest::sequence() {
    QFETCH(QList<Step>, steps);
    QFETCH(bool, boardRefusesOnLeave);
    QFETCH(QStringList, log);
    DragForm f;
    f.BoardRefusesOnLeave = boardRefusesOnLeave;
    QVERIFY(f.Show());
    // TitleBar lies one pixel left of the client area, so the rows that use it need a frame on
    // that side. OutsideWindow, at -10, relies on that frame being thinner than ten pixels.
    QVERIFY2(f.Form.geometry().x() > f.Form.frameGeometry().x(), "the window has a frame");
    const QPoint blockHome = f.Block->pos();
    // Stops at the first step whose target or cursor differs, and the message gives the step
    // counted from 1, the press being step 1.
    for (int i = 0; i < steps.size(); ++i) {
        Perform(f, steps[i]);
        const QString where = QString("after step %1").arg(i + 1);
        QVERIFY2(CurrentTarget() == steps[i].Target,
                 qPrintable(where + ": target " + CurrentTarget()));
        QVERIFY2(CurrentCursor() == steps[i].Cursor,
                 qPrintable(where + QString(": cursor %1").arg(CurrentCursor())));
    }
    ReleaseAll(f);
    QCOMPARE(f.Log, log);
    // The drag moves nothing by itself; a left press never focuses the block.
    QCOMPARE(f.Block->pos(), blockHome);
    QVERIFY(!f.Block->hasFocus());
}

void DragDropTest::candidateIsTopmostControlOrForm_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("target");
    QTest::newRow("board") << BoardRightColumn << "board";
    QTest::newRow("cover over the board") << OnCover << "cover";
    QTest::newRow("the button's label is part of the button") << OnButton << "button";
    // Form (30, 40) is client (20, 20), the block's outermost pixel (0, 0): the border belongs to
    // the control as much as its cells do.
    QTest::newRow("block border") << QPoint(30, 40) << "block";
    QTest::newRow("client background") << Background << "form";
    // The client widget starts at (10, 20), so (3, 3) is on the window itself and beside its
    // client.
    QTest::newRow("form outside its client widget") << QPoint(3, 3) << "form";
    QTest::newRow("frame") << TitleBar << "form";
    QTest::newRow("beyond the frame") << OutsideWindow << "none";
    // The form is 400 x 300, so this point is 20 pixels past both edges and lies outside as long
    // as the frame is thinner than that.
    QTest::newRow("beyond the bottom right") << QPoint(420, 320) << "none";
}

void DragDropTest::candidateIsTopmostControlOrForm() {
    QFETCH(QPoint, at);
    QFETCH(QString, target);
    DragForm f;
    QVERIFY(f.Show());
    // Asks for the candidate directly, without a press or a running drag. The point is in form
    // pixels; null, meaning no candidate, is compared as "none".
    QWidget* got = DragTargetAt(&f.Form, f.Client, at);
    QCOMPARE(got ? got->objectName() : QString("none"), target);
}

void DragDropTest::titleBarIsTheForm() {
    DragForm f;
    QVERIFY(f.Show());
    // Wherever the platform puts the frame: the middle of the strip above the client area.
    const int top = f.Form.geometry().top() - f.Form.frameGeometry().top();
    QVERIFY2(top > 0, "the window has a frame above its client area");
    // For a strip 20 pixels high this gives -21 / 2 = -10. The result stays between -top and -1
    // for any positive top.
    const QPoint titleBar(f.Form.width() / 2, -(top + 1) / 2);
    QCOMPARE(DragTargetAt(&f.Form, f.Client, titleBar), &f.Form);
    // One pixel above the frame's first row, so the strip is checked at its outer limit too.
    QCOMPARE(DragTargetAt(&f.Form, f.Client, QPoint(titleBar.x(), -top - 1)), nullptr);

    QTest::mousePress(f.Window(), Qt::LeftButton, {}, OnBlock);
    QTest::mouseMove(f.Window(), titleBar);
    QCOMPARE(CurrentTarget(), QString("form"));
    QCOMPARE(CurrentCursor(), Qt::DragMoveCursor);
    QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, titleBar);
    // With y = -10 and the client at (10, 20), the expected drop is at y = -30.
    const QPoint client = titleBar - f.Client->pos();
    QCOMPARE(f.Log.last(), QString("form drop %1,%2").arg(client.x()).arg(client.y()));
}

void DragDropTest::doubleClickStartsDrag() {
    DragForm f;
    QVERIFY(f.Show());
    // Two presses in quick succession on the window: the second is a double click.
    QWindow* w = f.Window();
    const QPointF at(OnBlock);
    const QPointF global = w->mapToGlobal(OnBlock);
    // The timestamps, 10 ms apart, let Qt see the second press at the same place as a double
    // click. The first button argument is the set held after the event: left on a press, none on a
    // release.
    qt_handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        5000);
    qt_handleMouseEvent(w, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                        5010);
    QVERIFY(!IsDragging());
    qt_handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        5020);
    qApp->processEvents();
    QVERIFY2(IsDragging(), "second press of a double click");
    QCOMPARE(DragSource(), f.Block);
    qt_handleMouseEvent(w, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                        5030);
    qApp->processEvents();
    QVERIFY(!IsDragging());

    // The double-click event alone, as some platforms send it in place of the press.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(8, 8),
                    f.Block->viewport()->mapToGlobal(QPointF(8, 8)), Qt::LeftButton, Qt::LeftButton,
                    {});
    // Sent straight to the viewport, past the window. Viewport pixel (8, 8) is OnBlock again:
    // block pixel (10, 10) less the border of 2.
    QApplication::sendEvent(f.Block->viewport(), &dbl);
    QVERIFY2(IsDragging(), "double-click event");
    QCOMPARE(CurrentCursor(), Qt::ForbiddenCursor);
    QVERIFY(!f.Block->hasFocus());
    // No press went through the window this time, so the drag is ended by the program and not by a
    // release.
    CancelDrag();
    QCOMPARE(CurrentCursor(), Restored);
}

// A left press that comes while the right button is still down after its own press went
// elsewhere (a context menu took it, say) gets no grab from Qt: the drag takes the mouse itself.
void DragDropTest::pressWithAnotherButtonHeldStillDrags() {
    DragForm f;
    QVERIFY(f.Show());
    QWindow* w = f.Window();
    // The held buttons are given by hand, so the test can describe a right button that is down
    // although no press of it was ever sent.
    const auto send = [w](QPoint at, Qt::MouseButtons held, Qt::MouseButton button,
                          QEvent::Type type, ulong time) {
        qt_handleMouseEvent(w, QPointF(at), w->mapToGlobal(QPointF(at)), held, button, type, {},
                            time);
        qApp->processEvents();
    };
    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
    send(OnBlock, both, Qt::LeftButton, QEvent::MouseButtonPress, 7000);
    QVERIFY2(IsDragging(), "the press starts the drag");
    // The grab is what brings later moves and the release to the block while the pointer is over
    // other controls.
    QCOMPARE(QWidget::mouseGrabber(), f.Block->viewport());
    send(BoardRightColumn, both, Qt::NoButton, QEvent::MouseMove, 7010);
    QCOMPARE(CurrentTarget(), QString("board"));
    QCOMPARE(CurrentCursor(), Qt::DragMoveCursor);
    // Releasing the left button ends the drag even though the right one stays down.
    send(BoardRightColumn, Qt::RightButton, Qt::LeftButton, QEvent::MouseButtonRelease, 7020);
    QVERIFY(!IsDragging());
    // Comes after the drag has ended and must not cause a second leave or drop in the log below.
    send(BoardRightColumn, Qt::NoButton, Qt::RightButton, QEvent::MouseButtonRelease, 7030);
    QCOMPARE(f.Log, (QStringList{"board enter 90,70 +", "board leave 90,70 +", "board drop 90,70"}));
    QCOMPARE(CurrentCursor(), Restored);
}

void DragDropTest::keysOtherThanEscapeReachTheFocusedControl() {
    DragForm f;
    auto* edit = new QLineEdit(f.Client);
    edit->setGeometry(150, 10, 100, 20);
    QVERIFY(f.Show());
    edit->setFocus();
    QTest::mousePress(f.Window(), Qt::LeftButton, {}, OnBlock);
    QVERIFY(IsDragging());
    // The drag holds the keyboard as well, so that Escape reaches it whatever control has the
    // focus. The other keys must then be passed on, which the text "ab" shows.
    QCOMPARE(QWidget::keyboardGrabber(), f.Block->viewport());
    QTest::keyClick(f.Window(), Qt::Key_A);
    QTest::keyClick(f.Window(), Qt::Key_B);
    QVERIFY2(IsDragging(), "typing does not end the drag");
    QCOMPARE(edit->text(), QString("ab"));
    QTest::keyClick(f.Window(), Qt::Key_Escape);
    QVERIFY(!IsDragging());
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    // Escape ended the drag with the button still down; this late release must change neither the
    // text nor the focus.
    QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, OnBlock);
    QCOMPARE(edit->text(), QString("ab"));
    QCOMPARE(f.Form.focusWidget(), static_cast<QWidget*>(edit));
    // Wayland: headless weston has no seat, so no window is active to hold the focus.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QVERIFY(edit->hasFocus());
}

void DragDropTest::dropHandlerRunsAfterDragEnded() {
    DragForm f;
    QVERIFY(f.Show());
    bool ran = false;
    QString during;
    f.OnBoardDrop([&](QWidget*) {
        // Set before the checks: a failing QVERIFY in here returns from the lambda only, and ran
        // still tells the outer test that the handler was called.
        ran = true;
        QVERIFY(!IsDragging());
        QCOMPARE(CurrentCursor(), Restored);
        // A modal box with its own loop, and input reaching the window meanwhile.
        QTimer::singleShot(0, [&] {
            // Runs inside the message box's event loop. A press on the block must start no new
            // drag there, and the move must not reach the finished one.
            QTest::mouseMove(f.Window(), Background);
            QTest::mousePress(f.Window(), Qt::LeftButton, {}, OnBlock);
            QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, OnBlock);
            during = CurrentTarget();
            if (QWidget* box = QApplication::activeModalWidget()) {
                // Lets the message box return; otherwise the drop handler, and the mouseRelease
                // that led to it, would not come back.
                box->close();
            }
        });
        QMessageBox::information(&f.Form, "Wendlow", "Solved");
    });
    QTest::mousePress(f.Window(), Qt::LeftButton, {}, OnBlock);
    QTest::mouseMove(f.Window(), BoardRightColumn);
    QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, BoardRightColumn);
    QVERIFY(ran);
    QCOMPARE(during, QString("-"));
    QVERIFY(!IsDragging());
    // No drop entry, as the replacement handler does not record, and nothing from the input sent
    // while the box was open.
    QCOMPARE(f.Log, (QStringList{"board enter 90,70 +", "board leave 90,70 +"}));
    QCOMPARE(CurrentCursor(), Restored);
}

void DragDropTest::lostGrabCancels_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("another window becomes active") << "activate";
    QTest::newRow("the block is hidden") << "hide";
    QTest::newRow("the block is destroyed") << "destroy";
    QTest::newRow("the program cancels") << "cancel";
}

void DragDropTest::lostGrabCancels() {
    QFETCH(QString, how);
    // Wayland: a client cannot activate its own window; only the compositor gives focus.
    if (how == "activate" && QGuiApplication::platformName() == QLatin1String("wayland"))
        QSKIP("Wayland: only the compositor activates a window");
    DragForm f;
    QVERIFY(f.Show());
    // Has no parent, so it is a window of its own that can take the activation away from the form.
    QWidget other;
    other.resize(100, 100);
    QTest::mousePress(f.Window(), Qt::LeftButton, {}, OnBlock);
    QTest::mouseMove(f.Window(), BoardRightColumn);
    QCOMPARE(CurrentCursor(), Qt::DragMoveCursor);
    if (how == "activate") {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else if (how == "hide") {
        f.Block->hide();
    } else if (how == "destroy") {
        delete f.Block;
        // The form would otherwise keep a pointer to a deleted grid.
        f.Block = nullptr;
    } else {
        CancelDrag();
    }
    QVERIFY(!IsDragging());
    QCOMPARE(CurrentCursor(), Restored);
    QTest::mouseMove(f.Window(), Background);
    QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, Background);
    // Unlike Escape, these ways of ending send the target no leave: the enter stays the only
    // entry, and the later move and release add none.
    QCOMPARE(f.Log, QStringList{"board enter 90,70 +"});
}

void DragDropTest::destroyingFormDuringDrag() {
    // Held by pointer so that the form can be destroyed in the middle of the test, while the drag
    // has it as its candidate.
    auto f = std::make_unique<DragForm>();
    QVERIFY(f->Show());
    // Becomes null when the window is destroyed, which is checked after the reset.
    QPointer<QWindow> window = f->Window();
    QTest::mousePress(window, Qt::LeftButton, {}, OnBlock);
    QTest::mouseMove(window, Background);
    QVERIFY(IsDragging());
    QCOMPARE(f->Log, QStringList{"form enter 140,230 +"});
    f.reset();
    QVERIFY(!IsDragging());
    QCOMPARE(CurrentCursor(), Restored);
    QVERIFY(!window);
    // The button was never released and its window is gone. QtTest's record of it is global and
    // would carry over into the next test.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    qApp->processEvents();
}

void DragDropTest::dropHandlerMayDestroyTheBlock() {
    DragForm f;
    QVERIFY(f.Show());
    f.OnBoardDrop([&](QWidget* source) {
        // The handler deletes the very grid that was dragged, so whatever runs after the handler
        // returns must not use it any more.
        delete source;
        f.Block = nullptr;
    });
    QTest::mousePress(f.Window(), Qt::LeftButton, {}, OnBlock);
    QTest::mouseMove(f.Window(), BoardRightColumn);
    QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, BoardRightColumn);
    // Also shows that the handler ran, since nothing else in this test clears the pointer.
    QCOMPARE(f.Block, nullptr);
    QVERIFY(!IsDragging());
    // Further input after the deletion: a grab or drag still tied to the deleted block would show
    // up here.
    QTest::mouseMove(f.Window(), Background);
    QTest::mouseClick(f.Window(), Qt::LeftButton, {}, Background);
    QCOMPARE(CurrentCursor(), Restored);
}

QTEST_MAIN(DragDropTest)
#include "DragDropTest.moc"
