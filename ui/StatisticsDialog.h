// SPDX-License-Identifier: GPL-3.0-or-later
// StatisticsDialog.h: the player's kept figures beside a picture of them, with a Reset that asks
// first; after a puzzle of the day, the game's line to copy and the time until the next one.
#pragma once

#include "puzzle/GameRecord.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class MarkLegend;
class ResultsPicture;

class StatisticsDialog : public QDialog {
    Q_OBJECT

  public:
    // `today` decides whether the daily streak still stands.
    StatisticsDialog(const GameRecord& record, const CivilDate& today, QWidget* parent = nullptr);

    // Shows another record, e.g. the fresh one after a reset.
    void SetRecord(const GameRecord& record, const CivilDate& today);

    // The figure shown beside a caption ("Played", "Best time"...), for tests and accessibility.
    QString Figure(const QString& caption) const;
    QPushButton* ResetButton() const { return resetButton_; }
    ResultsPicture* Picture() const { return picture_; }

    using LocalClock = std::function<QDateTime()>;
    // The end of a puzzle of the day: `resultLine` shown with a Copy Result button for it, and
    // the time left on `clock` until the next day's puzzle, counting down each second.
    void ShowDayEnd(const QString& resultLine, LocalClock clock);
    // The time left as the clock reads now; the dialog's timer calls it each second.
    void ShowTimeLeft();
    QLabel* ResultLineLabel() const { return resultLine_; }
    QLabel* TimeLeftLabel() const { return timeLeft_; }
    QPushButton* CopyResultButton() const { return copyButton_; }

  signals:
    // The player confirmed Reset; the owner of the record clears it and calls SetRecord.
    void resetRequested();

  private:
    // The dialog's description: everything it shows, as a reader hears it on opening.
    void Describe();
    void AskReset();
    void CopyResult();

    QList<QPair<QString, QLabel*>> figures_;
    QPushButton* resetButton_ = nullptr;
    ResultsPicture* picture_ = nullptr;
    MarkLegend* legend_ = nullptr;
    QLabel* resultLine_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QTimer* tick_ = nullptr;
    LocalClock clock_;
    QDateTime nextDay_;
    // The minute of the time left that readers were last told, so that they hear it once a
    // minute rather than each second; -1 before the first.
    qint64 toldMinute_ = -1;
};
