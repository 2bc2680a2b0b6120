// SPDX-License-Identifier: GPL-3.0-or-later
// MarkLegend.cpp: one line a mark, from solved without hints down to not played.
#include "ui/MarkLegend.h"

#include "puzzle/Progress.h"
#include "ui/DayMarks.h"

#include <QPainter>

namespace {

// Lists the day marks one to a line, each glyph beside its meaning. This array sets the order of
// the lines, and the size hint, the accessible parts and the painting all walk it, so a mark added
// here appears in all three. EntryRect places the painted lines and the accessible parts alike,
// which keeps what a reader reports over what is drawn.
const DayMark Marks[] = {DayMark::SolvedWithoutHints, DayMark::SolvedWithHints,
                         DayMark::Unsolved, DayMark::NotPlayed};

QString Meaning(DayMark mark) {
    return QString::fromLatin1(DayMarkMeaning(mark));
}

// A day not played has no mark of its own: the legend shows it as the row of days does.
QString Shape(DayMark mark) {
    return mark == DayMark::NotPlayed ? QStringLiteral("empty square") : DayMarkShape(mark);
}

} // namespace

MarkLegend::MarkLegend(QWidget* parent) : PartedWidget(parent) {
    setAccessibleName(QStringLiteral("Marks"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QRect MarkLegend::EntryRect(int index) const {
    const int line = fontMetrics().height() + 2;
    return QRect(0, index * line, width(), line);
}

QSize MarkLegend::sizeHint() const {
    int text = 0;
    for (DayMark mark : Marks)
        text = std::max(text, fontMetrics().horizontalAdvance(Meaning(mark)));
    const int line = fontMetrics().height() + 2;
    // The two extra line heights are the glyph's column and the space around the words: painting
    // starts the text one and a half lines in, leaving half a line spare at the right. With a line
    // of 20 the text starts at 30 and the width is 40 plus the widest meaning.
    return QSize(line * 2 + text, line * int(std::size(Marks)));
}

QList<AccessiblePart> MarkLegend::AccessibleParts() const {
    QList<AccessiblePart> parts;
    for (int i = 0; i < int(std::size(Marks)); ++i)
        // Items, not labels: the dialog's description tells them as it opens, once.
        parts.append({QAccessible::ListItem,
                      QStringLiteral("%1: %2").arg(Shape(Marks[i]), Meaning(Marks[i])),
                      EntryRect(i),
                      {}});
    return parts;
}

void MarkLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    for (int i = 0; i < int(std::size(Marks)); ++i) {
        const QRect entry = EntryRect(i);
        const int glyph = entry.height() * 6 / 10;
        const QRectF box(entry.left() + (entry.height() - glyph) / 2.0,
                         entry.top() + (entry.height() - glyph) / 2.0, glyph, glyph);
        if (Marks[i] == DayMark::NotPlayed)
            PaintDaySquare(painter, box.adjusted(-1, -1, 1, 1), palette());
        else
            PaintDayMark(painter, box, Marks[i], ink);
        painter.drawText(entry.adjusted(entry.height() * 3 / 2, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, Meaning(Marks[i]));
    }
}
