// SPDX-License-Identifier: GPL-3.0-or-later
// TForm.cpp: the top-level window that carries a designed set of controls.
#include "platform/TForm.h"

#include "platform/TCanvas.h"
#include "platform/TStaticText.h"
#include "platform/TStringGrid.h"
#include "platform/WinPanelEdgeStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMetaMethod>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <vector>

#ifdef Q_OS_WIN
#include "platform/win/WinCalls.h"
#endif

namespace {

const char* const AlignBottom = "alBottom";
const char* const DesignFontProperty = "wendlowDesignFont";

// The frame a window manager draws before it says how large it is: a title bar and thin sides.
const QMargins FrameAllowance(8, 40, 8, 8);

// The margin and the line spacing of a text box laid out as an edit control, at `zoom`.
void LayOutEditLines(QTextEdit* edit, const TZoom& zoom) {
    edit->document()->setDocumentMargin(zoom.ToDevice(1));
    QTextBlockFormat lines;
    lines.setLineHeight(QFontMetrics(edit->font()).height(), QTextBlockFormat::FixedHeight);
    // Lines typed or pasted later inherit the format of the line they split.
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lines);
    // The layout is no typing of the player's: Ctrl+Z must not find it to undo.
    edit->document()->clearUndoRedoStacks();
}

// A multi-line text box laid out as an edit control: a 1-pixel inner margin and lines spaced by
// the font's height, without the extra leading that Qt's text layout adds.
void UseEditControlLayout(QTextEdit* edit) {
    LayOutEditLines(edit, TZoom());
    // Qt's text layout drops a line's shaping once it is laid out unless told to keep it, and
    // then shapes every visible line again at each paint and each blink of the cursor.
    QTextDocument* document = edit->document();
    const auto keepShaping = [document](int from, int to) {
        for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
            block.layout()->setCacheEnabled(true);
            if (block.position() + block.length() > to)
                break;
        }
    };
    keepShaping(0, document->characterCount());
    QObject::connect(document, &QTextDocument::contentsChange, edit,
                     [keepShaping](int position, int /*removed*/, int added) {
                         keepShaping(position, position + added);
                     });
}

bool IsAlignedBottom(const QWidget* widget) {
    return widget->property("Align").toString() == QLatin1String(AlignBottom);
}

// The settings that the form description may carry beyond the controls' own properties.
bool IsFormSetting(const QByteArray& name) {
    static const char* const known[] = {"FontHeight", "Color", "FontColor", "Align"};
    return name.startsWith("_q_") ||
           std::any_of(std::begin(known), std::end(known),
                       [&name](const char* k) { return name == k; });
}

// A setting in the form description that no control has: a misspelt property name, which Qt
// would keep as a dynamic property and nothing would read.
QStringList UnknownSettings(const QWidget* widget) {
    QStringList unknown;
    for (const QByteArray& name : widget->dynamicPropertyNames())
        if (!IsFormSetting(name))
            unknown << QStringLiteral("%1: no property %2")
                           .arg(widget->objectName(), QString::fromLatin1(name));
    return unknown;
}

// Each thread's innermost check: only the thread that loads a form collects what it logs.
thread_local TConnectionCheck* ActiveCheck = nullptr;
// Checks alive in all threads, and the handler that was in place before the first of them. It
// stays set after the last one ends: another thread may have entered Handler just before the
// handler was put back.
std::mutex HandlerMutex;
int LiveChecks = 0;
std::atomic<QtMessageHandler> PreviousHandler{nullptr};

// How long, after the window shows, its frame is looked at again: 40 looks 50 ms apart.
constexpr int FrameLookInterval = 50;
constexpr int FrameLooks = 40;
// How far, and how often, the manager may shift a frame just centred before the shift counts as
// the player's.
constexpr int ManagerShift = 64;
constexpr int ManagerCorrections = 4;

} // namespace

