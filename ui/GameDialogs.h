// SPDX-License-Identifier: GPL-3.0-or-later
// GameDialogs.h: the Help menu's dialogs and the number asked for by Choose Puzzle.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

// The rules, as the How to Play dialog gives them.
QString HowToPlayText();
// The version, where the words come from and under which licences.
QString AboutText();

void ShowHowToPlay(QWidget* parent);
void ShowAbout(QWidget* parent);

// A puzzle number from FirstPuzzleNumber to LastPuzzleNumber, `current` offered first; nothing
// when the player cancels.
std::optional<int32_t> AskPuzzleNumber(QWidget* parent, int32_t current);
