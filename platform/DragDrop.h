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
//   hidden or destroyed, the window destroyed) ends the drag without calling any handler.
// X and Y are the pointer in the candidate's own client pixels: a scroll area's viewport, the
// form's client widget.

#include "platform/VclTypes.h"

#include <QPoint>
#include <functional>

class QWidget;

// Accept comes in as true when the target has a handler; the handler clears it to refuse.
using TDragOverEvent = std::function<void(QWidget* Sender, QWidget* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(QWidget* Sender, QWidget* Source, int X, int Y)>;

// An empty handler removes the target's handler. A target with no drag-over handler refuses.
void SetOnDragOver(QWidget* target, TDragOverEvent handler);
void SetOnDragDrop(QWidget* target, TDragDropEvent handler);
TDragOverEvent OnDragOver(QWidget* target);
TDragDropEvent OnDragDrop(QWidget* target);

// form: the top-level window; client: the widget whose direct children are the window's
// controls. A drag from a window that was never registered treats the window as its own client.
void RegisterDragForm(QWidget* form, QWidget* client);

// Starts the drag of source at once; pos is the pointer in source's own pixels. Called by a
// control in automatic drag mode on a left press; source holds the mouse grab for as long as
// the drag runs. Ignored while a drag runs.
void BeginDrag(QWidget* source, const QPoint& pos);
bool IsDragging();
// Ends a running drag without asking or telling any target.
void CancelDrag();
// While a drag runs: the dragged control and the current candidate target (or nullptr).
QWidget* DragSource();
QWidget* DragTarget();

// The target that a drag over form at formPos (in form pixels) would ask: the topmost control,
// the form itself over its bare client, title bar and frame, or nullptr outside the frame.
QWidget* DragTargetAt(QWidget* form, QWidget* client, const QPoint& formPos);
