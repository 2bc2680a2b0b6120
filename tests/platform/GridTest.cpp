// SPDX-License-Identifier: GPL-3.0-or-later
// GridTest.cpp: the string grid's geometry, owner drawing, border, focus and keys.
#include "GridSettings.h"
#include "platform/TStringGrid.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

// One emission of OnDrawCell, stored while the grid paints and compared once the painting is over.
struct DrawCall {
    int Col;
    int Row;
    // Held by value, as the signal passes its rectangle by reference and the checks run long after
    // the handler has returned.
    TRect Rect;
};

// grab() paints at once, shown or not, so handlers connected before this call have run for the
// whole viewport when it returns. The frame lies outside the viewport and is not in the image.
QImage GrabViewport(TStringGrid& grid) {
    return grid.viewport()->grab().toImage();
}

// Gives the four edges rather than a size. Right and bottom are exclusive: the first 51-pixel cell
// reads (0,0,51,51).
QString Describe(const TRect& r) {
    return QString("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// Every pixel of the image has the one colour; names the first that has not.
bool AllPixels(const QImage& image, QColor color, QString* where) {
    // Goes row by row from the top and stops at the first mismatch. An image without pixels
    // passes, and where is written only on failure.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // QColor's comparison covers the colour model and alpha too, so the expected colour
            // has to be an opaque RGB one.
            if (image.pixelColor(x, y) != color) {
                *where =
                    QString("pixel (%1,%2) is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a test once for each row its
// _data slot adds. Each test builds its own grids, so no state passes from one to the next.
class GridTest : public QObject {
    Q_OBJECT

  private slots:
    void mouseToCell_data();
    void mouseToCell();
    void cellRect_data();
    void cellRect();
    void borderIsSunkenTwoPixelEdge();
    void ownerDrawCallsEveryCellAndNothingElse();
    void ownerDrawFollowsUpdateRegion_data();
    void ownerDrawFollowsUpdateRegion();
    void cellsKeepTextsWithinTheGrid();
    void settingsTakeTheirNames_data();
    void settingsTakeTheirNames();
    void focusFromTabAndOtherButtonsOnly();
    void focusAndKeysChangeNothingVisible();
};

void GridTest::mouseToCell_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("origin") << 255 << 204 << QPoint(0, 0) << 0 << 0;
    QTest::newRow("last pixel of first cell") << 255 << 204 << QPoint(50, 50) << 0 << 0;
    // The cell edge lies between 50 and 51: 50 / 51 is 0, 51 / 51 is 1.
    QTest::newRow("first pixel of second column") << 255 << 204 << QPoint(51, 50) << 1 << 0;
    QTest::newRow("last board pixel") << 255 << 204 << QPoint(254, 203) << 4 << 3;
    // Five columns of 51 end at 255, so a width of 300 leaves the pixels 255..299 to no cell. Both
    // coordinates become -1, although y 10 by itself lies in row 0.
    QTest::newRow("widened board, x 255") << 300 << 204 << QPoint(255, 10) << -1 << -1;
    QTest::newRow("widened board, far right") << 300 << 204 << QPoint(299, 203) << -1 << -1;
    QTest::newRow("taller board, below last row") << 255 << 260 << QPoint(10, 204) << -1 << -1;
    // C++ division rounds towards zero, so -1 / 51 is 0: a bare division would name column 0 here.
    QTest::newRow("left of the client") << 255 << 204 << QPoint(-1, 10) << -1 << -1;
    QTest::newRow("outside the control") << 255 << 204 << QPoint(255, 10) << -1 << -1;
}

void GridTest::mouseToCell() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QPoint, point);
    QFETCH(int, col);
    QFETCH(int, row);
    TStringGrid grid;
    MakeBoard(grid, width, height);
    // The grid is never shown, so the answer has to come from the sizes set, without a paint or a
    // layout by a window.
    const TGridCoord cell = grid.MouseToCell(point.x(), point.y());
    QCOMPARE(cell.X, col);
    QCOMPARE(cell.Y, row);
}

void GridTest::cellRect_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<TRect>("rect");
    QTest::newRow("board (0,0)") << "board" << 0 << 0 << TRect{0, 0, 51, 51};
    QTest::newRow("board (3,0)") << "board" << 3 << 0 << TRect{153, 0, 204, 51};
    QTest::newRow("board (4,3)") << "board" << 4 << 3 << TRect{204, 153, 255, 204};
    // Columns run 0..4, so 5 is the first one outside and gives the empty rectangle.
    QTest::newRow("board outside") << "board" << 5 << 0 << TRect{0, 0, 0, 0};
    QTest::newRow("horizontal block first") << "hblock" << 0 << 0 << TRect{0, 0, 48, 48};
    // A block of 98 x 50 has 94 x 46 inside its edge, yet the cell's rectangle runs to 96 and 48:
    // it is not clipped to what is in view.
    QTest::newRow("horizontal block second, cut off") << "hblock" << 1 << 0 << TRect{48, 0, 96, 48};
    QTest::newRow("vertical block second") << "vblock" << 0 << 1 << TRect{0, 48, 48, 96};
    QTest::newRow("default grid (1,1), cells of 64 x 24")
        << "default" << 1 << 1 << TRect{64, 24, 128, 48};
    QTest::newRow("default grid, last cell in view") << "default" << 4 << 4 << TRect{256, 96, 320, 120};
}

void GridTest::cellRect() {
    QFETCH(QString, kind);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(TRect, rect);
    TStringGrid grid;
    if (kind == "board") {
        MakeBoard(grid);
    } else if (kind == "hblock") {
        MakeBlock(grid, 98, 50, 2, 1);
    } else if (kind == "vblock") {
        MakeBlock(grid, 50, 98, 1, 2);
    } else {
        // Takes the "default" rows. Only the size is set, so the cells keep the grid's own
        // defaults, and 400 x 200 holds the 320 x 120 that five columns of 64 and five rows of 24
        // need.
        grid.resize(400, 200);
    }
    const TRect got = grid.CellRect(col, row);
    QVERIFY2(got == rect, qPrintable(Describe(got) + " expected " + Describe(rect)));
}

void GridTest::borderIsSunkenTwoPixelEdge() {
    QWidget host;
    host.resize(200, 200);
    // Declared after the host, so destroyed before it: a child on the stack must leave its parent
    // before the parent deletes its children.
    TStringGrid block(&host);
    MakeBlock(block, 98, 50, 2, 1);
    TStringGrid board(&host);
    MakeBoard(board);
    board.move(0, 60);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // The edge takes 2 pixels on each side: 98 - 4 is 94 and 50 - 4 is 46. The board has no
    // border, so its viewport starts at 0 and fills it.
    QCOMPARE(block.viewport()->geometry(), QRect(2, 2, 94, 46));
    QCOMPARE(board.viewport()->geometry(), QRect(0, 0, 255, 204));

    // Two rings: darker above and left, lighter below and right, the outer ring the
    // contrast between the frame and its surroundings.
    const QImage image = block.grab().toImage();
    const QPalette& pal = block.palette();
    // At counts from the corner of the whole 98 x 50 control, frame included, so {2, 2} and {95,
    // 47} are the corners of the client area.
    struct Probe {
        QPoint At;
        QPalette::ColorRole Role;
        const char* What;
    } probes[] = {
        {{0, 0}, QPalette::Dark, "outer top-left"},
        {{50, 0}, QPalette::Dark, "outer top"},
        {{0, 25}, QPalette::Dark, "outer left"},
        {{1, 1}, QPalette::Shadow, "inner top-left"},
        {{50, 1}, QPalette::Shadow, "inner top"},
        {{97, 49}, QPalette::Light, "outer bottom-right"},
        {{50, 49}, QPalette::Light, "outer bottom"},
        {{97, 25}, QPalette::Light, "outer right"},
        {{96, 48}, QPalette::Midlight, "inner bottom-right"},
        {{50, 48}, QPalette::Midlight, "inner bottom"},
        {{2, 2}, QPalette::Base, "first client pixel"},
        {{95, 47}, QPalette::Base, "last client pixel"},
    };
    for (const Probe& p : probes) {
        QVERIFY2(
            image.pixelColor(p.At).rgb() == pal.color(p.Role).rgb(),
            qPrintable(QString("%1: %2, palette %3")
                           .arg(p.What, image.pixelColor(p.At).name(), pal.color(p.Role).name())));
    }
    // The probes tie pixels to palette roles only. In a palette where these roles were one colour,
    // a flat frame would pass them all.
    QVERIFY(pal.color(QPalette::Shadow).lightness() < pal.color(QPalette::Light).lightness());
}

void GridTest::ownerDrawCallsEveryCellAndNothingElse() {
    TStringGrid grid;
    MakeBoard(grid);
    grid.SetCells(1, 1, QString("X")); // the grid itself never shows it
    std::vector<DrawCall> calls;
    QObject::connect(&grid, &TStringGrid::OnDrawCell,
                     [&](TStringGrid* sender, int col, int row, const TRect& rect,
                         TGridDrawState state) {
                         // A failing check leaves only this handler, before push_back, so the cell
                         // is missing from the counts below as well.
                         QCOMPARE(sender, &grid);
                         // The canvas can be drawn on only during the paint; the last line of the
                         // test checks that it is released afterwards.
                         QVERIFY(sender->Canvas().IsBound());
                         QCOMPARE(state, TGridDrawState());
                         calls.push_back({col, row, rect});
                     });
    const QImage image = GrabViewport(grid);

    // Twenty calls in all, and below exactly one for each of the 5 x 4 cells: together they rule
    // out a call for a cell outside the grid.
    QCOMPARE(int(calls.size()), 20);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const TRect expected{51 * col, 51 * row, 51 * col + 51, 51 * row + 51};
            int count = 0;
            for (const DrawCall& c : calls) {
                if (c.Col == col && c.Row == row) {
                    ++count;
                    QVERIFY2(c.Rect == expected, qPrintable(QString("cell (%1,%2) rect %3")
                                                                .arg(col)
                                                                .arg(row)
                                                                .arg(Describe(c.Rect))));
                }
            }
            QVERIFY2(
                count == 1,
                qPrintable(QString("cell (%1,%2) drawn %3 times").arg(col).arg(row).arg(count)));
        }
    }
    QString where;
    // The handler draws nothing, so a pixel of another colour could come only from the grid
    // itself: a grid line, a selection or the "X" set above.
    QVERIFY2(AllPixels(image, grid.palette().color(QPalette::Base), &where), qPrintable(where));
    QVERIFY(!grid.Canvas().IsBound());
}

