// SPDX-License-Identifier: GPL-3.0-or-later
// GameAccessibility.h: what a screen reader hears of the board, the blocks and the link line.
#pragma once

#include "puzzle/Moves.h"

#include <QString>

class QLabel;
class QWidget;
class TBlock;

// Gives the blocks, the board and the link line their roles (the link line also its action).
// Safe to call more than once.
void InstallGameAccessibility();

// Makes `label` read as its caption with what it shows ("Time: 2:14"), the name a reader hears,
// and told to readers at each change of its text.
void MakeFigure(QLabel* label, const QString& caption);

// "O B": a block's letters apart, as its name and the history's steps spell them.
QString SpacedLetters(const TBlock& block);
// "Block O B": the letters apart, so that a reader spells them; "Block, hidden" while the game is
// paused, as the eye sees it.
QString BlockAccessibleName(const TBlock& block);
// "lying, at home", "standing, on the template", ..., and while paused ", the game is paused".
QString BlockAccessibleDescription(const TBlock& block);
// "3 of 8 spaces filled"
QString BoardAccessibleDescription(const BlockList<TBlock>& blocks);

// Brings every name and description up to date after a move; readers are told only of the ones
// that changed.
void DescribeGame(const BlockList<TBlock>& blocks, QWidget* board);

// While `block` is picked up with the keys: where its outline stands, as a reader says it
// ("lying, at home, picked up, over row 2, columns 1 and 2, free").
void DescribePickedUp(TBlock& block, const BlockList<TBlock>& blocks, int32_t candidate);
