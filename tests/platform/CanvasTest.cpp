// SPDX-License-Identifier: GPL-3.0-or-later
// CanvasTest.cpp: pixel checks of lines, fills and opaque text drawn through a grid's surface.
#include "GridSettings.h"
#include "platform/TStringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <functional>

namespace {

using Figure = std::function<void(TCanvas&)>;

// A board-sized grid that paints nothing itself; the figure is drawn once per paint.
QImage Draw(const Figure& figure, QColor background = Qt::white) {
    // The grid lives only for this call. The lambda below holds `figure` and is called while
    // grab() paints, before either goes away.
    TStringGrid grid;
    MakeBoard(grid);
    // The Base colour is the paper of the viewport, so the caller must give the same colour to
    // PixelsNot or to its own comparisons. The palette is copied, changed and set back as a whole.
    QPalette pal = grid.palette();
    pal.setColor(QPalette::Base, background);
    grid.setPalette(pal);
    QObject::connect(&grid, &TStringGrid::OnDrawCell,
                     [&](TStringGrid* sender, int col, int row, const TRect&, TGridDrawState) {
                         // The signal comes for each cell painted. Letting one cell through keeps
                         // the figure from being drawn over itself; its coordinates are the
                         // viewport's and may lie far from that cell, as x = 253 does in the line
                         // tests.
                         if (col == 0 && row == 0) {
                             figure(sender->Canvas());
                         }
                     });
    // grab() paints at once, without the grid being shown or an event loop running. Grabbing the
    // viewport and not the grid leaves the frame out, so (0, 0) is the first pixel of the drawing
    // area.
    return grid.viewport()->grab().toImage();
}

using PixelSet = QSet<QPair<int, int>>;

// The comparison is exact: a pixel one shade off the background counts as drawn, so blended edges
// show up as extra pixels.
PixelSet PixelsNot(const QImage& image, QColor background) {
    PixelSet set;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                set.insert({x, y});
            }
        }
    }
    return set;
}

// Both ends are included, in either order: 154 to 253 gives 100 pixels, and equal points give one.
// Points that differ in both x and y give the full rectangle between them, which the fill test
// uses; a slanted line cannot be expected this way.
PixelSet Segment(QPoint a, QPoint b) {
    PixelSet set;
    for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y) {
        for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x) {
            set.insert({x, y});
        }
    }
    return set;
}

// Keeps a failure readable: at most six extra pixels, then missing ones until eleven parts stand
// in all. Sets have no order, so which pixels are named can change between runs. Equal sets give
// an empty string.
QString Difference(const PixelSet& got, const PixelSet& expected) {
    QStringList parts;
    for (const auto& p : got - expected) {
        parts << QString("extra (%1,%2)").arg(p.first).arg(p.second);
        if (parts.size() > 5) {
            break;
        }
    }
    for (const auto& p : expected - got) {
        parts << QString("missing (%1,%2)").arg(p.first).arg(p.second);
        if (parts.size() > 10) {
            break;
        }
    }
    return parts.join(", ");
}

} // namespace

// Each private slot runs as a test by itself; one ending in _data fills the table of rows for the
// test of the same name, which then runs once per row.
class CanvasTest : public QObject {
    Q_OBJECT

  private slots:
    void straightLinesCoverBothEnds_data();
    void straightLinesCoverBothEnds();
    void diagonalLineCoversBothEnds();
    void fillRectFillsUpToRightAndBottom();
    void clearBrushFillsNothing();
    void textOutStandsOnOpaqueBox();
    void textOutWithClearBrushLeavesBackground();
    void largeTextIsTheDirectDrawing_data();
    void largeTextIsTheDirectDrawing();
    void settingsPersistBetweenPaints();
    void drawingOutsidePaintIsIgnored();
};

