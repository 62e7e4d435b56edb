/*
 * Carries out the collection of a valid chain on a copy of the board: breaks neighbouring shields,
 * thaws or removes the tiles, credits and scores them, and prepares the slide that refills the
 * gap. collectChain checks validity and then runs one Collection, whose counters are filled by the
 * early steps and read by the later ones, so the sequence in run matters. A chain headed by an orb
 * takes a shorter route that empties the tiles of one type and builds no slide path. What happened
 * is gathered as effects, and totals go to the tally.
 */
#include "rules/Collect.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int MaxWalk = BoardSize * BoardSize;
constexpr int BonusPoints = 5;

bool hasFlag(const BoardCell& cell, const uint8_t flag) {
    return (cell.flags & flag) != 0;
}

void setFlags(BoardCell& cell, const uint8_t on, const uint8_t off) {
    cell.flags = static_cast<uint8_t>((cell.flags & ~off) | on);
}

BoardEffect at(const BoardEffectKind kind, const int x, const int y) {
    BoardEffect effect;
    effect.kind = kind;
    effect.x = static_cast<int16_t>(x);
    effect.y = static_cast<int16_t>(y);
    return effect;
}

BoardEffect sparkle(const int x, const int y, const int dx, const int dy, const float speed) {
    BoardEffect effect = at(BoardEffectKind::Sparkle, x, y);
    effect.dx = static_cast<int16_t>(dx);
    effect.dy = static_cast<int16_t>(dy);
    effect.speed = speed;
    return effect;
}

BoardEffect valued(const BoardEffectKind kind, const int32_t value, const int32_t amount = 0) {
    BoardEffect effect;
    effect.kind = kind;
    effect.value = value;
    effect.amount = amount;
    return effect;
}

// One collection of one chain, gathering what happened.
class Collection {
  public:
    Collection(CollectOutcome& outcome, const RandomSource& random)
        : board(outcome.board), tally(outcome.tally), slide(outcome.slide), effects(outcome.effects),
          random(random), orbPurge(outcome.orbPurge) {}

    void run();

  private:
    void sparkleChainEdges();
    void purgeOrbType();
    void passOverBoard();
    void thawAllFrozenChain();
    void applyPurify();
    void takeThawedChainTile();
    void playShieldSounds();
    void finishOrbChain();
    void cutEnd();
    void removeChain();
    void creditChain();
    void buildSlidePath();
    void score();

    void breakShield(BoardCell& cell, int row, int col);
    void thaw(int row, int col);
    void bonus(int row, int col);
    void makeTreasure(int row, int col);
    int takeMagic(BoardCell& cell);
    std::optional<CellPos> cellBefore(CellPos cell) const;
    bool inChainAt(int row, int col) const {
        return onBoard(row, col) && hasFlag(board.at(row, col), InChain);
    }

    void redraw(const int row, const int col, const bool withContent = true) {
        BoardEffect effect;
        effect.kind = withContent ? BoardEffectKind::RedrawCell : BoardEffectKind::RedrawEmpty;
        effect.row = static_cast<int8_t>(row);
        effect.col = static_cast<int8_t>(col);
        effects.push_back(effect);
    }
    void play(const BoardSound sound) {
        BoardEffect effect;
        effect.sound = sound;
        effects.push_back(effect);
    }
    // setChainLength works on a copy, so its board is copied back whole; references to cells stay
    // good because the storage is the same.
    void setChainLengthZero() {
        ChainOutcome cleared = setChainLength(board, 0);
        board = cleared.board;
        effects.insert(effects.end(), cleared.effects.begin(), cleared.effects.end());
    }

    BoardModel& board;
    MatchTally& tally;
    SlideSetup& slide;
    std::vector<BoardEffect>& effects;
    const RandomSource& random;
    bool& orbPurge;

    int n = 0;
    int bonusPoints = 0;
    int frozen = 0;
    int magic = 0;
    int purged = 0;
    int remaining = 0; // the non-frozen, non-star cells
    int treasures = 0;
    int walked = 0;
    int orbType = 0;
    // One bit per marker found, at position MarkerKind: a Freeze in the chain sets 1 << 2 = 4.
    uint32_t markers = 0;
    bool metalBroke = false, woodenBroke = false, iceDue = false;
    std::optional<CellPos> secondCell;
};

