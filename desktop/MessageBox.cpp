// SPDX-License-Identifier: GPL-3.0-or-later
// MessageBox.cpp: the simple modal message box and the application title that labels it.
#include "desktop/MessageBox.h"

#include "platform/TForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

// A message box that stands in the middle of the screen rather than over its parent.
class CentredMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        // The base class fixes the box's size here; only then can it be centred.
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            move(CentredPosition(screen(), frameGeometry().size()));
    }
};

} // namespace

QString FileNameOfPath(const QString& path) {
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString ApplicationTitleFromPath(const QString& path) {
    QString name = FileNameOfPath(path);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void SetApplicationTitle(const QString& title) {
    QCoreApplication::setApplicationName(title);
}

QString ApplicationTitle() {
    return QCoreApplication::applicationName();
}

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

namespace {

// The box every message of the game is shown in, before its text and buttons.
void Frame(CentredMessageBox& box) {
    // A fixed dialog frame: title and close box, no minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(ApplicationTitle());
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
}

void Show(QWidget* owner, const QString& text, bool selectable) {
    if (Hook()) {
        Hook()(ApplicationTitle(), text);
        return;
    }
    CentredMessageBox box(owner ? owner->window() : nullptr);
    Frame(box);
    box.setText(text);
    // Otherwise the style's own choice, as every box of the desktop.
    if (selectable)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

bool AskToRetry(QWidget* owner, const QString& text) {
    if (Hook()) {
        Hook()(ApplicationTitle(), text);
        return false;
    }
    CentredMessageBox box(owner ? owner->window() : nullptr);
    Frame(box);
    box.setText(text);
    QPushButton* retry = box.addButton(QStringLiteral("Retry"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == retry;
}

void ShowMessage(QWidget* owner, const QString& text) {
    Show(owner, text, false);
}

void ShowSelectableMessage(QWidget* owner, const QString& text) {
    Show(owner, text, true);
}
