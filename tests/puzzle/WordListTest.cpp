// SPDX-License-Identifier: GPL-3.0-or-later
// WordListTest.cpp: the shipped word list, its hand lists, and looking words up.
#include "puzzle/WordList.h"

#include "WordFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Compares the word lists compiled into the program with the files of puzzle/words, then tries
// lookup and indexing on small lists made up here. The order within words.txt matters: binary
// searches need its words sorted, and counts are matched to words by position. Shipped must hold
// no rejected word, while Checking adds MoreWords to it and must also know the puzzle's own nine
// words, in small letters or capitals.
const char* const BuiltInWords[] = {"dad", "credo", "robot", "yet", "cry",
                                    "roe", "debt",  "ado",   "dot"};

TEST(WordList, FilesAreSortedUniqueLowercaseOfThreeToFiveLetters) {
    const std::regex shape("[a-z]{3,5}");
    for (const char* file : {"words.txt", "more-words.txt"}) {
        const std::vector<std::string> words = ReadWordFile(file);
        // Keeps an unreadable or cut-off file from passing, since the loop below would find
        // nothing to object to in an empty list.
        ASSERT_GT(words.size(), 3000u) << file;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_TRUE(std::regex_match(words[i], shape))
                << file << " entry " << i << " '" << words[i] << "'";
            if (i > 0) {
                // Strictly less covers both rules at once: a word out of order fails, and so does
                // a repeated one.
                EXPECT_LT(words[i - 1], words[i]) << file << " entries " << i - 1 << " and " << i;
            }
        }
    }
}

TEST(WordList, CompiledListsAreTheFiles) {
    std::vector<std::string> compiled = WordList::ShippedWords();
    // The files are sorted, so the compiled copy is sorted before comparing; its own order is not
    // under test.
    std::sort(compiled.begin(), compiled.end());
    EXPECT_EQ(compiled, ReadWordFile("words.txt"));
    EXPECT_EQ(WordList::Shipped().Size(), static_cast<int>(compiled.size()));
    std::vector<std::string> more = WordList::MoreWords();
    std::sort(more.begin(), more.end());
    EXPECT_EQ(more, ReadWordFile("more-words.txt"));
    // A list keeps a repeated word once, as the last test shows with "ace", so a word in both
    // files would leave Checking smaller than the sum.
    EXPECT_EQ(WordList::Checking().Size(), static_cast<int>(compiled.size() + more.size()))
        << "no word in both files";
}

// Each shipped word carries its SUBTLEX-US count, at least the list's threshold of 20; the big
// list's words carry none.
TEST(WordList, ShippedWordsCarryTheirCounts) {
    std::vector<long> counts;
    const std::vector<std::string> words = ReadWordFile("words.txt", &counts);
    // ReadWordFile adds a count only where a line has one, so a single missing count would pair
    // every later word with its neighbour's. Equal sizes make counts[i] belong to words[i].
    ASSERT_EQ(counts.size(), words.size()) << "a word of words.txt without its count";
    std::vector<long> moreCounts;
    ReadWordFile("more-words.txt", &moreCounts);
    EXPECT_TRUE(moreCounts.empty());

    const std::vector<std::string> compiled = WordList::ShippedWords();
    const std::vector<uint32_t> uses = WordList::ShippedUses();
    ASSERT_EQ(uses.size(), compiled.size());
    for (std::size_t i = 0; i < compiled.size(); ++i) {
        // The compiled order may differ from the file's, so each word is looked up to find its
        // place, and that place then picks the count. The search relies on words.txt being sorted.
        const auto at = std::lower_bound(words.begin(), words.end(), compiled[i]);
        ASSERT_TRUE(at != words.end() && *at == compiled[i]) << compiled[i];
        EXPECT_EQ(long(uses[i]), counts[std::size_t(at - words.begin())]) << compiled[i];
        EXPECT_GE(uses[i], 20u) << compiled[i];
    }
    // A few well-known figures of the corpus, against a shift of the counts against the words.
    const std::pair<const char*, long> known[] = {{"able", 8155}, {"abbey", 162}, {"abbot", 43}};
    // The loop above only shows that file and compiled list agree; a shift present in both would
    // pass it, but not these fixed figures.
    for (const auto& [word, count] : known)
        EXPECT_EQ(counts[std::size_t(std::lower_bound(words.begin(), words.end(), word) -
                                     words.begin())],
                  count)
            << word;
}

