/*
 * Carries the board through what follows a player's move: the critter's jump, the spread of ice,
 * then the markers and the MoveEnd effect. moveCritter starts it; while critterJumping is set the
 * caller goes on with advanceCritterJump, and while iceSpreading is set with advanceIceSpread,
 * until moveEnded. A stage with nothing to do is passed over within the same call. Board, tally
 * and animation state go in as copies and come back in the outcome, so each outcome must be fed
 * into the next call.
 */
#include "rules/MoveEnd.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MaxMarkerPicks = 101;
constexpr int32_t MarkerPrice = 20;

// On these kinds sub holds the marker, with 0 for none; on a critter the same field holds its
// direction, so the kind must be tested first.
bool holdsMarkable(const BoardCell& cell) {
    return cell.kind == TileKind::Component || cell.kind == TileKind::FrozenTile;
}

// A cell the ice redraws is marked to be shown, or the screen keeps what it showed before.
void redrawShown(BoardModel& board, std::vector<BoardEffect>& effects, const int row, const int col) {
    board.at(row, col).flags |= Dirty;
    pushRedraw(effects, row, col);
}

void ageMarkers(BoardModel& board, std::vector<BoardEffect>& effects) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            if (!holdsMarkable(cell) || cell.sub == 0)
                continue;
            // The test reads life before it is lowered: a marker placed with 3 goes to 2, then to
            // 1, and is removed at the third ageing.
            if (cell.life-- > 1)
                continue;
            cell.sub = 0;
            cell.flags |= Dirty;
            pushRedraw(effects, row, col);
        }
}

std::optional<CellPos> pickMarkerCell(const BoardModel& board, const RandomSource& random) {
    // Blind draws can miss even when a free cell exists; after the last one the caller stops
    // placing and the points stay for a later move.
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
    effects.push_back(moveEnd);
}

bool freezes(const BoardModel& board, const int row, const int col, const RandomSource& random) {
    // One chance in 1000 for any component, then 5 in 1000 for each frozen neighbour: with four of
    // them about 2.1 percent in all. FreezingTile neighbours do not count, so ice that starts in
    // this pass does not spread further in it.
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
bool pairTowers(BoardModel& board, std::vector<BoardEffect>& effects, const int row, const int col) {
    constexpr std::array<CellPos, 4> Steps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    bool paired = false;
    for (const CellPos step : Steps) {
        int r = row + step.row, c = col + step.col;
        // The search starts beside the tower and stops only at an IceTower, so it passes over
        // towers already turned to PendingTile.
        while (onBoard(r, c) && board.at(r, c).kind != TileKind::IceTower) {
            r += step.row;
            c += step.col;
        }
        if (!onBoard(r, c))
            continue;
        for (int br = row + step.row, bc = col + step.col; br != r || bc != c; br += step.row, bc += step.col)
            if (board.at(br, bc).kind == TileKind::Component) {
                board.at(br, bc).kind = TileKind::FreezingTile;
                redrawShown(board, effects, br, bc);
            }
        for (const CellPos tower : {CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)},
                                    CellPos{static_cast<int8_t>(r), static_cast<int8_t>(c)}}) {
            // Both ends change kind at once, so neither is found as an IceTower again. The
            // remaining directions are still searched, as the search does not look at the starting
            // cell's own kind.
            board.at(tower.row, tower.col).kind = TileKind::PendingTile;
            board.at(tower.row, tower.col).flags |= Lit;
            redrawShown(board, effects, tower.row, tower.col);
        }
        paired = true;
    }
    return paired;
}

void typePendingTiles(BoardModel& board, std::vector<BoardEffect>& effects, const bool inChain,
                      const RandomSource& random) {
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row) {
            BoardCell& cell = board.at(row, col);
            if (cell.kind != TileKind::PendingTile || ((cell.flags & InChain) != 0) != inChain)
                continue;
            cell.type = static_cast<uint8_t>(random() % std::max<int>(1, board.kindCount));
            cell.sub = 0;
            redrawShown(board, effects, row, col);
        }
}

