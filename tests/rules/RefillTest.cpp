/*
 * Runs the refill rules on small boards written as text: tiles sliding along a collected chain,
 * new tiles being drawn, and the orb's purge and refill. The board, the tally and the state of the
 * move go into each step and come back in its outcome, so a loop has to feed one result into the
 * next call. Random numbers come from a source passed in by the test. A scripted one fixes single
 * draws, and a seeded one gives repeatable odds over many draws.
 */
#include "rules/Refill.h"
#include "BoardText.h"
#include "rules/Collect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Hands out the given numbers in turn and counts how many were drawn.
struct ScriptedRandom {
    std::vector<int32_t> numbers;
    size_t drawn = 0;
    // The returned source points back to this object, which must therefore outlive it. Once the
    // list is used up it hands out 0 and drawn stays where it is.
    RandomSource source() {
        return [this] { return drawn < numbers.size() ? numbers[drawn++] : 0; };
    }
};

// A small seeded generator, so the odds can be counted over many draws.
RandomSource seeded(uint32_t seed) {
    // The lambda keeps the seed as its own state, hence mutable. Unsigned arithmetic wraps by
    // definition, and the shift and mask give 0 to 32767, so a remainder taken from a number is
    // never negative.
    return [seed]() mutable {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) & 0x7fff);
    };
}

// Column 3 holds a shield, one b and the three a tiles that the slide test collects. Removing rows
// 2 to 4 leaves the b three rows to fall, with the shield staying put above it.
constexpr const char* Column = "...w......\n"
                               "...b......\n"
                               "...a......\n"
                               "...a......\n"
                               "...a......\n"
                               "..........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n";

// A slide path from (0, 0) to its END at (0, 1) over the given first row.
BoardModel twoCellPath(const std::string& row0) {
    // row0 must be a full row of ten cells with its line break, since the nine empty rows are
    // appended directly to it.
    BoardModel board = boardFromText(row0 + "..........\n..........\n..........\n..........\n..........\n"
                                            "..........\n..........\n..........\n..........\n");
    // A link names the next cell on the way to the end of the path; -1 means no link.
    board.at(0, 0).linkRow = 0;
    board.at(0, 0).linkCol = 1;
    board.chain.headRow = board.chain.headCol = 0;
    board.chain.endRow = 0;
    board.chain.endCol = 1;
    return board;
}

// Keeps the sounds in the order in which they were emitted, so tests can compare whole sequences.
std::vector<BoardSound> soundsOf(const std::vector<BoardEffect>& effects) {
    std::vector<BoardSound> sounds;
    for (const BoardEffect& effect : effects)
        if (effect.kind == BoardEffectKind::Sound)
            sounds.push_back(effect.sound);
    return sounds;
}

