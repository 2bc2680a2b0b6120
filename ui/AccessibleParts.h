// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleParts.h: a widget that draws several things a reader must hear one by one (the bars
// of a chart, the squares of a row), served as accessible children of the widget.
#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

// One thing the widget draws, in the widget's coordinates, with what it holds.
struct AccessiblePart {
    QAccessible::Role Role = QAccessible::StaticText;
    QString Name;
    QRect Rect;
    QList<AccessiblePart> Children;
};

// The paths (indices from the widget down) of the parts of `now` whose names differ from those of
// `before`, or that `before` lacks: what readers are told after a change.
QList<QList<int>> ChangedParts(const QList<AccessiblePart>& before,
                               const QList<AccessiblePart>& now);

class PartedWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PartedWidget(QWidget* parent = nullptr);

    // What the widget shows now, as a reader hears it.
    virtual QList<AccessiblePart> AccessibleParts() const = 0;

  protected:
    // After a change of what is drawn: readers are told of each part whose name changed.
    void AnnounceParts();

  private:
    QList<AccessiblePart> told_;
};
