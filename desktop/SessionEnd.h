// SPDX-License-Identifier: GPL-3.0-or-later
// SessionEnd.h: the ends a desktop gives a program other than its window's close (a logout's
// signal, the session manager's request to save, the display gone), brought to the close.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class SessionEnd : public QObject {
    Q_OBJECT

  public:
    // `close` ends the program as its window's close does, on the thread of the event loop;
    // `save` keeps what would be lost should the session end the program next, waiting for it
    // within a deadline; `last` is that and the end of keeping, for a program that is ending
    // outside its event loop (the X server gone: Qt ends the program from inside it). Each is
    // called from the event loop's thread.
    SessionEnd(std::function<void()> close, std::function<void()> save, std::function<void()> last,
               QObject* parent = nullptr);
    ~SessionEnd() override;

    // The program has come to its own end: nothing more to do at the exit.
    void Ended();

  private:
    void Signalled();

    std::function<void()> close_;
    std::function<void()> save_;
    QSocketNotifier* notifier_ = nullptr;
};
