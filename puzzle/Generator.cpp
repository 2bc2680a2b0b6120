// SPDX-License-Identifier: GPL-3.0-or-later
// Generator.cpp: filling the template run by run from the word list, judging a fill, and
// numbering the puzzles.
#include "Generator.h"
#include "PerTemplate.h"

#include "PortableRandom.h"
#include "SearchSteps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
    TemplateTable Table{};
    int Runs = 0; // the slots in use
    int CellCount = 0;
    int CellIndex[BoardCols][BoardRows];
    int SpaceCell[BlockCount][2];
    Slot Slots[RunCount];
    TemplateRun Lines[RunCount];
    int Order[RunCount];
};

Layout MakeLayout(const TemplateTable& table) {
    Layout layout;
    layout.Table = table;
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row)
            layout.CellIndex[col][row] = table[col][row].Space >= 0 ? layout.CellCount++ : -1;
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row) {
            const TTemplateCell& t = table[col][row];
            if (t.Space >= 0)
                layout.SpaceCell[t.Space][t.Offset == 0 ? 0 : 1] = layout.CellIndex[col][row];
        }
    const std::vector<TemplateRun> runs = RunsOf(table);
    layout.Runs = static_cast<int>(std::min<std::size_t>(runs.size(), RunCount));
    const int runCount = layout.Runs;
    for (int r = 0; r < runCount; ++r) {
        Layout::Slot& s = layout.Slots[r];
        layout.Lines[r] = runs[r];
        s.Length = runs[r].Length;
        for (int i = 0; i < s.Length; ++i) {
            const Cell c = runs[r].At(i);
            const TTemplateCell& t = table[c.Col][c.Row];
            s.CellOf[i] = layout.CellIndex[c.Col][c.Row];
            s.Space[i] = t.Space;
            s.Half[i] = t.Offset == 0 ? 0 : 1;
            s.HorizontalOnly = s.HorizontalOnly && t.Space < HorizontalBlockCount;
            s.Cross[i] = -1;
            for (int o = 0; o < runCount; ++o)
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
    for (int n = 0; n < runCount; ++n) {
        int best = -1;
        int bestFixed = -1;
        for (int r = 0; r < runCount; ++r) {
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

// Layouts are made once per template and kept.
const Layout& LayoutOf(const TemplateTable& table) {
    return MadeOnceFor<MakeLayout>(table);
}

template <class Each> void ForEachBit(const uint64_t* set, int chunks, Each&& each) {
    for (int k = 0; k < chunks; ++k)
        for (uint64_t bits = set[k]; bits != 0; bits &= bits - 1)
            each(k * 64 + LowestBit(bits));
}

// Fills the template run by run in the layout's order, each run's words in list order. Each run
// takes only words that agree with the letters fixed so far and whose every new letter still
// leaves a word possible across it, so dead ends show one run early.
class Filler {
  public:
    // Return true to stop the search at this fill.
    using Visit = std::function<bool(const uint8_t* letters, const SearchPath& path)>;

    Filler(const WordList& words, const Layout& layout) : words_(words), layout_(layout) {
        for (int d = 0; d < layout_.Runs; ++d) {
            const int length = layout_.Slots[layout_.Order[d]].Length;
            candidates_[d].resize(words_.Chunks(length));
            choices_[d].reserve(words_.WordsOfLength(length).size());
        }
        for (int length = WordList::MinLength; length <= WordList::MaxLength; ++length)
            scratch_[length].resize(words_.Chunks(length));
    }

    // From the first fill, or from the fill at `from` (a path an earlier search reported) on.
    // True when `visit` stopped the search.
    bool Fill(const Visit& visit, const SearchPath* from = nullptr) {
        std::memset(letters_, Unknown, sizeof letters_);
        visit_ = &visit;
        from_ = from;
        return Search(0, from != nullptr);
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

    // `resuming`: every run before this one took the word of from_, so this one starts there too.
    bool Search(int depth, bool resuming) {
        if (depth == layout_.Runs)
            return (*visit_)(letters_, path_);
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
        auto next = choices.begin();
        if (resuming)
            next = std::lower_bound(choices.begin(), choices.end(), int{(*from_)[depth]});
        bool open[WordList::MaxLength];
        for (int i = 0; i < s.Length; ++i)
            open[i] = letters_[s.CellOf[i]] == Unknown;
        for (; next != choices.end(); ++next) {
            const int w = *next;
            for (int i = 0; i < s.Length; ++i)
                if (open[i])
                    letters_[s.CellOf[i]] = list[w][i];
            path_[depth] = static_cast<uint16_t>(w);
            if (Search(depth + 1, resuming && w == (*from_)[depth]))
                return true;
            resuming = false;
        }
        for (int i = 0; i < s.Length; ++i)
            if (open[i])
                letters_[s.CellOf[i]] = Unknown;
        return false;
    }

    const WordList& words_;
    const Layout& layout_;
    uint8_t letters_[MaxCells];
    SearchPath path_{};
    std::vector<uint64_t> candidates_[RunCount];
    std::vector<int> choices_[RunCount];
    std::vector<uint64_t> scratch_[WordList::MaxLength + 1];
    const SearchPath* from_ = nullptr;
    const Visit* visit_ = nullptr;
};

// A fill cut into its spaces' letter pairs: block j on space j.
Puzzle Cut(const uint8_t* letters, const Layout& layout) {
    Puzzle p{};
    p.Template = layout.Table;
    for (int s = 0; s < BlockCount; ++s) {
        p.BlockLetters[s][0] = static_cast<char>('A' + letters[layout.SpaceCell[s][0]]);
        p.BlockLetters[s][1] = static_cast<char>('A' + letters[layout.SpaceCell[s][1]]);
        p.BlockLetters[s][2] = '\0';
        p.Solution[s] = s;
    }
    return p;
}

// Each direction's blocks in one of the 23 orders that differ from their spaces' order.
Puzzle Shuffle(const Puzzle& cut, PortableRandom& random) {
    Puzzle p{};
    p.Template = cut.Template;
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

// A fixed key for the numbers' shuffle; changing it renumbers every puzzle.
constexpr uint64_t ShuffleKey = 0x57656e646c6f7721; // "Wendlow!"

uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
    x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
    return x ^ (x >> 31);
}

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
    const Layout& layout = LayoutOf(puzzle.Template);
    const Layout::Slot* const slots = layout.Slots;
    const Layout::Slot* const slotsEnd = layout.Slots + layout.Runs;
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
        for (const Layout::Slot* s = slots; s != slotsEnd; ++s)
            if (s->HorizontalOnly && !(ok = spells(*s)))
                break;
        if (!ok)
            continue;
        for (const auto& down : orders) {
            for (int i = 0; i < 4; ++i)
                blockOn[HorizontalBlockCount + i] = HorizontalBlockCount + down[i];
            ok = true;
            for (const Layout::Slot* s = slots; s != slotsEnd; ++s)
                if (!s->HorizontalOnly && !(ok = spells(*s)))
                    break;
            count += ok;
        }
    }
    return count;
}

bool HasRepeatedWord(const Puzzle& puzzle) {
    const SolvedBoard board = SolvedBoardOf(puzzle);
    const Layout& layout = LayoutOf(puzzle.Template);
    std::string words[RunCount];
    for (int r = 0; r < layout.Runs; ++r) {
        words[r] = RunText(board, layout.Lines[r]);
        for (int o = 0; o < r; ++o)
            if (words[o] == words[r])
                return true;
    }
    return false;
}

Verdict Judge(const Puzzle& puzzle, const WordList& check) {
    if (HasRepeatedBlock(puzzle))
        return Verdict::RepeatedBlock;
    if (HasRepeatedWord(puzzle))
        return Verdict::RepeatedWord;
    // With no block repeated, every other placement lays out another board.
    if (CountPlacements(puzzle, check) != 1)
        return Verdict::OtherArrangement;
    return Verdict::Puzzle;
}

int32_t ShuffledIndex(int32_t place, int32_t count) {
    // A four-round Feistel network over the smallest even number of bits that holds count, walked
    // again from its own output until it lands in range: one-to-one on 0..count-1 by construction,
    // and about one step a call, since at least a quarter of the network's range lies in range.
    int bits = 2;
    while ((int64_t{1} << bits) < count)
        bits += 2;
    const int half = bits / 2;
    const uint64_t mask = (uint64_t{1} << half) - 1;
    uint64_t x = static_cast<uint64_t>(place);
    do {
        uint64_t left = x >> half;
        uint64_t right = x & mask;
        for (uint64_t round = 0; round < 4; ++round) {
            const uint64_t mixed =
                left ^ (Mix(right ^ (ShuffleKey + round * 0x100000001b3)) & mask);
            left = right;
            right = mixed;
        }
        x = (left << half) | right;
    } while (x >= static_cast<uint64_t>(count));
    return static_cast<int32_t>(x);
}

PuzzleCatalogue::PuzzleCatalogue(const WordList& words, const WordList& check, int interval,
                                 int32_t count, std::vector<SearchPath> marks,
                                 const TemplateTable& table)
    : words_(&words), check_(&check), interval_(interval), count_(count), marks_(std::move(marks)),
      table_(table) {}

PuzzleCatalogue PuzzleCatalogue::Scan(const WordList& words, const WordList& check, int interval,
                                      const TemplateTable& table, int32_t most) {
    std::vector<SearchPath> marks;
    int32_t count = 0;
    const Layout& layout = LayoutOf(table);
    Filler filler(words, layout);
    filler.Fill([&](const uint8_t* letters, const SearchPath& path) {
        if (Judge(Cut(letters, layout), check) != Verdict::Puzzle)
            return false;
        if (count % interval == 0)
            marks.push_back(path);
        ++count;
        return count >= most;
    });
    return PuzzleCatalogue(words, check, interval, count, std::move(marks), table);
}

std::optional<Puzzle> PuzzleCatalogue::At(int32_t index) const {
    if (index < 0 || index >= count_)
        return std::nullopt;
    int32_t skip = index % interval_;
    std::optional<Puzzle> found;
    const Layout& layout = LayoutOf(table_);
    Filler filler(*words_, layout);
    filler.Fill(
        [&](const uint8_t* letters, const SearchPath&) {
            const Puzzle cut = Cut(letters, layout);
            if (Judge(cut, *check_) != Verdict::Puzzle || skip-- > 0)
                return false;
            found = cut;
            return true;
        },
        &marks_[static_cast<std::size_t>(index / interval_)]);
    return found;
}

PuzzleCatalogue PuzzleCatalogue::Sample(const WordList& words, const WordList& check,
                                        int interval, const TemplateTable& table, int blocks,
                                        uint64_t seed) {
    const int32_t most = int32_t(blocks) * interval;
    PuzzleCatalogue all = Scan(words, check, interval, table, most + 1);
    if (all.Count() <= most)
        return all;
    // The whole search would take hours on the loosest templates: blocks from random starts
    // instead, each the first `interval` puzzles at or after its start.
    const Layout& layout = LayoutOf(table);
    PortableRandom random(seed);
    struct Block {
        SearchPath First;
        SearchPath Last;
    };
    std::vector<Block> found;
    Filler filler(words, layout);
    for (int b = 0; b < blocks; ++b) {
        SearchPath from{};
        for (int d = 0; d < layout.Runs; ++d)
            from[d] = static_cast<uint16_t>(random.Below(static_cast<uint32_t>(
                words.WordsOfLength(layout.Slots[layout.Order[d]].Length).size())));
        Block block{};
        int taken = 0;
        filler.Fill(
            [&](const uint8_t* letters, const SearchPath& path) {
                if (Judge(Cut(letters, layout), check) != Verdict::Puzzle)
                    return false;
                if (taken++ == 0)
                    block.First = path;
                block.Last = path;
                return taken == interval;
            },
            &from);
        if (taken == interval)
            found.push_back(block);
    }
    std::sort(found.begin(), found.end(),
              [](const Block& a, const Block& b) { return a.First < b.First; });
    std::vector<SearchPath> marks;
    const SearchPath* last = nullptr;
    for (const Block& block : found) {
        if (last == nullptr || *last < block.First) {
            marks.push_back(block.First);
            last = &block.Last;
        }
    }
    const auto count = static_cast<int32_t>(marks.size()) * interval;
    return PuzzleCatalogue(words, check, interval, count, std::move(marks), table);
}

void PuzzleCatalogue::Visit(const std::function<void(int32_t, const Puzzle&)>& visit) const {
    const Layout& layout = LayoutOf(table_);
    Filler filler(*words_, layout);
    for (std::size_t m = 0; m < marks_.size(); ++m) {
        int32_t index = static_cast<int32_t>(m) * interval_;
        const int32_t end = std::min<int32_t>(index + interval_, count_);
        filler.Fill(
            [&](const uint8_t* letters, const SearchPath&) {
                const Puzzle cut = Cut(letters, layout);
                if (Judge(cut, *check_) != Verdict::Puzzle)
                    return false;
                visit(index++, cut);
                return index >= end;
            },
            &marks_[m]);
    }
}

std::optional<Puzzle> PuzzleCatalogue::Numbered(int32_t number) const {
    if (number < FirstPuzzleNumber || number - FirstPuzzleNumber >= count_)
        return std::nullopt;
    const std::optional<Puzzle> cut = At(ShuffledIndex(number - FirstPuzzleNumber, count_));
    if (!cut)
        return std::nullopt;
    PortableRandom random(static_cast<uint64_t>(number));
    return Shuffle(*cut, random);
}

std::optional<Puzzle> OtherShapePuzzle(const std::vector<PuzzleCatalogue>& shapes,
                                       int32_t number) {
    int64_t total = 0;
    for (const PuzzleCatalogue& shape : shapes)
        total += shape.Count();
    const int64_t place = int64_t{number} - FirstOtherShapeNumber;
    if (place < 0 || place >= total)
        return std::nullopt;
    int64_t index = ShuffledIndex(static_cast<int32_t>(place), static_cast<int32_t>(total));
    for (const PuzzleCatalogue& shape : shapes) {
        if (index >= shape.Count()) {
            index -= shape.Count();
            continue;
        }
        const std::optional<Puzzle> cut = shape.At(static_cast<int32_t>(index));
        if (!cut)
            return std::nullopt;
        PortableRandom random(static_cast<uint64_t>(number));
        return Shuffle(*cut, random);
    }
    return std::nullopt;
}

namespace {

// Finding a puzzle from its number is a search of a tenth of a millisecond or more, and New
// Puzzle asks for the same few again and again: the words of the last games at every press,
// then the number drawn once more to open it. The puzzles found lately are kept.
class RememberedPuzzles {
  public:
    template <class Find> std::optional<Puzzle> Of(int32_t number, Find&& find) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto found = where_.find(number);
            if (found != where_.end()) {
                latest_.splice(latest_.end(), latest_, found->second);
                return found->second->second;
            }
        }
        std::optional<Puzzle> puzzle = find(number);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (where_.count(number) == 0) {
            latest_.emplace_back(number, puzzle);
            where_[number] = std::prev(latest_.end());
            if (latest_.size() > Most) {
                where_.erase(latest_.front().first);
                latest_.pop_front();
            }
        }
        return puzzle;
    }

  private:
    // More than a press's draw reads (RecentDrawSamples and the last games).
    static constexpr std::size_t Most = 512;
    using Entry = std::pair<int32_t, std::optional<Puzzle>>;
    std::mutex mutex_;
    std::list<Entry> latest_; // the latest asked for last
    std::unordered_map<int32_t, std::list<Entry>::iterator> where_;
};

} // namespace

std::optional<Puzzle> FindNumberedPuzzle(int32_t number) {
    static RememberedPuzzles remembered;
    return remembered.Of(number, [](int32_t n) -> std::optional<Puzzle> {
        if (n >= FirstOtherShapeNumber)
            return OtherShapePuzzle(PuzzleCatalogue::ShippedShapes(), n);
        return PuzzleCatalogue::Shipped().Numbered(n);
    });
}

Puzzle NumberedPuzzle(int32_t number) {
    return FindNumberedPuzzle(number).value_or(BuiltInPuzzle());
}

int ShapeOfNumber(int32_t number) {
    if (number < FirstPuzzleNumber || number > LastPuzzleNumber)
        return -1;
    if (number < FirstOtherShapeNumber)
        return 0;
    // The shapes' first places in the joint order of their puzzles, in ascending order.
    static const std::vector<int32_t> starts = [] {
        std::vector<int32_t> firsts;
        int32_t at = 0;
        for (int t = 0; t < ShippedShapeCount; ++t) {
            firsts.push_back(at);
            at += ::ShippedShapes[t].Count;
        }
        return firsts;
    }();
    const int32_t index = ShuffledIndex(number - FirstOtherShapeNumber, ShippedShapesPuzzleCount);
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin());
}