void CanvasTest::straightLinesCoverBothEnds_data() {
    QTest::addColumn<QList<QPoint>>("points");
    // The outline of the board's space 0, and single segments either way round.
    QTest::newRow("top line of space 0") << QList<QPoint>{{154, 2}, {253, 2}};
    QTest::newRow("right to left") << QList<QPoint>{{253, 2}, {154, 2}};
    QTest::newRow("vertical, bottom up") << QList<QPoint>{{2, 202}, {2, 103}};
    QTest::newRow("one pixel") << QList<QPoint>{{7, 7}, {7, 7}};
    // Three segments sharing two corners. A corner is drawn twice but stands once in the set of
    // pixels.
    QTest::newRow("open outline of a left end")
        << QList<QPoint>{{204, 2}, {154, 2}, {154, 50}, {204, 50}};
}

void CanvasTest::straightLinesCoverBothEnds() {
    QFETCH(QList<QPoint>, points);
    const QImage image = Draw([&](TCanvas& canvas) {
        canvas.Pen().Color = Qt::black;
        canvas.Pen().Width = 1;
        canvas.MoveTo(points[0].x(), points[0].y());
        // The "one pixel" row has two equal points, so this still draws once: a line of no length
        // must leave its single pixel.
        for (int i = 1; i < points.size(); ++i) {
            canvas.LineTo(points[i].x(), points[i].y());
        }
        // Each LineTo has to leave the pen at its end, or the next segment would start in the
        // wrong place. A mismatch here returns from the lambda only, but is still recorded as a
        // failure of the test.
        QCOMPARE(canvas.PenPos(), points.back());
    });
    PixelSet expected;
    for (int i = 1; i < points.size(); ++i) {
        expected |= Segment(points[i - 1], points[i]);
    }
    const PixelSet got = PixelsNot(image, Qt::white);
    QVERIFY2(got == expected, qPrintable(Difference(got, expected)));
    // The set says only that a pixel is not white; this also rules out grey from smoothing.
    for (const auto& p : got) {
        QCOMPARE(image.pixelColor(p.first, p.second), QColor(Qt::black));
    }
}

void CanvasTest::diagonalLineCoversBothEnds() {
    // No pen is set here, so the test also holds a new canvas to a black pen one pixel wide.
    const QImage image = Draw([](TCanvas& canvas) {
        canvas.MoveTo(10, 10);
        canvas.LineTo(30, 20);
    });
    const PixelSet got = PixelsNot(image, Qt::white);
    QVERIFY(got.contains({10, 10}));
    QVERIFY(got.contains({30, 20}));
    // Aliased and one pixel wide: one pixel per column, black only.
    QCOMPARE(got.size(), 21);
    for (const auto& p : got) {
        QCOMPARE(image.pixelColor(p.first, p.second), QColor(Qt::black));
    }
}

void CanvasTest::fillRectFillsUpToRightAndBottom() {
    const QColor fill(0xf0, 0xf0, 0xf0);
    const QImage image = Draw([&](TCanvas& canvas) {
        canvas.Brush().Color = fill;
        canvas.FillRect(TRect{51, 0, 102, 51});
    });
    const PixelSet got = PixelsNot(image, Qt::white);
    // Right and bottom are left out of the fill: 51 to 102 covers columns 51 to 101, and 0 to 51
    // covers rows 0 to 50.
    const PixelSet expected = Segment({51, 0}, {101, 50});
    QVERIFY2(got == expected, qPrintable(Difference(got, expected)));
    QCOMPARE(image.pixelColor(101, 50), fill);
}

void CanvasTest::clearBrushFillsNothing() {
    const QImage image = Draw([](TCanvas& canvas) {
        // Red would stand out on the white paper if the clear style were ignored.
        canvas.Brush().Color = Qt::red;
        canvas.Brush().Style = TBrushStyle::bsClear;
        canvas.FillRect(TRect{0, 0, 100, 100});
    });
    QVERIFY(PixelsNot(image, Qt::white).isEmpty());
}

