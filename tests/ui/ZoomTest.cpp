// SPDX-License-Identifier: GPL-3.0-or-later
// ZoomTest.cpp: the game's window zoomed: the board and the blocks drawn at the zoom, drops by
// mouse and keys, the maximised window filled, the zoom kept and fitted to the screen.
#define QTEST_QPA_MOUSE_HANDLING
#include "platform/DragDrop.h"
#include "puzzle/KeyboardTargets.h"
#include "ui/KeyboardPlay.h"
#include "ui/U_Wendlow.h"

#include "FrameCallbacks.h"
#include "WindowActions.h"
#include "WindowPlay.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>
#include <memory>

namespace {

// The pixel of a grab at a point in layout pixels, whatever the device pixel ratio.
QColor At(const QImage& image, int x, int y) {
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int((x + 0.5) * dpr), int((y + 0.5) * dpr));
}

QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lines laid out in a text box, every paragraph's.
int LaidOutLines(QTextEdit* edit) {
    int lines = 0;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    return lines;
}

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> form_;

    QWidget* Client() const { return form_->Client(); }
    TBlock* Block(int i) const { return form_->Blocks[i]; }
    void ZoomTo(int percent) { form_->SetZoom(TZoom::FromPercent(percent)); }
    // A design point of the board as a client point at the zoom shown.
    QPoint OnBoard(QPoint design) const {
        return form_->Board->geometry().topLeft() + form_->ShownZoom().ToDevice(design);
    }
    void Drag(TBlock* block, QPoint to) { DragBlockTo(*form_, block, to); }

  private slots:
    void initTestCase() {
        QVERIFY2(ScreenNamed("Large") && ScreenNamed("Laptop"),
                 "the suite runs on the offscreen screens of ZoomScreens.json");
    }

    void init() {
        form_ = std::make_unique<TForm1>();
        form_->setScreen(ScreenNamed("Large"));
        QVERIFY(ShowActive(*form_));
    }
    void cleanup() {
        LetFrameCallbacksArrive();
        form_.reset();
    }

    // Worked out by hand: a line 1 pixel wide is round(factor) wide from its zoomed place;
    // the board is 255 x 204 zoomed.
    void boardPixels_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("shows");
        QTest::newRow("150: space 0 top-left corner, (154,2) at (231,3)") << 150 << QPoint(231, 3) << "black";
        QTest::newRow("150: the line is 2 wide") << 150 << QPoint(232, 4) << "black";
        QTest::newRow("150: and no wider") << 150 << QPoint(233, 5) << "background";
        QTest::newRow("150: above the top line") << 150 << QPoint(240, 2) << "background";
        QTest::newRow("150: space 4's right line, 152 at 228") << 150 << QPoint(228, 37) << "black";
        QTest::newRow("150: and 229") << 150 << QPoint(229, 37) << "black";
        QTest::newRow("150: between spaces 4 and 0, 153 at 230") << 150 << QPoint(230, 37) << "background";
        QTest::newRow("150: space 0's left line, 154 at 231") << 150 << QPoint(231, 37) << "black";
        QTest::newRow("150: space 0's right line, 253 at 380") << 150 << QPoint(381, 37) << "black";
        QTest::newRow("150: right of it, the board's last pixel") << 150 << QPoint(382, 37) << "background";
        QTest::newRow("150: seam of space 0, (204,50) at (306,75)") << 150 << QPoint(306, 76) << "black";
        QTest::newRow("150: below the seam") << 150 << QPoint(306, 77) << "background";
        QTest::newRow("150: space 1's left line, 2 at 3") << 150 << QPoint(3, 113) << "black";
        QTest::newRow("150: left of it") << 150 << QPoint(2, 113) << "background";
        QTest::newRow("150: blank cell (0,0)") << 150 << QPoint(37, 37) << "window";
        QTest::newRow("150: blank cell (4,3)") << 150 << QPoint(382, 305) << "window";
        QTest::newRow("200: space 0 top-left corner at (308,4)") << 200 << QPoint(308, 4) << "black";
        QTest::newRow("200: 2 wide") << 200 << QPoint(309, 5) << "black";
        QTest::newRow("200: inside") << 200 << QPoint(310, 6) << "background";
        QTest::newRow("200: space 0's right line at 506") << 200 << QPoint(507, 50) << "black";
        QTest::newRow("200: right of it") << 200 << QPoint(508, 50) << "background";
        QTest::newRow("200: between spaces 4 and 0") << 200 << QPoint(306, 50) << "background";
        QTest::newRow("200: seam of space 4, (152,51) at (304,102)") << 200 << QPoint(305, 103) << "black";
        QTest::newRow("67: space 0 top-left corner, (154,2) at (103,1)") << 67 << QPoint(103, 1) << "black";
        QTest::newRow("67: 1 wide") << 67 << QPoint(104, 2) << "background";
    }
    void boardPixels() {
        QFETCH(int, percent);
        QFETCH(QPoint, at);
        QFETCH(QString, shows);
        ZoomTo(percent);
        const TZoom zoom = TZoom::FromPercent(percent);
        QCOMPARE(form_->Board->size(), zoom.ToDevice(QSize(255, 204)));
        const QImage image = Grab(form_->Board);
        const QColor expected = shows == "black"    ? QColor(Qt::black)
                                : shows == "window" ? Client()->palette().color(QPalette::Window)
                                                    : form_->Board->palette().color(QPalette::Base);
        QCOMPARE(At(image, at.x(), at.y()).name(), expected.name());
    }

    // At 200 % every design pixel is two by two: the board is the picture at actual size
    // doubled, pixel for pixel; and back at 100 % it is the picture it was.
    void boardAtTwiceIsDoubled() {
        const QImage actual = Grab(form_->Board);
        ZoomTo(200);
        const QImage twice = Grab(form_->Board);
        QCOMPARE(twice, actual.scaled(actual.size() * 2, Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation));
        ZoomTo(100);
        QCOMPARE(Grab(form_->Board), actual);
        QCOMPARE(form_->Board->geometry(), QRect(472, 224, 255, 204));
    }

    // A block's size, its edge and its letters' white boxes at the zoom; the letters in the font
    // at the zoomed size.
    void blockPixels_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("edge");
        QTest::addColumn<QPoint>("firstBox");
        QTest::addColumn<QPoint>("secondBox");
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("100") << 100 << QSize(98, 50) << 2 << QPoint(8, 8) << QPoint(56, 8) << 23;
        QTest::newRow("150") << 150 << QSize(147, 75) << 3 << QPoint(12, 12) << QPoint(84, 12) << 34;
        QTest::newRow("200") << 200 << QSize(196, 100) << 4 << QPoint(16, 16) << QPoint(112, 16) << 46;
        QTest::newRow("75") << 75 << QSize(74, 38) << 2 << QPoint(6, 6) << QPoint(42, 6) << 17;
    }
    void blockPixels() {
        QFETCH(int, percent);
        QFETCH(QSize, size);
        QFETCH(int, edge);
        QFETCH(QPoint, firstBox);
        QFETCH(QPoint, secondBox);
        QFETCH(int, fontPixels);
        const QPalette system = QApplication::palette();
        QPalette tinted = system;
        const QColor window(200, 230, 255);
        tinted.setColor(QPalette::Base, window);
        QApplication::setPalette(tinted);
        ZoomTo(percent);
        TBlock* block = Block(0);
        QTRY_COMPARE(block->palette().color(QPalette::Base), window);
        QCOMPARE(block->size(), size);
        QCOMPARE(block->frameWidth(), edge);
        QCOMPARE(block->viewport()->geometry().topLeft(), QPoint(edge, edge));
        // The design's numbers stay the design's.
        QCOMPARE(block->Width(), 98);
        QCOMPARE(block->Left(), 472);
        QFont font = block->Canvas().Font();
        font.setPixelSize(fontPixels);
        const int boxHeight = QFontMetrics(font).height();
        const QImage image = Grab(block->viewport());
        for (const QPoint& box : {firstBox, secondBox}) {
            const QString where = QString("box at (%1,%2)").arg(box.x()).arg(box.y());
            QVERIFY2(At(image, box.x(), box.y()) == Qt::white, qPrintable(where));
            QVERIFY2(At(image, box.x() - 1, box.y()) == window, qPrintable(where + ", left"));
            QVERIFY2(At(image, box.x(), box.y() - 1) == window, qPrintable(where + ", above"));
            QVERIFY2(At(image, box.x() + 1, box.y() + boxHeight - 1) == Qt::white,
                     qPrintable(where + ", its last row"));
            if (box.y() + boxHeight < image.height() / image.devicePixelRatio())
                QVERIFY2(At(image, box.x() + 1, box.y() + boxHeight) == window,
                         qPrintable(where + ", below it"));
        }
        QApplication::setPalette(system);
        QTRY_COMPARE(block->palette().color(QPalette::Base), system.color(QPalette::Base));
    }

    // The letter's ink grows with the zoom, drawn as text at the size, not as a scaled picture.
    void lettersGrowWithTheZoom() {
        const auto inkHeight = [this] {
            const QImage image = Grab(Block(0)->viewport());
            const qreal dpr = image.devicePixelRatio();
            int top = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width() / 2; ++x)
                    if (qGray(image.pixel(x, y)) < 128) {
                        if (top < 0)
                            top = y;
                        bottom = y;
                    }
            return (bottom - top + 1) / dpr;
        };
        const double actual = inkHeight();
        ZoomTo(200);
        const double twice = inkHeight();
        QVERIFY2(twice > 1.8 * actual && twice < 2.2 * actual,
                 qPrintable(QString("ink %1 at 100 %, %2 at 200 %").arg(actual).arg(twice)));
    }

    // The text boxes break their lines where they did at actual size, at every step.
    void textKeepsItsLines() {
        // No more lines than at actual size: a font rounded down may leave a line room that a
        // face with other metrics than the design's did not have.
        const int memo1 = LaidOutLines(form_->Memo1);
        const int memo2 = LaidOutLines(form_->Memo2);
        QCOMPARE(memo2, 6);
        for (int step : ZoomSteps) {
            ZoomTo(step);
            QCoreApplication::processEvents();
            const QString at = QString("at %1 %").arg(step);
            QVERIFY2(LaidOutLines(form_->Memo1) <= memo1, qPrintable(at));
            QVERIFY2(LaidOutLines(form_->Memo1) >= 20, qPrintable(at));
            QVERIFY2(LaidOutLines(form_->Memo2) == memo2, qPrintable(at));
        }
    }

    // Mouse drops at device pixels on either side of a zoomed cell's edge.
    void mouseDropAt150_data() {
        QTest::addColumn<int>("block");
        QTest::addColumn<QPoint>("boardPixel");
        QTest::addColumn<int>("space");
        QTest::addColumn<QPoint>("placed");
        // Cell (3,0) covers the board's device pixels 230 to 305 across at 150 %.
        QTest::newRow("AD on 230, cell (3,0)") << 3 << QPoint(230, 38) << 0 << QPoint(939, 338);
        QTest::newRow("AD on 229, cell (2,0) of standing space 4") << 3 << QPoint(229, 38) << -1 << QPoint(1248, 48);
        QTest::newRow("AD on 382, cell (4,0)") << 3 << QPoint(382, 38) << 0 << QPoint(939, 338);
        QTest::newRow("DE on 229, cell (2,0)") << 4 << QPoint(229, 38) << 4 << QPoint(863, 338);
        QTest::newRow("OB on (80,160), cell (1,2)") << 0 << QPoint(80, 160) << 2 << QPoint(786, 491);
    }
    void mouseDropAt150() {
        QFETCH(int, block);
        QFETCH(QPoint, boardPixel);
        QFETCH(int, space);
        QFETCH(QPoint, placed);
        ZoomTo(150);
        Drag(Block(block), form_->Board->geometry().topLeft() + boardPixel);
        QTRY_VERIFY(!IsDragging());
        QCOMPARE(Block(block)->PlacedSpace(), space);
        QCOMPARE(Block(block)->pos(), placed);
        // The game's own figures are the design's: one pixel inside the first cell's corner.
        if (space >= 0) {
            const Cell first = FirstCellOfSpace(space);
            QCOMPARE(QPoint(Block(block)->Left(), Block(block)->Top()),
                     QPoint(472 + 51 * first.Col + 1, 224 + 51 * first.Row + 1));
            QCOMPARE(form_->Session().State().Blocks[block],
                     (BlockPlace{space, Placement::Dropped}));
        }
    }

    // The view's one mapping: a pointer over the board, in its pixels on the screen, to a cell
    // or none, as the drag layer and the board's handlers take it: the cells' edges at each
    // zoom, and the padding of a board larger than its cells.
    void pointerToCell_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("board"); // the board control's design size
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("cell"); // (-1, -1) for none
        const QSize designed(255, 204);
        const QSize widened(300, 260);
        QTest::newRow("100: the first pixel") << 100 << designed << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("100: the first cell's last") << 100 << designed << QPoint(50, 50) << QPoint(0, 0);
        QTest::newRow("100: the next cell's first") << 100 << designed << QPoint(51, 50) << QPoint(1, 0);
        QTest::newRow("100: the last pixel") << 100 << designed << QPoint(254, 203) << QPoint(4, 3);
        QTest::newRow("100: left of the board") << 100 << designed << QPoint(-1, 10) << QPoint(-1, -1);
        QTest::newRow("100: padding right") << 100 << widened << QPoint(255, 10) << QPoint(-1, -1);
        QTest::newRow("100: padding below") << 100 << widened << QPoint(10, 204) << QPoint(-1, -1);
        QTest::newRow("100: padding's corner") << 100 << widened << QPoint(299, 259) << QPoint(-1, -1);
        QTest::newRow("150: before cell (3,0)") << 150 << designed << QPoint(229, 38) << QPoint(2, 0);
        QTest::newRow("150: cell (3,0)'s first") << 150 << designed << QPoint(230, 38) << QPoint(3, 0);
        QTest::newRow("150: the last pixel") << 150 << designed << QPoint(382, 305) << QPoint(4, 3);
        QTest::newRow("150: padding right") << 150 << widened << QPoint(383, 38) << QPoint(-1, -1);
        QTest::newRow("200: the first cell's last") << 200 << designed << QPoint(101, 101) << QPoint(0, 0);
        QTest::newRow("200: the next row's first") << 200 << designed << QPoint(101, 102) << QPoint(0, 1);
        QTest::newRow("300: cell (1,0)'s first") << 300 << designed << QPoint(153, 0) << QPoint(1, 0);
        QTest::newRow("300: the last pixel") << 300 << designed << QPoint(764, 611) << QPoint(4, 3);
        QTest::newRow("300: padding below") << 300 << widened << QPoint(764, 612) << QPoint(-1, -1);
    }
    void pointerToCell() {
        QFETCH(int, percent);
        QFETCH(QSize, board);
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, cell);
        form_->Board->SetWidth(board.width());
        form_->Board->SetHeight(board.height());
        ZoomTo(percent);
        const QPoint design = ZoomOf(form_->Board).ToDesign(pointer);
        const Cell got = form_->BoardMap().CellAt(design.x(), design.y());
        QCOMPARE(QPoint(got.Col, got.Row), cell);
    }

    // And a space to its places: the corner a drop or a hint gives a block, in the design's
    // pixels, and the space's rectangle on the screen at the zoom.
    void spaceToItsPlaces() {
        const TBoardMapping map = form_->BoardMap();
        const struct {
            BlockPlace place;
            QPoint corner;
        } places[] = {
            {{0, Placement::Dropped}, {626, 225}}, // one pixel inside cell (3, 0)
            {{0, Placement::Hinted}, {625, 224}},  // on its corner
            {{2, Placement::Hinted}, {523, 326}},
            {{7, Placement::Dropped}, {473, 327}},
            {{NoSpace, Placement::Home}, {11, 22}},
        };
        for (const auto& p : places)
            QCOMPARE(map.Corner(BuiltInTemplate, p.place, QPoint(11, 22)), p.corner);
        QCOMPARE(map.SpaceOnScreen(BuiltInTemplate, 0), QRect(472 + 153, 224, 102, 51));
        QCOMPARE(map.SpaceOnScreen(BuiltInTemplate, 7), QRect(472, 224 + 102, 51, 102));
        ZoomTo(150);
        QCOMPARE(map.SpaceOnScreen(BuiltInTemplate, 0), QRect(708 + 230, 336, 153, 77));
        // The game's figures stay the design's; the window draws them at the zoom.
        QCOMPARE(map.Corner(BuiltInTemplate, {0, Placement::Dropped}, {}), QPoint(626, 225));
    }

    // A hint puts a block on its space's corner itself, zoomed as every place is.
    void hintAt200() {
        ZoomTo(200);
        QTest::mouseClick(form_->HintBtn, Qt::LeftButton);
        int placed = -1;
        for (int j = 0; j < BlockCount; ++j)
            if (Block(j)->PlacedSpace() >= 0)
                placed = j;
        QVERIFY(placed >= 0);
        const Cell first = FirstCellOfSpace(Block(placed)->PlacedSpace());
        QCOMPARE(Block(placed)->pos(), QPoint(2 * (472 + 51 * first.Col), 2 * (224 + 51 * first.Row)));
    }

    // Keyboard play at 150 %: the outline around the zoomed space, the drop where the mouse
    // drops, and Delete home again.
    void keyboardMoveAt150() {
        ZoomTo(150);
        TBlock* ad = Block(3);
        ad->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ad->hasFocus());
        QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
        QCOMPARE(form_->KeyboardPlay().PickedUp(), ad);
        QCOMPARE(form_->KeyboardPlay().Candidate(), 0);
        QWidget* outline = nullptr;
        for (QWidget* w : Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->testAttribute(Qt::WA_TransparentForMouseEvents) && w->isVisible())
                outline = w;
        QVERIFY(outline);
        // Cells (3,0) and (4,0): board pixels 230 to 382 by 0 to 76, 3 pixels round them.
        QCOMPARE(outline->geometry(), QRect(708 + 230 - 3, 336 - 3, 153 + 6, 77 + 6));
        QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!IsDragging());
        QCOMPARE(ad->PlacedSpace(), 0);
        QCOMPARE(ad->pos(), QPoint(939, 338));
        QTest::keyClick(form_->windowHandle(), Qt::Key_Delete);
        QTRY_VERIFY(!IsDragging());
        QCOMPARE(ad->PlacedSpace(), -1);
        QCOMPARE(ad->pos(), QPoint(1248, 48));
    }

    // Readers find the blocks where they are drawn.
    void accessiblePlacesAt150() {
        ZoomTo(150);
        QAccessibleInterface* block = QAccessible::queryAccessibleInterface(Block(7));
        QVERIFY(block);
        QCOMPARE(block->rect(), QRect(Block(7)->mapToGlobal(QPoint()), QSize(75, 147)));
        QCOMPARE(block->rect().topLeft(), Client()->mapToGlobal(QPoint(1248, 144)));
        // And a line of the template where its cells are drawn, not where the design puts them.
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form_->Board);
        QVERIFY(board);
        QAccessibleInterface* row2 = board->child(1);
        QVERIFY(row2);
        const QRect cells = form_->ShownZoom().Span(
            form_->Board->CellRect(0, 1).ToQRect().united(form_->Board->CellRect(4, 1).ToQRect()));
        QCOMPARE(row2->rect(), QRect(form_->Board->viewport()->mapToGlobal(cells.topLeft()),
                                     cells.size()));
        QVERIFY(board->rect().contains(row2->rect()));
    }

    // Maximised, the designed area fills the central area, centred, at whatever factor; a drop
    // lands where the design says; back to normal, the kept zoom returns.
    void maximisedFillsCentred() {
        ZoomTo(125);
        form_->showMaximized();
        QTRY_VERIFY(form_->isMaximized());
        QTRY_VERIFY(form_->Filling());
        auto* area = qobject_cast<QScrollArea*>(form_->centralWidget());
        QVERIFY(area);
        QTRY_COMPARE(form_->ShownZoom(), FillingZoom(QSize(1008, 516), area->viewport()->size()));
        const QSize view = area->viewport()->size();
        const QRect client = Client()->geometry();
        QCOMPARE(client.size(), form_->ShownZoom().ToDevice(QSize(1008, 516)));
        QVERIFY2(client.width() == view.width() || client.height() == view.height(),
                 "the designed area fills one way");
        const int left = client.left(), right = view.width() - client.right() - 1;
        const int top = client.top(), bottom = view.height() - client.bottom() - 1;
        QVERIFY2(std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1,
                 qPrintable(QString("margins %1, %2, %3, %4").arg(left).arg(right).arg(top).arg(bottom)));
        // The link line along the designed area's bottom, not the screen's.
        QCOMPARE(form_->StaticText1->geometry().bottom(), client.height() - 1);
        QCOMPARE(form_->StaticText1->width(), client.width());
        QCOMPARE(form_->Board->geometry(), form_->ShownZoom().Place(QRect(472, 224, 255, 204)));
        Drag(Block(3), OnBoard(QPoint(180, 25)));
        QTRY_VERIFY(!IsDragging());
        QCOMPARE(Block(3)->PlacedSpace(), 0);
        QCOMPARE(QPoint(Block(3)->Left(), Block(3)->Top()), QPoint(626, 225));
        QCOMPARE(Block(3)->pos(), form_->ShownZoom().ToDevice(QPoint(626, 225)));
        form_->showNormal();
        QTRY_VERIFY(!form_->Filling());
        QTRY_COMPARE(form_->ShownZoom(), TZoom::FromPercent(125));
        QCOMPARE(Block(3)->pos(), QPoint(783, 281));
        QCOMPARE(Client()->pos(), QPoint(0, 0));
    }

    void fullScreenFromTheMenu() {
        QAction* full = ActionOf(*form_, "FullScreenAction");
        full->trigger();
        QTRY_VERIFY(form_->isFullScreen());
        QVERIFY(full->isChecked());
        QTRY_VERIFY(form_->ShownZoom() != TZoom());
        full->trigger();
        QTRY_VERIFY(!form_->isFullScreen());
        QVERIFY(!full->isChecked());
        QTRY_COMPARE(form_->ShownZoom(), TZoom());
    }

    // The keys, from one zoom to the next, and what the status bar says.
    void keys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl++ from 100") << 100 << int(Qt::Key_Plus) << ctrl << 110;
        QTest::newRow("Ctrl+= from 100") << 100 << int(Qt::Key_Equal) << ctrl << 110;
        QTest::newRow("Ctrl++ from 125") << 125 << int(Qt::Key_Plus) << ctrl << 150;
        QTest::newRow("Ctrl+- from 100") << 100 << int(Qt::Key_Minus) << ctrl << 90;
        QTest::newRow("Ctrl+- from 67") << 67 << int(Qt::Key_Minus) << ctrl << 50;
        QTest::newRow("Ctrl+0 from 250") << 250 << int(Qt::Key_0) << ctrl << 100;
    }
    void keys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        ZoomTo(from);
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(form_->Zoom().Percent(), to);
        QCOMPARE(form_->statusBar()->currentMessage(), QString("Zoom %1 %").arg(to));
        QCOMPARE(form_->centralWidget()->size(), TZoom::FromPercent(to).ToDevice(QSize(1008, 516)));
    }

    void endsOfTheSteps() {
        ZoomTo(300);
        QVERIFY(!ActionOf(*form_, "ZoomInAction")->isEnabled());
        QVERIFY(ActionOf(*form_, "ZoomOutAction")->isEnabled());
        ActionOf(*form_, "ZoomOutAction")->trigger();
        QCOMPARE(form_->Zoom().Percent(), 250);
        ZoomTo(50);
        ActionOf(*form_, "ZoomOutAction")->trigger();
        QCOMPARE(form_->Zoom().Percent(), 50);
        QVERIFY(!ActionOf(*form_, "ZoomOutAction")->isEnabled());
    }

    // A zoom step taken during a drag ends the drag first, as every command does.
    void aStepEndsADrag() {
        QTest::mousePress(Client(), Qt::LeftButton, {}, Block(0)->geometry().center());
        QVERIFY(IsDragging());
        ActionOf(*form_, "ZoomInAction")->trigger();
        QVERIFY(!IsDragging());
        QCOMPARE(Block(0)->pos(), TZoom::FromPercent(110).ToDevice(QPoint(472, 32)));
        QTest::mouseRelease(Client(), Qt::LeftButton, {}, Block(0)->geometry().center());
    }

    // The zoom chosen is the next run's; a value that is no step is the actual size.
    void keptAcrossRuns_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("read");
        QTest::newRow("a step") << "175" << 175;
        QTest::newRow("no step") << "133" << 100;
        QTest::newRow("no number") << "large" << 100;
    }
    void keptAcrossRuns() {
        QFETCH(QString, written);
        QFETCH(int, read);
        QTemporaryDir dir;
        const QString file = dir.filePath("Wendlow.conf");
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue("window/zoom", written);
        }
        TForm1 next;
        next.Game().OpenSettings(std::make_unique<QSettings>(file, QSettings::IniFormat));
        QCOMPARE(next.Zoom().Percent(), read);
        QCOMPARE(next.centralWidget()->size(), TZoom::FromPercent(read).ToDevice(QSize(1008, 516)));
    }
    void chosenZoomIsKept() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Wendlow.conf");
        form_->Game().OpenSettings(std::make_unique<QSettings>(file, QSettings::IniFormat));
        ActionOf(*form_, "ZoomInAction")->trigger();
        ActionOf(*form_, "ZoomInAction")->trigger();
        form_->Game().WaitForWrites(); // written on the keeper's thread
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("window/zoom").toInt(), 125);
        form_.reset();
        TForm1 next;
        next.Game().OpenSettings(std::make_unique<QSettings>(file, QSettings::IniFormat));
        QCOMPARE(next.Zoom().Percent(), 125);
        QCOMPARE(next.Board->geometry(), QRect(590, 280, 319, 255));
    }

    // Opened on a screen of 1600 x 1000 pixels with the zoom kept at 200 %, the window opens at
    // the largest step that fits, for this run: 150 % there, and 75 % where the desktop's scale
    // of 2 leaves 800 x 500 pixels of layout.
    void fitsTheScreen() {
        form_.reset();
        QTemporaryDir dir;
        const QString file = dir.filePath("Wendlow.conf");
        QSettings(file, QSettings::IniFormat).setValue("window/zoom", 200);
        TForm1 window;
        QScreen* laptop = ScreenNamed("Laptop");
        window.setScreen(laptop);
        window.move(laptop->availableGeometry().topLeft());
        window.Game().OpenSettings(std::make_unique<QSettings>(file, QSettings::IniFormat));
        QCOMPARE(window.Zoom().Percent(), 200);
        const QRect free = window.screen()->availableGeometry();
        const int expected = free.width() >= 1600 ? 150 : 75;
        window.ShowAsRequested();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Zoom().Percent(), expected);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QString("Zoom %1 % to fit the screen").arg(expected));
        QVERIFY2(free.contains(window.frameGeometry()),
                 qPrintable(QString("%1x%2 on %3x%4").arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height()).arg(free.width()).arg(free.height())));
        // For this run only: the kept zoom stays the player's.
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("window/zoom").toInt(), 200);
        LetFrameCallbacksArrive();
    }
};

QTEST_MAIN(ZoomTest)
#include "ZoomTest.moc"