void GridTest::ownerDrawFollowsUpdateRegion_data() {
    // The region is in viewport pixels. The cells are listed by row, then column, the order the
    // test sorts into.
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::newRow("inside one cell") << QRect(60, 60, 10, 10) << QList<QPoint>{{1, 1}};
    // Pixels 50 and 51 of the top line: the last of column 0 and the first of column 1.
    QTest::newRow("across a column edge") << QRect(50, 0, 2, 1) << QList<QPoint>{{0, 0}, {1, 0}};
    // Column 2 and row 2 both start at 102, so the pixels 101 and 102 each way touch four cells.
    QTest::newRow("four cells at a corner")
        << QRect(101, 101, 2, 2) << QList<QPoint>{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    QTest::newRow("last pixel") << QRect(254, 203, 1, 1) << QList<QPoint>{{4, 3}};
}

void GridTest::ownerDrawFollowsUpdateRegion() {
    QFETCH(QRect, region);
    QFETCH(QList<QPoint>, cells);
    TStringGrid grid;
    MakeBoard(grid);
    QList<QPoint> drawn;
    QObject::connect(&grid, &TStringGrid::OnDrawCell,
                     [&](TStringGrid*, int col, int row, const TRect&, TGridDrawState) {
                         drawn.append(QPoint(col, row));
                     });
    QPixmap target(grid.viewport()->size());
    // Paints only the given region, as a partial update would. The pixmap is just somewhere to
    // paint; its pixels are not looked at.
    grid.viewport()->render(&target, QPoint(), QRegion(region));
    // The order of drawing is left open. A cell drawn twice stays twice in the sorted list and
    // still fails the comparison.
    std::sort(drawn.begin(), drawn.end(), [](QPoint a, QPoint b) {
        return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
    });
    QCOMPARE(drawn, cells);
}

void GridTest::cellsKeepTextsWithinTheGrid() {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(1);
    grid.SetCells(0, 0, std::string("HE"));
    grid.SetCells(1, 0, QString("A"));
    // Column 2 does not exist in a grid of two columns: the write is dropped without an error, and
    // reading it back gives an empty text.
    grid.SetCells(2, 0, QString("lost"));
    QCOMPARE(grid.Cells(0, 0), QString("HE"));
    QCOMPARE(grid.Cells(1, 0), QString("A"));
    QCOMPARE(grid.Cells(2, 0), QString());
    QCOMPARE(grid.Cells(0, 1), QString());
    // A smaller grid drops the texts of the cells it loses.
    grid.SetColCount(1);
    QCOMPARE(grid.Cells(1, 0), QString());
    QCOMPARE(grid.property("ColCount").toInt(), 1);
    // Growing again must bring back an empty cell, not the old "A", while the text of the cell
    // that stayed is kept through both changes.
    grid.SetColCount(2);
    QCOMPARE(grid.Cells(1, 0), QString());
    QCOMPARE(grid.Cells(0, 0), QString("HE"));
    // setProperty returns true only for a declared property; an unknown name would become a
    // dynamic property and return false.
    QVERIFY(grid.setProperty("DefaultColWidth", 51));
    QCOMPARE(grid.DefaultColWidth(), 51);
}

// A form description names the settings' values, as Qt's own enumerations are named.
void GridTest::settingsTakeTheirNames_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("got");
    QTest::newRow("no border") << QByteArray("BorderStyle") << "bsNone" << int(TStringGrid::bsNone);
    QTest::newRow("single border")
        << QByteArray("BorderStyle") << "bsSingle" << int(TStringGrid::bsSingle);
    QTest::newRow("automatic drag")
        << QByteArray("DragMode") << "dmAutomatic" << int(TStringGrid::dmAutomatic);
    QTest::newRow("manual drag") << QByteArray("DragMode") << "dmManual" << int(TStringGrid::dmManual);
}

