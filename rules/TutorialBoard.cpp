/*
 * Links cells into a chain, collects it and refills the gap by sliding items in along the same
 * path. The order of the path lives in the cells' links, while the board's chain record holds only
 * its two ends, length, type and timing. addToChain builds the links, collectChain empties the
 * cells and lengthens the path outward, and repeated calls of refillStep move the items until the
 * path is full. A first cell off the board means that there is no chain, which is how the refill
 * ends and a new chain may start.
 */
#include "rules/TutorialBoard.h"

#include "rules/ChainRules.h"
#include "rules/Walkthrough.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

// The magic lesson's board differs in one cell, so its third chain is of one kind.
constexpr CellPos MagicBoardCell = {8, 4};
constexpr uint8_t MagicBoardType = 2;

// A path never holds more cells than the board; a longer walk would be a loop.
constexpr int MaxWalk = BoardSize * BoardSize;
// The refill speed grows by its own value per second, so it takes about 1.6 seconds to climb from
// 8 to the top of 40. A link fades in over 0.2 seconds.
constexpr float RefillTopSpeed = 40.0f, RefillStartSpeed = 8.0f, LinkFadeRate = 5.0f;

void setFlags(BoardCell& cell, const uint8_t clear, const uint8_t set) {
    cell.flags = static_cast<uint8_t>((cell.flags & ~clear) | set);
}

// The board test comes first, so callers may ask about neighbours beyond the edge; those count as
// outside the chain.
bool inChainAt(const TutorialBoard& board, const int row, const int col) {
    return onBoard(row, col) && (board.at(row, col).flags & InChain) != 0;
}

// In a chain the link leads to the cell that joined next; on the slide path it leads one cell
// inward. Both run from first to last, so one walk serves both.
void linkTo(BoardCell& cell, const int row, const int col) {
    cell.linkRow = static_cast<int16_t>(row);
    cell.linkCol = static_cast<int16_t>(col);
}

bool isNeighbour(const int row, const int col, const int otherRow, const int otherCol) {
    return std::abs(row - otherRow) + std::abs(col - otherCol) == 1;
}

// Cells without a component can stand at the front of a chain, so the walk goes on to the first
// one that has a type. -1 means that none has.
int8_t chainTypeFromFirst(const TutorialBoard& board) {
    for (const CellPos cell : chainCells(board)) {
        const BoardCell& item = board.at(cell.row, cell.col);
        if (traitsOf(item.kind).hasComponent)
            return static_cast<int8_t>(item.type);
    }
    return -1;
}

// The old link is cleared because the joining cell becomes the end of the chain, and the walks
// stop where there is no link.
void joinChain(TutorialBoard& board, const int row, const int col) {
    BoardCell& cell = board.at(row, col);
    clearLinks(cell);
    setFlags(cell, Dirty, InChain | Lit);
}

bool startChain(TutorialBoard& board, const int row, const int col) {
    const BoardCell& cell = board.at(row, col);
    if (!traitsOf(cell.kind).canStart)
        return false;
    TutorialChain& chain = board.chain;
    chain.firstRow = chain.lastRow = static_cast<int8_t>(row);
    chain.firstCol = chain.lastCol = static_cast<int8_t>(col);
    joinChain(board, row, col);
    chain.length = 1;
    chain.type = traitsOf(cell.kind).hasComponent ? static_cast<int8_t>(cell.type) : int8_t{-1};
    return true;
}

bool extendChain(TutorialBoard& board, const int row, const int col) {
    TutorialChain& chain = board.chain;
    const BoardCell& cell = board.at(row, col);
    const bool component = traitsOf(cell.kind).hasComponent;
    if (component && chain.type != -1 && chain.type != cell.type)
        return true;
    if (chain.type == -1 && component)
        chain.type = static_cast<int8_t>(cell.type);
    // A chain begun with an orb takes exactly one more cell, which must have a component. The type
    // is set just above, so orb and component pass with length 1; a third cell finds length 2 and
    // is refused.
    if (board.at(chain.firstRow, chain.firstCol).kind == TileKind::MagicOrb &&
        (chain.type == -1 || chain.length > 1))
        return false;
    ++chain.length;
    chain.progress = 0.0f;
    joinChain(board, row, col);
    // Must come before last is moved on, or the new cell would be linked to itself.
    linkTo(board.at(chain.lastRow, chain.lastCol), row, col);
    chain.lastRow = static_cast<int8_t>(row);
    chain.lastCol = static_cast<int8_t>(col);
    return true;
}

