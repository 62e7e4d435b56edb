// The board's play beside the chain rules: what the spells cost and how fast they run, the pairs a
// Reshuffle exchanges, and the idle hint that lights a group of tiles a chain could be drawn through.
#pragma once

#include "rules/CellOrder.h"
#include "rules/ChainRules.h"

#include <vector>

enum class Spell : int {
    Swap = 0,
    Reshuffle = 1,
};

// By the profile's spell level; in a duel every spell costs the least and runs the fastest.
int32_t spellCost(int level, bool duel);
float spellSpeed(int level, bool duel);

// The cell of a Reshuffle order's entry: row n div 10, column n mod 10.
CellPos reshuffleCell(uint8_t entry);
// Moves the entries whose tiles the Reshuffle may move to the front, keeping their order; answers the
// number of pairs they make (an odd one out keeps its place).
int orderReshufflePairs(const BoardModel& board, CellOrder& order);
// The tiles trade cells; flags and links stay with the cells.
void exchangeTiles(BoardCell& first, BoardCell& second);

struct HintState {
    int8_t diagonal = -1; // the line of cells the glow has reached: row - column + 9
    int8_t type = -1;
    float timer = 2.0f; // the first hint of a board comes sooner
    bool running() const { return diagonal >= 0 && type >= 0; }
};

// Tries the group of the cell as the hint: true when it holds a chain of three (with its star on a
// star level) and its first line is lit; otherwise the board is left unmarked and nothing runs.
bool startHint(BoardModel& board, HintState& hint, int row, int col);
// Moves a running glow one line on: the line ahead lights up, the line eleven behind goes out.
void advanceHintLine(BoardModel& board, HintState& hint);
// Every marked cell loses its mark and its light.
void clearHintMarks(BoardModel& board);

// A marked cell and how many lines the glow has passed it by, 0..10.
struct HintGlow {
    CellPos cell;
    int age = 0;
};
std::vector<HintGlow> hintGlows(const BoardModel& board, int diagonal);