TEST(WordList, CheckingHoldsEveryShippedWordAndTheBuiltInPuzzles) {
    for (const std::string& w : WordList::ShippedWords())
        EXPECT_TRUE(WordList::Checking().Contains(w)) << w;
    for (const char* w : BuiltInWords) {
        EXPECT_TRUE(WordList::Checking().Contains(w)) << w;
        std::string capitals = w;
        // Works because BuiltInWords holds only small letters: 'd' is three past 'a' and becomes
        // 'D', three past 'A'. The blocks carry capitals, so words read off the board arrive in
        // this form.
        for (char& ch : capitals)
            ch = static_cast<char>(ch - 'a' + 'A');
        EXPECT_TRUE(WordList::Checking().Contains(capitals)) << capitals;
    }
}

TEST(WordList, HoldsNoRejectedWord) {
    const std::set<std::string> classes = {"abbreviation",
                                           "interjection",
                                           "letter-name",
                                           "archaic",
                                           "foreign-plural",
                                           "odd-inflection",
                                           "variant-spelling",
                                           "crosswordese",
                                           "slang-contraction",
                                           "contraction-fragment",
                                           "proper-name",
                                           "obscure",
                                           "numeral",
                                           "slur",
                                           "insult",
                                           "vulgar"};
    // The counts rule of ReadWordFile does not apply to a class name, so each entry is still the
    // whole "word class" text.
    const std::vector<std::string> rejected = ReadWordFile("rejected.txt");
    EXPECT_GT(rejected.size(), 300u);
    std::set<std::string> seen;
    for (const std::string& line : rejected) {
        std::istringstream fields(line);
        std::string word, cls;
        fields >> word >> cls;
        // A line without a class leaves cls empty, which is not in the set and fails here too.
        EXPECT_EQ(classes.count(cls), 1u) << "rejected.txt: " << line;
        EXPECT_TRUE(seen.insert(word).second) << "rejected.txt: " << word << " twice";
        // Only Shipped is asked; this test says nothing about whether Checking holds the word.
        EXPECT_FALSE(WordList::Shipped().Contains(word)) << "rejected.txt: " << word;
    }
}

TEST(WordList, ContainsAnswersForWordsOfThreeToFiveLettersOnly) {
    // Four entries survive: cat, Dogs, tiger and mice. The others are too short, too long, empty
    // or contain a digit, and are left out without an error.
    const WordList list({"cat", "Dogs", "tiger", "ox", "zebras", "c4t", "mice", ""});
    struct Case {
        const char* word;
        bool listed;
    };
    // "cats" and "tige" show that a lookup needs the whole word, neither a longer nor a shorter
    // form of a listed one.
    const Case cases[] = {
        {"cat", true},   {"CAT", true},   {"cAt", true},     {"dogs", true},  {"tiger", true},
        {"mice", true},  {"ox", false},   {"zebras", false}, {"c4t", false},  {"", false},
        {"cats", false}, {"tige", false}, {"ca", false},     {"ca t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Contains(c.word), c.listed) << "'" << c.word << "'";
    EXPECT_EQ(list.Size(), 4);
}

TEST(WordList, IndexesEachLetterPlaceOfEachWord) {
    const WordList list({"ace", "act", "bad", "ice", "ace"});
    ASSERT_EQ(list.WordsOfLength(3).size(), 4u);
    // Sorted: ace act bad ice. Words with 'c' second: ace, act, ice.
    const uint64_t* withC = list.WithLetterAt(3, 1, 'c' - 'a');
    // Bit n stands for the nth word in sorted order, counted from the lowest bit: ace 0, act 1,
    // ice 3, while bit 2 stays clear for bad.
    EXPECT_EQ(withC[0], 0b1011u);
    EXPECT_EQ(list.WithLetterAt(3, 2, 'e' - 'a')[0], 0b1001u);
    // A letter that no word has at that place still gives a readable chunk, with no bit set.
    EXPECT_EQ(list.WithLetterAt(3, 0, 'z' - 'a')[0], 0u);
    EXPECT_EQ(list.Chunks(3), 1);
    // With no words of five letters there are no chunks at all, so a caller has to go by Chunks
    // before reading any.
    EXPECT_EQ(list.Chunks(5), 0);
}

} // namespace
