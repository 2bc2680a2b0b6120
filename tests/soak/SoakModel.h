// SoakModel.h: the game's rules written out a second time, from the tables as printed, to predict
// what the window must do.
//
// Nothing here includes the puzzle core's tables or moves: the soak and the exhaustive pass
// compare the program against this copy, so a fault shared by both would have to be made twice.
// A generated puzzle's letters and solution come in from outside (the generator's own tests pin
// them); the rules played on them are these.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
};

inline std::string SolvedMessage(int hintCount) {
    return std::string("Congratualtions, ") + (hintCount > 0 ? "we" : "you") + " did it!!";
}
inline const char* NoMoreHintsMessage() {
    return "No more hints.  Puzzle is solved!";
}
// The built-in puzzle keeps the designed caption; a generated one adds its number.
inline std::string Caption(int32_t puzzleNumber) {
    const std::string designed = "Wendlow   V 1.0";
    return puzzleNumber == 0 ? designed : designed + " - puzzle " + std::to_string(puzzleNumber);
}

// The state of a game as the rules say it must be.
class GameModel {
  public:
    GameModel() {
        for (int i = 0; i < BlockCount; ++i) {
            letters[i] = LiteralLetters[i];
            solution[i] = LiteralSolution[i];
        }
        StartOver();
    }

    std::array<ModelBlock, BlockCount> blocks;
    int hintCount = 0;
    // The puzzle on the blocks: 0 and the printed tables for the built-in one.
    int32_t puzzleNumber = 0;
    std::array<std::string, BlockCount> letters;
    std::array<int, BlockCount> solution;

    bool Solved() const {
        for (int i = 0; i < BlockCount; ++i)
            if (blocks[i].placedSpace != solution[i])
                return false;
        return true;
    }

    bool Accepts(int block, int x, int y) const {
        return ExpectAccept(block, blocks[block].placedSpace >= 0, x, y);
    }

    // An accepted drop at board pixel (x, y); the message it must show, or "".
    std::string Drop(int block, int x, int y) {
        const int space = SpaceAt(x, y);
        blocks[block].placedSpace = space;
        blocks[block].pos = DropPosition(space);
        return Solved() ? SolvedMessage(hintCount) : std::string();
    }

    void SendHome(int block) {
        blocks[block].placedSpace = -1;
        blocks[block].pos = HomePosition(block);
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
        if (wrong > 0) {
            int k = draw(wrong) + 1;
            for (int i = 0; i < BlockCount; ++i)
                if (blocks[i].placedSpace >= 0 && blocks[i].placedSpace != solution[i] &&
                    --k == 0) {
                    SendHome(i);
                    break;
                }
            return {};
        }
        if (unplaced > 0) {
            int k = draw(unplaced) + 1;
            for (int i = 0; i < BlockCount; ++i)
                if (blocks[i].placedSpace < 0 && --k == 0) {
                    blocks[i].placedSpace = solution[i];
                    blocks[i].pos = HintPosition(solution[i]);
                    break;
                }
            return {};
        }
        return NoMoreHintsMessage();
    }

    void StartOver() {
        for (int i = 0; i < BlockCount; ++i)
            SendHome(i);
        hintCount = 0;
    }

    // Ctrl+N or F2: puzzle `number` from its start.
    void NewPuzzle(int32_t number, const std::array<std::string, BlockCount>& newLetters,
                   const std::array<int, BlockCount>& newSolution) {
        puzzleNumber = number;
        letters = newLetters;
        solution = newSolution;
        StartOver();
    }
};

} // namespace soak
