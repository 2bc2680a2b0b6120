// SPDX-License-Identifier: GPL-3.0-or-later
// Random.h: the program's one pseudo-random generator; the hint is its only user.
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : engine_(seed) {}
    // An integer in 0..n-1, each value equally likely (no modulo bias); n must be at least 1.
    int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    void Seed(uint64_t seed) { engine_.seed(seed); }
    int operator()(int n) { return Draw(n); }

private:
    std::mt19937_64 engine_;
};

// The generator shared by the whole program.
RandomSource& ProgramRandom();

// Seeds ProgramRandom() from the high-resolution clock. Start-up calls it once, before the
// window exists; nothing seeds it again.
void Randomize();
