// WordListTest.cpp: the shipped word list, its hand lists, and looking words up.
#include "puzzle/WordList.h"

#include "WordFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

const char* const BuiltInWords[] = {"dad", "credo", "robot", "yet", "cry",
                                    "roe", "debt",  "ado",   "dot"};

TEST(WordList, FileIsSortedUniqueLowercaseOfThreeToFiveLetters) {
    const std::vector<std::string> words = ReadWordFile("words.txt");
    ASSERT_GT(words.size(), 5000u);
    const std::regex shape("[a-z]{3,5}");
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(std::regex_match(words[i], shape)) << "entry " << i << " '" << words[i] << "'";
        if (i > 0) {
            EXPECT_LT(words[i - 1], words[i]) << "entries " << i - 1 << " and " << i;
        }
    }
}

TEST(WordList, CompiledListIsTheFile) {
    std::vector<std::string> compiled = WordList::ShippedWords();
    std::sort(compiled.begin(), compiled.end());
    EXPECT_EQ(compiled, ReadWordFile("words.txt"));
    EXPECT_EQ(WordList::Shipped().Size(), static_cast<int>(compiled.size()));
}

TEST(WordList, HoldsTheBuiltInPuzzlesWords) {
    for (const char* w : BuiltInWords) {
        EXPECT_TRUE(WordList::Shipped().Contains(w)) << w;
        std::string capitals = w;
        for (char& ch : capitals)
            ch = static_cast<char>(ch - 'a' + 'A');
        EXPECT_TRUE(WordList::Shipped().Contains(capitals)) << capitals;
    }
}

TEST(WordList, HoldsNoWordOfTheHandLists) {
    for (const char* list : {"excluded.txt", "not-words.txt"}) {
        const std::vector<std::string> dropped = ReadWordFile(list);
        EXPECT_GT(dropped.size(), 40u) << list;
        for (const std::string& w : dropped)
            EXPECT_FALSE(WordList::Shipped().Contains(w)) << list << ": " << w;
    }
}

TEST(WordList, ContainsAnswersForWordsOfThreeToFiveLettersOnly) {
    const WordList list({"cat", "Dogs", "tiger", "ox", "zebras", "c4t", "mice", ""});
    struct Case {
        const char* word;
        bool listed;
    };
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
    EXPECT_EQ(withC[0], 0b1011u);
    EXPECT_EQ(list.WithLetterAt(3, 2, 'e' - 'a')[0], 0b1001u);
    EXPECT_EQ(list.WithLetterAt(3, 0, 'z' - 'a')[0], 0u);
    EXPECT_EQ(list.Chunks(3), 1);
    EXPECT_EQ(list.Chunks(5), 0);
}

} // namespace
