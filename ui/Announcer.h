// SPDX-License-Identifier: GPL-3.0-or-later
// Announcer.h: what the game tells a screen reader unasked, as each step is made.
#pragma once

#include <QString>
#include <QWidget>

enum class Urgency {
    Polite,   // after what the reader is saying
    Assertive // at once: the puzzle solved
};

// A reader speaks the object in focus and announcements, not a change of a name elsewhere. What
// one step says is handed to the screen reader as one announcement: where Qt has no announcement
// event, through one object of the notification role that is shown again for each message, which
// readers speak as it shows; on Windows UI Automation's notification as well.
class TAnnouncer : public QWidget {
    Q_OBJECT

  public:
    explicit TAnnouncer(QWidget* window);

    // Said once the step that says it is over: what one step says, in one or several parts, is
    // one announcement, `first` ones before the rest. Nothing is said while the window is not
    // shown.
    void Announce(const QString& text, Urgency urgency = Urgency::Polite, bool first = false);
    // What the step has said so far, said now: before a box that a reader speaks.
    void Flush();
    // The last message announced: what the notification object reads.
    QString Text() const { return text_; }

  signals:
    // A message handed to screen readers, whether one listens or not.
    void announced(const QString& text);

  protected:
    void paintEvent(QPaintEvent*) override {}

  private:
    QStringList pending_;
    Urgency urgency_ = Urgency::Polite;
    QString text_;
};
