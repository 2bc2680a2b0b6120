// GridTest.cpp: the string grid's geometry, owner drawing, border, scroll bars, focus and keys.
#include "GridSettings.h"
#include "platform/TStringGrid.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

struct DrawCall {
    int Col;
    int Row;
    TRect Rect;
};

QImage GrabViewport(TStringGrid& grid) {
    return grid.viewport()->grab().toImage();
}

QString Describe(const TRect& r) {
    return QString("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// Every pixel of the image has the one colour; names the first that has not.
bool AllPixels(const QImage& image, QColor color, QString* where) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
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
    void defaultDrawingPaintsCellsItself();
    void linesSeparateCellsOnlyWithLineOptions();
    void scrollBarsOnlyWhenCellsDoNotFit_data();
    void scrollBarsOnlyWhenCellsDoNotFit();
    void scrolledColumnsMapToCells();
    void cellsKeepTextsWithinTheGrid();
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
    QTest::newRow("first pixel of second column") << 255 << 204 << QPoint(51, 50) << 1 << 0;
    QTest::newRow("last board pixel") << 255 << 204 << QPoint(254, 203) << 4 << 3;
    QTest::newRow("widened board, x 255") << 300 << 204 << QPoint(255, 10) << -1 << -1;
    QTest::newRow("widened board, far right") << 300 << 204 << QPoint(299, 203) << -1 << -1;
    QTest::newRow("taller board, below last row") << 255 << 260 << QPoint(10, 204) << -1 << -1;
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
    QTest::newRow("board outside") << "board" << 5 << 0 << TRect{0, 0, 0, 0};
    QTest::newRow("horizontal block first") << "hblock" << 0 << 0 << TRect{0, 0, 48, 48};
    QTest::newRow("horizontal block second, cut off") << "hblock" << 1 << 0 << TRect{48, 0, 96, 48};
    QTest::newRow("vertical block second") << "vblock" << 0 << 1 << TRect{0, 48, 48, 96};
    QTest::newRow("default grid (1,1) after lines")
        << "default" << 1 << 1 << TRect{65, 25, 129, 49};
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
        grid.resize(400, 200);
    }
    const TRect got = grid.CellRect(col, row);
    QVERIFY2(got == rect, qPrintable(Describe(got) + " expected " + Describe(rect)));
}

void GridTest::borderIsSunkenTwoPixelEdge() {
    QWidget host;
    host.resize(200, 200);
    TStringGrid block(&host);
    MakeBlock(block, 98, 50, 2, 1);
    TStringGrid board(&host);
    MakeBoard(board);
    board.move(0, 60);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QCOMPARE(block.viewport()->geometry(), QRect(2, 2, 94, 46));
    QCOMPARE(board.viewport()->geometry(), QRect(0, 0, 255, 204));

    // Two rings: darker above and left, lighter below and right, the outer ring the
    // contrast between the frame and its surroundings.
    const QImage image = block.grab().toImage();
    const QPalette& pal = block.palette();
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
    QVERIFY(pal.color(QPalette::Shadow).lightness() < pal.color(QPalette::Light).lightness());
}

void GridTest::ownerDrawCallsEveryCellAndNothingElse() {
    TStringGrid grid;
    MakeBoard(grid);
    grid.SetCells(1, 1, QString("X")); // the grid itself never shows it
    std::vector<DrawCall> calls;
    grid.SetOnDrawCell(
        [&](TStringGrid* sender, int col, int row, const TRect& rect, TGridDrawState) {
            QCOMPARE(sender, &grid);
            QVERIFY(sender->Canvas().IsBound());
            calls.push_back({col, row, rect});
        });
    const QImage image = GrabViewport(grid);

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
    QVERIFY2(AllPixels(image, grid.palette().color(QPalette::Base), &where), qPrintable(where));
    QVERIFY(!grid.Canvas().IsBound());
}

void GridTest::ownerDrawFollowsUpdateRegion_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::newRow("inside one cell") << QRect(60, 60, 10, 10) << QList<QPoint>{{1, 1}};
    QTest::newRow("across a column edge") << QRect(50, 0, 2, 1) << QList<QPoint>{{0, 0}, {1, 0}};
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
    grid.SetOnDrawCell([&](TStringGrid*, int col, int row, const TRect&, TGridDrawState) {
        drawn.append(QPoint(col, row));
    });
    QPixmap target(grid.viewport()->size());
    grid.viewport()->render(&target, QPoint(), QRegion(region));
    std::sort(drawn.begin(), drawn.end(), [](QPoint a, QPoint b) {
        return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
    });
    QCOMPARE(drawn, cells);
}

