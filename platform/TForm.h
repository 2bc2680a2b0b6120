// SPDX-License-Identifier: GPL-3.0-or-later
// TForm.h: the top-level window that carries a designed set of controls.
#pragma once

#include "platform/DragDrop.h"
#include "platform/Zoom.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <memory>

class QScreen;
class QScrollArea;

// While it lives, Qt's warnings about connections that its own thread could not make are
// collected here instead of printed. Every other message, other threads' included, goes on
// untouched to the handler that was installed before the first check.
class TConnectionCheck {
  public:
    TConnectionCheck();
    ~TConnectionCheck();
    TConnectionCheck(const TConnectionCheck&) = delete;
    TConnectionCheck& operator=(const TConnectionCheck&) = delete;

    const QStringList& Failures() const { return failures_; }

  private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    TConnectionCheck* outer_;
    QStringList failures_;
};

// A window laid out by a Designer form. The designed controls live on Client(), the content of
// a scroll area that shows scroll bars only when the window is smaller than the controls need.
// The scroll area is the main window's central widget: a menu bar and a status bar go around
// it, and the form's own size is the size of that central area.
//
// The form's events and its controls' events are signals, wired to the window's handlers by
// the form's <connections>. What a Designer form cannot say travels in dynamic properties, read
// by FinishLoading():
//   FontHeight  the font's character height in pixels (a Qt pixel size)
//   Color       background: a colour value (low byte red, then green, then blue) or a system
//               colour name (clBtnFace, clWindow, clWindowText, clBlue, ...)
//   FontColor   the text colour, same values
//   Align       "alBottom": kept along the bottom edge across the full width
// Multi-line text boxes (QTextEdit) are laid out as edit controls lay out text: a 1-pixel inner
// margin and lines spaced by the font's height.
//
// The window draws its designed area at a zoom: every control placed at its zoomed place and
// size, with its font at the zoomed size and its edge at the zoomed width, and the central area
// as large as the zoomed design. The controls' own numbers (a grid's Left and Top, what drag
// handlers are told) stay the design's. Maximised or full screen, the designed area fills the
// central area, at whatever factor that takes, centred.
class TForm : public QMainWindow, public TDragTarget {
    Q_OBJECT

  public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The widget whose direct children are the window's controls; its pixels are the window's
    // client pixels.
    QWidget* Client() const { return client_; }
    // Where the window is smaller than its controls: scrolls the least that shows `rect`, in
    // client pixels (its top left corner when it is larger than the view).
    void ScrollIntoView(const QRect& rect);

    // Resolves the designed colours again, the system colours named from the application's
    // palette as it is now: after the palette changed, the controls show the new one.
    void ApplyDesignedColours();

    // Sizes the window so that its central area is `client` with the bars around it as they
    // stand now; the designed size when none is given.
    void FitToClient(QSize client = {});

    // Shows the window as whoever started the program asked: maximised, minimised or normally;
    // first, when the zoom would make the window larger than the screen's free area, at the
    // largest smaller step that fits.
    void ShowAsRequested();

    // The zoom of the window shown normally. Setting it resizes the window to the zoomed
    // design, within the screen's free area (scroll bars show what does not fit there).
    TZoom Zoom() const { return zoom_; }
    void SetZoom(const TZoom& zoom);
    // The zoom the designed area is drawn at now: Zoom(), or the filling one.
    TZoom ShownZoom() const { return shown_; }
    // Maximised or full screen: the designed area fills the central area.
    bool Filling() const;
    // `wanted`, or the largest step below it at which the window fits the free area of its
    // screen (the smallest step when none does).
    TZoom FittingZoom(const TZoom& wanted);

    // As a drag target: the window background, in client pixels.
    QWidget* DragClient() override;
    bool DragOver(QWidget* Source, const QPoint& pos, TDragState State) override;
    void DragDrop(QWidget* Source, const QPoint& pos) override;

  signals:
    // Once, at the end of loading.
    void OnCreate(QObject* Sender);
    // The zoom was made smaller so that the window fits the screen.
    void ZoomFittedToScreen(const TZoom& zoom);
    // Zoom() changed.
    void ZoomChanged(const TZoom& zoom);
    // Accept comes in as true; the handler clears it to refuse. A form without a handler
    // refuses.
    void OnDragOver(QWidget* Sender, QWidget* Source, int X, int Y, TDragState State,
                    bool& Accept);
    void OnDragDrop(QWidget* Sender, QWidget* Source, int X, int Y);

  protected:
    // Around setupUi(this): a connection of the form that cannot be made, or a setting that
    // no control has, stops the program, as a form that fails to load does. FinishLoading()
    // then moves the designed controls onto Client() in their order, applies fonts and colours
    // and emits OnCreate.
    void BeginLoading();
    void FinishLoading();

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AdoptDesignedControls();
    // Keeps each control's designed place and font, before anything is zoomed.
    void RecordDesign();
    // Draws the designed area at `zoom`.
    void ShowAtZoom(const TZoom& zoom);
    // The zoom the window's state asks for: the filling one, or Zoom().
    void FollowWindowState();
    // The window's frame around the client area, or an allowance for it before it is known.
    QMargins FrameMargins() const;
    // The window at `zoom`, bars and frame included.
    QSize WindowSizeAt(const TZoom& zoom);
    // Steps the zoom down when the window does not fit its screen.
    void FitZoomToScreen();
    // Shrinks and moves the window until its frame lies within the screen's free area.
    void KeepWithinScreen();
    void ApplyAppearance(QWidget* widget);
    void ApplyColours(QWidget* widget);
    void LayoutClient();
    void LayoutClientOnce();
    void Centre();
    // Centres again while the frame the window system reports changes, until it is moved away.
    void FollowFrame();
    // The frame as the window system reports it now.
    QRect CurrentFrame() const;

    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    QSize designedClient_;
    TZoom zoom_;
    TZoom shown_;
    // The zoom was changed while the designed area filled the window: the normal window takes
    // its new size when it comes back.
    bool zoomChangedWhileFilling_ = false;
    bool filling_ = false;
    // Opened as the player opens it: kept within the screen once its frame is known.
    bool fitToScreen_ = false;
    bool shownOnce_ = false;
    // Set while the window system has not yet told us the frame's size.
    bool awaitingFrame_ = false;
    // Where the last centring put the frame, and the frame's size it went by: a window manager
    // may first estimate its frame and then draw another, and the window follows until it has
    // been moved away from there.
    QPoint centredAt_;
    QSize centredFrame_;
    bool followFrame_ = false;
    // Some window managers tell the frame's size only in a property that Qt reports with no
    // event: looked at again for a while after the window shows.
    QTimer* frameWatch_ = nullptr;
    int frameLooks_ = 0;
    int corrections_ = 0;
    bool inLayout_ = false;
    bool layoutAgain_ = false;
    std::unique_ptr<TConnectionCheck> loading_;
};

// The top-left corner that centres a window of `frameSize` on the part of `screen` that panels
// leave free; a negative offset is taken as 0.
QPoint CentredPosition(const QScreen* screen, const QSize& frameSize);

// A colour value from a form: a number (low byte red, then green, then blue) or a system colour
// name. Invalid for anything else.
QColor ColorFromValue(const QVariant& value);

// The colour a widget's text is drawn in, and setting it on every text role.
QColor FontColor(const QWidget* widget);
void SetFontColor(QWidget* widget, const QColor& color);
