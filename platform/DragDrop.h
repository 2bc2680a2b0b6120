// SPDX-License-Identifier: GPL-3.0-or-later
// DragDrop.h: the automatic drag of one control onto another within a window.
#pragma once

// How a drag runs:
// - At every pointer move the candidate is the topmost control under the pointer (see
//   DragTargetAt). A new candidate is told dsDragEnter, the one it replaces dsDragLeave, and
//   the same candidate dsDragMove; the pointer shows Qt::DragMoveCursor while the candidate
//   accepts, Qt::ForbiddenCursor otherwise, and takes back its shape when the drag ends.
// - Releasing the left or the right button asks the candidate once more with dsDragLeave. If
//   it accepts, the drag ends and then its drop handler runs; otherwise the drag just ends.
// - Escape tells the candidate dsDragLeave and ends the drag without a drop.
// - Losing the mouse (the window deactivated, the application inactive, the dragged control
//   or its window hidden or destroyed) ends the drag without calling any handler.
// The candidates are the dragged control's siblings and the window itself; X and Y reach a
// target in its own client pixels (TDragTarget::DragClient), design pixels on a zoomed window.

#include "platform/VclTypes.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// A control that can be asked during a drag. Controls that are not targets refuse.
class TDragTarget {
  public:
    // The widget whose pixels X and Y are given in.
    virtual QWidget* DragClient() = 0;
    // Whether the target would take source at pos; a target without a handler refuses.
    virtual bool DragOver(QWidget* Source, const QPoint& pos, TDragState State) = 0;
    virtual void DragDrop(QWidget* Source, const QPoint& pos) = 0;

  protected:
    ~TDragTarget() = default;
};

// One running drag. It lives as a child of the dragged control from the press to the end of
// the drag and takes that control's mouse grab and keyboard for as long.
//
// Mouse input reaches MoveTo and Finish through the grab; any other way of moving a control
// over the window (the keyboard, a replay) takes the same road: MoveTo a point, then Finish.
class TDragObject : public QObject {
    Q_OBJECT

  public:
    // Starts the drag of source at once; pos is the pointer in source's own pixels, input the
    // widget that receives source's mouse events. Returns nullptr while another drag runs or
    // when source is not shown.
    static TDragObject* Begin(QWidget* source, QWidget* input, const QPoint& pos);
    // A drag carried by keys instead of the pointer: it leaves the pointer's shape alone,
    // takes no notice of pointer moves, and a mouse press (which it swallows) cancels it.
    // The caller moves it with MoveTo and ends it with Finish; Escape cancels it as ever.
    static TDragObject* BeginFromKeys(QWidget* source, QWidget* input);
    // The drag that holds the mouse grab, or nullptr.
    static TDragObject* Running();

    ~TDragObject() override;

    QWidget* Source() const { return source_; }
    QWidget* Target() const { return target_; }

    // The pointer at formPos in the window's pixels: the candidate there is told that the
    // drag enters, moves over or leaves it.
    void MoveTo(const QPoint& formPos);
    // Asks the candidate once more; with drop, an accepting candidate then gets the drop. The
    // drag object is gone before the drop handler runs, so a message box that the handler
    // opens finds nothing half-done.
    void Finish(bool drop);
    // Ends the drag without asking or telling any target.
    void Cancel();

  signals:
    // Once, however the drag ends, before any drop handler runs.
    void Ended();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TDragObject(QWidget* source, QWidget* input, bool keys);
    bool Ask(QWidget* target, const QPoint& formPos, TDragState state);
    void UpdateCursor();
    // Gives back the grabs, the filters and the pointer's shape.
    void End();

    QPointer<QWidget> source_;
    QPointer<QWidget> input_;
    QPointer<QWidget> form_;
    QPointer<QWidget> target_;
    bool accepted_ = false;
    bool ended_ = false;
    bool keys_ = false;
    Qt::CursorShape cursor_ = Qt::ForbiddenCursor;
    QPoint lastPos_;
    QMetaObject::Connection appState_;
};

// The target that a drag from a control on client over form at formPos (in form pixels)
// would ask: the topmost control on client, the form itself over the rest of its client area,
// its title bar and frame, or nullptr outside the frame.
QWidget* DragTargetAt(QWidget* form, QWidget* client, const QPoint& formPos);

// The running drag as the rest of the program sees it.
inline bool IsDragging() {
    return TDragObject::Running() != nullptr;
}
inline QWidget* DragSource() {
    const TDragObject* drag = TDragObject::Running();
    return drag ? drag->Source() : nullptr;
}
inline QWidget* DragTarget() {
    const TDragObject* drag = TDragObject::Running();
    return drag ? drag->Target() : nullptr;
}
inline void CancelDrag() {
    if (TDragObject* drag = TDragObject::Running())
        drag->Cancel();
}