TEST(Slide, TilesMoveOneCellPerStepAndLandWhenThePathIsFull) {
    const RandomSource random = seeded(7);
    const CollectOutcome collected =
        collectChain(withChain(boardFromText(Column), {{2, 3}, {3, 3}, {4, 3}}), MatchTally{}, random);
    ASSERT_TRUE(collected.collected);
    BoardModel board = collected.board;
    MatchTally tally = collected.tally;
    SlideSetup slide = collected.slide;
    std::vector<BoardSound> sounds;
    bool landed = false;
    bool settled = false;
    // The limit of 20 frames ends the test with a failure if the tiles never land.
    for (int frame = 0; frame < 20 && !landed; ++frame) {
        const SlideOutcome outcome = advanceSlide(board, tally, slide, 0.2f, random);
        // Each outcome replaces the board, tally and slide, so the next frame carries on from
        // where this one stopped.
        board = outcome.board;
        tally = outcome.tally;
        slide = outcome.slide;
        landed = outcome.landed;
        for (const BoardSound sound : soundsOf(outcome.effects))
            sounds.push_back(sound);
        for (const BoardEffect& effect : outcome.effects)
            settled = settled || effect.kind == BoardEffectKind::TilesSettled;
    }
    ASSERT_TRUE(landed);
    EXPECT_TRUE(settled);
    // Three emptied cells take three steps: two end with a fall sound and the last with the
    // landing sound.
    EXPECT_EQ(sounds, (std::vector<BoardSound>{BoardSound::Fall, BoardSound::Fall, BoardSound::Land}));
    // The tile beyond the head fell to the chain's end; new tiles filled the cells above it.
    EXPECT_EQ(board.at(4, 3).kind, TileKind::Component);
    EXPECT_EQ(board.at(4, 3).type, 1);
    for (int row = 1; row < 4; ++row)
        EXPECT_NE(board.at(row, 3).kind, TileKind::Empty) << row;
    EXPECT_EQ(board.at(0, 3).kind, TileKind::Shield);
    // Landing clears the path, its links and the Lit flags, so nothing of the old chain is left
    // for the next one.
    EXPECT_EQ(board.chain.headRow, -1);
    EXPECT_EQ(board.chain.endRow, -1);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            EXPECT_EQ(board.at(row, col).linkRow, -1) << row << "," << col;
            EXPECT_EQ(board.at(row, col).flags & Lit, 0) << row << "," << col;
        }
}

TEST(Slide, ACritterAtThePathsEndLeavesTheBoard) {
    BoardModel board = twoCellPath("ax........\n");
    std::vector<BoardEffect> effects;
    // The a slides onto the end cell and replaces the critter there. Its own cell is now the empty
    // one, so the end of the path moves back to (0, 0).
    EXPECT_TRUE(slideStep(board, effects, 0, 0));
    EXPECT_EQ(board.at(0, 1).kind, TileKind::Component);
    EXPECT_EQ(board.at(0, 0).kind, TileKind::Empty);
    EXPECT_EQ((CellPos{board.chain.endRow, board.chain.endCol}), (CellPos{0, 0}));
}

TEST(Slide, HitShieldsAndThawedTilesComeToRestWhenTheTilesLand) {
    BoardModel board = twoCellPath("ab........\n");
    // The fifth value is the type and the sixth the sub, which tells a metal shield (1) from a
    // wooden one (0).
    board.at(1, 0) = {TileKind::BreakingShield, 0, -1, -1, 2, 0, 0};
    board.at(1, 1) = {TileKind::BreakingShield, 0, -1, -1, 3, 1, 0};
    board.at(1, 2) = {TileKind::ThawingTile, 0, -1, -1, 4, 0, 0};
    board.at(1, 3) = {TileKind::FallingShield, 0, -1, -1, 5, 1, 0};
    SlideSetup slide;
    // Fast enough for the slide to land within the single call of 0.2 below.
    slide.speed = 8.0f;
    const SlideOutcome outcome = advanceSlide(board, MatchTally{}, slide, 0.2f, seeded(1));
    ASSERT_TRUE(outcome.landed);
    const BoardModel& after = outcome.board;
    EXPECT_EQ(after.at(1, 0).kind, TileKind::Component);
    // A broken wooden shield frees the component inside it, which keeps its type 2.
    EXPECT_EQ(after.at(1, 0).type, 2);
    EXPECT_EQ(after.at(1, 1).kind, TileKind::Shield);
    // A metal shield that was hit stays a shield but drops from sub 1 to sub 0, so it takes
    // another hit as a wooden one.
    EXPECT_EQ(after.at(1, 1).sub, 0);
    EXPECT_EQ(after.at(1, 2).kind, TileKind::Component);
    EXPECT_EQ(after.at(1, 3).kind, TileKind::Shield);
}

struct SpawnCase {
    const char* name;
    uint32_t features;
    int32_t starCountdown;
    // The row of the critter on the board, or -1 when there is none.
    int32_t critterRow;
    std::vector<int32_t> numbers;
    TileKind kind;
    int type;
    int sub;
    // How many numbers the spawn must take. An extra or missing draw would shift the numbers that
    // later decisions receive, so the count is part of the rule.
    size_t drawn;
};

