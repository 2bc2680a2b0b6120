// Generator.cpp: filling the template run by run from the word list, judging a fill, and
// numbering the puzzles.
#include "Generator.h"

#include "PortableRandom.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace {

constexpr int MaxCells = BoardCols * BoardRows;
constexpr uint8_t Unknown = 0xff;

// The template seen as cells and runs: which runs cross where, the order in which the filler takes
// the runs, and where each run reads its letters from the blocks on the spaces.
struct Layout {
    struct Slot {
        int Length = 0;
        int CellOf[WordList::MaxLength] = {};
        int Cross[WordList::MaxLength] = {};    // the other run through that cell, or -1
        int CrossPos[WordList::MaxLength] = {}; // the cell's place in that run
        int Space[WordList::MaxLength] = {};
        int Half[WordList::MaxLength] = {}; // 0 for a space's first letter, 1 for its second
        bool HorizontalOnly = true;         // reads only blocks that lie
    };
    int CellCount = 0;
    int CellIndex[BoardCols][BoardRows];
    int SpaceCell[BlockCount][2];
    Slot Slots[RunCount];
    int Order[RunCount];
};

Layout MakeLayout() {
    Layout layout;
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row)
            layout.CellIndex[col][row] = Template[col][row].Space >= 0 ? layout.CellCount++ : -1;
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row) {
            const TTemplateCell& t = Template[col][row];
            if (t.Space >= 0)
                layout.SpaceCell[t.Space][t.Offset == 0 ? 0 : 1] = layout.CellIndex[col][row];
        }
    const std::array<TemplateRun, RunCount>& runs = TemplateRuns();
    for (int r = 0; r < RunCount; ++r) {
        Layout::Slot& s = layout.Slots[r];
        s.Length = runs[r].Length;
        for (int i = 0; i < s.Length; ++i) {
            const Cell c = runs[r].At(i);
            const TTemplateCell& t = Template[c.Col][c.Row];
            s.CellOf[i] = layout.CellIndex[c.Col][c.Row];
            s.Space[i] = t.Space;
            s.Half[i] = t.Offset == 0 ? 0 : 1;
            s.HorizontalOnly = s.HorizontalOnly && t.Space < HorizontalBlockCount;
            s.Cross[i] = -1;
            for (int o = 0; o < RunCount; ++o)
                for (int k = 0; o != r && k < runs[o].Length; ++k)
                    if (runs[o].At(k) == c) {
                        s.Cross[i] = o;
                        s.CrossPos[i] = k;
                    }
        }
    }
    // Longest run first, then always the run with the most letters already given by the runs
    // before it (the longer on a tie): each word then meets as many fixed letters as it can.
    bool taken[RunCount] = {};
    bool fixed[MaxCells] = {};
    for (int n = 0; n < RunCount; ++n) {
        int best = -1;
        int bestFixed = -1;
        for (int r = 0; r < RunCount; ++r) {
            if (taken[r])
                continue;
            const Layout::Slot& s = layout.Slots[r];
            int given = 0;
            for (int i = 0; i < s.Length; ++i)
                given += fixed[s.CellOf[i]];
            if (given > bestFixed || (given == bestFixed && s.Length > layout.Slots[best].Length)) {
                best = r;
                bestFixed = given;
            }
        }
        taken[best] = true;
        layout.Order[n] = best;
        for (int i = 0; i < layout.Slots[best].Length; ++i)
            fixed[layout.Slots[best].CellOf[i]] = true;
    }
    return layout;
}

const Layout& TheLayout() {
    static const Layout layout = MakeLayout();
    return layout;
}

int LowestBit(uint64_t bits) {
#if defined(_MSC_VER)
    unsigned long index;
    _BitScanForward64(&index, bits);
    return static_cast<int>(index);
#else
    return __builtin_ctzll(bits);
#endif
}

template <class Each> void ForEachBit(const uint64_t* set, int chunks, Each&& each) {
    for (int k = 0; k < chunks; ++k)
        for (uint64_t bits = set[k]; bits != 0; bits &= bits - 1)
            each(k * 64 + LowestBit(bits));
}

// Fills the template run by run in the layout's order. Each run takes only words that agree with
// the letters fixed so far and whose every new letter still leaves a word possible across it, so
// dead ends show one run early.
class Filler {
  public:
    // Return true to stop the search at this fill.
    using Visit = std::function<bool(const uint8_t* letters)>;

    explicit Filler(const WordList& words) : words_(words), layout_(TheLayout()) {
        for (int d = 0; d < RunCount; ++d) {
            const int length = layout_.Slots[layout_.Order[d]].Length;
            candidates_[d].resize(words_.Chunks(length));
            choices_[d].reserve(words_.WordsOfLength(length).size());
        }
        for (int length = WordList::MinLength; length <= WordList::MaxLength; ++length)
            scratch_[length].resize(words_.Chunks(length));
    }

