// SPDX-License-Identifier: GPL-3.0-or-later
// ZoomTest.cpp: design pixels to device pixels and back, the zoom's steps and the filling zoom;
// a grid and its drawing surface at a zoom.
#include "platform/TStringGrid.h"
#include "platform/Zoom.h"

#include <QMainWindow>
#include <QTest>

class ZoomTest : public QObject {
    Q_OBJECT

  private slots:
    // Worked by hand: v x factor, a half rounded up.
    void toDevice_data() {
        QTest::addColumn<TZoom>("zoom");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("device");
        const TZoom z150 = TZoom::FromPercent(150);
        QTest::newRow("100 %: unchanged") << TZoom() << 472 << 472;
        QTest::newRow("150 %: 1 is 1.5, up to 2") << z150 << 1 << 2;
        QTest::newRow("150 %: 153 is 229.5, up to 230") << z150 << 153 << 230;
        QTest::newRow("150 %: 154 is 231") << z150 << 154 << 231;
        QTest::newRow("150 %: 255 is 382.5, up to 383") << z150 << 255 << 383;
        QTest::newRow("150 %: -1 is -1.5, up to -1") << z150 << -1 << -1;
        QTest::newRow("200 %: 626 is 1252") << TZoom::FromPercent(200) << 626 << 1252;
        QTest::newRow("67 %: 1008 is 675.36") << TZoom::FromPercent(67) << 1008 << 675;
        QTest::newRow("67 %: 50 is 33.5, up to 34") << TZoom::FromPercent(67) << 50 << 34;
        QTest::newRow("50 %: 1 is 0.5, up to 1") << TZoom::FromPercent(50) << 1 << 1;
        QTest::newRow("50 %: 2 is 1") << TZoom::FromPercent(50) << 2 << 1;
        QTest::newRow("110 %: 5 is 5.5 exactly, up to 6") << TZoom::FromPercent(110) << 5 << 6;
        QTest::newRow("filling 800 / 1008: 516 is 409.5, up to 410")
            << TZoom(800, 1008) << 516 << 410;
    }
    void toDevice() {
        QFETCH(TZoom, zoom);
        QFETCH(int, design);
        QFETCH(int, device);
        QCOMPARE(zoom.ToDevice(design), device);
    }

    // Every device pixel belongs to the design pixel whose zoomed span holds it, at every step
    // and at a filling factor: the spans tile the line without gaps or overlaps.
    void toDesignInvertsTheSpans() {
        std::vector<TZoom> zooms{TZoom(800, 1008), TZoom(1893, 1008), TZoom(3, 7)};
        for (int step : ZoomSteps)
            zooms.push_back(TZoom::FromPercent(step));
        for (const TZoom& zoom : zooms)
            for (int device = -40; device < 1600; ++device) {
                const int p = zoom.ToDesign(device);
                QVERIFY2(zoom.ToDevice(p) <= device && device < zoom.ToDevice(p + 1),
                         qPrintable(QString("%1 %: device %2 given design %3")
                                        .arg(zoom.Factor() * 100)
                                        .arg(device)
                                        .arg(p)));
            }
    }

    void placeKeepsTheSizeSpanFollowsTheEdges() {
        const TZoom z = TZoom::FromPercent(150);
        // A block 98 wide is 147 wherever it lies; the pixels 153..203 of a cell are 230..305.
        QCOMPARE(z.Place(QRect(626, 225, 98, 50)), QRect(939, 338, 147, 75));
        QCOMPARE(z.Place(QRect(627, 225, 98, 50)).size(), QSize(147, 75));
        QCOMPARE(z.Span(QRect(153, 0, 51, 51)), QRect(230, 0, 76, 77));
        QCOMPARE(z.Span(QRect(102, 0, 51, 51)), QRect(153, 0, 77, 77));
    }

