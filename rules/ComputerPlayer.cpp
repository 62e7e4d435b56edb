/*
 * Decides a computer move over several calls and steers the hand that plays it. think first rates
 * the chains on the board as it stands; if a spell can be cast it may then try exchanging pairs of
 * tiles, a limited number per call, and weigh chain, swap and reshuffle by random draws. The
 * ratings rest on a depth-first search that marks cells InChain while inside them and clears them
 * on the way out. ThinkState keeps the scan position and cached searches between calls, so the
 * board must not change until the scan ends.
 */
#include "rules/ComputerPlayer.h"

#include "rules/ChainRules.h"
#include "rules/MatchPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int OpenBonus = 25;         // the mover still needs the chain's kind
constexpr int OpponentOpenBonus = 16; // the opponent still needs it too (Master only)
constexpr int LastScanFirst = 97;     // the scan's last first cell
constexpr int LastCell = CellCount - 1;
constexpr float HandSpeed = 180.0f; // px per second at the slowest pace

struct Direction {
    int8_t row, col;
};
// The searches' neighbour order; the position in it, from 1, is bestNextStep's answer.
constexpr std::array<Direction, 4> Directions = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// A negative type accepts any component, and linkable tiles without a component join whatever the
// type. Refusing InChain cells keeps a path from crossing itself.
bool joins(const BoardCell& cell, const int type) {
    const TileKindTraits& traits = traitsOf(cell.kind);
    return !(cell.flags & InChain) && traits.canLink &&
           !(traits.hasComponent && type >= 0 && cell.type != type);
}

// The cell joins the path: the best way on from it through the neighbours that join too.
ChainCandidate extendPath(ChainSearch& search, const int row, const int col, const int type,
                          const int prefixLength, const int prefixBlue, const int prefixTreasures) {
    ++search.expansions;
    BoardCell& cell = search.board.at(row, col);
    // Without a type so far, the first component met fixes it for the rest of the path.
    const int pathType = type < 0 && traitsOf(cell.kind).hasComponent ? cell.type : type;
    const int blue = (cell.flags & Blue) ? 1 : 0;
    const int treasure = cell.kind == TileKind::Treasure ? 1 : 0;
    const int length = prefixLength + 1, pathBlue = prefixBlue + blue,
              pathTreasures = prefixTreasures + treasure;
    cell.flags |= InChain;
    ChainCandidate kept;
    uint16_t keptScore = 0;
    for (const Direction step : Directions) {
        const int nextRow = row + step.row, nextCol = col + step.col;
        if (!onBoard(nextRow, nextCol))
            continue;
        // Recorded before the test, because a cell that refuses now could join after an exchange;
        // the start caches need every cell that was looked at.
        search.read.set(nextRow + nextCol * BoardSize);
        if (!joins(search.board.at(nextRow, nextCol), pathType))
            continue;
        const ChainCandidate next =
            extendPath(search, nextRow, nextCol, pathType, length, pathBlue, pathTreasures);
        // next counts only the cells from the neighbour on. With the prefix added whole chains are
        // compared: two cells before it and one after rate as three, 6 points before bonuses.
        const uint16_t score = next.scoreWith(search.scoring, length, pathBlue, pathTreasures);
        // A way on that scores 0 is dropped, so kept may end as this cell alone even where a
        // neighbour could join.
        if (score > keptScore) {
            kept = next;
            keptScore = score;
        }
    }
    cell.flags &= static_cast<uint8_t>(~InChain);
    ++kept.length;
    kept.blue = static_cast<uint8_t>(kept.blue + blue);
    kept.treasures = static_cast<uint8_t>(kept.treasures + treasure);
    if (kept.type < 0)
        kept.type = static_cast<int8_t>(pathType);
    return kept;
}

bool needs(const std::array<bool, MaxComponentKinds>& open, const int type) {
    return type >= 0 && type < MaxComponentKinds && open[static_cast<size_t>(type)];
}