void Collection::run() {
    ChainState& chain = board.chain;
    n = chain.length;
    tally.starCountdown = n;
    chain.moved = 0;
    chain.lastRow = -1;
    // Goes first: the outline needs InChain to mean the drawn chain, and purgeOrbType sets that
    // flag on cells all over the board.
    sparkleChainEdges();
    orbPurge = n == 2 && board.at(chain.headRow, chain.headCol).kind == TileKind::MagicOrb;
    if (orbPurge)
        purgeOrbType();
    tally.markerPoints += 2 * std::max(0, n - 2);
    // After the purge, so that emptied cells, which carry InChain, break the shields beside them
    // too.
    passOverBoard();
    // The star is left out so that it cannot hide an all-frozen chain: four frozen tiles and a
    // star give 5 - 4 - 1 = 0.
    remaining = n - frozen - (board.powerStarLevel() ? 1 : 0);
    if (remaining == 0)
        thawAllFrozenChain();
    // From here on remaining counts the star too, and cutEnd compares that number with the
    // treasure threshold.
    if (board.powerStarLevel())
        ++remaining;
    if (markers & (1u << static_cast<int>(MarkerKind::Purify)))
        applyPurify();
    if (markers != 0) {
        for (int i = 0; i < 30; ++i) {
            // Each draw has its own statement, which fixes the order of the random sequence; drawn
            // inside the call's arguments, it would depend on the compiler.
            const int g = random() % 250;
            const int h = random() % 250;
            const float speed = static_cast<float>(random() % 100) / 250.0f + 0.8f;
            const int dx = (random() & 7) - 4;
            const int dy = (random() & 7) - 4;
            effects.push_back(sparkle(399 + g - h, 47 + g + h, dx, dy, speed));
        }
        play(BoardSound::Power);
    }
    playShieldSounds();
    slide.thawFrame = -1;
    slide.thawTimer = 0.0f;
    play(BoardSound::Collapse);
    if (orbPurge) {
        finishOrbChain();
        return;
    }
    // cutEnd decides which tiles stay, so it precedes removeChain; buildSlidePath moves the head
    // that removeChain starts from, so it follows.
    cutEnd();
    removeChain();
    creditChain();
    slide.puffFade = 0.0f;
    // Falls as the chain grows: three cells give 2.4, five give 1.8, and from seven on the floor
    // of 1.3 holds.
    slide.puffRate = std::max(1.3f, 2.4f - 0.3f * static_cast<float>(walked - 3));
    buildSlidePath();
    slide.speed = 8.0f;
    chain.progress = 0.0f;
    slide.shieldBreakFrame = 1;
    slide.shieldBreakTimer = 0.2f;
    tally.lastChainMagic = static_cast<uint8_t>(magic);
    if (magic > 0) {
        effects.push_back(valued(BoardEffectKind::MagicPoints, magic));
        tally.blueLeft -= magic;
    }
    score();
    effects.push_back(valued(BoardEffectKind::ChainCollected, static_cast<int32_t>(markers)));
    if (iceDue)
        play(BoardSound::IceCrack);
}

void Collection::sparkleChainEdges() {
    std::optional<CellPos> cell = CellPos{board.chain.headRow, board.chain.headCol};
    for (int i = 0; cell && i < MaxWalk; ++i) {
        const int r = cell->row, c = cell->col;
        const int x0 = tileX(r, c), y0 = tileY(r, c);
        // Off-board neighbours count as outside, so the board's rim sparkles too; where the chain
        // folds beside itself, the shared edge does not.
        if (!inChainAt(r, c + 1))
            effects.push_back(sparkle(x0 - 5, y0 + 20, 25, 25, 1.0f));
        if (!inChainAt(r, c - 1))
            effects.push_back(sparkle(x0 + 40, y0 + 20, -25, -25, 1.0f));
        if (!inChainAt(r - 1, c))
            effects.push_back(sparkle(x0 + 20, y0 - 6, -25, 25, 1.0f));
        if (!inChainAt(r + 1, c))
            effects.push_back(sparkle(x0 + 20, y0 + 47, 25, -25, 1.0f));
        cell = linkOf(board.at(r, c));
    }
}

void Collection::purgeOrbType() {
    // The END is the cell linked to the orb, and it is itself among those emptied and counted
    // below.
    orbType = board.at(board.chain.endRow, board.chain.endCol).type;
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row) {
            BoardCell& cell = board.at(row, col);
            if (!traitsOf(cell.kind).hasComponent || cell.type != orbType)
                continue;
            setFlags(cell, InChain | Lit, 0);
            cell.kind = TileKind::Empty;
            redraw(row, col);
            ++purged;
            magic += takeMagic(cell);
        }
}