    // With a generator every run starts at a random one of its words and goes round; without, it
    // takes them in list order. A budget of searched runs (0 for none) ends a search that went
    // astray. True when `visit` stopped the search.
    bool Fill(PortableRandom* random, int64_t budget, const Visit& visit) {
        std::memset(letters_, Unknown, sizeof letters_);
        random_ = random;
        budget_ = budget;
        outOfBudget_ = false;
        visit_ = &visit;
        return Search(0) && !outOfBudget_;
    }

  private:
    // The words of slot `r` that agree with the fixed letters, into `set`.
    void Agreeing(int r, uint64_t* set) {
        const Layout::Slot& s = layout_.Slots[r];
        const int chunks = words_.Chunks(s.Length);
        const int count = static_cast<int>(words_.WordsOfLength(s.Length).size());
        for (int k = 0; k < chunks; ++k)
            set[k] = ~uint64_t{0};
        if (count % 64 != 0)
            set[chunks - 1] = (uint64_t{1} << (count % 64)) - 1;
        for (int i = 0; i < s.Length; ++i) {
            const uint8_t letter = letters_[s.CellOf[i]];
            if (letter == Unknown)
                continue;
            const uint64_t* with = words_.WithLetterAt(s.Length, i, letter);
            for (int k = 0; k < chunks; ++k)
                set[k] &= with[k];
        }
    }

    bool Search(int depth) {
        if (budget_ > 0 && --budget_ == 0) {
            outOfBudget_ = true;
            return true;
        }
        if (depth == RunCount)
            return (*visit_)(letters_);
        const int r = layout_.Order[depth];
        const Layout::Slot& s = layout_.Slots[r];
        const auto& list = words_.WordsOfLength(s.Length);

        // The letters each open cell may take: those some word across it still has there.
        uint32_t allowed[WordList::MaxLength];
        for (int i = 0; i < s.Length; ++i) {
            allowed[i] = ~0u;
            if (letters_[s.CellOf[i]] != Unknown || s.Cross[i] < 0)
                continue;
            const Layout::Slot& cross = layout_.Slots[s.Cross[i]];
            uint64_t* set = scratch_[cross.Length].data();
            Agreeing(s.Cross[i], set);
            uint32_t mask = 0;
            const int pos = s.CrossPos[i];
            const auto& crossList = words_.WordsOfLength(cross.Length);
            ForEachBit(set, words_.Chunks(cross.Length),
                       [&](int w) { mask |= 1u << crossList[w][pos]; });
            if (mask == 0)
                return false;
            allowed[i] = mask;
        }

        uint64_t* set = candidates_[depth].data();
        Agreeing(r, set);
        std::vector<int>& choices = choices_[depth];
        choices.clear();
        ForEachBit(set, words_.Chunks(s.Length), [&](int w) {
            for (int i = 0; i < s.Length; ++i)
                if (!((allowed[i] >> list[w][i]) & 1))
                    return;
            choices.push_back(w);
        });
        const int n = static_cast<int>(choices.size());
        if (n == 0)
            return false;
        const int start = random_ != nullptr ? static_cast<int>(random_->Below(n)) : 0;
        bool open[WordList::MaxLength];
        for (int i = 0; i < s.Length; ++i)
            open[i] = letters_[s.CellOf[i]] == Unknown;
        for (int k = 0; k < n; ++k) {
            const int w = choices[(start + k) % n];
            for (int i = 0; i < s.Length; ++i)
                if (open[i])
                    letters_[s.CellOf[i]] = list[w][i];
            if (Search(depth + 1))
                return true;
        }
        for (int i = 0; i < s.Length; ++i)
            if (open[i])
                letters_[s.CellOf[i]] = Unknown;
        return false;
    }

    const WordList& words_;
    const Layout& layout_;
    uint8_t letters_[MaxCells];
    std::vector<uint64_t> candidates_[RunCount];
    std::vector<int> choices_[RunCount];
    std::vector<uint64_t> scratch_[WordList::MaxLength + 1];
    PortableRandom* random_ = nullptr;
    int64_t budget_ = 0;
    bool outOfBudget_ = false;
    const Visit* visit_ = nullptr;
};

// A fill cut into its spaces' letter pairs: block j on space j.
Puzzle Cut(const uint8_t* letters) {
    const Layout& layout = TheLayout();
    Puzzle p{};
    for (int s = 0; s < BlockCount; ++s) {
        p.BlockLetters[s][0] = static_cast<char>('A' + letters[layout.SpaceCell[s][0]]);
        p.BlockLetters[s][1] = static_cast<char>('A' + letters[layout.SpaceCell[s][1]]);
        p.BlockLetters[s][2] = '\0';
        p.Solution[s] = s;
    }
    return p;
}