// Drops every cell after the touched one, which becomes the new end. With A, B, C, D linked and B
// touched, C and D leave, the length goes from 4 to 2 and B loses its link.
void cutBackTo(TutorialBoard& board, const int row, const int col) {
    TutorialChain& chain = board.chain;
    chain.lastRow = static_cast<int8_t>(row);
    chain.lastCol = static_cast<int8_t>(col);
    BoardCell* before = &board.at(row, col);
    for (int i = 0; i < MaxWalk; ++i) {
        const std::optional<CellPos> next = linkOf(*before);
        if (!next)
            break;
        BoardCell& leaving = board.at(next->row, next->col);
        setFlags(leaving, InChain | Lit, Dirty);
        // Only the link already followed is cleared; the leaving cell's own link is still needed
        // for the next turn.
        clearLinks(*before);
        --chain.length;
        before = &leaving;
    }
    // The cells that gave the chain its type may be gone. If only cells without a component
    // remain, the type is -1 again and any component may follow.
    chain.type = chainTypeFromFirst(board);
}

void sparkleOpenSides(const TutorialBoard& board, const CellPos cell, const int offsetX, const int offsetY,
                      std::vector<EdgeSparkle>& sparkles) {
    const int r = cell.row, c = cell.col;
    const int x = tileX(r, c) + offsetX, y = tileY(r, c) + offsetY;
    if (!inChainAt(board, r, c + 1))
        sparkles.push_back({x - 5, y + 20, 25, 25, 1.0f});
    if (!inChainAt(board, r, c - 1))
        sparkles.push_back({x + 40, y + 20, -25, -25, 1.0f});
    if (!inChainAt(board, r - 1, c))
        sparkles.push_back({x + 20, y - 6, -25, 25, 1.0f});
    if (!inChainAt(board, r + 1, c))
        sparkles.push_back({x + 20, y + 47, 25, -25, 1.0f});
}

// From the chain's first cell outward, away from its second, every cell that can slide joins the path.
void laySlideLine(TutorialBoard& board, const CellPos first, const CellPos second) {
    // Chain cells are neighbours, so this is a single step. With first (4, 3) and second (4, 4)
    // the line runs on through (4, 2), (4, 1) and (4, 0), and (4, 0) becomes the outer end if all
    // three can slide.
    const int dr = first.row - second.row, dc = first.col - second.col;
    int beforeRow = first.row, beforeCol = first.col;
    for (int r = first.row + dr, c = first.col + dc; onBoard(r, c) && traitsOf(board.at(r, c).kind).canSlide;
         r += dr, c += dc) {
        linkTo(board.at(r, c), beforeRow, beforeCol);
        beforeRow = r;
        beforeCol = c;
    }
    board.chain.firstRow = static_cast<int8_t>(beforeRow);
    board.chain.firstCol = static_cast<int8_t>(beforeCol);
}

// Returns false while a gap remains that needs another item from outside. The depth limit ends the
// recursion should the links form a loop.
bool slideFrom(TutorialBoard& board, const int row, const int col, const int depth) {
    BoardCell& cell = board.at(row, col);
    const std::optional<CellPos> next = linkOf(cell);
    if (!next || depth >= MaxWalk)
        return true;
    // The inner cells move first, which frees the place this cell's item slides into. In the other
    // order an item would find its way blocked.
    const bool inner = slideFrom(board, next->row, next->col, depth + 1);
    BoardCell& linked = board.at(next->row, next->col);
    if (linked.kind != TileKind::Empty)
        return true;
    if (cell.kind == TileKind::Empty)
        return false;
    linked.kind = cell.kind;
    linked.type = cell.type;
    linked.sub = cell.sub;
    linked.life = cell.life;
    cell.kind = TileKind::Empty;
    TutorialChain& chain = board.chain;
    // The inner end has just been filled for good, so the path is shortened by one cell and later
    // steps stop before it.
    if (next->row == chain.lastRow && next->col == chain.lastCol) {
        setFlags(linked, Lit, Dirty);
        clearLinks(cell);
        chain.lastRow = static_cast<int8_t>(row);
        chain.lastCol = static_cast<int8_t>(col);
    }
    return inner;
}

// The random source must give numbers from 0 up: -1 % 5 is -1, which would be stored as type 255.
void enterNewComponent(BoardCell& cell, const TutorialRandom& random) {
    cell.kind = TileKind::Component;
    cell.type = static_cast<uint8_t>(random() % TutorialKindCount);
}

} // namespace

void resetMiniBoard(TutorialBoard& board, const MiniBoard which) {
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) {
            // A fresh cell also drops links, flags and markers left from an earlier chain.
            BoardCell cell;
            cell.kind = TileKind::Component;
            cell.flags = Blue;
            cell.type = demoLayout()[static_cast<size_t>(r)][static_cast<size_t>(c)];
            board.at(r, c) = cell;
        }
    if (which == MiniBoard::Magic)
        board.at(MagicBoardCell.row, MagicBoardCell.col).type = MagicBoardType;
    board.chain = TutorialChain{};
}

