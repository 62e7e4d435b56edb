// The chain rules as a pure back end: a board value goes in, the new board and what happened come out.
// The hit test of the diamond, the touch of one cell, the validity of a chain, the search for a board
// without moves, the orb's usability and the hover help's item.
#pragma once

#include "rules/BoardHost.h"
#include "rules/BoardModel.h"

#include <optional>
#include <vector>

// Tile geometry: the top-left corner of cell (r, c)'s 51 by 52 tile.
constexpr int tileX(const int row, const int col) {
    return 374 + 26 * (row - col);
}
constexpr int tileY(const int row, const int col) {
    return 40 + 26 * (row + col);
}

// The next cell of the chain or path after this one, or none at its END.
std::optional<CellPos> linkOf(const BoardCell& cell);
void clearLinks(BoardCell& cell);

// The cell under a screen point, or none off the diamond.
std::optional<CellPos> cellAtPoint(int x, int y);

enum class BoardEffectKind : uint8_t {
    Sound,          // sound
    RedrawCell,     // row, col, with its content
    CollapseButton, // active
    RedrawEmpty,    // row, col: the background only, its tile drawn elsewhere
    Sparkle,        // x, y, dx, dy, speed
    PlusFive,       // x, y
    IceChunk,       // x, y
    Credit,         // value: component type, amount: count
    MagicPoints,    // value
    Score,          // value
    ChainCollected, // value: the armed markers, bit 1 << MarkerKind
    TilesSettled,
    StarBurst, // x, y
    MoveEnd,   // active: after a spell
};

struct BoardEffect {
    BoardEffectKind kind = BoardEffectKind::Sound;
    BoardSound sound = BoardSound::Select;
    int8_t row = -1, col = -1;
    bool active = false;
    int16_t x = 0, y = 0, dx = 0, dy = 0;
    float speed = 0.0f;
    int32_t value = 0, amount = 0;
    bool operator==(const BoardEffect&) const = default;
};

struct ChainOutcome {
    BoardModel board;
    bool accepted = false;
    std::vector<BoardEffect> effects;
};

// One touched cell: extends, cuts back, keeps or restarts the chain. dragOnly: the cell was reached by
// dragging, so a refused cell never starts a new chain.
ChainOutcome touchCell(BoardModel board, int row, int col, bool dragOnly);
ChainOutcome setChainLength(BoardModel board, int length);
ChainOutcome clearChain(BoardModel board);
bool isChainValid(const BoardModel& board);
// The duel's preview of the chain's score; 0 elsewhere.
int32_t computeScorePreview(const BoardModel& board);

// The state of one no-move search: the marks and the component type the group has fixed.
struct MoveSearch {
    BoardCells cells;
    int8_t type = -1;
    uint8_t mark = SearchMark;          // the idle hint marks its group with HintMark
    int lowestDiagonal = 2 * BoardSize; // the smallest row - column + 9 of the cells marked
};
// The depth of the search tree below the cell: a chain of that many cells starts here.
int floodMoves(MoveSearch& search, int row, int col, bool starOnPath);
// True when no chain of three can be built from any cell (magic orbs aside).
bool hasNoMoves(const BoardModel& board);

bool isOrbUsable(const BoardModel& board);
ItemInfo itemInfoOf(const BoardCell& cell);
// Only while the board is in play.
ItemInfo hoveredItemInfo(const BoardModel& board, bool inPlay, int x, int y);
