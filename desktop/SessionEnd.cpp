// SPDX-License-Identifier: GPL-3.0-or-later
// SessionEnd.cpp: SIGTERM, SIGHUP and SIGINT woken into the event loop through a pipe, the
// session manager's commit, and the exit Qt takes when the X connection breaks.
#include "desktop/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <utility>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// What the exit still owes the game, until the program reaches its own end.
std::function<void()> lastWords;

void AtExit() {
    // Qt ends the program with exit() when the X server goes away: the event loop never
    // returns, but the window and the game's owner are still there.
    if (auto last = std::exchange(lastWords, nullptr))
        last();
}

#ifndef _WIN32
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    // Only what is safe in a signal handler: one byte, which the event loop wakes to.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}
#endif

} // namespace

SessionEnd::SessionEnd(std::function<void()> close, std::function<void()> save,
                       std::function<void()> last, QObject* parent)
    : QObject(parent), close_(std::move(close)), save_(std::move(save)) {
    lastWords = std::move(last);
    static const bool registered = std::atexit(AtExit) == 0;
    (void)registered;
#ifndef _WIN32
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        signalPipe[0] = signalPipe[1] = -1;
    if (signalPipe[0] >= 0) {
        for (int end : signalPipe)
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::Signalled);
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(signal, &action, nullptr);
    }
#endif
#if QT_CONFIG(sessionmanager)
    // The session may end the program right after this, without a close.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { save_(); });
#endif
}

SessionEnd::~SessionEnd() {
#ifndef _WIN32
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
#endif
}

void SessionEnd::Ended() {
    lastWords = nullptr;
}

void SessionEnd::Signalled() {
#ifndef _WIN32
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
#endif
    // Once: a second signal while the close runs changes nothing.
    if (auto close = std::exchange(close_, nullptr))
        close();
}
