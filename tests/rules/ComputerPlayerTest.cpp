/*
 * Checks the computer opponent from the inside out: how a chain is scored, how the best chain is
 * found, how pairs of tiles are tried for a swap, how a decision follows from both, and how the
 * hand on the screen then moves. Boards come from text or from a seeded deal, and random numbers
 * go through a RandomSource, so a test can fix its draws or count them. The number and order of
 * draws matter as much as the result, since the game's generator is one shared sequence. Searches
 * work on the caller's board and must put it back.
 */
#include "rules/ComputerPlayer.h"
#include "BoardText.h"
#include "engine/Random.h"
#include "rules/ChainRules.h"
#include "rules/MatchPlay.h"
#include "rules/Refill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Cell numbers run through the rows of one column before the next column: cell n is row n % 10,
// column n / 10, so cell 20 is row 0, column 2. Tests that expect a certain start among equal
// chains rely on this order.
CellOrder numberOrder() {
    CellOrder order{};
    for (size_t n = 0; n < order.size(); ++n)
        order[n] = static_cast<uint8_t>(n);
    return order;
}

// The same cells from last to first. With it a test can show that a tie goes to the start met
// first in the given order, not to the lowest cell number.
CellOrder reversedOrder() {
    CellOrder order = numberOrder();
    std::reverse(order.begin(), order.end());
    return order;
}

// The mover still needs every kind; the opponent needs the kinds given as bits.
ChainScoring scoringFor(const AiLevel level, const unsigned opponentBits = 0) {
    ChainScoring scoring;
    scoring.level = level;
    scoring.moverNeeds.fill(true);
    // Bit n stands for kind n, so 0b101 makes the opponent need kinds 0 and 2, and the default of
    // 0 leaves it needing none.
    for (int type = 0; type < MaxComponentKinds; ++type)
        scoring.opponentNeeds[type] = (opponentBits >> type) & 1;
    return scoring;
}

// Draws one value again and again and counts the draws.
struct SteadyRandom {
    int32_t value = 0;
    int draws = 0;
    // The source keeps a pointer to this object, so the object has to outlive every call made
    // through it. A temporary SteadyRandom{} handed straight to a search lives until that whole
    // expression ends, which is long enough.
    RandomSource source() {
        return [this] {
            ++draws;
            return value;
        };
    }
};

// The game's generator: a seed deals the board a duel would.
const RandomSource gameRandom = [] { return gameRand(); };

BoardModel dealtBoard(const int kinds, const uint32_t seed) {
    BoardModel board;
    board.kindCount = static_cast<uint8_t>(kinds);
    board.features = FeatureTreasures;
    board.duel = true;
    MatchTally tally;
    // Seeding right before the loop makes the deal repeatable. It also resets the shared
    // generator, so a test that needs a known sequence after dealing has to seed again.
    seedGameRand(seed);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            spawnTile(board, tally, row, col, gameRandom);
            // With every tile blue, magic adds to the score of dealt chains too. The chains on the
            // text boards score without it: three cells there give 6 + 25 = 31.
            board.at(row, col).flags |= Blue;
        }
    return board;
}

// The board's cells as bytes, padding included: a search or scan must leave every byte as it found it.
using CellBytes = std::array<unsigned char, sizeof(BoardCells)>;
// The copy is only defined while BoardCells stays trivially copyable. Taking the size from the
// type makes the array cover the cells exactly, so comparing two copies compares the whole board.
CellBytes bytesOf(const BoardModel& board) {
    CellBytes bytes;
    std::memcpy(bytes.data(), &board.cells, bytes.size());
    return bytes;
}

struct ScoreCase {
    const char* name;
    AiLevel level;
    // Filled in the order length, blue cells, treasures, kind. Kind -1 means that no component has
    // settled the kind yet.
    ChainCandidate candidate;
    bool moverOpen, opponentOpen;
    uint16_t score;
};

class ChainScore : public testing::TestWithParam<ScoreCase> {};

