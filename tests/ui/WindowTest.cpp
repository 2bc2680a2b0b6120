// SPDX-License-Identifier: GPL-3.0-or-later
// WindowTest.cpp: the game's window, built offscreen and driven through its real widgets.
// Mouse events go through the window system interface, so the application routes them the way
// it routes a real pointer (implicit grab of the pressed control included).
#define QTEST_QPA_MOUSE_HANDLING
#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "desktop/Shell.h"
#include "platform/TStaticText.h"
#include "puzzle/Generator.h"
#include "puzzle/Hint.h"
#include "ui/U_Wendlow.h"

#include "FrameCallbacks.h"
#include "WindowPlay.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// A block's position together with the space it is recorded on, taken before an action and
// compared after it. Both fields are needed: a refused drop has to leave the block where it was on
// screen and also leave its record alone, and either one could change without the other.
struct BlockState {
    QPoint Pos;
    int32_t PlacedSpace;
    // Comparing two vectors of these with == goes through this operator, so one States() == before
    // checks the number of blocks, their order and both fields of each.
    friend bool operator==(const BlockState& a, const BlockState& b) {
        return a.Pos == b.Pos && a.PlacedSpace == b.PlacedSpace;
    }
};

// The pixel of a grab at a point given in layout pixels, whatever the device pixel ratio.
QColor At(const QImage& image, int x, int y) {
    const qreal dpr = image.devicePixelRatio();
    // The half pixel aims at the middle of the layout pixel before scaling. At a ratio of 1.5, x =
    // 1 gives 1.5 * 1.5 = 2.25, so device pixel 2, which lies wholly inside layout pixel 1.
    // Without the half it would be device pixel 1, which layout pixels 0 and 1 share.
    return image.pixelColor(int((x + 0.5) * dpr), int((y + 0.5) * dpr));
}

// Renders the widget with its children at device resolution, so the image is larger than the
// widget when the pixel ratio is above 1. Read it through At() or Region(), or scale by hand. The
// fixed pixel format lets two grabs be compared with == without a difference in format counting as
// a difference in picture.
QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A region of a grab in layout pixels.
QImage Region(const QImage& image, const QRect& logical) {
    const qreal dpr = image.devicePixelRatio();
    // Corner and size are scaled alike, so a 30 by 30 box at (10, 10) becomes 45 by 45 at (15, 15)
    // at a ratio of 1.5. Two regions of the same logical size therefore have the same device size,
    // which == on the images needs.
    return image.copy(
        QRect(QPoint(int(logical.x() * dpr), int(logical.y() * dpr)), logical.size() * dpr));
}

// The colour as #rrggbb, for failure messages and for comparing colours as readable text. Alpha is
// left out.
QString Describe(const QColor& c) {
    return c.name();
}

const QStringList Memo1Lines = {
    "Given the 8 lettered blocks at right, place them on the ",
    "template crossword style to form common ",
    "uncapitalized words reading across and down, ",
    "crossword style.  There's no need to rotate pieces; ",
    "they'll fit as shown, with each piece used exactly once.",
    "",
    "", // 7 to 9: the program's own paragraph, checked for shape only
    "",
    "",
    "",
    "To play, drag and drop blocks onto the template, ",
    "horizontal blocks onto horizontal spaces and vertical ",
    "blocks onto vertical spaces.  To replace a block drag ",
    "the incorrect block anywhere off of the template.",
    "",
    "Use the \"Hint\" button for a littler help if you get stuck.",
    "",
    "A future version will add dictionary lookup capabilties ",
    "so that additional valid puzzles can be generated (I ",
    "hope!).",
};

// Six lines, two to a row here, joined with line breaks and compared as one text. The trailing
// spaces are part of what is expected.
const QStringList Memo2Lines = {
    "The Hint button will remove ",   "an incorrectly placed block ",
    "for each click.  If there are ", "none incorrectly placed, it ",
    "will add one random block ",     "in its correct location.",
};

// How refusedDrops() ends a press: by releasing at the target, by Escape at the target with the
// button still down, or by releasing at the pressed point without any move between.
enum class Finish { Release, Escape, ClickInPlace };

} // namespace

// Lets a Finish be a column of a data table and be fetched from it. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Finish)

class WindowTest : public QObject {
    Q_OBJECT

  private:
    // Built by init() and destroyed by cleanup() around each data row, so no test sees blocks,
    // hints or text left behind by another.
    std::unique_ptr<TForm1> form_;
    // Texts of the message boxes the game asked for, in order, with their titles at the same index
    // in titles_. The hook set in init() fills both. While realMessageBox() has the hook switched
    // off, they get nothing.
    QStringList messages_;
    QStringList titles_;
    struct ShellRequest {
        QWidget* Owner;
        QString Url;
    };
    // What the game asked the shell to open, recorded by the hook set in initTestCase(). init()
    // empties it, so a test counts its own requests alone.
    std::vector<ShellRequest> shellRequests_;
    // The answer the shell hook gives to the game. A test that wants a failed open must set it
    // before the click; init() puts it back to true.
    bool shellSucceeds_ = true;

    QWidget* Client() const { return form_->Client(); }
    TBlock* Block(int i) const { return form_->Blocks[i]; }

