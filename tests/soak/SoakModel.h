// SPDX-License-Identifier: GPL-3.0-or-later
// SoakModel.h: the game's rules written out a second time, from the tables as printed, to predict
// what the window must do.
//
// Nothing here includes the puzzle core's tables or moves: the soak and the exhaustive pass
// compare the program against this copy, so a fault shared by both would have to be made twice.
// A generated puzzle's letters and solution come in from outside (the generator's own tests pin
// them); the rules played on them are these.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace soak {

constexpr int CellSize = 51;
constexpr int Cols = 5;
constexpr int Rows = 4;
constexpr int BoardLeft = 472; // the board's place in the window's client area
constexpr int BoardTop = 224;
constexpr int BoardWidth = Cols * CellSize;  // 255
constexpr int BoardHeight = Rows * CellSize; // 204
constexpr int BlockCount = 8;

struct LiteralCell {
    int space; // 0-3 lying, 4-7 standing, -1 outside the template
    int offset;
};
// clang-format off
// Indexed [row][column], as the board reads on screen.
inline constexpr LiteralCell LiteralTemplate[Rows][Cols] = {
    // column:  0          1          2          3          4
    {{-1, -1}, {-1, -1}, { 4,  0}, { 0,  0}, { 0, -1}}, // row 0
    {{ 1,  0}, { 1, -1}, { 4, -1}, { 5,  0}, { 6,  0}}, // row 1
    {{ 7,  0}, { 2,  0}, { 2, -1}, { 5, -1}, { 6, -1}}, // row 2
    {{ 7, -1}, { 3,  0}, { 3, -1}, {-1, -1}, {-1, -1}}, // row 3
};
// First cell (column, row) of each space 0-7.
inline constexpr int LiteralFirstCell[8][2] = {
    {3, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 1}, {0, 2}};
inline constexpr const char* LiteralLetters[BlockCount] = {
    "OB", "ET", "CR", "AD", "DE", "DO", "OT", "RY"};
inline constexpr int LiteralSolution[BlockCount] = {2, 3, 1, 0, 4, 5, 6, 7};
// Homes: where the placeholders SGH1-4 and SGV1-4 stand, in block order.
inline constexpr int LiteralHome[BlockCount][2] = {
    {472, 32}, {592, 32}, {712, 32}, {832, 32}, {472, 104}, {592, 96}, {712, 96}, {832, 96}};
// clang-format on

inline bool IsLying(int block) {
    return block < 4;
}
inline int BlockWidth(int block) {
    return IsLying(block) ? 98 : 50;
}
inline int BlockHeight(int block) {
    return IsLying(block) ? 50 : 98;
}
constexpr int BlockBorder = 2; // the sunken edge; presses on it reach no cell

// The space under board pixel (x, y); -1 outside the template or outside the 5 x 4 cells.
inline int SpaceAt(int x, int y) {
    if (x < 0 || y < 0 || x >= BoardWidth || y >= BoardHeight)
        return -1;
    return LiteralTemplate[y / CellSize][x / CellSize].space;
}

// The drop test: a block at home, lying over a lying space or standing over a standing one.
inline bool ExpectAccept(int block, bool placed, int x, int y) {
    if (placed)
        return false;
    const int space = SpaceAt(x, y);
    return IsLying(block) ? (space >= 0 && space <= 3) : space >= 4;
}

struct Position {
    int left;
    int top;
    friend bool operator==(Position a, Position b) { return a.left == b.left && a.top == b.top; }
};

// A dropped block lies one pixel inside the corner of its space's first cell, a hinted one on it.
inline Position DropPosition(int space) {
    return {BoardLeft + CellSize * LiteralFirstCell[space][0] + 1,
            BoardTop + CellSize * LiteralFirstCell[space][1] + 1};
}
inline Position HintPosition(int space) {
    return {BoardLeft + CellSize * LiteralFirstCell[space][0],
            BoardTop + CellSize * LiteralFirstCell[space][1]};
}
inline Position HomePosition(int block) {
    return {LiteralHome[block][0], LiteralHome[block][1]};
}

struct ModelBlock {
    int placedSpace = -1;
    Position pos{0, 0};
    friend bool operator==(const ModelBlock& a, const ModelBlock& b) {
        return a.placedSpace == b.placedSpace && a.pos == b.pos;
    }
};

// What the board shows and the hints counted: what one step of the history takes back.
struct ModelBoard {
    std::array<ModelBlock, BlockCount> blocks;
    int hintCount = 0;
    friend bool operator==(const ModelBoard& a, const ModelBoard& b) {
        return a.blocks == b.blocks && a.hintCount == b.hintCount;
    }
};