std::vector<CellPos> chainCells(const TutorialBoard& board) {
    std::vector<CellPos> cells;
    if (!onBoard(board.chain.firstRow, board.chain.firstCol))
        return cells;
    std::optional<CellPos> cell = CellPos{board.chain.firstRow, board.chain.firstCol};
    for (int i = 0; cell && i < MaxWalk; ++i) {
        cells.push_back(*cell);
        cell = linkOf(board.at(cell->row, cell->col));
    }
    return cells;
}

bool addToChain(TutorialBoard& board, const int row, const int col) {
    if (!onBoard(row, col))
        return true;
    const TutorialChain& chain = board.chain;
    if (!onBoard(chain.firstRow, chain.firstCol))
        return startChain(board, row, col);
    const BoardCell& cell = board.at(row, col);
    const bool inChain = (cell.flags & InChain) != 0;
    if (!inChain && traitsOf(cell.kind).canLink && isNeighbour(row, col, chain.lastRow, chain.lastCol))
        return extendChain(board, row, col);
    // Touching the last cell again changes nothing. The pointer's script relies on this, as it
    // repeats its touch on every update.
    if (inChain && (row != chain.lastRow || col != chain.lastCol))
        cutBackTo(board, row, col);
    return true;
}

std::vector<EdgeSparkle> collectChain(TutorialBoard& board, const int offsetX, const int offsetY) {
    const std::vector<CellPos> cells = chainCells(board);
    if (cells.size() < 2)
        return {};
    std::vector<EdgeSparkle> sparkles;
    // The open sides are found from the InChain flags, so all sparkles must be made before the
    // next loop clears them.
    for (const CellPos cell : cells)
        sparkleOpenSides(board, cell, offsetX, offsetY, sparkles);
    for (const CellPos cell : cells) {
        BoardCell& taken = board.at(cell.row, cell.col);
        // The links are left in place: they are the inner part of the slide path that laySlideLine
        // extends.
        setFlags(taken, InChain | Blue, 0);
        taken.kind = TileKind::Empty;
    }
    laySlideLine(board, cells[0], cells[1]);
    TutorialChain& chain = board.chain;
    chain.progress = 0.0f;
    chain.speed = RefillStartSpeed;
    chain.length = 0;
    chain.refill = 1;
    return sparkles;
}

bool slideStep(TutorialBoard& board, const int row, const int col) {
    if (!onBoard(row, col))
        return true;
    return slideFrom(board, row, col, 0);
}

void refillStep(TutorialBoard& board, const float timeStep, const TutorialRandom& random) {
    TutorialChain& chain = board.chain;
    if (!chain.refill) {
        chain.progress += LinkFadeRate * timeStep;
        return;
    }
    chain.speed = std::min(chain.speed + chain.speed * timeStep, RefillTopSpeed);
    chain.progress += chain.speed * timeStep;
    // At most one slide happens per update, however long the time step; at the starting speed of 8
    // that is about one every eighth of a second.
    if (chain.progress <= 1.0f)
        return;
    if (!onBoard(chain.firstRow, chain.firstCol)) {
        chain = TutorialChain{};
        return;
    }
    BoardCell& outer = board.at(chain.firstRow, chain.firstCol);
    // On false the outer cell is empty, either because its item has just moved inward or because
    // it had none, so a new component can be put there without a test.
    if (!slideStep(board, chain.firstRow, chain.firstCol)) {
        enterNewComponent(outer, random);
        chain.progress = 0.0f;
        return;
    }
    // The last slide may have emptied the outer cell, and no further step will come to fill it.
    if (outer.kind == TileKind::Empty)
        enterNewComponent(outer, random);
    chain.firstRow = chain.firstCol = chain.lastRow = chain.lastCol = -1;
    chain.refill = 0;
}

// The cell itself is not tested. One whose only neighbour in the chain is at column + 1 gives
// 0x0E, and one with none gives 0x0F.
uint8_t chainBorderSides(const TutorialBoard& board, const int row, const int col) {
    uint8_t sides = 0;
    if (col == BoardSize - 1 || !inChainAt(board, row, col + 1))
        sides |= BorderLowerLeft;
    if (col == 0 || !inChainAt(board, row, col - 1))
        sides |= BorderUpperRight;
    if (row == 0 || !inChainAt(board, row - 1, col))
        sides |= BorderUpperLeft;
    if (row == BoardSize - 1 || !inChainAt(board, row + 1, col))
        sides |= BorderLowerRight;
    return sides;
}
