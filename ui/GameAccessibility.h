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
// and told to readers at each change of its text; a paragraph, where its window's description
// tells it already (a reader speaks a window's labels instead of its description).
void MakeFigure(QLabel* label, const QString& caption, bool paragraph = false);
// A caption that a figure already reads: hidden from readers, so that it is heard once.
void HideFromReaders(QLabel* caption);
// A line of text that a window's description already tells as it opens: read as a paragraph,
// which a reader does not speak again among the window's labels.
void MakeParagraph(QLabel* label);

// "O B": a block's letters apart, as its name and the history's steps spell them.
QString SpacedLetters(const TBlock& block);
// "Block O B": the letters apart, so that a reader spells them; "Block, hidden" while the game is
// paused, as the eye sees it.
QString BlockAccessibleName(const TBlock& block);
// "lying, at home", "standing, on the template", ..., and while paused ", the game is paused".
QString BlockAccessibleDescription(const TBlock& block);
// The same, as `block` will read on `space` (NoSpace: at home).
QString BlockDescriptionOn(const TBlock& block, int32_t space);
// "9 lines: 4 across, 5 down; 3 of 8 spaces filled"
QString BoardAccessibleDescription(const BlockList<TBlock>& blocks);

// Brings every name and description up to date after a move; readers are told only of the ones
// that changed.
void DescribeGame(const BlockList<TBlock>& blocks, QWidget* board);

// Where the outline of `block`, carried with the keys, stands: "over row 2, columns 1 and 2,
// free", "over row 1, columns 4 and 5, taken by E D", "over its home".
QString CarriedOver(const TBlock& block, const BlockList<TBlock>& blocks, int32_t candidate);

// While `block` is picked up with the keys: where its outline stands, as a reader says it
// ("lying, at home, picked up, over row 2, columns 1 and 2, free").
void DescribePickedUp(TBlock& block, const BlockList<TBlock>& blocks, int32_t candidate);
