/*
 * Checks what happens after a move: ice spreading, markers being placed and ageing, and the
 * critter's walk. spreadIce and moveCritter begin a phase and return an outcome with a new board,
 * tally and effects; the advance functions then carry it on frame by frame until the move ends.
 * Two helpers drive those frames and join the effects. placeMarkers instead changes the board,
 * tally and effects it is given. Random numbers come from a script, so both the results and the
 * number of draws can be checked.
 */
#include "rules/MoveEnd.h"
#include "BoardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands out the listed numbers in order, then repeats the fallback for good. The drawn count goes
// on rising past the end of the script, so it tells how many numbers the rules took in all.
struct ScriptedRandom {
    std::vector<int32_t> numbers;
    int32_t after = 999; // once the script is spent
    size_t drawn = 0;
    RandomSource source() {
        // The lambda keeps a pointer to this object, so the script must outlive each source made
        // from it. Several sources from one script share its position.
        return [this] {
            const int32_t next = drawn < numbers.size() ? numbers[drawn] : after;
            ++drawn;
            return next;
        };
    }
};

int count(const std::vector<BoardEffect>& effects, const BoardEffectKind kind) {
    int found = 0;
    for (const BoardEffect& effect : effects)
        found += effect.kind == kind;
    return found;
}

bool plays(const std::vector<BoardEffect>& effects, const BoardSound sound) {
    for (const BoardEffect& effect : effects)
        if (effect.kind == BoardEffectKind::Sound && effect.sound == sound)
            return true;
    return false;
}

// Plays the given frame times until the ice is done. It may also run out of frames first, so
// callers must check moveEnded themselves.
MoveEndOutcome runIce(MoveEndOutcome outcome, const std::vector<float>& frames, const RandomSource& random) {
    for (const float timeStep : frames) {
        if (!outcome.iceSpreading)
            break;
        // Each advance returns only its own effects. The earlier ones are saved before the outcome
        // is overwritten and put in front, which keeps the order and lets a test count over the
        // whole spread.
        std::vector<BoardEffect> earlier = outcome.effects;
        outcome = advanceIceSpread(outcome.board, outcome.tally, outcome.ice, timeStep, random);
        earlier.insert(earlier.end(), outcome.effects.begin(), outcome.effects.end());
        outcome.effects = earlier;
    }
    return outcome;
}

// Follows both stages: the towers turn pending and the components between them start freezing,
// then the towers become components and the others frozen tiles. The shield between them stays as
// it is.
TEST(IceSpread, TowersInARowFreezeTheComponentsBetweenThemAndBecomeComponents) {
    ScriptedRandom random;
    const MoveEndOutcome spread =
        spreadIce(rowBoard("iawai.....", FeatureIceTowers), MatchTally{}, random.source());
    ASSERT_TRUE(spread.iceSpreading);
    EXPECT_FALSE(spread.moveEnded);
    EXPECT_TRUE(plays(spread.effects, BoardSound::Puff));
    EXPECT_EQ(spread.board.at(0, 1).kind, TileKind::FreezingTile);
    EXPECT_EQ(spread.board.at(0, 2).kind, TileKind::Shield);
    EXPECT_EQ(spread.board.at(0, 3).kind, TileKind::FreezingTile);
    EXPECT_EQ(spread.board.at(0, 0).kind, TileKind::PendingTile);
    EXPECT_EQ(spread.board.at(0, 4).kind, TileKind::PendingTile);

    // Up to 20 frames of 0.1, so at most about two seconds; the run stops sooner once the spread
    // is over.
    const MoveEndOutcome done = runIce(spread, std::vector<float>(20, 0.1f), random.source());
    ASSERT_TRUE(done.moveEnded);
    EXPECT_EQ(count(done.effects, BoardEffectKind::MoveEnd), 1);
    for (const int col : {0, 4}) {
        EXPECT_EQ(done.board.at(0, col).kind, TileKind::Component);
        // The script is empty, so each draw is 999 and the new type is 999 % 6 = 3.
        EXPECT_EQ(done.board.at(0, col).type, 999 % 6);
        EXPECT_EQ(done.board.at(0, col).flags & Lit, 0);
    }
    EXPECT_EQ(done.board.at(0, 1).kind, TileKind::FrozenTile);
    EXPECT_EQ(done.board.at(0, 2).kind, TileKind::Shield);
    EXPECT_EQ(done.tally.firstSeen[4], 1);
}