TForm::TForm(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("TFormScrollArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("TFormClient"));
    client_->setAutoFillBackground(true);
    scrollArea_->setWidget(client_);
    scrollArea_->viewport()->installEventFilter(this);
    setCentralWidget(scrollArea_);
}

TForm::~TForm() = default;

TConnectionCheck::TConnectionCheck() : outer_(ActiveCheck) {
    {
        const std::lock_guard<std::mutex> lock(HandlerMutex);
        if (LiveChecks++ == 0)
            PreviousHandler = qInstallMessageHandler(Handler);
    }
    ActiveCheck = this;
}

TConnectionCheck::~TConnectionCheck() {
    ActiveCheck = outer_;
    const std::lock_guard<std::mutex> lock(HandlerMutex);
    if (--LiveChecks == 0)
        qInstallMessageHandler(PreviousHandler);
}

void TConnectionCheck::Handler(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
    if (ActiveCheck && type == QtWarningMsg && text.startsWith(QLatin1String("QObject::connect"))) {
        ActiveCheck->failures_ << text;
        return;
    }
    if (const QtMessageHandler previous = PreviousHandler)
        previous(type, context, text);
}

void TForm::BeginLoading() {
    loading_ = std::make_unique<TConnectionCheck>();
}

void TForm::FinishLoading() {
    QStringList failures;
    if (loading_) {
        failures = loading_->Failures();
        loading_.reset();
    }
    failures << UnknownSettings(this);
    for (QObject* child : children())
        if (auto* control = qobject_cast<QWidget*>(child))
            failures << UnknownSettings(control);
    if (!failures.isEmpty())
        qFatal("%s cannot load: %s", metaObject()->className(),
               qPrintable(failures.join(QLatin1String("; "))));

    AdoptDesignedControls();
    ApplyAppearance(this);
    const QObjectList controls = client_->children();
    for (QObject* child : controls)
        if (auto* control = qobject_cast<QWidget*>(child))
            ApplyAppearance(control);
    // Labels fit their height once, now that every font is final.
    for (QObject* child : controls)
        if (auto* label = qobject_cast<TStaticText*>(child))
            label->Loaded();
    for (QObject* child : controls)
        if (auto* control = qobject_cast<QWidget*>(child); control && IsAlignedBottom(control))
            control->installEventFilter(this);
    // The form's size is the central area's; bars added later grow the window around it.
    designedClient_ = size();
    FitToClient();
    LayoutClient();
    emit OnCreate(this);
    // The controls as designed, those that OnCreate made among them.
    RecordDesign();
}

void TForm::RecordDesign() {
    for (QObject* child : client_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control)
            continue;
        if (!HasDesignGeometry(control))
            SetDesignGeometry(control, control->geometry());
        // A control with a font of its own; the others take the client's.
        if (control->testAttribute(Qt::WA_SetFont) &&
            !control->property(DesignFontProperty).isValid())
            control->setProperty(DesignFontProperty, control->font());
    }
}

void TForm::ShowAtZoom(const TZoom& zoom) {
    if (zoom == shown_)
        return;
    shown_ = zoom;
    setProperty(ZoomProperty, QVariant::fromValue(zoom));
    client_->setFont(ZoomedFont(font(), zoom));
    for (QObject* child : client_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Only the designed controls: what the window adds (an outline, say) places itself.
        if (!control || !HasDesignGeometry(control))
            continue;
        const QVariant designFont = control->property(DesignFontProperty);
        if (designFont.isValid())
            control->setFont(ZoomedFont(designFont.value<QFont>(), zoom));
        if (auto* grid = qobject_cast<TStringGrid*>(control)) {
            grid->ApplyZoom();
            continue;
        }
        if (auto* frame = qobject_cast<QFrame*>(control);
            frame && WinPanelEdgeStyle::HasSunkenEdge(frame))
            WinPanelEdgeStyle::UseSunkenEdge(frame, zoom);
        // The bottom-aligned ones are laid out across the client below.
        if (!IsAlignedBottom(control))
            control->setGeometry(zoom.Place(DesignGeometry(control)));
        if (auto* edit = qobject_cast<QTextEdit*>(control))
            LayOutEditLines(edit, zoom);
        if (auto* label = qobject_cast<TStaticText*>(control))
            label->Refit();
    }
    LayoutClient();
    client_->update();
}

