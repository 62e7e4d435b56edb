/*
 * Fills the board again after tiles were removed, either by sliding tiles along a chain or by
 * refilling in place after an orb move. advanceSlide runs once per frame: when enough progress has
 * built up, slideStep shifts the tiles, then either a new tile enters at the head or land finishes
 * the slide. stepOrbMove waits out the purge, spawns into the empty cells and then ends. Both work
 * on copies of the board and tally and hand them back with a list of effects, so the caller must
 * feed each outcome into the next frame.
 */
#include "rules/Refill.h"

#include <algorithm>

namespace {

constexpr int MaxWalk = BoardSize * BoardSize;

// Puts the light out and marks the cell dirty as well; pushRedraw alone leaves the flags as they
// are.
void redrawSettled(BoardModel& board, std::vector<BoardEffect>& effects, const int row, const int col) {
    BoardCell& cell = board.at(row, col);
    cell.flags = static_cast<uint8_t>((cell.flags & ~Lit) | Dirty);
    pushRedraw(effects, row, col);
}

bool isEnd(const ChainState& chain, const CellPos cell) {
    return cell == CellPos{chain.endRow, chain.endCol};
}

// Flags stay with the cell. The source keeps its old type, sub and life, so kind alone tells that
// it is empty.
void moveTile(BoardCell& from, BoardCell& to) {
    to.kind = from.kind;
    to.type = from.type;
    to.sub = from.sub;
    to.life = from.life;
    from.kind = TileKind::Empty;
}

// A power star when the refill still owes one; otherwise the countdown only runs down.
bool spawnStar(BoardModel& board, MatchTally& tally, BoardCell& cell, const RandomSource& random) {
    if (!board.powerStarLevel() || tally.starsOnBoard >= tally.maxStars || tally.starCountdown <= 0)
        return false;
    // The odds rise with each try: a countdown of 3 gives one chance in 3, then one in 2, then a
    // certain star, since any number % 1 is 0. The test above keeps due at 1 or more, so the
    // modulo has no zero divisor.
    const int32_t due = tally.starCountdown--;
    if (random() % due != 0)
        return false;
    cell.kind = TileKind::PowerStar;
    cell.type = static_cast<uint8_t>(random() % 100);
    ++tally.starsOnBoard;
    tally.firstSeen[10] = 1;
    return true;
}

bool spawnCritter(const BoardModel& board, MatchTally& tally, BoardCell& cell, const int row, const int col,
                  const RandomSource& random) {
    // A critterRow of 0 or more means one is already out, so no second one spawns. The random
    // number is drawn only when the other two tests pass; 25 in 1000 is 2.5 percent.
    if (!(board.features & FeatureCritter) || tally.critterRow >= 0 || random() % 1000 >= 25)
        return false;
    cell.kind = TileKind::Critter;
    cell.sub = static_cast<uint8_t>(random() % 4);
    cell.type = 0;
    tally.critterRow = row;
    tally.critterCol = col;
    tally.critterNew = 1;
    tally.firstSeen[9] = 1;
    tally.critterTimer = 0.0f;
    return true;
}

void spawnComponent(const BoardModel& board, MatchTally& tally, BoardCell& cell, const RandomSource& random) {
    cell.kind = TileKind::Component;
    cell.sub = 0;
    cell.life = 0;
    // Drawn before the shield test, so a shielded tile already has the type that shows when
    // settleHitShield turns it back into a component. max keeps the modulo off zero when kindCount
    // is 0.
    cell.type = static_cast<uint8_t>(random() % std::max<int>(1, board.kindCount));
    // With both shield features on, metal wins.
    const bool metal = (board.features & FeatureMetalShields) != 0;
    if (!(board.features & (FeatureWoodenShields | FeatureMetalShields)) ||
        random() % 1000 >= tally.shieldOdds)
        return;
    cell.kind = TileKind::FallingShield;
    cell.sub = metal ? 1 : 0;
    tally.firstSeen[metal ? 8 : 2] = 1;
}

// A hit wooden shield frees the component it covered; a hit metal one turns wooden.
void settleHitShield(BoardCell& cell) {
    cell.kind = cell.sub == 0 ? TileKind::Component : TileKind::Shield;
    cell.sub = 0;
}

void pushTilesSettled(std::vector<BoardEffect>& effects) {
    BoardEffect settled;
    settled.kind = BoardEffectKind::TilesSettled;
    effects.push_back(settled);
}

// Ends the slide once the path is full. slideStep counts a path as full even when its last move
// has just emptied the head, so one more tile may be needed there.
void land(BoardModel& board, MatchTally& tally, std::vector<BoardEffect>& effects,
          const RandomSource& random) {
    ChainState& chain = board.chain;
    pushSound(effects, BoardSound::Land);
    if (board.at(chain.headRow, chain.headCol).kind == TileKind::Empty) {
        spawnTile(board, tally, chain.headRow, chain.headCol, random);
        redrawSettled(board, effects, chain.headRow, chain.headCol);
    }
    // The head is read above, so the chain is cleared only now.
    chain.headRow = chain.headCol = chain.endRow = chain.endCol = -1;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            if (cell.kind == TileKind::ThawingTile) {
                cell.kind = TileKind::Component;
                redrawSettled(board, effects, row, col);
            } else if (cell.kind == TileKind::BreakingShield) {
                settleHitShield(cell);
                redrawSettled(board, effects, row, col);
            } else if (cell.kind == TileKind::Critter) {
                // The slide may have carried the critter away from its spawn cell, and moveTile
                // does not update the tally.
                tally.critterRow = row;
                tally.critterCol = col;
            }
        }
    landFallingShields(board);
    pushTilesSettled(effects);
}

} // namespace