void Collection::passOverBoard() {
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row) {
            BoardCell& cell = board.at(row, col);
            const bool inChain = hasFlag(cell, InChain);
            if (inChain && cell.kind == TileKind::FrozenTile) {
                --tally.starCountdown;
                ++frozen;
            }
            if (inChain && cell.kind == TileKind::Component && cell.sub != 0)
                markers |= 1u << cell.sub;
            // The hint's group is dissolved here. Chain cells keep Lit; the others lose it and are
            // marked Dirty to be presented plain.
            if (hasFlag(cell, HintMark)) {
                setFlags(cell, 0, HintMark);
                if (!inChain)
                    setFlags(cell, Dirty, Lit);
            }
            if ((cell.kind == TileKind::Shield || cell.kind == TileKind::FallingShield) &&
                (inChainAt(row + 1, col) || inChainAt(row - 1, col) || inChainAt(row, col + 1) ||
                 inChainAt(row, col - 1)))
                breakShield(cell, row, col);
        }
}

void Collection::breakShield(BoardCell& cell, const int row, const int col) {
    // The new kind fails the shield tests, so a shield beside several chain cells, or met again by
    // applyPurify, is counted once.
    cell.kind = TileKind::BreakingShield;
    bonus(row, col);
    ++tally.shieldsBroken;
    (cell.sub == 0 ? woodenBroke : metalBroke) = true;
}

void Collection::bonus(const int row, const int col) {
    effects.push_back(at(BoardEffectKind::PlusFive, 386 + 26 * (row - col), 57 + 26 * (row + col)));
    bonusPoints += BonusPoints;
}

// Leaves flags and redrawing to the caller, since some thawed tiles stay in the chain and others
// drop out of it.
void Collection::thaw(const int row, const int col) {
    board.at(row, col).kind = TileKind::Component;
    bonus(row, col);
    burstIce(effects, row, col, random);
    iceDue = true;
}

// Every component of the chain is frozen: the frozen tiles are collected like components.
void Collection::thawAllFrozenChain() {
    // Undoes the reduction made in passOverBoard, as the frozen tiles will now leave. A treasure
    // counts as non-frozen, so three frozen tiles with one treasure do not get here.
    tally.starCountdown = n;
    std::optional<CellPos> cell = CellPos{board.chain.headRow, board.chain.headCol};
    for (int i = 0; cell && i < MaxWalk; ++i) {
        if (board.at(cell->row, cell->col).kind == TileKind::FrozenTile) {
            thaw(cell->row, cell->col);
            ++remaining;
        }
        cell = linkOf(board.at(cell->row, cell->col));
    }
    frozen = 0;
}

void Collection::applyPurify() {
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row) {
            BoardCell& cell = board.at(row, col);
            if (cell.kind == TileKind::Shield) {
                breakShield(cell, row, col);
            } else if (cell.kind == TileKind::FrozenTile) {
                thaw(row, col);
                // Overrides the Component kind thaw has just set, so it must come after it. cutEnd
                // and removeChain then no longer see a frozen tile.
                cell.kind = TileKind::ThawingTile;
                if (hasFlag(cell, InChain))
                    takeThawedChainTile();
            }
        }
}

// A chain tile the purify thaws no longer stays behind: it leaves with the chain, is credited and
// refilled.
void Collection::takeThawedChainTile() {
    // Reverses what passOverBoard counted: five cells with two frozen go from remaining 3 back to
    // 5, and frozen from 2 to 0.
    --frozen;
    ++remaining;
    ++tally.starCountdown;
}

void Collection::playShieldSounds() {
    if (metalBroke)
        play(BoardSound::Metal);
    if (woodenBroke)
        play(BoardSound::Wooden);
}

