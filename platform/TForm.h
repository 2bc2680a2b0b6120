// TForm.h: the top-level window that carries a designed set of controls.
#pragma once

#include <QWidget>

class QScreen;
class QScrollArea;

// A window laid out by a Designer form. The designed controls live on Client(), the content of
// a scroll area that shows scroll bars only when the window is smaller than the controls need.
//
// What a Designer form cannot say travels in dynamic properties, read by FinishLoading():
//   FontHeight  the font's character height in pixels (a Qt pixel size)
//   Color       background: a colour value (low byte red, then green, then blue) or a system
//               colour name (clBtnFace, clWindow, clWindowText, clBlue, ...)
//   FontColor   the text colour, same values
//   Align       "alBottom": kept along the bottom edge across the full width
//   OnClick, OnDrawCell, OnDragOver, OnDragDrop on a control, OnCreate, OnDragOver, OnDragDrop on
//               the window itself: the name of the window's slot that handles the event.
// Handler slots take the event's arguments:
//   OnClick, OnCreate  (QObject* Sender)
//   OnDrawCell         (TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
//                       TGridDrawState State)
//   OnDragOver         (QWidget* Sender, QWidget* Source, int X, int Y, TDragState State,
//                       bool& Accept)
//   OnDragDrop         (QWidget* Sender, QWidget* Source, int X, int Y)
// Multi-line text boxes (QTextEdit) are laid out as edit controls lay out text: a 1-pixel inner
// margin and lines spaced by the font's height.
class TForm : public QWidget {
    Q_OBJECT

  public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The widget whose direct children are the window's controls; its pixels are the window's
    // client pixels.
    QWidget* Client() const { return client_; }

    // Shows the window as whoever started the program asked: maximised, minimised or normally.
    void ShowAsRequested();

  protected:
    // Call after setupUi(this): moves the designed controls onto Client() in their order,
    // applies fonts and colours, binds the handlers, joins the drag machinery and runs OnCreate.
    void FinishLoading();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AdoptDesignedControls();
    void ApplyAppearance(QWidget* widget);
    void BindHandlers(QObject* sender);
    void LayoutClient();
    void LayoutClientOnce();
    void Centre();

    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    bool shownOnce_ = false;
    // Set while the window system has not yet told us the frame's size.
    bool awaitingFrame_ = false;
    bool inLayout_ = false;
    bool layoutAgain_ = false;
};

// The top-left corner that centres a window of `frameSize` on `screen`; a negative offset is
// taken as 0.
QPoint CentredPosition(const QScreen* screen, const QSize& frameSize);

// A colour value from a form: a number (low byte red, then green, then blue) or a system colour
// name. Invalid for anything else.
QColor ColorFromValue(const QVariant& value);

// The colour a widget's text is drawn in, and setting it on every text role.
QColor FontColor(const QWidget* widget);
void SetFontColor(QWidget* widget, const QColor& color);
