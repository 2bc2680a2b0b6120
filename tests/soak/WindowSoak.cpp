// SPDX-License-Identifier: GPL-3.0-or-later
// WindowSoak.cpp: the soak's driver, its model of the window's controls and drag, and the
// generator and shrinker of random sessions.
#include "WindowSoak.h"

#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "desktop/Shell.h"
#include "platform/TStaticText.h"
#include "puzzle/Generator.h"
#include "puzzle/PuzzleDraw.h"
#include "ui/KeyboardPlay.h"
#include "ui/U_Wendlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <sstream>

// The widget that took the first press of the buttons held now, as Qt's routing keeps it.
extern Q_WIDGETS_EXPORT QWidget* qt_button_down;

namespace soak {

namespace {

const char* ButtonName(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::RightButton:
        return "right";
    case Qt::MiddleButton:
        return "middle";
    default:
        return "no";
    }
}

const char* BoxModeName(BoxMode mode) {
    switch (mode) {
    case BoxMode::Seam:
        return "seam";
    case BoxMode::Enter:
        return "real box closed by Enter";
    case BoxMode::Escape:
        return "real box closed by Escape";
    case BoxMode::ClickOk:
        return "real box closed by a click on OK";
    }
    return "?";
}

const char* ClickableName(Clickable what) {
    switch (what) {
    case Clickable::None:
        return "nothing";
    case Clickable::Hint:
        return "Hint";
    case Clickable::Reset:
        return "Start over";
    case Clickable::Link:
        return "the link line";
    }
    return "?";
}

// Tells the model which keys start a new puzzle: Ctrl+N, and F2 without Ctrl. Plain N and Ctrl+F2
// do not, and Shift is not looked at.
bool IsNewPuzzleKey(int key, bool ctrl) {
    return (key == Qt::Key_N && ctrl) || (key == Qt::Key_F2 && !ctrl);
}

// Asks Qt for the platform's own shortcuts, since the redo keys differ between systems. The match
// is exact: Ctrl+Z counts as undo, but Ctrl+Shift+Z is another sequence and is looked up as such.
bool IsKeyOf(int key, bool shift, bool ctrl, QKeySequence::StandardKey command) {
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (ctrl)
        modifiers |= Qt::ControlModifier;
    const QKeySequence typed(QKeyCombination(modifiers, Qt::Key(key)));
    return QKeySequence::keyBindings(command).contains(typed);
}

const char* KeyName(int key) {
    switch (key) {
    case Qt::Key_Escape:
        return "Escape";
    case Qt::Key_Tab:
        return "Tab";
    case Qt::Key_N:
        return "N";
    case Qt::Key_Z:
        return "Z";
    case Qt::Key_Y:
        return "Y";
    case Qt::Key_F2:
        return "F2";
    case Qt::Key_Space:
        return "Space";
    case Qt::Key_Return:
        return "Return";
    case Qt::Key_Enter:
        return "Enter";
    case Qt::Key_Left:
        return "Left";
    case Qt::Key_Right:
        return "Right";
    case Qt::Key_Up:
        return "Up";
    case Qt::Key_Down:
        return "Down";
    case Qt::Key_Delete:
        return "Delete";
    case Qt::Key_Backspace:
        return "Backspace";
    default:
        return "?";
    }
}

std::string PointText(QPoint p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

template <class... Parts> std::string Cat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

} // namespace

const char* SpotName(Spot spot) {
    switch (spot) {
    case Spot::Outside:
        return "outside the window";
    case Spot::Frame:
        return "window frame";
    case Spot::Chrome:
        return "scroll bars";
    case Spot::Background:
        return "bare client area";
    case Spot::BlockClient:
        return "block";
    case Spot::BlockFrame:
        return "block's edge";
    case Spot::Board:
        return "board";
    case Spot::Memo1:
        return "Memo1";
    case Spot::Memo2:
        return "Memo2";
    case Spot::HintBtn:
        return "Hint button";
    case Spot::ResetBtn:
        return "Start over button";
    case Spot::Link:
        return "link line";
    case Spot::Stray:
        return "unknown control";
    }
    return "?";
}

// Builds one readable line for an intent. Box mode, owed click and note are added only when they
// differ from the default, so a Hint click whose box is closed by Enter reads "release left (real
// box closed by Enter) (must click Hint)" and a plain one just "release left".
std::string Intent::Describe() const {
    std::string text;
    switch (kind) {
    case IntentKind::Move:
        text = "move to " + PointText(pos);
        break;
    case IntentKind::Press:
        text = Cat("press ", ButtonName(button));
        break;
    case IntentKind::Release:
        text = Cat("release ", ButtonName(button));
        break;
    case IntentKind::DoubleClick:
        text = Cat("double-click ", ButtonName(button));
        break;
    case IntentKind::Key:
        text = Cat("key ", ctrl ? "Ctrl+" : "", shift ? "Shift+" : "", KeyName(key));
        break;
    case IntentKind::Resize:
        text = Cat("resize the window to ", size.width(), "x", size.height());
        break;
    case IntentKind::Repaint:
        text = "repaint the window";
        break;
    case IntentKind::Scroll:
        text = Cat("scroll the window to ", pos.x(), ", ", pos.y());
        break;
    }
    if (box != BoxMode::Seam)
        text += Cat(" (", BoxModeName(box), ")");
    if (expectClick != Clickable::None)
        text += Cat(" (must click ", ClickableName(expectClick), ")");
    if (!note.empty())
        text += "  [" + note + "]";
    return text;
}

// ---- The window under test ----

WindowSoak::WindowSoak(uint64_t seed) : seed_(seed), mirror_(seed) {
    // The hint's draws are mirrored, so the model knows which block each hint moves.
    ProgramRandom().Seed(seed);
    // The hooks capture this, so the destructor has to take them off before the object goes. While
    // this one is set, OnShown notes the message and no real box is opened.
    SetMessageBoxHook([this](const QString& title, const QString& text) { OnShown(title, text); });
    SetShellOpenHook([this](QWidget* owner, const QString& url) {
        shellCalls_.emplace_back(owner, url);
        return true;
    });
    // With a zero interval the timer fires on the next turn of whatever event loop runs. If the
    // input opened a real box, that is the box's own loop, which is how CloseRealBox gets to run
    // while the click is still blocked.
    boxTimer_.setSingleShot(true);
    boxTimer_.setInterval(0);
    QObject::connect(&boxTimer_, &QTimer::timeout, [this] { CloseRealBox(); });
    // A box that opens without the seam or the closer would hang the session: close it, fail.
    watchdog_.setInterval(500);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Three cases are left alone: no box open, the closer still due, or the closer at work on
        // this one. What remains is a box that nobody expected.
        if (!box || boxTimer_.isActive() || closingBox_)
            return;
        Fail("messages", Cat("a message box \"", box->text().toStdString(),
                             "\" opened where none was to be shown for real"));
        // Ends the box's loop so that the blocked step can return and report the failure.
        box->done(0);
    });
    watchdog_.start();
    menuTimer_.setSingleShot(true);
    menuTimer_.setInterval(0);
    QObject::connect(&menuTimer_, &QTimer::timeout, [this] {
        // The player dismisses the menu; the press that opened it stays held.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++stats_.menusDismissed;
            QTest::keyClick(menu, Qt::Key_Escape);
        } else if (!QApplication::activeModalWidget()) {
            // Text dragged out of a text box runs the toolkit's own drag loop: call it off.
            QDrag::cancel();
        }
    });

    // Filters on the application object see events for every object in its thread, and they go in
    // before the window is built so that its first events pass through them too.
    QCoreApplication::instance()->installEventFilter(&tracer_);
    QCoreApplication::instance()->installEventFilter(&autoScroll_);
    form_ = new TForm1;
    // Read before show() and before any resize, so the generator can bring the window back to the
    // size it was built with.
    designedSize_ = form_->size();
    // Connected after the window's own handlers, so these run once the handler is done.
    connections_.push_back(QObject::connect(form_->HintBtn, &QAbstractButton::clicked,
                                            [this] { OnClicked(Clickable::Hint); }));
    connections_.push_back(QObject::connect(form_->ResetBtn, &QAbstractButton::clicked,
                                            [this] { OnClicked(Clickable::Reset); }));
    connections_.push_back(QObject::connect(form_->StaticText1, &TStaticText::OnClick,
                                            [this] { OnClicked(Clickable::Link); }));
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_))
        Fail("window", "the window never became exposed");
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_))
        Fail("window", "the window never became active");
    // Has to come first: it fills initialBlocks_, initialStacking_ and initialFocusChain_, which
    // CheckAll compares with and, for the blocks, indexes directly.
    CheckInitialOrder();
    CheckAll();
}

// The order matters. Held buttons are released while the window and the hooks still exist, because
// a late release may click a button and ask for a message. Then the connections are cut and the
// hooks emptied, as they refer to this object, and only then is the window deleted.
WindowSoak::~WindowSoak() {
    QCoreApplication::instance()->removeEventFilter(&autoScroll_);
    QCoreApplication::instance()->removeEventFilter(&tracer_);
    ReleaseEverything();
    for (const auto& c : connections_)
        QObject::disconnect(c);
    SetMessageBoxHook({});
    SetShellOpenHook({});
    delete form_.data();
    // processEvents() does not carry out deleteLater() requests by itself, so they are sent here;
    // otherwise leftovers of this window could live on into the next session.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Brings Qt and the model back to no drag and no held buttons. The drag is cancelled first so that
// the releases drop nothing, and each button leaves buttons_ before its release is sent, as the
// event must carry the state after it.
void WindowSoak::ReleaseEverything() {
    if (!form_)
        return;
    // A fresh window must not inherit a held button from this one.
    CancelDrag();
    dragActive_ = false;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons_ & b) {
            buttons_ &= ~b;
            SendMouse(QEvent::MouseButtonRelease, b, false);
        }
    QCoreApplication::processEvents();
}

QWidget* WindowSoak::Client() const {
    return form_->Client();
}

bool WindowSoak::Failed(CheckFailure* failure) const {
    if (failed_ && failure)
        *failure = failure_;
    return failed_;
}

