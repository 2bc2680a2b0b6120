// SPDX-License-Identifier: GPL-3.0-or-later
// Templates.h: every template the board can hold: sixteen of its cells whose every line of two
// or more is a word of three to five letters, tiled by four lying and four standing spaces.
#pragma once

#include "PuzzleTables.h"

#include <vector>

// Every such template, each once (mirror images are templates of their own), in the order of
// their texts (TemplateText). In each, the lying spaces are numbered 0-3 and the standing ones
// 4-7 in reading order of their first cells, as the built-in template numbers its own.
std::vector<TemplateTable> FindTemplates();

// How many sets of cells FindTemplates() tiles: the patterns its templates come in.
int CountCellPatterns();
