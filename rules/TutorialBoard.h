// The tutorial's two small boards as plain values: the start pattern, the cut-down chain rule, the
// collection without score or magic, and the refill that slides items along the old chain's path.
#pragma once

#include "rules/BoardModel.h"

#include <cstdint>
#include <functional>
#include <vector>

using TutorialRandom = std::function<int32_t()>;

// The five lesson kinds, by component type.
constexpr int TutorialKindCount = 5;

enum class MiniBoard : uint8_t {
    Matching, // the lessons' board, on which the pointer draws its chains
    Magic,    // the magic-points lesson's board
};

// The chain on the matching board. During a refill, first is the outer end of the slide path and last
// its inner end.
struct TutorialChain {
    int8_t firstRow = -1, firstCol = -1;
    int8_t lastRow = -1, lastCol = -1;
    int8_t length = 0;
    int8_t type = -1; // -1 until a cell with a component joins
    // Without a refill the fade-in of the newest link, during one the progress of the slide step.
    float progress = 0.0f;
    uint8_t refill = 0;
    float speed = 0.0f; // cells per second
};

struct TutorialBoard {
    BoardCells cells{};
    TutorialChain chain;

    BoardCell& at(const int row, const int col) { return cells[row][col]; }
    const BoardCell& at(const int row, const int col) const { return cells[row][col]; }
};

// A sparkle at a collected chain's open side, in screen pixels.
struct EdgeSparkle {
    int x, y, dx, dy;
    float speed;
};

// Every cell a blue component of the pattern's type; no chain, no refill.
void resetMiniBoard(TutorialBoard& board, MiniBoard which);

// A touch on (row, column): starts, extends or cuts back the chain. False only when no chain can start
// or grow there; a refused touch that leaves all as it was answers true.
bool addToChain(TutorialBoard& board, int row, int col);

// Takes the chain's items, lays the slide path from the board's edge through the chain and starts the
// refill; the sparkles of the chain's open sides (tile corners shifted by the offset) are returned. A
// chain of fewer than two cells has no direction to slide from and is left as it is.
std::vector<EdgeSparkle> collectChain(TutorialBoard& board, int offsetX, int offsetY);

// Moves every item on the path from (row, column) one cell inward, innermost first; true once nothing
// is left to move.
bool slideStep(TutorialBoard& board, int row, int col);

// One update of the matching board: the newest link fades in, or the refill moves on and new random
// components enter at the path's outer end.
void refillStep(TutorialBoard& board, float timeStep, const TutorialRandom& random);

// The walk along the chain's links from its first cell, stopping at a link off the board.
std::vector<CellPos> chainCells(const TutorialBoard& board);

// The open sides of a chain cell, where the chain's border is drawn once it has three cells.
enum BorderSide : uint8_t {
    BorderLowerLeft = 0x01,  // toward column + 1
    BorderUpperRight = 0x02, // toward column - 1
    BorderUpperLeft = 0x04,  // toward row - 1
    BorderLowerRight = 0x08, // toward row + 1
};
uint8_t chainBorderSides(const TutorialBoard& board, int row, int col);
constexpr bool chainShowsBorders(const TutorialChain& chain) {
    return chain.length > 2;
}