void pushRedraw(std::vector<BoardEffect>& effects, const int row, const int col) {
    BoardEffect effect;
    effect.kind = BoardEffectKind::RedrawCell;
    effect.row = static_cast<int8_t>(row);
    effect.col = static_cast<int8_t>(col);
    effects.push_back(effect);
}

void pushSound(std::vector<BoardEffect>& effects, const BoardSound sound) {
    // Only the sound is set; the kind stays at BoardEffect's default.
    BoardEffect effect;
    effect.sound = sound;
    effects.push_back(effect);
}

void spawnTile(BoardModel& board, MatchTally& tally, const int row, const int col,
               const RandomSource& random) {
    BoardCell& cell = board.at(row, col);
    // Star, critter, ice tower, component: the first that succeeds takes the cell, and the later
    // ones then draw no numbers. Reordering them would change the board that a given random
    // sequence yields. The cell is always filled on return.
    if (spawnStar(board, tally, cell, random) || spawnCritter(board, tally, cell, row, col, random))
        return;
    if ((board.features & FeatureIceTowers) && random() % 1000 < 130) {
        cell.kind = TileKind::IceTower;
        tally.firstSeen[11] = 1;
        return;
    }
    spawnComponent(board, tally, cell, random);
}

bool slideStep(BoardModel& board, std::vector<BoardEffect>& effects, const int row, const int col) {
    // The path from the cell to its last link, walked from the far end back; a path that runs on has
    // met broken links and ends where the board does.
    std::vector<CellPos> path{{static_cast<int8_t>(row), static_cast<int8_t>(col)}};
    // MaxWalk, the number of cells on the board, stops a walk whose links run in a circle.
    while (path.size() < MaxWalk) {
        const std::optional<CellPos> next = linkOf(board.at(path.back().row, path.back().col));
        if (!next)
            break;
        path.push_back(*next);
    }
    BoardCell& last = board.at(path.back().row, path.back().col);
    if (last.kind == TileKind::Critter) {
        // A critter at the far end leaves the board.
        last.kind = TileKind::Empty;
        clearLinks(last);
        board.chain.endRow = path.back().row;
        board.chain.endCol = path.back().col;
    }
    bool full = true;
    // Working back from the far end moves each tile at most one cell, as its target was dealt with
    // first. The last cell has nowhere to go and is skipped; a path of one cell runs no round and
    // counts as full.
    for (size_t i = path.size() - 1; i-- > 0;) {
        const CellPos from = path[i], to = path[i + 1];
        BoardCell& source = board.at(from.row, from.col);
        BoardCell& target = board.at(to.row, to.col);
        // A target still occupied means the cells beyond it are occupied too, or its tile would
        // have moved on.
        if (target.kind != TileKind::Empty) {
            full = true;
            continue;
        }
        // No tile can fill this gap yet. With one tile followed by two empty cells, the tile moves
        // up one but full stays false, so the slide goes on.
        if (source.kind == TileKind::Empty) {
            full = false;
            continue;
        }
        moveTile(source, target);
        // A tile that reaches the end has settled: the end retreats one cell and that cell's link
        // is cut, so the next walk stops there. With tiles A and B before an empty end, B settles
        // and then A settles behind it in the same step.
        if (isEnd(board.chain, to)) {
            redrawSettled(board, effects, to.row, to.col);
            clearLinks(source);
            board.chain.endRow = from.row;
            board.chain.endCol = from.col;
        }
    }
    return full;
}