// Notes who received each mouse event and returns false, so delivery goes on unchanged. One press
// can leave several lines, for the QWindow and then for the widgets it is passed on to. Step trims
// the list and Fail prints it.
bool WindowSoak::Tracer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
         t == QEvent::MouseButtonDblClick || t == QEvent::ContextMenu || t == QEvent::MouseMove)) {
        const char* kind = t == QEvent::MouseMove            ? "move"
                           : t == QEvent::MouseButtonPress   ? "press"
                           : t == QEvent::MouseButtonRelease ? "release"
                           : t == QEvent::ContextMenu        ? "context menu"
                                                             : "double click";
        lines.push_back(Cat(kind, " to ", watched->metaObject()->className(), " ",
                            watched->objectName().toStdString()));
    }
    return false;
}

bool WindowSoak::AutoScrollFilter::eventFilter(QObject* watched, QEvent* event) {
    // A QTextEdit's only timer of its own is the selection auto-scroll.
    if (event->type() == QEvent::Timer && qobject_cast<QTextEdit*>(watched)) {
        // Swallowed and counted because it ticks by the wall clock, and a replay at another speed
        // would scroll and select a different stretch of text. Tool tips below depend on real time
        // as well.
        ++eaten;
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        ++toolTips;
        return true;
    }
    return false;
}

// Only the first failure is kept: later ones often follow from it, and Minimise compares the
// category to tell whether a shorter session breaks the same check. The windows and focus of that
// moment and the last inputs are added to the message.
void WindowSoak::Fail(const std::string& category, const std::string& message) {
    if (failed_)
        return;
    failed_ = true;
    const auto name = [](const QObject* o) {
        return o ? Cat(o->metaObject()->className(), " ", o->objectName().toStdString())
                 : std::string("none");
    };
    failure_ = {category, message + Cat(" [modal: ", name(QApplication::activeModalWidget()),
                                        "; popup: ", name(QApplication::activePopupWidget()),
                                        "; active window: ", name(QApplication::activeWindow()),
                                        "; focus: ", name(QApplication::focusWidget()), "]")};
    if (!tracer_.lines.empty()) {
        failure_.message += " [input went:";
        for (const std::string& line : tracer_.lines)
            failure_.message += " " + line + ";";
        failure_.message += "]";
    }
}

// The message comes as a function so that its text is built only on failure. CheckAll makes many
// checks per step, and one that passes costs no more than a count and a test.
void WindowSoak::Check(bool ok, const char* category, const std::function<std::string()>& message) {
    ++stats_.checks;
    if (!ok)
        Fail(category, message());
}

// ---- Where things are ----

QRect WindowSoak::WindowRectOf(Spot spot) const {
    QWidget* control = nullptr;
    switch (spot) {
    case Spot::Board:
        control = form_->Board;
        break;
    case Spot::Memo1:
        control = form_->Memo1;
        break;
    case Spot::Memo2:
        control = form_->Memo2;
        break;
    case Spot::HintBtn:
        control = form_->HintBtn;
        break;
    case Spot::ResetBtn:
        control = form_->ResetBtn;
        break;
    case Spot::Link:
        control = form_->StaticText1;
        break;
    default:
        return form_->rect();
    }
    return {control->mapTo(form_.data(), QPoint(0, 0)), control->size()};
}

// Taken from the model and not from the widget. Hit tests thus follow the rules, and a widget in
// the wrong place shows up as a mismatch rather than being accepted.
QRect WindowSoak::ClientRectOfBlock(int block) const {
    const ModelBlock& b = model_.blocks[block];
    return {b.pos.left, b.pos.top, BlockWidth(block), BlockHeight(block)};
}

QRect WindowSoak::WindowRectOfBlock(int block) const {
    return ClientRectOfBlock(block).translated(Client()->mapTo(form_.data(), QPoint(0, 0)));
}

std::vector<QRect> WindowSoak::ChromeRects() const {
    std::vector<QRect> rects;
    // The client sits in the scroll area's viewport, so the area is two parents up.
    auto* area = qobject_cast<QScrollArea*>(Client()->parentWidget()->parentWidget());
    if (!area)
        return rects;
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        if (bar->isVisible())
            rects.emplace_back(bar->mapTo(form_.data(), QPoint(0, 0)), bar->size());
    return rects;
}

Hit WindowSoak::HitAt(QPoint p) const {
    return HitAt(p, Client()->mapTo(form_.data(), QPoint(0, 0)));
}

// Sorts a point from the outside in: beyond the form, outside the viewport, on a block, then
// whatever child lies there. p is in window pixels; clientOrigin is where the client's (0, 0)
// falls in the window, which moves as the view scrolls.
Hit WindowSoak::HitAt(QPoint p, QPoint clientOrigin) const {
    if (!form_->rect().contains(p)) {
        // Both rectangles are in screen coordinates, so the form's corner is taken off. With the
        // form at (100, 130) and its frame starting at (96, 100), the frame starts at (-4, -30) in
        // window pixels.
        const QRect frame = form_->frameGeometry().translated(-form_->geometry().topLeft());
        return {frame.contains(p) ? Spot::Frame : Spot::Outside};
    }
    const QWidget* viewport = Client()->parentWidget();
    const QRect viewRect(viewport->mapTo(form_.data(), QPoint(0, 0)), viewport->size());
    // Inside the form but not in the viewport means a scroll bar, the corner between the bars or
    // the rim of the scroll area.
    if (!viewRect.contains(p))
        return {Spot::Chrome};
    const QPoint c = p - clientOrigin;
    // Blocks lie above every other control, later ones above earlier ones.
    for (int i = BlockCount - 1; i >= 0; --i) {
        const QRect r = ClientRectOfBlock(i);
        if (r.contains(c)) {
            const QRect inner = r.adjusted(BlockBorder, BlockBorder, -BlockBorder, -BlockBorder);
            return {inner.contains(c) ? Spot::BlockClient : Spot::BlockFrame, i};
        }
    }
    return HitOf(Client()->childAt(c));
}

// Climbs from the widget to the direct child of the client that holds it, so a memo's own scroll
// bar counts as the memo. For a block, the widget itself means its edge and a widget inside it
// means its cells.
Hit WindowSoak::HitOf(const QWidget* widget) const {
    if (!widget)
        return {Spot::Background};
    const QWidget* w = widget;
    while (w && w->parentWidget() != Client())
        w = w->parentWidget();
    if (!w) {
        // The client itself, or the scroll area around it.
        for (const QWidget* up = widget; up; up = up->parentWidget())
            if (qobject_cast<const QScrollBar*>(up))
                return {Spot::Chrome};
        return {Spot::Background};
    }
    for (int i = 0; i < BlockCount; ++i)
        if (w == form_->Blocks[i])
            return {widget == w ? Spot::BlockFrame : Spot::BlockClient, i};
    if (w == form_->Board)
        return {Spot::Board};
    if (w == form_->Memo1)
        return {Spot::Memo1};
    if (w == form_->Memo2)
        return {Spot::Memo2};
    if (w == form_->HintBtn)
        return {Spot::HintBtn};
    if (w == form_->ResetBtn)
        return {Spot::ResetBtn};
    if (w == form_->StaticText1)
        return {Spot::Link};
    return {Spot::Stray};
}

// The board's own pixels, measured from its viewport and so without its frame; the model's Accepts
// and Drop are given points in this form.
QPoint WindowSoak::BoardPoint(QPoint windowPos) const {
    return form_->Board->viewport()->mapFrom(form_.data(), windowPos);
}

// ---- Input ----

void WindowSoak::SendMouse(QEvent::Type type, Qt::MouseButton button, bool tight) {
    // Sends one event through Qt's window system entry with cursor_ and buttons_ as they stand, so
    // callers update both first.
    QWindow* window = form_->windowHandle();
    // Presses far apart in time never make an accidental double click; a composed double
    // click keeps its four events 1 ms apart.
    timestamp_ += tight ? 1 : 1000;
    const QPointF local(cursor_);
    // The timer fires only if the event runs an event loop of its own (a context menu's, a
    // text drag's); a message box's loop is the box closer's business.
    menuTimer_.start();
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), buttons_, button, type,
                        Qt::NoModifier, timestamp_);
    // The timer is still waiting if the event ran no loop of its own; it must not fire later and
    // cancel something unrelated.
    menuTimer_.stop();
    ++stats_.delivered;
}

void WindowSoak::DoMove(QPoint pos) {
    // Remembered even when no event is sent: a later press looks at it and is skipped while it
    // lies outside the window.
    cursor_ = pos;
    // With no button held the window hears of the pointer only while it is over the window.
    if (buttons_ == Qt::NoButton && !form_->rect().contains(pos)) {
        ++stats_.skipped;
        return;
    }
    // The model moves before the event, because HitAt reads the live window and must see it as the
    // window's own handler will.
    if (dragActive_)
        ModelDragMoveTo(pos);
    SendMouse(QEvent::MouseMove, Qt::NoButton, false);
}

