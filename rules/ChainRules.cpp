/*
 * Applies the rules for drawing a chain on the board and answers questions about a board without
 * changing it. touchCell, setChainLength and clearChain copy the board into an outcome; a
 * short-lived RuleRun then edits that copy and appends effects in the order things happened. The
 * chain is a linked list through the cells: ChainState holds the head and END, each cell names its
 * follower, and InChain marks membership, so all three must change together. The move search holds
 * its own copy of the cells and records visits as flags there.
 */
#include "rules/ChainRules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The diamond's axes, in 32-bit floating point: with integer pixels the last row and column end just
// inside the board's far edge.
constexpr float AxisScale = 1.4142f;
constexpr float BoardSpan = 735.391f;
// A tile edge covers 52 steps of dy + dx, and 52 * 1.4142 = 73.5384 stays just under this span, so
// step 52 still belongs to row 0 and step 53 to row 1.
constexpr float CellSpan = 73.5391f;

// No chain or slide path is longer than the board; a walk that runs on has met broken links.
constexpr int MaxWalk = BoardSize * BoardSize;

// The 4-neighbours on the board, in the search's order.
template <typename Visit>
void forEachNeighbour(const int row, const int col, Visit visit) {
    // The order matters to the search: the first component reached from a treasure or star fixes
    // the type for that direction.
    constexpr std::array<CellPos, 4> Steps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const CellPos step : Steps)
        if (onBoard(row + step.row, col + step.col))
            visit(row + step.row, col + step.col);
}

// The division truncates to an index. A point exactly on the far edge would give 10, one past the
// last cell, so it is held at 9.
int clampToBoard(const float along) {
    return std::min(static_cast<int>(along / CellSpan), BoardSize - 1);
}

bool isPowerStar(const BoardCell& cell) {
    return cell.kind == TileKind::PowerStar;
}

// One run of the rules over a board, collecting what happened.
class RuleRun {
  public:
    explicit RuleRun(ChainOutcome& outcome) : board(outcome.board), effects(outcome.effects) {}

    bool touch(int row, int col, bool dragOnly);
    void setChainLength(int length);
    void clearChain();

  private:
    bool extend(int row, int col);
    bool cutBack(int row, int col);
    bool start(int row, int col);
    bool touchesEnd(int row, int col) const;
    bool fitsChain(const BoardCell& cell) const;
    void recomputeChainType();
    void removeAfterEnd(std::optional<CellPos> next);

    void redraw(const int row, const int col) {
        effects.push_back({BoardEffectKind::RedrawCell, BoardSound::Select, static_cast<int8_t>(row),
                           static_cast<int8_t>(col), false});
    }
    void play(const BoardSound sound) { effects.push_back({BoardEffectKind::Sound, sound, -1, -1, false}); }
    void touched(const int row, const int col) {
        board.chain.lastRow = static_cast<int8_t>(row);
        board.chain.lastCol = static_cast<int8_t>(col);
    }

    BoardModel& board;
    std::vector<BoardEffect>& effects;
};

// The order of the tests decides what a touch means: a cell already in the chain cuts back, a
// fitting neighbour of the END extends, and only then may a press restart. With no chain at all,
// dragOnly is not consulted and any cell that can start does so.
bool RuleRun::touch(const int row, const int col, const bool dragOnly) {
    const BoardCell& cell = board.at(row, col);
    const TileKindTraits& traits = traitsOf(cell.kind);
    if (board.chain.headRow >= 0) {
        if (cell.flags & InChain)
            return cutBack(row, col);
        if (traits.canLink && touchesEnd(row, col) && fitsChain(cell))
            return extend(row, col);
        if (dragOnly)
            return false;
        // A press on a shield, an empty cell or a critter keeps the chain.
        if (!traits.canStart)
            return true;
        clearChain();
    }
    return start(row, col);
}

bool RuleRun::touchesEnd(const int row, const int col) const {
    const ChainState& chain = board.chain;
    return (row == chain.endRow && std::abs(col - chain.endCol) == 1) ||
           (col == chain.endCol && std::abs(row - chain.endRow) == 1);
}

// An undecided type (-1) admits any component, and cells without a component skip the type test. A
// second star is refused on every level, not only on star levels.
bool RuleRun::fitsChain(const BoardCell& cell) const {
    const ChainState& chain = board.chain;
    if (traitsOf(cell.kind).hasComponent && chain.type >= 0 && chain.type != cell.type)
        return false;
    return !(isPowerStar(cell) && chain.stars > 0);
}

