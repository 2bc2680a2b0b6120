// DragDrop.cpp: one drag at a time, carried by a mouse grab and an application filter.
#include "platform/DragDrop.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

struct Handlers {
    TDragOverEvent Over;
    TDragDropEvent Drop;
};

QHash<const QObject*, Handlers>& HandlerTable() {
    static QHash<const QObject*, Handlers> table;
    return table;
}

struct FormEntry {
    QPointer<QWidget> Form;
    QPointer<QWidget> Client;
};

std::vector<FormEntry>& Forms() {
    static std::vector<FormEntry> forms;
    return forms;
}

// The running drag. Positions are kept in form pixels, so that no screen-wide lookup is
// needed: the form's own childAt finds the control under the pointer.
struct Session {
    bool Active = false;
    unsigned Generation = 0;
    int HandlerDepth = 0;
    QPointer<QWidget> Source;
    QPointer<QWidget> Form;
    QPointer<QWidget> Client;
    QPointer<QWidget> Target;
    bool Accepted = false;
    bool CursorSet = false;
    Qt::CursorShape CursorShape = Qt::ForbiddenCursor;
    QPoint LastPos;
    std::vector<QMetaObject::Connection> Connections;
    // Held for the whole drag: the press's implicit grab is missing when the press came while
    // another button was still down (say, after a context menu closed).
    QPointer<QWidget> Grabber;
    // The mouse event last acted on: a propagated copy reaching a parent is the same event.
    QPointer<QWidget> LastReceiver;
    QEvent::Type LastType = QEvent::None;
    QPointF LastGlobal;
    quint64 LastTimestamp = 0;
};

Session& Drag() {
    static Session session;
    return session;
}

class DragFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

DragFilter* Filter() {
    static QPointer<DragFilter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new DragFilter(QCoreApplication::instance());
    }
    return filter;
}

void TrackTarget(QWidget* target) {
    if (HandlerTable().contains(target)) {
        return;
    }
    HandlerTable().insert(target, Handlers{});
    QObject::connect(target, &QObject::destroyed, [target] { HandlerTable().remove(target); });
}

QWidget* ClientOf(QWidget* form) {
    for (const FormEntry& entry : Forms()) {
        if (entry.Form == form && entry.Client) {
            return entry.Client;
        }
    }
    return form;
}

// The pointer position in the target's own client pixels: a scroll area's viewport, the
// form's client widget.
QPoint TargetPos(QWidget* form, QWidget* client, QWidget* target, const QPoint& formPos) {
    QWidget* reference = target;
    if (target == form) {
        reference = client ? client : form;
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) {
        reference = area->viewport();
    }
    if (reference == form) {
        return formPos;
    }
    return reference->mapFrom(form, formPos);
}

bool StillRunning(unsigned generation) {
    return Drag().Active && Drag().Generation == generation;
}

void UpdateCursor() {
    Session& s = Drag();
    // Each change of the pointer's shape costs the window system a round of requests.
    const Qt::CursorShape shape = s.Target && s.Accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    if (s.CursorSet && shape != s.CursorShape) {
        s.CursorShape = shape;
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    }
}

// Asks target whether it takes the drag; a target without a handler refuses.
bool Ask(QWidget* target, const QPoint& formPos, TDragState state) {
    Session& s = Drag();
    const TDragOverEvent handler = HandlerTable().value(target).Over;
    if (!handler) {
        return false;
    }
    const QPoint p = TargetPos(s.Form, s.Client, target, formPos);
    bool accept = true;
    ++s.HandlerDepth;
    handler(target, s.Source, p.x(), p.y(), state, accept);
    --s.HandlerDepth;
    return accept;
}

