// SPDX-License-Identifier: GPL-3.0-or-later
// GameDialogs.h: the Help menu's dialogs and the number asked for by Choose Puzzle.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QPlainTextEdit;
class QWidget;

// Read the Board's text whole, where the status bar would cut it: a window beside the game's
// that scrolls when the text is longer than it, with the keyboard in the text so that a screen
// reader reads it from the start. The game's keys work there too; Escape closes it.
class BoardReadingPanel : public QDialog {
    Q_OBJECT

  public:
    explicit BoardReadingPanel(QWidget* parent);
    void SetText(const QString& text);
    QString Text() const;
    QPlainTextEdit* TextBox() const { return text_; }

  private:
    QPlainTextEdit* text_ = nullptr;
};

// The rules, as the How to Play dialog gives them.
QString HowToPlayText();
// The version, where the words come from and under which licences.
QString AboutText();

void ShowHowToPlay(QWidget* parent);
void ShowAbout(QWidget* parent);

// A puzzle number from FirstPuzzleNumber to LastPuzzleNumber, `current` offered first; nothing
// when the player cancels.
std::optional<int32_t> AskPuzzleNumber(QWidget* parent, int32_t current);