// The expected scores fit one sum: n cells give n(n + 1) / 2 from three cells up, so 3 give 6 and
// 4 give 10; a treasure doubles that; blue cells add 1 each for the Adept and 2 for the Master; a
// kind the mover needs adds 25; one the opponent needs adds 16, for the Master alone.
TEST_P(ChainScore, WeighsLengthMagicTreasuresAndNeeds) {
    const ScoreCase& test = GetParam();
    ChainScoring scoring;
    scoring.level = test.level;
    scoring.moverNeeds[0] = test.moverOpen;
    scoring.opponentNeeds[0] = test.opponentOpen;
    EXPECT_EQ(test.candidate.score(scoring), test.score);
}

// Traced for three blue cells of an open kind: the Adept gets 6 + 3 + 25 = 34, the Master 6 + 6 +
// 25 = 37, and 53 if the opponent needs the kind as well. Kind 9 lies outside the needs, so it
// earns neither bonus and keeps its bare 6. The score is held in 16 bits, hence the stop at 65535
// instead of a wrap to a small number.
const ScoreCase ScoreCases[] = {
    {"ThreeBlueOpenForTheAdept", AiLevel::Adept, {3, 3, 0, 0}, true, false, 34},
    {"TheAdeptDoesNotWeighTheOpponent", AiLevel::Adept, {3, 3, 0, 0}, true, true, 34},
    {"ThreeBlueOpenForTheMaster", AiLevel::Master, {3, 3, 0, 0}, true, false, 37},
    {"ThreeBlueOpenForBothPlayersForTheMaster", AiLevel::Master, {3, 3, 0, 0}, true, true, 53},
    {"TheOpponentsNeedAloneForTheMaster", AiLevel::Master, {3, 0, 0, 0}, false, true, 22},
    {"ADoneKind", AiLevel::Adept, {3, 3, 0, 0}, false, false, 9},
    {"TwoCellsScoreNothing", AiLevel::Master, {2, 2, 0, 0}, true, true, 0},
    {"NoTypeScoresNothing", AiLevel::Master, {3, 3, 0, -1}, true, true, 0},
    {"ATreasureDoublesTheLength", AiLevel::Adept, {4, 0, 1, 0}, true, false, 45},
    {"AKindBeyondTheScrollIsNeverOpen", AiLevel::Master, {3, 0, 0, 9}, true, true, 6},
    {"AHugeChainStopsAtTheLargestScore", AiLevel::Master, {100, 0, 99, 0}, true, true, 65535},
};

// The case names become part of the test names, so GoogleTest requires them to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ComputerPlayer, ChainScore, testing::ValuesIn(ScoreCases),
                         [](const testing::TestParamInfo<ScoreCase>& info) {
                             return std::string(info.param.name);
                         });

// A search scores a tail together with the cells already walked. This plain test can share the
// fixture's name because the parameterised suite is registered with the ComputerPlayer prefix.
TEST(ChainScore, WithAPathInFront) {
    const ChainScoring scoring = scoringFor(AiLevel::Adept);
    const ChainCandidate tail{1, 1, 0, 0};
    EXPECT_EQ(tail.scoreWith(scoring, 2, 2, 0), 34);
    // Three cells in front and one in the tail make 4, worth 10. The treasure in front doubles
    // that to 20, the tail's blue cell adds 1 and the open kind 25.
    EXPECT_EQ(tail.scoreWith(scoring, 3, 0, 1), 20 + 1 + 25);
    EXPECT_EQ(tail.score(scoring), 0) << "the candidate itself is unchanged";
}

// Along the top row and down the left side: the longest chain turns the corner.
constexpr const char* Corner = "aaaa......\n"
                               "a.........\n"
                               "a.........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n";

