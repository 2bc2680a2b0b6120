// SPDX-License-Identifier: GPL-3.0-or-later
// WordFiles.h: the hand-kept files of puzzle/words, read as the tests' own reference.
#pragma once

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The entries of one file, without its comment lines or the counts after the words. A line that
// starts with a digit n is the entry before it cut to n letters, then the rest of the line.
inline std::vector<std::string> ReadWordFile(const std::string& name, std::vector<long>* counts = nullptr) {
    std::ifstream in(std::string(WENDLOW_WORDS_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t space = line.find(' ');
        if (space != std::string::npos && space + 1 < line.size() &&
            line.find_first_not_of("0123456789", space + 1) == std::string::npos) {
            if (counts != nullptr)
                counts->push_back(std::stol(line.substr(space + 1)));
            line.resize(space);
        }
        if (line[0] >= '0' && line[0] <= '9') {
            const std::size_t shared = static_cast<std::size_t>(line[0] - '0');
            EXPECT_FALSE(words.empty() || shared >= words.back().size()) << name << ": " << line;
            line = (words.empty() ? std::string() : words.back().substr(0, shared)) + line.substr(1);
        }
        words.push_back(line);
    }
    return words;
}