const TemplateTable& TemplateOfShape(int shape) {
    if (shape <= 0 || shape > ShippedShapeCount)
        return BuiltInTemplate;
    return PuzzleCatalogue::ShippedShapes()[static_cast<std::size_t>(shape - 1)].Table();
}

void VisitPuzzles(const WordList& words, const WordList& check,
                  const std::function<void(const Puzzle&)>& visit, const TemplateTable& table) {
    const Layout& layout = LayoutOf(table);
    Filler filler(words, layout);
    filler.Fill([&](const uint8_t* letters, const SearchPath&) {
        const Puzzle cut = Cut(letters, layout);
        if (Judge(cut, check) == Verdict::Puzzle)
            visit(cut);
        return false;
    });
}

PuzzleCount CountPuzzles(const WordList& words, const WordList& check,
                         const TemplateTable& table) {
    PuzzleCount count;
    const Layout& layout = LayoutOf(table);
    Filler filler(words, layout);
    filler.Fill([&](const uint8_t* letters, const SearchPath&) {
        ++count.Fills;
        switch (Judge(Cut(letters, layout), check)) {
        case Verdict::RepeatedBlock:
            ++count.WithRepeatedBlock;
            break;
        case Verdict::RepeatedWord:
            ++count.WithRepeatedWord;
            break;
        case Verdict::OtherArrangement:
            ++count.WithOtherArrangement;
            break;
        case Verdict::Puzzle:
            ++count.Puzzles;
            break;
        }
        return false;
    });
    return count;
}

