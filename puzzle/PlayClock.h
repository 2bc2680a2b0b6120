// SPDX-License-Identifier: GPL-3.0-or-later
// PlayClock.h: the time a game has been played: it counts only while it is told to run.
#pragma once

#include <algorithm>
#include <cstdint>

class PlayClock {
  public:
    // From `nowMs` on the clock counts or not; telling it what it already does changes nothing.
    void Run(bool running, int64_t nowMs) {
        if (running == running_)
            return;
        if (running)
            since_ = nowMs;
        else
            elapsed_ += std::max<int64_t>(0, nowMs - since_);
        running_ = running;
    }
    bool Running() const { return running_; }
    int64_t ElapsedMs(int64_t nowMs) const {
        return elapsed_ + (running_ ? std::max<int64_t>(0, nowMs - since_) : 0);
    }
    void Reset() { *this = PlayClock(); }
    // A clock that has counted `elapsedMs` and stands still, as a saved game brings it back.
    static PlayClock Stopped(int64_t elapsedMs) {
        PlayClock clock;
        clock.elapsed_ = std::max<int64_t>(0, elapsedMs);
        return clock;
    }

  private:
    bool running_ = false;
    int64_t since_ = 0;
    int64_t elapsed_ = 0;
};