// Length counts as a triangular number, times one more than the treasures. Five cells with one
// treasure and two blue give 15 * 2 = 30. If both players need the kind, Master makes it 30 + 4 +
// 25 + 16 = 75, the other levels 30 + 2 + 25 = 57.
uint16_t scoreOf(const ChainScoring& scoring, const int64_t length, const int64_t blue,
                 const int64_t treasures, const int type) {
    // Two cells, or a path without a component, are no chain; callers read 0 as none.
    if (length <= 2 || type < 0)
        return 0;
    int64_t score = length * (length + 1) / 2 * (treasures + 1);
    if (scoring.level == AiLevel::Master)
        score += 2 * blue + (needs(scoring.moverNeeds, type) ? OpenBonus : 0) +
                 (needs(scoring.opponentNeeds, type) ? OpponentOpenBonus : 0);
    else
        score += blue + (needs(scoring.moverNeeds, type) ? OpenBonus : 0);
    return static_cast<uint16_t>(std::min<int64_t>(score, std::numeric_limits<uint16_t>::max()));
}

// Inverse of number = row + col * BoardSize, the numbering the read sets use.
CellPos cellOfNumber(const int number) {
    return {static_cast<int8_t>(number % BoardSize), static_cast<int8_t>(number / BoardSize)};
}

BoardCell& numberedCell(BoardModel& board, const int number) {
    const CellPos cell = cellOfNumber(number);
    return board.at(cell.row, cell.col);
}

// A few pixels off the point, x drawn first.
HandPoint jittered(const HandPoint point, const RandomSource& random) {
    const int dx = random() % 11 - 5;
    const int dy = random() % 11 - 5;
    return {point.x + static_cast<float>(dx), point.y + static_cast<float>(dy)};
}

// An Adept that already holds a chain takes a better one only 21 times in 50.
void offer(BestChain& best, const AiLevel level, const uint16_t score, const int8_t type, const int number,
           const RandomSource& random) {
    // A tie is refused before any draw, so the earlier offer stays and the random sequence does
    // not move.
    if (score <= best.score)
        return;
    if (level == AiLevel::Adept && best.score > 0 && random() % 50 > 20)
        return;
    const CellPos start = cellOfNumber(number);
    best = {start.row, start.col, score, type};
}

void offer(BestChain& best, const ChainSearch& search, const ChainCandidate& candidate, const int number,
           const RandomSource& random) {
    offer(best, search.scoring.level, candidate.score(search.scoring), candidate.type, number, random);
}

ChainCandidate searchFrom(ChainSearch& search, const int number, const int type) {
    const CellPos start = cellOfNumber(number);
    return searchChain(search, start.row, start.col, type, 0, 0, 0);
}

bool sameComponent(const BoardCell& a, const BoardCell& b) {
    return a.kind == TileKind::Component && b.kind == TileKind::Component && a.type == b.type;
}

void nextFirstCell(ThinkState& state) {
    ++state.i;
    state.j = static_cast<uint8_t>(state.i + 1);
}

// The types a pair's board is searched for, in their order: after the exchange the second cell holds the
// first's type, which comes first.
struct PairTypes {
    std::array<int, 2> types{-1, -1};
    int count = 1;
};

// Must see the tiles before the exchange. A pair with any other tile gets one search of type -1,
// open to all components.
PairTypes pairTypes(const BoardCell& first, const BoardCell& second) {
    if (first.kind == TileKind::Component && second.kind == TileKind::Component)
        return {{first.type, second.type}, 2};
    return {};
}

// Type -1 passes and uses table 0; a type of MaxComponentKinds or more sends the pair to the
// uncached search.
bool cacheable(const PairTypes& pair) {
    for (int k = 0; k < pair.count; ++k)
        if (pair.types[k] >= MaxComponentKinds)
            return false;
    return true;
}

// Keeps each start's score and type, and inverts what its search read: readers[cell] holds the
// starts that looked at that cell. Bits are only added, so the table must be empty beforehand.
void fillStarts(ChainSearch& search, const CellOrder& order, StartTable& table, const int type,
                const CellSet& positions) {
    positions.forEach([&](const int position) {
        search.read.reset();
        const ChainCandidate candidate = searchFrom(search, order[static_cast<size_t>(position)], type);
        const uint16_t score = candidate.score(search.scoring);
        table.starts[static_cast<size_t>(position)] = {score, candidate.type};
        if (score > 0)
            table.scoring.set(position);
        search.read.forEach([&](const int cell) { table.readers[static_cast<size_t>(cell)].set(position); });
    });
}

