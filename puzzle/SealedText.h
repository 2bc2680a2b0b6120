// SealedText.h: text that names its format and version on its first line and ends with the
// count of lines before its last and their checksum, so that a cut-off or altered copy shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `body` (whole lines, the first naming the format) with its end line.
std::string Sealed(std::string body);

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
    std::string_view body; // the lines after the first, when Ok
};
// Checks `text` against its first line, `header` then the version `version`, and its end line;
// a text longer than `mostBytes` is damaged.
Unsealed Unseal(std::string_view text, std::string_view header, int version, size_t mostBytes);
