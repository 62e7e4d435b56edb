/*
 * Checks what collecting a finished chain does to the board, the running tally, the emitted
 * effects and the slide that follows. Boards are drawn as text, withChain marks the listed cells
 * from head to end, and the result goes through collectChain with a fresh tally and a predictable
 * generator. Board settings such as duel, kindCount or a cell's flags are therefore put in place
 * before withChain is called. Assertions then read the returned outcome, with small helpers
 * searching its effect list. Tables of cases cover scores and thresholds, while single tests cover
 * shields, frozen tiles, the orb and the refill path.
 */
#include "rules/Collect.h"
#include "BoardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t TreasureLevel = 0x01;

// A generator that counts up from 1, so each draw shows where it went.
RandomSource countingRandom() {
    // The counter lives inside the returned closure, so every collect() call starts again at 1 and
    // no test depends on the draws of another.
    return [next = 0]() mutable { return ++next; };
}

CollectOutcome collect(const BoardModel& board) {
    // Starting from a default tally means that the totals read afterwards come from this one
    // chain.
    return collectChain(board, MatchTally{}, countingRandom());
}

// Cells run from column 0 rightwards, so the head is at column 0 and the chain's end is at column
// length - 1.
std::vector<CellPos> row0(const int length) {
    std::vector<CellPos> cells;
    // The cast is required: a non-constant int may not be narrowed to int8_t inside a braced
    // initializer.
    for (int col = 0; col < length; ++col)
        cells.push_back({0, static_cast<int8_t>(col)});
    return cells;
}

int count(const CollectOutcome& outcome, const BoardEffectKind kind) {
    int found = 0;
    for (const BoardEffect& effect : outcome.effects)
        found += effect.kind == kind;
    return found;
}

// Gives the value of the first effect of that kind. With no such effect it returns -1, which none
// of the expected values here equal, so a missing effect fails the comparison.
int32_t valueOf(const CollectOutcome& outcome, const BoardEffectKind kind) {
    for (const BoardEffect& effect : outcome.effects)
        if (effect.kind == kind)
            return effect.value;
    return -1;
}

// Both the kind and the sound must match, so a sound field carried by another kind of effect is
// not counted.
bool plays(const CollectOutcome& outcome, const BoardSound sound) {
    for (const BoardEffect& effect : outcome.effects)
        if (effect.kind == BoardEffectKind::Sound && effect.sound == sound)
            return true;
    return false;
}

struct ScoreCase {
    // Becomes part of the gtest name, so it must be unique within the suite and hold only letters,
    // digits or underscores.
    const char* name;
    const char* row0;
    int length;
    bool duel;
    int blueCells; // the first cells of the chain still hold their magic
    int32_t score;
    // Amount expected for component type 0, the 'a' tiles. It can differ from both the length and
    // the number of removed cells.
    int32_t credited;
    int32_t magic;
    int removed;
};

class ChainScoring : public testing::TestWithParam<ScoreCase> {};

TEST_P(ChainScoring, CreditsScoreComponentsAndMagic) {
    const ScoreCase& test = GetParam();
    BoardModel board = rowBoard(test.row0);
    board.duel = test.duel;
    for (int col = 0; col < test.blueCells; ++col)
        board.at(0, col).flags |= Blue;
    const CollectOutcome outcome = collect(withChain(board, row0(test.length)));
    // Stops the case here if the chain was refused, since the numbers below would then say nothing
    // about scoring.
    ASSERT_TRUE(outcome.collected);
    EXPECT_EQ(outcome.tally.lastChainScore, test.score);
    EXPECT_EQ(valueOf(outcome, BoardEffectKind::Score), test.score);
    EXPECT_EQ(outcome.tally.collectedByKind[0], test.credited);
    EXPECT_EQ(outcome.tally.lastChainMagic, test.magic);
    // The expectation counts down from 100, so three blue cells leave 97.
    EXPECT_EQ(outcome.tally.blueLeft, 100 - test.magic);
    EXPECT_EQ(count(outcome, BoardEffectKind::MagicPoints), test.magic > 0 ? 1 : 0);
    EXPECT_EQ(outcome.tally.lastChainRemoved, test.removed);
    EXPECT_EQ(outcome.board.scorePreview, 0);
}