void WindowSoak::DoPress(Qt::MouseButton button, bool tight) {
    // The window's own scroll bars repeat a held press on the wall clock, which no replay can
    // repeat; the session scrolls them with Scroll intents instead.
    if ((buttons_ & button) || !form_->rect().contains(cursor_) ||
        HitAt(cursor_).spot == Spot::Chrome) {
        ++stats_.skipped;
        return;
    }
    // An open popup menu (a text box's or a scroll bar's context menu) takes the press that
    // closes it; the press reaches nothing else. A first press goes to the control under the
    // pointer. A later one goes to the mouse grabber, else to the widget that took the first
    // press if Qt still holds it (a context menu or a text drag makes it let go), else to the
    // control under the pointer: that routing is the toolkit's, so it is read, not modelled.
    // Keyboard play holds the mouse too: a press ends it and reaches nothing else.
    const bool endsKeyboardPlay = keyActive_;
    if (endsKeyboardPlay) {
        keyActive_ = false;
        ++stats_.keyCancels;
    }
    const bool eaten = endsKeyboardPlay || QApplication::activePopupWidget() != nullptr;
    Hit receiver;
    if (eaten) {
        if (!endsKeyboardPlay)
            ++stats_.pressesTakenByMenus;
    } else if (buttons_ == Qt::NoButton) {
        // Kept beyond this press, since Step later asks whether a click began on the control it
        // names.
        grab_ = HitAt(cursor_);
        receiver = grab_;
    } else if (QWidget* holder =
                   QWidget::mouseGrabber() ? QWidget::mouseGrabber() : qt_button_down) {
        receiver = HitOf(holder);
    } else {
        receiver = HitAt(cursor_);
    }
    if (!eaten && !dragActive_ && button == Qt::LeftButton && receiver.spot == Spot::BlockClient) {
        // The drag starts at the press, with no distance to cover first. Its target is looked up
        // at once and is usually the block itself, which accepts nothing. But after a right press
        // on a block and a move to the board, a left press may still go to the block, and the drag
        // then starts with the board as target.
        dragActive_ = true;
        dragSource_ = receiver.block;
        ++stats_.dragsStarted;
        ModelDragMoveTo(cursor_);
    }
    // Worked out before the button joins buttons_, as it asks for a lone left press. Step honours
    // it for one step only.
    cleanPressPending_ = !eaten && button == Qt::LeftButton && buttons_ == Qt::NoButton && !tight;
    buttons_ |= button;
    SendMouse(QEvent::MouseButtonPress, button, tight);
}

void WindowSoak::DoRelease(Qt::MouseButton button, bool tight) {
    if (!(buttons_ & button)) {
        ++stats_.skipped;
        cleanClick_ = false;
        return;
    }
    buttons_ &= ~button;
    // Left and right both end the drag with a drop; the middle button leaves it running. The model
    // drops before the event goes out, while the live window still shows the state the drop is
    // judged by.
    if (dragActive_ && (button == Qt::LeftButton || button == Qt::RightButton)) {
        releaseEndedDrag_ = true;
        ModelDragFinish(true);
    }
    SendMouse(QEvent::MouseButtonRelease, button, tight);
}

// Predicts what the key does, sends it, then checks what the prediction promised. The prediction
// runs first as it reads focus, popups, scroll bars and the text boxes' undo state, and the key
// may change these.
void WindowSoak::DoKey(int key, bool shift, bool ctrl) {
    keyScrollExpected_ = false;
    if (key == Qt::Key_Escape && dragActive_) {
        ++stats_.escapes;
        // A drag ended by Escape drops nothing, so its block stays where it was.
        ModelDragFinish(false);
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool playKey = key == Qt::Key_Space || enter || key == Qt::Key_Left ||
                         key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
                         key == Qt::Key_Delete || key == Qt::Key_Backspace;
    // A key of keyboard play is not typed with a mouse button held, as a window is not resized.
    if (playKey && buttons_ != Qt::NoButton) {
        ++stats_.skipped;
        return;
    }
    // On a desktop the game stays active while its menus and boxes come and go; the offscreen
    // platform leaves no window active once they close, and keys for the window go nowhere.
    if (!QApplication::activeWindow() && !QApplication::activePopupWidget()) {
        form_->activateWindow();
        Check(QTest::qWaitForWindowActive(form_), "window",
              [] { return "the window did not become active again"; });
    }
    // Keys sent to the window reach its focus widget (the toolkit's routing).
    QWidget* focusWidget = form_->focusWidget();
    const Hit focus = focusWidget ? HitOf(focusWidget) : Hit{};
    const bool onBlock = focus.spot == Spot::BlockClient || focus.spot == Spot::BlockFrame;
    keyClick_ = Clickable::None;
    const bool undoKey = IsKeyOf(key, shift, ctrl, QKeySequence::Undo);
    const bool redoKey = IsKeyOf(key, shift, ctrl, QKeySequence::Redo);
    bool steppedBack = false;
    bool steppedOn = false;
    // Taken before the key goes out; if the key turns out to be a redo, this is the look the next
    // undo must bring back.
    const BoardSeen seenBefore = SeeBoard();
    if (undoKey || redoKey) {
        if (ModelHistoryKey(redoKey))
            (redoKey ? steppedOn : steppedBack) = true;
    } else if (IsNewPuzzleKey(key, ctrl)) {
        // An open context menu takes the keyboard, the window's keys included.
        if (QApplication::activePopupWidget())
            ++stats_.newPuzzleKeysToMenus;
        else
            ModelNewPuzzle();
    }
    if (QApplication::activePopupWidget()) {
        // An open context menu takes the keys; keyboard play cannot have started under it.
    } else if (keyActive_) {
        if (key == Qt::Key_Escape || key == Qt::Key_Tab) {
            // Escape cancels; Tab takes the focus off the block, which lets it go.
            keyActive_ = false;
            ++stats_.keyCancels;
        } else if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right ||
                   key == Qt::Key_Down) {
            const int n = static_cast<int>(keyTargets_.size());
            const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
            // Wraps at both ends. With four targets, Left from 0 gives (-1 % 4 + 4) % 4 = 3, and
            // Right from 3 gives 0; adding n is needed because C++ keeps the minus sign in -1 % 4.
            // A placed block has one target, so arrows leave it there.
            keyIndex_ = ((keyIndex_ + step) % n + n) % n;
        } else if (enter) {
            ModelKeyboardDrop();
        }
    } else if (playKey && onBlock && !dragActive_ && !shift && !ctrl) {
        const int b = focus.block;
        if (key == Qt::Key_Space || enter) {
            ModelKeyboardPickUp(b);
        } else if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) &&
                   model_.blocks[b].placedSpace >= 0) {
            // Delete and Backspace send a placed block home in one stroke: the pick-up lists home,
            // -1, as its sole target and the drop takes it. On a block at home they do nothing.
            ModelKeyboardPickUp(b);
            ModelKeyboardDrop();
        }
    } else if (key == Qt::Key_Space && !shift && !ctrl) {
        // Space clicks a focused button, whatever else runs.
        keyClick_ = focus.spot == Spot::HintBtn    ? Clickable::Hint
                    : focus.spot == Spot::ResetBtn ? Clickable::Reset
                                                   : Clickable::None;
        if (keyClick_ != Clickable::None)
            ++stats_.keyClicks;
    }
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (ctrl)
        modifiers |= Qt::ControlModifier;
    QTest::keyPress(form_->windowHandle(), Qt::Key(key), modifiers);
    // Set by ModelKeyboardDrop. The view must stand where the model worked out, before anything
    // after the press scrolls it again.
    if (keyScrollExpected_ && form_)
        Check(Client()->mapTo(form_.data(), QPoint(0, 0)) == keyClientOrigin_, "keyboard", [&] {
            const QPoint at = Client()->mapTo(form_.data(), QPoint(0, 0));
            return Cat("a keyboard drop left the client at (", at.x(), ", ", at.y(),
                       "); bringing its place into view puts it at (", keyClientOrigin_.x(),
                       ", ", keyClientOrigin_.y(), ")");
        });
    // A button clicks on the release of Space, after the press's events have run: a box that
    // the click opens needs the closer armed again.
    if (boxMode_ != BoxMode::Seam)
        boxTimer_.start();
    QTest::keyRelease(form_->windowHandle(), Qt::Key(key), modifiers);
    ++stats_.delivered;
    // The comparison includes pixel positions and the hint count, not only the spaces. It is made
    // for an undo with just a redo before it: Step clears redoPending_ on other intents, and the
    // end of this method clears it after an undo.
    if (steppedBack && redoPending_) {
        ++stats_.undosAfterRedo;
        Check(SeeBoard() == beforeRedo_, "undo after redo", [] {
            return std::string("an undo right after a redo did not return the board to exactly "
                               "where it was before the redo");
        });
    }
    if (steppedOn)
        beforeRedo_ = seenBefore;
    // After redo, redo, undo, the undo is held against the board between the two redos, as the
    // second one overwrote beforeRedo_. A second undo in a row is not compared. History keys that
    // took no step leave the pair as it was.
    if (steppedOn || steppedBack)
        redoPending_ = steppedOn;
}

// Reads the widgets and not the model, so the undo check does not rest on the model's own idea of
// history.
WindowSoak::BoardSeen WindowSoak::SeeBoard() const {
    BoardSeen seen;
    for (const TBlock* b : form_->Blocks)
        seen.blocks.emplace_back(b->pos(), b->PlacedSpace());
    seen.hintCount = form_->HintCount();
    return seen;
}

// Returns true only if the window is due to take a step, and then makes that step in the model at
// once.
bool WindowSoak::ModelHistoryKey(bool redo) {
    // An open context menu takes the keys; a text box with typing of its own to take back takes
    // them first; with nothing to take back or make again the action is off and ends nothing.
    const auto* edit = qobject_cast<const QTextEdit*>(form_->focusWidget());
    if (QApplication::activePopupWidget()) {
        ++stats_.historyKeysIdle;
        return false;
    }
    if (edit && (redo ? edit->document()->isRedoAvailable() : edit->document()->isUndoAvailable())) {
        ++stats_.historyKeysToTyping;
        return false;
    }
    if (!(redo ? model_.CanRedo() : model_.CanUndo())) {
        ++stats_.historyKeysIdle;
        return false;
    }
    ModelActionEndsDrag();
    const std::string message = redo ? model_.Redo() : model_.Undo();
    ++(redo ? stats_.redos : stats_.undos);
    if (!message.empty())
        expectedMessages_.push_back(message);
    return true;
}

// Puts down whatever is being carried, by mouse or by keys, without dropping it. Called before the
// action's own change to the model, since the window is expected to end the drag first as well.
void WindowSoak::ModelActionEndsDrag() {
    if (dragActive_) {
        dragActive_ = false;
        ++stats_.dragsCancelled;
        ++stats_.dragsEndedByActions;
    }
    if (keyActive_) {
        keyActive_ = false;
        ++stats_.keyCancels;
        ++stats_.dragsEndedByActions;
    }
}