bool TForm::Filling() const {
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void TForm::FollowWindowState() {
    const bool filling = Filling();
    filling_ = filling;
    scrollArea_->setAlignment(filling ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    ShowAtZoom(filling ? FillingZoom(designedClient_, scrollArea_->maximumViewportSize())
                       : zoom_);
}

void TForm::SetZoom(const TZoom& zoom) {
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    if (Filling()) {
        zoomChangedWhileFilling_ = true;
    } else {
        ShowAtZoom(zoom);
        FitToClient();
        KeepWithinScreen();
    }
    if (changed)
        emit ZoomChanged(zoom);
}

QMargins TForm::FrameMargins() const {
    const QWindow* handle = windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    return margins.isNull() ? FrameAllowance : margins;
}

QSize TForm::WindowSizeAt(const TZoom& zoom) {
    layout()->activate();
    const QSize bars = size() - scrollArea_->size();
    return zoom.ToDevice(designedClient_) + bars + QSize(FrameMargins().left() + FrameMargins().right(),
                                                         FrameMargins().top() +
                                                             FrameMargins().bottom());
}

TZoom TForm::FittingZoom(const TZoom& wanted) {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return wanted;
    const QSize free = shown->availableGeometry().size();
    TZoom zoom = wanted;
    for (;;) {
        const QSize needed = WindowSizeAt(zoom);
        if (needed.width() <= free.width() && needed.height() <= free.height())
            return zoom;
        const TZoom smaller = NextZoomStep(zoom, -1);
        if (smaller == zoom)
            return zoom;
        zoom = smaller;
    }
}

void TForm::FitZoomToScreen() {
    if (Filling())
        return;
    const TZoom fitting = FittingZoom(zoom_);
    if (fitting == zoom_)
        return;
    SetZoom(fitting);
    emit ZoomFittedToScreen(fitting);
}

void TForm::KeepWithinScreen() {
    if (Filling() || !isVisible())
        return;
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect free = shown->availableGeometry();
    const QMargins frame = FrameMargins();
    const QSize room = free.size().shrunkBy(frame);
    if (width() > room.width() || height() > room.height())
        resize(std::min(width(), room.width()), std::min(height(), room.height()));
    const QSize outer = size().grownBy(frame);
    const QPoint corner = CurrentFrame().topLeft();
    const QPoint within(std::clamp(corner.x(), free.left(), std::max(free.left(), free.right() + 1 - outer.width())),
                        std::clamp(corner.y(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height())));
    if (within != corner)
        move(within);
}

void TForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool wasFilling = filling_;
    FollowWindowState();
    // Back from filling the screen with another zoom chosen meanwhile: the window takes its
    // size once the window system has given back the normal one.
    if (wasFilling && !Filling() && zoomChangedWhileFilling_) {
        zoomChangedWhileFilling_ = false;
        QTimer::singleShot(0, this, [this] {
            if (!Filling()) {
                FitToClient();
                KeepWithinScreen();
            }
        });
    }
}

void TForm::AdoptDesignedControls() {
    // setupUi made the controls children of the window; they move, in their order, so that
    // stacking and the focus chain stay as designed.
    std::vector<QWidget*> designed;
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != scrollArea_)
            designed.push_back(widget);
    std::vector<QWidget*> focusChain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (std::find(designed.begin(), designed.end(), w) != designed.end())
            focusChain.push_back(w);
    for (QWidget* widget : designed) {
        const QRect geometry = widget->geometry();
        const bool hidden = widget->isHidden();
        widget->setParent(client_);
        widget->setGeometry(geometry);
        if (!hidden)
            widget->show();
    }
    for (size_t i = 1; i < focusChain.size(); ++i)
        QWidget::setTabOrder(focusChain[i - 1], focusChain[i]);
    client_->resize(size());
}

