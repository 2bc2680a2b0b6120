// SPDX-License-Identifier: GPL-3.0-or-later
// SealedText.h: the text form of what the game keeps: a first line naming the format and its
// version, whole lines, and an end line with the count of lines before it and their checksum, so
// that a cut-off or altered copy shows; and the reading of the fields in between.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct SealedFormat {
    std::string_view Header; // the first line up to its version: "Wendlow record "
    int Version = 1;         // the version written
    int Oldest = 1;          // the oldest version still read
    size_t MostBytes = std::numeric_limits<size_t>::max(); // a longer text is damaged
};

// The header line of `format`'s version, `lines` (whole lines) and the end line.
std::string Sealed(const SealedFormat& format, const std::string& lines);

struct Unsealed {
    enum Status {
        Ok,
        Damaged,      // ours, but the body or its checksum is not right
        Truncated,    // cut off
        NewerVersion, // written by a later version of the game
        NotOurs,      // another format
        Empty,        // no bytes at all
    };
    Status status = NotOurs;
    int version = 0;       // the version it was written in, when Ok
    std::string_view body; // the lines after the first, when Ok
};
// Checks the first line of `text` against `format` (the version is read first, so that a newer
// version's header alone reads as newer) and its end line against the lines before it.
Unsealed Unseal(std::string_view text, const SealedFormat& format);

// A whole number from `low` to `high` in plain digits: no plus, and a minus only where `low` is
// below zero.
template <typename Int> std::optional<Int> ParseInt(std::string_view text, Int low, Int high) {
    Int value{};
    if (text.empty() || text[0] == '+' || (text[0] == '-' && low >= 0))
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// The parts of `text` between `separator`s, empty ones too ("a  b" has three); none of "".
std::vector<std::string_view> Split(std::string_view text, char separator);
// The lines of `body`, whole lines each ending in a newline, without their newlines.
std::vector<std::string_view> Lines(std::string_view body);
