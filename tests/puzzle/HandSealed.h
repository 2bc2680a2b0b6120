// SPDX-License-Identifier: GPL-3.0-or-later
// HandSealed.h: the end line of a kept text, its line count and FNV-1a checksum worked out here
// apart from the game's code, so that a test pins the text on disk and can seal a wrong body.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string HandSealed(const std::string& body) {
    uint32_t hash = 2166136261u;
    for (const unsigned char byte : body) {
        hash ^= byte;
        hash *= 16777619u;
    }
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", unsigned(hash));
    return body + "end " + std::to_string(std::count(body.begin(), body.end(), '\n')) + " " +
           checksum + "\n";
}
