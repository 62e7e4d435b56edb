/*
 * Prices and paces the spells, orders and exchanges tiles for a Reshuffle, and runs the idle
 * hint's glow. The hint is kept partly on the board, as HintMark and Lit flags, and partly in
 * HintState, which holds the diagonal the glow has reached. startHint marks a group and lights its
 * first diagonal, then advanceHintLine moves the light on one diagonal per call. A cell that loses
 * its HintMark drops out of the glow.
 */
#include "rules/MatchPlay.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int32_t, 4> SpellCosts = {30, 28, 26, 25};
constexpr std::array<float, 4> SpellSpeeds = {0.7f, 0.85f, 1.0f, 1.25f};
constexpr int DuelLevel = 3;
constexpr int GlowLength = 11;

// Keeps the table index within 0 to 3: level 5 reads entry 3, a negative level entry 0, and a duel
// entry 3 whatever the level.
size_t levelIndex(const int level, const bool duel) {
    return static_cast<size_t>(duel ? DuelLevel : std::clamp(level, 0, DuelLevel));
}

// Numbers the diagonals 0 to 18: row 0, column 9 gives 0, and row 9, column 0 gives 18.
int diagonalOf(const int row, const int col) {
    return row - col + BoardSize - 1;
}

template <typename Visit>
void forEachMarked(BoardModel& board, Visit visit) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (board.at(row, col).flags & HintMark)
                visit(board.at(row, col), row, col);
}

void lightLine(BoardModel& board, const int diagonal) {
    forEachMarked(board, [diagonal](BoardCell& cell, const int row, const int col) {
        if (diagonalOf(row, col) == diagonal)
            cell.flags |= Lit;
    });
}

bool holdsMarkedStar(BoardModel& board) {
    bool found = false;
    forEachMarked(board, [&found](const BoardCell& cell, int, int) {
        found = found || cell.kind == TileKind::PowerStar;
    });
    return found;
}

} // namespace

int32_t spellCost(const int level, const bool duel) {
    return SpellCosts[levelIndex(level, duel)];
}

float spellSpeed(const int level, const bool duel) {
    return SpellSpeeds[levelIndex(level, duel)];
}

CellPos reshuffleCell(const uint8_t entry) {
    return {static_cast<int8_t>(entry / BoardSize), static_cast<int8_t>(entry % BoardSize)};
}

int orderReshufflePairs(const BoardModel& board, CellOrder& order) {
    const auto movable = std::stable_partition(order.begin(), order.end(), [&board](const uint8_t entry) {
        const CellPos cell = reshuffleCell(entry);
        return traitsOf(board.at(cell.row, cell.col).kind).canSwap;
    });
    // `movable` points just past the last entry that may move, so 7 such entries give 3 pairs.
    return static_cast<int>(movable - order.begin()) / 2;
}

void exchangeTiles(BoardCell& first, BoardCell& second) {
    std::swap(first.kind, second.kind);
    std::swap(first.type, second.type);
    std::swap(first.sub, second.sub);
    std::swap(first.life, second.life);
}

bool startHint(BoardModel& board, HintState& hint, const int row, const int col) {
    hint.type = -1;
    BoardCell& start = board.at(row, col);
    // Refused before anything is marked, so there is nothing to undo here.
    if (!traitsOf(start.kind).canStart || (start.flags & InChain) || start.kind == TileKind::MagicOrb)
        return false;
    hint.diagonal = static_cast<int8_t>(diagonalOf(row, col));
    // The search below begins at the neighbours, so the start cell gets its mark here.
    start.flags |= HintMark;
    // A start without a component leaves the type at -1; the type is read back from the search
    // afterwards.
    if (traitsOf(start.kind).hasComponent)
        hint.type = static_cast<int8_t>(start.type);
    MoveSearch search{board.cells, hint.type, HintMark, hint.diagonal};
    const bool fromStar = start.kind == TileKind::PowerStar;
    // The deepest of the four directions counts, not their sum. All four share one search, so what
    // an earlier direction changed is seen by the later ones.
    int depth = 0;
    constexpr std::array<CellPos, 4> Steps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const CellPos step : Steps)
        if (onBoard(row + step.row, col + step.col))
            depth = std::max(depth, floodMoves(search, row + step.row, col + step.col, fromStar));
    board.cells = search.cells;
    hint.type = search.type;
    // The glow begins at the lowest diagonal the search reports, so that it can sweep upwards
    // across the group.
    hint.diagonal = static_cast<int8_t>(search.lowestDiagonal);
    // On a star level a group without a marked star is turned down by dropping its type, which the
    // next test rejects.
    if (board.powerStarLevel() && !holdsMarkedStar(board))
        hint.type = -1;
    // The depth leaves out the start cell: depth 2 makes a chain of three and passes, depth 1 does
    // not.
    if (hint.type < 0 || depth + 1 < 3) {
        forEachMarked(board,
                      [](BoardCell& cell, int, int) { cell.flags &= static_cast<uint8_t>(~HintMark); });
        hint.diagonal = hint.type = -1;
        return false;
    }
    lightLine(board, hint.diagonal);
    hint.timer = 0.0f;
    return true;
}

void advanceHintLine(BoardModel& board, HintState& hint) {
    hint.timer = 0.0f;
    ++hint.diagonal;
    lightLine(board, hint.diagonal);
    const int passed = hint.diagonal - GlowLength;
    bool marksLeft = false;
    forEachMarked(board, [passed, &marksLeft](BoardCell& cell, const int row, const int col) {
        if (diagonalOf(row, col) != passed) {
            marksLeft = true;
            return;
        }
        cell.flags &= static_cast<uint8_t>(~HintMark);
        // A cell in the player's chain loses its mark but keeps its light, as the chain still
        // needs it.
        if (!(cell.flags & InChain))
            cell.flags = static_cast<uint8_t>((cell.flags & ~Lit) | Dirty);
    });
    // The glow has run across the whole group.
    if (!marksLeft)
        hint.diagonal = hint.type = -1;
}

// Unlike advanceHintLine, this makes no exception for cells in the chain. HintState is left to the
// caller.
void clearHintMarks(BoardModel& board) {
    forEachMarked(board, [](BoardCell& cell, int, int) {
        cell.flags = static_cast<uint8_t>((cell.flags & ~(HintMark | Lit)) | Dirty);
    });
}

std::vector<HintGlow> hintGlows(const BoardModel& board, const int diagonal) {
    std::vector<HintGlow> glows;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            // A negative age means the glow has not reached the cell yet. With the glow at 6, a
            // cell on diagonal 4 has age 2; a diagonal of -1 yields an empty list.
            const int age = diagonal - diagonalOf(row, col);
            if ((board.at(row, col).flags & HintMark) && age >= 0 && age < GlowLength)
                glows.push_back({{static_cast<int8_t>(row), static_cast<int8_t>(col)}, age});
        }
    return glows;
}