// The plain rows fit length * (length - 2): 3 * 1 = 3, 4 * 2 = 8 and 5 * 3 = 15. Six cells would
// give 24 that way; with a treasure among them story play expects 48 and duel play 42. A frozen
// tile between others adds 5 to the score, 8 + 5 = 13, and is removed but not credited, hence 3
// credited against 4 removed.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ChainScoring,
    testing::Values(ScoreCase{"StoryThree", "aaa.......", 3, false, 0, 3, 3, 0, 3},
                    ScoreCase{"StoryFive", "aaaaa.....", 5, false, 0, 15, 5, 0, 5},
                    ScoreCase{"StorySixWithTreasure", "aa$aaa....", 6, false, 0, 48, 6, 0, 6},
                    ScoreCase{"DuelFive", "aaaaa.....", 5, true, 0, 15, 5, 0, 5},
                    ScoreCase{"DuelSixWithTreasure", "aa$aaa....", 6, true, 0, 42, 6, 0, 6},
                    ScoreCase{"BoostDoublesCreditNotScore", "a+a.......", 3, false, 0, 3, 6, 0, 3},
                    ScoreCase{"BlueCellsGiveMagic", "aaaa......", 4, false, 3, 8, 4, 3, 4},
                    ScoreCase{"FrozenInsideThawsForBonus", "aAaa......", 4, false, 0, 13, 3, 0, 4}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// Seen from a chain on the first three cells of row 0, the shields at (1, 0) and (1, 2) touch it
// from below. The shield at (3, 6) and the frozen tile at (4, 6) are out of reach, so they change
// only when something acts on the whole board. Each row must keep its ten characters and its
// newline.
constexpr const char* ShieldYard = "aaab......\n"
                                   "m.w.......\n"
                                   "..........\n"
                                   "......w...\n"
                                   "......B...\n"
                                   "..........\n"
                                   "..........\n"
                                   "..........\n"
                                   "..........\n"
                                   "..........\n";

TEST(ChainSpecials, ShieldsBesideTheChainBreakAndPayBonus) {
    const CollectOutcome outcome = collect(withChain(boardFromText(ShieldYard), row0(3)));
    EXPECT_EQ(outcome.board.at(1, 0).kind, TileKind::BreakingShield);
    EXPECT_EQ(outcome.board.at(1, 0).sub, 1); // metal: only hit, wooden once the tiles land
    EXPECT_EQ(outcome.board.at(1, 2).kind, TileKind::BreakingShield);
    // Not beside any chain cell, so it must stay whole.
    EXPECT_EQ(outcome.board.at(3, 6).kind, TileKind::Shield);
    EXPECT_EQ(outcome.tally.shieldsBroken, 2);
    // Three tiles score 3 and each of the two shields adds 5.
    EXPECT_EQ(outcome.tally.lastChainScore, 3 + 10);
    EXPECT_EQ(count(outcome, BoardEffectKind::PlusFive), 2);
    EXPECT_TRUE(plays(outcome, BoardSound::Metal));
    EXPECT_TRUE(plays(outcome, BoardSound::Wooden));
}

TEST(ChainSpecials, PurifyHitsEveryShieldAndThawsEveryFrozenTile) {
    BoardModel board = boardFromText(ShieldYard);
    // Turns the middle tile of the chain into the marker carrier; the rest of the yard is the same
    // as in the previous test, so the differences come from the marker alone.
    board.at(0, 1).sub = static_cast<uint8_t>(MarkerKind::Purify);
    const CollectOutcome outcome = collect(withChain(board, row0(3)));
    EXPECT_EQ(outcome.board.at(3, 6).kind, TileKind::BreakingShield);
    EXPECT_EQ(outcome.board.at(4, 6).kind, TileKind::ThawingTile);
    EXPECT_EQ(outcome.tally.shieldsBroken, 3);
    // Four bonuses of 5, three for shields and one for the thawed tile: 3 + 20 = 23.
    EXPECT_EQ(outcome.tally.lastChainScore, 3 + 4 * 5);
    // One thaw throws ten chunks, so this also shows that just one tile thawed.
    EXPECT_EQ(count(outcome, BoardEffectKind::IceChunk), 10);
    EXPECT_TRUE(plays(outcome, BoardSound::Power));
    EXPECT_TRUE(plays(outcome, BoardSound::IceCrack));
    // The value is a bit mask indexed by MarkerKind; a single marker in the chain sets a single
    // bit.
    EXPECT_EQ(valueOf(outcome, BoardEffectKind::ChainCollected), 1 << static_cast<int>(MarkerKind::Purify));
}

struct PurifiedChainCase {
    const char* name;
    const char* row0;
};

class PurifiedFrozenChainTile : public testing::TestWithParam<PurifiedChainCase> {};

// Without the marker a frozen tile inside the chain goes uncredited, and one at the end stays on
// the board. With it, both places give the same result: all four cells empty and all four
// credited.
TEST_P(PurifiedFrozenChainTile, LeavesWithTheChainCreditedAndRefilled) {
    const CollectOutcome outcome = collect(withChain(rowBoard(GetParam().row0), row0(4)));
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(outcome.board.at(0, col).kind, TileKind::Empty) << col;
    EXPECT_EQ(outcome.tally.lastChainRemoved, 4);
    EXPECT_EQ(outcome.tally.collectedByKind[0], 4);
    for (const BoardEffect& effect : outcome.effects)
        if (effect.kind == BoardEffectKind::Credit) {
            EXPECT_EQ(effect.amount, 4);
        }
    EXPECT_EQ(outcome.tally.starCountdown, 4);
    // Four tiles score 4 * 2 = 8 and the one thaw adds 5.
    EXPECT_EQ(outcome.tally.lastChainScore, 8 + 5);
}

INSTANTIATE_TEST_SUITE_P(Places, PurifiedFrozenChainTile,
                         testing::Values(PurifiedChainCase{"Inside", "a!Aa......"},
                                         PurifiedChainCase{"AtTheEnd", "a!aA......"}),
                         [](const testing::TestParamInfo<PurifiedChainCase>& info) {
                             return std::string(info.param.name);
                         });

// Frozen tiles at the end of a chain normally stay behind, which here would leave nothing to
// collect. A chain made up entirely of them is the exception: all three leave, are credited, and
// pay 5 each on top of the 3.
TEST(ChainSpecials, AChainOfOnlyFrozenTilesIsCollectedWhole) {
    const BoardModel board = rowBoard("AAA.......");
    const CollectOutcome outcome = collect(withChain(board, row0(3)));
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(outcome.board.at(0, col).kind, TileKind::Empty) << col;
    EXPECT_EQ(outcome.tally.collectedByKind[0], 3);
    EXPECT_EQ(outcome.tally.starCountdown, 3);
    EXPECT_EQ(outcome.tally.lastChainScore, 3 + 15);
}

TEST(ChainSpecials, FrozenTilesAtTheEndThawAndStayAndTheTreasureGoesBeforeThem) {
    BoardModel board = rowBoard("aaaaaaAA..", TreasureLevel);
    // With five kinds a treasure needs six tiles. The chain has eight cells, but two thaw and
    // stay, so the remaining six just reach the threshold.
    board.kindCount = 5;
    const CollectOutcome outcome = collect(withChain(board, row0(8)));
    EXPECT_EQ(outcome.board.at(0, 7).kind, TileKind::Component);
    EXPECT_EQ(outcome.board.at(0, 6).kind, TileKind::Component);
    // Thawed tiles must drop out of the chain, or they would still be treated as part of it after
    // the collection.
    EXPECT_EQ(outcome.board.at(0, 6).flags & (InChain | Lit), 0);
    // The thaws draw first: twenty numbers for their ice, then the treasure's look.
    const BoardCell& treasure = outcome.board.at(0, 5);
    EXPECT_EQ(treasure.kind, TileKind::Treasure);
    // Each thaw makes ten chunks of two draws, so the two thaws use up 1 to 40 and the treasure
    // gets 41, giving 41 mod 20 = 1. Changing the order or number of draws breaks this.
    EXPECT_EQ(treasure.type, 41 % 20);
    EXPECT_EQ(treasure.flags & (InChain | Lit), 0);
    // Of the six tiles left in the chain, five vanish and the sixth becomes the treasure, yet all
    // six are credited.
    EXPECT_EQ(outcome.tally.lastChainRemoved, 5);
    EXPECT_EQ(outcome.tally.collectedByKind[0], 6);
    EXPECT_EQ(outcome.tally.firstSeen[1], 1);
    // Cut from the path as well, so the refill does not stop at the treasure.
    EXPECT_EQ(outcome.board.at(0, 4).linkRow, -1);
    EXPECT_EQ(outcome.board.at(0, 4).linkCol, -1);
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(outcome.board.at(0, col).kind, TileKind::Empty) << col;
}

TEST(ChainSpecials, TheFirstThawsIceChunksInTheirDrawOrder) {
    const BoardModel board = rowBoard("aaA.......");
    const CollectOutcome outcome = collect(withChain(board, row0(3)));
    std::vector<BoardEffect> chunks;
    for (const BoardEffect& effect : outcome.effects)
        if (effect.kind == BoardEffectKind::IceChunk)
            chunks.push_back(effect);
    // An assertion rather than an expectation, because chunks[9] is read below.
    ASSERT_EQ(chunks.size(), 10u);
    // Chunk i draws a = (2i + 1) mod 20, then b = (2i + 2) mod 20.
    EXPECT_EQ(chunks[0].x, 394 - 26 * 2 + 1 - 2);
    // The draws enter x as a - b and y as a + b. Chunk 0 has a = 1 and b = 2, giving x = 341 and y
    // = 100; chunk 9 has a = 19 and b = 20 mod 20 = 0, giving x = 361 and y = 116.
    EXPECT_EQ(chunks[0].y, 45 + 26 * 2 + 1 + 2);
    EXPECT_EQ(chunks[9].x, 394 - 26 * 2 + 19 - 0);
    EXPECT_EQ(chunks[9].y, 45 + 26 * 2 + 19 + 0);
}

struct TreasureCase {
    int kinds;
    int length;
    bool treasure;
};

class TreasureThreshold : public testing::TestWithParam<TreasureCase> {};

TEST_P(TreasureThreshold, LongChainsLeaveATreasureAtTheirEnd) {
    const TreasureCase& test = GetParam();
    BoardModel board = rowBoard("aaaaaa....", TreasureLevel);
    board.kindCount = static_cast<uint8_t>(test.kinds);
    const CollectOutcome outcome = collect(withChain(board, row0(test.length)));
    const int end = test.length - 1;
    EXPECT_EQ(outcome.board.at(0, end).kind, test.treasure ? TileKind::Treasure : TileKind::Empty);
    // The tile that turns into the treasure is not counted: six tiles with a treasure give 5, five
    // without one give 5 as well.
    EXPECT_EQ(outcome.tally.starCountdown, test.length - (test.treasure ? 1 : 0));
}

// Each pair sits on both sides of a threshold: six tiles for five kinds, five tiles for six kinds.
INSTANTIATE_TEST_SUITE_P(Kinds, TreasureThreshold,
                         testing::Values(TreasureCase{5, 5, false}, TreasureCase{5, 6, true},
                                         TreasureCase{6, 4, false}, TreasureCase{6, 5, true}));

TEST(ChainSpecials, TheOrbPurgesItsPartnersTypeAndCreditsOneFewer) {
    const BoardModel board = boardFromText("oa.b.a....\n"
                                           "........w.\n"
                                           "........A.\n"
                                           "..........\n"
                                           "......a...\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n");
    // Two cells are enough when one is the orb, whereas two ordinary tiles are refused.
    const CollectOutcome outcome = collect(withChain(board, {{0, 0}, {0, 1}}));
    ASSERT_TRUE(outcome.collected);
    EXPECT_TRUE(outcome.orbPurge);
    for (const CellPos cell : {CellPos{0, 0}, CellPos{0, 1}, CellPos{0, 5}, CellPos{2, 8}, CellPos{4, 6}}) {
        EXPECT_EQ(outcome.board.at(cell.row, cell.col).kind, TileKind::Empty);
        // Purged cells carry the chain flag even where they were never part of the chain, such as
        // (4, 6).
        EXPECT_EQ(outcome.board.at(cell.row, cell.col).flags & InChain, InChain);
    }
    EXPECT_EQ(outcome.board.at(0, 3).kind, TileKind::Component);
    // This shield is beside the frozen tile at (2, 8), not beside the chain, so purged cells break
    // their neighbours too.
    EXPECT_EQ(outcome.board.at(1, 8).kind, TileKind::BreakingShield);
    // Four 'a' tiles go, the partner and three others including the frozen one, and one fewer is
    // credited.
    EXPECT_EQ(outcome.tally.collectedByKind[0], 3);
    EXPECT_EQ(outcome.tally.starCountdown, 0);
    EXPECT_EQ(outcome.tally.lastChainScore, 5);
    EXPECT_EQ(outcome.tally.lastChainRemoved, 0);
    // No path remains after a purge, unlike an ordinary collection, which leaves one for the
    // slide.
    EXPECT_EQ(outcome.board.chain.headRow, -1);
    EXPECT_TRUE(plays(outcome, BoardSound::Puff));
}

// Two plain tiles are too short a chain. The refusal must leave the tiles in place and emit no
// effects.
TEST(ChainSpecials, AnInvalidChainIsNotCollected) {
    const BoardModel board = withChain(boardFromText(ShieldYard), row0(2));
    const CollectOutcome outcome = collect(board);
    EXPECT_FALSE(outcome.collected);
    EXPECT_TRUE(outcome.effects.empty());
    EXPECT_EQ(outcome.board.at(0, 0).kind, TileKind::Component);
}

// The chain runs downwards from its head at (2, 3), so the path is extended upwards from there,
// taking in the 'b' tile although it was never chained.
TEST(SlidePath, RunsStraightBeyondTheHeadThenAlongTheChain) {
    const BoardModel board = boardFromText("...w......\n"
                                           "...b......\n"
                                           "...a......\n"
                                           "...a......\n"
                                           "...a......\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n");
    const CollectOutcome outcome = collect(withChain(board, {{2, 3}, {3, 3}, {4, 3}}));
    const BoardModel& after = outcome.board;
    EXPECT_EQ(after.chain.oldHeadRow, 2);
    EXPECT_EQ(after.chain.oldHeadCol, 3);
    // The shield does not slide: the path starts at the tile below it.
    EXPECT_EQ((CellPos{after.chain.headRow, after.chain.headCol}), (CellPos{1, 3}));
    EXPECT_EQ(chainCells(after), (std::vector<CellPos>{{1, 3}, {2, 3}, {3, 3}, {4, 3}}));
    EXPECT_EQ(after.at(1, 3).kind, TileKind::Component);
    EXPECT_EQ(after.at(1, 3).flags & Lit, Lit);
    EXPECT_EQ(outcome.slide.speed, 8.0f);
    EXPECT_EQ(outcome.slide.puffRate, 2.4f);
    EXPECT_EQ(outcome.slide.shieldBreakFrame, 1);
}

// Both frozen tiles thaw and stay, so only the head at (5, 2) is emptied and no second chain cell
// remains to give a direction. The path must still follow the original one, leftwards from (5, 3)
// to (5, 2), and so reach column 0.
TEST(SlidePath, KeepsItsDirectionWhenTheFrozenEndLeavesOnlyTheHead) {
    const BoardModel board = boardFromText("..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "abaAA.....\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n"
                                           "..........\n");
    const CollectOutcome outcome = collect(withChain(board, {{5, 2}, {5, 3}, {5, 4}}));
    const BoardModel& after = outcome.board;
    EXPECT_EQ(after.at(5, 3).kind, TileKind::Component);
    EXPECT_EQ(after.at(5, 4).kind, TileKind::Component);
    EXPECT_EQ(after.at(5, 2).kind, TileKind::Empty);
    // The refill comes from the far side of the head, one cell at a time.
    EXPECT_EQ(chainCells(after), (std::vector<CellPos>{{5, 0}, {5, 1}, {5, 2}}));
}

TEST(SlidePath, LongChainsPuffSlower) {
    const CollectOutcome outcome = collect(withChain(rowBoard("aaaaaaaa.."), row0(8)));
    // Eight tiles give 1.3, against 2.4 for the three-tile chain above.
    EXPECT_FLOAT_EQ(outcome.slide.puffRate, 1.3f);
    EXPECT_EQ(outcome.tally.markerPoints, 12);
}

} // namespace