void finishIce(MoveEndOutcome& outcome, const RandomSource& random) {
    BoardModel& board = outcome.board;
    // A long frame may have skipped the moment the towers take their types; they take them now.
    if (!outcome.ice.typed)
        typePendingTiles(board, outcome.effects, false, random);
    // Pending tiles in a chain get their type only here, just before the loop turns them into
    // components.
    typePendingTiles(board, outcome.effects, true, random);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            if (cell.kind == TileKind::FreezingTile) {
                cell.kind = TileKind::FrozenTile;
                outcome.tally.firstSeen[4] = 1;
            } else if (cell.kind == TileKind::PendingTile) {
                cell.kind = TileKind::Component;
            } else {
                continue;
            }
            if (!(cell.flags & InChain))
                cell.flags &= static_cast<uint8_t>(~Lit);
            redrawShown(board, outcome.effects, row, col);
        }
    outcome.moveEnded = true;
    // Called after the kinds are final, so a marker can land on a tile that froze or was made in
    // this spread.
    endMove(board, outcome.tally, outcome.effects, random);
}

constexpr std::array<CellPos, 4> CritterSteps = {{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};

CellPos stepped(const CellPos cell, const CellPos step, const int times = 1) {
    return {static_cast<int8_t>(cell.row + times * step.row),
            static_cast<int8_t>(cell.col + times * step.col)};
}

// The critter eats what is in its way; a power star it eats comes back with the next new tile.
void clearTarget(BoardModel& board, MatchTally& tally, std::vector<BoardEffect>& effects,
                 const CellPos target) {
    if (!onBoard(target.row, target.col)) {
        pushSound(effects, BoardSound::CritterGo);
        return;
    }
    BoardCell& cell = board.at(target.row, target.col);
    if (cell.kind == TileKind::PowerStar) {
        --tally.starsOnBoard;
        tally.starCountdown = 1;
    }
    cell.flags |= Lit;
    cell.kind = TileKind::Empty;
    pushRedraw(effects, target.row, target.col);
    pushSound(effects, BoardSound::CritterEat);
}

void pushRedrawEmpty(std::vector<BoardEffect>& effects, const CellPos cell) {
    BoardEffect effect;
    effect.kind = BoardEffectKind::RedrawEmpty;
    effect.row = cell.row;
    effect.col = cell.col;
    effects.push_back(effect);
}

// The tiles behind the critter follow it: lifted and linked toward it, the farthest becomes the head.
void liftTail(BoardModel& board, std::vector<BoardEffect>& effects, const CellPos critter,
              const CellPos back) {
    CellPos previous = critter;
    // For a critter at (3, 4) that steps to (3, 5), this walks (3, 3), (3, 2) and so on, linking
    // each cell to the one before it. It stops at the board's edge or at the first tile that
    // cannot slide. If that is the very first one, the critter's own cell becomes the head.
    for (CellPos at = stepped(critter, back);
         onBoard(at.row, at.col) && traitsOf(board.at(at.row, at.col).kind).canSlide;
         at = stepped(at, back)) {
        BoardCell& cell = board.at(at.row, at.col);
        cell.linkRow = previous.row;
        cell.linkCol = previous.col;
        cell.flags |= Lit;
        pushRedrawEmpty(effects, at);
        previous = at;
    }
    board.chain.headRow = previous.row;
    board.chain.headCol = previous.col;
}

void settleCell(BoardModel& board, std::vector<BoardEffect>& effects, const CellPos at) {
    BoardCell& cell = board.at(at.row, at.col);
    clearLinks(cell);
    cell.flags = static_cast<uint8_t>((cell.flags & ~Lit) | Dirty);
    pushRedraw(effects, at.row, at.col);
}

void appendSpread(MoveEndOutcome& outcome, const RandomSource& random) {
    MoveEndOutcome spread = spreadIce(outcome.board, outcome.tally, random);
    // spreadIce returns a list of its own, so the earlier effects go in front to keep their order;
    // the rest of the outcome, flags included, is the spread's.
    spread.effects.insert(spread.effects.begin(), outcome.effects.begin(), outcome.effects.end());
    outcome = spread;
}

} // namespace

