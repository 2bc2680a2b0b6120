// StatisticsDialog.cpp: the figures in a form layout, and the question before a reset.
#include "StatisticsDialog.h"

#include "desktop/MessageBox.h"
#include "puzzle/Progress.h"
#include "ui/GameAccessibility.h"
#include "ui/MarkLegend.h"
#include "ui/ResultsPicture.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Count(int64_t n) {
    return QLocale(QLocale::English).toString(qlonglong(n));
}

QString Time(const std::optional<int>& seconds) {
    return seconds ? QString::fromStdString(ElapsedText(*seconds)) : QStringLiteral("-");
}

} // namespace

StatisticsDialog::StatisticsDialog(const GameRecord& record, const CivilDate& today,
                                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Statistics"));
    auto* form = new QFormLayout;
    for (const char* caption : {"Played", "Solved", "Solved without hints", "Best time",
                                "Median time", "Current streak", "Longest streak"}) {
        auto* figure = new QLabel(this);
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The caption and the value as one object, told to readers as the value changes.
        MakeFigure(figure, QString::fromLatin1(caption));
        form->addRow(QString::fromLatin1(caption) + QLatin1Char(':'), figure);
        figures_.append({QString::fromLatin1(caption), figure});
    }
    picture_ = new ResultsPicture(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    resetButton_ = buttons->addButton(QStringLiteral("&Reset..."), QDialogButtonBox::ResetRole);
    // Enter closes; forgetting every result takes a click or Space on Reset itself.
    resetButton_->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(resetButton_, &QPushButton::clicked, this, &StatisticsDialog::AskReset);
    auto* figures = new QHBoxLayout;
    figures->addLayout(form);
    figures->addSpacing(fontMetrics().height() * 2);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(picture_);
    pictures->addWidget(new MarkLegend(this));
    figures->addLayout(pictures);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(buttons);
    SetRecord(record, today);
}

void StatisticsDialog::SetRecord(const GameRecord& record, const CivilDate& today) {
    const QString values[] = {Count(record.Played),
                              QString::fromStdString(SolvedShareText(record)),
                              Count(record.SolvedWithoutHints),
                              Time(BestSeconds(record)),
                              Time(MedianSeconds(record)),
                              Count(CurrentStreak(record, today)),
                              Count(LongestStreak(record))};
    for (int i = 0; i < figures_.size(); ++i)
        figures_[i].second->setText(values[i]);
    picture_->SetRecord(record, today);
}

QString StatisticsDialog::Figure(const QString& caption) const {
    for (const auto& figure : figures_)
        if (figure.first == caption)
            return figure.second->text();
    return QString();
}

void StatisticsDialog::AskReset() {
    const auto answer = QMessageBox::question(
        this, ApplicationTitle(),
        QStringLiteral("Forget every result kept so far? This cannot be undone."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        emit resetRequested();
}
