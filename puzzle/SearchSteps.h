// SPDX-License-Identifier: GPL-3.0-or-later
// SearchSteps.h: small steps the puzzle searches share: the lowest set bit of a word of a bit
// set, and the k-th ordering of four blocks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#if defined(_MSC_VER)
#include <intrin.h>
#endif

// The index of the lowest set bit; `bits` must not be 0.
inline int LowestBit(uint64_t bits) {
#if defined(_MSC_VER)
    unsigned long index;
    _BitScanForward64(&index, bits);
    return static_cast<int>(index);
#else
    return __builtin_ctzll(bits);
#endif
}

// The k-th (0..23) permutation of four in lexicographic order; 0 is the identity.
inline std::array<int, 4> Permutation(int k) {
    std::array<int, 4> left = {0, 1, 2, 3};
    std::array<int, 4> out{};
    int radix = 6;
    for (int i = 0; i < 4; ++i) {
        const int pick = k / radix;
        k %= radix;
        out[i] = left[pick];
        std::copy(left.begin() + pick + 1, left.end(), left.begin() + pick);
        if (i < 3)
            radix /= (3 - i);
    }
    return out;
}