void WindowSoak::ModelNewPuzzle() {
    // A drag in progress ends first, dropping nothing; so does keyboard play.
    if (dragActive_) {
        dragActive_ = false;
        ++stats_.dragsCancelled;
        ++stats_.dragsEndedByNewPuzzle;
    }
    if (keyActive_) {
        keyActive_ = false;
        ++stats_.keyCancels;
    }
    // Drawn as the window draws, from the same generator: of any grade, unplayed first, away
    // from the words of the last games begun and the shape of the one on the board, begun or
    // not (0, the built-in one).
    std::vector<int32_t> recent = model_.recentNumbers;
    // The number on the board joins the list unless it is already last: with 5, 9 in the list and
    // 12 on the board the draw gets 5, 9, 12; with 9 on the board the list stays as it is.
    if (recent.empty() || recent.back() != model_.puzzleNumber)
        recent.push_back(model_.puzzleNumber);
    // mirror_ has to make the same draws in the same order as the program's generator. One draw
    // too many or too few here would put later hints and puzzles out of step with the window.
    const int32_t number =
        DrawPuzzleNumber(NumberRuns(model_.playedNumbers), std::nullopt, recent, mirror_);
    const Puzzle puzzle = NumberedPuzzle(number);
    std::array<std::string, BlockCount> letters;
    std::array<int, BlockCount> solution;
    for (int i = 0; i < BlockCount; ++i) {
        letters[i] = std::string(puzzle.BlockLetters[i], 2);
        solution[i] = puzzle.Solution[i];
    }
    model_.NewPuzzle(number, letters, solution, TemplateText(puzzle.Template));
    ++stats_.newPuzzles;
}

void WindowSoak::DoResize(QSize size) {
    // A window is not resized with a mouse button held for something else.
    if (buttons_ != Qt::NoButton) {
        ++stats_.skipped;
        return;
    }
    form_->resize(size);
    ++stats_.resizes;
    if (size.width() < 50 || size.height() < 50)
        ++stats_.tinyResizes;
}

void WindowSoak::DoScroll(QPoint to) {
    // As a player dragging the scroll bars' sliders would, one step each.
    if (buttons_ != Qt::NoButton) {
        ++stats_.skipped;
        return;
    }
    auto* area = qobject_cast<QScrollArea*>(Client()->parentWidget()->parentWidget());
    area->horizontalScrollBar()->setValue(to.x());
    area->verticalScrollBar()->setValue(to.y());
    ++stats_.scrolls;
}

// Keeps the target and whether it takes the block, for the pointer shape checked in CheckAll and
// for the drop in ModelDragFinish. On the board the answer depends on the point under the pointer.
void WindowSoak::ModelDragMoveTo(QPoint pos) {
    dragTarget_ = HitAt(pos);
    switch (dragTarget_.spot) {
    case Spot::Board: {
        const QPoint b = BoardPoint(pos);
        dragAccepted_ = model_.Accepts(dragSource_, b.x(), b.y());
        break;
    }
    case Spot::Background:
    case Spot::Chrome:
    case Spot::Frame:
        dragAccepted_ = true; // the window itself takes every block
        break;
    default:
        dragAccepted_ = false; // blocks, text boxes, buttons, link line, nothing
        break;
    }
}

// Acts on the target of the last move and not on a new hit test. A cancel, a refused drop on the
// board and a release over something that takes no block leave the block where it was; the
// window's bare parts, bars and frame send it home.
void WindowSoak::ModelDragFinish(bool drop) {
    dragActive_ = false;
    if (!drop) {
        ++stats_.dragsCancelled;
        return;
    }
    switch (dragTarget_.spot) {
    case Spot::Board: {
        // The target found at the last move is asked again with the point mapped now.
        const QPoint b = BoardPoint(cursor_);
        if (model_.Accepts(dragSource_, b.x(), b.y())) {
            ++stats_.boardDrops;
            const std::string message = model_.Drop(dragSource_, b.x(), b.y());
            if (!message.empty())
                expectedMessages_.push_back(message);
        } else {
            ++stats_.dragsCancelled;
        }
        break;
    }
    case Spot::Background:
    case Spot::Chrome:
    case Spot::Frame:
        ++stats_.sentHome;
        model_.SendHome(dragSource_);
        break;
    default:
        ++stats_.dragsCancelled;
        break;
    }
}

// Lists the places the arrows step through and starts at the first.
void WindowSoak::ModelKeyboardPickUp(int block) {
    keyActive_ = true;
    keyBlock_ = block;
    keyIndex_ = 0;
    ++stats_.keyPickUps;
    // The spaces of the block's direction in reading order of their first cells, row by row;
    // a placed block only home.
    keyTargets_.clear();
    if (model_.blocks[block].placedSpace >= 0) {
        keyTargets_.push_back(-1);
        return;
    }
    // Row by row, so the order follows the board and not the space numbers: with space 0 starting
    // at (4, 0) and space 2 at (1, 0), 2 would come before 0. Lying blocks look at spaces 0 to 3,
    // standing ones at 4 to 7.
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            for (int space = IsLying(block) ? 0 : 4; space < (IsLying(block) ? 4 : 8); ++space)
                if (model_.firstCell[space][0] == col && model_.firstCell[space][1] == row)
                    keyTargets_.push_back(space);
}

// Tells where the client's corner will stand once the place has been scrolled into view, without
// scrolling. It reads the live scroll bars, so it has to run before the key is sent.
QPoint WindowSoak::ClientOriginShowing(int block, int target) const {
    // The place: the block's home, or the space's two cells; the outline stands 3 pixels
    // outside it.
    QRect place(LiteralHome[block][0], LiteralHome[block][1], BlockWidth(block), BlockHeight(block));
    if (target >= 0)
        place = QRect(BoardLeft + model_.firstCell[target][0] * CellSize,
                      BoardTop + model_.firstCell[target][1] * CellSize,
                      target < 4 ? 2 * CellSize : CellSize, target < 4 ? CellSize : 2 * CellSize);
    const QRect outline = place.adjusted(-3, -3, 3, 3);
    // Each scroll bar moves the least that shows the outline, to its start where the view is
    // shorter, and within its range.
    const auto* area = qobject_cast<QScrollArea*>(Client()->parentWidget()->parentWidget());
    const QSize view = Client()->parentWidget()->size();
    // In a view 400 long at value 0, an outline from 497 of length 106 ends at 603, so the value
    // becomes 203. In a view only 50 long the first test gives 553, and the second pulls it back
    // to 497, showing the start. The test for the start comes last so that it wins.
    const auto scrolled = [](const QScrollBar* bar, int from, int length, int viewLength) {
        int value = bar->value();
        if (from + length > value + viewLength)
            value = from + length - viewLength;
        if (from < value)
            value = from;
        return std::clamp(value, bar->minimum(), bar->maximum());
    };
    const QPoint scroll(
        scrolled(area->horizontalScrollBar(), outline.x(), outline.width(), view.width()),
        scrolled(area->verticalScrollBar(), outline.y(), outline.height(), view.height()));
    return Client()->parentWidget()->mapTo(form_.data(), QPoint(0, 0)) - scroll;
}

void WindowSoak::ModelKeyboardDrop() {
    keyActive_ = false;
    // The place scrolls into view first, as in a window smaller than the game it may not show.
    const int target = keyTargets_[keyIndex_];
    keyClientOrigin_ = ClientOriginShowing(keyBlock_, target);
    keyScrollExpected_ = true;
    // The keys make the move on the place itself, whatever covers it on the screen: home, or
    // the drop on the space, as a release over its first cell makes it.
    ++stats_.keyDrops;
    if (target < 0) {
        model_.SendHome(keyBlock_);
        return;
    }
    // The middle of the space's first cell in board pixels. With cells of 50, a first cell of (4,
    // 0) would give (225, 25).
    const int x = model_.firstCell[target][0] * CellSize + CellSize / 2;
    const int y = model_.firstCell[target][1] * CellSize + CellSize / 2;
    if (!model_.Accepts(keyBlock_, x, y)) {
        // A space that refuses the block ends the play and leaves the block where it was.
        ++stats_.keyCancels;
        return;
    }
    const std::string message = model_.Drop(keyBlock_, x, y);
    if (!message.empty())
        expectedMessages_.push_back(message);
}

// ---- Message boxes and clicks ----

void WindowSoak::OnShown(const QString& title, const QString& text) {
    // The hook and CloseRealBox both report here, so the message check in CheckAll is the same for
    // both kinds of box.
    shown_.push_back({title, text});
    if (text.startsWith(QLatin1String("Congratualtions")))
        ++stats_.solvedMessages;
    else
        ++stats_.noMoreHintsMessages;
}

// Runs after the window's own handler, so a real box opened by the click has been closed by now
// and one still open is a failure. The message that the model predicts is thus noted after the
// shown one; the two lists are compared at the end of the step.
void WindowSoak::OnClicked(Clickable what) {
    clicks_.push_back({what});
    Check(QApplication::activeModalWidget() == nullptr, "modal",
          [what] { return Cat(ClickableName(what), " was clicked while a message box was open"); });
    // The buttons trigger actions, which end a running drag first.
    if (what == Clickable::Hint || what == Clickable::Reset)
        ModelActionEndsDrag();
    switch (what) {
    case Clickable::Hint: {
        ++stats_.hintClicks;
        const std::string message = model_.Hint([this](int n) { return mirror_.Draw(n); });
        if (!message.empty())
            expectedMessages_.push_back(message);
        break;
    }
    case Clickable::Reset:
        ++stats_.resets;
        model_.StartOver();
        break;
    case Clickable::Link:
        ++stats_.linkClicks;
        ++linkRequests_;
        break;
    case Clickable::None:
        break;
    }
}

// Takes the hook off so that the next message opens a real box, and starts the closer that will
// find it. Step puts the hook back.
void WindowSoak::ArmRealBox(BoxMode mode) {
    SetMessageBoxHook({});
    boxMode_ = mode;
    boxTimer_.start();
}