// Tears the drag down without telling anyone: filter, connections, pointer shape.
void EndSession() {
    Session& s = Drag();
    if (!s.Active) {
        return;
    }
    s.Active = false;
    ++s.Generation;
    if (DragFilter* filter = Filter()) {
        QCoreApplication::instance()->removeEventFilter(filter);
    }
    for (const auto& connection : s.Connections) {
        QObject::disconnect(connection);
    }
    s.Connections.clear();
    if (s.Grabber && QWidget::mouseGrabber() == s.Grabber) {
        s.Grabber->releaseMouse();
    }
    s.Grabber = nullptr;
    if (s.CursorSet) {
        s.CursorSet = false;
        if (QGuiApplication::instance()) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    s.Source = nullptr;
    s.Form = nullptr;
    s.Client = nullptr;
    s.Target = nullptr;
    s.Accepted = false;
    s.LastReceiver = nullptr;
}

void MoveTo(const QPoint& formPos) {
    Session& s = Drag();
    const unsigned generation = s.Generation;
    s.LastPos = formPos;
    QWidget* candidate = DragTargetAt(s.Form, s.Client, formPos);
    if (candidate != s.Target) {
        const QPointer<QWidget> previous = s.Target;
        s.Target = candidate;
        s.Accepted = false;
        if (previous) {
            Ask(previous, formPos, dsDragLeave);
            if (!StillRunning(generation)) {
                return;
            }
        }
        if (candidate) {
            const bool accepted = Ask(candidate, formPos, dsDragEnter);
            if (!StillRunning(generation)) {
                return;
            }
            s.Accepted = accepted && s.Target == candidate;
        }
    } else if (candidate) {
        const bool accepted = Ask(candidate, formPos, dsDragMove);
        if (!StillRunning(generation)) {
            return;
        }
        s.Accepted = accepted;
    }
    UpdateCursor();
}

// The candidate is asked once more; it gets the drop only if it still accepts. The drag is
// over before the drop handler runs, so a message box it opens finds nothing half-done.
void Finish(bool drop) {
    Session& s = Drag();
    const unsigned generation = s.Generation;
    const QPointer<QWidget> target = s.Target;
    const QPointer<QWidget> source = s.Source;
    const QPointer<QWidget> form = s.Form;
    const QPointer<QWidget> client = s.Client;
    const QPoint pos = s.LastPos;
    bool accepted = false;
    if (target) {
        accepted = Ask(target, pos, dsDragLeave);
        if (!StillRunning(generation)) {
            return;
        }
    }
    EndSession();
    if (!drop || !accepted || !target || !source || !form) {
        return;
    }
    const TDragDropEvent handler = HandlerTable().value(target.data()).Drop;
    if (handler) {
        const QPoint p = TargetPos(form, client, target, pos);
        handler(target, source, p.x(), p.y());
    }
}

// The pointer of a mouse event in form pixels, from the receiver's own position where the
// receiver lies in the form; global positions only for events that reach another window.
QPoint FormPos(QWidget* receiver, const QMouseEvent* event) {
    QWidget* form = Drag().Form;
    const QPoint local = event->position().toPoint();
    if (receiver == form) {
        return local;
    }
    if (form->isAncestorOf(receiver)) {
        return receiver->mapTo(form, local);
    }
    return form->mapFromGlobal(event->globalPosition().toPoint());
}

bool IsPropagatedCopy(QWidget* receiver, const QMouseEvent* event) {
    Session& s = Drag();
    const bool same =
        s.LastReceiver && event->type() == s.LastType && event->globalPosition() == s.LastGlobal &&
        event->timestamp() == s.LastTimestamp && receiver->isAncestorOf(s.LastReceiver);
    if (!same) {
        s.LastReceiver = receiver;
        s.LastType = event->type();
        s.LastGlobal = event->globalPosition();
        s.LastTimestamp = event->timestamp();
    }
    return same;
}

bool DragFilter::eventFilter(QObject* watched, QEvent* event) {
    Session& s = Drag();
    // Handlers run to the end undisturbed; widgets only (a window sees the same input first).
    if (!s.Active || s.HandlerDepth > 0 || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (!s.Form || !s.Source) {
        EndSession();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!IsPropagatedCopy(widget, mouse)) {
            MoveTo(FormPos(widget, mouse));
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) {
            return false;
        }
        if (IsPropagatedCopy(widget, mouse)) {
            return true;
        }
        const unsigned generation = s.Generation;
        const QPoint pos = FormPos(widget, mouse);
        if (pos != s.LastPos) {
            MoveTo(pos);
        }
        if (StillRunning(generation)) {
            Finish(true);
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Other buttons pressed during the drag do nothing of their own.
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Finish(false);
            return true;
        }
        return false;
    case QEvent::WindowDeactivate:
        // The mouse capture goes with the active window.
        if (widget == s.Form) {
            EndSession();
        }
        return false;
    case QEvent::Hide:
        if (widget == s.Source || widget == s.Form) {
            EndSession();
        }
        return false;
    default:
        return false;
    }
}

} // namespace