MoveEndOutcome moveCritter(BoardModel board, MatchTally tally, const bool idle, const RandomSource& random) {
    MoveEndOutcome outcome{board, tally, IceSpreadState{}, CritterJump{}, false, false, false, {}};
    BoardModel& b = outcome.board;
    MatchTally& t = outcome.tally;
    const bool exists = onBoard(t.critterRow, t.critterCol);
    if (exists && !idle && t.critterNew)
        pushSound(outcome.effects, BoardSound::Kumkum);
    // Without a jump the ice follows in this same call. A critter that is new or kept idle stays
    // on its cell.
    if (!exists || idle || t.critterNew) {
        appendSpread(outcome, random);
        return outcome;
    }
    const CellPos critter{static_cast<int8_t>(t.critterRow), static_cast<int8_t>(t.critterCol)};
    BoardCell& cell = b.at(critter.row, critter.col);
    const CellPos step = CritterSteps[cell.sub % 4];
    const CellPos target = stepped(critter, step);
    cell.linkRow = target.row;
    cell.linkCol = target.col;
    clearTarget(b, t, outcome.effects, target);
    cell.flags |= Lit;
    pushRedrawEmpty(outcome.effects, critter);
    cell.type = 3; // jumping
    liftTail(b, outcome.effects, critter, stepped(CellPos{0, 0}, step, -1));
    b.chain.progress = 0.0f;
    outcome.jump = CritterJump{2.0f, critter, target};
    outcome.critterJumping = true;
    return outcome;
}