void GridTest::settingsTakeTheirNames() {
    QFETCH(QByteArray, property);
    QFETCH(QString, value);
    QFETCH(int, got);
    TStringGrid grid;
    // Start from the other value, so that the write is seen.
    grid.SetBorderStyle(got == TStringGrid::bsNone ? TStringGrid::bsSingle : TStringGrid::bsNone);
    // Both settings are written in each row, though only the one under test is read back; the
    // other's value does not matter.
    grid.SetDragMode(got == TStringGrid::dmAutomatic ? TStringGrid::dmManual
                                                     : TStringGrid::dmAutomatic);
    // The value goes in as text, so this succeeds only if the property's enumeration is known to
    // Qt's meta-object system with that key.
    QVERIFY2(grid.setProperty(property.constData(), value), property.constData());
    QCOMPARE(grid.property(property.constData()).toInt(), got);
    // An unknown name gives index -1 and an invalid property, which the isEnumType check then
    // catches.
    const QMetaProperty meta =
        grid.metaObject()->property(grid.metaObject()->indexOfProperty(property.constData()));
    QVERIFY(meta.isEnumType());
    QCOMPARE(QString::fromLatin1(meta.enumerator().valueToKey(got)), value);
}

void GridTest::focusFromTabAndOtherButtonsOnly() {
    // Wayland: headless weston has no seat, so no window is activated or given keyboard focus.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        QSKIP("Wayland: headless weston has no seat, so no window is activated or given keyboard focus");
    QWidget host;
    host.resize(300, 200);
    QLineEdit edit(&host);
    edit.setGeometry(0, 0, 100, 20);
    TStringGrid block(&host);
    MakeBlock(block, 98, 50, 2, 1);
    block.move(10, 40);
    TStringGrid board(&host);
    MakeBoard(board);
    // Edit, block and board do not overlap, so each press below lands on exactly one of them.
    board.setGeometry(120, 40, 102, 102);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Exists only once the host has been shown. Presses sent to the window let Qt find the widget
    // under the point, as it does for a real mouse.
    QWindow* window = host.windowHandle();

    struct Case {
        const char* Name;
        TStringGrid* Grid;
        Qt::MouseButton Button;
        bool Focuses;
    } cases[] = {
        {"left press on an automatic-drag grid", &block, Qt::LeftButton, false},
        {"right press", &block, Qt::RightButton, true},
        {"middle press", &block, Qt::MiddleButton, true},
        {"left press on a manual grid", &board, Qt::LeftButton, true},
    };
    for (const Case& c : cases) {
        // Each case starts with the focus in the edit, so a grid focused by the case before cannot
        // pass for this one.
        edit.setFocus();
        QVERIFY(edit.hasFocus());
        const QPoint at = c.Grid->mapTo(&host, QPoint(20, 20));
        QTest::mousePress(window, c.Button, {}, at);
        // Released at the same point, so that no button stays down and no drag begins before the
        // next case.
        QTest::mouseRelease(window, c.Button, {}, at);
        QVERIFY2(c.Grid->hasFocus() == c.Focuses, c.Name);
        // Together with the check above: the focus is either on the grid or still in the edit,
        // never on a third widget.
        QVERIFY2(edit.hasFocus() == !c.Focuses, c.Name);
    }

    edit.setFocus();
    // Tab follows the order in which the children were created, and the block comes right after
    // the edit.
    QTest::keyClick(&edit, Qt::Key_Tab);
    QVERIFY2(block.hasFocus(), "Tab reaches the grid");
    QCOMPARE(block.cursor().shape(), Qt::ArrowCursor);
}