CellSet everyPosition() {
    CellSet all;
    for (int position = 0; position < CellCount; ++position)
        all.set(position);
    return all;
}

size_t tableIndex(const int type) {
    return static_cast<size_t>(type + 1);
}

// For a search of the first cell's own type the pair takes its tile away; for the other type it brings
// one of that type. Either way the first cell alone decides, whichever the second cell is.
void fillFirstCell(ChainSearch& search, const CellOrder& order, StartCache& cache, const int firstNumber,
                   const int type) {
    BoardCell& first = numberedCell(search.board, firstNumber);
    const TileKind kind = first.kind;
    const uint8_t ownType = first.type;
    // After the exchange this cell holds the other component, which a search for its former type
    // refuses; Empty stands for that.
    if (type == ownType)
        first.kind = TileKind::Empty;
    else
        first.type = static_cast<uint8_t>(type);
    StartTable& table = cache.first[tableIndex(type)];
    table = StartTable{};
    // Only starts that looked at the first cell on the unchanged board can come out differently,
    // so the others are left out.
    fillStarts(search, order, table, type,
               cache.board[tableIndex(type)].readers[static_cast<size_t>(firstNumber)]);
    first.kind = kind;
    first.type = ownType;
    cache.firstBuilt[tableIndex(type)] = true;
}

// Where each start's search for one type comes from once the pair is exchanged.
struct StartSources {
    CellSet again;     // searched again
    CellSet fromFirst; // as with the first cell alone changed
    CellSet fromBoard; // as on the board before the pair
};

// Sorts the starts by what the exchange can alter. One that read neither cell keeps its board
// result; one that read only the first uses the first-cell table, unless the changed tile led its
// search to the second. The sets do not overlap, and starts known to score 0 are left out.
StartSources startSources(const StartCache& cache, const PairTypes& pair, const int type, const int first,
                          const int second) {
    const StartTable& board = cache.board[tableIndex(type)];
    const CellSet readFirst = board.readers[static_cast<size_t>(first)];
    const CellSet readSecond = board.readers[static_cast<size_t>(second)];
    StartSources sources;
    sources.fromBoard = board.scoring.without(readFirst | readSecond);
    if (pair.count < 2) {
        sources.again = readFirst | readSecond;
        return sources;
    }
    const StartTable& firstTable = cache.first[tableIndex(type)];
    // A start that read the first cell but not the second may, once the first holds the wanted
    // type, pass through it and reach the second. Its stored result then misses the second's new
    // tile.
    sources.again = readSecond | (readFirst & firstTable.readers[static_cast<size_t>(second)]);
    sources.fromFirst = readFirst.without(sources.again) & firstTable.scoring;
    return sources;
}

// Must run before the exchange. The board tables last for the whole scan, since each tried pair is
// undone, while the first-cell tables hold for one first cell only.
void prepareCache(ChainSearch& search, const CellOrder& order, StartCache& cache, const PairTypes& pair,
                  const int first) {
    if (cache.firstCell != first) {
        cache.firstCell = first;
        cache.firstBuilt = {};
    }
    for (int k = 0; k < pair.count; ++k) {
        const size_t index = tableIndex(pair.types[k]);
        if (!cache.built[index]) {
            fillStarts(search, order, cache.board[index], pair.types[k], everyPosition());
            cache.built[index] = true;
        }
    }
    // Comes after the board tables because fillFirstCell takes its starts from their readers.
    for (int k = 0; pair.count == 2 && k < pair.count; ++k)
        if (!cache.firstBuilt[tableIndex(pair.types[k])])
            fillFirstCell(search, order, cache, first, pair.types[k]);
}

