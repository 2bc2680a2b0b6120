// SPDX-License-Identifier: GPL-3.0-or-later
// StatisticsDialog.cpp: the figures in a form layout, and the question before a reset.
#include "StatisticsDialog.h"

#include "desktop/MessageBox.h"
#include "puzzle/Progress.h"
#include "ui/GameAccessibility.h"
#include "ui/MarkLegend.h"
#include "ui/ResultsPicture.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows a record's figures as captioned labels beside a picture of the same record, and asks
// before a reset. The constructor builds the widgets once and ends with SetRecord, which fills
// them in place and can be called again with another record. The dialog stores no record and
// clears none: a confirmed reset only goes out as a signal, and the new figures come back through
// SetRecord.
QString Count(int64_t n) {
    return QLocale(QLocale::English).toString(qlonglong(n));
}

// An absent time shows as a dash, so that it cannot be taken for a time of zero.
QString Time(const std::optional<int>& seconds) {
    return seconds ? QString::fromStdString(ElapsedText(*seconds)) : QStringLiteral("-");
}

const QString BestTime = QStringLiteral("Best time");

QString GradeBestCaption(Grade grade) {
    return BestTime + QStringLiteral(", ") + QLatin1String(GradeName(grade));
}

// "7:12:03": hours always, so that the time left never reads as a time of day.
QString Countdown(qint64 seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

StatisticsDialog::StatisticsDialog(const GameRecord& record, const CivilDate& today,
                                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Statistics"));
    auto* form = new QFormLayout;
    QStringList captions{QStringLiteral("Played"), QStringLiteral("Solved"),
                         QStringLiteral("Solved without hints"), BestTime};
    for (const Grade grade : Grades)
        captions << GradeBestCaption(grade);
    captions << QStringLiteral("Median time") << QStringLiteral("Current streak")
             << QStringLiteral("Longest streak");
    for (const QString& caption : captions) {
        auto* figure = new QLabel(this);
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The caption and the value as one object, told to readers as the value changes.
        MakeFigure(figure, caption, true);
        auto* shown = new QLabel(this);
        // Before its text: a label given its text may be told to readers at once.
        HideFromReaders(shown);
        shown->setText(caption + QLatin1Char(':'));
        form->addRow(shown, figure);
        figures_.append({caption, figure});
    }
    picture_ = new ResultsPicture(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    resetButton_ = buttons->addButton(QStringLiteral("&Reset..."), QDialogButtonBox::ResetRole);
    // Enter closes; forgetting every result takes a click or Space on Reset itself.
    resetButton_->setAutoDefault(false);
    copyButton_ = buttons->addButton(QStringLiteral("&Copy Result"), QDialogButtonBox::ActionRole);
    copyButton_->setAutoDefault(false);
    copyButton_->hide();
    connect(copyButton_, &QPushButton::clicked, this, &StatisticsDialog::CopyResult);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(resetButton_, &QPushButton::clicked, this, &StatisticsDialog::AskReset);
    auto* figures = new QHBoxLayout;
    figures->addLayout(form);
    figures->addSpacing(fontMetrics().height() * 2);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(picture_);
    legend_ = new MarkLegend(this);
    pictures->addWidget(legend_);
    figures->addLayout(pictures);
    resultLine_ = new QLabel(this);
    MakeParagraph(resultLine_);
    resultLine_->setTextFormat(Qt::PlainText);
    resultLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultLine_->hide();
    timeLeft_ = new QLabel(this);
    MakeParagraph(timeLeft_);
    timeLeft_->hide();
    tick_ = new QTimer(this);
    tick_->setObjectName(QStringLiteral("CountdownTimer"));
    tick_->setSingleShot(true);
    tick_->setTimerType(Qt::PreciseTimer);
    connect(tick_, &QTimer::timeout, this, &StatisticsDialog::ShowTimeLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(resultLine_);
    layout->addWidget(timeLeft_);
    layout->addLayout(figures);
    layout->addWidget(buttons);
    SetRecord(record, today);
}

void StatisticsDialog::SetRecord(const GameRecord& record, const CivilDate& today) {
    const QString values[] = {Count(record.Played),
                              QString::fromStdString(SolvedShareText(record)),
                              Count(record.SolvedWithoutHints),
                              Time(BestSeconds(record)),
                              Time(BestSeconds(record, Grade::Easy)),
                              Time(BestSeconds(record, Grade::Medium)),
                              Time(BestSeconds(record, Grade::Hard)),
                              Time(MedianSeconds(record)),
                              Count(CurrentStreak(record, today)),
                              Count(LongestStreak(record))};
    for (int i = 0; i < figures_.size(); ++i)
        figures_[i].second->setText(values[i]);
    picture_->SetRecord(record, today);
    Describe();
}

void StatisticsDialog::Describe() {
    // What a reader says as the dialog opens, in the order the eye reads it: the day's line,
    // the figures, the chart and its legend. The figures have no other way to be heard at once.
    QStringList told;
    for (const QLabel* line : {resultLine_, timeLeft_})
        if (!line->isHidden())
            told << line->text();
    for (const auto& figure : figures_)
        told << figure.first + QStringLiteral(": ") + figure.second->text();
    for (const PartedWidget* parts : std::initializer_list<const PartedWidget*>{picture_, legend_})
        for (const AccessiblePart& part : parts->AccessibleParts()) {
            // The row of days is for reading day by day, not all at once.
            if (part.Role == QAccessible::List)
                continue;
            QStringList items;
            for (const AccessiblePart& item : part.Children)
                items << item.Name;
            told << (items.isEmpty()
                         ? part.Name
                         : part.Name + QStringLiteral(": ") + items.join(QStringLiteral(", ")));
        }
    const QString text = told.join(QStringLiteral(". ")) + QLatin1Char('.');
    if (accessibleDescription() != text)
        setAccessibleDescription(text);
}

// Matches the caption exactly, without the colon the form adds; an unknown caption gives a null
// string.
QString StatisticsDialog::Figure(const QString& caption) const {
    for (const auto& figure : figures_)
        if (figure.first == caption)
            return figure.second->text();
    return QString();
}

void StatisticsDialog::AskReset() {
    // No is the default button, so a stray Enter keeps the results.
    const auto answer = QMessageBox::question(
        this, ApplicationTitle(),
        QStringLiteral("Forget every result kept so far? This cannot be undone."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        emit resetRequested();
}

void StatisticsDialog::ShowDayEnd(const QString& resultLine, LocalClock clock) {
    resultLine_->setText(resultLine);
    resultLine_->setVisible(!resultLine.isEmpty());
    copyButton_->setVisible(!resultLine.isEmpty());
    clock_ = std::move(clock);
    // The day after the one the dialog opened on: a dialog left open past midnight says so,
    // rather than counting down the day after.
    nextDay_ = clock_().date().addDays(1).startOfDay();
    toldMinute_ = -1;
    timeLeft_->show();
    ShowTimeLeft();
    Describe();
}

void StatisticsDialog::ShowTimeLeft() {
    if (!clock_)
        return;
    const qint64 ms = clock_().msecsTo(nextDay_);
    if (ms <= 0 || !nextDay_.isValid()) {
        const QString ready = QStringLiteral("A new puzzle of the day is ready");
        timeLeft_->setText(ready);
        if (timeLeft_->accessibleName() != ready)
            timeLeft_->setAccessibleName(ready);
        tick_->stop();
        return;
    }
    // Whole seconds up: the last second reads 0:00:01, and the day's first moment the news.
    const qint64 seconds = (ms + 999) / 1000;
    const QString text = QStringLiteral("Next puzzle of the day in ") + Countdown(seconds);
    timeLeft_->setText(text);
    // A label with a name of its own tells readers nothing as its text changes: they hear the
    // time left as the dialog opens and as each minute begins, not each second.
    const qint64 minute = (seconds + 59) / 60;
    if (minute != toldMinute_) {
        toldMinute_ = minute;
        timeLeft_->setAccessibleName(text);
    }
    // At the next whole second of the time left.
    tick_->start(int(ms % 1000 == 0 ? 1000 : ms % 1000));
}

void StatisticsDialog::CopyResult() {
    QGuiApplication::clipboard()->setText(resultLine_->text());
    // Said on the button itself, which has the focus after a click or Space.
    copyButton_->setText(QStringLiteral("Copied"));
}