// Runs inside the box's own event loop.
void WindowSoak::CloseRealBox() {
    // The box can vanish while events run below, so it is held through a QPointer and tested again
    // before later use.
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return; // this event opened no box
    ++stats_.realBoxes;
    // The taps and keys below run events, and a wall-clock tick of the watchdog may come among
    // them: the box it would find is this one, still being closed.
    closingBox_ = true;
    const auto closerDone = qScopeGuard([this] { closingBox_ = false; });
    OnShown(box->windowTitle(), box->text());
    Check(box->icon() == QMessageBox::NoIcon, "message box",
          [] { return "the box shows an icon"; });
    const auto buttons = box->buttons();
    Check(buttons.size() == 1 && buttons.front()->text() == QLatin1String("OK"), "message box",
          [] { return "the box has other buttons than one OK"; });

    // While the box is open the window takes no input: a click on Hint and a press on a
    // block must do nothing (a click would reach OnClicked, a press would start a drag).
    QWindow* window = form_->windowHandle();
    // Sends a left press and its release to the window behind the box. They go to that QWindow
    // directly, as the window system would send them, so holding them back is left to the toolkit.
    const auto tap = [&](QPoint p) {
        const QPointF local(p);
        const QPointF global = window->mapToGlobal(local);
        timestamp_ += 1000;
        qt_handleMouseEvent(window, local, global, buttons_ | Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, timestamp_);
        Check(!IsDragging(), "modal",
              [] { return "a press started a drag under the message box"; });
        timestamp_ += 1000;
        qt_handleMouseEvent(window, local, global, buttons_, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, timestamp_);
        ++stats_.blockedInputsWhileModal;
    };
    tap(WindowRectOf(Spot::HintBtn).center());
    // One block at home is enough, the first found; if all lie on the board, none is tapped.
    for (int i = 0; i < BlockCount; ++i)
        if (model_.blocks[i].placedSpace < 0) {
            tap(WindowRectOfBlock(i).center());
            break;
        }
    Check(!IsDragging(), "modal", [] { return "a drag runs under the message box"; });
    if (!box)
        return;
    // Nor do the new-puzzle keys and Ctrl+Z, typed into the box or sent to the window behind it.
    const BoardSeen underBox = SeeBoard();
    // The three keys go first to the box and then to the window behind it, six inputs in all. The
    // checks below then hold the puzzle number against the model and the board against its look
    // before the keys.
    for (QWindow* target : {box->windowHandle(), window}) {
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_F2);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        stats_.blockedInputsWhileModal += 3;
    }
    Check(form_->Session().Id().Number == model_.puzzleNumber, "modal",
          [] { return "a new-puzzle key started a puzzle under the message box"; });
    Check(SeeBoard() == underBox, "modal",
          [] { return "Ctrl+Z took a step back under the message box"; });
    if (!box)
        return;

    switch (boxMode_) {
    case BoxMode::Enter:
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        break;
    case BoxMode::Escape:
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        break;
    case BoxMode::ClickOk:
    case BoxMode::Seam:
        if (!buttons.isEmpty())
            QTest::mouseClick(buttons.front(), Qt::LeftButton);
        break;
    }
    const bool closed = QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 2000);
    Check(closed, "message box",
          [this] { return Cat("the box did not close (", BoxModeName(boxMode_), ")"); });
    // Forced shut after the failure is noted, as the step would otherwise go on waiting for the
    // box.
    if (!closed && box)
        box->done(0);
    // A double click on Hint can open a second box in the same event.
    boxTimer_.start();
}

// ---- One step ----

bool WindowSoak::Step(const Intent& intent, CheckFailure* failure) {
    // A soak that has failed takes no further steps and goes on reporting its first failure.
    if (failed_) {
        if (failure)
            *failure = failure_;
        return false;
    }
    // Points at the caller's intent and is reset at the end, so CheckAll can tell what kind of
    // input a click came from.
    current_ = &intent;
    // From here on the records belong to this step alone: CheckAll compares shown with expected
    // messages and link clicks with page requests, and leftovers of an earlier step would upset
    // the counts.
    expectedMessages_.clear();
    shown_.clear();
    clicks_.clear();
    linkRequests_ = 0;
    shellCalls_.clear();
    releaseEndedDrag_ = false;
    keyClick_ = Clickable::None;
    // Trimmed to the last 12 lines once it passes 24: at 25 lines the first 13 go. Fail thus
    // prints the recent input, and the list does not grow with the session.
    if (tracer_.lines.size() > 24)
        tracer_.lines.erase(tracer_.lines.begin(), tracer_.lines.end() - 12);
    tracer_.lines.push_back(Cat("| intent ", stats_.intents + 1, ":"));
    ++stats_.intents;
    // A replayed sub-list may have lost the press or the aim of a composed click: the click is
    // owed only where it still begins with a lone left press on the control, pointer still on it.
    const bool pressPending = cleanPressPending_;
    cleanPressPending_ = false;
    cleanClick_ = false;
    if (intent.kind == IntentKind::Release && intent.button == Qt::LeftButton && pressPending &&
        intent.expectClick != Clickable::None) {
        const Spot spot = intent.expectClick == Clickable::Hint    ? Spot::HintBtn
                          : intent.expectClick == Clickable::Reset ? Spot::ResetBtn
                                                                   : Spot::Link;
        cleanClick_ = grab_.spot == spot && HitAt(cursor_).spot == spot;
    }

    // These are the intents after which a message can be due: clicks, drops and keys. On others
    // the box mode is ignored.
    const bool mayShowBox = intent.kind == IntentKind::Release ||
                            intent.kind == IntentKind::DoubleClick ||
                            intent.kind == IntentKind::Key;
    const bool realBox = mayShowBox && intent.box != BoxMode::Seam;
    // Armed before the input, because the call that delivers it does not return until the box is
    // closed.
    if (realBox)
        ArmRealBox(intent.box);
    // "Right after": anything but another history key in between breaks the pair.
    if (intent.kind != IntentKind::Key ||
        !(IsKeyOf(intent.key, intent.shift, intent.ctrl, QKeySequence::Undo) ||
          IsKeyOf(intent.key, intent.shift, intent.ctrl, QKeySequence::Redo)))
        redoPending_ = false;

    switch (intent.kind) {
    case IntentKind::Move:
        DoMove(intent.pos);
        break;
    case IntentKind::Press:
        DoPress(intent.button, false);
        break;
    case IntentKind::Release:
        DoRelease(intent.button, false);
        break;
    case IntentKind::DoubleClick:
        if (buttons_ != Qt::NoButton || !form_->rect().contains(cursor_)) {
            ++stats_.skipped;
            break;
        }
        // The first press comes 1000 ms after the last event and the next three events 1 ms apart:
        // 1000, 1001, 1002, 1003. Qt thus pairs the two presses. If the press is skipped over a
        // scroll bar, the release is skipped too, as the button was not taken as held.
        DoPress(intent.button, false);
        DoRelease(intent.button, true);
        DoPress(intent.button, true);
        DoRelease(intent.button, true);
        cleanPressPending_ = false;
        break;
    case IntentKind::Key:
        DoKey(intent.key, intent.shift, intent.ctrl);
        break;
    case IntentKind::Resize:
        DoResize(intent.size);
        break;
    case IntentKind::Repaint:
        form_->repaint();
        ++stats_.repaints;
        break;
    case IntentKind::Scroll:
        DoScroll(intent.pos);
        break;
    }
    // Lets posted work such as layout and painting finish, so that the checks see a settled
    // window.
    QCoreApplication::processEvents();
    stats_.autoScrollTicks = autoScroll_.eaten;
    stats_.toolTips = autoScroll_.toolTips;
    if (realBox) {
        // The closer may still be waiting if no box came, or after it closed one and armed itself
        // again. It is stopped and the hook restored before the next step.
        boxTimer_.stop();
        boxMode_ = BoxMode::Seam;
        SetMessageBoxHook(
            [this](const QString& title, const QString& text) { OnShown(title, text); });
    }
    // form_ turns null by itself if the window is deleted. CheckAll returns early then, so the
    // loss is reported here.
    if (!form_) {
        Fail("window", "the window was destroyed");
    } else {
        CheckAll();
    }
    current_ = nullptr;
    if (failed_ && failure)
        *failure = failure_;
    return !failed_;
}

// ---- Invariants ----

