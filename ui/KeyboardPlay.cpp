// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardPlay.cpp: the keyboard's road to the same moves the mouse makes.
#include "ui/KeyboardPlay.h"

#include "puzzle/KeyboardTargets.h"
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
    return block_.data();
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
        case Qt::Key_Escape:
            Cancel();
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
    if (watched == &form_ && (type == QEvent::WindowDeactivate || type == QEvent::Hide)) {
        // The keys that carry a picked-up block go with the active window.
        Cancel();
        return false;
    }
    const bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (type != QEvent::KeyPress && !pressed)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &form_)
        return false;
    if (type == QEvent::KeyPress) {
        emit playerKeyPressed();
        return false;
    }
    // The mouse only ever ends keyboard play, and starts nothing with the same press.
    if (PickedUp()) {
        Cancel();
        return true;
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
    ShowCues();
    targets_ = KeyboardTargets(Table(), IsLying(*block), block->PlacedSpace());
    index_ = 0;
    block_ = block;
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
    // The place shows before the outline stands there.
    form_.ScrollIntoView(TCandidateOutline::Around(place));
    static_cast<TCandidateOutline*>(outline_)->ShowAround(place);
    DescribePickedUp(*block, form_.Blocks, target);
}

void TKeyboardPlay::TellCarried(const QString& before) {
    if (TBlock* block = PickedUp())
        form_.Announce(before + CarriedOver(*block, form_.Blocks, Candidate()));
}

void TKeyboardPlay::Drop() {
    TBlock* block = PickedUp();
    if (!block)
        return;
    const int32_t target = targets_[index_];
    const int index = block->Index;
    // Where it will lie, before the lines the step tells, and before the box of a solve.
    form_.Announce(BlockAccessibleName(*block) + QStringLiteral(", ") +
                   BlockDescriptionOn(*block, target));
    // Let go first, so that a message box the move opens finds nothing half-done.
    dropping_ = true;
    Cancel();
    dropping_ = false;
    if (target == NoSpace)
        form_.Game().SendHome(index);
    else
        form_.Game().Drop(index, target);
}

void TKeyboardPlay::Cancel() {
    TBlock* block = PickedUp();
    if (!block)
        return;
    block_ = nullptr;
    if (outline_)
        outline_->hide();
    DescribeGame(form_.Blocks, form_.Board);
    // Let go without a drop: Escape, Tab, a mouse press, or a step of the game's own.
    if (!dropping_)
        form_.Announce(BlockAccessibleName(*block) + QStringLiteral(" back, ") +
                       BlockAccessibleDescription(*block));
}

void TKeyboardPlay::LetGo(const TBlock* block) {
    if (block && PickedUp() == block)
        Cancel();
}

void TKeyboardPlay::TakeHome(TBlock* block) {
    if (block->PlacedSpace() < 0)
        return;
    ShowCues();
    // The road of a pick-up and a drop on the one place a placed block may go.
    PickUp(block);
    Drop();
}

QRect TKeyboardPlay::TargetRect(const TBlock& block, int32_t target) const {
    if (target == NoSpace)
        return ZoomOf(&form_).Place(
            QRect(block.HomeLeft, block.HomeTop, block.Width(), block.Height()));
    return form_.BoardMap().SpaceOnScreen(Table(), target);
}