// The best chain of the exchanged board as bestChain or bestChainForTypes finds it, searching again only
// where the kept searches cannot tell, and offering only where a chain can be: a start without one
// changes nothing and draws nothing.
BestChain bestAfterExchange(ChainSearch& search, const CellOrder& order, const StartCache& cache,
                            const PairTypes& pair, const int first, const int second,
                            const RandomSource& random) {
    std::array<StartSources, 2> sources;
    CellSet offered;
    for (int k = 0; k < pair.count; ++k) {
        sources[k] = startSources(cache, pair, pair.types[k], first, second);
        offered = offered | sources[k].again | sources[k].fromFirst | sources[k].fromBoard;
    }
    BestChain best;
    // Both types are offered within one position, as in bestChainForTypes, because the order of
    // offers settles ties and the Adept's draws.
    offered.forEach([&](const int position) {
        const uint8_t number = order[static_cast<size_t>(position)];
        for (int k = 0; k < pair.count; ++k) {
            const size_t index = tableIndex(pair.types[k]);
            if (sources[k].again.test(position)) {
                offer(best, search, searchFrom(search, number, pair.types[k]), number, random);
                continue;
            }
            const StartTable* table = sources[k].fromFirst.test(position)   ? &cache.first[index]
                                      : sources[k].fromBoard.test(position) ? &cache.board[index]
                                                                            : nullptr;
            if (table) {
                const StartTable::Start& start = table->starts[static_cast<size_t>(position)];
                offer(best, search.scoring.level, start.score, start.type, number, random);
            }
        }
    });
    return best;
}

BestChain bestUncached(ChainSearch& search, const CellOrder& order, const PairTypes& pair,
                       const RandomSource& random) {
    if (pair.count == 2)
        return bestChainForTypes(search, order, pair.types[0], pair.types[1], random);
    return bestChain(search, order, random);
}

// The tiles trade places for one evaluation of the board and trade back.
void tryPair(ChainSearch& search, const CellOrder& order, ThinkState& state, const RandomSource& random) {
    BoardCell& first = numberedCell(search.board, state.i);
    BoardCell& second = numberedCell(search.board, state.j);
    const PairTypes pair = pairTypes(first, second);
    const bool cached = cacheable(pair);
    // The tables describe the board before the exchange, so they are filled first.
    if (cached)
        prepareCache(search, order, state.cache, pair, state.i);
    exchangeTiles(first, second);
    const uint16_t score =
        cached ? bestAfterExchange(search, order, state.cache, pair, state.i, state.j, random).score
               : bestUncached(search, order, pair, random).score;
    if (score > state.swap.score)
        state.swap = {score, state.i, state.j};
    exchangeTiles(first, second);
}

void scanPosition(ChainSearch& search, const CellOrder& order, ThinkState& state,
                  const RandomSource& random) {
    const BoardCell& first = numberedCell(search.board, state.i);
    if (!traitsOf(first.kind).canSwap) {
        nextFirstCell(state);
        return;
    }
    const BoardCell& second = numberedCell(search.board, state.j);
    // Exchanging equal components would bring nothing new. The test also means the two types of a
    // component pair differ, as fillFirstCell needs.
    if (traitsOf(second.kind).canSwap && !sameComponent(first, second))
        tryPair(search, order, state, random);
    ++state.j;
    if (state.j > LastCell)
        nextFirstCell(state);
}

// A Swap needs a pair that brings a chain; without one the computer reshuffles when it may, or passes.
ThinkOutcome swapOrElse(const ThinkView& view, const ThinkState& state) {
    if (state.swap.score > 0)
        return {ThinkStep::Swap, 0.0f};
    return {canCast(view.magic, view.spellCast) ? ThinkStep::Reshuffle : ThinkStep::Pass, 0.0f};
}

// Without a castable spell the answer is the chain, or a pass if there is none. Otherwise Master
// scans for swaps even without a chain, while the other levels then reshuffle at once.
ThinkOutcome firstThought(ChainSearch& search, const CellOrder& order, const ThinkView& view,
                          ThinkState& state, const RandomSource& random) {
    state.chain = bestChain(search, order, random);
    if (!canCast(view.magic, view.spellCast)) {
        if (state.chain.score == 0)
            return {ThinkStep::Pass, 0.0f};
        return {ThinkStep::DrawChain, -0.5f};
    }
    if (search.scoring.level == AiLevel::Master || state.chain.score > 0) {
        // With i at 0 the first pair is (0, 1), and the non-zero j tells think that the scan has
        // begun.
        state.j = 1;
        state.swap = {};
        return {ThinkStep::Thinking, 0.0f};
    }
    return {ThinkStep::Reshuffle, 0.0f};
}

