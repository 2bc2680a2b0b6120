// SPDX-License-Identifier: GPL-3.0-or-later
// Looks.h: the game's four looks, each one table of every colour the game draws, and the
// appearance the player chooses, which picks a look from the desktop's wish or by itself.
#pragma once

#include "desktop/DesktopAppearance.h"

#include <QColor>
#include <QPalette>
#include <QString>

// The light look first: at 100 % it is the window as its form lays it out, pixel for pixel.
enum class Look { Light, Dark, HighContrastLight, HighContrastDark };
constexpr Look AllLooks[] = {Look::Light, Look::Dark, Look::HighContrastLight,
                             Look::HighContrastDark};

struct LookColours {
    // The system colours the form names: the button face (the window, the buttons, blank
    // board cells, the status bar), the window colour (the board's and blocks' ground, the
    // second text box) and the window text.
    QRgb Face;
    QRgb Window;
    QRgb Text;
    // The raised and sunken edges around the text boxes and the blocks.
    QRgb Light;
    QRgb Midlight;
    QRgb Dark;
    QRgb Mid;
    QRgb Shadow;
    // The keyboard's outline of the block in hand, a chosen day in the archive, the bars of
    // Statistics, a selected menu item; and the text on them.
    QRgb Highlight;
    QRgb HighlightedText;
    // What cannot be chosen: a day with no puzzle, a greyed command.
    QRgb DisabledText;
    QRgb DisabledHighlight;
    QRgb DisabledDark;
    QRgb DisabledShadow;
    QRgb AlternateBase;
    QRgb ToolTipBase;
    QRgb ToolTipText;
    // The game's own colours: the board's outlines, the letters and the box each one is
    // written on, the first text box and its text, and the link line.
    QRgb Outline;
    QRgb Letter;
    QRgb LetterBox;
    QRgb Note;
    QRgb NoteText;
    QRgb Link;
};

const LookColours& ColoursOf(Look look);
// The palette of the look, for everything Qt draws around the game.
QPalette PaletteOf(Look look);
QString NameOf(Look look);

// Settings > Appearance: the desktop's wish by default, or one look whatever it says; high
// contrast is light or dark as the desktop is.
enum class Appearance { FollowDesktop, Light, Dark, HighContrast };
constexpr Appearance AllAppearances[] = {Appearance::FollowDesktop, Appearance::Light,
                                         Appearance::Dark, Appearance::HighContrast};

Look LookOf(Appearance appearance, const DesktopWish& wish);
// The word the settings keep, and back; anything else, a hand-edited file's too, follows the
// desktop.
QString KeyOf(Appearance appearance);
Appearance AppearanceOfKey(const QString& key);
// The menu's text, with its mnemonic.
QString MenuTextOf(Appearance appearance);