void landFallingShields(BoardModel& board) {
    for (auto& line : board.cells)
        for (BoardCell& cell : line)
            if (cell.kind == TileKind::FallingShield)
                cell.kind = TileKind::Shield;
}

SlideOutcome advanceSlide(BoardModel board, MatchTally tally, SlideSetup slide, const float timeStep,
                          const RandomSource& random) {
    SlideOutcome outcome{board, tally, slide, false, {}};
    BoardModel& b = outcome.board;
    SlideSetup& s = outcome.slide;
    // Speed grows by the fraction timeStep, up to 40: 10 with a step of 0.1 becomes 11.
    s.speed = std::min(40.0f, s.speed + timeStep * s.speed);
    if (s.puffFade < 1.0f)
        s.puffFade += timeStep * s.puffRate;
    b.chain.progress += timeStep * s.speed;
    s.shieldBreakTimer += 2.5f * timeStep;
    s.thawTimer += 2.5f * timeStep;
    if (b.chain.progress <= 1.0f || !onBoard(b.chain.headRow, b.chain.headCol))
        return outcome;
    if (!slideStep(b, outcome.effects, b.chain.headRow, b.chain.headCol)) {
        pushSound(outcome.effects, BoardSound::Fall);
        // Surplus over 1 is dropped, so even a long frame moves tiles only one cell.
        b.chain.progress = 0.0f;
        // slideStep returns false only with the head cell empty, so this overwrites no tile.
        spawnTile(b, outcome.tally, b.chain.headRow, b.chain.headCol, random);
        return outcome;
    }
    land(b, outcome.tally, outcome.effects, random);
    outcome.landed = true;
    return outcome;
}

OrbOutcome stepOrbMove(BoardModel board, MatchTally tally, OrbMove orb, const float timer,
                       const RandomSource& random) {
    OrbOutcome outcome{board, tally, orb, false, false, {}};
    BoardModel& b = outcome.board;
    OrbMove& o = outcome.orb;
    if (!o.refilling) {
        // The purge is still running: a timer of 0.70 gives 23 and waits, 0.71 gives 24 and goes
        // on.
        if (static_cast<int>(timer * 34.0f) < 24)
            return outcome;
        o.refilling = true;
        // The next phase counts its frames from zero, so the caller must restart the timer before
        // the next call.
        outcome.restartTimer = true;
        pushSound(outcome.effects, BoardSound::Flash);
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col) {
                BoardCell& cell = b.at(row, col);
                if (cell.kind == TileKind::Empty) {
                    cell.flags |= InChain;
                } else if (cell.kind == TileKind::BreakingShield) {
                    settleHitShield(cell);
                    pushRedraw(outcome.effects, row, col);
                }
            }
        return outcome;
    }
    const int frame = static_cast<int>(timer * 24.0f);
    // Tiles come in once, from frame 9. This stands before the end test, so a call that jumps
    // straight to frame 17 still fills the board.
    if (frame > 8 && !o.spawned) {
        o.spawned = true;
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col)
                if (b.at(row, col).kind == TileKind::Empty)
                    spawnTile(b, outcome.tally, row, col, random);
    }
    if (frame < 17)
        return outcome;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            // Takes back the InChain mark that the first phase put on the emptied cells.
            b.at(row, col).flags &= static_cast<uint8_t>(~(InChain | Lit));
            pushRedraw(outcome.effects, row, col);
        }
    landFallingShields(b);
    pushTilesSettled(outcome.effects);
    outcome.ended = true;
    return outcome;
}