// The k-th (0..23) permutation of four in lexicographic order; 0 is the identity.
std::array<int, 4> Permutation(int k) {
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

// Each direction's blocks in one of the 23 orders that differ from their spaces' order.
Puzzle Shuffle(const Puzzle& cut, PortableRandom& random) {
    Puzzle p{};
    for (int base : {0, HorizontalBlockCount}) {
        const std::array<int, 4> order = Permutation(1 + static_cast<int>(random.Below(23)));
        for (int i = 0; i < 4; ++i) {
            const int space = base + order[i];
            std::memcpy(p.BlockLetters[base + i], cut.BlockLetters[space], sizeof(TBlockLetters));
            p.Solution[base + i] = space;
        }
    }
    return p;
}

bool IsFair(const Puzzle& p, const WordList& words) {
    return !HasRepeatedBlock(p) && CountPlacements(p, words) == 1;
}

// Runs of a random search before it starts again elsewhere; a fill is usually found within a few
// hundred, and a start that leads nowhere would otherwise explore all its branches.
constexpr int64_t SearchBudget = 20000;
constexpr int RandomSearches = 64;

} // namespace

bool HasRepeatedBlock(const Puzzle& p) {
    for (int base : {0, HorizontalBlockCount})
        for (int i = base; i < base + 4; ++i)
            for (int j = i + 1; j < base + 4; ++j)
                if (std::strncmp(p.BlockLetters[i], p.BlockLetters[j], 2) == 0)
                    return true;
    return false;
}

int CountPlacements(const Puzzle& puzzle, const WordList& words) {
    const Layout& layout = TheLayout();
    int letter[BlockCount][2];
    for (int j = 0; j < BlockCount; ++j)
        for (int h = 0; h < 2; ++h) {
            const char ch = puzzle.BlockLetters[j][h];
            letter[j][h] = ch >= 'A' && ch <= 'Z'   ? ch - 'A'
                           : ch >= 'a' && ch <= 'z' ? ch - 'a'
                                                    : -1;
        }
    std::array<std::array<int, 4>, 24> orders;
    for (int k = 0; k < 24; ++k)
        orders[k] = Permutation(k);

    int blockOn[BlockCount];
    auto spells = [&](const Layout::Slot& s) {
        uint8_t codes[WordList::MaxLength];
        for (int i = 0; i < s.Length; ++i) {
            const int c = letter[blockOn[s.Space[i]]][s.Half[i]];
            if (c < 0)
                return false;
            codes[i] = static_cast<uint8_t>(c);
        }
        return words.Contains(codes, s.Length);
    };
    int count = 0;
    for (const auto& across : orders) {
        for (int i = 0; i < 4; ++i)
            blockOn[i] = across[i];
        bool ok = true;
        for (const Layout::Slot& s : layout.Slots)
            if (s.HorizontalOnly && !(ok = spells(s)))
                break;
        if (!ok)
            continue;
        for (const auto& down : orders) {
            for (int i = 0; i < 4; ++i)
                blockOn[HorizontalBlockCount + i] = HorizontalBlockCount + down[i];
            ok = true;
            for (const Layout::Slot& s : layout.Slots)
                if (!s.HorizontalOnly && !(ok = spells(s)))
                    break;
            count += ok;
        }
    }
    return count;
}

Puzzle NumberedPuzzle(int32_t number, const WordList& words) {
    PortableRandom random(static_cast<uint64_t>(static_cast<int64_t>(number)));
    Filler filler(words);
    Puzzle result{};
    const Filler::Visit keepFair = [&](const uint8_t* letters) {
        const Puzzle cut = Cut(letters);
        if (!IsFair(cut, words))
            return false;
        result = Shuffle(cut, random);
        return true;
    };
    for (int i = 0; i < RandomSearches; ++i)
        if (filler.Fill(&random, SearchBudget, keepFair))
            return result;
    // Never needed with the shipped list, but every number must give a puzzle: the first fair
    // fill in list order, and for a list that allows none, the built-in puzzle.
    if (filler.Fill(nullptr, 0, keepFair))
        return result;
    return BuiltInPuzzle();
}

PuzzleCount CountPuzzles(const WordList& words) {
    PuzzleCount count;
    Filler filler(words);
    filler.Fill(nullptr, 0, [&](const uint8_t* letters) {
        const Puzzle cut = Cut(letters);
        ++count.Fills;
        if (HasRepeatedBlock(cut))
            ++count.WithRepeatedBlock;
        else if (CountPlacements(cut, words) != 1)
            ++count.WithOtherPlacements;
        else
            ++count.Fair;
        return false;
    });
    return count;
}
