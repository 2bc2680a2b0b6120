// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleCount.h: how many puzzles the word files allow. Made by wendlow_index_puzzles
// (scripts/make-wordlist.sh) from words.txt and more-words.txt; do not edit.
#pragma once

#include <cstdint>

constexpr int32_t ShippedPuzzleCount = 120859;
