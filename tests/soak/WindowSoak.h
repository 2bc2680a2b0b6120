// SPDX-License-Identifier: GPL-3.0-or-later
// WindowSoak.h: drives the real game window with recorded input and checks it against the rules
// after every event.
#pragma once

#include "SoakModel.h"
#include "puzzle/Random.h"
#include "ui/U_Wendlow.h"

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace soak {

enum class IntentKind { Move, Press, Release, DoubleClick, Key, Resize, Repaint, Scroll };

// How a message box that the event opens is closed: taken by the test seam (no box shows), or
// shown for real and closed by Enter, by Escape or by a click on OK.
enum class BoxMode { Seam, Enter, Escape, ClickOk };

enum class Clickable { None, Hint, Reset, Link };

// One thing the player does. Positions are in the window's own pixels. Replaying the same list
// on a fresh window does the same thing: an intent that cannot happen in the state it meets (a
// press of a button already down, a press outside the window, a resize while a button is held)
// is skipped, so any sub-list is a valid session too.
struct Intent {
    IntentKind kind = IntentKind::Move;
    QPoint pos; // Move: where to; Scroll: the scroll bars' values
    Qt::MouseButton button = Qt::NoButton;
    int key = 0;
    bool shift = false;
    bool ctrl = false;
    QSize size;
    BoxMode box = BoxMode::Seam;
    // Set on the release of a clean click composed by the generator: it must click this.
    Clickable expectClick = Clickable::None;
    std::string note; // what the generator aimed at

    std::string Describe() const;
};

// What the pointer is over, as the rules see it.
enum class Spot {
    Outside,
    Frame,  // the window's frame and title bar, where the platform has one
    Chrome, // inside the window, outside the scrolled client: the scroll bars and their corner
    Background,
    BlockClient,
    BlockFrame, // the block's 2-pixel sunken edge, which reaches no cell
    Board,
    Memo1,
    Memo2,
    HintBtn,
    ResetBtn,
    Link,
    Stray, // a control the model does not know
};
const char* SpotName(Spot spot);

struct Hit {
    Spot spot = Spot::Outside;
    int block = -1;
};

struct CheckFailure {
    std::string category; // which check broke, to keep a shrunk session failing the same way
    std::string message;
};

struct SoakStats {
    long intents = 0;
    long delivered = 0; // primitive mouse and key events that reached the window
    long skipped = 0;
    long checks = 0;
    long dragsStarted = 0;
    long boardDrops = 0;
    long sentHome = 0;
    long dragsCancelled = 0; // refused at release, Escape
    long escapes = 0;
    long keyPickUps = 0; // blocks picked up with Space or Enter, or Delete on a placed one
    long keyDrops = 0;   // keyboard play ended with a block moved
    long keyCancels = 0; // ended by Escape, Tab, a mouse press, or a drop refused
    long keyClicks = 0;  // buttons clicked with Space
    long newPuzzles = 0;            // Ctrl+N and F2 that started one
    long dragsEndedByNewPuzzle = 0; // of those, the ones that cancelled a drag first
    long newPuzzleKeysToMenus = 0;  // taken by an open context menu
    long undos = 0;                 // steps taken back by Ctrl+Z
    long redos = 0;                 // steps made again by the redo keys
    long historyKeysToTyping = 0;   // taken by a text box's own typing to undo or redo
    long historyKeysIdle = 0;       // with nothing to undo or redo, or under a context menu
    long undosAfterRedo = 0;        // checked to return exactly the state before the redo
    long dragsEndedByActions = 0;   // drags and keyboard play ended by an action first
    long hintClicks = 0;
    long resets = 0;
    long linkClicks = 0;
    long solvedMessages = 0;
    long noMoreHintsMessages = 0;
    long realBoxes = 0;
    long blockedInputsWhileModal = 0;
    long pressesTakenByMenus = 0; // presses that closed a context menu
    long menusDismissed = 0;      // modal context menus closed by Escape
    long resizes = 0;
    long tinyResizes = 0;
    long repaints = 0;
    long scrolls = 0;
    long autoScrollTicks = 0; // text boxes' auto-scroll timer ticks left out
    long toolTips = 0;        // tooltips left out (Start over's, on a hover timer)
};

// One game window under test, with the model that predicts it.
class WindowSoak {
  public:
    explicit WindowSoak(uint64_t seed);
    ~WindowSoak();
    WindowSoak(const WindowSoak&) = delete;
    WindowSoak& operator=(const WindowSoak&) = delete;

    // Carries out one intent and checks every invariant; false, with `failure` filled in, on
    // the first one that breaks. The initial state is checked by the constructor: see Failed().
    bool Step(const Intent& intent, CheckFailure* failure);
    bool Failed(CheckFailure* failure) const;

    // For the generator.
    TForm1& Form() const { return *form_; }
    QWidget* Client() const;
    const GameModel& Model() const { return model_; }
    QPoint Cursor() const { return cursor_; }
    Qt::MouseButtons Buttons() const { return buttons_; }
    bool Dragging() const { return dragActive_; }
    bool KeyboardPlaying() const { return keyActive_; }
    QSize DesignedSize() const { return designedSize_; }
    QRect WindowRectOf(Spot spot) const; // a designed control, in window pixels
    QRect WindowRectOfBlock(int block) const;
    QRect ClientRectOfBlock(int block) const;
    std::vector<QRect> ChromeRects() const; // visible scroll bars, in window pixels
    Hit HitAt(QPoint windowPos) const;
    // The same with the client's top left corner at `clientOrigin` in window pixels, as it
    // will stand once the window has scrolled.
    Hit HitAt(QPoint windowPos, QPoint clientOrigin) const;
    Hit HitOf(const QWidget* widget) const; // the control that holds `widget`
    const SoakStats& Stats() const { return stats_; }

  private:
    struct Click {
        Clickable what;
    };
    struct Shown {
        QString title;
        QString text;
    };

    void Fail(const std::string& category, const std::string& message);
    void Check(bool ok, const char* category, const std::function<std::string()>& message);
    void CheckAll();
    void CheckInitialOrder();

    void DoMove(QPoint pos);
    void DoPress(Qt::MouseButton button, bool tight);
    void DoRelease(Qt::MouseButton button, bool tight);
    void SendMouse(QEvent::Type type, Qt::MouseButton button, bool tight);
    void DoKey(int key, bool shift, bool ctrl);
    void ModelNewPuzzle();
    // Ctrl+Z or the redo keys, as the rules take them; true when the game's history took them.
    bool ModelHistoryKey(bool redo);
    // An action ends a running drag and keyboard play before it runs.
    void ModelActionEndsDrag();
    struct BoardSeen {
        std::vector<std::pair<QPoint, int32_t>> blocks;
        int32_t hintCount = 0;
        bool operator==(const BoardSeen& o) const {
            return blocks == o.blocks && hintCount == o.hintCount;
        }
    };
    BoardSeen SeeBoard() const;
    void DoResize(QSize size);
    void DoScroll(QPoint to);

    void ModelDragMoveTo(QPoint pos);
    void ModelDragFinish(bool drop);
    // Keyboard play as the rules run it: the places a picked-up block visits, and its drop.
    void ModelKeyboardPickUp(int block);
    void ModelKeyboardDrop();
    // Where the client's top left corner stands once keyboard play has brought the place of
    // `target`, with the outline round it, into view.
    QPoint ClientOriginShowing(int block, int target) const;
    QPoint BoardPoint(QPoint windowPos) const;

    void ArmRealBox(BoxMode mode);
    void CloseRealBox();
    void OnShown(const QString& title, const QString& text);
    void OnClicked(Clickable what);
    void ReleaseEverything();

    uint64_t seed_;
    QPointer<TForm1> form_;
    QSize designedSize_;
    GameModel model_;
    RandomSource mirror_; // draws what the program's generator draws

    // Pointer and button state as the window system would report it.
    QPoint cursor_{-1, -1};
    Qt::MouseButtons buttons_;
    Hit grab_; // the control under the pointer at the first press of a chord
    int timestamp_ = 1;

    // Before the last redo, while the next history step can still be its undo: an undo after a
    // redo must return exactly that board.
    bool redoPending_ = false;
    BoardSeen beforeRedo_;

    // The drag as the rules run it.
    bool dragActive_ = false;
    int dragSource_ = -1;
    Hit dragTarget_;
    bool dragAccepted_ = false;

    // Keyboard play as the rules run it.
    bool keyActive_ = false;
    int keyBlock_ = -1;
    std::vector<int> keyTargets_; // spaces in the arrows' order, or -1 for home
    int keyIndex_ = 0;
    bool keyScrollExpected_ = false;
    QPoint keyClientOrigin_; // where that drop leaves the client
    Clickable keyClick_ = Clickable::None; // the button that this Space may click

    // What this event produced.
    std::vector<std::string> expectedMessages_;
    std::vector<Shown> shown_;
    std::vector<Click> clicks_;
    int linkRequests_ = 0;
    std::vector<std::pair<QPointer<QWidget>, QString>> shellCalls_;
    const Intent* current_ = nullptr;
    bool releaseEndedDrag_ = false;
    // A left press with no other button held, and nothing since: the start of a clean click.
    bool cleanPressPending_ = false;
    bool cleanClick_ = false; // this release completes one

    BoxMode boxMode_ = BoxMode::Seam;
    bool closingBox_ = false; // the closer's own input runs events, the watchdog's tick among them
    QTimer boxTimer_;
    // Fires only if a mouse event runs an event loop of its own.
    QTimer menuTimer_;
    QTimer watchdog_;

    std::vector<QWidget*> initialBlocks_;
    std::vector<QWidget*> initialStacking_;
    std::vector<QWidget*> initialFocusChain_;

    // Where this event's mouse input went, for the failure message.
    class Tracer : public QObject {
      public:
        std::vector<std::string> lines;
        bool eventFilter(QObject* watched, QEvent* event) override;
    };
    Tracer tracer_;

    // Qt's text boxes scroll a mouse selection on a wall-clock timer, each tick a synthetic move
    // that can start a text drag, and a drag makes Qt forget which widget holds the press. No
    // replay can repeat when a tick falls, so the session leaves the ticks out, as it leaves out
    // the scroll bars' auto-repeat. Tooltips come on a wall-clock hover timer too, each a window
    // of its own, and are left out the same way.
    class AutoScrollFilter : public QObject {
      public:
        long eaten = 0;
        long toolTips = 0;
        bool eventFilter(QObject* watched, QEvent* event) override;
    };
    AutoScrollFilter autoScroll_;

    bool failed_ = false;
    CheckFailure failure_;
    SoakStats stats_;
    std::vector<QMetaObject::Connection> connections_;
};

// Writes a random session, a few intents at a time, aimed at what the window shows now.
class IntentGenerator {
  public:
    explicit IntentGenerator(uint64_t seed) : rng_(seed) {}
    void Next(const WindowSoak& soak, std::vector<Intent>& out);

  private:
    enum class Aim {
        Block,
        Board,
        Memo1,
        Memo2,
        HintBtn,
        ResetBtn,
        Link,
        Background,
        Chrome,
        Frame,
        Outside,
        Anywhere
    };
    int Uniform(int lo, int hi); // inclusive
    bool Chance(double p);
    QPoint PointIn(const QRect& rect);
    QPoint Aimed(const WindowSoak& soak, Aim aim, std::string& note);
    QPoint RandomAim(const WindowSoak& soak, std::string& note);
    BoxMode RandomBoxMode();
    void Click(const WindowSoak& soak, Spot spot, Clickable what, std::vector<Intent>& out);
    void PurposefulDrag(const WindowSoak& soak, std::vector<Intent>& out);
    void KeyboardPlay(const WindowSoak& soak, std::vector<Intent>& out);
    Intent NewPuzzleKey();
    Intent HistoryKey();

    std::mt19937_64 rng_;
};

// Replays `intents` on a fresh window; the index of the first intent after which a check
// failed, or -1.
long FirstFailure(uint64_t seed, const std::vector<Intent>& intents, CheckFailure* failure);

// Delta debugging: a shorter list that still fails the same check, within a time budget.
std::vector<Intent> Minimise(uint64_t seed, std::vector<Intent> failing,
                             const std::string& category, double budgetSeconds, int* replays);

} // namespace soak