void TForm::ApplyAppearance(QWidget* widget) {
    bool ok = false;
    const int fontHeight = widget->property("FontHeight").toInt(&ok);
    if (ok && fontHeight > 0) {
        QFont font = widget->font();
        font.setPixelSize(fontHeight);
        widget->setFont(font);
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        UseEditControlLayout(edit);
    if (auto* frame = qobject_cast<QFrame*>(widget);
        frame && frame->frameShape() == QFrame::WinPanel)
        WinPanelEdgeStyle::Use(frame);
    ApplyColours(widget);
}

void TForm::ApplyDesignedColours() {
    ApplyColours(this);
    for (QObject* child : client_->children())
        if (auto* control = qobject_cast<QWidget*>(child))
            ApplyColours(control);
}

void TForm::ApplyColours(QWidget* widget) {
    const QColor fontColor = ColorFromValue(widget->property("FontColor"));
    if (fontColor.isValid())
        SetFontColor(widget, fontColor);
    const QColor color = ColorFromValue(widget->property("Color"));
    if (!color.isValid())
        return;
    QPalette palette = widget->palette();
    if (widget == this) {
        palette.setColor(QPalette::Window, color);
        setPalette(palette);
    } else if (qobject_cast<QAbstractScrollArea*>(widget)) {
        // Text boxes and grids paint their content in the base colour.
        palette.setColor(QPalette::Base, color);
        widget->setPalette(palette);
    } else {
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

QWidget* TForm::DragClient() {
    return client_;
}

bool TForm::DragOver(QWidget* Source, const QPoint& pos, TDragState State) {
    bool accept = isSignalConnected(QMetaMethod::fromSignal(&TForm::OnDragOver));
    emit OnDragOver(this, Source, pos.x(), pos.y(), State, accept);
    return accept;
}

void TForm::DragDrop(QWidget* Source, const QPoint& pos) {
    emit OnDragDrop(this, Source, pos.x(), pos.y());
}

void TForm::ScrollIntoView(const QRect& rect) {
    // The scroll area shows or hides its scroll bars, which resize the view, in a queued call
    // after a resize; one may still be on its way.
    QCoreApplication::sendPostedEvents(scrollArea_, QEvent::MetaCall);
    // QScrollArea::ensureVisible() measures its margins from a point and leaves the far edge of
    // a rectangle a pixel or two out of view.
    const auto show = [](QScrollBar* bar, int from, int length, int view) {
        bar->setValue(std::min(std::max(bar->value(), from + length - view), from));
    };
    const QSize view = scrollArea_->viewport()->size();
    show(scrollArea_->horizontalScrollBar(), rect.x(), rect.width(), view.width());
    show(scrollArea_->verticalScrollBar(), rect.y(), rect.height(), view.height());
}

void TForm::LayoutClient() {
    // Resizing the client can show or hide a scroll bar, which resizes the viewport and asks
    // again; such a request is taken up by the loop here rather than nested.
    if (inLayout_) {
        layoutAgain_ = true;
        return;
    }
    inLayout_ = true;
    for (int pass = 0; pass < 4; ++pass) {
        layoutAgain_ = false;
        LayoutClientOnce();
        if (!layoutAgain_)
            break;
    }
    inLayout_ = false;
}

void TForm::LayoutClientOnce() {
    // What the controls need: the lowest and rightmost free control, with the bottom-aligned
    // ones stacked below it.
    int needRight = 0;
    int needBottom = 0;
    int alignedHeight = 0;
    std::vector<QWidget*> aligned;
    for (QObject* child : client_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isHidden())
            continue;
        if (IsAlignedBottom(control)) {
            aligned.push_back(control);
            alignedHeight += control->height();
            continue;
        }
        needRight = std::max(needRight, control->x() + control->width());
        needBottom = std::max(needBottom, control->y() + control->height());
    }
    // Until the window first shows, the scroll area has not laid out its viewport yet.
    const QSize view = scrollArea_->isVisible() ? scrollArea_->viewport()->size()
                                                : scrollArea_->maximumViewportSize();
    // Filling the window, the designed area keeps its own size, centred in the view.
    const QSize least = Filling() ? shown_.ToDevice(designedClient_) : view;
    const QSize clientSize(std::max(least.width(), needRight),
                           std::max(least.height(), needBottom + alignedHeight));
    client_->resize(clientSize);
    int bottom = clientSize.height();
    for (QWidget* control : aligned) {
        bottom -= control->height();
        control->setGeometry(0, bottom, clientSize.width(), control->height());
    }
}

void TForm::FitToClient(QSize client) {
    if (!client.isValid())
        client = zoom_.ToDevice(designedClient_);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // The main window's layout places the bars at once, shown or not yet; what it leaves to the
    // central area is the size less the bars.
    layout()->invalidate();
    layout()->activate();
    resize(client + (size() - scrollArea_->size()));
    // A hidden window hears of its new size only when it shows; the bars and the central area
    // take their places now.
    layout()->invalidate();
    layout()->activate();
    // The central area moved within the window; the window system's resize comes later and,
    // for a smaller window, exposes nothing that would repaint it.
    update();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (Filling())
        FollowWindowState();
    LayoutClient();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // The viewport shrinks when a scroll bar appears; a bottom-aligned control changes height
    // with its font.
    if (event->type() == QEvent::Resize &&
        (watched == scrollArea_->viewport() || watched->parent() == client_))
        LayoutClient();
    return QMainWindow::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_ || event->spontaneous())
        return;
    shownOnce_ = true;
    Centre();
    // Before the window is mapped the frame's size is often unknown; centre once more when it
    // becomes known.
    awaitingFrame_ = frameGeometry().size() == size();
    if (!frameWatch_) {
        frameWatch_ = new QTimer(this);
        frameWatch_->setInterval(FrameLookInterval);
        connect(frameWatch_, &QTimer::timeout, this, [this] {
            FollowFrame();
            if (++frameLooks_ >= FrameLooks || (!awaitingFrame_ && !followFrame_))
                frameWatch_->stop();
        });
    }
    frameLooks_ = 0;
    frameWatch_->start();
}

bool TForm::event(QEvent* event) {
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)
        FollowFrame();
    return result;
}