class SpawnTile : public testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnTile, DrawsItsNumbersInTheirOrder) {
    const SpawnCase& test = GetParam();
    BoardModel board;
    board.features = test.features;
    board.kindCount = 6;
    MatchTally tally;
    tally.maxStars = 1;
    tally.starCountdown = test.starCountdown;
    tally.shieldOdds = 300;
    tally.critterRow = test.critterRow;
    // A named object rather than a temporary, because the source refers back to it and drawn is
    // read afterwards.
    ScriptedRandom random{test.numbers};
    spawnTile(board, tally, 2, 3, random.source());
    const BoardCell& cell = board.at(2, 3);
    EXPECT_EQ(cell.kind, test.kind);
    EXPECT_EQ(cell.type, test.type);
    EXPECT_EQ(cell.sub, test.sub);
    EXPECT_EQ(random.drawn, test.drawn);
}

// A disabled feature takes no draw, so a plain board needs one number for the type: 10 with 6
// kinds gives 4. The critter comes at 24 but not at 25, and is not tried while another is on the
// board. An ice tower comes at 129 but not at 130 and takes no type. For shields the type is drawn
// first, then the odds: with odds of 300, 299 makes a shield and 300 does not. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Odds, SpawnTile,
    testing::Values(
        SpawnCase{"Component", 0, 0, -1, {10}, TileKind::Component, 4, 0, 1},
        SpawnCase{"StarDue", FeaturePowerStars, 1, -1, {0, 157}, TileKind::PowerStar, 57, 0, 2},
        SpawnCase{"StarNotYet", FeaturePowerStars, 3, -1, {1, 9}, TileKind::Component, 3, 0, 2},
        SpawnCase{"Critter", FeatureCritter, 0, -1, {24, 6}, TileKind::Critter, 0, 2, 2},
        SpawnCase{"NoSecondCritter", FeatureCritter, 0, 5, {7}, TileKind::Component, 1, 0, 1},
        SpawnCase{"CritterMissed", FeatureCritter, 0, -1, {25, 8}, TileKind::Component, 2, 0, 2},
        SpawnCase{"IceTower", FeatureIceTowers, 0, -1, {129}, TileKind::IceTower, 0, 0, 1},
        SpawnCase{"NoIceTower", FeatureIceTowers, 0, -1, {130, 4}, TileKind::Component, 4, 0, 2},
        SpawnCase{"MetalShield", FeatureMetalShields, 0, -1, {3, 299}, TileKind::FallingShield, 3, 1, 2},
        SpawnCase{"WoodenShield", FeatureWoodenShields, 0, -1, {3, 0}, TileKind::FallingShield, 3, 0, 2},
        SpawnCase{"NoShield", FeatureWoodenShields, 0, -1, {3, 300}, TileKind::Component, 3, 0, 2}),
    [](const testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

TEST(SpawnTileOdds, EachRefillBringsExactlyOneStarWhileTheBoardIsShort) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        const RandomSource random = seeded(seed);
        BoardModel board;
        board.features = FeaturePowerStars;
        board.kindCount = 5;
        MatchTally tally;
        tally.maxStars = 3;
        tally.starsOnBoard = 2;
        // Six cells are filled with a countdown of 6, so the star has to arrive somewhere among
        // them. It takes starsOnBoard from 2 to maxStars, after which no more may come.
        tally.starCountdown = 6;
        int stars = 0;
        for (int col = 0; col < 6; ++col) {
            spawnTile(board, tally, 0, col, random);
            stars += board.at(0, col).kind == TileKind::PowerStar;
        }
        EXPECT_EQ(stars, 1) << "seed " << seed;
        EXPECT_EQ(tally.starsOnBoard, 3);
    }
}