TEST(ChainSearch, FindsThePathAFirstTurnWouldMiss) {
    BoardModel board = boardFromText(Corner);
    const CellBytes before = bytesOf(board);
    const ChainScoring scoring = scoringFor(AiLevel::Master);
    ChainSearch search{board, scoring};
    // Kind -1 leaves the kind for the search to settle. From column 1 the way left and down covers
    // (0,1), (0,0), (1,0) and (2,0), while the way right ends after three cells.
    const ChainCandidate fromSecond = searchChain(search, 0, 1, -1, 0, 0, 0);
    EXPECT_EQ(fromSecond.length, 4) << "round the corner, not the three to the right";
    EXPECT_EQ(fromSecond.type, 0);
    EXPECT_GT(search.expansions, 0u);

    const BestChain best = bestChain(search, numberOrder(), SteadyRandom{}.source());
    // The whole chain has six cells, worth 21, and can be drawn from either end. Cell 2 at the
    // bottom comes before cell 30 at the right in number order, so the bottom end wins the tie.
    EXPECT_EQ(best.row, 2);
    EXPECT_EQ(best.col, 0);
    EXPECT_EQ(best.score, 21 + 25);
    EXPECT_EQ(bytesOf(board), before) << "the search leaves no marks";
}

// A step is a direction number: 1 is row + 1, 3 is column + 1, 4 is column - 1, and 0 means that
// no step makes the chain longer. From (0,1) the way back through the corner adds three cells
// against two to the right, so the answer is 4.
TEST(ChainSearch, NextStepFollowsTheLongerWay) {
    BoardModel board = withChain(boardFromText(Corner), {{0, 1}});
    const ChainScoring scoring = scoringFor(AiLevel::Adept);
    ChainSearch search{board, scoring};
    EXPECT_EQ(bestNextStep(search, 0, 1, 0), 4);

    BoardModel corner = withChain(boardFromText(Corner), {{0, 0}});
    ChainSearch fromCorner{corner, scoring};
    EXPECT_EQ(bestNextStep(fromCorner, 0, 0, 0), 3);

    BoardModel full = withChain(boardFromText(Corner), {{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}});
    ChainSearch atTheEnd{full, scoring};
    EXPECT_EQ(bestNextStep(atTheEnd, 0, 3, 0), 0) << "nothing longer: release";
}

TEST(ChainSearch, TiesKeepTheEarlierDirectionAndStart) {
    BoardModel board = withChain(rowBoard("aaaa......"), {{0, 1}});
    // Copied from (0,0), which is outside the chain, so the new cells do not take over the state
    // of the chain's cell at (0,1). Going down and going right now both add two cells.
    board.at(1, 1) = board.at(0, 0);
    board.at(2, 1) = board.at(0, 0);
    const ChainScoring scoring = scoringFor(AiLevel::Master);
    ChainSearch search{board, scoring};
    EXPECT_EQ(bestNextStep(search, 0, 1, 0), 1) << "row + 1 before column + 1 and column - 1";

    BoardModel row = rowBoard("aaa.......");
    ChainSearch inRow{row, scoring};
    const BestChain forward = bestChain(inRow, numberOrder(), SteadyRandom{}.source());
    EXPECT_EQ(forward.col, 0);
    const BestChain backward = bestChain(inRow, reversedOrder(), SteadyRandom{}.source());
    EXPECT_EQ(backward.col, 2);
    EXPECT_EQ(forward.score, backward.score);
}

// A treasure fits any kind, but once a component has settled the kind, the rest of the path must
// match it. Six tiles in a row therefore make two rival chains, aa$ and $bbb, and not one of six.
TEST(ChainSearch, TreasuresJoinEitherKindButNeverBoth) {
    BoardModel board = rowBoard("aa$bbb....");
    const ChainScoring scoring = scoringFor(AiLevel::Master);
    ChainSearch search{board, scoring};
    const ChainCandidate fromTreasure = searchChain(search, 0, 2, -1, 0, 0, 0);
    EXPECT_EQ(fromTreasure.length, 4);
    EXPECT_EQ(fromTreasure.treasures, 1);
    EXPECT_EQ(fromTreasure.type, 1);
    const ChainCandidate forA = searchChain(search, 0, 2, 0, 0, 0, 0);
    EXPECT_EQ(forA.length, 3);
    EXPECT_EQ(forA.type, 0);

    const BestChain best = bestChain(search, numberOrder(), SteadyRandom{}.source());
    EXPECT_EQ(best.col, 2) << "the treasure's start comes before the far end's";
    EXPECT_EQ(best.score, 10 * 2 + 25);
    EXPECT_EQ(best.type, 1);
    // Limited to kinds 0 and 2 the search passes over the longer b chain. What remains is aa$: 6
    // doubled to 12, plus 25, which is 37 against 45 for the b chain.
    const BestChain forTypes = bestChainForTypes(search, numberOrder(), 0, 2, SteadyRandom{}.source());
    EXPECT_EQ(forTypes.type, 0);
    EXPECT_EQ(forTypes.score, 6 * 2 + 25);

    BoardModel treasures = rowBoard("$$$.......");
    ChainSearch untyped{treasures, scoring};
    // Three treasures are long enough, but without a component the kind stays open and the chain
    // scores nothing.
    EXPECT_EQ(bestChain(untyped, numberOrder(), SteadyRandom{}.source()).score, 0);
}

