// SPDX-License-Identifier: GPL-3.0-or-later
// PortableRandom.h: draws that follow from their seed alone, the same with every compiler and
// standard library, for puzzles that are known by their number.
#pragma once

#include <cstdint>
#include <random>

class PortableRandom {
  public:
    explicit PortableRandom(uint64_t seed) : engine_(seed) {}

    // An integer in 0..n-1, each value equally likely; n must be at least 1. The standard fixes
    // mt19937_64's output but not what its distributions make of it, so the range is cut here:
    // the 2^64 mod n lowest outputs are drawn again, and the rest fall evenly on the n values.
    uint64_t Below(uint64_t n) {
        const uint64_t redrawn = (0 - n) % n;
        for (;;) {
            const uint64_t x = engine_();
            if (x >= redrawn)
                return x % n;
        }
    }

  private:
    std::mt19937_64 engine_;
};