void WindowSoak::CheckInitialOrder() {
    QWidget* client = Client();
    // children() lists widgets from bottom to top, so the last ones lie uppermost.
    for (QObject* child : client->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            initialStacking_.push_back(w);
    for (TBlock* b : form_->Blocks)
        initialBlocks_.push_back(b);
    // The blocks come last in stacking order, in block order.
    const size_t n = initialStacking_.size();
    // The size is tested first, since end() - BlockCount is valid only with that many entries.
    Check(n >= BlockCount && std::equal(initialBlocks_.begin(), initialBlocks_.end(),
                                        initialStacking_.end() - BlockCount),
          "stacking", [] { return "the blocks are not the topmost controls in block order"; });

    int guard = 0;
    // The focus chain is a ring through the window's widgets, so the walk ends on coming back to
    // the form. The guard stops it if the ring were broken and led round without the form.
    for (QWidget* w = form_->nextInFocusChain(); w && w != form_ && guard < 100000;
         w = w->nextInFocusChain(), ++guard)
        if (w->parentWidget() == client)
            initialFocusChain_.push_back(w);
    const size_t f = initialFocusChain_.size();
    Check(f >= BlockCount && std::equal(initialBlocks_.begin(), initialBlocks_.end(),
                                        initialFocusChain_.end() - BlockCount),
          "tab order", [] { return "the blocks do not come last in tab order, in block order"; });

    for (int i = 0; i < BlockCount; ++i) {
        // A block's viewport holds its cells. It must be inset by BlockBorder on all four sides,
        // because HitAt tells edge from cells by the same inset.
        const QRect inner = form_->Blocks[i]->viewport()->geometry();
        const QRect want(BlockBorder, BlockBorder, BlockWidth(i) - 2 * BlockBorder,
                         BlockHeight(i) - 2 * BlockBorder);
        Check(inner == want, "block geometry", [i, inner] {
            return Cat("block ", i, "'s cells start at ", inner.x(), ", ", inner.y(), " size ",
                       inner.width(), "x", inner.height());
        });
    }
}

// Compares the live window with the model, once after construction and again after each step. It
// goes from the single blocks to messages, clicks, order of controls and the drag. Since Fail
// keeps the first failure, the order of the checks decides which category is reported.
void WindowSoak::CheckAll() {
    if (!form_)
        return;
    QWidget* client = Client();
    for (int i = 0; i < BlockCount; ++i) {
        TBlock* b = form_->Blocks[i];
        Check(b == initialBlocks_[i], "block fields",
              [i] { return Cat("Blocks[", i, "] was replaced"); });
        // The failure is recorded by now, and the checks below would only describe the wrong
        // object.
        if (b != initialBlocks_[i])
            return;
        Check(b->Index == i && b->CorrectSpace == model_.solution[i] &&
                  b->HomeLeft == LiteralHome[i][0] && b->HomeTop == LiteralHome[i][1],
              "block fields", [b, i] {
                  return Cat("block ", i, ": Index ", b->Index, ", CorrectSpace ", b->CorrectSpace,
                             ", home (", b->HomeLeft, ", ", b->HomeTop, ")");
              });
        Check(b->PlacedSpace() >= -1 && b->PlacedSpace() <= 7, "block fields", [b, i] {
            return Cat("block ", i, ": PlacedSpace ", b->PlacedSpace(), " out of range");
        });
        const QString first = QString(QLatin1Char(model_.letters[i][0]));
        const QString second = QString(QLatin1Char(model_.letters[i][1]));
        const bool lying = IsLying(i);
        // Cells takes the column, then the row: a lying block has its second letter at (1, 0), a
        // standing one at (0, 1).
        Check(b->ColCount() == (lying ? 2 : 1) && b->RowCount() == (lying ? 1 : 2) &&
                  b->Cells(0, 0) == first && b->Cells(lying ? 1 : 0, lying ? 0 : 1) == second,
              "letters", [b, i] {
                  return Cat("block ", i, " shows ", b->Cells(0, 0).toStdString(), "/",
                             b->Cells(1, 0).toStdString(), b->Cells(0, 1).toStdString(), " in ",
                             b->ColCount(), "x", b->RowCount(), " cells");
              });
        Check(b->parentWidget() == client && b->isVisible() &&
                  b->geometry() == QRect(b->Left(), b->Top(), BlockWidth(i), BlockHeight(i)),
              "block geometry", [b, i] {
                  return Cat("block ", i, " is hidden, reparented or ", b->width(), "x",
                             b->height());
              });
        const Position pos{b->Left(), b->Top()};
        if (b->PlacedSpace() < 0) {
            Check(pos == HomePosition(i), "block position", [b, i] {
                return Cat("block ", i, " is off the board but at (", b->Left(), ", ", b->Top(),
                           "), not at home");
            });
        } else if (b->PlacedSpace() <= 7) {
            // A drop and a hint may leave a block at different pixels on the same space. This
            // check accepts either, whatever happened before; the model check below then wants the
            // very one the last move gave.
            Check(pos == model_.DropPositionOf(b->PlacedSpace()) || pos == model_.HintPositionOf(b->PlacedSpace()),
                  "block position", [b, i] {
                      return Cat("block ", i, " lies on space ", b->PlacedSpace(), " at (", b->Left(),
                                 ", ", b->Top(), "), neither where a drop nor a hint puts it");
                  });
        }
        const ModelBlock& m = model_.blocks[i];
        Check(b->PlacedSpace() == m.placedSpace && pos == m.pos, "model", [b, i, m] {
            return Cat("block ", i, " has PlacedSpace ", b->PlacedSpace(), " at (", b->Left(), ", ",
                       b->Top(), "); the rules say PlacedSpace ", m.placedSpace, " at (",
                       m.pos.left, ", ", m.pos.top, ")");
        });
    }
    Check(form_->HintCount() == model_.hintCount, "HintCount", [this] {
        return Cat("HintCount is ", form_->HintCount(), ", Hint was clicked ", model_.hintCount,
                   " times since the start or the last Start over");
    });
    Check(form_->Session().Id().Number == model_.puzzleNumber &&
              form_->windowTitle().toStdString() == Caption(model_.puzzleNumber),
          "puzzle", [this] {
              return Cat("the window plays puzzle ", form_->Session().Id().Number, " captioned \"",
                         form_->windowTitle().toStdString(), "\"; the keys gave puzzle ",
                         model_.puzzleNumber);
          });

    // Messages: exactly those the rules predict, in order, each titled with the application title.
    bool sameMessages = shown_.size() == expectedMessages_.size();
    // Stops at the first difference, and with unequal lengths does not start, so
    // expectedMessages_[i] stays in range.
    for (size_t i = 0; sameMessages && i < shown_.size(); ++i)
        sameMessages = shown_[i].text.toStdString() == expectedMessages_[i];
    Check(sameMessages, "messages", [this] {
        std::string text = "shown:";
        for (const Shown& s : shown_)
            text += " \"" + s.text.toStdString() + "\"";
        text += "; expected:";
        for (const std::string& e : expectedMessages_)
            text += " \"" + e + "\"";
        return text;
    });
    for (const Shown& s : shown_)
        Check(!s.title.isEmpty() && s.title == ApplicationTitle(), "messages", [s] {
            return Cat("a box is titled \"", s.title.toStdString(),
                       "\", not the application title");
        });

    Check(static_cast<int>(shellCalls_.size()) == linkRequests_, "link", [this] {
        return Cat(shellCalls_.size(), " requests to open the page for ", linkRequests_,
                   " clicks on the link line");
    });
    for (const auto& call : shellCalls_)
        Check(call.first == form_ && call.second == QLatin1String(LinkAddress), "link", [call] {
            return Cat("the page request went to ", call.second.toStdString(),
                       " with an owner other than the window");
        });

    // Clicks come only from a left release over the control, never from one that ends a drag.
    for (const Click& c : clicks_) {
        // A composed double click counts as well, since it contains two releases of its own.
        const bool byRelease =
            current_ &&
            (current_->kind == IntentKind::Release || current_->kind == IntentKind::DoubleClick) &&
            current_->button == Qt::LeftButton;
        const Spot spot = c.what == Clickable::Hint    ? Spot::HintBtn
                          : c.what == Clickable::Reset ? Spot::ResetBtn
                                                       : Spot::Link;
        const bool byKey = current_ && current_->kind == IntentKind::Key && keyClick_ == c.what;
        // A click needs a cause: Space on that same control, or a left release with the pointer
        // over it. A release that ended a drag is no cause, even over the button.
        Check(byKey || (byRelease && !releaseEndedDrag_ && WindowRectOf(spot).contains(cursor_)),
              "click",
              [c, this] {
                  return Cat(ClickableName(c.what),
                             " was clicked by something other than a left "
                             "release over it or Space on it, pointer at ",
                             PointText(cursor_));
              });
    }
    // The other direction: where a click was owed it must have come, once and from the right
    // control. Without this a dead button would pass unnoticed.
    if (current_ && cleanClick_) {
        const Clickable want = current_->expectClick;
        Check(clicks_.size() == 1 && clicks_.front().what == want, "click", [this, want] {
            return Cat("a clean click on ", ClickableName(want), " gave ", clicks_.size(),
                       " clicks");
        });
    }

    // Stacking and tab order never change. Keyboard play's outline lies over the controls but
    // is none: the mouse and the focus pass it by.
    std::vector<QWidget*> stacking;
    for (QObject* child : client->children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
            stacking.push_back(w);
    Check(stacking == initialStacking_, "stacking",
          [] { return "the controls' stacking order changed"; });
    std::vector<QWidget*> chain;
    int guard = 0;
    for (QWidget* w = form_->nextInFocusChain(); w && w != form_ && guard < 100000;
         w = w->nextInFocusChain(), ++guard)
        if (w->parentWidget() == client && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
            chain.push_back(w);
    Check(chain == initialFocusChain_, "tab order", [] { return "the tab order changed"; });

    // The drag: running exactly when the rules say, with the right source and pointer shape.
    // Keyboard play is no drag: it makes its move itself.
    Check(IsDragging() == dragActive_, "drag state", [this] {
        return Cat(IsDragging() ? "a drag runs" : "no drag runs", " where the rules say ",
                   dragActive_ ? "one runs" : "none runs");
    });
    TKeyboardPlay& play = form_->KeyboardPlay();
    Check(play.PickedUp() == (keyActive_ ? form_->Blocks[keyBlock_] : nullptr), "keyboard play",
          [this] {
              return Cat("keyboard play ", form_->KeyboardPlay().PickedUp() ? "runs" : "does not run",
                         " where the rules say ", keyActive_ ? Cat("block ", keyBlock_, " is picked up")
                                                              : std::string("none is"));
          });
    if (keyActive_ && play.PickedUp()) {
        Check(play.Candidate() == keyTargets_[keyIndex_] &&
                  QGuiApplication::overrideCursor() == nullptr,
              "keyboard play", [this] {
                  return Cat("the outline stands on ", form_->KeyboardPlay().Candidate(),
                             ", the rules say ", keyTargets_[keyIndex_],
                             QGuiApplication::overrideCursor() ? "; the pointer changed shape" : "");
              });
    }
    // Both are asked, because DragSource() is of use only in a running drag; a disagreement
    // between the two has been reported above.
    if (dragActive_ && IsDragging()) {
        Check(DragSource() == form_->Blocks[dragSource_], "drag state",
              [this] { return Cat("the drag carries another block than ", dragSource_); });
        const QCursor* cursor = QGuiApplication::overrideCursor();
        const Qt::CursorShape want = dragAccepted_ ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
        Check(cursor && cursor->shape() == want, "cursor", [this, cursor, want] {
            QWidget* target = DragTarget();
            return Cat("pointer shape ", cursor ? cursor->shape() : -1, " over the ",
                       SpotName(dragTarget_.spot), ", want ", want,
                       " (the drag's target: ", target ? target->metaObject()->className() : "none",
                       " ", target ? target->objectName().toStdString() : "", ")");
        });
    } else if (!dragActive_) {
        Check(QGuiApplication::overrideCursor() == nullptr, "cursor",
              [] { return "the pointer shape was not restored after the drag"; });
    }

    Check(form_->Board->geometry() == QRect(BoardLeft, BoardTop, BoardWidth, BoardHeight),
          "board geometry", [] { return "the board moved or changed size"; });
    Check(form_->isVisible(), "window", [] { return "the window closed"; });
}

// ---- The generator ----

int IntentGenerator::Uniform(int lo, int hi) {
    // Both ends can come up, and lo must not exceed hi. A new distribution each time keeps no
    // state of its own, so the result depends on rng_ and the bounds alone.
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

bool IntentGenerator::Chance(double p) {
    return std::bernoulli_distribution(p)(rng_);
}

QPoint IntentGenerator::PointIn(const QRect& rect) {
    // An empty rectangle has right() below left() or bottom() below top(), which Uniform cannot
    // take. For others right() is the last pixel inside, so the point lies in the rectangle.
    if (rect.isEmpty())
        return rect.topLeft();
    return {Uniform(rect.left(), rect.right()), Uniform(rect.top(), rect.bottom())};
}

BoxMode IntentGenerator::RandomBoxMode() {
    if (!Chance(0.2))
        return BoxMode::Seam;
    // The cast leans on the order of BoxMode: 1 to 3 have to be the modes with a real box.
    return static_cast<BoxMode>(Uniform(1, 3));
}

// Picks a point in the wanted place from the window as it stands now. A place that does not exist,
// such as hidden scroll bars or a frame of no width, breaks out of the switch and gives some point
// of the form instead.
QPoint IntentGenerator::Aimed(const WindowSoak& soak, Aim aim, std::string& note) {
    const QRect form = soak.Form().rect();
    switch (aim) {
    case Aim::Block: {
        const int b = Uniform(0, BlockCount - 1);
        const QRect r = soak.WindowRectOfBlock(b);
        note = Cat("block ", b);
        if (Chance(0.3)) { // on or just inside the sunken edge
            note += " edge";
            // Either three pixels across at the left edge or three pixels up from the bottom one:
            // bottom() - 2, bottom() - 1 and bottom() itself.
            const QRect edge =
                Chance(0.5) ? QRect(r.left(), r.top() + Uniform(0, r.height() - 1), 3, 1)
                            : QRect(r.left() + Uniform(0, r.width() - 1), r.bottom() - 2, 1, 3);
            return PointIn(edge);
        }
        return PointIn(r);
    }
    case Aim::Board:
        note = "board";
        return PointIn(soak.WindowRectOf(Spot::Board));
    case Aim::Memo1:
        note = "Memo1";
        return PointIn(soak.WindowRectOf(Spot::Memo1));
    case Aim::Memo2:
        note = "Memo2";
        return PointIn(soak.WindowRectOf(Spot::Memo2));
    case Aim::HintBtn:
        note = "Hint button";
        return PointIn(soak.WindowRectOf(Spot::HintBtn));
    case Aim::ResetBtn:
        note = "Start over button";
        return PointIn(soak.WindowRectOf(Spot::ResetBtn));
    case Aim::Link:
        note = "link line";
        return PointIn(soak.WindowRectOf(Spot::Link));
    case Aim::Background:
        note = "bare client area";
        for (int tries = 0; tries < 30; ++tries) {
            const QPoint p = PointIn(form);
            if (soak.HitAt(p).spot == Spot::Background)
                return p;
        }
        return PointIn(form);
    case Aim::Chrome: {
        const auto bars = soak.ChromeRects();
        if (bars.empty())
            break;
        note = "scroll bar";
        return PointIn(bars[Uniform(0, static_cast<int>(bars.size()) - 1)]);
    }
    case Aim::Frame: {
        const QRect frame =
            soak.Form().frameGeometry().translated(-soak.Form().geometry().topLeft());
        if (frame == form)
            break;
        note = "window frame";
        for (int tries = 0; tries < 30; ++tries) {
            const QPoint p = PointIn(frame);
            if (!form.contains(p))
                return p;
        }
        break;
    }
    case Aim::Outside: {
        note = "outside the window";
        const int w = form.width();
        const int h = form.height();
        // One side each: left, right, above, below, up to 300 pixels away. x = w is the first
        // column outside, as the form's pixels end at w - 1.
        switch (Uniform(0, 3)) {
        case 0:
            return {Uniform(-300, -1), Uniform(-300, h + 300)};
        case 1:
            return {Uniform(w, w + 300), Uniform(-300, h + 300)};
        case 2:
            return {Uniform(-300, w + 300), Uniform(-300, -1)};
        default:
            return {Uniform(-300, w + 300), Uniform(h, h + 300)};
        }
    }
    case Aim::Anywhere:
        break;
    }
    note = "anywhere";
    return PointIn(form);
}

QPoint IntentGenerator::RandomAim(const WindowSoak& soak, std::string& note) {
    // Weights: blocks and board most, every other kind of place regularly.
    static const std::pair<Aim, int> weights[] = {
        {Aim::Block, 25},  {Aim::Board, 20},   {Aim::Memo1, 5},   {Aim::Memo2, 5},
        {Aim::HintBtn, 5}, {Aim::ResetBtn, 5}, {Aim::Link, 5},    {Aim::Background, 10},
        {Aim::Chrome, 4},  {Aim::Frame, 3},    {Aim::Outside, 6}, {Aim::Anywhere, 8}};
    int total = 0;
    for (const auto& w : weights)
        total += w.second;
    // The weights add up to 101, so pick runs from 0 to 100. A pick of 47 loses 25 for Block and
    // 20 for Board, and the 2 left is below 5, so Memo1 is taken.
    int pick = Uniform(0, total - 1);
    for (const auto& w : weights) {
        if (pick < w.second)
            return Aimed(soak, w.first, note);
        pick -= w.second;
    }
    return Aimed(soak, Aim::Anywhere, note);
}

// Appends move, press and release on one control. The click is owed only if the chosen point
// really hits the control, as a block may lie over it or the view may be scrolled away. Step tests
// the claim again when the release is played.
void IntentGenerator::Click(const WindowSoak& soak, Spot spot, Clickable what,
                            std::vector<Intent>& out) {
    const QRect r = soak.WindowRectOf(spot);
    Intent move;
    move.kind = IntentKind::Move;
    move.pos = PointIn(r.adjusted(1, 1, -1, -1));
    move.note = Cat("click on ", SpotName(spot));
    // Only a click that lands on the control in view is sure to click it.
    const bool lands = soak.HitAt(move.pos).spot == spot;
    out.push_back(move);
    Intent press;
    press.kind = IntentKind::Press;
    press.button = Qt::LeftButton;
    out.push_back(press);
    Intent release;
    release.kind = IntentKind::Release;
    release.button = Qt::LeftButton;
    release.box = RandomBoxMode();
    release.expectClick = lands ? what : Clickable::None;
    out.push_back(release);
}

// Appends a whole drag: pick up, up to two detours, a target and the release. Positions come from
// the window as it stands before the drag, and nothing is promised about the outcome; the model
// judges it when the intents are played.
void IntentGenerator::PurposefulDrag(const WindowSoak& soak, std::vector<Intent>& out) {
    const int b = Uniform(0, BlockCount - 1);
    Intent start;
    start.kind = IntentKind::Move;
    start.pos = PointIn(
        soak.WindowRectOfBlock(b).adjusted(BlockBorder, BlockBorder, -BlockBorder, -BlockBorder));
    start.note = Cat("pick up block ", b);
    out.push_back(start);
    Intent press;
    press.kind = IntentKind::Press;
    press.button = Qt::LeftButton;
    out.push_back(press);
    for (int i = Uniform(0, 2); i > 0; --i) {
        Intent wander;
        wander.kind = IntentKind::Move;
        wander.pos = RandomAim(soak, wander.note);
        out.push_back(wander);
    }
    const QRect board = soak.WindowRectOf(Spot::Board);
    const auto cellPoint = [&](int col, int row) {
        return board.topLeft() + QPoint(CellSize * col + Uniform(0, CellSize - 1),
                                        CellSize * row + Uniform(0, CellSize - 1));
    };
    Intent target;
    target.kind = IntentKind::Move;
    // A block at home goes to its solution space in 60 of 100 cases, to some board cell in 25 and
    // to a random aim in 15. A placed one goes to a board cell in 20, to bare ground, which sends
    // it home, in 60, and to a random aim in 20.
    const bool home = soak.Model().blocks[b].placedSpace < 0;
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (home && r < 0.6) {
        const int space = soak.Model().solution[b];
        // Half the aims take the space's second cell, one to the right for spaces 0 to 3 and one
        // down for 4 to 7: a standing space from (2, 1) is then aimed at through (2, 2).
        const bool second = Chance(0.5);
        const int col = soak.Model().firstCell[space][0] + (second && space < 4 ? 1 : 0);
        const int row = soak.Model().firstCell[space][1] + (second && space >= 4 ? 1 : 0);
        target.pos = cellPoint(col, row);
        target.note = Cat("its space ", space);
    } else if ((home && r < 0.85) || (!home && r < 0.2)) {
        target.pos = cellPoint(Uniform(0, Cols - 1), Uniform(0, Rows - 1));
        target.note = "a board cell";
    } else if (!home && r < 0.8) {
        target.pos = Aimed(soak, Aim::Background, target.note);
    } else {
        target.pos = RandomAim(soak, target.note);
    }
    out.push_back(target);
    Intent release;
    release.kind = IntentKind::Release;
    release.button = Qt::LeftButton;
    release.box = RandomBoxMode();
    out.push_back(release);
}

Intent IntentGenerator::NewPuzzleKey() {
    Intent i;
    i.kind = IntentKind::Key;
    i.ctrl = Chance(0.5);
    i.key = i.ctrl ? Qt::Key_N : Qt::Key_F2;
    return i;
}

// Ctrl+Z, or one of the redo keys, now and then both at once in a run.
Intent IntentGenerator::HistoryKey() {
    Intent i;
    i.kind = IntentKind::Key;
    i.ctrl = true;
    i.key = Qt::Key_Z;
    // Undo in 55 of 100 cases, else one of the platform's redo bindings, taken by the first
    // combination of its sequence.
    if (Chance(0.45)) {
        const QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
        const QKeyCombination keys = redo.value(Uniform(0, int(redo.size()) - 1))[0];
        i.key = keys.key();
        i.shift = keys.keyboardModifiers() & Qt::ShiftModifier;
    }
    return i;
}

// Appends at least one intent. r picks the kind: a branch takes the share between its bound and
// the one before, so r < 0.82 after r < 0.50 stands for 32 in 100, and the bounds must rise. Held
// buttons get a table of their own.
void IntentGenerator::Next(const WindowSoak& soak, std::vector<Intent>& out) {
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    const Qt::MouseButtons held = soak.Buttons();
    const auto randomButton = [this] {
        const int pick = Uniform(0, 99);
        return pick < 70 ? Qt::LeftButton : pick < 85 ? Qt::RightButton : Qt::MiddleButton;
    };
    const auto key = [&](int k, bool shift) {
        Intent i;
        i.kind = IntentKind::Key;
        i.key = k;
        i.shift = shift;
        out.push_back(i);
    };
    // Step skips a press or double click with the pointer outside the window, so the pointer is
    // brought in first.
    const auto moveInsideIfNeeded = [&] {
        if (!soak.Form().rect().contains(soak.Cursor())) {
            Intent m;
            m.kind = IntentKind::Move;
            m.pos = Aimed(soak, Aim::Anywhere, m.note);
            out.push_back(m);
        }
    };

    // With a button held no resize, scroll or keyboard play is drawn, as the soak would skip them.
    // New-puzzle and history keys stay in, so that some fall into a drag.
    if (held != Qt::NoButton) {
        Intent i;
        if (r < 0.50) {
            i.kind = IntentKind::Move;
            i.pos = RandomAim(soak, i.note);
        } else if (r < 0.82) {
            i.kind = IntentKind::Release;
            // With left and right both held, left comes up in 0.7 + 0.3 * 0.5, or 85 of 100
            // releases. The rest are drawn from the buttons that are down, as DoRelease would skip
            // another.
            if ((held & Qt::LeftButton) && Chance(0.7)) {
                i.button = Qt::LeftButton;
            } else {
                std::vector<Qt::MouseButton> down;
                for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                    if (held & b)
                        down.push_back(b);
                i.button = down[Uniform(0, static_cast<int>(down.size()) - 1)];
            }
            i.box = RandomBoxMode();
        } else if (r < 0.88) {
            i.kind = IntentKind::Press;
            i.button = randomButton();
        } else if (r < 0.94) {
            i.kind = IntentKind::Key;
            i.key = Qt::Key_Escape;
        } else if (r < 0.97) {
            i.kind = IntentKind::Key;
            i.key = Qt::Key_Tab;
            i.shift = Chance(0.3);
        } else if (r < 0.975) {
            i = NewPuzzleKey(); // during a drag, or with a button held elsewhere
        } else if (r < 0.985) {
            i = HistoryKey();
        } else {
            i.kind = IntentKind::Repaint;
        }
        out.push_back(i);
        return;
    }

    if (r < 0.28) {
        Intent i;
        i.kind = IntentKind::Move;
        i.pos = RandomAim(soak, i.note);
        out.push_back(i);
    } else if (r < 0.40) {
        moveInsideIfNeeded();
        Intent i;
        i.kind = IntentKind::Press;
        i.button = randomButton();
        out.push_back(i);
    } else if (r < 0.43) {
        moveInsideIfNeeded();
        Intent i;
        i.kind = IntentKind::DoubleClick;
        i.button = Chance(0.8) ? Qt::LeftButton : Qt::RightButton;
        i.box = RandomBoxMode();
        out.push_back(i);
    } else if (r < 0.58) {
        PurposefulDrag(soak, out);
    } else if (r < 0.64) {
        Click(soak, Spot::HintBtn, Clickable::Hint, out);
    } else if (r < 0.65) {
        Click(soak, Spot::ResetBtn, Clickable::Reset, out);
    } else if (r < 0.665) {
        Click(soak, Spot::Link, Clickable::Link, out);
    } else if (r < 0.71) {
        key(Qt::Key_Escape, false);
    } else if (r < 0.75) {
        key(Qt::Key_Tab, Chance(0.3));
    } else if (r < 0.765) {
        Intent i;
        i.kind = IntentKind::Resize;
        const QSize designed = soak.DesignedSize();
        // One draw in four restores the designed size. The others range from 1 by 1 pixel up to
        // 1400 by 1000, so the window is tried both far too small and roomy.
        switch (Uniform(0, 3)) {
        case 0:
            i.size = designed;
            break;
        case 1:
            i.size = QSize(Uniform(1, 40), Uniform(1, 40));
            break;
        case 2:
            i.size = QSize(Uniform(40, 500), Uniform(40, 400));
            break;
        default:
            i.size = QSize(Uniform(500, 1400), Uniform(300, 1000));
            break;
        }
        out.push_back(i);
    } else if (r < 0.77) {
        Intent i;
        i.kind = IntentKind::Repaint;
        out.push_back(i);
    } else if (r < 0.78) {
        Intent i;
        i.kind = IntentKind::Scroll;
        i.pos = QPoint(Uniform(0, 1100), Uniform(0, 600)); // the bars clamp to their ranges
        out.push_back(i);
    } else if (r < 0.786) {
        out.push_back(NewPuzzleKey());
    } else if (r < 0.796) {
        // Undo and redo come in runs, so that an undo often follows a redo.
        for (int n = Uniform(1, 3); n > 0; --n)
            out.push_back(HistoryKey());
    } else if (r < 0.81) {
        KeyboardPlay(soak, out);
    } else if (r < 0.83) {
        static const int keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left,
                                   Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Delete,
                                   Qt::Key_Backspace};
        Intent i;
        i.kind = IntentKind::Key;
        // Nine keys, so the index runs to 8 and must change with the table. They are sent whatever
        // has the focus, and many will meet no block.
        i.key = keys[Uniform(0, 8)];
        i.box = RandomBoxMode();
        out.push_back(i);
    } else {
        Intent i;
        i.kind = IntentKind::Move;
        i.pos = RandomAim(soak, i.note);
        out.push_back(i);
    }
}

// A block focused by Tab or by a right press, picked up, stepped about, dropped or let go.
void IntentGenerator::KeyboardPlay(const WindowSoak& soak, std::vector<Intent>& out) {
    const int b = Uniform(0, BlockCount - 1);
    const auto key = [&](int k, BoxMode box = BoxMode::Seam) {
        Intent i;
        i.kind = IntentKind::Key;
        i.key = k;
        i.box = box;
        out.push_back(i);
    };
    // A right press focuses the block without starting a drag, which takes the left button. The
    // way by Tab ends on whatever control comes next, so b plays no part in it.
    if (Chance(0.5)) {
        Intent aim;
        aim.kind = IntentKind::Move;
        aim.pos = PointIn(soak.WindowRectOfBlock(b).adjusted(BlockBorder, BlockBorder,
                                                             -BlockBorder, -BlockBorder));
        aim.note = Cat("focus block ", b);
        out.push_back(aim);
        for (IntentKind kind : {IntentKind::Press, IntentKind::Release}) {
            Intent i;
            i.kind = kind;
            i.button = Qt::RightButton;
            out.push_back(i);
        }
    } else {
        for (int n = Uniform(1, 3); n > 0; --n)
            key(Qt::Key_Tab);
    }
    // If the focus landed elsewhere the keys still go out and the model follows them: Space on a
    // button, for one, clicks it.
    key(Chance(0.7) ? Qt::Key_Space : Qt::Key_Return);
    static const int arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    for (int n = Uniform(0, 4); n > 0; --n)
        key(arrows[Uniform(0, 3)]);
    if (Chance(0.8))
        key(Qt::Key_Return, RandomBoxMode());
    else
        key(Qt::Key_Escape);
}

// ---- Replay and shrinking ----

long FirstFailure(uint64_t seed, const std::vector<Intent>& intents, CheckFailure* failure) {
    // A new window from the same seed for each run, so hints and puzzles are drawn as they were
    // before.
    WindowSoak soak(seed);
    // A window that fails on opening gives 0, the same as a failure at the first intent; -1 means
    // no failure.
    if (soak.Failed(failure))
        return 0;
    for (size_t i = 0; i < intents.size(); ++i)
        if (!soak.Step(intents[i], failure))
            return static_cast<long>(i);
    return -1;
}

// Shrinks a failing session by delta debugging: leave out one chunk, replay, keep the shorter list
// if the same category fails, and cut finer when no chunk can go. Returns the shortest list found,
// or failing unchanged if nothing could be removed. replays must not be null, and its count is
// added to, not reset.
std::vector<Intent> Minimise(uint64_t seed, std::vector<Intent> failing,
                             const std::string& category, double budgetSeconds, int* replays) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The time is looked at between replays, so a running one is finished even past the budget.
    const auto timeLeft = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count() < budgetSeconds;
    };
    // A candidate counts only if it breaks the same check; it is cut after its failing event.
    const auto stillFails = [&](std::vector<Intent>& candidate) {
        ++*replays;
        CheckFailure f;
        const long at = FirstFailure(seed, candidate, &f);
        if (at < 0 || f.category != category)
            return false;
        // What comes after the failure is not needed: failing at index 6 of 20 leaves 7 intents.
        candidate.resize(static_cast<size_t>(at) + 1);
        return true;
    };
    size_t parts = 2;
    while (failing.size() >= 2 && timeLeft()) {
        // Rounded up so that the chunks cover the whole list: 10 intents in 4 parts give chunks of
        // 3, 3, 3 and 1.
        const size_t chunk = (failing.size() + parts - 1) / parts;
        bool reduced = false;
        for (size_t from = 0; from < failing.size() && timeLeft(); from += chunk) {
            std::vector<Intent> candidate(failing.begin(), failing.begin() + from);
            candidate.insert(candidate.end(),
                             failing.begin() + std::min(failing.size(), from + chunk),
                             failing.end());
            if (!candidate.empty() && stillFails(candidate)) {
                failing = std::move(candidate);
                // One part fewer keeps the chunks about as large as they were. The break below is
                // needed, as from and chunk belong to the old list.
                parts = std::max<size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // With as many parts as intents a chunk is a single intent, so there is nothing finer
            // to try.
            if (parts >= failing.size())
                break;
            parts = std::min(failing.size(), parts * 2);
        }
    }
    return failing;
}

} // namespace soak