constexpr const char* TwoKinds = "aaa.......\n"
                                 "..........\n"
                                 "bbbb......\n"
                                 "..........\n"
                                 "..........\n"
                                 "..........\n"
                                 "..........\n"
                                 "..........\n"
                                 "..........\n"
                                 "..........\n";

TEST(ChainSearch, TheMasterWeighsWhatTheOpponentNeeds) {
    BoardModel board = boardFromText(TwoKinds);
    // Bit 0 marks kind a as needed by the opponent. That lifts the three a tiles to 6 + 25 + 16 =
    // 47, above the four b tiles at 10 + 25 = 35.
    const ChainScoring master = scoringFor(AiLevel::Master, 0b01);
    ChainSearch search{board, master};
    const BestChain best = bestChain(search, numberOrder(), SteadyRandom{}.source());
    EXPECT_EQ(best.type, 0) << "the opponent needs the shorter chain's kind";
    EXPECT_EQ(best.score, 6 + 25 + 16);
}

TEST(ChainSearch, AnAdeptTakesABetterChainTwentyOneTimesInFifty) {
    BoardModel board = boardFromText(TwoKinds);
    const ChainScoring adept = scoringFor(AiLevel::Adept);
    ChainSearch search{board, adept};
    // A draw of 20 accepts a better chain and 21 refuses it. The chain of a at cell 0 is kept
    // first with 31. Both ends of the b chain, cells 2 and 23 in turn order down the columns,
    // score 35 and are better, so refusing costs two draws.
    SteadyRandom refuse{21};
    const BestChain kept = bestChain(search, numberOrder(), refuse.source());
    EXPECT_EQ(kept.row, 0) << "the first chain needs no draw";
    EXPECT_EQ(kept.score, 31);
    EXPECT_EQ(refuse.draws, 2) << "one draw for each better chain met";

    SteadyRandom take{20};
    const BestChain taken = bestChain(search, numberOrder(), take.source());
    EXPECT_EQ(taken.row, 2);
    EXPECT_EQ(taken.score, 35);
    // Once the b chain is taken at its first end, its other end only equals 35. An equal score
    // asks for no draw, so the count stops at 1.
    EXPECT_EQ(take.draws, 1);

    const ChainScoring master = scoringFor(AiLevel::Master);
    ChainSearch mastersSearch{board, master};
    SteadyRandom none;
    EXPECT_EQ(bestChain(mastersSearch, numberOrder(), none.source()).score, 35);
    EXPECT_EQ(none.draws, 0);
}

// hasNoMoves decides the same question by its own means, so the two check each other over 300
// dealt boards. If they disagreed, the computer could hold a playable board to be stuck or the
// reverse.
TEST(ChainSearch, FindsAChainExactlyWhenTheBoardHasMoves) {
    const ChainScoring scoring = scoringFor(AiLevel::Master);
    for (const int kinds : {5, 6})
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            BoardModel board = dealtBoard(kinds, seed);
            const bool noMoves = hasNoMoves(board);
            ChainSearch search{board, scoring};
            EXPECT_EQ(bestChain(search, numberOrder(), SteadyRandom{}.source()).score > 0, !noMoves)
                << kinds << " kinds, seed " << seed;
        }
}