void CanvasTest::textOutStandsOnOpaqueBox() {
    // A window colour other than white shows the text's white box.
    const QColor window(0xff, 0xff, 0xdd);
    QFont font("Arial");
    font.setBold(true);
    // A size in pixels, not points, keeps the metrics taken here in step with what the canvas
    // draws.
    font.setPixelSize(23);
    const QFontMetrics metrics(font);
    const QImage image = Draw(
        [&](TCanvas& canvas) {
            canvas.SetFont(font);
            canvas.SetFontColor(Qt::black);
            canvas.TextOut(8, 8, QString("H"));
            // Writing text moves the pen right by the advance of the text and leaves it at the top
            // of the cell, not on the baseline.
            QCOMPARE(canvas.PenPos(), QPoint(8 + metrics.horizontalAdvance("H"), 8));
        },
        window);
    const QRect box(8, 8, metrics.horizontalAdvance("H"), metrics.height());
    int ink = 0;
    int lowestInk = -1;
    // The scan starts at the corner of the image and goes past the box, so a box that is too large
    // or shifted is caught as well as one too small.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (!box.contains(x, y)) {
                QVERIFY2(c == window, qPrintable(QString("outside the box (%1,%2)").arg(x).arg(y)));
                continue;
            }
            QVERIFY2(c != window, qPrintable(QString("inside the box (%1,%2)").arg(x).arg(y)));
            // Smoothed edges mix ink with the white of the box; only pixels nearer black than
            // white count as ink.
            if (c.lightness() < 128) {
                ++ink;
                lowestInk = std::max(lowestInk, y);
            }
        }
    }
    // Also makes sure that a glyph was found at all, since lowestInk stays -1 without one.
    QVERIFY(ink > 20);
    // The glyph's top-left is the text's cell top: it stands on the baseline at y + ascent.
    QVERIFY2(
        std::abs(lowestInk - (8 + metrics.ascent() - 1)) <= 1,
        qPrintable(QString("lowest ink row %1, ascent %2").arg(lowestInk).arg(metrics.ascent())));
}

// Letters past the glyph cache's size are filled from outlines made once: pixel for pixel what
// writing the text gives, on either kind of image, moved or not, and the second time as the
// first.
void CanvasTest::largeTextIsTheDirectDrawing_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("designPixels");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<int>("format");
    QTest::addColumn<QPoint>("shift");
    // The formats travel through the table as int and are cast back when the images are made.
    const auto rgb32 = int(QImage::Format_RGB32);
    const auto argb = int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("300 %, the blocks' letters") << 300 << 23 << QColor(Qt::black) << rgb32
                                               << QPoint();
    QTest::newRow("300 %, premultiplied, moved") << 300 << 23 << QColor(Qt::black) << argb
                                                << QPoint(13, 7);
    QTest::newRow("300 %, coloured ink") << 300 << 23 << QColor(0x80, 0x20, 0xc0) << argb
                                        << QPoint(1, 2);
    // 23 times 2.5 is 57.5 pixels, against 69 in the 300 % rows and 80 in the last one, so the
    // rows fall on both sides of the size.
    QTest::newRow("250 %, under the size") << 250 << 23 << QColor(Qt::black) << rgb32 << QPoint();
    QTest::newRow("200 %, a larger font") << 200 << 40 << QColor(Qt::darkBlue) << rgb32 << QPoint();
}

