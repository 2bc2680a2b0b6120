// SPDX-License-Identifier: GPL-3.0-or-later
// WordList.cpp: building the indexes, and the compiled-in list behind Shipped().
#include "WordList.h"

#include "puzzle/words/ShippedWords.h"

#include <algorithm>
#include <cstring>

namespace {

int Code(char ch) {
    // Both cases give the same code: 'c' and 'C' are 2.
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a';
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    return -1;
}

// The word's letters as codes; false for an entry that is no word of 3 to 5 letters a-z.
bool Encode(std::string_view word, uint8_t* letters) {
    // Checked before anything is written, since callers pass an array of just MaxLength places. A
    // refusal further down may leave it partly filled.
    if (word.size() < WordList::MinLength || word.size() > WordList::MaxLength)
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int c = Code(word[i]);
        if (c < 0)
            return false;
        letters[i] = static_cast<uint8_t>(c);
    }
    return true;
}

// Reads the codes as a base-26 number, first letter highest: "cab" is 2 * 676 + 0 * 26 + 1 = 1353.
// Numbers are unique only within one length, which is why bits_ is kept per length.
uint32_t Index(const uint8_t* letters, int length) {
    uint32_t index = 0;
    for (int i = 0; i < length; ++i)
        index = index * 26 + letters[i];
    return index;
}

} // namespace

WordList::WordList(const std::vector<std::string>& words) {
    uint32_t cells = 1;
    for (int length = 1; length <= MaxLength; ++length) {
        // cells is now 26 to the power of length, one bit for each possible word: 17576 bits, or
        // 275 words of 64, for length 3.
        cells *= 26;
        if (length >= MinLength)
            bits_[length].assign((cells + 63) / 64, 0);
    }
    for (const std::string& w : words) {
        uint8_t letters[MaxLength];
        if (Encode(w, letters))
            Add(letters, static_cast<int>(w.size()));
    }
    for (int length = MinLength; length <= MaxLength; ++length) {
        std::vector<std::array<uint8_t, MaxLength>>& list = words_[length];
        // Sorting must come before the letter sets are built, because bit i stands for the word at
        // sorted place i.
        std::sort(list.begin(), list.end());
        const std::size_t chunks = Chunks(length);
        letterAt_[length].assign(std::size_t(length) * 26 * chunks, 0);
        // Each pair of place and letter has its own row of chunks. Word 70 with 'c' at place 1
        // sets bit 6 of chunk 1 in row 1 * 26 + 2 = 28.
        for (std::size_t i = 0; i < list.size(); ++i)
            for (int pos = 0; pos < length; ++pos)
                letterAt_[length][(std::size_t(pos) * 26 + list[i][pos]) * chunks + i / 64] |=
                    uint64_t{1} << (i % 64);
    }
}

void WordList::Add(const uint8_t* l, int length) {
    const uint32_t index = Index(l, length);
    uint64_t& word = bits_[length][index / 64];
    const uint64_t bit = uint64_t{1} << (index % 64);
    // A repeat, even in another case, stops here, so size_ and words_ count each word once.
    if (word & bit)
        return;
    word |= bit;
    ++size_;
    std::array<uint8_t, MaxLength> codes{};
    std::copy(l, l + length, codes.begin());
    words_[length].push_back(codes);
}

bool WordList::Contains(const uint8_t* letters, int length) const {
    // Only the length is checked; the letters must already be codes 0-25, or the index could leave
    // the table.
    if (length < MinLength || length > MaxLength)
        return false;
    const uint32_t index = Index(letters, length);
    return (bits_[length][index / 64] >> (index % 64)) & 1;
}

bool WordList::Contains(std::string_view word) const {
    uint8_t letters[MaxLength];
    // The letters are read only once Encode() has filled them.
    return Encode(word, letters) && Contains(letters, static_cast<int>(word.size()));
}

namespace {

std::vector<std::string> Unpack(const ShippedWordBlock (&blocks)[3]) {
    std::vector<std::string> words;
    // With no separators, word i starts at i * Length: word 3 of the four-letter block starts at
    // 12.
    for (const ShippedWordBlock& block : blocks)
        for (int i = 0; i < block.Count; ++i)
            words.emplace_back(block.Letters + std::size_t(i) * block.Length, block.Length);
    return words;
}

} // namespace

std::vector<std::string> WordList::ShippedWords() {
    return Unpack(ShippedWordBlocks);
}

std::vector<std::string> WordList::MoreWords() {
    return Unpack(MoreWordBlocks);
}

std::vector<uint32_t> WordList::ShippedUses() {
    std::vector<uint32_t> uses;
    // Walks the same blocks in the same order as ShippedWords(), so the places match. Uses is read
    // unchecked and must not be null for a block with words.
    for (const ShippedWordBlock& block : ShippedWordBlocks)
        uses.insert(uses.end(), block.Uses, block.Uses + block.Count);
    return uses;
}

const WordList& WordList::Shipped() {
    // Built once, at the first call; later callers share the same object.
    static const WordList list(ShippedWords());
    return list;
}

const WordList& WordList::Checking() {
    static const WordList list = [] {
        std::vector<std::string> words = ShippedWords();
        const std::vector<std::string> more = MoreWords();
        // The joining order does not matter, as the constructor sorts the words and drops repeats.
        words.insert(words.end(), more.begin(), more.end());
        return WordList(words);
    }();
    return list;
}