struct ScanCase {
    const char* name;
    const char* firstRow; // its shields replace tiles of the dealt board
    int positions;
    int frames;
};

class SwapScan : public testing::TestWithParam<ScanCase> {};

TEST_P(SwapScan, LooksAtEveryPairAndRestoresTheBoard) {
    const ScanCase& test = GetParam();
    BoardModel board = dealtBoard(5, 7);
    const BoardModel row = rowBoard(test.firstRow);
    for (int col = 0; col < BoardSize; ++col)
        if (row.at(0, col).kind == TileKind::Shield)
            board.at(0, col) = row.at(0, col);
    const CellBytes before = bytesOf(board);
    const ChainScoring scoring = scoringFor(AiLevel::Adept);
    ChainSearch search{board, scoring};
    seedGameRand(3);
    ThinkState state;
    // The second cell of a pair has to come after the first, so a scan called directly starts with
    // j one past cell 0. Leaving it at its default would begin the scan on a different pair.
    state.j = 1;
    int positions = 0, frames = 0;
    bool finished = false;
    // The limit of 100 frames turns a scan that never finishes into a failed count instead of a
    // hanging test. The longest case needs 50.
    while (!finished && frames < 100) {
        const ScanFrame frame = scanSwaps(search, numberOrder(), state, gameRandom);
        EXPECT_LE(frame.positions, ScanPositionsPerFrame);
        // Checked after each frame and not just at the end, because the game can show the board
        // between frames of an unfinished scan.
        EXPECT_EQ(bytesOf(board), before) << "after frame " << frames;
        positions += frame.positions;
        finished = frame.finished;
        ++frames;
    }
    EXPECT_EQ(positions, test.positions);
    EXPECT_EQ(frames, test.frames);
    EXPECT_GT(state.swap.score, 0);
}

// The first cell runs from 0 to 97 and the second up to 99, which gives 4949 pairs. A first cell
// that cannot move counts as one position in place of all its pairs: a shield in cell 0 trades 99
// for 1. Shields in cells 0, 10 to 90 trade 99 + 89 + ... + 9 = 540 for 10. At 100 positions a
// frame, 4949, 4850 + 1 and 4419 positions round up to 50, 49 and 45 frames.
const ScanCase ScanCases[] = {
    {"EveryTileCanMove", "aaaaaaaaaa", 4949, 50},
    {"AShieldInTheFirstCellSkipsItsPairs", "w.........", 4949 - 99 + 1, 49},
    {"ShieldsInTheTopRow", "wwwwwwwwww", 4949 - 540 + 10, 45},
};