// The weight of a Swap that beats the chain, per mille.
int64_t swapOdds(const ThinkView& view, const ThinkState& state) {
    if (state.swap.score <= state.chain.score)
        return 0;
    // With 100 magic, swap 40 against chain 20 and a fewest of 30, gain is 12 + 20 = 32. That
    // gives 480 + (20 - 10) * 25 = 730. The second term reaches its floor of -500 at a fewest of
    // 120.
    const int64_t fewest = std::min(view.remaining, view.opponentRemaining);
    const int64_t gain = int64_t{view.magic} / 25 * 3 + state.swap.score - state.chain.score;
    return gain * 15 + std::max<int64_t>((20 - fewest / 3) * 25, -500);
}

// Per mille, 100 for each full 25 magic. With 75 magic and a chain of 16 points, 300 - 100 = 200,
// which an Adept cuts to 133.
int64_t reshuffleOdds(const ThinkView& view, const ThinkState& state, const AiLevel level) {
    int64_t odds = int64_t{view.magic} / 25 * 100;
    // Three cells without a bonus give exactly 6, the least a chain can score.
    if (state.chain.score <= 6)
        odds += 100;
    if (state.chain.score >= 15)
        odds -= 100;
    if (state.chain.score >= 35)
        odds = 0;
    return level == AiLevel::Adept ? odds * 2 / 3 : odds;
}

ThinkOutcome afterScan(const ThinkView& view, const ThinkState& state, const AiLevel level,
                       const RandomSource& random) {
    if (state.chain.type < 0 || state.chain.score == 0)
        return swapOrElse(view, state);
    if (canCast(view.magic, view.spellCast) && random() % 1000 <= swapOdds(view, state))
        return swapOrElse(view, state);
    // A second draw, made only when the swap branch was not taken.
    if (random() % 1000 < reshuffleOdds(view, state, level))
        return {ThinkStep::Reshuffle, 0.0f};
    return {ThinkStep::DrawChain, 0.0f};
}

} // namespace

uint16_t ChainCandidate::score(const ChainScoring& scoring) const {
    return scoreOf(scoring, length, blue, treasures, type);
}

uint16_t ChainCandidate::scoreWith(const ChainScoring& scoring, const int extraLength, const int extraBlue,
                                   const int extraTreasures) const {
    return scoreOf(scoring, int64_t{length} + extraLength, int64_t{blue} + extraBlue,
                   int64_t{treasures} + extraTreasures, type);
}

ChainCandidate searchChain(ChainSearch& search, const int row, const int col, const int type,
                           const int prefixLength, const int prefixBlue, const int prefixTreasures) {
    if (!onBoard(row, col))
        return {};
    // A refusing start is recorded too, because another tile there would change the answer.
    search.read.set(row + col * BoardSize);
    if (!joins(search.board.at(row, col), type))
        return {};
    return extendPath(search, row, col, type, prefixLength, prefixBlue, prefixTreasures);
}

// Tries the neighbours of the given cell as the next link of the drawn chain. Answers 1 to 4 for
// row + 1, row - 1, column + 1, column - 1, or 0 if none leads to a scoring chain. Drawn cells
// must carry InChain, or the search could run back over them.
int bestNextStep(ChainSearch& search, const int row, const int col, const int type) {
    int blue = 0, treasures = 0;
    std::optional<CellPos> cell;
    if (onBoard(search.board.chain.headRow, search.board.chain.headCol))
        cell = CellPos{search.board.chain.headRow, search.board.chain.headCol};
    // Counts what the drawn chain already holds; the bound ends the walk even if links form a
    // loop.
    for (int walked = 0; cell && walked < BoardSize * BoardSize; ++walked) {
        const BoardCell& chainCell = search.board.at(cell->row, cell->col);
        blue += (chainCell.flags & Blue) ? 1 : 0;
        treasures += chainCell.kind == TileKind::Treasure ? 1 : 0;
        cell = linkOf(chainCell);
    }
    const int length = search.board.chain.length;
    int direction = 0;
    uint16_t bestScore = 0;
    for (size_t d = 0; d < Directions.size(); ++d) {
        const ChainCandidate next = searchChain(search, row + Directions[d].row, col + Directions[d].col,
                                                type, length, blue, treasures);
        const uint16_t score = next.scoreWith(search.scoring, length, blue, treasures);
        if (next.length > 0 && score > bestScore) {
            direction = static_cast<int>(d) + 1;
            bestScore = score;
        }
    }
    return direction;
}

