// SPDX-License-Identifier: GPL-3.0-or-later
// ArchiveDialog.cpp: the calendar with its marks, the lines of the chosen day and its month, the
// legend.
#include "ui/ArchiveDialog.h"

#include "puzzle/Daily.h"
#include "puzzle/Progress.h"
#include "ui/DayMarks.h"
#include "play/LocalDate.h"
#include "ui/MarkLegend.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

// The month calendar, each day of the archive marked under its number.
class MarkedCalendar : public QCalendarWidget {
  public:
    MarkedCalendar(const GameRecord& record, QWidget* parent)
        : QCalendarWidget(parent), record_(record) {}

  protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
        if (date < minimumDate() || date > maximumDate()) {
            // No puzzle to open: the number alone, in the colour of what cannot be chosen, not
            // in the weekday's or the weekend's as a day that can.
            painter->save();
            painter->fillRect(rect, palette().color(QPalette::Base));
            painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
            painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
            painter->restore();
            return;
        }
        const bool chosen = date == selectedDate();
        if (date.month() != monthShown() || date.year() != yearShown()) {
            // A day of the month before or after with its puzzle to open: drawn as a day that
            // can be chosen, not in the grey Qt gives every day of another month.
            QColor ink = palette().color(chosen ? QPalette::HighlightedText : QPalette::Text);
            const QTextCharFormat weekday = weekdayTextFormat(Qt::DayOfWeek(date.dayOfWeek()));
            if (!chosen && weekday.hasProperty(QTextFormat::ForegroundBrush))
                ink = weekday.foreground().color();
            painter->save();
            painter->fillRect(rect, palette().color(chosen ? QPalette::Highlight : QPalette::Base));
            painter->setPen(ink);
            painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
            painter->restore();
        } else {
            QCalendarWidget::paintCell(painter, rect, date);
        }
        PaintDayMark(*painter, CalendarMarkBox(rect, fontMetrics().height()),
                     MarkOf(record_, CivilDateOf(date)),
                     palette().color(chosen ? QPalette::HighlightedText : QPalette::Text));
    }

  private:
    const GameRecord& record_;
};

} // namespace

ArchiveDialog::ArchiveDialog(const GameRecord& record, const QDate& today, QWidget* parent)
    : QDialog(parent), record_(record), today_(today) {
    setWindowTitle(QStringLiteral("Archive"));
    calendar_ = new MarkedCalendar(record_, this);
    calendar_->setObjectName(QStringLiteral("ArchiveCalendar"));
    calendar_->setAccessibleName(QStringLiteral("Puzzles of the day"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Named in English as the lines under it are, the week starting where the player's does.
    calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    calendar_->setFirstDayOfWeek(QLocale::system().firstDayOfWeek());
    const QDate first(DailyFirstDay.Year, DailyFirstDay.Month, DailyFirstDay.Day);
    // Before the first day there is nothing to choose but the first day itself. Tomorrow's
    // puzzle is out where it is tomorrow already, as --daily opens it.
    calendar_->setDateRange(first, std::max(first, today.addDays(1)));
    calendar_->setSelectedDate(std::max(first, today));
    // Cells wide enough for the days' short names and tall enough for a mark of a third of
    // their height under the number.
    const int line = fontMetrics().height();
    const int column = std::max(fontMetrics().horizontalAdvance(QStringLiteral("Wed")) + line,
                                line * 5 / 2);
    calendar_->setMinimumSize(column * 7 + line, line * 3 * 7 + line * 2);
    QTextCharFormat todayFormat;
    todayFormat.setFontWeight(QFont::Bold);
    calendar_->setDateTextFormat(today, todayFormat);

    dayLine_ = new QLabel(this);
    dayLine_->setObjectName(QStringLiteral("ArchiveDayLine"));
    dayLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    monthLine_ = new QLabel(this);
    monthLine_->setObjectName(QStringLiteral("ArchiveMonthLine"));
    monthLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Open)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { emit dayOpened(ChosenDate()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The calendar keeps its chosen date within the archive's days.
    connect(calendar_, &QCalendarWidget::activated, this, &ArchiveDialog::dayOpened);
    connect(this, &ArchiveDialog::dayOpened, this, &QDialog::accept);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &ArchiveDialog::ShowChosenDay);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &ArchiveDialog::ShowMonth);

    auto* top = new QHBoxLayout;
    top->addWidget(calendar_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(new MarkLegend(this));
    side->addStretch(1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dayLine_);
    layout->addWidget(monthLine_);
    layout->addWidget(buttons);

    ShowChosenDay();
    ShowMonth(calendar_->yearShown(), calendar_->monthShown());
    calendar_->setFocus();
}

QDate ArchiveDialog::ChosenDate() const {
    return calendar_->selectedDate();
}

void ArchiveDialog::ShowChosenDay() {
    // A label's new text is told to readers by Qt itself.
    dayLine_->setText(QString::fromStdString(ArchiveDayLine(record_, CivilDateOf(ChosenDate()))));
    // The mark under the chosen day changes its colour with the selection.
    calendar_->update();
}

void ArchiveDialog::ShowMonth(int year, int month) {
    monthLine_->setText(QString::fromStdString(
        ::MonthLine(record_, year, month, CivilDateOf(today_))));
}
