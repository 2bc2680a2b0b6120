// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardPlay.cpp: the keyboard's road to the same drops the mouse makes.
#include "ui/KeyboardPlay.h"

#include "platform/DragDrop.h"
#include "puzzle/KeyboardPlay.h"
#include "ui/GameAccessibility.h"
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The candidate's outline: drawn over everything, seen through everywhere else, and never in
// the mouse's or the focus's way.
class TCandidateOutline : public QWidget {
  public:
    explicit TCandidateOutline(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    static QRect Around(const QRect& target) {
        return target.adjusted(-Margin, -Margin, Margin, Margin);
    }
    void ShowAround(const QRect& target) {
        setGeometry(Around(target));
        raise();
        show();
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight), Margin);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(Margin / 2.0, Margin / 2.0, -Margin / 2.0,
                                                 -Margin / 2.0));
    }

  private:
    static constexpr int Margin = 3;
};

bool IsLying(const TBlock& block) {
    return block.RowCount() == 1;
}

} // namespace

TKeyboardPlay::TKeyboardPlay(TForm1& form) : QObject(&form), form_(form) {
    // Presses reach the blocks' and the board's own viewports; the application sees them all.
    qApp->installEventFilter(this);
}

TKeyboardPlay::~TKeyboardPlay() = default;

TBlock* TKeyboardPlay::PickedUp() const {
    return drag_ ? block_.data() : nullptr;
}

int32_t TKeyboardPlay::Candidate() const {
    return PickedUp() ? targets_[index_] : NoSpace;
}

bool TKeyboardPlay::KeyPress(TBlock* block, QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (PickedUp() == block) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            Step(-1);
            TellCarried(QString());
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            Step(+1);
            TellCarried(QString());
            return true;
        case Qt::Key_Space:
            return true;
        default:
            if (enter) {
                Drop();
                return true;
            }
            return false;
        }
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key == Qt::Key_Space || enter) {
        PickUp(block);
        TellCarried(BlockAccessibleName(*block) + QStringLiteral(" picked up, "));
        return true;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        TakeHome(block);
        return true;
    }
    return false;
}

const TemplateTable& TKeyboardPlay::Table() const {
    return form_.Session().CurrentPuzzle().Template;
}

void TKeyboardPlay::ShowCues() {
    if (cues_)
        return;
    cues_ = true;
    for (TBlock* b : form_.Blocks)
        if (b->hasFocus())
            b->viewport()->update();
}

void TKeyboardPlay::HideCues() {
    if (!cues_)
        return;
    cues_ = false;
    for (TBlock* b : form_.Blocks)
        if (b)
            b->viewport()->update();
}

bool TKeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &form_)
        return false;
    if (type == QEvent::KeyPress) {
        emit playerKeyPressed();
        return false;
    }
    // What the pointer is over, whichever widget the press was sent to first.
    const auto* press = static_cast<QMouseEvent*>(event);
    QWidget* hit = form_.childAt(form_.mapFromGlobal(press->globalPosition().toPoint()));
    const auto within = [hit](QWidget* w) { return w && hit && (w == hit || w->isAncestorOf(hit)); };
    bool onPlay = within(form_.Board);
    for (TBlock* b : form_.Blocks)
        onPlay = onPlay || within(b);
    if (onPlay)
        HideCues();
    return false;
}

void TKeyboardPlay::PickUp(TBlock* block) {
    // A mouse drag that runs holds the keyboard; none can run here, but a stale one would win.
    if (IsDragging())
        return;
    ShowCues();
    targets_ = KeyboardTargets(Table(), IsLying(*block), block->PlacedSpace);
    index_ = 0;
    block_ = block;
    drag_ = TDragObject::BeginFromKeys(block, block->viewport());
    if (!drag_)
        return;
    connect(drag_, &TDragObject::Ended, this, &TKeyboardPlay::OnDragEnded);
    if (!outline_)
        outline_ = new TCandidateOutline(form_.Client());
    MoveToCandidate();
}

void TKeyboardPlay::Step(int step) {
    index_ = StepTarget(index_, static_cast<int>(targets_.size()), step);
    MoveToCandidate();
}

