// SPDX-License-Identifier: GPL-3.0-or-later
// DragDrop.cpp: one drag, carried by the dragged control's mouse and keyboard grab.
#include "platform/DragDrop.h"

#include "platform/Zoom.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// formPos in the target's own client pixels, as designed: on a zoomed window, the design pixel
// under the pointer.
QPoint InClient(QWidget* form, QWidget* target, const QPoint& formPos) {
    auto* asked = dynamic_cast<TDragTarget*>(target);
    QWidget* client = asked ? asked->DragClient() : target;
    const QPoint device = client == form ? formPos : client->mapFrom(form, formPos);
    return ZoomOf(form).ToDesign(device);
}

bool IsMouseInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

TDragObject* TDragObject::Begin(QWidget* source, QWidget* input, const QPoint& pos) {
    if (!source || !input || !source->isVisible() || Running())
        return nullptr;
    QPointer<TDragObject> drag = new TDragObject(source, input, false);
    // At the press the control under the pointer is the dragged one itself.
    drag->MoveTo(source->mapTo(source->window(), pos));
    return drag && !drag->ended_ ? drag.data() : nullptr;
}

TDragObject* TDragObject::BeginFromKeys(QWidget* source, QWidget* input) {
    if (!source || !input || !source->isVisible() || Running())
        return nullptr;
    QPointer<TDragObject> drag = new TDragObject(source, input, true);
    // As a press would, the drag starts over the dragged control itself.
    drag->MoveTo(source->mapTo(source->window(), source->rect().center()));
    return drag && !drag->ended_ ? drag.data() : nullptr;
}

TDragObject* TDragObject::Running() {
    for (QWidget* w = QWidget::mouseGrabber(); w; w = w->parentWidget())
        for (TDragObject* drag : w->findChildren<TDragObject*>(Qt::FindDirectChildrenOnly))
            if (!drag->ended_)
                return drag;
    return nullptr;
}

TDragObject::TDragObject(QWidget* source, QWidget* input, bool keys)
    : QObject(source), source_(source), input_(input), form_(source->window()), keys_(keys) {
    if (!keys_)
        QGuiApplication::setOverrideCursor(QCursor(cursor_));
    // The grab is taken here, not left to the press: a press that came while another button
    // was still down (say, after a context menu closed) brings no grab of its own.
    input->grabMouse();
    input->grabKeyboard();
    input->installEventFilter(this);
    form_->installEventFilter(this);
    appState_ = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                        [this](Qt::ApplicationState state) {
                            if (state != Qt::ApplicationActive)
                                Cancel();
                        });
}

TDragObject::~TDragObject() {
    End();
}

void TDragObject::End() {
    if (ended_)
        return;
    ended_ = true;
    disconnect(appState_);
    // A control being destroyed has let go of its grabs already.
    if (input_) {
        input_->removeEventFilter(this);
        if (QWidget::mouseGrabber() == input_)
            input_->releaseMouse();
        if (QWidget::keyboardGrabber() == input_)
            input_->releaseKeyboard();
    }
    if (form_)
        form_->removeEventFilter(this);
    if (!keys_)
        QGuiApplication::restoreOverrideCursor();
    emit Ended();
}

void TDragObject::UpdateCursor() {
    if (keys_)
        return;
    // Each change of the pointer's shape costs the window system a round of requests.
    const Qt::CursorShape shape = target_ && accepted_ ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    if (shape != cursor_) {
        cursor_ = shape;
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    }
}

bool TDragObject::Ask(QWidget* target, const QPoint& formPos, TDragState state) {
    auto* asked = dynamic_cast<TDragTarget*>(target);
    return asked && asked->DragOver(source_, InClient(form_, target, formPos), state);
}

void TDragObject::MoveTo(const QPoint& formPos) {
    // A handler may end the drag (hide or destroy the block); nothing is touched after that.
    const QPointer<TDragObject> self(this);
    lastPos_ = formPos;
    QWidget* candidate = DragTargetAt(form_, source_->parentWidget(), formPos);
    if (candidate != target_) {
        const QPointer<QWidget> previous = target_;
        target_ = candidate;
        accepted_ = false;
        if (previous) {
            Ask(previous, formPos, dsDragLeave);
            if (!self)
                return;
        }
        if (candidate) {
            const bool accepted = Ask(candidate, formPos, dsDragEnter);
            if (!self)
                return;
            accepted_ = accepted;
        }
    } else if (candidate) {
        const bool accepted = Ask(candidate, formPos, dsDragMove);
        if (!self)
            return;
        accepted_ = accepted;
    }
    UpdateCursor();
}

void TDragObject::Finish(bool drop) {
    const QPointer<TDragObject> self(this);
    const QPointer<QWidget> target = target_;
    const QPointer<QWidget> source = source_;
    const QPointer<QWidget> form = form_;
    const QPoint pos = lastPos_;
    bool accepted = false;
    if (target) {
        accepted = Ask(target, pos, dsDragLeave);
        if (!self)
            return;
    }
    Cancel();
    if (!drop || !accepted || !target || !source || !form)
        return;
    if (auto* taker = dynamic_cast<TDragTarget*>(target.data()))
        taker->DragDrop(source, InClient(form, target, pos));
}

void TDragObject::Cancel() {
    // Ends now; the object itself goes once control is back in the event loop, since a hide
    // that ends a drag comes while Qt walks the dragged control's children.
    End();
    deleteLater();
}

bool TDragObject::eventFilter(QObject* watched, QEvent* event) {
    if (ended_)
        return false;
    if (!source_ || !form_) {
        Cancel();
        return false;
    }
    if (watched == form_) {
        // The mouse capture goes with the active window.
        if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
            Cancel();
        return false;
    }
    if (watched != input_)
        return false;
    if (IsMouseInput(event->type()) && keys_) {
        // The keys carry this drag; the mouse only ever ends it.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            Cancel();
        return true;
    }
    if (IsMouseInput(event->type())) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = input_->mapTo(form_, mouse->position().toPoint());
        if (event->type() == QEvent::MouseMove) {
            MoveTo(pos);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)) {
            const QPointer<TDragObject> self(this);
            if (pos != lastPos_)
                MoveTo(pos);
            if (self)
                Finish(true);
        }
        // Other buttons pressed or released during the drag do nothing of their own.
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Finish(false);
            return true;
        }
        [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // The keyboard is taken for Escape alone; other keys go where they would have gone:
        // to the window's focus widget, as the window hands its keys on.
        if (QWidget* focus = form_->focusWidget(); focus && focus != input_) {
            QCoreApplication::sendEvent(focus, event);
            return true;
        }
        return false;
    case QEvent::Hide:
        Cancel();
        return false;
    default:
        return false;
    }
}

QWidget* DragTargetAt(QWidget* form, QWidget* client, const QPoint& formPos) {
    if (!form)
        return nullptr;
    if (!client)
        client = form;
    if (!form->rect().contains(formPos)) {
        // Title bar and frame belong to the window; beyond them there is no target.
        if (!form->isWindow())
            return nullptr;
        const QRect frame = form->frameGeometry().translated(-form->geometry().topLeft());
        return frame.contains(formPos) ? form : nullptr;
    }
    QWidget* w = form->childAt(formPos);
    while (w && w->parentWidget() != client)
        w = w == form ? nullptr : w->parentWidget();
    return w ? w : form;
}
