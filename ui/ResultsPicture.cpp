// SPDX-License-Identifier: GPL-3.0-or-later
// ResultsPicture.cpp: the bars and the row, laid out from the font, drawn in the palette.
#include "ui/ResultsPicture.h"

#include "ui/DayMarks.h"

#include <QPainter>
#include <algorithm>

namespace {

// Turns a player's record into a bar chart above a row of day squares, for the eye and for a
// screen reader alike. SetRecord works out the counts, days, marks and result texts once; painting
// and AccessibleParts then only read them. The small layout methods derive every position from the
// font's height and the widget's width, so the drawn shapes and the parts a reader is given come
// from the same rectangles.
const char* const ChartTitle = "Solve times";

QString Count(int64_t n) {
    return QString::fromStdString(GroupedNumber(n));
}

} // namespace

ResultsPicture::ResultsPicture(QWidget* parent) : PartedWidget(parent) {
    setAccessibleName(QStringLiteral("Results"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ResultsPicture::SetRecord(const GameRecord& record, const CivilDate& today) {
    // days_, marks_ and results_ run in parallel: entry i of each is the same day, so the three
    // must be refilled together.
    counts_ = SolveTimeCounts(record.SolveSeconds);
    days_ = RecentDays(today, DayCount);
    marks_.clear();
    results_.clear();
    for (const CivilDate& day : days_) {
        marks_.push_back(MarkOf(record, day));
        results_.push_back(QString::fromStdString(DayResultText(record, day)));
    }
    // The widest count helps set the size hint, so new figures can change the layout as well as
    // the pixels. The parts are announced last, once every field holds the new record.
    updateGeometry();
    update();
    AnnounceParts();
}

int ResultsPicture::Line() const {
    return fontMetrics().height();
}

int ResultsPicture::RowHeight() const {
    return Line() * 3 / 2;
}

// One width for all the labels, that of the widest plus a line's height as a gap, so that the bars
// start at the same x.
int ResultsPicture::LabelWidth() const {
    int width = 0;
    for (int range = 0; range < SolveTimeRangeCount; ++range)
        width = std::max(width,
                         fontMetrics().horizontalAdvance(QString::fromLatin1(SolveTimeRangeName(range))));
    return width + Line();
}

int ResultsPicture::CountWidth() const {
    // At least the room "100" needs, so the bars' scale does not shift while the counts are small.
    const int64_t most = *std::max_element(counts_.begin(), counts_.end());
    return fontMetrics().horizontalAdvance(Count(std::max<int64_t>(most, 100))) + Line() / 2;
}

QRect ResultsPicture::BarRow(int range) const {
    return QRect(0, Line() + range * RowHeight(), width(), RowHeight());
}

// Top of the day squares, not of their heading. With a line of 16 and five ranges the bars end at
// 16 + 5 * 24 = 136, the heading fills 144 to 160 and the squares start at 168.
int ResultsPicture::RowTop() const {
    return Line() + SolveTimeRangeCount * RowHeight() + Line() * 2;
}

QRectF ResultsPicture::BarRect(int range) const {
    const QRect row = BarRow(range);
    const int64_t most = *std::max_element(counts_.begin(), counts_.end());
    // The longest bar fills what the labels and counts leave; a widget too narrow for both gives
    // 0, not a negative length. With 200 pixels of room, counts of 4 and 8 give bars of 100 and
    // 200. When every count is 0 the division is skipped.
    const qreal room = std::max(0, width() - LabelWidth() - CountWidth());
    const qreal length = most > 0 ? room * qreal(counts_[range]) / qreal(most) : 0;
    const qreal height = Line() * 0.8;
    return QRectF(LabelWidth(), row.top() + (row.height() - height) / 2, length, height);
}

QRectF ResultsPicture::DayRect(int index) const {
    const qreal size = Line();
    const qreal gap = std::max(2, Line() / 6);
    return QRectF(index * (size + gap), RowTop(), size, size);
}

QString ResultsPicture::BarText(int range) const {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(SolveTimeRangeName(range)),
                                        Count(counts_[range]));
}

QSize ResultsPicture::sizeHint() const {
    // Measured from DayCount rather than days_, so the full row has its room even before a record
    // is set. A line of 16 gives a gap of 2 and a row of 27 * 18 + 16 = 502 pixels.
    const int row = int(std::ceil(DayRect(DayCount - 1).right()));
    const int chart = LabelWidth() + Line() * 10 + CountWidth();
    return QSize(std::max(row, chart), RowTop() + Line() * 2 + Line() / 2);
}

QList<AccessiblePart> ResultsPicture::AccessibleParts() const {
    // QRect's bottom() is the last row of pixels inside, hence the + 1 to get a height.
    AccessiblePart chart{QAccessible::Chart, QString::fromLatin1(ChartTitle),
                         QRect(0, 0, width(), BarRow(SolveTimeRangeCount - 1).bottom() + 1), {}};
    for (int range = 0; range < SolveTimeRangeCount; ++range)
        // Items, not labels: the dialog's description tells them as it opens, once.
        chart.Children.append({QAccessible::ListItem, BarText(range), BarRow(range), {}});
    // Reaches from the row's heading down to the widget's bottom edge, taking in the dates under
    // the squares.
    AccessiblePart row{QAccessible::List,
                       QStringLiteral("Last %1 days").arg(days_.size()),
                       QRect(0, RowTop() - Line() * 3 / 2, width(), height() - RowTop() + Line() * 3 / 2),
                       {}};
    for (size_t i = 0; i < days_.size(); ++i)
        row.Children.append({QAccessible::ListItem,
                             QStringLiteral("%1: %2").arg(QString::fromStdString(LongDate(days_[i])),
                                                          results_[i]),
                             DayRect(int(i)).toAlignedRect(),
                             {}});
    return {chart, row};
}

void ResultsPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Smooth marks; the rectangles keep their edges by being snapped to device pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    const QColor ink = colors.color(QPalette::WindowText);
    painter.setPen(ink);
    QFont heading = font();
    heading.setBold(true);

    painter.setFont(heading);
    painter.drawText(QRect(0, 0, width(), Line()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromLatin1(ChartTitle));
    painter.setFont(font());
    for (int range = 0; range < SolveTimeRangeCount; ++range) {
        const QRect row = BarRow(range);
        painter.drawText(QRect(0, row.top(), LabelWidth(), row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(SolveTimeRangeName(range)));
        // The count is written from the snapped bar's right edge, so it follows the bar as drawn;
        // a count of 0 has no bar but still gets its number.
        const QRectF bar = SnapToDevicePixels(painter, BarRect(range));
        if (bar.width() > 0)
            FillOnDevicePixels(painter, bar, colors.color(QPalette::Highlight));
        painter.drawText(QRectF(bar.right() + Line() / 4.0, row.top(), CountWidth(), row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, Count(counts_[range]));
    }

    painter.setFont(heading);
    painter.drawText(QRect(0, RowTop() - Line() * 3 / 2, width(), Line()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Last %1 days").arg(days_.size()));
    painter.setFont(font());
    const QColor mark = colors.color(QPalette::Text);
    for (size_t i = 0; i < days_.size(); ++i) {
        const QRectF square = DayRect(int(i));
        PaintDaySquare(painter, square, colors);
        // Inset by a fifth of a line on each side: a square of 16 leaves 9.6 for the mark.
        PaintDayMark(painter, square.adjusted(Line() / 5.0, Line() / 5.0, -Line() / 5.0, -Line() / 5.0),
                     marks_[i], mark);
    }
    // Before the first record there are no days, and front() and back() need at least one.
    if (!days_.empty()) {
        const QRectF last = DayRect(int(days_.size()) - 1);
        // As wide as the squares, not the widget, so the latest date ends under the last square.
        const QRect dates(0, int(last.bottom()) + 2, int(std::ceil(last.right())), Line());
        const QString first = QString::fromStdString(LongDate(days_.front()));
        const QString latest = QString::fromStdString(LongDate(days_.back()));
        painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop, first);
        // A short row has room for its first day's date alone.
        if (fontMetrics().horizontalAdvance(first + latest) + Line() <= dates.width())
            painter.drawText(dates, Qt::AlignRight | Qt::AlignTop, latest);
    }
}