void GridTest::defaultDrawingPaintsCellsItself() {
    // The same grid with the grid's own painting on shows its text; off, only the background.
    for (const bool defaultDrawing : {true, false}) {
        TStringGrid grid;
        MakeBoard(grid);
        grid.SetCells(1, 1, QString("W"));
        grid.SetDefaultDrawing(defaultDrawing);
        const QImage image = GrabViewport(grid);
        const QImage cell = image.copy(51, 51, 51, 51);
        QString where;
        const bool plain = AllPixels(cell, grid.palette().color(QPalette::Base), &where);
        QVERIFY2(plain != defaultDrawing,
                 qPrintable(QString("DefaultDrawing %1: %2").arg(defaultDrawing).arg(where)));
    }
}

void GridTest::linesSeparateCellsOnlyWithLineOptions() {
    TStringGrid grid;
    grid.resize(400, 200);
    grid.SetDefaultDrawing(false);
    const QImage lined = GrabViewport(grid);
    const QColor base = grid.palette().color(QPalette::Base);
    // Fixed column 0 then the line after it at x 64; row line after fixed row 0 at y 24.
    QVERIFY(lined.pixelColor(64, 40) != base);
    QVERIFY(lined.pixelColor(100, 24) != base);
    QVERIFY(lined.pixelColor(63, 40) == base);
    QVERIFY(lined.pixelColor(100, 23) == base);

    grid.SetOptions(0);
    const TRect packed = grid.CellRect(1, 1);
    QVERIFY2(packed == (TRect{64, 24, 128, 48}), qPrintable(Describe(packed)));
    QString where;
    QVERIFY2(AllPixels(GrabViewport(grid), base, &where), qPrintable(where));
}

void GridTest::scrollBarsOnlyWhenCellsDoNotFit_data() {
    QTest::addColumn<int>("scrollBars");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // The default grid: 5 x 5 cells of 64 x 24 with lines, a single border.
    QTest::newRow("both, cells fit") << int(ssBoth) << QSize(400, 200) << false << false;
    QTest::newRow("both, too narrow") << int(ssBoth) << QSize(200, 200) << true << false;
    QTest::newRow("both, too low") << int(ssBoth) << QSize(400, 100) << false << true;
    QTest::newRow("both, too small") << int(ssBoth) << QSize(200, 100) << true << true;
    QTest::newRow("none, too small") << int(ssNone) << QSize(200, 100) << false << false;
    QTest::newRow("horizontal only") << int(ssHorizontal) << QSize(200, 100) << true << false;
    QTest::newRow("vertical only") << int(ssVertical) << QSize(200, 100) << false << true;
    // Just fitting in one direction until the other bar takes its room.
    QTest::newRow("the vertical bar makes the horizontal one needed")
        << int(ssBoth) << QSize(329, 100) << true << true;
}

void GridTest::scrollBarsOnlyWhenCellsDoNotFit() {
    QFETCH(int, scrollBars);
    QFETCH(QSize, size);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QWidget host;
    host.resize(500, 300);
    TStringGrid grid(&host);
    grid.resize(size);
    grid.SetScrollBars(scrollBars);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(grid.horizontalScrollBar()->isVisible(), horizontal);
    QCOMPARE(grid.verticalScrollBar()->isVisible(), vertical);
    // The cells that are in view lie in the viewport that Qt laid out.
    const QSize client = grid.viewport()->size();
    const TGridCoord outside = grid.MouseToCell(client.width(), 0);
    QCOMPARE(outside.X, -1);
    const TGridCoord below = grid.MouseToCell(0, client.height());
    QCOMPARE(below.Y, -1);
    // Where the cells overflow, the viewport's last pixel still lies in a cell.
    if (horizontal) {
        QVERIFY(grid.MouseToCell(client.width() - 1, 0).X >= 0);
    }
    if (vertical) {
        QVERIFY(grid.MouseToCell(0, client.height() - 1).Y >= 0);
    }
}

