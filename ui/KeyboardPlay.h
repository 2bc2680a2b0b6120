// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardPlay.h: playing the blocks with the keyboard: pick a block up, step an outline between
// the places a mouse drop would take it to, and make there the same move the mouse makes.
#pragma once

#include "puzzle/PuzzleTables.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <vector>

class QKeyEvent;
class QWidget;
class TBlock;
class TForm1;

class TKeyboardPlay : public QObject {
    Q_OBJECT

  public:
    explicit TKeyboardPlay(TForm1& form);
    ~TKeyboardPlay() override;

    // A key on a focused block: true when it was one of keyboard play's.
    bool KeyPress(TBlock* block, QKeyEvent* event);

    // The block picked up, or nullptr at rest.
    TBlock* PickedUp() const;
    // The place the outline shows: a space, or NoSpace for the block's home.
    int32_t Candidate() const;
    // Focus marks show on blocks from the first key of keyboard play on, until the next mouse
    // press on a block or the board, or a new puzzle.
    bool CuesShown() const { return cues_; }
    void HideCues();
    // Lets go of the block where it lies: Escape, a mouse press, the window left, a command.
    void Cancel();
    // The same, if `block` is the one picked up.
    void LetGo(const TBlock* block);

  signals:
    // A key pressed anywhere in the game's window (its dialogs are windows of their own).
    void playerKeyPressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PickUp(TBlock* block);
    void Step(int step);
    // The move on the candidate: the drop on a space, or home.
    void Drop();
    // Tells a reader where the outline stands, after `before`.
    void TellCarried(const QString& before);
    void TakeHome(TBlock* block);
    void ShowCues();
    // The outline's place for `target`, in client pixels at the zoom.
    QRect TargetRect(const TBlock& block, int32_t target) const;
    void MoveToCandidate();
    // The template of the puzzle in play.
    const TemplateTable& Table() const;

    TForm1& form_;
    // The block picked up, null at rest.
    QPointer<TBlock> block_;
    std::vector<int32_t> targets_;
    int index_ = 0;
    bool cues_ = false;
    // Letting go for a drop, which says where the block will lie instead of "back".
    bool dropping_ = false;
    QWidget* outline_ = nullptr; // made at the first pick-up
};