inline std::string SolvedMessage(int hintCount) {
    return std::string("Congratualtions, ") + (hintCount > 0 ? "we" : "you") + " did it!!";
}
inline const char* NoMoreHintsMessage() {
    return "No more hints.  Puzzle is solved!";
}
// The built-in puzzle keeps the designed caption; a generated one adds its name, "Puzzle 12,345".
inline std::string Caption(int32_t puzzleNumber) {
    const std::string designed = "Wendlow   V 1.0";
    std::string digits = std::to_string(puzzleNumber);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return puzzleNumber == 0 ? designed : designed + " - Puzzle " + digits;
}

// The state of a game as the rules say it must be.
class GameModel {
  public:
    GameModel() {
        for (int i = 0; i < BlockCount; ++i) {
            letters[i] = LiteralLetters[i];
            solution[i] = LiteralSolution[i];
        }
        for (int row = 0; row < Rows; ++row)
            for (int col = 0; col < Cols; ++col)
                spaceAt[row][col] = LiteralTemplate[row][col].space;
        for (int s = 0; s < 8; ++s)
            firstCell[s] = {LiteralFirstCell[s][0], LiteralFirstCell[s][1]};
        AllHome();
    }

    // The template of the puzzle in play, indexed [row][column] as LiteralTemplate, and the
    // first cell (column, row) of each space: the built-in ones, or those of a text such as
    // "..400/11456/72256/733.." (rows joined by '/', a cell the digit of its space or '.'),
    // each space's first cell the first of its two met reading row by row.
    std::array<std::array<int, Cols>, Rows> spaceAt{};
    std::array<std::array<int, 2>, 8> firstCell{};
    void SetTemplate(const std::string& text) {
        for (auto& cell : firstCell)
            cell = {-1, -1};
        for (int row = 0; row < Rows; ++row)
            for (int col = 0; col < Cols; ++col) {
                const char c = text[std::size_t(row * (Cols + 1) + col)];
                const int space = c == '.' ? -1 : c - '0';
                spaceAt[row][col] = space;
                if (space >= 0 && firstCell[space][0] < 0)
                    firstCell[space] = {col, row};
            }
    }
    int SpaceUnder(int x, int y) const {
        if (x < 0 || y < 0 || x >= BoardWidth || y >= BoardHeight)
            return -1;
        return spaceAt[y / CellSize][x / CellSize];
    }
    Position DropPositionOf(int space) const {
        return {BoardLeft + CellSize * firstCell[space][0] + 1,
                BoardTop + CellSize * firstCell[space][1] + 1};
    }
    Position HintPositionOf(int space) const {
        return {BoardLeft + CellSize * firstCell[space][0],
                BoardTop + CellSize * firstCell[space][1]};
    }

    std::array<ModelBlock, BlockCount> blocks;
    int hintCount = 0;
    // The puzzle on the blocks: 0 and the printed tables for the built-in one.
    int32_t puzzleNumber = 0;
    std::array<std::string, BlockCount> letters;
    std::array<int, BlockCount> solution;
    // The numbered puzzles whose game has had its first move: New Puzzle passes them by.
    std::set<int32_t> playedNumbers;
    // The last of them begun, oldest first, as many as the record remembers: New Puzzle avoids
    // their words.
    static constexpr std::size_t RecentGames = 10;
    std::vector<int32_t> recentNumbers;

    bool Solved() const {
        for (int i = 0; i < BlockCount; ++i)
            if (blocks[i].placedSpace != solution[i])
                return false;
        return true;
    }

    bool Accepts(int block, int x, int y) const {
        if (blocks[block].placedSpace >= 0)
            return false;
        const int space = SpaceUnder(x, y);
        return IsLying(block) ? (space >= 0 && space <= 3) : space >= 4;
    }

    // An accepted drop at board pixel (x, y); the message it must show, or "".
    std::string Drop(int block, int x, int y) {
        const ModelBoard before = Board();
        const int space = SpaceUnder(x, y);
        blocks[block].placedSpace = space;
        blocks[block].pos = DropPositionOf(space);
        Record(before, Kind::Move);
        if (!Solved())
            return std::string();
        Finish(false);
        return SolvedMessage(hintCount);
    }

    void SendHome(int block) {
        const ModelBoard before = Board();
        PutHome(block);
        Record(before, Kind::Move);
    }