bool RuleRun::extend(const int row, const int col) {
    ChainState& chain = board.chain;
    BoardCell& cell = board.at(row, col);
    // This comes before the orb test, which relies on it: after an orb, a component has just set
    // the type, while a treasure leaves it at -1 and is refused.
    if (chain.type < 0 && traitsOf(cell.kind).hasComponent)
        chain.type = static_cast<int8_t>(cell.type);
    // An orb chain is exactly the orb and one cell with a component.
    if (board.at(chain.headRow, chain.headCol).kind == TileKind::MagicOrb &&
        (chain.type < 0 || chain.length > 1))
        return false;
    if (isPowerStar(cell))
        chain.stars = 1;
    // setChainLength judges validity at once, so the type and star count must already include this
    // cell.
    setChainLength(chain.length + 1);
    chain.progress = 0.0f;
    cell.flags = static_cast<uint8_t>((cell.flags & ~Dirty) | InChain | Lit);
    // The new END ends the chain, whatever path ran through its cell before.
    clearLinks(cell);
    // The link goes into the old END, so it must be written before endRow and endCol move on.
    BoardCell& end = board.at(chain.endRow, chain.endCol);
    end.linkRow = static_cast<int16_t>(row);
    end.linkCol = static_cast<int16_t>(col);
    chain.endRow = static_cast<int8_t>(row);
    chain.endCol = static_cast<int8_t>(col);
    redraw(row, col);
    touched(row, col);
    play(BoardSound::Select);
    board.scorePreview = computeScorePreview(board);
    return true;
}

bool RuleRun::cutBack(const int row, const int col) {
    ChainState& chain = board.chain;
    if (row == chain.endRow && col == chain.endCol) {
        touched(row, col);
        chain.moved = 1;
        return true;
    }
    BoardCell& newEnd = board.at(row, col);
    // Read before clearLinks, since this link is the way into the part to be removed.
    const std::optional<CellPos> next = linkOf(newEnd);
    clearLinks(newEnd);
    chain.endRow = static_cast<int8_t>(row);
    chain.endCol = static_cast<int8_t>(col);
    removeAfterEnd(next);
    touched(row, col);
    // The cut may have taken the last component: treasure, then type 3, cut back to the treasure,
    // leaves type -1 and the chain open to any type again.
    recomputeChainType();
    play(BoardSound::Select);
    // removeAfterEnd has already lowered the length; this call sends the button its new state, for
    // instance off when five cells shrink to two.
    setChainLength(chain.length);
    board.scorePreview = computeScorePreview(board);
    return true;
}

void RuleRun::removeAfterEnd(std::optional<CellPos> next) {
    ChainState& chain = board.chain;
    for (int walked = 0; next && walked < MaxWalk; ++walked) {
        BoardCell& cell = board.at(next->row, next->col);
        // A link may lead on into cells that are not in the chain; those are left alone and not
        // counted.
        if (!(cell.flags & InChain))
            break;
        const CellPos here = *next;
        next = linkOf(cell);
        clearLinks(cell);
        cell.flags = static_cast<uint8_t>((cell.flags & ~(InChain | Lit)) | Dirty);
        redraw(here.row, here.col);
        if (isPowerStar(cell))
            --chain.stars;
        --chain.length;
    }
}

void RuleRun::recomputeChainType() {
    ChainState& chain = board.chain;
    chain.type = -1;
    std::optional<CellPos> at = CellPos{chain.headRow, chain.headCol};
    for (int walked = 0; at && walked < MaxWalk; ++walked) {
        const BoardCell& cell = board.at(at->row, at->col);
        if (traitsOf(cell.kind).hasComponent) {
            chain.type = static_cast<int8_t>(cell.type);
            return;
        }
        at = linkOf(cell);
    }
}

bool RuleRun::start(const int row, const int col) {
    BoardCell& cell = board.at(row, col);
    const TileKindTraits& traits = traitsOf(cell.kind);
    if (!traits.canStart)
        return false;
    ChainState& chain = board.chain;
    chain.headRow = chain.endRow = static_cast<int8_t>(row);
    chain.headCol = chain.endCol = static_cast<int8_t>(col);
    clearLinks(cell);
    cell.flags = static_cast<uint8_t>((cell.flags & ~Dirty) | InChain | Lit);
    if (isPowerStar(cell))
        ++chain.stars;
    // The type may still hold an old value here, which does not matter: a chain of one is invalid
    // whatever its type.
    setChainLength(1);
    board.scorePreview = computeScorePreview(board);
    play(BoardSound::Select);
    chain.type = traits.hasComponent ? static_cast<int8_t>(cell.type) : int8_t{-1};
    redraw(row, col);
    touched(row, col);
    return true;
}