void GridTest::focusAndKeysChangeNothingVisible() {
    // Wayland: headless weston has no seat, so no window is activated or given keyboard focus.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        QSKIP("Wayland: headless weston has no seat, so no window is activated or given keyboard focus");
    QWidget host;
    host.resize(300, 200);
    QLineEdit edit(&host);
    edit.setGeometry(0, 150, 100, 20);
    TStringGrid block(&host);
    MakeBlock(block, 98, 50, 2, 1);
    block.move(10, 10);
    TStringGrid board(&host);
    MakeBoard(board);
    // Three columns and two rows of 51 fill 153 x 102 exactly.
    board.setGeometry(120, 10, 153, 102);
    board.SetColCount(3);
    board.SetRowCount(2);
    // A handler that ignores the state, as the game's painters do.
    auto painter = [](TStringGrid* sender, int col, int row, const TRect& rect, TGridDrawState) {
        sender->Canvas().Pen().Color = Qt::black;
        sender->Canvas().MoveTo(rect.Left + 1, rect.Top + 1);
        sender->Canvas().LineTo(rect.Right - 2, rect.Top + 1);
        // A different number in each cell, 21 in (2,1) for instance, so cells drawn in each
        // other's place would change the image.
        sender->Canvas().TextOut(rect.Left + 8, rect.Top + 8, QString::number(col * 10 + row));
    };
    QObject::connect(&block, &TStringGrid::OnDrawCell, painter);
    QObject::connect(&board, &TStringGrid::OnDrawCell, painter);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    for (TStringGrid* grid : {&block, &board}) {
        edit.setFocus();
        // Taken with the focus in the edit and never renewed, so a change that any later step
        // leaves behind fails the comparisons after it.
        const QImage before = grid->grab().toImage();
        // The Tab reason counts as keyboard focus, the case in which styles commonly draw a focus
        // rectangle.
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->hasFocus());
        QVERIFY2(grid->grab().toImage() == before, "focus shows");
        // Right, Down and End would move a current cell away from the first; a letter, Space and
        // Return could start a search, a selection or an edit.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Left,
                                  Qt::Key_Home, Qt::Key_A, Qt::Key_Space, Qt::Key_Return}) {
            QTest::keyClick(grid, key);
            QVERIFY2(
                grid->grab().toImage() == before,
                qPrintable(QString("key %1 on a %2-column grid").arg(key).arg(grid->ColCount())));
        }
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY2(grid->grab().toImage() == before, "range selection shows");
        // x 60 lies in the second column of both grids, which starts at 48 in the block and 51 in
        // the board, so a selection moved there would show.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(60, 20));
        QVERIFY2(grid->grab().toImage() == before, "a click on a cell shows");
    }
}

// Supplies main() with the QApplication that widgets need. The moc file included after it holds
// the meta-object of the class, which has to be compiled here because the class is declared in a
// .cpp file.
QTEST_MAIN(GridTest)
#include "GridTest.moc"