void Collection::finishOrbChain() {
    ChainState& chain = board.chain;
    BoardCell& orb = board.at(chain.headRow, chain.headCol);
    orb.kind = TileKind::Empty;
    setFlags(orb, Lit | InChain, 0);
    magic += takeMagic(orb);
    redraw(chain.headRow, chain.headCol);
    clearLinks(orb);
    tally.lastChainRemoved = 0;
    tally.lastChainMagic = static_cast<uint8_t>(magic);
    tally.lastChainScore = bonusPoints;
    // One less than the number emptied: seven purged tiles credit six.
    const int credited = std::max(0, purged - 1);
    if (orbType < MaxComponentKinds)
        tally.collectedByKind[static_cast<size_t>(orbType)] += credited;
    effects.push_back(valued(BoardEffectKind::Credit, orbType, credited));
    if (magic > 0) {
        effects.push_back(valued(BoardEffectKind::MagicPoints, magic));
        tally.blueLeft -= magic;
    }
    chain.progress = 0.0f;
    slide.shieldBreakFrame = 1;
    slide.shieldBreakTimer = 0.2f;
    chain.headRow = chain.headCol = -1;
    slide.speed = 8.0f;
    setChainLengthZero();
    play(BoardSound::Puff);
    // No marker can be armed here, as purged cells were already Empty when passOverBoard looked
    // for them.
    effects.push_back(valued(BoardEffectKind::ChainCollected, 0));
    tally.starCountdown = 0;
}

int Collection::takeMagic(BoardCell& cell) {
    if (!hasFlag(cell, Blue))
        return 0;
    setFlags(cell, 0, Blue);
    return 1;
}

// Links point only forwards, so the predecessor is found by walking from the head. The head itself
// has none.
std::optional<CellPos> Collection::cellBefore(const CellPos target) const {
    std::optional<CellPos> cell = CellPos{board.chain.headRow, board.chain.headCol};
    for (int i = 0; cell && i < MaxWalk; ++i) {
        const std::optional<CellPos> next = linkOf(board.at(cell->row, cell->col));
        if (next == target)
            return cell;
        cell = next;
    }
    return std::nullopt;
}

// Frozen tiles at the END thaw and stay; a long enough chain leaves a treasure at its new END.
void Collection::cutEnd() {
    ChainState& chain = board.chain;
    secondCell = linkOf(board.at(chain.headRow, chain.headCol));
    const int threshold = board.kindCount > 5 ? 5 : 6;
    // Works backwards from the END, one tile per pass, and never gives up the head. With treasures
    // on, threshold 6 and six components followed by a frozen tile, the frozen tile thaws and
    // stays, the sixth component becomes a treasure, and the chain ends at the fifth.
    for (int i = 0; i < MaxWalk; ++i) {
        const CellPos end{chain.endRow, chain.endCol};
        if (end == CellPos{chain.headRow, chain.headCol})
            return;
        BoardCell& cell = board.at(end.row, end.col);
        if (cell.kind == TileKind::FrozenTile) {
            setFlags(cell, Dirty, InChain | Lit);
            thaw(end.row, end.col);
            redraw(end.row, end.col);
        } else if ((board.features & FeatureTreasures) && remaining >= threshold) {
            makeTreasure(end.row, end.col);
            // Zero keeps the next pass from making a second treasure, while frozen tiles now at
            // the END can still be cut.
            remaining = 0;
        } else {
            return;
        }
        const std::optional<CellPos> before = cellBefore(end);
        if (!before)
            return;
        // The new END ends the path too, or the refill would meet the tile left behind.
        clearLinks(board.at(before->row, before->col));
        chain.endRow = before->row;
        chain.endCol = before->col;
    }
}

void Collection::makeTreasure(const int row, const int col) {
    --tally.starCountdown;
    tally.firstSeen[1] = 1;
    play(BoardSound::Colbut);
    BoardCell& cell = board.at(row, col);
    cell.kind = TileKind::Treasure;
    cell.type = static_cast<uint8_t>(random() % 20);
    // It is no longer part of the chain, so it is no longer drawn highlighted either.
    setFlags(cell, Dirty, InChain | Lit);
    magic += takeMagic(cell);
    redraw(row, col);
    for (int i = 0; i < 25; ++i) {
        const int x = 389 + 26 * (row - col) + random() % 5;
        const int y = 55 + 26 * (row + col) + random() % 5;
        const int dx = random() % 50 - 25;
        const int dy = random() % 50 - 25;
        effects.push_back(sparkle(x, y, dx, dy, 1.2f));
    }
}

