// SPDX-License-Identifier: GPL-3.0-or-later
// Looks.cpp: the colour tables of the four looks.
#include "ui/Looks.h"

namespace {

// The window's form names the system colours of the usual light scheme, which are Fusion's,
// and its own pale yellow text box (RGB 255, 255, 221), its blue link and black outlines.
constexpr LookColours LightColours{
    0xffefefef, 0xffffffff, 0xff000000,                         // face, window, text
    0xffffffff, 0xffcacaca, 0xff9f9f9f, 0xffb8b8b8, 0xff767676, // edges
    0xff308cc6, 0xffffffff,                                     // highlight
    0xffbebebe, 0xff919191, 0xffbebebe, 0xffb1b1b1,             // disabled
    0xfff7f7f7, 0xffffffdc, 0xff000000,                         // alternate, tool tips
    0xff000000, 0xff000000, 0xffffffff,                         // outline, letter, its box
    0xffffffdd, 0xff000000, 0xff0000ff,                         // note, its text, link
};

// Dark grey rather than black, as desktops' dark schemes are; the highlight is light enough
// to stand out from the face as an outline and to carry black text.
constexpr LookColours DarkColours{
    0xff2b2b2b, 0xff1d1d1d, 0xffececec,
    0xff5a5a5a, 0xff444444, 0xff141414, 0xff8a8a8a, 0xff000000,
    0xff78aeed, 0xff000000,
    0xff8c8c8c, 0xff4f5f73, 0xff303030, 0xff202020,
    0xff262626, 0xff3a3a3a, 0xffececec,
    0xffb4b4b4, 0xffececec, 0xff1d1d1d,
    0xff38341f, 0xfff4efd4, 0xff8ab4f8,
};

// Black on white and white on black, with the edges drawn in the text's colour.
constexpr LookColours HighContrastLightColours{
    0xffffffff, 0xffffffff, 0xff000000,
    0xffffffff, 0xff000000, 0xff000000, 0xff000000, 0xff000000,
    0xff00007f, 0xffffffff,
    0xff595959, 0xff595959, 0xff595959, 0xff595959,
    0xffffffff, 0xffffffff, 0xff000000,
    0xff000000, 0xff000000, 0xffffffff,
    0xffffffff, 0xff000000, 0xff00007f,
};

constexpr LookColours HighContrastDarkColours{
    0xff000000, 0xff000000, 0xffffffff,
    0xff000000, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff,
    0xff1aebff, 0xff000000,
    0xffa6a6a6, 0xffa6a6a6, 0xffa6a6a6, 0xffa6a6a6,
    0xff000000, 0xff000000, 0xffffffff,
    0xffffffff, 0xffffffff, 0xff000000,
    0xff000000, 0xffffffff, 0xffffff00,
};

} // namespace

const LookColours& ColoursOf(Look look) {
    switch (look) {
    case Look::Dark:
        return DarkColours;
    case Look::HighContrastLight:
        return HighContrastLightColours;
    case Look::HighContrastDark:
        return HighContrastDarkColours;
    case Look::Light:
        break;
    }
    return LightColours;
}

QPalette PaletteOf(Look look) {
    const LookColours& c = ColoursOf(look);
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        const auto set = [&](QPalette::ColorRole role, QRgb rgb) {
            palette.setColor(group, role, QColor::fromRgba(rgb));
        };
        set(QPalette::Window, c.Face);
        set(QPalette::Button, c.Face);
        set(QPalette::Base, off ? c.Face : c.Window);
        set(QPalette::WindowText, off ? c.DisabledText : c.Text);
        set(QPalette::Text, off ? c.DisabledText : c.Text);
        set(QPalette::ButtonText, off ? c.DisabledText : c.Text);
        set(QPalette::BrightText, look == Look::Light ? 0xffffffff : c.Text);
        set(QPalette::Light, c.Light);
        set(QPalette::Midlight, c.Midlight);
        set(QPalette::Dark, off ? c.DisabledDark : c.Dark);
        set(QPalette::Mid, c.Mid);
        set(QPalette::Shadow, off ? c.DisabledShadow : c.Shadow);
        set(QPalette::Highlight, off ? c.DisabledHighlight : c.Highlight);
        set(QPalette::HighlightedText, c.HighlightedText);
        set(QPalette::Link, c.Link);
        set(QPalette::LinkVisited, look == Look::Light ? 0xffff00ff : c.Link);
        set(QPalette::AlternateBase, c.AlternateBase);
        set(QPalette::ToolTipBase, c.ToolTipBase);
        set(QPalette::ToolTipText, c.ToolTipText);
        // Half the text's strength, as Qt's own placeholder.
        QColor placeholder = QColor::fromRgba(c.Text);
        placeholder.setAlpha(128);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    return palette;
}

QString NameOf(Look look) {
    switch (look) {
    case Look::Dark:
        return QStringLiteral("Dark");
    case Look::HighContrastLight:
        return QStringLiteral("High Contrast Light");
    case Look::HighContrastDark:
        return QStringLiteral("High Contrast Dark");
    case Look::Light:
        break;
    }
    return QStringLiteral("Light");
}

Look LookOf(Appearance appearance, const DesktopWish& wish) {
    switch (appearance) {
    case Appearance::Light:
        return Look::Light;
    case Appearance::Dark:
        return Look::Dark;
    case Appearance::HighContrast:
        return wish.Dark ? Look::HighContrastDark : Look::HighContrastLight;
    case Appearance::FollowDesktop:
        break;
    }
    if (wish.HighContrast)
        return wish.Dark ? Look::HighContrastDark : Look::HighContrastLight;
    return wish.Dark ? Look::Dark : Look::Light;
}

QString KeyOf(Appearance appearance) {
    switch (appearance) {
    case Appearance::Light:
        return QStringLiteral("light");
    case Appearance::Dark:
        return QStringLiteral("dark");
    case Appearance::HighContrast:
        return QStringLiteral("highContrast");
    case Appearance::FollowDesktop:
        break;
    }
    return QStringLiteral("desktop");
}

Appearance AppearanceOfKey(const QString& key) {
    for (Appearance a : AllAppearances)
        if (KeyOf(a) == key)
            return a;
    return Appearance::FollowDesktop;
}

QString MenuTextOf(Appearance appearance) {
    switch (appearance) {
    case Appearance::Light:
        return QStringLiteral("&Light");
    case Appearance::Dark:
        return QStringLiteral("&Dark");
    case Appearance::HighContrast:
        return QStringLiteral("&High Contrast");
    case Appearance::FollowDesktop:
        break;
    }
    return QStringLiteral("&Follow the Desktop");
}