    // One Hint click; `draw(n)` mirrors the program's generator. The message it must show, or "".
    template <class Draw> std::string Hint(Draw&& draw) {
        ++hintCount;
        int wrong = 0;
        int unplaced = 0;
        for (int i = 0; i < BlockCount; ++i) {
            if (blocks[i].placedSpace >= 0 && blocks[i].placedSpace != solution[i])
                ++wrong;
            else if (blocks[i].placedSpace < 0)
                ++unplaced;
        }
        ModelBoard before = Board();
        before.hintCount = hintCount - 1;
        if (wrong > 0) {
            int k = draw(wrong) + 1;
            for (int i = 0; i < BlockCount; ++i)
                if (blocks[i].placedSpace >= 0 && blocks[i].placedSpace != solution[i] &&
                    --k == 0) {
                    PutHome(i);
                    break;
                }
            Record(before, Kind::Hint);
            return {};
        }
        if (unplaced > 0) {
            int k = draw(unplaced) + 1;
            for (int i = 0; i < BlockCount; ++i)
                if (blocks[i].placedSpace < 0 && --k == 0) {
                    blocks[i].placedSpace = solution[i];
                    blocks[i].pos = HintPositionOf(solution[i]);
                    break;
                }
            Record(before, Kind::Hint);
            if (Solved())
                Finish(true);
            return {};
        }
        // Asked on a solved board: counted, but no step of the history.
        return NoMoreHintsMessage();
    }

    void StartOver() {
        const ModelBoard before = Board();
        AllHome();
        Record(before, Kind::StartOver);
        // A finished game played again: taking this Start over back brings it back as it ended.
        if (finished_ && !(Board() == before)) {
            replayed_.push_back({before, endedByHint_});
            finished_ = false;
        }
    }

    ModelBoard Board() const { return {blocks, hintCount}; }
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }
    // A step taken back or made again; the message it must show, or "". Hints taken stay
    // counted, except that Start over made again counts afresh; only a hint's own step, made
    // again, finishes a puzzle without the congratulations.
    // Taken back onto the full board of a game that hints finished, or over the Start over that
    // began a replay, nothing is said: that game ended as it ended.
    std::string Undo() {
        const Step& step = history_[--done_];
        if (step.kind == Kind::StartOver && !replayed_.empty() &&
            replayed_.back().board == step.before) {
            blocks = step.before.blocks;
            hintCount = std::max(step.before.hintCount, hintCount);
            finished_ = true;
            endedByHint_ = replayed_.back().byHint;
            replayed_.pop_back();
            return std::string();
        }
        const std::string message =
            GoTo(step.before, std::max(step.before.hintCount, hintCount), false);
        return finished_ && endedByHint_ ? std::string() : message;
    }
    std::string Redo() {
        const Step& step = history_[done_++];
        const int hints = step.kind == Kind::StartOver
                              ? step.after.hintCount
                              : std::max(step.after.hintCount, hintCount);
        if (step.kind == Kind::StartOver && finished_) {
            replayed_.push_back({Board(), endedByHint_});
            finished_ = false;
        }
        const std::string message = GoTo(step.after, hints, step.kind == Kind::Hint);
        if (Solved())
            Finish(step.kind == Kind::Hint);
        return message;
    }

    // Ctrl+N or F2: puzzle `number` from its start.
    void NewPuzzle(int32_t number, const std::array<std::string, BlockCount>& newLetters,
                   const std::array<int, BlockCount>& newSolution, const std::string& text) {
        puzzleNumber = number;
        SetTemplate(text);
        letters = newLetters;
        solution = newSolution;
        AllHome();
        history_.clear();
        finished_ = false;
        replayed_.clear();
        done_ = 0;
        started_ = false;
    }

  private:
    enum class Kind { Move, Hint, StartOver };
    struct Step {
        ModelBoard before;
        ModelBoard after;
        Kind kind;
    };

    void PutHome(int block) {
        blocks[block].placedSpace = -1;
        blocks[block].pos = HomePosition(block);
    }
    void AllHome() {
        for (int i = 0; i < BlockCount; ++i)
            PutHome(i);
        hintCount = 0;
    }
    // A change of the board is one step; what changes nothing is none.
    void Record(const ModelBoard& before, Kind kind) {
        const ModelBoard after = Board();
        if (after == before)
            return;
        history_.resize(done_);
        history_.push_back({before, after, kind});
        ++done_;
        if (!started_ && puzzleNumber != 0) {
            playedNumbers.insert(puzzleNumber);
            recentNumbers.push_back(puzzleNumber);
            if (recentNumbers.size() > RecentGames)
                recentNumbers.erase(recentNumbers.begin());
        }
        started_ = true;
    }
    std::string GoTo(const ModelBoard& target, int hints, bool byHint) {
        const bool wasSolved = Solved();
        blocks = target.blocks;
        hintCount = hints;
        return !wasSolved && Solved() && !byHint ? SolvedMessage(hintCount) : std::string();
    }

    // The first finish decides how the game ended.
    void Finish(bool byHint) {
        if (finished_)
            return;
        finished_ = true;
        endedByHint_ = byHint;
    }

    struct Replayed {
        ModelBoard board;
        bool byHint = false;
    };
    std::vector<Step> history_;
    size_t done_ = 0;
    bool finished_ = false;
    bool endedByHint_ = false;
    std::vector<Replayed> replayed_;
    bool started_ = false; // a first move made in this game
};

} // namespace soak