void RuleRun::setChainLength(const int length) {
    board.chain.length = static_cast<int8_t>(length);
    effects.push_back({BoardEffectKind::CollapseButton, BoardSound::Select, -1, -1, isChainValid(board)});
}

void RuleRun::clearChain() {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            if (!(cell.flags & InChain))
                continue;
            cell.flags = static_cast<uint8_t>((cell.flags & ~(InChain | Lit)) | Dirty);
            clearLinks(cell);
            redraw(row, col);
        }
    ChainState& chain = board.chain;
    board.scorePreview = 0;
    chain.headRow = chain.headCol = chain.endRow = chain.endCol = -1;
    chain.length = 0;
    chain.stars = 0;
}

int bestStartDepth(MoveSearch& search, const int row, const int col) {
    const BoardCell& start = search.cells[row][col];
    // The start is marked so that no branch runs back through it, and it is not part of the depth
    // returned.
    search.cells[row][col].flags |= SearchMark;
    if (traitsOf(start.kind).hasComponent)
        search.type = static_cast<int8_t>(start.type);
    const int8_t saved = search.type;
    int best = 0;
    const bool fromStar = isPowerStar(start);
    forEachNeighbour(row, col, [&](const int r, const int c) {
        const int depth = floodMoves(search, r, c, fromStar);
        // From a treasure or a star each direction may find its own type; one that found no component
        // does not count.
        if (search.type >= 0) {
            search.type = saved;
            best = std::max(best, depth);
        }
    });
    return best;
}

// Clears every mark and answers how many marked cells hold a star.
int clearSearchMarks(MoveSearch& search) {
    int stars = 0;
    for (auto& line : search.cells)
        for (BoardCell& cell : line) {
            if ((cell.flags & SearchMark) && isPowerStar(cell))
                ++stars;
            cell.flags = static_cast<uint8_t>(cell.flags & ~SearchMark);
        }
    return stars;
}

} // namespace

std::optional<CellPos> linkOf(const BoardCell& cell) {
    if (!onBoard(cell.linkRow, cell.linkCol))
        return std::nullopt;
    return CellPos{static_cast<int8_t>(cell.linkRow), static_cast<int8_t>(cell.linkCol)};
}

void clearLinks(BoardCell& cell) {
    cell.linkRow = -1;
    cell.linkCol = -1;
}

// Turns the screen point into distances along the two edges of the diamond, whose top corner is
// (399, 40); u runs with the rows and v with the columns. Point (425, 92) gives dx 26 and dy 52,
// so u = 78 * 1.4142 = 110.3, row 1, and v = 36.8, column 0.
std::optional<CellPos> cellAtPoint(const int x, const int y) {
    const auto dx = static_cast<float>(x - 399);
    const auto dy = static_cast<float>(y - 40);
    const float u = dy * AxisScale + dx * AxisScale;
    const float v = dy * AxisScale - dx * AxisScale;
    if (!(u >= 0.0f && u <= BoardSpan && v >= 0.0f && v <= BoardSpan))
        return std::nullopt;
    return CellPos{static_cast<int8_t>(clampToBoard(u)), static_cast<int8_t>(clampToBoard(v))};
}

// row and col must be on the board, as nothing here checks them. The caller's board stays as it
// was, even when the touch is accepted.
ChainOutcome touchCell(BoardModel board, const int row, const int col, const bool dragOnly) {
    ChainOutcome outcome{board, false, {}};
    outcome.accepted = RuleRun(outcome).touch(row, col, dragOnly);
    return outcome;
}

ChainOutcome setChainLength(BoardModel board, const int length) {
    ChainOutcome outcome{board, true, {}};
    RuleRun(outcome).setChainLength(length);
    return outcome;
}

ChainOutcome clearChain(BoardModel board) {
    ChainOutcome outcome{board, true, {}};
    RuleRun(outcome).clearChain();
    return outcome;
}

// An orb with one linked cell is complete at length 2, even on star levels. Otherwise three cells
// are needed with at least one component among them, so three treasures alone do not count, and a
// star level asks for one star as well.
bool isChainValid(const BoardModel& board) {
    const ChainState& chain = board.chain;
    if (chain.length == 2 && chain.headRow >= 0 &&
        board.at(chain.headRow, chain.headCol).kind == TileKind::MagicOrb)
        return true;
    if (chain.type < 0 || chain.length <= 2)
        return false;
    return !board.powerStarLevel() || chain.stars == 1;
}

