// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardTargets.cpp: the places keyboard play offers a block, in the arrow keys' order.
#include "KeyboardTargets.h"

#include <algorithm>

// Picks the spaces a block can be moved to, puts them in visiting order and steps an index around
// such a list. A block already on a space gets a one-entry list.
std::vector<int32_t> KeyboardTargets(const TemplateTable& table, bool lying, int32_t placedSpace) {
    if (placedSpace >= 0)
        return {NoSpace};
    std::vector<int32_t> spaces;
    // Space numbers below HorizontalBlockCount are the lying ones, so comparing that test with
    // `lying` keeps one direction's spaces.
    for (int32_t space = 0; space < BlockCount; ++space)
        if ((space < HorizontalBlockCount) == lying)
            spaces.push_back(space);
    std::stable_sort(spaces.begin(), spaces.end(), [&table](int32_t a, int32_t b) {
        const Cell ca = FirstCellOfSpace(table, a);
        const Cell cb = FirstCellOfSpace(table, b);
        return ca.Row != cb.Row ? ca.Row < cb.Row : ca.Col < cb.Col;
    });
    return spaces;
}

std::vector<int32_t> KeyboardTargets(bool lying, int32_t placedSpace) {
    return KeyboardTargets(BuiltInTemplate, lying, placedSpace);
}

std::array<Cell, 2> SpaceCellsOf(const TemplateTable& table, int32_t space) {
    const Cell first = FirstCellOfSpace(table, space);
    return {first, IsVerticalForDrop(space) ? Cell{first.Col, first.Row + 1}
                                           : Cell{first.Col + 1, first.Row}};
}

std::array<Cell, 2> SpaceCellsOf(int32_t space) {
    return SpaceCellsOf(BuiltInTemplate, space);
}

int StepTarget(int index, int count, int step) {
    if (count <= 0)
        return 0;
    // In C++ % keeps the dividend's sign, hence the second addition: index 0, step -1, count 4
    // gives -1, then 3.
    return ((index + step) % count + count) % count;
}
