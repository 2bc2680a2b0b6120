// SPDX-License-Identifier: GPL-3.0-or-later
// WordList.h: the words a generated puzzle may spell, and the indexes its search reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Letters are codes 0-25 ('a'/'A' is 0) wherever a method takes numbers.
class WordList {
  public:
    static constexpr int MinLength = 3;
    static constexpr int MaxLength = 5;

    // Entries of 3 to 5 letters a-z, either case; any other entry is left out.
    explicit WordList(const std::vector<std::string>& words);

    // The list compiled into the program, parsed at the first call and kept to the end: the
    // words puzzles are made of.
    static const WordList& Shipped();
    // The big list that a puzzle's blocks must spell no other board of: the shipped words and
    // the rest of a large dictionary's, parsed at the first call.
    static const WordList& Checking();
    // The shipped list as compiled in, in its stored order: all words of 3 letters, then 4, then 5.
    static std::vector<std::string> ShippedWords();
    // The big list's words that the shipped list lacks, likewise.
    static std::vector<std::string> MoreWords();
    // How often each word of ShippedWords() is heard in SUBTLEX-US, in the same order.
    static std::vector<uint32_t> ShippedUses();

    // Either case; false for anything that is not 3 to 5 letters a-z.
    bool Contains(std::string_view word) const;
    bool Contains(const uint8_t* letters, int length) const;
    int Size() const { return size_; }

    // The words of `length` letters, sorted, as letter codes (unused places 0).
    const std::vector<std::array<uint8_t, MaxLength>>& WordsOfLength(int length) const {
        return words_[length];
    }
    // A set over WordsOfLength(length), as a bitset of Chunks(length) 64-bit words: bit i is set
    // when word i has letter c at place pos.
    const uint64_t* WithLetterAt(int length, int pos, int c) const {
        return &letterAt_[length][(std::size_t(pos) * 26 + c) * Chunks(length)];
    }
    int Chunks(int length) const { return static_cast<int>((words_[length].size() + 63) / 64); }

  private:
    void Add(const uint8_t* letters, int length);

    int size_ = 0;
    std::array<std::vector<uint64_t>, MaxLength + 1> bits_;
    std::array<std::vector<std::array<uint8_t, MaxLength>>, MaxLength + 1> words_;
    std::array<std::vector<uint64_t>, MaxLength + 1> letterAt_;
};