    // Points are in the client area's coordinates, and the event is sent to the client rather than
    // to the control beneath. Which control gets it is then decided by the application's own
    // routing, so overlapping blocks and the grab during a drag are tested as well.
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Client(), button, {}, at);
    }
    void MoveTo(QPoint at) { QTest::mouseMove(Client(), at); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Client(), button, {}, at);
    }
    // A press at the block's centre, a single move and a release, with no steps between. A test
    // that has to look at the state halfway uses Press, MoveTo and Release itself.
    void DragTo(TBlock* block, QPoint to) { DragBlockTo(*form_, block, to); }
    void ClickHint() { QTest::mouseClick(form_->HintBtn, Qt::LeftButton); }

    // A board pixel as a client point.
    QPoint OnBoard(int x, int y) const { return form_->Board->geometry().topLeft() + QPoint(x, y); }
    // Cells are 51 pixels square and lie without gaps, so 25 is the middle. Cell (4, 0) gives
    // board point (229, 25), which is client point (701, 249) with the board at (472, 224).
    QPoint CellCentre(int col, int row) const { return OnBoard(51 * col + 25, 51 * row + 25); }
    // Where a drop puts a block on `space`: one pixel inside its first cell's corner.
    QPoint DroppedAt(int space) const {
        const Cell first = FirstCellOfSpace(space);
        // Space 0 starts at cell (3, 0), so its board point is (154, 1) and its client point (626,
        // 225), the position the drop tests also write out as a number. A hint places a block
        // differently; see hintsFinishSilently().
        return OnBoard(51 * first.Col + 1, 51 * first.Row + 1);
    }
    // The reverse of Solution, found by searching it: the block that belongs on `space`, or -1
    // when no block has that space.
    static int BlockFor(int space) {
        for (int j = 0; j < BlockCount; ++j)
            if (Solution[j] == space)
                return j;
        return -1;
    }
    // Listed in the order of Blocks, so an index into the result is also a block's number.
    // dropLandsOnFirstCell() relies on this to leave out the block it moved.
    std::vector<BlockState> States() const {
        std::vector<BlockState> states;
        for (const TBlock* b : form_->Blocks)
            states.push_back({b->pos(), b->PlacedSpace()});
        return states;
    }
    // Takes the same path as a player's drop, so it can bring up the solved message when it places
    // the last block. A failing QCOMPARE here returns from this helper alone: the test is recorded
    // as failed, but its remaining steps still run.
    void PlaceByDrop(int block) {
        DropBlockOn(*form_, block, Solution[block]);
        QCOMPARE(Block(block)->PlacedSpace(), Solution[block]);
    }

  private slots:
    // Runs once, before the first test. The shell hook stays in place for the whole run and writes
    // into members that init() resets, so it need not be installed again for each test.
    void initTestCase() {
        SetApplicationTitle(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));
        SetShellOpenHook([this](QWidget* owner, const QString& url) {
            shellRequests_.push_back({owner, url});
            return shellSucceeds_;
        });
    }

    // Runs before each test and each data row. The message hook is set every time, not once,
    // because realMessageBox() removes it and the next test would otherwise be held up by a real
    // modal box.
    void init() {
        messages_.clear();
        titles_.clear();
        shellRequests_.clear();
        shellSucceeds_ = true;
        SetMessageBoxHook([this](const QString& title, const QString& text) {
            titles_ << title;
            messages_ << text;
        });
        // Made after the hook is in place, so a message shown while the form loads would be
        // recorded as well. The window is then shown and activated, because key events and focus
        // tests need an active window.
        form_ = std::make_unique<TForm1>();
        QVERIFY(ShowActive(*form_));
    }

    // Runs after each row, also after one that stopped at a failed check, so it cannot assume that
    // the test tidied up behind itself.
    void cleanup() {
        // A test that fails between press and release leaves a drag under way. It is cancelled
        // while the dragged block still exists, before the form and its blocks are destroyed.
        if (IsDragging())
            CancelDrag();
        LetFrameCallbacksArrive();
        form_.reset();
        // letterStandsOnWhiteBox() changes the palette of the whole application, which outlives
        // the form. Without this, later colour tests would measure that test's colours.
        QApplication::setPalette(QPalette());
    }

    // A connection of the form that cannot be made (a misspelt or missing handler or event) is
    // caught while the window loads, which then stops; a good one passes.
    void connectionCheckCatchesWhatCannotConnect_data() {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QByteArray>("slot");
        // Text the reported failure must contain. An empty value means that the connection is
        // expected to succeed.
        QTest::addColumn<QString>("failure");
        QTest::newRow("the board's drop test")
            << QByteArray(SIGNAL(OnDragOver(QWidget*, QWidget*, int, int, TDragState, bool&)))
            << QByteArray(SLOT(BoardDragOver(QWidget*, QWidget*, int, int, TDragState, bool&)))
            << QString();
        QTest::newRow("misspelt handler")
            << QByteArray(SIGNAL(OnDragOver(QWidget*, QWidget*, int, int, TDragState, bool&)))
            << QByteArray(SLOT(BoardDragOvr(QWidget*, QWidget*, int, int, TDragState, bool&)))
            << "BoardDragOvr";
        QTest::newRow("handler with other arguments")
            << QByteArray(SIGNAL(OnDragDrop(QWidget*, QWidget*, int, int)))
            << QByteArray(SLOT(BoardDragDrop(QWidget*, QWidget*, int))) << "BoardDragDrop";
        QTest::newRow("event the board does not have")
            << QByteArray(SIGNAL(OnClick(QObject*))) << QByteArray(SLOT(HintBtnClick(QObject*)))
            << "OnClick";
    }
    void connectionCheckCatchesWhatCannotConnect() {
        QFETCH(QByteArray, signal);
        QFETCH(QByteArray, slot);
        QFETCH(QString, failure);
        // Made before the connect, so that the attempt falls within its lifetime. Its Failures()
        // are then asked for the result.
        TConnectionCheck check;
        // With signatures given as text, a wrong name or argument list still compiles. Qt looks
        // both up at run time and returns an invalid connection, which converts to false.
        const QMetaObject::Connection made =
            QObject::connect(form_->Board, signal.constData(), form_.get(), slot.constData());
        QCOMPARE(bool(made), failure.isEmpty());
        if (failure.isEmpty()) {
            QCOMPARE(check.Failures(), QStringList());
            // The form already has this very connection, so leaving the second one would make the
            // handler run twice for each event.
            QObject::disconnect(made);
        } else {
            QVERIFY2(check.Failures().join(' ').contains(failure),
                     qPrintable(check.Failures().join(' ')));
        }
    }

    // The form's connections wire each of the window's handlers to its event.
    // (SGDrawCell is wired to the placeholders, which the blocks replace; the blocks' letters
    // show that they took it over.)
    void everyHandlerIsWired() {
        const QMetaObject* meta = form_->metaObject();
        // Signatures are written without spaces after the commas, the normalised form Qt's lookup
        // by name expects. With spaces, indexOfSignal and indexOfSlot would return -1 although the
        // member exists.
        const struct {
            QObject* sender;
            const char* signal;
            const char* handler;
        } wiring[] = {
            {form_.get(), "OnCreate(QObject*)", "FormCreate(QObject*)"},
            {form_.get(), "OnDragOver(QWidget*,QWidget*,int,int,TDragState,bool&)",
             "FormDragOver(QWidget*,QWidget*,int,int,TDragState,bool&)"},
            {form_.get(), "OnDragDrop(QWidget*,QWidget*,int,int)",
             "FormDragDrop(QWidget*,QWidget*,int,int)"},
            {form_->Board, "OnDrawCell(TStringGrid*,int,int,TRect,TGridDrawState)",
             "BoardDrawCell(TStringGrid*,int,int,TRect,TGridDrawState)"},
            {form_->Board, "OnDragOver(QWidget*,QWidget*,int,int,TDragState,bool&)",
             "BoardDragOver(QWidget*,QWidget*,int,int,TDragState,bool&)"},
            {form_->Board, "OnDragDrop(QWidget*,QWidget*,int,int)",
             "BoardDragDrop(QWidget*,QWidget*,int,int)"},
            {form_->HintBtn, "OnClick(QObject*)", "HintBtnClick(QObject*)"},
            {form_->ResetBtn, "OnClick(QObject*)", "ResetBtnClick(QObject*)"},
            {form_->StaticText1, "OnClick(QObject*)", "StaticText1Click(QObject*)"},
        };
        for (const auto& w : wiring) {
            const int signal = w.sender->metaObject()->indexOfSignal(w.signal);
            QVERIFY2(signal >= 0, w.signal);
            QVERIFY2(meta->indexOfSlot(w.handler) >= 0, w.handler);
            // Connected: a second, unique connection of the same pair is refused.
            const QMetaObject::Connection again = QObject::connect(
                w.sender, w.sender->metaObject()->method(signal), form_.get(),
                meta->method(meta->indexOfSlot(w.handler)), Qt::UniqueConnection);
            // Had the form not made this connection, the attempt above would have succeeded and
            // `again` would be valid, so success here means a missing wire. The two index checks
            // come first, since a refused connection could otherwise also come from a name that
            // does not exist.
            QVERIFY2(!again, w.handler);
        }
    }

    void windowSettings() {
        QCOMPARE(Form1, form_.get());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Wendlow   V 1.0"));
        // The title is asked of the native window as well, which is what the window system is
        // given, not only of the widget.
        QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Wendlow   V 1.0"));
        // The designed client area lies directly under the menu bar and above the status bar;
        // the window is larger by the two bars and nothing else.
        QCOMPARE(form_->centralWidget()->size(), QSize(1008, 516));
        QCOMPARE(Client()->size(), QSize(1008, 516));
        QVERIFY(form_->menuBar()->isVisible() && form_->statusBar()->isVisible());
        QCOMPARE(form_->menuBar()->geometry(), QRect(0, 0, 1008, form_->menuBar()->height()));
        // The client area's origin lies at the menu bar's height in window coordinates. The bars'
        // heights depend on font and style, so they are read from the widgets, while 1008 and 516
        // are fixed.
        QCOMPARE(Client()->mapTo(form_.get(), QPoint(0, 0)), QPoint(0, form_->menuBar()->height()));
        QCOMPARE(form_->statusBar()->geometry(),
                 QRect(0, form_->menuBar()->height() + 516, 1008, form_->statusBar()->height()));
        QCOMPARE(form_->size(),
                 QSize(1008, form_->menuBar()->height() + 516 + form_->statusBar()->height()));
        // Sizeable, with the window system's ordinary frame.
        QVERIFY(form_->minimumSize().width() < 1008 && form_->maximumSize().width() > 1008);
        QVERIFY(!(form_->windowFlags() & Qt::CustomizeWindowHint));
        QCOMPARE(form_->font().family(), QStringLiteral("Arial"));
        QCOMPARE(form_->font().pixelSize(), 14);
        QVERIFY(!form_->font().bold());
        QCOMPARE(Client()->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
        // Wayland: a client cannot place its window; the compositor centres it or not.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("Wayland: the compositor places the window");
        // Centred on the screen, a negative offset taken as 0.
        const QRect screen = form_->screen()->geometry();
        const QSize frame = form_->frameGeometry().size();
        // The frame's size is used, title bar and borders included. On a screen 800 wide, a frame
        // of 1008 would give (800 - 1008) / 2 = -104, which becomes 0, so the left edge stays on
        // the screen.
        const QPoint expected(std::max(0, (screen.width() - frame.width()) / 2),
                              std::max(0, (screen.height() - frame.height()) / 2));
        // The offset is within the screen, so the screen's own corner is added; on a second
        // monitor that corner need not be (0, 0).
        QCOMPARE(form_->frameGeometry().topLeft(), screen.topLeft() + expected);
    }

    // Geometry and font of each designed control, in client coordinates. The numbers hang
    // together: the link line ends at 493 + 23 = 516, the client's height, and the board is
    // exactly 5 by 4 cells of 51 pixels, 255 by 204.
    void controlLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::newRow("StaticText1")
            << "StaticText1" << QRect(0, 493, 1008, 23) << 17 << true << true;
        QTest::newRow("Memo1") << "Memo1" << QRect(28, 28, 412, 405) << 17 << false << false;
        QTest::newRow("HintBtn") << "HintBtn" << QRect(771, 384, 85, 28) << 14 << false << false;
        QTest::newRow("Board") << "Board" << QRect(472, 224, 255, 204) << 23 << true << false;
        QTest::newRow("Memo2") << "Memo2" << QRect(768, 232, 217, 129) << 17 << false << false;
        QTest::newRow("ResetBtn") << "ResetBtn" << QRect(888, 384, 91, 28) << 17 << false << false;
    }
    void controlLayout() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        // Looked up by object name, so the names given in the form are part of what this test
        // holds fixed.
        auto* control = form_->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->parentWidget(), Client());
        QCOMPARE(control->geometry(), rect);
        QCOMPARE(control->font().family(), QStringLiteral("Arial"));
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().underline(), underline);
        QCOMPARE(control->font().italic(), false);
    }

    void boardSettings() {
        TStringGrid* board = form_->Board;
        QCOMPARE(board->ColCount(), 5);
        QCOMPARE(board->RowCount(), 4);
        QCOMPARE(board->DefaultColWidth(), 51);
        QCOMPARE(board->DefaultRowHeight(), 51);
        QCOMPARE(board->BorderStyle(), TStringGrid::bsNone);
        QCOMPARE(board->DragMode(), TStringGrid::dmManual);
        // No fixed cells and no lines: the cells lie from the corner without gaps.
        QCOMPARE(board->CellRect(0, 0), (TRect{0, 0, 51, 51}));
        // Right and bottom are the first pixel past the cell: cell (1, 1) runs from 51 up to but
        // not including 102, where its neighbour begins.
        QCOMPARE(board->CellRect(1, 1), (TRect{51, 51, 102, 102}));
        QCOMPARE(board->viewport()->size(), QSize(255, 204));
        QCOMPARE(board->CellRect(4, 3), (TRect{204, 153, 255, 204}));
        QCOMPARE(board->CellRect(3, 0), (TRect{153, 0, 204, 51}));
        QCOMPARE(board->MouseToCell(0, 0), (TGridCoord{0, 0}));
        // Pixel 50 is the last of column 0 and pixel 51 the first of column 1. The last board
        // pixel, (254, 203), still maps to a cell, (4, 3).
        QCOMPARE(board->MouseToCell(50, 50), (TGridCoord{0, 0}));
        QCOMPARE(board->MouseToCell(51, 50), (TGridCoord{1, 0}));
        QCOMPARE(board->MouseToCell(254, 203), (TGridCoord{4, 3}));
    }

    // Where the eight blocks stand at the start. The first four lie across and the other four
    // stand upright. SGV1 is 8 pixels lower than the three beside it, at 104 instead of 96, and
    // the test holds it to that.
    void blocksReplacePlaceholders_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::newRow("SGH1") << 0 << QRect(472, 32, 98, 50) << 2 << 1;
        QTest::newRow("SGH2") << 1 << QRect(592, 32, 98, 50) << 2 << 1;
        QTest::newRow("SGH3") << 2 << QRect(712, 32, 98, 50) << 2 << 1;
        QTest::newRow("SGH4") << 3 << QRect(832, 32, 98, 50) << 2 << 1;
        QTest::newRow("SGV1") << 4 << QRect(472, 104, 50, 98) << 1 << 2;
        QTest::newRow("SGV2") << 5 << QRect(592, 96, 50, 98) << 1 << 2;
        QTest::newRow("SGV3") << 6 << QRect(712, 96, 50, 98) << 1 << 2;
        QTest::newRow("SGV4") << 7 << QRect(832, 96, 50, 98) << 1 << 2;
    }
    void blocksReplacePlaceholders() {
        QFETCH(int, index);
        QFETCH(QRect, rect);
        QFETCH(int, cols);
        QFETCH(int, rows);
        TBlock* b = Block(index);
        QVERIFY(b);
        QCOMPARE(b->parentWidget(), Client());
        // Blocks carry no object name, so looking up a placeholder's name cannot find the block
        // that took its place; placeholdersAreGone() depends on this.
        QCOMPARE(b->objectName(), QString());
        QCOMPARE(b->geometry(), rect);
        // The edge takes 2 pixels on each side. A block 98 by 50 therefore shows 94 by 46, a
        // little less than its two 48-pixel cells, so the last 2 pixels of the far cells are cut
        // off.
        QCOMPARE(b->viewport()->size(), rect.size() - QSize(4, 4));
        QCOMPARE(b->ColCount(), cols);
        QCOMPARE(b->RowCount(), rows);
        QCOMPARE(b->DefaultColWidth(), 48);
        QCOMPARE(b->DefaultRowHeight(), 48);
        QCOMPARE(b->DragMode(), TStringGrid::dmAutomatic);
        QCOMPARE(b->BorderStyle(), TStringGrid::bsSingle);
        QCOMPARE(b->CellRect(cols - 1, rows - 1),
                 (TRect{48 * (cols - 1), 48 * (rows - 1), 48 * cols, 48 * rows}));
        // The cells are 2 pixels larger than the visible part in both directions, so scroll bars
        // shown when needed would appear and cover the letters. They have to be switched off
        // altogether.
        QCOMPARE(b->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(b->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(b->font().family(), QStringLiteral("Arial"));
        QCOMPARE(b->font().pixelSize(), 23);
        QVERIFY(b->font().bold());
        QCOMPARE(b->Canvas().Font(), b->font());
        QCOMPARE(b->Canvas().FontColor(), QApplication::palette().color(QPalette::WindowText));
        QCOMPARE(b->Index, index);
        QCOMPARE(b->PlacedSpace(), NoSpace);
        QCOMPARE(b->CorrectSpace, Solution[index]);
        // Home is where the placeholder stood. Start over, a hint that removes a block and a drop
        // on the background are each checked against it.
        QCOMPARE(QPoint(b->HomeLeft, b->HomeTop), rect.topLeft());
        const QString letters = QString::fromLatin1(BlockLetters[index]);
        QCOMPARE(b->Cells(0, 0), letters.left(1));
        // The second letter stands to the right in a block that lies across and below in one that
        // stands upright. The next check asks for the other neighbour, a cell outside the block,
        // and expects an empty string.
        QCOMPARE(cols == 2 ? b->Cells(1, 0) : b->Cells(0, 1), letters.mid(1, 1));
        QCOMPARE(cols == 2 ? b->Cells(0, 1) : b->Cells(1, 0), QString());
    }

    void placeholdersAreGone() {
        for (const char* name : {"SGH1", "SGH2", "SGH3", "SGH4", "SGV1", "SGV2", "SGV3", "SGV4"})
            QVERIFY2(!form_->findChild<QWidget*>(name), name);
        QVERIFY(!form_->SGH1 && !form_->SGV4);
        // Nine grids are left directly on the client: the board and the eight blocks. A
        // placeholder that was hidden instead of deleted would make it more.
        QCOMPARE(Client()->findChildren<TStringGrid*>(Qt::FindDirectChildrenOnly).size(), 9);
    }

    // Qt paints siblings in the order of the children list, later ones on top, so the list's order
    // decides both what is seen and what a click reaches. Each block must come after the board and
    // after the block before it.
    void stackingPutsBlocksOnTop() {
        // Blocks come after every designed control, in Blocks order.
        const QObjectList children = Client()->children();
        const qsizetype boardAt = children.indexOf(form_->Board);
        qsizetype previous = boardAt;
        for (TBlock* b : form_->Blocks) {
            const qsizetype at = children.indexOf(b);
            QVERIFY(at > previous);
            previous = at;
            // childAt returns the innermost child at a point, so a block that is uncovered answers
            // with its viewport and not with itself.
            QCOMPARE(Client()->childAt(b->geometry().center()), b->viewport());
        }
        for (const char* name : {"StaticText1", "Memo1", "HintBtn", "Memo2", "ResetBtn"})
            QVERIFY2(children.indexOf(form_->findChild<QWidget*>(name)) <
                         children.indexOf(Block(0)),
                     name);
    }

    void colours() {
        const QColor face = QApplication::palette().color(QPalette::Button);
        QCOMPARE(form_->Memo1->palette().color(QPalette::Base), QColor(255, 255, 221));
        QCOMPARE(form_->Memo2->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        QCOMPARE(form_->StaticText1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        const QImage client = Grab(Client());
        // Each point is chosen to miss text and controls that could hide the colour. The memo
        // points are 3 pixels down from the top, just past the 2-pixel frame.
        const struct {
            const char* where;
            QPoint at;
            QColor expected;
        } points[] = {
            {"bare background", {10, 10}, face},
            {"background between board and Memo2", {750, 300}, face},
            {"link line without text", {2, 500}, face},
            {"Memo1 inside its edge", {28 + 200, 28 + 3}, QColor(255, 255, 221)},
            {"Memo2 inside its edge",
             {768 + 100, 232 + 3},
             QApplication::palette().color(QPalette::Base)},
        };
        for (const auto& p : points)
            QVERIFY2(At(client, p.at.x(), p.at.y()) == p.expected,
                     qPrintable(QString("%1: %2 instead of %3")
                                    .arg(p.where, Describe(At(client, p.at.x(), p.at.y())),
                                         Describe(p.expected))));
        // The link's text is blue.
        const QImage link = Grab(form_->StaticText1);
        // Smoothed letter edges come out as mixtures of blue and background, so only pixels of
        // exactly the link's blue are counted, and one of them is enough.
        int blue = 0;
        for (int y = 0; y < link.height(); ++y)
            for (int x = 0; x < link.width(); ++x)
                blue += link.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(blue > 0);
    }

    void texts() {
        const QStringList memo1 = form_->Memo1->toPlainText().split('\n');
        // Checked before the loop, which indexes both lists up to 19.
        QCOMPARE(memo1.size(), 20);
        for (int i = 0; i < 20; ++i) {
            if (i >= 6 && i <= 8)
                continue;
            QVERIFY2(memo1[i] == Memo1Lines[i],
                     qPrintable(QString("Memo1 line %1: \"%2\"").arg(i + 1).arg(memo1[i])));
        }
        // The program's own paragraph: three lines, each but the last ending in a space.
        for (int i = 6; i <= 8; ++i) {
            QVERIFY2(memo1[i].trimmed().size() > 10, qPrintable(QString("line %1").arg(i + 1)));
            QCOMPARE(memo1[i].endsWith(' '), i < 8);
        }
        QCOMPARE(form_->Memo2->toPlainText(), Memo2Lines.join('\n'));
        QCOMPARE(form_->HintBtn->text(), QStringLiteral("Hint"));
        QCOMPARE(form_->ResetBtn->text(), QStringLiteral("Start over"));
        // The caption names the site that the address opens.
        QCOMPARE(form_->StaticText1->text(), QStringLiteral("Crossword puzzles at Wikipedia"));
        QCOMPARE(QUrl(LinkAddress).host(), QStringLiteral("en.wikipedia.org"));
    }

    void textBoxes() {
        for (QTextEdit* memo : {form_->Memo1, form_->Memo2}) {
            QVERIFY(!memo->isReadOnly());
            QVERIFY(!memo->acceptRichText());
            QVERIFY(memo->tabChangesFocus());
            QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->frameShadow(), QFrame::Sunken);
            QCOMPARE(memo->frameWidth(), 2);
            QVERIFY(memo->document()->defaultTextOption().alignment() & Qt::AlignLeft);
            // The whole text shows in the box, wrapped lines included.
            QVERIFY2(memo->document()->documentLayout()->documentSize().height() <=
                         memo->viewport()->height(),
                     qPrintable(memo->objectName()));
        }
        // Typed text stays and touches nothing of the game.
        const auto before = States();
        // The memos can be edited, so typing in them is ordinary use. The blocks' states are
        // compared around it to show that the letters reach the text box and nothing else.
        form_->Memo2->setFocus();
        QTest::keyClicks(form_->Memo2, "xyz");
        QVERIFY(form_->Memo2->toPlainText().contains("xyz"));
        QVERIFY(States() == before);
    }

    void linkLineSettings() {
        TStaticText* link = form_->StaticText1;
        QCOMPARE(link->height(), link->FittedHeight());
        // Two pixels above and two below the text. controlLayout() expects a height of 23, so the
        // link's font has to measure 19 pixels for both tests to hold.
        QCOMPARE(link->FittedHeight(), QFontMetrics(link->font()).height() + 4);
        QCOMPARE(link->alignment(), Qt::AlignCenter);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->frameShape(), QFrame::NoFrame);
        // The link cannot take the focus, which is why it is missing from the Tab round in
        // tabOrderAndFocus().
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);
    }

    // The client is as large as the viewport, or as the controls need where that is more
    // (right edge 985, bottom 433 plus the link line's 23); the link line lies along its
    // bottom, above a horizontal scroll bar.
    void resizing_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("horizontalBar");
        QTest::addColumn<bool>("verticalBar");
        QTest::newRow("larger") << QSize(1200, 700) << false << false;
        // The smallest size that needs no scroll bar. 985 is Memo2's right edge, 768 + 217. 456 is
        // Memo1's bottom, 28 + 405 = 433, plus 23 for the link line. The next rows go below one of
        // these limits, then both.
        QTest::newRow("just what the controls need") << QSize(985, 456) << false << false;
        QTest::newRow("narrower than the controls") << QSize(900, 600) << true << false;
        QTest::newRow("lower than the controls") << QSize(1100, 400) << false << true;
        QTest::newRow("smaller both ways") << QSize(600, 300) << true << true;
    }
    void resizing() {
        QFETCH(QSize, size);
        QFETCH(bool, horizontalBar);
        QFETCH(bool, verticalBar);
        auto* area = form_->findChild<QScrollArea*>();
        QVERIFY(area);
        const QRect board = form_->Board->geometry();
        const QRect memo = form_->Memo1->geometry();
        // The sizes are the client area's, under the menu bar and above the status bar.
        form_->FitToClient(size);
        // A resize travels through the window system and the layouts as events, so the result is
        // waited for. Comparing at once could still see the old size.
        QTRY_COMPARE(form_->centralWidget()->size(), size);
        QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), horizontalBar);
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), verticalBar);
        const QSize view = area->viewport()->size();
        // A visible bar takes its thickness from the viewport, so the space for the controls is
        // worked out after the bars are known. The height is reduced by the horizontal bar and the
        // width by the vertical one.
        QCOMPARE(view.width(),
                 size.width() - (verticalBar ? area->verticalScrollBar()->width() : 0));
        QCOMPARE(view.height(),
                 size.height() - (horizontalBar ? area->horizontalScrollBar()->height() : 0));
        // For 900 by 600 the client is 985 wide, more than can be seen, and as high as what the
        // horizontal bar leaves of 600, which is still more than 456.
        const QSize client(std::max(view.width(), 985), std::max(view.height(), 456));
        QTRY_COMPARE(Client()->size(), client);
        QCOMPARE(form_->StaticText1->geometry(),
                 QRect(0, client.height() - 23, client.width(), 23));
        // Only the link line moves.
        QCOMPARE(form_->Board->geometry(), board);
        QCOMPARE(form_->Memo1->geometry(), memo);
        QCOMPARE(Block(0)->pos(), QPoint(472, 32));
        // Back at the designed size everything is as it was.
        form_->FitToClient();
        // Without an argument the form returns to its designed size, and the link line is back at
        // 493 once the client is 516 high again.
        QTRY_COMPARE(form_->StaticText1->geometry(), QRect(0, 493, 1008, 23));
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() &&
                    !area->verticalScrollBar()->isVisible());
        QCOMPARE(Client()->size(), QSize(1008, 516));
    }

    void tabOrderAndFocus() {
        // Wayland: headless weston has no seat, so no window is activated or given keyboard focus.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("Wayland: headless weston has no seat, so no window is activated or given keyboard focus");
        // Play begins at the first block; from there Tab keeps the designed order round.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Block(0)));
        // Taken while the first block has the focus and the other seven do not. Comparing them
        // later, when each block is focused in turn, shows whether focus draws anything.
        std::vector<QImage> pictures;
        for (TBlock* b : form_->Blocks)
            pictures.push_back(Grab(b));
        // Thirteen stops, ending at the first block again, so the test also shows that the round
        // closes and that no further control slips in.
        const std::vector<QWidget*> expected = {
            Block(1),     Block(2),       Block(3),     Block(4),     Block(5),
            Block(6),     Block(7),       form_->Memo1, form_->HintBtn, form_->Board,
            form_->Memo2, form_->ResetBtn, Block(0)};
        for (size_t i = 0; i < expected.size(); ++i) {
            // Sent to the window and not to a widget, so that Qt itself passes the key to whatever
            // has the focus and moves the focus on Tab.
            QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
            QVERIFY2(
                QApplication::focusWidget() == expected[i],
                qPrintable(QString("Tab %1 went to %2")
                               .arg(i + 1)
                               .arg(QApplication::focusWidget()
                                        ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing")));
            if (auto* b = qobject_cast<TBlock*>(expected[i])) {
                // A focused block shows no mark, and keys change nothing.
                QTest::keyClick(form_->windowHandle(), Qt::Key_Right);
                QTest::keyClick(form_->windowHandle(), Qt::Key_Down);
                QCOMPARE(Grab(b), pictures[size_t(b->Index)]);
                QCOMPARE(b->pos(), QPoint(b->HomeLeft, b->HomeTop));
            }
        }
    }

    void boardPicture() {
        const QImage image = Grab(form_->Board);
        const qreal dpr = image.devicePixelRatio();
        // The scaled test run must really run scaled.
        QCOMPARE(dpr, qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                          ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                          : 1.0);
        QCOMPARE(image.size(), QSize(255, 204) * dpr);
        const QColor background = form_->Board->palette().color(QPalette::Base);
        const QColor face = Client()->palette().color(QPalette::Window);
        // If the two colours were the same, a blank cell painted as background, or the reverse,
        // would go unnoticed in the comparison below.
        QVERIFY(background != face);
        // The expected picture: each space outlined from the first cell's inner corner to the
        // second cell's far corner, 1 pixel in from a cell, 2 from the board's left and top
        // edge; blank cells in the window's colour.
        std::vector<std::vector<QColor>> expected(204, std::vector<QColor>(255, background));
        for (Cell blank : {Cell{0, 0}, Cell{1, 0}, Cell{3, 3}, Cell{4, 3}})
            for (int y = 51 * blank.Row; y < 51 * blank.Row + 51; ++y)
                for (int x = 51 * blank.Col; x < 51 * blank.Col + 51; ++x)
                    expected[y][x] = face;
        // Spaces 0 to 3 lie across, so their second cell is to the right; spaces 4 to 7 stand
        // upright, with the second cell below.
        for (int space = 0; space < 8; ++space) {
            const Cell a = FirstCellOfSpace(space);
            const Cell b = space <= 3 ? Cell{a.Col + 1, a.Row} : Cell{a.Col, a.Row + 1};
            // Space 0 covers cells (3, 0) and (4, 0). Left is 153 + 1 = 154 and top 0 + 2 = 2, as
            // it touches the upper edge. Right is 204 + 49 = 253, one pixel short because column 4
            // is the last, and bottom is 50. boardPoints_data() lists the same corners as plain
            // numbers.
            const int x0 = 51 * a.Col + (a.Col == 0 ? 2 : 1);
            const int y0 = 51 * a.Row + (a.Row == 0 ? 2 : 1);
            const int x1 = 51 * b.Col + (b.Col == 4 ? 49 : 50);
            const int y1 = 51 * b.Row + (b.Row == 3 ? 49 : 50);
            // Both ends belong to the line, so the four corners are black.
            for (int x = x0; x <= x1; ++x)
                expected[y0][x] = expected[y1][x] = Qt::black;
            for (int y = y0; y <= y1; ++y)
                expected[y][x0] = expected[y][x1] = Qt::black;
        }
        int wrong = 0;
        QString first;
        for (int dy = 0; dy < image.height(); ++dy)
            for (int dx = 0; dx < image.width(); ++dx) {
                // Each device pixel is traced back to the layout pixel it lies in; at a ratio of
                // 2, device columns 0 and 1 both belong to layout column 0. Every pixel of the
                // enlarged picture is compared, not a sample of them.
                const int x = int(dx / dpr);
                const int y = int(dy / dpr);
                // The counter goes up only when the colours differ, because && skips the second
                // half otherwise. So `wrong` counts them all while `first` keeps the first one
                // alone.
                if (image.pixelColor(dx, dy) != expected[y][x] && wrong++ == 0)
                    first = QString("board pixel (%1, %2) is %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(Describe(image.pixelColor(dx, dy)), Describe(expected[y][x]));
            }
        QVERIFY2(wrong == 0,
                 qPrintable(QString("%1 wrong device pixels; %2").arg(wrong).arg(first)));
    }

    // Another puzzle's template outlined as the built-in one is: the picture worked out from the
    // template's text alone.
    void otherTemplatePicture_data() {
        // Four rows of five cells divided by slashes. A digit names the space a cell belongs to, 0
        // to 3 lying and 4 to 7 standing, and a full stop marks a blank cell.
        QTest::addColumn<QString>("text");
        QTest::newRow("the built-in one mirrored") << QStringLiteral("004../56411/56227/..337");
        QTest::newRow("a ring of five words") << QStringLiteral("00114/5.6.4/5.6.7/22337");
    }
    void otherTemplatePicture() {
        QFETCH(QString, text);
        int32_t number = 0;
        // Searches for a puzzle number whose shape has this template and stops at the first. Zero
        // can stand for "not found" because it is the built-in puzzle's number, which lies outside
        // the search.
        for (int32_t n = FirstOtherShapeNumber; n <= LastPuzzleNumber && number == 0; ++n)
            if (TemplateOfShape(ShapeOfNumber(n)) == *ParseTemplate(text.toStdString()))
                number = n;
        QVERIFY2(number != 0, "no puzzle of the template");
        form_->ShowPuzzle(number);
        // Confirms that the puzzle now in play really has the wanted template, so a wrong picture
        // further down points to the drawing and not to the choice of puzzle.
        QCOMPARE(QString::fromStdString(TemplateText(form_->Session().CurrentPuzzle().Template)),
                 text);
        const QImage image = Grab(form_->Board);
        const qreal dpr = image.devicePixelRatio();
        const QColor background = form_->Board->palette().color(QPalette::Base);
        const QColor face = Client()->palette().color(QPalette::Window);
        // A row takes 6 characters, its five cells and the slash. Cell (2, 1) is character 1 * 6 +
        // 2 = 8, which in the mirrored template is the 4 in the middle of "56411".
        const auto at = [&](int col, int row) { return text[row * 6 + col]; };
        std::vector<std::vector<QColor>> expected(204, std::vector<QColor>(255, background));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                const QChar c = at(col, row);
                if (c == '.') {
                    for (int y = 51 * row; y < 51 * row + 51; ++y)
                        for (int x = 51 * col; x < 51 * col + 51; ++x)
                            expected[y][x] = face;
                    continue;
                }
                // A space's first cell: the one whose left (lying) or upper (standing) neighbour
                // is not of its space.
                const bool lying = c < '4';
                // In "004..", column 0 starts a space because nothing is to its left. Column 1 has
                // the same digit on its left, so it is the second cell and is skipped; otherwise a
                // second outline would be drawn one cell too far.
                const bool first = lying ? col == 0 || at(col - 1, row) != c
                                         : row == 0 || at(col, row - 1) != c;
                if (!first)
                    continue;
                // From here the corners follow the rule of boardPicture(), but the spaces come
                // from the text alone, so this does not lean on FirstCellOfSpace.
                const int col1 = lying ? col + 1 : col;
                const int row1 = lying ? row : row + 1;
                const int x0 = 51 * col + (col == 0 ? 2 : 1);
                const int y0 = 51 * row + (row == 0 ? 2 : 1);
                const int x1 = 51 * col1 + (col1 == 4 ? 49 : 50);
                const int y1 = 51 * row1 + (row1 == 3 ? 49 : 50);
                for (int x = x0; x <= x1; ++x)
                    expected[y0][x] = expected[y1][x] = Qt::black;
                for (int y = y0; y <= y1; ++y)
                    expected[y][x0] = expected[y][x1] = Qt::black;
            }
        int wrong = 0;
        QString firstWrong;
        for (int dy = 0; dy < image.height(); ++dy)
            for (int dx = 0; dx < image.width(); ++dx) {
                const int x = int(dx / dpr);
                const int y = int(dy / dpr);
                if (image.pixelColor(dx, dy) != expected[y][x] && wrong++ == 0)
                    firstWrong = QString("board pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(Describe(image.pixelColor(dx, dy)),
                                          Describe(expected[y][x]));
            }
        QVERIFY2(wrong == 0,
                 qPrintable(QString("%1 wrong device pixels; %2").arg(wrong).arg(firstWrong)));
        // Back on the built-in puzzle the board is outlined as designed again.
        form_->ShowPuzzle(0);
        QCOMPARE(Grab(form_->Board).pixelColor(int(154 * dpr), int(2 * dpr)), QColor(Qt::black));
        // In both templates of this test space 0 begins at cell (0, 0), so this pixel was black a
        // moment ago. On the built-in puzzle the cell is blank, and the window's colour here shows
        // that the old outline is gone.
        QCOMPARE(Grab(form_->Board).pixelColor(int(2 * dpr), int(2 * dpr)), face);
    }

    // Points written out by hand, a check on the drawing that does not depend on the corner
    // arithmetic used in boardPicture().
    void boardPoints_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("shows");
        QTest::newRow("space 0 top-left corner") << QPoint(154, 2) << "black";
        QTest::newRow("space 0 bottom-right corner") << QPoint(253, 50) << "black";
        QTest::newRow("cell (3,0) top line 2 below its top") << QPoint(170, 2) << "black";
        QTest::newRow("above it") << QPoint(170, 1) << "background";
        QTest::newRow("cell (0,1) left line 2 in") << QPoint(2, 75) << "black";
        QTest::newRow("left of space 1") << QPoint(1, 75) << "background";
        QTest::newRow("space 1 corners") << QPoint(101, 101) << "black";
        QTest::newRow("space 2 top-left") << QPoint(52, 103) << "black";
        QTest::newRow("space 2 bottom-right") << QPoint(152, 152) << "black";
        QTest::newRow("space 4 top-left") << QPoint(103, 2) << "black";
        QTest::newRow("space 4 bottom-right") << QPoint(152, 101) << "black";
        QTest::newRow("space 7 top-left") << QPoint(2, 103) << "black";
        QTest::newRow("space 7 bottom-right") << QPoint(50, 202) << "black";
        // Both seam points lie where the space's two cells meet: the bottom line of space 0 and
        // the right line of space 4 must run on across the cell border without a gap.
        QTest::newRow("seam of space 0") << QPoint(204, 50) << "black";
        QTest::newRow("seam of space 4") << QPoint(152, 51) << "black";
        // Column 153 is the first of cell (3, 0), but the outline starts one pixel further in, so
        // background shows between two neighbouring spaces.
        QTest::newRow("between spaces 4 and 0") << QPoint(153, 25) << "background";
        QTest::newRow("right of space 0") << QPoint(254, 25) << "background";
        QTest::newRow("inside space 0") << QPoint(200, 25) << "background";
        QTest::newRow("blank cell (0,0)") << QPoint(25, 25) << "window";
        QTest::newRow("blank cell (1,0)") << QPoint(76, 0) << "window";
        QTest::newRow("blank cell (3,3)") << QPoint(153, 203) << "window";
        QTest::newRow("blank cell (4,3)") << QPoint(254, 203) << "window";
    }
    void boardPoints() {
        QFETCH(QPoint, at);
        QFETCH(QString, shows);
        const QImage image = Grab(form_->Board);
        // The window colour is read from a grab of the client at an empty spot, so what the board
        // paints is compared with what really surrounds it.
        const QColor expected = shows == "black"    ? QColor(Qt::black)
                                : shows == "window" ? At(Grab(Client()), 10, 10)
                                                    : form_->Board->palette().color(QPalette::Base);
        QCOMPARE(Describe(At(image, at.x(), at.y())), Describe(expected));
    }

    // Tries the usual ways of selecting cells in a grid: a click, a drag over several cells, the
    // arrow, Home and End keys, and Shift with an arrow. The picture must be the same after all of
    // it, so nothing may mark a current or selected cell.
    void boardSelectionShowsNothing() {
        const QImage before = Grab(form_->Board);
        QTest::mouseClick(form_->Board->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mousePress(form_->Board->viewport(), Qt::LeftButton, {}, QPoint(10, 60));
        QTest::mouseMove(form_->Board->viewport(), QPoint(200, 180));
        QTest::mouseRelease(form_->Board->viewport(), Qt::LeftButton, {}, QPoint(200, 180));
        form_->Board->setFocus();
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(form_->windowHandle(), key);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(Grab(form_->Board), before);
        // The board's drag mode is manual, so pressing and moving on it must not start a drag as
        // it does on a block.
        QVERIFY(!IsDragging());
    }

    // Letter boxes compared between blocks that carry the same letter: the letters stand where
    // they belong, first letter left or top.
    void blockLetters_data() {
        QTest::addColumn<int>("blockA");
        QTest::addColumn<int>("cellA");
        QTest::addColumn<int>("blockB");
        QTest::addColumn<int>("cellB");
        QTest::addColumn<bool>("same");
        QTest::newRow("D of DE top, D of DO top") << 4 << 0 << 5 << 0 << true;
        QTest::newRow("D of DE top, D of AD right") << 4 << 0 << 3 << 1 << true;
        QTest::newRow("O of OB left, O of DO bottom") << 0 << 0 << 5 << 1 << true;
        QTest::newRow("O of OB left, O of OT top") << 0 << 0 << 6 << 0 << true;
        QTest::newRow("E of ET left, E of DE bottom") << 1 << 0 << 4 << 1 << true;
        QTest::newRow("T of ET right, T of OT bottom") << 1 << 1 << 6 << 1 << true;
        QTest::newRow("R of CR right, R of RY top") << 2 << 1 << 7 << 0 << true;
        // The last two rows expect a difference. They show that the comparison can tell letters
        // apart, which the matching rows alone would not.
        QTest::newRow("O and B of OB differ") << 0 << 0 << 0 << 1 << false;
        QTest::newRow("R and Y of RY differ") << 7 << 0 << 7 << 1 << false;
    }
    void blockLetters() {
        QFETCH(int, blockA);
        QFETCH(int, cellA);
        QFETCH(int, blockB);
        QFETCH(int, cellB);
        QFETCH(bool, same);
        // Cell n's letter box starts 8 pixels into the cell: client (8,8) then (56,8) across or
        // (8,56) down; the block's edge is 2 pixels wide.
        const auto box = [this](int block, int cell) {
            const bool across = Block(block)->ColCount() == 2;
            // Edge and cell offset together give (10, 10) in the block's own coordinates; the
            // second cell starts 48 further on, at (58, 10) or (10, 58). The region is 30 pixels
            // square, so it ends at 8 + 30 = 38 within the cell and does not reach the next one.
            const QPoint origin = QPoint(2, 2) + QPoint(8, 8) +
                                  (across ? QPoint(48 * cell, 0) : QPoint(0, 48 * cell));
            return Region(Grab(Block(block)), QRect(origin, QSize(30, 30)));
        };
        const QImage a = box(blockA, cellA);
        const QImage b = box(blockB, cellB);
        QCOMPARE(a == b, same);
        // Something is written there.
        const QColor paper = a.pixelColor(0, 0);
        // Two empty boxes would also compare equal. At least one pixel must differ from the corner
        // pixel, which is taken as paper.
        bool ink = false;
        for (int y = 0; y < a.height() && !ink; ++y)
            for (int x = 0; x < a.width() && !ink; ++x)
                ink = a.pixelColor(x, y) != paper;
        QVERIFY(ink);
    }

    void letterStandsOnWhiteBox_data() {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("across, left cell") << 0 << 0 << QPoint(8, 8);
        QTest::newRow("across, right cell") << 0 << 1 << QPoint(56, 8);
        QTest::newRow("down, top cell") << 7 << 0 << QPoint(8, 8);
        QTest::newRow("down, bottom cell") << 7 << 1 << QPoint(8, 56);
    }
    void letterStandsOnWhiteBox() {
        QFETCH(int, block);
        QFETCH(int, cell);
        QFETCH(QPoint, origin);
        // The box behind a letter is white, and so is the usual background of a grid in many
        // palettes. A tinted background is set so that the box's edges can be seen at all.
        const QColor window(200, 230, 255);
        QPalette system = QApplication::palette();
        system.setColor(QPalette::Base, window);
        QApplication::setPalette(system);
        TBlock* b = Block(block);
        // The new palette has to reach the block before it is grabbed, otherwise the old colour
        // would be measured.
        QTRY_COMPARE(b->palette().color(QPalette::Base), window);
        // Only the viewport is grabbed, so points count from the first cell's corner and the
        // block's 2-pixel edge is not added, unlike in blockLetters().
        const QImage image = Grab(b->viewport());
        const QString letter = b->ColCount() == 2 ? b->Cells(cell, 0) : b->Cells(0, cell);
        const QFontMetrics metrics(b->Canvas().Font());
        // The white box is as wide as the letter's advance and as high as the font. The points
        // below come in pairs on either side of its borders: offset w - 1 is still white, offset w
        // already shows the background.
        const int w = metrics.horizontalAdvance(letter);
        const int h = metrics.height();
        const QColor white(Qt::white);
        const struct {
            const char* where;
            QPoint at;
            QColor expected;
        } points[] = {
            {"box top-left", origin, white},
            {"left of the box", origin + QPoint(-1, 0), window},
            {"above the box", origin + QPoint(0, -1), window},
            {"box top-right", origin + QPoint(w - 1, 0), white},
            {"right of the box", origin + QPoint(w, 0), window},
            {"box bottom-left", origin + QPoint(0, h - 1), white},
            {"below the box", origin + QPoint(0, h), window},
            {"cell's corner", origin - QPoint(8, 8), window},
        };
        for (const auto& p : points)
            QVERIFY2(At(image, p.at.x(), p.at.y()) == p.expected,
                     qPrintable(QString("%1 at (%2, %3): %4")
                                    .arg(p.where)
                                    .arg(p.at.x())
                                    .arg(p.at.y())
                                    .arg(Describe(At(image, p.at.x(), p.at.y())))));
    }

    void dropLandsOnFirstCell_data() {
        // `cell` is where the mouse is released and `lands` where the block's corner must end up.
        // A release on either cell of a space places the block from the first one.
        QTest::addColumn<int>("block");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QPoint>("lands");
        QTest::addColumn<int>("space");
        QTest::newRow("horizontal on second cell (4,0)")
            << 0 << QPoint(4, 0) << QPoint(626, 225) << 0;
        QTest::newRow("horizontal on first cell (3,0)")
            << 0 << QPoint(3, 0) << QPoint(626, 225) << 0;
        // Cell (2, 2) is the second of space 2, which starts at (1, 2). The block lands at 472 +
        // 51 + 1 = 524 and 224 + 102 + 1 = 327.
        QTest::newRow("horizontal on second cell (2,2)")
            << 1 << QPoint(2, 2) << QPoint(524, 327) << 2;
        QTest::newRow("vertical on second cell (2,1)")
            << 4 << QPoint(2, 1) << QPoint(575, 225) << 4;
        QTest::newRow("vertical on second cell (0,3)")
            << 5 << QPoint(0, 3) << QPoint(473, 327) << 7;
    }
    void dropLandsOnFirstCell() {
        QFETCH(int, block);
        QFETCH(QPoint, cell);
        QFETCH(QPoint, lands);
        QFETCH(int, space);
        const auto before = States();
        DragTo(Block(block), CellCentre(cell.x(), cell.y()));
        QCOMPARE(Block(block)->pos(), lands);
        QCOMPARE(Block(block)->PlacedSpace(), space);
        // Ten pixels inside the landed block, the point must hit the block itself, so it lies
        // above the board and not behind it.
        QCOMPARE(Client()->childAt(lands + QPoint(10, 10)), Block(block)->viewport());
        for (int i = 0; i < BlockCount; ++i)
            if (i != block)
                QVERIFY(States()[i] == before[i]);
        QVERIFY(messages_.isEmpty());
        QVERIFY(!IsDragging());
    }

    void refusedDrops_data() {
        QTest::addColumn<int>("placeFirst"); // a block put on its space beforehand, or -1
        QTest::addColumn<int>("source");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Finish>("finish");
        // Client point (672, 249), in cell (3, 0). Once block 3 lies on space 0 it covers this
        // point, so the release meets the block and not the board.
        const QPoint space0Body(472 + 200, 224 + 25);
        // Block 3 is placed first in these rows so that a refusal can be told from a drop on the
        // background: the latter would send it home, while a refused drop must leave it on its
        // space.
        QTest::newRow("on Memo1") << 3 << 3 << QPoint(234, 230) << Finish::Release;
        QTest::newRow("on Memo2") << 3 << 3 << QPoint(876, 296) << Finish::Release;
        QTest::newRow("on HintBtn") << 3 << 3 << QPoint(813, 398) << Finish::Release;
        QTest::newRow("on ResetBtn") << 3 << 3 << QPoint(933, 398) << Finish::Release;
        QTest::newRow("on the link line") << 3 << 3 << QPoint(504, 504) << Finish::Release;
        QTest::newRow("on another block") << -1 << 0 << QPoint(641, 57) << Finish::Release;
        QTest::newRow("on itself") << -1 << 0 << QPoint(530, 60) << Finish::Release;
        QTest::newRow("outside the window, above-left")
            << 3 << 3 << QPoint(-40, -40) << Finish::Release;
        QTest::newRow("outside the window, right")
            << 3 << 3 << QPoint(1300, 200) << Finish::Release;
        QTest::newRow("on a placed block") << 3 << 0 << space0Body << Finish::Release;
        // Space 2 is free and lies across, so a block from home would be accepted there. One
        // already on the board is not: it has to go back to the background first.
        QTest::newRow("placed block onto a free space")
            << 3 << 3 << QPoint(472 + 76, 224 + 127) << Finish::Release;
        QTest::newRow("horizontal block on a vertical space")
            << -1 << 0 << QPoint(472 + 127, 224 + 25) << Finish::Release;
        QTest::newRow("vertical block on a horizontal space")
            << -1 << 4 << QPoint(472 + 178, 224 + 25) << Finish::Release;
        QTest::newRow("on a blank board cell")
            << -1 << 0 << QPoint(472 + 25, 224 + 25) << Finish::Release;
        // Releasing here would send the placed block home, and in the next row the release would
        // place block 0 on space 2. Escape therefore has to prevent something that would otherwise
        // happen.
        QTest::newRow("Escape over the background") << 3 << 3 << QPoint(460, 10) << Finish::Escape;
        QTest::newRow("Escape over the board")
            << -1 << 0 << QPoint(472 + 76, 224 + 127) << Finish::Escape;
        QTest::newRow("click without moving, at home")
            << -1 << 0 << QPoint() << Finish::ClickInPlace;
        QTest::newRow("click without moving, placed") << 3 << 3 << QPoint() << Finish::ClickInPlace;
    }
    void refusedDrops() {
        QFETCH(int, placeFirst);
        QFETCH(int, source);
        QFETCH(QPoint, to);
        QFETCH(Finish, finish);
        if (placeFirst >= 0)
            PlaceByDrop(placeFirst);
        const auto before = States();
        const int32_t hints = form_->HintCount();
        TBlock* b = Block(source);
        const QPoint from = b->geometry().center();
        Press(from);
        // The drag begins with the press itself, before the mouse has moved.
        QVERIFY(IsDragging());
        const QPoint inWindow = Client()->mapTo(form_.get(), to);
        // Qt Test prints a warning for a mouse event past the right or bottom edge of the window,
        // one for the move and one for the release, hence two. An expected message that does not
        // arrive fails the test, so they are announced only for such targets.
        if (inWindow.x() > form_->width() || inWindow.y() > form_->height())
            for (int i = 0; i < 2; ++i)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression("occurs outside target window"));
        switch (finish) {
        case Finish::Release:
            MoveTo(to);
            Release(to);
            break;
        // Escape ends the drag while the button is still held, and the pointer must be back at
        // once. The release that follows belongs to no drag and must not drop the block after all.
        case Finish::Escape:
            MoveTo(to);
            QTest::keyClick(form_->windowHandle(), Qt::Key_Escape);
            QVERIFY(!IsDragging());
            QVERIFY(!QGuiApplication::overrideCursor());
            Release(to);
            break;
        case Finish::ClickInPlace:
            Release(from);
            break;
        }
        QVERIFY(!IsDragging());
        // A refusal is silent and complete: position, space and hint count stay, and no message,
        // page or drag pointer is left.
        QVERIFY(States() == before);
        QCOMPARE(form_->HintCount(), hints);
        QVERIFY(messages_.isEmpty());
        QVERIFY(shellRequests_.empty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void backgroundSendsHome_data() {
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QPoint>("to");
        // This point lies between Memo1, which ends at 440, and the first block at 472. The next
        // two lie between the board's right edge, 727, and Memo2 at 768, and to the right of all
        // controls just above the link line.
        QTest::newRow("placed, bare background") << true << QPoint(460, 10);
        QTest::newRow("placed, between board and Memo2") << true << QPoint(750, 300);
        QTest::newRow("placed, lower right corner") << true << QPoint(1000, 480);
        // Home is also the result for a block that never left it; the drop is accepted but changes
        // nothing.
        QTest::newRow("at home, bare background") << false << QPoint(460, 10);
    }
    void backgroundSendsHome() {
        QFETCH(bool, placed);
        QFETCH(QPoint, to);
        TBlock* b = Block(3);
        if (placed)
            PlaceByDrop(3);
        DragTo(b, to);
        QCOMPARE(b->pos(), QPoint(832, 32));
        QCOMPARE(b->PlacedSpace(), NoSpace);
        // And it can go on the board again.
        DragTo(b, CellCentre(4, 0));
        QCOMPARE(b->pos(), QPoint(626, 225));
        QCOMPARE(b->PlacedSpace(), 0);
        QVERIFY(messages_.isEmpty());
    }

    void dragPointer() {
        TBlock* b = Block(0);
        Press(b->geometry().center());
        QVERIFY(QGuiApplication::overrideCursor());
        // Right after the press the pointer is still over the dragged block itself, which does not
        // accept a drop.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        MoveTo(QPoint(460, 10));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
        MoveTo(QPoint(234, 230));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        MoveTo(CellCentre(3, 0));
        // Block 0 lies across. Cell (3, 0) belongs to a lying space and accepts it, while cell (2,
        // 0) next to it belongs to standing space 4 and refuses, so the pointer changes within the
        // board.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
        MoveTo(CellCentre(2, 0));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        // Released where the drop is refused: the drag pointer has to go in that case too, not
        // only after an accepted drop.
        Release(CellCentre(2, 0));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void pressAndFocus() {
        // Wayland: headless weston has no seat, so no window is activated or given keyboard focus.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("Wayland: headless weston has no seat, so no window is activated or given keyboard focus");
        form_->Memo1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form_->Memo1);
        TBlock* b = Block(2);
        Press(b->geometry().center());
        // A left press starts a drag and leaves the focus where it was, so picking up a block does
        // not take the caret from a text box.
        QCOMPARE(QApplication::focusWidget(), form_->Memo1);
        Release(b->geometry().center());
        // The other two buttons do the opposite: they give the block the focus and start no drag,
        // so moving and releasing leaves it at home. The focus is put back in Memo1 each time
        // round, or the second button would prove nothing.
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            form_->Memo1->setFocus();
            Press(b->geometry().center(), button);
            QVERIFY(!IsDragging());
            QCOMPARE(QApplication::focusWidget(), b);
            MoveTo(QPoint(460, 10));
            Release(QPoint(460, 10), button);
            QCOMPARE(b->pos(), QPoint(712, 32));
        }
    }

    // A dropped block leaves the top row, the left column and the far three columns of its
    // space uncovered; a drop there puts a second block on the space.
    void sharedSpace_data() {
        // Space 0 covers board columns 153 to 254 and rows 0 to 50. A dropped block starts at
        // (154, 1) and is 98 by 50, so it covers columns 154 to 251 and rows 1 to 50. What is left
        // is column 153, row 0 and columns 252 to 254.
        QTest::addColumn<QPoint>("boardPoint");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("left pixel column") << QPoint(153, 25) << true;
        QTest::newRow("top pixel row") << QPoint(200, 0) << true;
        QTest::newRow("far three columns, first") << QPoint(252, 25) << true;
        QTest::newRow("far three columns, last") << QPoint(254, 50) << true;
        QTest::newRow("block's first pixel") << QPoint(154, 1) << false;
        QTest::newRow("block's last pixel") << QPoint(251, 50) << false;
    }
    void sharedSpace() {
        QFETCH(QPoint, boardPoint);
        QFETCH(bool, accepted);
        PlaceByDrop(3);
        const QPoint home = Block(0)->pos();
        DragTo(Block(0), OnBoard(boardPoint.x(), boardPoint.y()));
        QCOMPARE(Block(0)->pos(), accepted ? QPoint(626, 225) : home);
        QCOMPARE(Block(0)->PlacedSpace(), accepted ? 0 : NoSpace);
        // The newcomer does not push the first block out: both are now recorded on space 0 and lie
        // at the same position.
        QCOMPARE(Block(3)->PlacedSpace(), 0);
        // The block later in Blocks shows on top.
        QCOMPARE(Client()->childAt(QPoint(640, 240)), Block(3)->viewport());
    }

    void solving_data() {
        QTest::addColumn<bool>("hintFirst");
        QTest::addColumn<QString>("text");
        QTest::newRow("without hints") << false << "Congratualtions, you did it!!";
        QTest::newRow("after a hint") << true << "Congratualtions, we did it!!";
    }
    void solving() {
        QFETCH(bool, hintFirst);
        QFETCH(QString, text);
        // On an empty board a hint places a block, chosen at random, so the loop below cannot know
        // which space is already filled and has to look.
        if (hintFirst) {
            ClickHint();
            QVERIFY(messages_.isEmpty());
        }
        // Every space once, alternating first and second cell.
        int last = -1;
        for (int space = 0; space < 8; ++space) {
            const int j = BlockFor(space);
            if (Block(j)->PlacedSpace() >= 0)
                continue;
            // Checked before each drop, so a message that comes before the last block is in place
            // is caught together with the space where it happened.
            QVERIFY2(messages_.isEmpty(), qPrintable(QString("before space %1").arg(space)));
            const Cell first = FirstCellOfSpace(space);
            // Even spaces are hit on their first cell and odd ones on their second. For space 1
            // that is the cell to the right, for space 5 the cell below.
            const Cell target = space % 2 == 0 ? first
                                : space <= 3   ? Cell{first.Col + 1, first.Row}
                                               : Cell{first.Col, first.Row + 1};
            DragTo(Block(j), CellCentre(target.Col, target.Row));
            QCOMPARE(Block(j)->pos(), DroppedAt(space));
            QCOMPARE(Block(j)->PlacedSpace(), space);
            last = j;
        }
        QCOMPARE(messages_, QStringList{text});
        QCOMPARE(titles_, QStringList{ApplicationTitle()});
        // Taken off and put back, the puzzle is solved again.
        DragTo(Block(last), QPoint(460, 10));
        QCOMPARE(Block(last)->PlacedSpace(), NoSpace);
        QCOMPARE(messages_.size(), 1);
        PlaceByDrop(last);
        QCOMPARE(messages_, (QStringList{text, text}));
    }

    // No block is ever wrong here, so each click adds exactly one, in whatever order. The eighth
    // completes the puzzle, yet the solved message does not come: it belongs to the player's
    // drops.
    void hintsFinishSilently() {
        for (int click = 1; click <= 8; ++click) {
            ClickHint();
            QCOMPARE(form_->HintCount(), click);
            int placed = 0;
            for (const TBlock* b : form_->Blocks)
                placed += b->PlacedSpace() >= 0;
            QCOMPARE(placed, click);
        }
        QVERIFY(messages_.isEmpty());
        for (int i = 0; i < BlockCount; ++i) {
            QCOMPARE(Block(i)->PlacedSpace(), Solution[i]);
            // On the cell's corner itself, one pixel up and left of a dropped block.
            QCOMPARE(Block(i)->pos(), DroppedAt(Solution[i]) - QPoint(1, 1));
        }
        const auto before = States();
        ClickHint();
        QCOMPARE(messages_, QStringList{NoMoreHintsText});
        QCOMPARE(titles_, QStringList{ApplicationTitle()});
        // The click that finds nothing left to do is counted too.
        QCOMPARE(form_->HintCount(), 9);
        QVERIFY(States() == before);
    }

    void hintRemovesWrongBlockFirst() {
        DragTo(Block(0), CellCentre(3, 0)); // block 0 belongs on space 2
        QCOMPARE(Block(0)->PlacedSpace(), 0);
        ClickHint();
        QCOMPARE(Block(0)->PlacedSpace(), NoSpace);
        QCOMPARE(Block(0)->pos(), QPoint(472, 32));
        // The click is used up by the removal; it must not also place a block.
        for (const TBlock* b : form_->Blocks)
            QCOMPARE(b->PlacedSpace(), NoSpace);
        QCOMPARE(form_->HintCount(), 1);
        QVERIFY(messages_.isEmpty());
    }

    // Makes one of each kind of change, a wrong block, a right one, a used hint and an altered
    // letter, so that the reset has something to undo in each of them.
    void startOver() {
        DragTo(Block(0), CellCentre(3, 0)); // wrong
        PlaceByDrop(7);                     // right
        ClickHint();
        // Moving the blocks back would not repair this; Start over has to write the letters again.
        Block(5)->SetCells(0, 0, QStringLiteral("Z"));
        QTest::mouseClick(form_->ResetBtn, Qt::LeftButton);
        QCOMPARE(form_->HintCount(), 0);
        for (int i = 0; i < BlockCount; ++i) {
            TBlock* b = Block(i);
            QCOMPARE(b->pos(), QPoint(b->HomeLeft, b->HomeTop));
            QCOMPARE(b->PlacedSpace(), NoSpace);
            QCOMPARE(b->CorrectSpace, Solution[i]);
            QCOMPARE(b->Cells(0, 0), QString(QChar(BlockLetters[i][0])));
        }
        // The count starts again: solving now says "you".
        for (int j = 0; j < BlockCount; ++j)
            PlaceByDrop(j);
        QCOMPARE(messages_, QStringList{"Congratualtions, you did it!!"});
    }

    void applicationTitleRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The rows together fix the rule: take what follows the last slash or backslash, cut at
        // the first full stop, keep the first letter as it is and make the rest small. WENDLOW
        // becomes Wendlow, but wendlow stays as it is.
        QTest::newRow("Windows path in capitals") << "C:\\Games\\WENDLOW.EXE"
                                                  << "Wendlow";
        QTest::newRow("Unix path in capitals") << "/opt/x/WENDLOW.bin"
                                               << "Wendlow";
        QTest::newRow("no folder, no extension") << "Wendlow"
                                                 << "Wendlow";
        QTest::newRow("relative path") << "./build/Wendlow"
                                       << "Wendlow";
        QTest::newRow("first letter kept small") << "/usr/games/wendlow"
                                                 << "wendlow";
        QTest::newRow("cut at the first full stop") << "Wendlow.tar.gz"
                                                    << "Wendlow";
        QTest::newRow("full stop in a folder") << "C:\\My.Games\\GAME"
                                               << "Game";
        QTest::newRow("mixed separators") << "C:/Games\\sub/PUZZLE.EXE"
                                          << "Puzzle";
        QTest::newRow("one letter") << "/bin/X.exe"
                                    << "X";
        // The full stop is the first character of the name, so nothing is left before it and the
        // title is empty.
        QTest::newRow("dot first") << "/home/a/.Hidden"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("non-ASCII") << "/opt/ÄRGER.EXE"
                                   << "Ärger";
    }
    void applicationTitleRule() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFromPath(path), title);
    }

    void linkLine_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("shellSucceeds");
        QTest::newRow("centre") << QPoint(504, 504) << true;
        // The two opposite corners of the link line, 0 to 1007 across and 493 to 515 down. The
        // whole strip reacts, not just the text in its middle.
        QTest::newRow("left end") << QPoint(0, 493) << true;
        QTest::newRow("right end, bottom row") << QPoint(1007, 515) << true;
        QTest::newRow("shell fails") << QPoint(504, 504) << false;
    }
    void linkLine() {
        QFETCH(QPoint, at);
        QFETCH(bool, shellSucceeds);
        shellSucceeds_ = shellSucceeds;
        const auto before = States();
        // Counted before and after the click, so a window left open by the attempt would show up
        // in both the successful and the failed case.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QTest::mouseClick(Client(), Qt::LeftButton, {}, at);
        QCOMPARE(shellRequests_.size(), size_t(1));
        // The form is passed as owner, not the link that was clicked.
        QCOMPARE(shellRequests_[0].Owner, static_cast<QWidget*>(form_.get()));
        QCOMPARE(shellRequests_[0].Url, QString::fromLatin1(LinkAddress));
        // A failed open says so once, with the address to copy; one that works says nothing.
        if (shellSucceeds) {
            QVERIFY(messages_.isEmpty());
        } else {
            QCOMPARE(messages_.size(), 1);
            QCOMPARE(messages_[0], UnopenedPageText(QString::fromLatin1(LinkAddress)));
            QVERIFY(messages_[0].startsWith(QStringLiteral("The web page could not be opened")));
            QVERIFY(messages_[0].endsWith(QStringLiteral("\n") + LinkAddress));
        }
        QVERIFY(States() == before);
        QCOMPARE(QApplication::topLevelWidgets().size(), windows.size());
    }

    void linkNeedsPressAndReleaseOnIt() {
        // Two near misses: a press on the link that is released well above it, and a full click at
        // y = 490, three pixels over the link's top edge at 493.
        Press(QPoint(504, 504));
        Release(QPoint(504, 300));
        QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(504, 490));
        QVERIFY(shellRequests_.empty());
    }

    // The real box, through the game's ninth hint and directly.
    void realMessageBox_data() {
        QTest::addColumn<int>("close"); // 0 Enter, 1 Escape, 2 click on OK
        QTest::addColumn<bool>("throughTheGame");
        QTest::newRow("ninth hint, Enter") << 0 << true;
        QTest::newRow("Escape") << 1 << false;
        QTest::newRow("OK button") << 2 << false;
    }
    void realMessageBox() {
        QFETCH(int, close);
        QFETCH(bool, throughTheGame);
        if (throughTheGame)
            for (int i = 0; i < 8; ++i)
                ClickHint();
        QVERIFY(messages_.isEmpty());
        // An empty hook lets the real box open. From here on the call that shows a message does
        // not return until the box is closed, so the timer below has to be set up first.
        SetMessageBoxHook({});
        const QString text = throughTheGame ? QString(NoMoreHintsText) : QStringLiteral("Hello.");

        // Filled in while the box is open and checked after it has closed. A failed check inside
        // the timer would leave only the lambda, with the box still open and the test waiting. The
        // starting values for icon and modality differ from the expected ones, so a field never
        // filled in fails.
        struct Seen {
            bool Box = false;
            QString Title, Text;
            int Buttons = 0;
            bool DefaultAndEscape = false;
            QString ButtonText;
            QMessageBox::Icon Icon = QMessageBox::Information;
            Qt::WindowModality Modality = Qt::NonModal;
            bool Centred = false;
            int BoardPaints = 0;
            bool Closed = false;
        } seen;
        int boardPaints = 0;
        // Counts paint events on their way to the board and returns false, so that the board still
        // gets them and is painted as usual.
        struct PaintCounter : QObject {
            int* count;
            explicit PaintCounter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter(&boardPaints);
        form_->Board->viewport()->installEventFilter(&counter);
        const auto before = States();

        // Queued now, but run by the event loop of the box that opens further down. If no modal
        // box is there, it does nothing and the check of seen.Box fails.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.Box = true;
            seen.Title = box->windowTitle();
            seen.Text = box->text();
            seen.Buttons = int(box->buttons().size());
            // value(0) yields null when there is no button, where an index into an empty list
            // would be out of range.
            seen.ButtonText = box->buttons().value(0) ? box->buttons()[0]->text() : QString();
            seen.DefaultAndEscape = box->defaultButton() == box->buttons().value(0) &&
                                    box->escapeButton() == box->buttons().value(0);
            seen.Icon = box->icon();
            seen.Modality = box->windowModality();
            const QPoint centre = CentredPosition(box->screen(), box->frameGeometry().size());
            seen.Centred = box->frameGeometry().topLeft() == centre;
            // The window takes no input but keeps painting.
            QTest::mouseClick(form_->ResetBtn, Qt::LeftButton);
            // Set to zero after the click on Start over and just before the repaint is asked for,
            // so earlier paints are not counted.
            boardPaints = 0;
            form_->Board->Invalidate();
            // Waits 50 milliseconds for the repaint to happen while the box is still open. Tied to
            // the box, the timer is dropped if the box goes first. `seen` and `boardPaints` may be
            // held by reference because the test function is still waiting below.
            QTimer::singleShot(50, box, [&seen, &boardPaints, box, close] {
                // Saved before closing, since uncovering the board when the box disappears could
                // cause a paint of its own.
                seen.BoardPaints = boardPaints;
                if (close == 0)
                    QTest::keyClick(box, Qt::Key_Return);
                else if (close == 1)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    QTest::mouseClick(box->buttons()[0], Qt::LeftButton);
                seen.Closed = true;
            });
        });
        // Blocks until the inner timer closes the box. In the first row this is the ninth click,
        // the one that finds all blocks in place.
        if (throughTheGame)
            ClickHint();
        else
            ShowMessage(form_.get(), text);
        QVERIFY(seen.Box);
        QVERIFY(seen.Closed);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen.Title, ApplicationTitle());
        QCOMPARE(seen.Text, text);
        QCOMPARE(seen.Buttons, 1);
        QCOMPARE(seen.ButtonText, QStringLiteral("OK"));
        QVERIFY(seen.DefaultAndEscape);
        QCOMPARE(seen.Icon, QMessageBox::NoIcon);
        QCOMPARE(seen.Modality, Qt::ApplicationModal);
        QVERIFY(seen.BoardPaints > 0);
        // Start over was clicked while the box was open: it did not run.
        QVERIFY(States() == before);
        if (throughTheGame)
            QCOMPARE(form_->HintCount(), 9);
        form_->Board->viewport()->removeEventFilter(&counter);
        // Wayland: a client cannot place its windows; the compositor places the box.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("Wayland: the compositor places the message box");
        // Last on purpose: where the compositor decides the position the test is skipped just
        // before this, and by then the other properties of the box have been checked.
        QVERIFY(seen.Centred);
    }
};

// Supplies main(), which creates the application and runs the private slots as tests. The class
// with Q_OBJECT is declared in this source and not in a header, so its moc output has to be
// included after it.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
