/*
 * Finishes a move: spreads the ice, pays for new markers with the tally's points and closes with
 * the MoveEnd effect. spreadIce runs once; when nothing freezes or pairs it ends the move at once,
 * otherwise advanceIceSpread has to be called frame by frame with the last outcome's board, tally
 * and ice state until moveEnded is set. In between, the board holds FreezingTile and PendingTile
 * cells, which finishIce settles before markers are placed. Both functions work on copies, so
 * changes reach the caller through the returned outcome.
 */
#include "board/MoveEnd.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MaxMarkerPicks = 101;
constexpr int32_t MarkerPrice = 20;

bool holdsMarkable(const BoardCell& cell) {
    return cell.kind == TileKind::Component || cell.kind == TileKind::FrozenTile;
}

void ageMarkers(BoardModel& board, std::vector<BoardEffect>& effects) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            if (!holdsMarkable(cell) || cell.sub == 0)
                continue;
            // A life of 3 goes to 2, then to 1, and at the third ageing the test fails and sub
            // returns to 0, which means no marker.
            if (cell.life-- > 1)
                continue;
            cell.sub = 0;
            cell.flags |= Dirty;
            pushRedraw(effects, row, col);
        }
}

// Tries up to 101 random cells instead of listing the free ones, so nullopt can come back while a
// free cell still exists, and a full board cannot hang the move.
std::optional<CellPos> pickMarkerCell(const BoardModel& board, const RandomSource& random) {
    for (int pick = 0; pick < MaxMarkerPicks; ++pick) {
        const int row = random() % BoardSize;
        const int col = random() % BoardSize;
        const BoardCell& cell = board.at(row, col);
        if (holdsMarkable(cell) && cell.sub == 0)
            return CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)};
    }
    return std::nullopt;
}

void endMove(BoardModel& board, MatchTally& tally, std::vector<BoardEffect>& effects,
             const RandomSource& random) {
    // A critter that arrived in this move moves from the next chain on, however this move ended.
    tally.critterNew = 0;
    placeMarkers(board, tally, effects, random);
    BoardEffect moveEnd;
    moveEnd.kind = BoardEffectKind::MoveEnd;
    moveEnd.active = false;
    // Pushed last, behind the marker effects of the same move.
    effects.push_back(moveEnd);
}

// A component freezes with a chance of 1 in 1000 by itself, then 5 in 1000 for each FrozenTile
// beside it. A FreezingTile neighbour does not count, so ice begun in this sweep does not run on
// across the board in the same move.
bool freezes(const BoardModel& board, const int row, const int col, const RandomSource& random) {
    if (random() % 1000 < 1)
        return true;
    constexpr std::array<CellPos, 4> Steps = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    for (const CellPos step : Steps) {
        const int r = row + step.row, c = col + step.col;
        if (onBoard(r, c) && board.at(r, c).kind == TileKind::FrozenTile && random() % 1000 < 5)
            return true;
    }
    return false;
}

// Pairs the tower at (row, col) with the nearest tower in each direction; the components between freeze.
bool pairTowers(BoardModel& board, const int row, const int col) {
    constexpr std::array<CellPos, 4> Steps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    bool paired = false;
    for (const CellPos step : Steps) {
        int r = row + step.row, c = col + step.col;
        // Only an IceTower ends the search; a PendingTile on the way is passed over and left as it
        // is.
        while (onBoard(r, c) && board.at(r, c).kind != TileKind::IceTower) {
            r += step.row;
            c += step.col;
        }
        if (!onBoard(r, c))
            continue;
        for (int br = row + step.row, bc = col + step.col; br != r || bc != c; br += step.row, bc += step.col)
            if (board.at(br, bc).kind == TileKind::Component)
                board.at(br, bc).kind = TileKind::FreezingTile;
        // The tower at (row, col) turns into a PendingTile at its first pair, yet the other
        // directions are still searched, so it can pair in all four.
        for (BoardCell* tower : {&board.at(row, col), &board.at(r, c)}) {
            tower->kind = TileKind::PendingTile;
            tower->flags |= Lit;
        }
        paired = true;
    }
    return paired;
}

void typePendingTiles(BoardModel& board, const bool inChain, const RandomSource& random) {
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row) {
            BoardCell& cell = board.at(row, col);
            if (cell.kind != TileKind::PendingTile || ((cell.flags & InChain) != 0) != inChain)
                continue;
            // The maximum keeps the divisor at 1 when kindCount is 0.
            cell.type = static_cast<uint8_t>(random() % std::max<int>(1, board.kindCount));
            cell.sub = 0;
        }
}

void finishIce(MoveEndOutcome& outcome, const RandomSource& random) {
    BoardModel& board = outcome.board;
    // A long frame may have skipped the moment the towers take their types; they take them now.
    if (!outcome.ice.typed)
        typePendingTiles(board, false, random);
    // The typing at mid-spread leaves out tiles in a chain, so these get their type only now, at
    // the end.
    typePendingTiles(board, true, random);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            if (cell.kind == TileKind::FreezingTile) {
                cell.kind = TileKind::FrozenTile;
                outcome.tally.firstSeen[4] = 1;
            } else if (cell.kind == TileKind::PendingTile) {
                cell.kind = TileKind::Component;
                if (!(cell.flags & InChain))
                    cell.flags &= static_cast<uint8_t>(~Lit);
            } else {
                continue;
            }
            pushRedraw(outcome.effects, row, col);
        }
    outcome.moveEnded = true;
    endMove(board, outcome.tally, outcome.effects, random);
}

} // namespace