QRect TForm::CurrentFrame() const {
    // Asked of the window itself: the widget's own frame is a copy that only a move or a resize
    // refreshes.
    const QWindow* handle = windowHandle();
    if (!handle)
        return frameGeometry();
    return QRect(handle->framePosition(), size().grownBy(handle->frameMargins()));
}

void TForm::FollowFrame() {
    const QRect frame = CurrentFrame();
    // A frame smaller than the window is none: a manager may report one while it maps the window.
    if (frame.width() < width() || frame.height() < height())
        return;
    if (awaitingFrame_ && frame.size() != size()) {
        awaitingFrame_ = false;
        followFrame_ = true;
        // Measured by the real frame now, which may be larger than allowed for.
        if (fitToScreen_)
            FitZoomToScreen();
        Centre();
    } else if (followFrame_ && frame.size() != centredFrame_) {
        // A manager that draws another frame than it first said also moves the frame's corner.
        Centre();
    } else if (followFrame_ && frame.topLeft() != centredAt_) {
        // Just after a centring, a small shift is the manager placing the frame by the margins it
        // knew when it got the request; a player's move is larger or later, and sticks.
        const QPoint shift = frame.topLeft() - centredAt_;
        if (frameWatch_->isActive() && shift.manhattanLength() <= ManagerShift &&
            corrections_ < ManagerCorrections) {
            ++corrections_;
            Centre();
        } else {
            followFrame_ = false;
        }
    }
}

void TForm::Centre() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    centredFrame_ = CurrentFrame().size();
    centredAt_ = CentredPosition(screen(), centredFrame_);
    move(centredAt_);
}

void TForm::ShowAsRequested() {
    fitToScreen_ = true;
    FitZoomToScreen();
#ifdef Q_OS_WIN
    const StartupShow request = StartupShowRequested();
    switch (request) {
    case StartupShow::Maximized:
        showMaximized();
        return;
    case StartupShow::Minimized:
    case StartupShow::MinimizedWithoutActivating:
        setAttribute(Qt::WA_ShowWithoutActivating,
                     request == StartupShow::MinimizedWithoutActivating);
        showMinimized();
        return;
    case StartupShow::Normal:
        break;
    }
#endif
    // Elsewhere there is no start request to read: the window manager applies its own rules.
    show();
}

QPoint CentredPosition(const QScreen* screen, const QSize& frameSize) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0};
    // What panels and docks leave free; on a screen without them, the whole screen.
    const QRect area = screen->availableGeometry();
    return area.topLeft() + QPoint(std::max(0, (area.width() - frameSize.width()) / 2),
                                   std::max(0, (area.height() - frameSize.height()) / 2));
}

QColor ColorFromValue(const QVariant& value) {
    if (!value.isValid())
        return {};
    const QString text = value.toString();
    bool isNumber = false;
    const uint number = text.toUInt(&isNumber);
    if (isNumber)
        return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
    const QPalette system = QApplication::palette();
    struct Named {
        const char* name;
        QColor color;
    };
    const Named names[] = {
        {"clBtnFace", system.color(QPalette::Button)},
        {"clWindow", system.color(QPalette::Base)},
        {"clWindowText", system.color(QPalette::Text)},
        {"clBtnText", system.color(QPalette::ButtonText)},
        {"clBlack", QColor(0, 0, 0)},
        {"clWhite", QColor(255, 255, 255)},
        {"clRed", QColor(255, 0, 0)},
        {"clGreen", QColor(0, 128, 0)},
        {"clBlue", QColor(0, 0, 255)},
        {"clYellow", QColor(255, 255, 0)},
        {"clNavy", QColor(0, 0, 128)},
    };
    for (const Named& n : names)
        if (text == QLatin1String(n.name))
            return n.color;
    return {};
}

QColor FontColor(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

void SetFontColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}