    void fontPixelsRoundDown_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("pixels");
        QTest::newRow("150 %: 17 is 25.5, down to 25") << 150 << 17 << 25;
        QTest::newRow("150 %: 23 is 34.5, down to 34") << 150 << 23 << 34;
        QTest::newRow("200 %: 23 is 46") << 200 << 23 << 46;
        QTest::newRow("67 %: 14 is 9.38, down to 9") << 67 << 14 << 9;
        QTest::newRow("100 %: 23") << 100 << 23 << 23;
    }
    void fontPixelsRoundDown() {
        QFETCH(int, percent);
        QFETCH(int, design);
        QFETCH(int, pixels);
        QCOMPARE(TZoom::FromPercent(percent).FontPixels(design), pixels);
    }

    void steps_data() {
        QTest::addColumn<TZoom>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("percent");
        QTest::newRow("100 in") << TZoom() << +1 << 110;
        QTest::newRow("100 out") << TZoom() << -1 << 90;
        QTest::newRow("67 out") << TZoom::FromPercent(67) << -1 << 50;
        QTest::newRow("50 out stays") << TZoom::FromPercent(50) << -1 << 50;
        QTest::newRow("300 in stays") << TZoom::FromPercent(300) << +1 << 300;
        QTest::newRow("175 in") << TZoom::FromPercent(175) << +1 << 200;
        QTest::newRow("a filling 79.4 % in") << TZoom(800, 1008) << +1 << 80;
        QTest::newRow("a filling 79.4 % out") << TZoom(800, 1008) << -1 << 75;
        QTest::newRow("a filling 400 % out") << TZoom(4, 1) << -1 << 300;
    }
    void steps() {
        QFETCH(TZoom, from);
        QFETCH(int, direction);
        QFETCH(int, percent);
        QCOMPARE(NextZoomStep(from, direction).Percent(), percent);
        QVERIFY(IsZoomStep(percent));
    }

    void fillingZoom_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("zoomed");
        // The designed 1008 x 516 in the central areas of maximised and full-screen windows:
        // the narrower ratio decides, and the other side is what it gives, rounded.
        QTest::newRow("1600 x 900: the width fills") << QSize(1600, 900) << QSize(1600, 819);
        QTest::newRow("2000 x 900: the height fills") << QSize(2000, 900) << QSize(1758, 900);
        QTest::newRow("the design itself") << QSize(1008, 516) << QSize(1008, 516);
        QTest::newRow("796 x 700: smaller than designed") << QSize(796, 700) << QSize(796, 407);
    }
    void fillingZoom() {
        QFETCH(QSize, area);
        QFETCH(QSize, zoomed);
        const QSize got = FillingZoom(QSize(1008, 516), area).ToDevice(QSize(1008, 516));
        QCOMPARE(got, zoomed);
        QCOMPARE(got.boundedTo(area), got);
    }

    // A grid on a zoomed window: placed and measured in device pixels, told and asked in design
    // pixels.
    void gridAtZoom() {
        QMainWindow window;
        window.setProperty(ZoomProperty, QVariant::fromValue(TZoom::FromPercent(200)));
        auto* grid = new TStringGrid(&window);
        grid->SetBorderStyle(TStringGrid::bsNone);
        grid->SetColCount(5);
        grid->SetRowCount(4);
        grid->SetDefaultColWidth(51);
        grid->SetDefaultRowHeight(51);
        grid->SetLeft(472);
        grid->SetTop(224);
        grid->SetWidth(255);
        grid->SetHeight(204);
        QCOMPARE(grid->geometry(), QRect(944, 448, 510, 408));
        QCOMPARE(grid->Left(), 472);
        QCOMPARE(grid->Width(), 255);
        QCOMPARE(grid->MouseToCell(254, 203), (TGridCoord{4, 3}));
        QCOMPARE(grid->CellRect(3, 0), (TRect{153, 0, 204, 51}));
        // A bordered grid's edge is the zoomed 2 pixels.
        grid->SetBorderStyle(TStringGrid::bsSingle);
        QCOMPARE(grid->frameWidth(), 4);
        QCOMPARE(grid->MouseToCell(246, 195), (TGridCoord{4, 3}));
        QCOMPARE(grid->MouseToCell(251, 195), (TGridCoord{-1, -1}));
    }
};

QTEST_MAIN(ZoomTest)
#include "ZoomTest.moc"