uint64_t Fingerprint(const WordList& words) {
    // FNV-1a over the words of each length in their sorted order.
    uint64_t hash = 0xcbf29ce484222325;
    for (int length = WordList::MinLength; length <= WordList::MaxLength; ++length)
        for (const auto& word : words.WordsOfLength(length))
            for (int i = 0; i <= length; ++i) {
                hash ^= i < length ? word[i] : 0xff;
                hash *= 0x100000001b3;
            }
    return hash;
}

// The marks made by scripts/make-wordlist.sh for the shipped lists.
#include "puzzle/words/PuzzleMarks.h"

const PuzzleCatalogue& PuzzleCatalogue::Shipped() {
    static const PuzzleCatalogue catalogue = [] {
        std::vector<SearchPath> marks;
        for (const auto& mark : ShippedMarks) {
            SearchPath path;
            std::copy(std::begin(mark), std::end(mark), path.begin());
            marks.push_back(path);
        }
        return PuzzleCatalogue(WordList::Shipped(), WordList::Checking(), ShippedMarkInterval,
                               ShippedPuzzleCount, std::move(marks));
    }();
    return catalogue;
}

const std::vector<PuzzleCatalogue>& PuzzleCatalogue::ShippedShapes() {
    static const std::vector<PuzzleCatalogue> shapes = [] {
        std::vector<PuzzleCatalogue> all;
        for (int t = 0; t < ShippedShapeCount; ++t) {
            const ShippedShape& shape = ::ShippedShapes[t];
            const int32_t marks =
                (shape.Count + ShippedShapeMarkInterval - 1) / ShippedShapeMarkInterval;
            std::vector<SearchPath> paths;
            for (int32_t m = 0; m < marks; ++m) {
                SearchPath path;
                const auto& mark = ShippedShapeMarks[shape.FirstMark + m];
                std::copy(std::begin(mark), std::end(mark), path.begin());
                paths.push_back(path);
            }
            all.emplace_back(WordList::Shipped(), WordList::Checking(), ShippedShapeMarkInterval,
                             shape.Count, std::move(paths),
                             ParseTemplate(shape.Template).value_or(BuiltInTemplate));
        }
        return all;
    }();
    return shapes;
}