INSTANTIATE_TEST_SUITE_P(ComputerPlayer, SwapScan, testing::ValuesIn(ScanCases),
                         [](const testing::TestParamInfo<ScanCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SwapScan, RemembersTheFirstPairThatBringsAChain) {
    BoardModel board = rowBoard("aaba......");
    const ChainScoring scoring = scoringFor(AiLevel::Master);
    ChainSearch search{board, scoring};
    ThinkState state;
    state.j = 1;
    while (!scanSwaps(search, numberOrder(), state, SteadyRandom{}.source()).finished) {
    }
    // Exchanging cells 0 and 20 turns aaba into baaa, three in a row for 6 + 25 = 31. Cells 20 and
    // 30 would give aaab for the same 31, but a later pair has to be better to replace an earlier
    // one.
    EXPECT_EQ(state.swap.score, 31);
    EXPECT_EQ(state.swap.first, 0) << "cell 0 at row 0, column 0";
    EXPECT_EQ(state.swap.second, 20) << "cell 20 at row 0, column 2";
}

// The scan without its cache: every pair of the board exchanged and searched whole.
SwapChoice scanWhole(BoardModel& board, const ChainScoring& scoring, const CellOrder& order,
                     const RandomSource& random) {
    ChainSearch search{board, scoring};
    SwapChoice best;
    for (int i = 0; i < CellCount - 2; ++i)
        for (int j = i + 1; j < CellCount; ++j) {
            BoardCell& first = board.at(i % BoardSize, i / BoardSize);
            BoardCell& second = board.at(j % BoardSize, j / BoardSize);
            // Noted before the exchange, since it decides both whether the pair is worth trying
            // and which search follows. Two components of the same kind are skipped.
            const bool components = first.kind == TileKind::Component && second.kind == TileKind::Component;
            if (!traitsOf(first.kind).canSwap || !traitsOf(second.kind).canSwap ||
                (components && first.type == second.type))
                continue;
            exchangeTiles(first, second);
            // Moving two components can only lengthen chains of their own two kinds, so only those
            // are searched. A treasure can join any kind, so a pair with one needs the search over
            // all kinds. The types are read after the exchange: second.type is what first held
            // before.
            const BestChain found = components
                                        ? bestChainForTypes(search, order, second.type, first.type, random)
                                        : bestChain(search, order, random);
            if (found.score > best.score)
                best = {found.score, static_cast<uint8_t>(i), static_cast<uint8_t>(j)};
            // The same exchange again puts both tiles back, so each pair starts from the untouched
            // board.
            exchangeTiles(first, second);
        }
    return best;
}

// The scan may save work, but it must pick the same swap and use the same random numbers as the
// plain search. Otherwise the same seed would lead to a different game from the next draw on.
TEST(SwapScan, ChoosesAndDrawsAsTheWholeSearchWould) {
    for (const int kinds : {5, 6})
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            BoardModel board = dealtBoard(kinds, seed);
            // Touches cells 3, 20, 37, 54, 71 and 88: the odd ones become treasures and the even
            // ones shields. Both searches and the skipping of immovable tiles thus get exercised.
            for (int n = 3; n < CellCount; n += 17)
                board.at(n % BoardSize, n / BoardSize).kind = n % 2 ? TileKind::Treasure : TileKind::Shield;
            seedGameRand(seed);
            const CellOrder order = makeCellOrder(0, gameRandom);
            const ChainScoring scoring = scoringFor(AiLevel::Adept, 0b101);
            int draws = 0;
            const RandomSource counted = [&draws] {
                ++draws;
                return gameRand();
            };

            seedGameRand(seed * 7);
            const SwapChoice whole = scanWhole(board, scoring, order, counted);
            const int wholeDraws = draws;
            // One further draw reveals where the generator stands. Matching it after the second
            // scan proves that both scans left the sequence at the same place.
            const int32_t wholeNext = gameRand();

            seedGameRand(seed * 7);
            draws = 0;
            ChainSearch search{board, scoring};
            ThinkState state;
            state.j = 1;
            while (!scanSwaps(search, order, state, counted).finished) {
            }
            EXPECT_EQ(state.swap.score, whole.score) << kinds << " kinds, seed " << seed;
            EXPECT_EQ(state.swap.first, whole.first) << kinds << " kinds, seed " << seed;
            EXPECT_EQ(state.swap.second, whole.second) << kinds << " kinds, seed " << seed;
            EXPECT_GT(wholeDraws, 0) << "the Adept's draws are part of what must match";
            EXPECT_EQ(draws, wholeDraws) << kinds << " kinds, seed " << seed;
            EXPECT_EQ(gameRand(), wholeNext) << kinds << " kinds, seed " << seed;
        }
}

struct ThinkCase {
    const char* name;
    const char* firstRow;
    AiLevel level;
    int32_t magic;
    bool spellCast;
    int32_t randomValue;
    ThinkStep step;
    // Where the hand's way to the chain begins. A negative value makes it wait at its starting
    // point first, as the hand tests below show for -0.5.
    float startProgress;
    int draws;
};

class Thinking : public testing::TestWithParam<ThinkCase> {};

