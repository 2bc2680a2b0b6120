// WordFiles.h: the hand-kept files of puzzle/words, read as the tests' own reference.
#pragma once

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The entries of one file, without its comment lines.
inline std::vector<std::string> ReadWordFile(const std::string& name) {
    std::ifstream in(std::string(WENDLOW_WORDS_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            words.push_back(line);
    return words;
}