void SetOnDragOver(QWidget* target, TDragOverEvent handler) {
    if (!target) {
        return;
    }
    TrackTarget(target);
    HandlerTable()[target].Over = std::move(handler);
}

void SetOnDragDrop(QWidget* target, TDragDropEvent handler) {
    if (!target) {
        return;
    }
    TrackTarget(target);
    HandlerTable()[target].Drop = std::move(handler);
}

TDragOverEvent OnDragOver(QWidget* target) {
    return HandlerTable().value(target).Over;
}

TDragDropEvent OnDragDrop(QWidget* target) {
    return HandlerTable().value(target).Drop;
}

void RegisterDragForm(QWidget* form, QWidget* client) {
    if (!form) {
        return;
    }
    auto& forms = Forms();
    forms.erase(std::remove_if(forms.begin(), forms.end(),
                               [form](const FormEntry& e) { return !e.Form || e.Form == form; }),
                forms.end());
    forms.push_back({form, client ? client : form});
}

QWidget* DragTargetAt(QWidget* form, QWidget* client, const QPoint& formPos) {
    if (!form) {
        return nullptr;
    }
    if (!client) {
        client = form;
    }
    if (!form->rect().contains(formPos)) {
        // Title bar and frame belong to the window; beyond them there is no target.
        if (!form->isWindow()) {
            return nullptr;
        }
        const QRect frame = form->frameGeometry().translated(-form->geometry().topLeft());
        return frame.contains(formPos) ? form : nullptr;
    }
    QWidget* w = form->childAt(formPos);
    while (w && w->parentWidget() != client) {
        w = w == form ? nullptr : w->parentWidget();
    }
    return w ? w : form;
}

void BeginDrag(QWidget* source, const QPoint& pos) {
    Session& s = Drag();
    DragFilter* filter = Filter();
    if (!source || s.Active || !filter) {
        return;
    }
    QWidget* form = source->window();
    s.Active = true;
    ++s.Generation;
    s.Source = source;
    s.Form = form;
    s.Client = ClientOf(form);
    s.Target = nullptr;
    s.Accepted = false;
    s.LastReceiver = nullptr;
    QGuiApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    s.CursorSet = true;
    s.CursorShape = Qt::ForbiddenCursor;
    QCoreApplication::instance()->installEventFilter(filter);
    if (source->isVisible()) {
        source->grabMouse();
        s.Grabber = source;
    }
    s.Connections.push_back(
        QObject::connect(source, &QObject::destroyed, filter, [] { EndSession(); }));
    s.Connections.push_back(
        QObject::connect(form, &QObject::destroyed, filter, [] { EndSession(); }));
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        s.Connections.push_back(QObject::connect(app, &QGuiApplication::applicationStateChanged,
                                                 filter, [](Qt::ApplicationState state) {
                                                     if (state != Qt::ApplicationActive) {
                                                         EndSession();
                                                     }
                                                 }));
    }
    // At the press the control under the pointer is the dragged one itself.
    MoveTo(source == form ? pos : source->mapTo(form, pos));
}

bool IsDragging() {
    return Drag().Active;
}

void CancelDrag() {
    EndSession();
}

QWidget* DragSource() {
    return Drag().Active ? Drag().Source.data() : nullptr;
}

QWidget* DragTarget() {
    return Drag().Active ? Drag().Target.data() : nullptr;
}