TEST_P(Thinking, ChoosesWhatTheHandDoes) {
    const ThinkCase& test = GetParam();
    BoardModel board = rowBoard(test.firstRow);
    const ChainScoring scoring = scoringFor(test.level);
    ChainSearch search{board, scoring};
    const ThinkView view{test.magic, test.spellCast, 10, 10};
    ThinkState state;
    SteadyRandom random{test.randomValue};
    ThinkOutcome outcome;
    int frames = 0;
    // Thinking goes on over several frames with the same state, which carries the scan forward.
    // The limit ends the loop if no decision comes.
    do {
        outcome = think(search, numberOrder(), view, state, random.source());
        ++frames;
    } while (outcome.step == ThinkStep::Thinking && frames < 100);
    EXPECT_EQ(outcome.step, test.step);
    EXPECT_FLOAT_EQ(outcome.startProgress, test.startProgress);
    EXPECT_EQ(random.draws, test.draws);
}

// Without 25 magic, or after a spell this turn, the computer decides at once and without a draw:
// its chain after a short wait, or a pass. Otherwise the first draw settles the swap and the
// second, if reached, the reshuffle. For aaaba a swap makes four in a row, 35 against 31; 575
// takes it with one draw, while 576 goes on to a second and draws the chain. The Adept reshuffles
// at 65 and not at 66, the Master still at 99.
const ThinkCase ThinkCases[] = {
    {"TooLittleMagicDrawsTheChainAtOnce", "aaa.......", AiLevel::Master, 24, false, 0, ThinkStep::DrawChain,
     -0.5f, 0},
    {"AfterASpellDrawsTheChainAtOnce", "aaa.......", AiLevel::Master, 60, true, 0, ThinkStep::DrawChain,
     -0.5f, 0},
    {"AfterASpellWithoutAChainPasses", "ab........", AiLevel::Master, 60, true, 0, ThinkStep::Pass, 0.0f, 0},
    {"WithoutAChainOrMagicPasses", "ab........", AiLevel::Adept, 10, false, 0, ThinkStep::Pass, 0.0f, 0},
    {"AnAdeptWithoutAChainReshufflesUnscanned", "ab........", AiLevel::Adept, 60, false, 0,
     ThinkStep::Reshuffle, 0.0f, 0},
    {"AMasterWithoutAChainSwaps", "aaba......", AiLevel::Master, 60, false, 0, ThinkStep::Swap, 0.0f, 0},
    {"NoSwapBringsAChainSoReshuffle", "ab........", AiLevel::Master, 60, false, 0, ThinkStep::Reshuffle, 0.0f,
     0},
    {"TheRareSwapWithoutAPairReshuffles", "aaa.......", AiLevel::Master, 50, false, 0, ThinkStep::Reshuffle,
     0.0f, 1},
    {"AMasterDrawsItsChain", "aaa.......", AiLevel::Master, 50, false, 999, ThinkStep::DrawChain, 0.0f, 2},
    {"AMastersReshuffleChance", "aaa.......", AiLevel::Master, 50, false, 99, ThinkStep::Reshuffle, 0.0f, 2},
    {"AnAdeptsReshuffleChanceIsTwoThirds", "aaa.......", AiLevel::Adept, 50, false, 65, ThinkStep::Reshuffle,
     0.0f, 2},
    {"AnAdeptDrawsItsChain", "aaa.......", AiLevel::Adept, 50, false, 66, ThinkStep::DrawChain, 0.0f, 2},
    {"ABetterSwapAtItsOdds", "aaaba.....", AiLevel::Master, 50, false, 575, ThinkStep::Swap, 0.0f, 1},
    {"ABetterSwapPastItsOdds", "aaaba.....", AiLevel::Master, 50, false, 576, ThinkStep::DrawChain, 0.0f, 2},
};

INSTANTIATE_TEST_SUITE_P(ComputerPlayer, Thinking, testing::ValuesIn(ThinkCases),
                         [](const testing::TestParamInfo<ThinkCase>& info) {
                             return std::string(info.param.name);
                         });