// The tiles leave; the links stay as the slide path.
void Collection::removeChain() {
    std::optional<CellPos> at = CellPos{board.chain.headRow, board.chain.headCol};
    for (int i = 0; at && i < MaxWalk; ++i) {
        BoardCell& cell = board.at(at->row, at->col);
        setFlags(cell, 0, InChain);
        ++walked;
        if (cell.kind == TileKind::Treasure) {
            ++treasures;
            ++tally.treasuresCollected;
        }
        // A frozen tile inside the chain turns into a component and stays in its cell, and its
        // Blue flag is not collected.
        if (cell.kind == TileKind::FrozenTile) {
            redraw(at->row, at->col, false);
            thaw(at->row, at->col);
        } else {
            cell.kind = TileKind::Empty;
            magic += takeMagic(cell);
            redraw(at->row, at->col);
        }
        at = linkOf(cell);
    }
}

void Collection::creditChain() {
    const bool boost = (markers & (1u << static_cast<int>(MarkerKind::Boost))) != 0;
    // Frozen tiles that stay behind earn no credit, but a tile turned into a treasure still does.
    // Six cells, one of them frozen, with a boost give (6 - 1) * 2 = 10.
    const int credited = (n - frozen) * (boost ? 2 : 1);
    const int type = board.chain.type;
    if (type >= 0) {
        effects.push_back(valued(BoardEffectKind::Credit, type, credited));
        if (type < MaxComponentKinds)
            tally.collectedByKind[static_cast<size_t>(type)] += credited;
    }
    tally.lastChainRemoved = static_cast<uint8_t>(walked);
}

// The straight line of tiles beyond the head slides into the chain after it.
void Collection::buildSlidePath() {
    ChainState& chain = board.chain;
    const int headRow = chain.headRow, headCol = chain.headCol;
    chain.oldHeadRow = chain.headRow;
    chain.oldHeadCol = chain.headCol;
    // When the cut left only the head, its direction still comes from the chain's first link.
    const std::optional<CellPos> second =
        linkOf(board.at(headRow, headCol)) ? linkOf(board.at(headRow, headCol)) : secondCell;
    if (!second)
        return;
    // Points from the second cell to the head and onwards. Head (4,4) with second (4,5) gives
    // column step -1, so (4,3), (4,2) and so on join until the edge or a tile that cannot slide.
    const int dRow = headRow - second->row, dCol = headCol - second->col;
    int prevRow = headRow, prevCol = headCol;
    for (int row = headRow + dRow, col = headCol + dCol;
         onBoard(row, col) && traitsOf(board.at(row, col).kind).canSlide; row += dRow, col += dCol) {
        BoardCell& cell = board.at(row, col);
        // Links run back towards the old head, so the path reads from the far tile through the
        // line into the chain's own links.
        cell.linkRow = static_cast<int16_t>(prevRow);
        cell.linkCol = static_cast<int16_t>(prevCol);
        setFlags(cell, Lit, 0);
        redraw(row, col, false);
        prevRow = row;
        prevCol = col;
    }
    // The head now is the far end of the path; oldHeadRow and oldHeadCol keep where the chain
    // began.
    chain.headRow = static_cast<int8_t>(prevRow);
    chain.headCol = static_cast<int8_t>(prevCol);
}

void Collection::score() {
    int32_t points = 0;
    // Four cells, no treasure and no bonus give 4 * 5 / 2 = 10 in the duel and 2 * 4 = 8
    // elsewhere. One treasure doubles that part, not the bonus.
    if (board.duel) {
        points = bonusPoints + n * (n + 1) / 2 * (treasures + 1);
        board.scorePreview = 0;
    } else {
        points = bonusPoints + (treasures + 1) * (n - 2) * n;
    }
    tally.lastChainScore = points;
    effects.push_back(valued(BoardEffectKind::Score, points));
    tally.starsOnBoard -= board.chain.stars;
    board.chain.stars = 0;
    setChainLengthZero();
}

} // namespace

void burstIce(std::vector<BoardEffect>& effects, const int row, const int col, const RandomSource& random) {
    for (int i = 0; i < 10; ++i) {
        // a - b and a + b spread the chunks over a small diamond, like the tile's own shape,
        // instead of a square.
        const int a = random() % 20;
        const int b = random() % 20;
        effects.push_back(
            at(BoardEffectKind::IceChunk, 394 + 26 * (row - col) + a - b, 45 + 26 * (row + col) + a + b));
    }
}

CollectOutcome collectChain(BoardModel board, MatchTally tally, const RandomSource& random) {
    CollectOutcome outcome{board, tally, SlideSetup{}, false, false, {}};
    // An invalid chain returns board and tally unchanged, with no effects and no random numbers
    // drawn.
    if (!isChainValid(board))
        return outcome;
    outcome.collected = true;
    Collection(outcome, random).run();
    return outcome;
}
