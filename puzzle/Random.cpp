// SPDX-License-Identifier: GPL-3.0-or-later
// Random.cpp: the program-wide generator and its seeding from the clock.
#include "Random.h"

#include <chrono>

RandomSource& ProgramRandom() {
    static RandomSource source(0);
    return source;
}

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    ProgramRandom().Seed(static_cast<uint64_t>(ticks));
}