// Two frames have to be enough, the second one 0.7 long. The towers must still receive a drawn
// type and not keep what the cells held before.
TEST(IceSpread, ALongFrameStillGivesThePairedTowersAComponentType) {
    ScriptedRandom random;
    BoardModel board = rowBoard("ia.i......", FeatureIceTowers);
    // 99 and 19 both lie outside the six component types, so a leftover value cannot pass for a
    // drawn one.
    board.at(0, 0).type = 99; // a star's phase left in the cell
    board.at(0, 3).type = 19;
    const MoveEndOutcome spread = spreadIce(board, MatchTally{}, random.source());
    const MoveEndOutcome done = runIce(spread, {0.1f, 0.7f}, random.source());
    ASSERT_TRUE(done.moveEnded);
    EXPECT_EQ(done.board.at(0, 0).type, 999 % 6);
    EXPECT_EQ(done.board.at(0, 3).type, 999 % 6);
}

// The waiting mark must be cleared on both ways out: after an ice spread and when there is no ice
// at all. The tally passed in is not changed, so the second call starts with the mark set again.
TEST(IceSpread, ACritterThatArrivedWaitsOnlyOneMoveHoweverTheMoveEnds) {
    ScriptedRandom random;
    MatchTally tally;
    tally.critterNew = 1;
    const MoveEndOutcome iced =
        runIce(spreadIce(rowBoard("iai.......", FeatureIceTowers), tally, random.source()),
               std::vector<float>(20, 0.1f), random.source());
    ASSERT_TRUE(iced.moveEnded);
    EXPECT_EQ(iced.tally.critterNew, 0);
    const MoveEndOutcome plain = spreadIce(rowBoard("aaa.......", 0), tally, random.source());
    EXPECT_EQ(plain.tally.critterNew, 0);
}

// The feature flags are 0, so the ice tiles in the text do nothing: the move ends in the first
// call and no random number is used up.
TEST(IceSpread, ABoardWithoutIceEndsTheMoveAtOnce) {
    ScriptedRandom random;
    const MoveEndOutcome outcome = spreadIce(rowBoard("aAi.......", 0), MatchTally{}, random.source());
    EXPECT_TRUE(outcome.moveEnded);
    EXPECT_FALSE(outcome.iceSpreading);
    EXPECT_EQ(count(outcome.effects, BoardEffectKind::MoveEnd), 1);
    EXPECT_EQ(random.drawn, 0u);
}

TEST(IceSpread, FrozenNeighboursFreezeAComponentWithTheirOwnDraw) {
    ScriptedRandom random{{1, 4}};
    const MoveEndOutcome outcome =
        spreadIce(rowBoard("aA........", FeatureFrozenTiles), MatchTally{}, random.source());
    // An exact count matters because an extra or missing draw would shift each later number in the
    // script.
    EXPECT_EQ(random.drawn, 2u);
    EXPECT_EQ(outcome.board.at(0, 0).kind, TileKind::FreezingTile);
    EXPECT_TRUE(plays(outcome.effects, BoardSound::Freeze));
}

