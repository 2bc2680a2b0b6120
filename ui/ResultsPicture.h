// SPDX-License-Identifier: GPL-3.0-or-later
// ResultsPicture.h: a picture of the player's results: solve times in five ranges as bars, and
// the last 28 days' puzzles of the day as a row of marked squares.
#pragma once

#include "puzzle/GameRecord.h"
#include "puzzle/Progress.h"
#include "ui/AccessibleParts.h"

#include <array>
#include <vector>

class ResultsPicture : public PartedWidget {
    Q_OBJECT

  public:
    // How many days the row shows.
    static constexpr int DayCount = 28;

    explicit ResultsPicture(QWidget* parent = nullptr);

    // Draws `record` as it stands on `today`; readers are told of every figure that changed.
    void SetRecord(const GameRecord& record, const CivilDate& today);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QList<AccessiblePart> AccessibleParts() const override;

    // Where range `range`'s bar is drawn (empty for a count of 0), and day `index` of the row.
    QRectF BarRect(int range) const;
    QRectF DayRect(int index) const;
    const std::vector<CivilDate>& Days() const { return days_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int Line() const;
    int RowHeight() const;
    int LabelWidth() const;
    int CountWidth() const;
    QRect BarRow(int range) const;
    int RowTop() const;
    QString BarText(int range) const;

    std::array<int64_t, SolveTimeRangeCount> counts_{};
    std::vector<CivilDate> days_;
    std::vector<DayMark> marks_;
    std::vector<QString> results_;
};