void TKeyboardPlay::MoveToCandidate() {
    TBlock* block = PickedUp();
    if (!block)
        return;
    const int32_t target = targets_[index_];
    const QRect place = TargetRect(*block, target);
    // The drag finds its target only at a point that shows, as the mouse does.
    form_.ScrollIntoView(TCandidateOutline::Around(place));
    const QPointer<TDragObject> drag = drag_;
    drag->MoveTo(TargetPoint(*block, target));
    if (!drag)
        return;
    static_cast<TCandidateOutline*>(outline_)->ShowAround(place);
    DescribePickedUp(*block, form_.Blocks, target);
}

void TKeyboardPlay::TellCarried(const QString& before) {
    if (TBlock* block = PickedUp())
        form_.Announce(before + CarriedOver(*block, form_.Blocks, Candidate()));
}

void TKeyboardPlay::Drop() {
    // Aimed afresh: the window may have been resized or scrolled since the last step.
    MoveToCandidate();
    TDragObject* drag = drag_;
    if (!drag)
        return;
    // Where it will lie, before the lines the step tells, and before the box of a solve: a
    // mouse drop on each place keyboard play visits is taken.
    form_.Announce(BlockAccessibleName(*block_) + QStringLiteral(", ") +
                   BlockDescriptionOn(*block_, Candidate()));
    dropping_ = true;
    drag->Finish(true);
    dropping_ = false;
}

void TKeyboardPlay::Cancel() {
    if (TDragObject* drag = drag_)
        drag->Cancel();
}

void TKeyboardPlay::LetGo(const TBlock* block) {
    if (block && PickedUp() == block)
        Cancel();
}

void TKeyboardPlay::TakeHome(TBlock* block) {
    if (block->PlacedSpace < 0 || IsDragging())
        return;
    ShowCues();
    // The road of a pick-up and a drop on the one place a placed block may go.
    PickUp(block);
    Drop();
}

void TKeyboardPlay::OnDragEnded() {
    // The ended drag object is deleted only later, from the event loop.
    drag_ = nullptr;
    if (outline_)
        outline_->hide();
    if (block_)
        DescribeGame(form_.Blocks, form_.Board);
    // Let go without a drop: Escape, Tab, or a step of the game's own.
    if (block_ && !dropping_)
        form_.Announce(BlockAccessibleName(*block_) + QStringLiteral(" back, ") +
                       BlockAccessibleDescription(*block_));
}

QPoint TKeyboardPlay::TargetPoint(const TBlock& block, int32_t target) const {
    QWidget* form = &form_;
    QWidget* client = form_.Client();
    // The game's figures are the design's; the window's pixels are zoomed.
    const TZoom zoom = ZoomOf(form);
    if (target == NoSpace) {
        const QRect home = TargetRect(block, target);
        return client->mapTo(form, home.topLeft() + QPoint(home.width() / 2, home.height() / 2));
    }
    TStringGrid* board = form_.Board;
    QWidget* cells = board->viewport();
    const PixelPoint middle = KeyboardDropPoint(*board, Table(), target);
    const QPoint preferred = cells->mapTo(form, zoom.ToDevice(QPoint(middle.X, middle.Y)));
    if (DragTargetAt(form, client, preferred) == board)
        return preferred;
    // A block lying on the space covers its middle; a mouse drop there takes the pixels it
    // leaves bare, and so does the keyboard.
    for (Cell c : SpaceCellsOf(Table(), target)) {
        const QRect r = zoom.Span(board->CellRect(c.Col, c.Row).ToQRect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QPoint at = cells->mapTo(form, QPoint(x, y));
                if (DragTargetAt(form, client, at) == board)
                    return at;
            }
    }
    return preferred;
}

QRect TKeyboardPlay::TargetRect(const TBlock& block, int32_t target) const {
    const TZoom zoom = ZoomOf(&form_);
    if (target == NoSpace)
        return zoom.Place(QRect(block.HomeLeft, block.HomeTop, block.Width(), block.Height()));
    TStringGrid* board = form_.Board;
    const auto [first, second] = SpaceCellsOf(Table(), target);
    const QRect cells = zoom.Span(board->CellRect(first.Col, first.Row).ToQRect().united(
        board->CellRect(second.Col, second.Row).ToQRect()));
    return QRect(board->viewport()->mapTo(form_.Client(), cells.topLeft()), cells.size());
}