TEST(Markers, NewMarkersCostTwentyPointsEachAndAreDrawnInOrder) {
    BoardModel board = rowBoard("aa........", FeatureBoostMarker | FeaturePurifyMarker);
    MatchTally tally;
    tally.markerPoints = 45;
    // First cell (0, 0) with the second kind; then (0, 0) again, taken, so (0, 1) with the first.
    ScriptedRandom random{{0, 0, 1, 0, 0, 0, 1, 0}};
    std::vector<BoardEffect> effects;
    placeMarkers(board, tally, effects, random.source());
    // The eight draws split into 3 + 2 + 3: row, column and kind for the first marker, row and
    // column for the taken cell, then all three again. A rejected cell costs no kind draw.
    EXPECT_EQ(random.drawn, 8u);
    EXPECT_EQ(board.at(0, 0).sub, static_cast<uint8_t>(MarkerKind::Purify));
    EXPECT_EQ(board.at(0, 1).sub, static_cast<uint8_t>(MarkerKind::Boost));
    EXPECT_EQ(board.at(0, 1).life, 3);
    // Two markers at 20 points each leave 45 - 40 = 5, too few for a third.
    EXPECT_EQ(tally.markerPoints, 5);
    EXPECT_EQ(tally.firstSeen[7], 1);
    EXPECT_EQ(tally.firstSeen[3], 1);
    EXPECT_EQ(count(effects, BoardEffectKind::StarBurst), 2);
    EXPECT_TRUE(plays(effects, BoardSound::Ting));
}

// Each call counts as one move end, and the same call that places markers also ages them. The
// marker survives two calls and is gone after the third.
TEST(Markers, DisappearAtTheThirdMoveEnd) {
    BoardModel board = rowBoard("+.........", FeatureBoostMarker);
    MatchTally tally;
    ScriptedRandom random;
    std::vector<BoardEffect> effects;
    for (int move = 1; move <= 2; ++move) {
        placeMarkers(board, tally, effects, random.source());
        EXPECT_EQ(board.at(0, 0).sub, static_cast<uint8_t>(MarkerKind::Boost)) << move;
    }
    placeMarkers(board, tally, effects, random.source());
    EXPECT_EQ(board.at(0, 0).sub, 0);
}

TEST(Markers, GiveUpAfterAHundredAndOneUnsuitablePicks) {
    BoardModel board = rowBoard("..........", FeatureFreezeMarker);
    MatchTally tally;
    tally.markerPoints = 30;
    ScriptedRandom random;
    std::vector<BoardEffect> effects;
    placeMarkers(board, tally, effects, random.source());
    // 101 tries with two draws each, row and column. The kind is never drawn because no cell is
    // suitable, and the points are kept for a later move.
    EXPECT_EQ(random.drawn, 202u);
    EXPECT_EQ(tally.markerPoints, 30);
    EXPECT_FALSE(plays(effects, BoardSound::Ting));
}

// Works like runIce with a fixed frame of 0.2. The limit of 20 frames keeps a jump that never
// finishes from hanging the test.
MoveEndOutcome jumpToTheEnd(MoveEndOutcome outcome, const RandomSource& random) {
    for (int frame = 0; frame < 20 && outcome.critterJumping; ++frame) {
        std::vector<BoardEffect> earlier = outcome.effects;
        outcome = advanceCritterJump(outcome.board, outcome.tally, outcome.jump, 0.2f, random);
        earlier.insert(earlier.end(), outcome.effects.begin(), outcome.effects.end());
        outcome.effects = earlier;
    }
    return outcome;
}

// The rules read the critter's place from the tally as well as the board, so row and column must
// match the x in the board text.
MatchTally critterAt(const int row, const int col) {
    MatchTally tally;
    tally.critterRow = row;
    tally.critterCol = col;
    return tally;
}