// Cells are 26 px apart: (633 - 399) / 9 = 26. The first index moves the hand along x and the
// second along y, and swapCell undoes the cell numbering, so 37 is row 7, column 3.
TEST(ComputerHand, CellsAndPicksOnTheScreen) {
    EXPECT_FLOAT_EQ(cellHandPoint(0, 0).x, 399.0f);
    EXPECT_FLOAT_EQ(cellHandPoint(0, 0).y, 65.0f);
    EXPECT_FLOAT_EQ(cellHandPoint(9, 0).x, 633.0f);
    EXPECT_FLOAT_EQ(cellHandPoint(0, 9).y, 299.0f);
    EXPECT_EQ(swapCell(37), (CellPos{7, 3}));
}

TEST(ComputerHand, MovesOnAStraightLineAndWaitsBeforeIt) {
    // The distance is 500 px, so the rate is 0.36 of the way per second. One second at factor 1
    // leads to 300 * 0.36 = 108 and 400 * 0.36 = 144.
    HandLeg leg = travelLeg({0, 0}, {300, 400});
    EXPECT_FLOAT_EQ(leg.rate, 180.0f / 500.0f) << "180 px per second";
    advanceLeg(leg, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(leg.point().x, 108.0f);
    EXPECT_FLOAT_EQ(leg.point().y, 144.0f);
    // At factor 3 this second adds 1.08, which brings progress to 1.44. The point stops at the
    // target although progress itself runs on.
    advanceLeg(leg, 1.0f, 3.0f);
    EXPECT_FLOAT_EQ(leg.point().x, 300.0f) << "rests on the target past its end";
    leg.progress = -0.5f;
    EXPECT_FLOAT_EQ(leg.point().x, 0.0f) << "waits at the start";
}

// With no distance to cover, a rate found by plain division would be infinite, and infinity times
// a frame of no time is not a number. Hence the check with zero time first.
TEST(ComputerHand, AHandOnItsTargetArrivesAtAnyPace) {
    for (const float factor : {1.0f, 3.0f}) {
        HandLeg leg = travelLeg(ReshuffleButtonPoint, ReshuffleButtonPoint);
        advanceLeg(leg, 0.0f, factor);
        EXPECT_FLOAT_EQ(leg.progress, 0.0f) << "a frame of no time moves nothing";
        advanceLeg(leg, 1.0f / 60.0f, factor);
        EXPECT_TRUE(std::isfinite(leg.progress));
        EXPECT_GT(leg.progress, 1.5f) << "past the button's click in one frame, factor " << factor;
    }
    // Half a pixel counts as a whole one, otherwise the rate would be 360. At 180 a frame of 1/60
    // second adds 3, well past 1.5.
    EXPECT_FLOAT_EQ(handStepRate({0, 0}, {0.5f, 0}), 180.0f);
}

TEST(ComputerHand, LegsToTheChainDrawInTheirOrder) {
    std::vector<int32_t> values = {0, 10};
    size_t drawn = 0;
    // Captures by reference, so giving values new contents and setting drawn back to 0 restarts
    // the same source with a new script.
    const RandomSource scripted = [&] { return values[drawn++ % values.size()]; };
    // The draws 0 and 10 shift the target from the cell's point (399, 65) by -5 and +5 to (394,
    // 70). Swapping the order of the draws would swap the two shifts.
    const HandLeg start = chainStartLeg({399, 65}, 0, 0, -0.5f, scripted);
    EXPECT_EQ(drawn, 2u);
    EXPECT_FLOAT_EQ(start.to.x, 394.0f) << "x first";
    EXPECT_FLOAT_EQ(start.to.y, 70.0f);
    EXPECT_FLOAT_EQ(start.progress, -0.5f);
    EXPECT_FLOAT_EQ(start.rate, 180.0f / std::hypot(5.0f, 5.0f));

    values = {32767, 5, 21};
    drawn = 0;
    const HandLeg next = nextCellLeg(start.to, 1, 0, scripted);
    EXPECT_EQ(drawn, 3u);
    EXPECT_FLOAT_EQ(next.rate, 5.0f) << "the pace first";
    EXPECT_FLOAT_EQ(next.to.x, 425.0f);
    EXPECT_FLOAT_EQ(next.to.y, 96.0f);
    EXPECT_FLOAT_EQ(next.progress, 0.0f);
}

} // namespace