int32_t computeScorePreview(const BoardModel& board) {
    const ChainState& chain = board.chain;
    if (!board.duel || chain.length <= 2 || chain.headRow < 0)
        return 0;
    int32_t treasures = 0;
    std::optional<CellPos> at = CellPos{chain.headRow, chain.headCol};
    for (int walked = 0; at && walked < MaxWalk; ++walked) {
        const BoardCell& cell = board.at(at->row, at->col);
        treasures += cell.kind == TileKind::Treasure;
        at = linkOf(cell);
    }
    // Four cells with one treasure give 4 * 5 / 2 * 2 = 20. Bonuses for shields and ice are not in
    // the preview.
    return chain.length * (chain.length + 1) / 2 * (treasures + 1);
}

// Returns 0 for a cell that cannot join. Marks and the fixed type outlive the recursion, so a cell
// is entered once per search and sibling branches must match the type the first one found.
int floodMoves(MoveSearch& search, const int row, const int col, const bool starOnPath) {
    BoardCell& cell = search.cells[row][col];
    const TileKindTraits& traits = traitsOf(cell.kind);
    if (!traits.canLink || (cell.flags & search.mark) || cell.kind == TileKind::MagicOrb ||
        (starOnPath && isPowerStar(cell)))
        return 0;
    if (traits.hasComponent) {
        if (search.type >= 0 && search.type != cell.type)
            return 0;
        if (search.type < 0)
            search.type = static_cast<int8_t>(cell.type);
    }
    cell.flags |= search.mark;
    // tileX grows with row - col, so this tracks the marked cell furthest left on screen: (0,9)
    // gives 0 and (9,0) gives 18.
    search.lowestDiagonal = std::min(search.lowestDiagonal, row - col + BoardSize - 1);
    const bool star = starOnPath || isPowerStar(cell);
    int depth = 0;
    forEachNeighbour(
        row, col, [&](const int r, const int c) { depth = std::max(depth, floodMoves(search, r, c, star)); });
    return depth + 1;
}

bool hasNoMoves(const BoardModel& board) {
    // The search gets a copy of the cells, so its marks never reach the board.
    MoveSearch search{board.cells, -1};
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row) {
            search.type = -1;
            const BoardCell& cell = search.cells[row][col];
            if (!traitsOf(cell.kind).canStart || cell.kind == TileKind::MagicOrb)
                continue;
            const int best = bestStartDepth(search, row, col);
            const int stars = clearSearchMarks(search);
            // best leaves out the start, so 2 means a chain of three. On star levels the visited
            // cells must also include a star.
            if ((!board.powerStarLevel() || stars > 0) && best >= 2)
                return false;
        }
    return true;
}

bool isOrbUsable(const BoardModel& board) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            if (board.at(row, col).kind != TileKind::MagicOrb)
                continue;
            bool usable = false;
            // The orb needs a component beside it to take its type from; treasures and stars do
            // not help.
            forEachNeighbour(row, col, [&](const int r, const int c) {
                const TileKind kind = board.at(r, c).kind;
                usable = usable || kind == TileKind::Component || kind == TileKind::FrozenTile;
            });
            if (usable)
                return true;
        }
    return false;
}

ItemInfo itemInfoOf(const BoardCell& cell) {
    switch (cell.kind) {
    case TileKind::Shield:
        return cell.sub == 1 ? ItemInfo::MetalShield : ItemInfo::WoodenShield;
    case TileKind::Component:
        switch (static_cast<MarkerKind>(cell.sub)) {
        case MarkerKind::Boost:
            return ItemInfo::BoostPower;
        case MarkerKind::Freeze:
            return ItemInfo::FreezePower;
        case MarkerKind::Purify:
            return ItemInfo::PurifyPower;
        default:
            return ItemInfo::None;
        }
    case TileKind::FrozenTile:
        return ItemInfo::FrozenTile;
    case TileKind::MagicOrb:
        return ItemInfo::MagicOrb;
    case TileKind::Treasure:
        return ItemInfo::Treasure;
    case TileKind::Critter:
        return ItemInfo::Critter;
    case TileKind::PowerStar:
        return ItemInfo::PowerStar;
    case TileKind::IceTower:
        return ItemInfo::IceTower;
    default:
        return ItemInfo::None;
    }
}

ItemInfo hoveredItemInfo(const BoardModel& board, const bool inPlay, const int x, const int y) {
    if (!inPlay)
        return ItemInfo::None;
    const std::optional<CellPos> cell = cellAtPoint(x, y);
    return cell ? itemInfoOf(board.at(cell->row, cell->col)) : ItemInfo::None;
}