// The critter leaves from the top cell and the column closes up behind it: the a moves from row 1
// to row 0, the b from row 2 to row 1, and a new component fills row 2.
TEST(Critter, WalkingOffTheBoardItDisappearsAndTheTilesBehindFollow) {
    BoardModel board = boardFromText("x.........\n"
                                     "a.........\n"
                                     "b.........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n");
    board.at(0, 0).sub = 1; // up the column
    ScriptedRandom random;
    const MoveEndOutcome jumping = moveCritter(board, critterAt(0, 0), false, random.source());
    ASSERT_TRUE(jumping.critterJumping);
    EXPECT_TRUE(plays(jumping.effects, BoardSound::CritterGo));
    // The chain's head is the far end of the moving column, the cell that will need a new tile.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((CellPos{jumping.board.chain.headRow, jumping.board.chain.headCol}), (CellPos{2, 0}));
    const MoveEndOutcome done = jumpToTheEnd(jumping, random.source());
    EXPECT_FALSE(done.critterJumping);
    EXPECT_TRUE(done.moveEnded);
    // A row of -1 means that no critter is on the board.
    EXPECT_EQ(done.tally.critterRow, -1);
    EXPECT_EQ(done.board.at(0, 0).kind, TileKind::Component);
    EXPECT_EQ(done.board.at(0, 0).type, 0);
    EXPECT_EQ(done.board.at(1, 0).type, 1);
    EXPECT_EQ(done.board.at(2, 0).kind, TileKind::Component);
    // The moved tiles must come to rest without the lit flag or a link left over from the chain.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(done.board.at(row, 0).flags & Lit, 0) << row;
        EXPECT_EQ(done.board.at(row, 0).linkRow, -1) << row;
    }
}

// The critter steps right onto the star, the a follows into its old cell, and the new tile at (5,
// 4) becomes the replacement star.
TEST(Critter, EatingAPowerStarMakesTheNextNewTileAStar) {
    BoardModel board = boardFromText("..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "....ax*...\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n"
                                     "..........\n",
                                     FeaturePowerStars);
    MatchTally tally = critterAt(5, 5);
    // With one star on the board and a maximum of one, there is room for another only after this
    // one has been eaten.
    tally.starsOnBoard = 1;
    tally.maxStars = 1;
    ScriptedRandom random;
    const MoveEndOutcome jumping = moveCritter(board, tally, false, random.source());
    EXPECT_TRUE(plays(jumping.effects, BoardSound::CritterEat));
    // The count drops as soon as the jump begins, before the new tile is made, and is back at 1
    // when the jump is done.
    EXPECT_EQ(jumping.tally.starsOnBoard, 0);
    const MoveEndOutcome done = jumpToTheEnd(jumping, random.source());
    EXPECT_EQ(done.board.at(5, 6).kind, TileKind::Critter);
    EXPECT_EQ(
        (CellPos{static_cast<int8_t>(done.tally.critterRow), static_cast<int8_t>(done.tally.critterCol)}),
        (CellPos{5, 6}));
    EXPECT_EQ(done.board.at(5, 5).kind, TileKind::Component);
    EXPECT_EQ(done.board.at(5, 4).kind, TileKind::PowerStar);
    EXPECT_EQ(done.tally.starsOnBoard, 1);
}

// The first call only clears the waiting mark and ends the move. Feeding its board and tally into
// a second call shows that the critter then jumps.
TEST(Critter, ANewcomerWaitsOutItsFirstMove) {
    BoardModel board = rowBoard("ax........", 0);
    MatchTally tally = critterAt(0, 1);
    tally.critterNew = 1;
    ScriptedRandom random;
    const MoveEndOutcome outcome = moveCritter(board, tally, false, random.source());
    EXPECT_FALSE(outcome.critterJumping);
    EXPECT_TRUE(plays(outcome.effects, BoardSound::Kumkum));
    EXPECT_TRUE(outcome.moveEnded);
    EXPECT_EQ(outcome.board.at(0, 1).kind, TileKind::Critter);
    EXPECT_EQ(outcome.tally.critterNew, 0);
    const MoveEndOutcome next = moveCritter(outcome.board, outcome.tally, false, random.source());
    EXPECT_TRUE(next.critterJumping);
}

} // namespace
