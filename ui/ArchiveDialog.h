// SPDX-License-Identifier: GPL-3.0-or-later
// ArchiveDialog.h: the archive of the puzzles of the day, a month calendar from the first day to
// today with what the player did on each day, to open a past day's puzzle.
#pragma once

#include "puzzle/GameRecord.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;

class ArchiveDialog : public QDialog {
    Q_OBJECT

  public:
    // Days from the first puzzle of the day up to the day after `today` (whose puzzle is out
    // where that day has begun) can be chosen; today is chosen first.
    ArchiveDialog(const GameRecord& record, const QDate& today, QWidget* parent = nullptr);

    // The day chosen now; once the dialog is accepted, the day to open.
    QDate ChosenDate() const;

    QCalendarWidget* Calendar() const { return calendar_; }
    // "24 December 2026 - puzzle 76,779 - solved in 2:14, no hints".
    QLabel* DayLine() const { return dayLine_; }
    // "December 2026: 20 of 25 days solved".
    QLabel* MonthLine() const { return monthLine_; }

  signals:
    // Enter, a double-click or Open on a day: the dialog is accepted with `date` chosen.
    void dayOpened(const QDate& date);

  private:
    void ShowChosenDay();
    void ShowMonth(int year, int month);

    GameRecord record_;
    QDate today_;
    QCalendarWidget* calendar_ = nullptr;
    QLabel* dayLine_ = nullptr;
    QLabel* monthLine_ = nullptr;
};