void GridTest::scrolledColumnsMapToCells() {
    QWidget host;
    host.resize(500, 300);
    TStringGrid grid(&host);
    grid.resize(200, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(grid.horizontalScrollBar()->maximum() > 0);
    grid.horizontalScrollBar()->setValue(1);
    QCOMPARE(grid.LeftCol(), 2);
    // The fixed column stays; column 2 follows it directly.
    QVERIFY(grid.CellRect(0, 1) == (TRect{0, 25, 64, 49}));
    QVERIFY2(grid.CellRect(2, 1) == (TRect{65, 25, 129, 49}),
             qPrintable(Describe(grid.CellRect(2, 1))));
    QVERIFY(grid.CellRect(1, 1) == (TRect{0, 0, 0, 0}));
    const TGridCoord cell = grid.MouseToCell(70, 30);
    QCOMPARE(cell.X, 2);
    QCOMPARE(cell.Y, 1);
    // Moving the current cell out of view scrolls it into view.
    grid.SetCol(4);
    QCOMPARE(grid.LeftCol(), 3);
    grid.SetCol(1);
    QCOMPARE(grid.LeftCol(), 1);
    QCOMPARE(grid.horizontalScrollBar()->value(), 0);
}

void GridTest::cellsKeepTextsWithinTheGrid() {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(1);
    grid.SetCells(0, 0, std::string("HE"));
    grid.SetCells(1, 0, QString("A"));
    grid.SetCells(2, 0, QString("lost"));
    QCOMPARE(grid.Cells(0, 0), QString("HE"));
    QCOMPARE(grid.Cells(1, 0), QString("A"));
    QCOMPARE(grid.Cells(2, 0), QString());
    QCOMPARE(grid.Cells(0, 1), QString());
    // A row count below the fixed rows takes the fixed rows down with it.
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.FixedCols(), 1);
    grid.SetColCount(1);
    QCOMPARE(grid.FixedCols(), 0);
    QCOMPARE(grid.Cells(1, 0), QString());
    QCOMPARE(grid.property("ColCount").toInt(), 1);
    QVERIFY(grid.setProperty("DefaultColWidth", 51));
    QCOMPARE(grid.DefaultColWidth(), 51);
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
    board.setGeometry(120, 40, 102, 102);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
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
        edit.setFocus();
        QVERIFY(edit.hasFocus());
        const QPoint at = c.Grid->mapTo(&host, QPoint(20, 20));
        QTest::mousePress(window, c.Button, {}, at);
        QTest::mouseRelease(window, c.Button, {}, at);
        QVERIFY2(c.Grid->hasFocus() == c.Focuses, c.Name);
        QVERIFY2(edit.hasFocus() == !c.Focuses, c.Name);
    }

    edit.setFocus();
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
    board.setGeometry(120, 10, 153, 102);
    board.SetColCount(3);
    board.SetRowCount(2);
    // A handler that ignores the state, as the game's painters do.
    auto painter = [](TStringGrid* sender, int col, int row, const TRect& rect, TGridDrawState) {
        sender->Canvas().Pen().Color = Qt::black;
        sender->Canvas().MoveTo(rect.Left + 1, rect.Top + 1);
        sender->Canvas().LineTo(rect.Right - 2, rect.Top + 1);
        sender->Canvas().TextOut(rect.Left + 8, rect.Top + 8, QString::number(col * 10 + row));
    };
    block.SetOnDrawCell(painter);
    board.SetOnDrawCell(painter);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    for (TStringGrid* grid : {&block, &board}) {
        edit.setFocus();
        const QImage before = grid->grab().toImage();
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->hasFocus());
        QVERIFY2(grid->grab().toImage() == before, "focus shows");
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Left,
                                  Qt::Key_Home, Qt::Key_A, Qt::Key_Space, Qt::Key_Return}) {
            QTest::keyClick(grid, key);
            QVERIFY2(
                grid->grab().toImage() == before,
                qPrintable(QString("key %1 on a %2-column grid").arg(key).arg(grid->ColCount())));
        }
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY2(grid->grab().toImage() == before, "range selection shows");
    }
    // The board did move its current cell: the keys work, they just show nothing.
    QVERIFY(board.Col() != 0 || board.Row() != 0);
}

QTEST_MAIN(GridTest)
#include "GridTest.moc"
