// SPDX-License-Identifier: GPL-3.0-or-later
// U_WendlowLooks.cpp: Settings > Appearance, the look kept between runs, and the look put on
// the window: the application's palette and the game's own colours from the look's table.
#include "ui/U_Wendlow.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>

void TForm1::CreateAppearanceActions() {
    AppearanceGroup = new QActionGroup(this);
    for (Appearance appearance : AllAppearances) {
        auto* action = new QAction(MenuTextOf(appearance), this);
        action->setCheckable(true);
        action->setChecked(appearance == appearance_);
        action->setObjectName(QStringLiteral("Appearance_") + KeyOf(appearance));
        AppearanceGroup->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, appearance] { ChooseAppearance(appearance); });
    }
}

QMenu* TForm1::CreateAppearanceMenu() {
    auto* menu = new QMenu(QStringLiteral("&Appearance"), this);
    menu->addActions(AppearanceGroup->actions());
    menu->setFont(QApplication::font(menu));
    return menu;
}

void TForm1::ReadKeptAppearance() {
    appearance_ = AppearanceOfKey(game_->SavedAppearance());
    AppearanceGroup->actions().at(static_cast<int>(appearance_))->setChecked(true);
    ShowLook();
}

void TForm1::ChooseAppearance(Appearance appearance) {
    appearance_ = appearance;
    AppearanceGroup->actions().at(static_cast<int>(appearance))->setChecked(true);
    game_->SaveAppearance(KeyOf(appearance));
    ShowLook();
    QString said = QStringLiteral("Appearance: ") + NameOf(look_);
    if (appearance == Appearance::FollowDesktop)
        said += QStringLiteral(", following the desktop");
    Say(said);
}

void TForm1::SetDesktopWish(const DesktopWish& wish) {
    if (wish == desktopWish_)
        return;
    desktopWish_ = wish;
    if (LookOf(appearance_, wish) == look_)
        return;
    ShowLook();
    // Before the window shows, the look is simply the one it opens in.
    if (isVisible())
        Say(QStringLiteral("Appearance: ") + NameOf(look_) +
            QStringLiteral(", as the desktop asks"));
}

void TForm1::ShowLook() {
    look_ = LookOf(appearance_, desktopWish_);
    QApplication::setPalette(PaletteOf(look_));
    // The system colours the form names follow the palette; its own colours come from the
    // table, which gives the form's in the light look.
    ApplyDesignedColours();
    const LookColours& c = Colours();
    QPalette note = Memo1->palette();
    note.setColor(QPalette::Base, QColor::fromRgba(c.Note));
    Memo1->setPalette(note);
    SetFontColor(Memo1, QColor::fromRgba(c.NoteText));
    SetFontColor(StaticText1, QColor::fromRgba(c.Link));
    for (TBlock* block : Blocks) {
        if (!block)
            continue;
        SetFontColor(block, QColor::fromRgba(c.Letter));
        block->Canvas().SetFontColor(QColor::fromRgba(c.Letter));
        block->Canvas().Brush().Color = QColor::fromRgba(c.LetterBox);
        block->viewport()->update();
    }
    Board->viewport()->update();
    emit LookChanged(look_);
}
