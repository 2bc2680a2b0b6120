// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardTargets.h: where a block picked up with the keyboard can go, in the order the arrow keys
// visit the places.
#pragma once

#include "PuzzleTables.h"

#include <array>
#include <cstdint>
#include <vector>

// The two cells of a space of `table`, first then second.
std::array<Cell, 2> SpaceCellsOf(const TemplateTable& table, int32_t space);
std::array<Cell, 2> SpaceCellsOf(int32_t space);

// The places a mouse drop would take the block to: a block at home goes on any space of its
// direction, free or taken (the drop test does not look); a block on the template only home
// (NoSpace), as the window background takes it. Spaces come in reading order of their first
// cells: row by row, left to right.
// On `table`, or on the built-in template.
std::vector<int32_t> KeyboardTargets(const TemplateTable& table, bool lying, int32_t placedSpace);
std::vector<int32_t> KeyboardTargets(bool lying, int32_t placedSpace);

// The place `step` places on from `index` among `count`, wrapping at both ends.
int StepTarget(int index, int count, int step);