MoveEndOutcome advanceCritterJump(BoardModel board, MatchTally tally, CritterJump jump, const float timeStep,
                                  const RandomSource& random) {
    MoveEndOutcome outcome{board, tally, IceSpreadState{}, jump, true, false, false, {}};
    BoardModel& b = outcome.board;
    MatchTally& t = outcome.tally;
    CritterJump& j = outcome.jump;
    // The speed grows by a share of itself each frame: from 2.0, short frames bring the progress
    // past 1 after about 0.4 s.
    j.speed = std::min(40.0f, j.speed + timeStep * j.speed);
    b.chain.progress += timeStep * j.speed;
    if (b.chain.progress <= 1.0f)
        return outcome;
    // A copy, because the critter's old cell is overwritten below by the tile behind it or by a
    // new one.
    const BoardCell critter = b.at(j.from.row, j.from.col);
    if (onBoard(j.target.row, j.target.col)) {
        BoardCell& landing = b.at(j.target.row, j.target.col);
        landing.kind = TileKind::Critter;
        landing.sub = critter.sub;
        landing.life = critter.life;
        // Gives 0 to 2, so a landed critter never keeps the 3 that marks a jump.
        landing.type = static_cast<uint8_t>(random() % 3);
        settleCell(b, outcome.effects, j.target);
        pushSound(outcome.effects, BoardSound::Kumkum);
        t.critterRow = j.target.row;
        t.critterCol = j.target.col;
    } else {
        // The critter has left the board; with -1 here, moveCritter finds none and goes straight
        // to the ice.
        t.critterRow = t.critterCol = -1;
    }
    const CellPos head{b.chain.headRow, b.chain.headCol};
    const CellPos back{static_cast<int8_t>(j.from.row - j.target.row),
                       static_cast<int8_t>(j.from.col - j.target.col)};
    CellPos at = j.from;
    // Shifts the tail one cell, starting at the critter's old cell and going backward, so each
    // tile is read before it is overwritten. sub and life go along, so markers keep their kind and
    // age. When the head is the critter's own cell, nothing shifts.
    for (int i = 0; i < BoardSize && !(at == head); ++i) {
        const CellPos behind = stepped(at, back);
        if (!onBoard(behind.row, behind.col))
            break;
        const BoardCell& source = b.at(behind.row, behind.col);
        BoardCell& cell = b.at(at.row, at.col);
        cell.kind = source.kind;
        cell.type = source.type;
        cell.sub = source.sub;
        cell.life = source.life;
        settleCell(b, outcome.effects, at);
        at = behind;
    }
    // The head's tile has moved forward or, with no tail, the critter itself has left, so this
    // cell takes the new tile.
    spawnTile(b, t, head.row, head.col, random);
    settleCell(b, outcome.effects, head);
    b.chain.headRow = b.chain.headCol = b.chain.endRow = b.chain.endCol = -1;
    landFallingShields(b);
    // Replaces the sub copied on landing with the direction of the next jump.
    if (onBoard(t.critterRow, t.critterCol))
        b.at(t.critterRow, t.critterCol).sub = static_cast<uint8_t>(random() % 4);
    outcome.critterJumping = false;
    appendSpread(outcome, random);
    return outcome;
}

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
    // Ageing comes first, so new markers keep their full life of 3 until the next move ends.
    ageMarkers(board, effects);
    bool placed = false;
    // The points must exceed the price, not just equal it: 65 points buy three markers and leave
    // 5, while 40 buy one and leave 20.
    while (tally.markerPoints > MarkerPrice) {
        const std::optional<CellPos> at = pickMarkerCell(board, random);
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
        // Rows and columns run diagonally across the screen: row 2, column 5 gives x 382 - 78 =
        // 304 and y 57 + 182 = 239.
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
    MoveEndOutcome outcome{board, tally, IceSpreadState{}, CritterJump{}, false, false, false, {}};
    BoardModel& b = outcome.board;
    bool froze = false, paired = false;
    if (b.features & (FeatureFrozenTiles | FeatureIceTowers)) {
        for (int col = 0; col < BoardSize; ++col)
            for (int row = 0; row < BoardSize; ++row) {
                BoardCell& cell = b.at(row, col);
                if (cell.kind == TileKind::Component && freezes(b, row, col, random)) {
                    // No redraw is pushed here; advanceIceSpread redraws such cells, if they are
                    // outside a chain, whenever its frame changes.
                    cell.kind = TileKind::FreezingTile;
                    cell.flags |= Lit;
                    froze = true;
                } else if (cell.kind == TileKind::IceTower || cell.kind == TileKind::PendingTile) {
                    // A PendingTile may be a tower paired earlier in this scan that still has to
                    // reach the next one: with towers at columns 0, 2 and 4 of a row, the middle
                    // one is already pending when it pairs with the last. The call stands before
                    // || so that an earlier pair does not skip it.
                    paired = pairTowers(b, outcome.effects, row, col) || paired;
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
    MoveEndOutcome outcome{board, tally, ice, CritterJump{}, false, true, false, {}};
    IceSpreadState& state = outcome.ice;
    // At 1.5 per second the spread takes 2/3 s; the factor 6 below splits it into frames 0 to 5 of
    // 1/9 s each.
    state.timer += 1.5f * timeStep;
    if (state.timer >= 1.0f) {
        outcome.iceSpreading = false;
        finishIce(outcome, random);
        return outcome;
    }
    const int frame = static_cast<int>(state.timer * 6.0f);
    if (frame == state.frame)
        return outcome;
    state.frame = frame;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = outcome.board.at(row, col);
            if (cell.kind == TileKind::FreezingTile && !(cell.flags & InChain))
                redrawShown(outcome.board, outcome.effects, row, col);
        }
    // Reached at timer 0.5, halfway through; a step that leaps from before this to 1.0 leaves the
    // types to finishIce. The typed flag keeps them from being drawn twice.
    if (frame >= 3 && !state.typed) {
        typePendingTiles(outcome.board, outcome.effects, false, random);
        state.typed = true;
    }
    return outcome;
}