// The order matters: it decides which of two equal chains stays and when an Adept draws.
BestChain bestChain(ChainSearch& search, const CellOrder& order, const RandomSource& random) {
    BestChain best;
    for (const uint8_t number : order)
        offer(best, search, searchFrom(search, number, -1), number, random);
    return best;
}

BestChain bestChainForTypes(ChainSearch& search, const CellOrder& order, const int typeA, const int typeB,
                            const RandomSource& random) {
    BestChain best;
    for (const uint8_t number : order) {
        offer(best, search, searchFrom(search, number, typeA), number, random);
        offer(best, search, searchFrom(search, number, typeB), number, random);
    }
    return best;
}

// Skipped pairs use up positions too, and i and j stay where the next call resumes.
ScanFrame scanSwaps(ChainSearch& search, const CellOrder& order, ThinkState& state,
                    const RandomSource& random) {
    ScanFrame frame;
    while (frame.positions < ScanPositionsPerFrame && state.i <= LastScanFirst) {
        scanPosition(search, order, state, random);
        ++frame.positions;
    }
    frame.finished = state.i > LastScanFirst;
    return frame;
}

ThinkOutcome think(ChainSearch& search, const CellOrder& order, const ThinkView& view, ThinkState& state,
                   const RandomSource& random) {
    // Once the scan has begun j stays above i, so both at 0 means a new move; they must be reset
    // for the next one.
    if (state.i == 0 && state.j == 0)
        return firstThought(search, order, view, state, random);
    if (!scanSwaps(search, order, state, random).finished)
        return {ThinkStep::Thinking, 0.0f};
    return afterScan(view, state, search.scoring.level, random);
}

// The board is a diamond: a row step goes 26 right and down, a column step 26 left and down. Row
// 3, column 1 gives (451, 169).
HandPoint cellHandPoint(const int row, const int col) {
    return {static_cast<float>((row - col) * 26 + 399), static_cast<float>((row + col) * 26 + 65)};
}

CellPos swapCell(const uint8_t number) {
    return cellOfNumber(number % CellCount);
}

HandPoint HandLeg::point() const {
    // Progress below 0 holds the hand at from, as a delay; past 1 it rests at to.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    return {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
}

float handStepRate(const HandPoint from, const HandPoint to) {
    // The result is progress per second: 180 pixels give 1, 90 give 2. Counting at least one pixel
    // avoids dividing by zero when the points coincide.
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    return HandSpeed / std::max(distance, 1.0f);
}

HandLeg travelLeg(const HandPoint from, const HandPoint to) {
    return {from, to, 0.0f, handStepRate(from, to)};
}

HandLeg chainStartLeg(const HandPoint hand, const int row, const int col, const float startProgress,
                      const RandomSource& random) {
    // The rate uses the jittered target too, so the hand keeps its speed. A negative startProgress
    // makes it wait first.
    const HandPoint target = jittered(cellHandPoint(row, col), random);
    return {hand, target, startProgress, handStepRate(hand, target)};
}

HandLeg nextCellLeg(const HandPoint hand, const int row, const int col, const RandomSource& random) {
    // From 4 to 5 per second whatever the distance, so a step takes 0.2 to 0.25 seconds at speed
    // factor 1.
    const float rate = 4.0f + static_cast<float>(random()) / 32767.0f;
    return {hand, jittered(cellHandPoint(row, col), random), 0.0f, rate};
}

void advanceLeg(HandLeg& leg, const float timeStep, const float speedFactor) {
    // Not clamped, so progress can pass 1; point limits it.
    leg.progress += timeStep * leg.rate * speedFactor;
}