void CanvasTest::largeTextIsTheDirectDrawing() {
    QFETCH(int, percent);
    QFETCH(int, designPixels);
    QFETCH(QColor, ink);
    QFETCH(int, format);
    QFETCH(QPoint, shift);
    const TZoom zoom = TZoom::FromPercent(percent);
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(designPixels);
    const QColor window(0xc8, 0xe6, 0xff);
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter(c);
        const auto image = [&] {
            QImage i(200, 200, QImage::Format(format));
            i.fill(window);
            return i;
        };
        QImage direct = image();
        {
            // The reference is drawn with plain QPainter calls. The inner block ends this painter
            // before the image is compared.
            QPainter painter(&direct);
            painter.translate(shift);
            painter.setFont(ZoomedFont(font, zoom));
            const QFontMetrics metrics(painter.font(), painter.device());
            const QPoint at = zoom.ToDevice(QPoint(8, 8));
            // The white box comes first, as the letter has to stand on it.
            painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(letter), metrics.height())),
                             Qt::white);
            painter.setPen(ink);
            // drawText takes the baseline while TextOut takes the top of the cell, hence the
            // ascent.
            painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), letter);
        }
        // Each pass has a new image and a new canvas, so whatever the second pass reuses was kept
        // outside the canvas.
        for (int time = 1; time <= 2; ++time) {
            QImage canvasDrawn = image();
            QPainter painter(&canvasDrawn);
            painter.translate(shift);
            TCanvas canvas;
            canvas.SetFont(font);
            canvas.SetFontColor(ink);
            // The canvas gets the unzoomed font and position and applies the zoom itself, whereas
            // the reference above is given zoomed ones.
            canvas.Bind(&painter, zoom);
            canvas.TextOut(8, 8, letter);
            // The canvas lets go of the painter before the painter ends, and the painter ends
            // before the image is read.
            canvas.Unbind();
            painter.end();
            QVERIFY2(canvasDrawn == direct, qPrintable(QString("%1, drawn %2 times").arg(letter)
                                                            .arg(time)));
        }
    }
}

void CanvasTest::textOutWithClearBrushLeavesBackground() {
    const QColor window(0xff, 0xff, 0xdd);
    const QImage image = Draw(
        [](TCanvas& canvas) {
            canvas.Brush().Style = TBrushStyle::bsClear;
            canvas.TextOut(8, 8, QString("H"));
        },
        window);
    // Between the two stems of the H the window colour shows.
    int windowPixels = 0;
    // A square of 22 by 22, 484 pixels, of which more than 100 must keep the window colour.
    for (int y = 8; y < 30; ++y) {
        for (int x = 8; x < 30; ++x) {
            windowPixels += image.pixelColor(x, y) == window;
        }
    }
    QVERIFY(windowPixels > 100);
}

void CanvasTest::settingsPersistBetweenPaints() {
    TStringGrid grid;
    grid.setGeometry(0, 0, 100, 100);
    grid.SetBorderStyle(TStringGrid::bsNone);
    int paints = 0;
    QObject::connect(&grid, &TStringGrid::OnDrawCell, [&](TStringGrid* sender, int col, int row,
                                                          const TRect&, TGridDrawState) {
        if (col != 0 || row != 0) {
            return;
        }
        TCanvas& canvas = sender->Canvas();
        // Only the first paint sets the colours; the second draws with whatever the canvas has
        // kept.
        if (paints++ == 0) {
            canvas.Pen().Color = Qt::red;
            canvas.Brush().Color = Qt::blue;
        }
        canvas.MoveTo(0, 0);
        canvas.LineTo(10, 0);
        canvas.FillRect(TRect{0, 5, 10, 10});
    });
    // This picture is thrown away: the grab is there to run the paint that sets the colours.
    grid.viewport()->grab();
    const QImage second = grid.viewport()->grab().toImage();
    // The grid is never shown, so the two grabs are its only paints.
    QCOMPARE(paints, 2);
    QCOMPARE(second.pixelColor(5, 0), QColor(Qt::red));
    QCOMPARE(second.pixelColor(5, 7), QColor(Qt::blue));
}

void CanvasTest::drawingOutsidePaintIsIgnored() {
    TStringGrid grid;
    TCanvas& canvas = grid.Canvas();
    QVERIFY(!canvas.IsBound());
    canvas.MoveTo(1, 2);
    canvas.LineTo(5, 6);
    canvas.FillRect(TRect{0, 0, 5, 5});
    canvas.TextOut(3, 4, QString("A"));
    // Nothing is drawn, yet the pen still follows the calls: the text at (3, 4) leaves it one text
    // width further right, and the width can be asked for without a painter.
    QCOMPARE(canvas.PenPos(), QPoint(3 + canvas.TextWidth("A"), 4));
}

// Widgets and fonts need a full application object, which this macro creates before running the
// tests.
QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
