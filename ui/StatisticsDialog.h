// StatisticsDialog.h: the player's kept figures beside a picture of them, with a Reset that asks
// first.
#pragma once

#include "puzzle/GameRecord.h"

#include <QDialog>

class QLabel;
class QPushButton;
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

  signals:
    // The player confirmed Reset; the owner of the record clears it and calls SetRecord.
    void resetRequested();

  private:
    void AskReset();

    QList<QPair<QString, QLabel*>> figures_;
    QPushButton* resetButton_ = nullptr;
    ResultsPicture* picture_ = nullptr;
};
