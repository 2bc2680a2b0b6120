// SPDX-License-Identifier: GPL-3.0-or-later
// OutlineProbe.h: the pixel that start-up is timed to, in window pixels.
#pragma once

// The first pixel of the board's first outline: the board at (472, 224) in the window, the
// outline's corner at (154, 2) on the board. The game paints it black; so does the baseline that
// paints a line of text.
constexpr int OutlineProbeX = 472 + 154;
constexpr int OutlineProbeY = 224 + 2;
// Bare window above the board, in the window's colour in the game and in the baseline alike.
constexpr int OutlineProbeAboveY = 224 - 9;
// The game's menu bar pushes its designed area down by its height, which the desktop's font
// decides; the probe is looked for that far lower at most.
constexpr int OutlineProbeMaxShift = 120;