TEST(SpawnTileOdds, ShieldsIceTowersAndTypesComeAtTheirRates) {
    // The fixed seed gives the same counts on each run, so the tolerances below cannot fail by
    // chance.
    const RandomSource random = seeded(99);
    BoardModel board;
    board.features = FeatureIceTowers | FeatureWoodenShields;
    board.kindCount = 5;
    MatchTally tally;
    tally.shieldOdds = 200;
    constexpr int Draws = 20000;
    int towers = 0, shields = 0;
    std::vector<int> types(5, 0);
    for (int i = 0; i < Draws; ++i) {
        spawnTile(board, tally, 0, 0, random);
        const BoardCell& cell = board.at(0, 0);
        towers += cell.kind == TileKind::IceTower;
        shields += cell.kind == TileKind::FallingShield;
        // A shield carries the type of the component inside it and is counted here; an ice tower
        // has no drawn type.
        if (cell.kind != TileKind::IceTower)
            ++types[cell.type];
    }
    EXPECT_NEAR(towers / double{Draws}, 0.130, 0.01);
    // Odds are in thousandths: 130 for towers and 200 for shields. A tower ends the spawn before
    // the shield draw, so the shield and type rates are measured against the tiles that are not
    // towers.
    EXPECT_NEAR(shields / double(Draws - towers), 0.200, 0.015);
    for (const int count : types)
        EXPECT_NEAR(count / double(Draws - towers), 0.2, 0.02);
}

TEST(OrbMove, TheEmptiedCellsAreRefilledInPlaceAfterThePurge) {
    const RandomSource random = seeded(3);
    const CollectOutcome collected = collectChain(withChain(boardFromText("oa.b.a....\n"
                                                                          "w.........\n"
                                                                          "..........\n"
                                                                          "..........\n"
                                                                          "..........\n"
                                                                          "..........\n"
                                                                          "..........\n"
                                                                          "..........\n"
                                                                          "..........\n"
                                                                          "..........\n"),
                                                            {{0, 0}, {0, 1}}),
                                                  MatchTally{}, random);
    ASSERT_TRUE(collected.orbPurge);
    // Wraps the starting state in an outcome, so that every later call can take its input from the
    // previous result.
    OrbOutcome step{collected.board, collected.tally, OrbMove{}, false, false, {}};
    step = stepOrbMove(step.board, step.tally, step.orb, 0.5f, random);
    // At 0.5 the purge is still running; the next call, with 0.71, starts the refill and asks for
    // the timer to be restarted.
    EXPECT_FALSE(step.orb.refilling);
    step = stepOrbMove(step.board, step.tally, step.orb, 0.71f, random);
    ASSERT_TRUE(step.orb.refilling);
    EXPECT_TRUE(step.restartTimer);
    EXPECT_EQ(step.board.at(1, 0).kind, TileKind::Component); // the hit wooden shield's component
    // The InChain flag marks a cell that waits to be refilled; it is cleared when the move ends.
    EXPECT_EQ(step.board.at(2, 2).flags & InChain, InChain);
    step = stepOrbMove(step.board, step.tally, step.orb, 0.4f, random);
    // The new tiles are already on the board before the move is over, and spawned keeps the later
    // steps from drawing them again.
    EXPECT_TRUE(step.orb.spawned);
    EXPECT_FALSE(step.ended);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            EXPECT_NE(step.board.at(row, col).kind, TileKind::Empty) << row << "," << col;
    // Copied before the last step, because step is overwritten by it.
    const BoardModel filled = step.board;
    step = stepOrbMove(step.board, step.tally, step.orb, 0.72f, random);
    ASSERT_TRUE(step.ended);
    EXPECT_EQ(step.board.at(3, 3).kind, filled.at(3, 3).kind); // spawned only once
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            EXPECT_EQ(step.board.at(row, col).flags & (InChain | Lit), 0) << row << "," << col;
}

} // namespace