void placeMarkers(BoardModel& board, MatchTally& tally, std::vector<BoardEffect>& effects,
                  const RandomSource& random) {
    std::array<MarkerKind, 3> enabled{};
    int count = 0;
    if (board.features & FeatureBoostMarker)
        enabled[count++] = MarkerKind::Boost;
    if (board.features & FeatureFreezeMarker)
        enabled[count++] = MarkerKind::Freeze;
    if (board.features & FeaturePurifyMarker)
        enabled[count++] = MarkerKind::Purify;
    if (count == 0)
        return;
    // Ageing comes before placing, so a marker set below starts with its full life of 3.
    ageMarkers(board, effects);
    bool placed = false;
    // The points must exceed the price: 65 points buy three markers (45, 25, then 5 left), exactly
    // 20 buy none.
    while (tally.markerPoints > MarkerPrice) {
        const std::optional<CellPos> at = pickMarkerCell(board, random);
        // Unspent points stay in the tally for a later move.
        if (!at)
            break;
        const MarkerKind marker = enabled[static_cast<size_t>(random() % count)];
        BoardCell& cell = board.at(at->row, at->col);
        cell.sub = static_cast<uint8_t>(marker);
        cell.life = 3;
        cell.flags |= Dirty;
        pushRedraw(effects, at->row, at->col);
        constexpr std::array<size_t, 4> FirstSeenOf = {0, 3, 5, 7};
        tally.firstSeen[FirstSeenOf[static_cast<size_t>(marker)]] = 1;
        BoardEffect burst;
        burst.kind = BoardEffectKind::StarBurst;
        // Maps the cell to a diamond-shaped view: a higher row moves right and down, a higher
        // column left and down. Row 2, column 5 gives x 304 and y 239.
        burst.x = static_cast<int16_t>(382 + 26 * (at->row - at->col));
        burst.y = static_cast<int16_t>(57 + 26 * (at->row + at->col));
        effects.push_back(burst);
        tally.markerPoints -= MarkerPrice;
        placed = true;
    }
    if (placed)
        pushSound(effects, BoardSound::Ting);
}

MoveEndOutcome spreadIce(BoardModel board, MatchTally tally, const RandomSource& random) {
    MoveEndOutcome outcome{board, tally, IceSpreadState{}, false, false, {}};
    BoardModel& b = outcome.board;
    bool froze = false, paired = false;
    if (b.features & (FeatureFrozenTiles | FeatureIceTowers)) {
        for (int col = 0; col < BoardSize; ++col)
            for (int row = 0; row < BoardSize; ++row) {
                BoardCell& cell = b.at(row, col);
                if (cell.kind == TileKind::Component && freezes(b, row, col, random)) {
                    cell.kind = TileKind::FreezingTile;
                    cell.flags |= Lit;
                    froze = true;
                } else if (cell.kind == TileKind::IceTower || cell.kind == TileKind::PendingTile) {
                    // The call stands before the || so that it runs even when paired is already
                    // true. PendingTile is let in because a tower paired earlier in this sweep may
                    // still have a third tower on its other side.
                    paired = pairTowers(b, row, col) || paired;
                }
            }
    }
    if (!froze && !paired) {
        outcome.moveEnded = true;
        endMove(b, outcome.tally, outcome.effects, random);
        return outcome;
    }
    outcome.iceSpreading = true;
    if (froze)
        pushSound(outcome.effects, BoardSound::Freeze);
    if (paired)
        pushSound(outcome.effects, BoardSound::Puff);
    return outcome;
}

MoveEndOutcome advanceIceSpread(BoardModel board, MatchTally tally, IceSpreadState ice, const float timeStep,
                                const RandomSource& random) {
    MoveEndOutcome outcome{board, tally, ice, true, false, {}};
    IceSpreadState& state = outcome.ice;
    state.timer += 1.5f * timeStep;
    if (state.timer >= 1.0f) {
        outcome.iceSpreading = false;
        finishIce(outcome, random);
        return outcome;
    }
    // Frames run from 0 to 5: a timer of 0.4 gives 2, 0.55 gives 3. Calls that stay within one
    // frame cause no redraw.
    const int frame = static_cast<int>(state.timer * 6.0f);
    if (frame == state.frame)
        return outcome;
    state.frame = frame;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = outcome.board.at(row, col);
            if (cell.kind == TileKind::FreezingTile && !(cell.flags & InChain))
                pushRedraw(outcome.effects, row, col);
        }
    if (frame >= 3 && !state.typed) {
        typePendingTiles(outcome.board, false, random);
        state.typed = true;
    }
    return outcome;
}
