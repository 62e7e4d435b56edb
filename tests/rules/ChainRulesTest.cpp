/*
 * Checks the rules for chains, moves, orbs and the pointer on boards written as text, then the
 * MatchBoard that applies them and reports to its host. The rule tests are mostly tables: a board,
 * what is done to it and the state expected afterwards. The MatchBoard tests keep one board
 * through several calls and compare the log of a RecordingHost, where the order of the entries
 * counts as much as their content. Clearing that log between steps keeps the entries of the setup
 * out of the comparison.
 */
#include "rules/ChainRules.h"
#include "BoardText.h"
#include "rules/MatchBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows 0-5 hold every case below; the lower rows stay empty.
constexpr const char* Meadow = "aaab*$....\n"
                               "a.o$b.....\n"
                               "w*bba.....\n"
                               "aAxai.....\n"
                               "$$*a*.....\n"
                               "abab......\n"
                               "..........\n"
                               "..........\n"
                               "..........\n"
                               "..........\n";

// One touch of a cell. With drag false it is a fresh press, which may start a new chain; a drag
// can only extend the chain, cut it back or be refused.
struct Touch {
    int row, col;
    bool drag;
};
constexpr Touch press(const int row, const int col) {
    return {row, col, false};
}
constexpr Touch drag(const int row, const int col) {
    return {row, col, true};
}

// What a series of touches must leave behind. lastAccepted speaks of the last touch alone, chain
// runs from head to end, and type is -1 while the chain holds no component or frozen tile.
struct TouchCase {
    const char* name;
    uint32_t features;
    std::vector<Touch> touches;
    bool lastAccepted;
    std::vector<CellPos> chain;
    int type;
    int stars;
    bool valid;
};

// Plays the touches in order, each on the board the one before it returned, refused touches
// included. lastAccepted is overwritten every time and stays as the caller set it when there are
// no touches.
BoardModel playTouches(BoardModel board, const std::vector<Touch>& touches, bool& lastAccepted) {
    for (const Touch& touch : touches) {
        ChainOutcome outcome = touchCell(board, touch.row, touch.col, touch.drag);
        lastAccepted = outcome.accepted;
        board = outcome.board;
    }
    return board;
}

class TouchCellRules : public testing::TestWithParam<TouchCase> {};

// The chain is kept in two ways, as links from cell to cell and as a flag on each cell, and the
// stored length must agree with both. A cell that was cut off but kept its flag would show only in
// the count at the end.
TEST_P(TouchCellRules, LeaveTheChainAsTheBoardAllows) {
    const TouchCase& test = GetParam();
    bool accepted = false;
    const BoardModel board = playTouches(boardFromText(Meadow, test.features), test.touches, accepted);
    EXPECT_EQ(accepted, test.lastAccepted);
    EXPECT_EQ(chainCells(board), test.chain);
    EXPECT_EQ(board.chain.length, static_cast<int>(test.chain.size()));
    EXPECT_EQ(board.chain.type, test.type);
    EXPECT_EQ(board.chain.stars, test.stars);
    EXPECT_EQ(isChainValid(board), test.valid);
    int inChain = 0;
    for (const auto& line : board.cells)
        for (const BoardCell& cell : line)
            inChain += (cell.flags & InChain) != 0;
    EXPECT_EQ(inChain, static_cast<int>(test.chain.size())) << "cells marked as in the chain";
}

// The touches are places on Meadow. Take the case where another type fits after the cut: (4,0) and
// (4,1) are treasures and give no type, the b at (5,1) sets type 1, and going back to (4,1) cuts
// it off and returns the type to -1. The frozen A at (3,1) can then join, sets type 0 and makes a
// valid chain of three. A press on a tile that cannot be chained is accepted, and changes nothing,
// while a chain exists; without one it is refused.
const TouchCase TouchCases[] = {
    {"DragOverLikeComponentsExtends",
     0,
     {press(0, 0), drag(0, 1), drag(0, 2)},
     true,
     {{0, 0}, {0, 1}, {0, 2}},
     0,
     0,
     true},
    {"ChainsCanBeBuiltBySingleClicks",
     0,
     {press(0, 0), press(0, 1), press(0, 2)},
     true,
     {{0, 0}, {0, 1}, {0, 2}},
     0,
     0,
     true},
    {"ComponentOfAnotherTypeIsRefusedOnADrag",
     0,
     {press(0, 0), drag(0, 1), drag(0, 2), drag(0, 3)},
     false,
     {{0, 0}, {0, 1}, {0, 2}},
     0,
     0,
     true},
    {"DiagonalCellIsRefusedOnADrag", 0, {press(0, 1), drag(1, 0)}, false, {{0, 1}}, 0, 0, false},
    {"TwoComponentsAreNotYetValid", 0, {press(0, 0), drag(0, 1)}, true, {{0, 0}, {0, 1}}, 0, 0, false},
    {"DraggingBackCutsAfterThatCell",
     0,
     {press(0, 0), drag(0, 1), drag(0, 2), drag(0, 1)},
     true,
     {{0, 0}, {0, 1}},
     0,
     0,
     false},
    {"DraggingBackToTheHeadLeavesOnlyTheHead",
     0,
     {press(0, 0), drag(1, 0), drag(0, 0)},
     true,
     {{0, 0}},
     0,
     0,
     false},
    {"TouchingTheEndAgainKeepsTheChain",
     0,
     {press(0, 0), drag(0, 1), press(0, 1)},
     true,
     {{0, 0}, {0, 1}},
     0,
     0,
     false},
    {"PressOnAShieldKeepsTheChain",
     0,
     {press(0, 0), drag(0, 1), press(2, 0)},
     true,
     {{0, 0}, {0, 1}},
     0,
     0,
     false},
    {"PressOnAnEmptyCellKeepsTheChain",
     0,
     {press(0, 0), drag(0, 1), press(1, 1)},
     true,
     {{0, 0}, {0, 1}},
     0,
     0,
     false},
    {"PressOnACritterKeepsTheChain",
     0,
     {press(3, 3), drag(4, 3), press(3, 2)},
     true,
     {{3, 3}, {4, 3}},
     0,
     0,
     false},
    {"PressOnAnIceTowerKeepsTheChain",
     0,
     {press(3, 3), drag(4, 3), press(3, 4)},
     true,
     {{3, 3}, {4, 3}},
     0,
     0,
     false},
    {"DragOntoAShieldIsRefusedAndKeepsTheChain", 0, {press(1, 0), drag(2, 0)}, false, {{1, 0}}, 0, 0, false},
    {"PressOnAnotherTileStartsANewChain",
     0,
     {press(0, 0), drag(0, 1), press(5, 1)},
     true,
     {{5, 1}},
     1,
     0,
     false},
    {"PressNextToTheHeadNotTheEndStartsANewChain",
     0,
     {press(0, 0), drag(0, 1), drag(0, 2), press(1, 0)},
     true,
     {{1, 0}},
     0,
     0,
     false},
    {"PressOnAShieldWithoutAChainIsRefused", 0, {press(2, 0)}, false, {}, -1, 0, false},
    {"TreasureStartsAChainWithoutAType", 0, {press(4, 0)}, true, {{4, 0}}, -1, 0, false},
    {"TreasuresAndAStarAreNeverValid",
     0,
     {press(4, 0), drag(4, 1), drag(4, 2)},
     true,
     {{4, 0}, {4, 1}, {4, 2}},
     -1,
     1,
     false},
    {"FirstComponentFixesTheTypeOfATreasureChain",
     0,
     {press(4, 0), drag(4, 1), drag(4, 2), drag(4, 3)},
     true,
     {{4, 0}, {4, 1}, {4, 2}, {4, 3}},
     0,
     1,
     true},
    {"SecondStarIsRefused",
     0,
     {press(4, 0), drag(4, 1), drag(4, 2), drag(4, 3), drag(4, 4)},
     false,
     {{4, 0}, {4, 1}, {4, 2}, {4, 3}},
     0,
     1,
     true},
    {"CuttingOffTheLastComponentClearsTheType",
     0,
     {press(4, 0), drag(4, 1), drag(5, 1), drag(4, 1)},
     true,
     {{4, 0}, {4, 1}},
     -1,
     0,
     false},
    {"AfterTheCutAComponentOfAnotherTypeFits",
     0,
     {press(4, 0), drag(4, 1), drag(5, 1), drag(4, 1), drag(3, 1)},
     true,
     {{4, 0}, {4, 1}, {3, 1}},
     0,
     0,
     true},
    {"CuttingOffAStarLowersTheStarCount",
     0,
     {press(4, 1), drag(4, 2), drag(4, 3), drag(4, 2)},
     true,
     {{4, 1}, {4, 2}},
     -1,
     1,
     false},
    {"OrbTakesOneComponent", 0, {press(1, 2), drag(0, 2)}, true, {{1, 2}, {0, 2}}, 0, 0, true},
    {"OrbTakesNoSecondComponent",
     0,
     {press(1, 2), drag(0, 2), drag(0, 1)},
     false,
     {{1, 2}, {0, 2}},
     0,
     0,
     true},
    {"OrbRefusesATreasure", 0, {press(1, 2), drag(1, 3)}, false, {{1, 2}}, -1, 0, false},
    {"StarLevelRefusesAChainWithoutAStar",
     FeaturePowerStars,
     {press(0, 0), drag(0, 1), drag(0, 2)},
     true,
     {{0, 0}, {0, 1}, {0, 2}},
     0,
     0,
     false},
    {"StarLevelTakesAChainWithOneStar",
     FeaturePowerStars,
     {press(4, 2), drag(4, 3), drag(3, 3)},
     true,
     {{4, 2}, {4, 3}, {3, 3}},
     0,
     1,
     true},
    {"StarLevelRefusesASecondStar",
     FeaturePowerStars,
     {press(4, 2), drag(4, 3), drag(4, 4)},
     false,
     {{4, 2}, {4, 3}},
     0,
     1,
     false},
};

// The case names become part of the test names, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Chains, TouchCellRules, testing::ValuesIn(TouchCases),
                         [](const testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

// A point on the screen and the cell it must hit. When onBoard is false, row and col are only
// fillers and are not compared.
struct HitCase {
    int x, y;
    bool onBoard;
    int row, col;
};

// Rows run from the top corner toward the right one and columns from the top toward the left one,
// so (9,0) is at the right and (0,9) at the left. The corner points themselves still count as on
// the board and the next pixel outward does not. The points (300,100) and (520,120) lie within the
// rectangle around the diamond, so a check of that rectangle alone would wrongly take them.
TEST(BoardHitTest, FindsTheCellsAtTheDiamondsCornersAndNothingOutside) {
    const HitCase cases[] = {
        {399, 40, true, 0, 0},   // top corner
        {659, 300, true, 9, 0},  // right corner, just inside the far edge
        {399, 560, true, 9, 9},  // bottom corner
        {139, 300, true, 0, 9},  // left corner
        {399, 310, true, 5, 5},  // middle of the centre tile
        {425, 66, true, 0, 0},   // middle of the first tile
        {398, 40, false, 0, 0},  // left of the top corner
        {399, 39, false, 0, 0},  // above it
        {660, 300, false, 0, 0}, // right of the right corner
        {399, 561, false, 0, 0}, // below the bottom corner
        {138, 300, false, 0, 0}, // left of the left corner
        {300, 100, false, 0, 0}, // above the upper left edge, less than a cell outside
        {520, 120, false, 0, 0}, // above the upper right edge, less than a cell outside
        {0, 0, false, 0, 0},     {799, 599, false, 0, 0},
    };
    for (const HitCase& test : cases) {
        const std::optional<CellPos> cell = cellAtPoint(test.x, test.y);
        ASSERT_EQ(cell.has_value(), test.onBoard) << test.x << ", " << test.y;
        if (cell) {
            EXPECT_EQ(*cell, (CellPos{static_cast<int8_t>(test.row), static_cast<int8_t>(test.col)}))
                << test.x << ", " << test.y;
        }
    }
}

TEST(BoardHitTest, EveryTileCentreHitsItsOwnCell) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            // tileX and tileY give the origin of a tile's picture; the offsets 25 and 26 lead from
            // there to its middle.
            const std::optional<CellPos> cell = cellAtPoint(tileX(row, col) + 25, tileY(row, col) + 26);
            ASSERT_TRUE(cell);
            EXPECT_EQ(*cell, (CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)}));
        }
}

// A board as text and the answer expected for it. noMoves is true when the player is stuck, so a
// case with a possible move has false.
struct NoMoveCase {
    const char* name;
    uint32_t features;
    const char* board;
    bool noMoves;
};

class NoMoveSearch : public testing::TestWithParam<NoMoveCase> {};

// Besides the answer, this checks that the search leaves no SearchMark on the board it was given.
TEST_P(NoMoveSearch, AnswersWhetherAChainOfThreeCanBeBuilt) {
    const NoMoveCase& test = GetParam();
    const BoardModel board = boardFromText(test.board, test.features);
    EXPECT_EQ(hasNoMoves(board), test.noMoves);
    for (const auto& line : board.cells)
        for (const BoardCell& cell : line)
            EXPECT_EQ(cell.flags & SearchMark, 0);
}

// Each component has only components of the other type or empty cells at its sides. Like ones meet
// at corners alone, and a chain cannot go diagonally, so not even two can be joined.
constexpr const char* Checkered = "abababab..\n"
                                  "babababa..\n"
                                  "abababab..\n"
                                  "babababa..\n"
                                  "..........\n"
                                  "..........\n"
                                  "..........\n"
                                  "..........\n"
                                  "..........\n"
                                  "..........\n";

// A group counts by what a single chain could take from it. In the L-shaped case the c tiles at
// (1,3), (2,3) and (2,2) join side by side. Three treasures lack a component, and one between two
// a tiles links them. On a star level the chain needs exactly one star within reach: "aa*" has it,
// the star at (2,7) is too far from its "aaa", and "*a*" could use only one of its stars and so
// reaches just two cells. An orb is no move here although orb and component make a valid chain;
// isOrbUsable answers for orbs. The f group sits in the last rows and column to catch a scan that
// stops early.
const NoMoveCase NoMoveCases[] = {
    {"CheckeredComponentsHaveNone", 0, Checkered, true},
    {"AnEmptyBoardHasNone", 0,
     "..........\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     true},
    {"AnLShapedGroupOfThreeIsAMove", 0,
     "ababab....\nbabcba....\nabcc......\nbabab.....\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     false},
    {"AGroupOfThreeFrozenTilesIsAMove", 0,
     "AAA.......\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     false},
    {"ThreeTreasuresAreNoMove", 0,
     "$$$.......\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     true},
    {"ATreasureBetweenTwoLikeComponentsIsAMove", 0,
     "a$a.......\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     false},
    {"AnOrbBesideTwoComponentsIsNoMove", 0,
     "oaa.......\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     true},
    {"ShieldsBreakNoGroup", 0,
     "awa.......\nw.........\na.........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     true},
    {"OnAStarLevelComponentsWithoutAStarAreNoMove", FeaturePowerStars,
     "aaa.......\n..........\n.......*..\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     true},
    {"OnAStarLevelAStarBesideTwoComponentsIsAMove", FeaturePowerStars,
     "aa*.......\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     false},
    {"OnAStarLevelTwoStarsDoNotMakeAChain", FeaturePowerStars,
     "*a*.......\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n..........\n..........\n..........\n",
     true},
    {"ALikeGroupInTheFarCornerIsFound", 0,
     "..........\n..........\n..........\n..........\n..........\n"
     "..........\n..........\n.........f\n.........f\n........ff\n",
     false},
};

INSTANTIATE_TEST_SUITE_P(Boards, NoMoveSearch, testing::ValuesIn(NoMoveCases),
                         [](const testing::TestParamInfo<NoMoveCase>& info) { return info.param.name; });

// An orb is usable when a component or frozen tile lies beside it. Each case gives only the last
// three rows, below seven empty ones, and the orbs stand at the board's edge, where some of the
// neighbours to look at lie off the board.
TEST(OrbUse, NeedsAComponentOrFrozenTileBesideAnOrbOnTheBoard) {
    const struct {
        const char* lastRows;
        bool usable;
    } cases[] = {
        {"..........\n.........a\n.........o\n", true},  // orb in the last row
        {"..........\n..........\n........Ao\n", true},  // frozen tile beside it
        {"..........\n.........$\n........*o\n", false}, // treasures and stars do not count
        {"..........\n..........\n........wo\n", false}, // nor shields
        {"..........\n..........\n........aa\n", false}, // no orb at all
    };
    for (const auto& test : cases) {
        const std::string text = std::string("..........\n..........\n..........\n..........\n"
                                             "..........\n..........\n..........\n") +
                                 test.lastRows;
        BoardModel board = boardFromText(text);
        EXPECT_EQ(isOrbUsable(board), test.usable) << test.lastRows;
    }
    BoardModel freezing = boardFromText("..........\n..........\n..........\n..........\n..........\n"
                                        "..........\n..........\n..........\n..........\n........ao\n");
    // The text has no letter for a freezing tile, so the component beside the orb is changed by
    // hand. Its kind alone decides: the type is still that of an a tile, and the orb must no
    // longer be usable.
    freezing.at(9, 8).kind = TileKind::FreezingTile;
    EXPECT_FALSE(isOrbUsable(freezing));
}

// Row 0 holds one tile for each of ten columns and the expected list follows the same order. The
// marker tiles + ~ ! are components by kind, yet their marker gives them help of their own, while
// the plain component at (1,3) and the empty cell at (0,3) give None.
TEST(HoverHelp, NamesTheSpecialTileUnderThePointerOnlyInPlay) {
    const BoardModel board = boardFromText("$wm.xA+~!o\n*i.a......\n..........\n..........\n..........\n"
                                           "..........\n..........\n..........\n..........\n..........\n");
    const ItemInfo expected[] = {ItemInfo::Treasure,   ItemInfo::WoodenShield, ItemInfo::MetalShield,
                                 ItemInfo::None,       ItemInfo::Critter,      ItemInfo::FrozenTile,
                                 ItemInfo::BoostPower, ItemInfo::FreezePower,  ItemInfo::PurifyPower,
                                 ItemInfo::MagicOrb};
    for (int col = 0; col < BoardSize; ++col)
        EXPECT_EQ(hoveredItemInfo(board, true, tileX(0, col) + 25, tileY(0, col) + 26), expected[col])
            << "column " << col;
    EXPECT_EQ(hoveredItemInfo(board, true, tileX(1, 0) + 25, tileY(1, 0) + 26), ItemInfo::PowerStar);
    EXPECT_EQ(hoveredItemInfo(board, true, tileX(1, 1) + 25, tileY(1, 1) + 26), ItemInfo::IceTower);
    EXPECT_EQ(hoveredItemInfo(board, true, tileX(1, 3) + 25, tileY(1, 3) + 26), ItemInfo::None);
    // The same treasure that gave help above gives none when the flag for play is false.
    EXPECT_EQ(hoveredItemInfo(board, false, tileX(0, 0) + 25, tileY(0, 0) + 26), ItemInfo::None);
    // This point lies outside the diamond, so there is no cell to describe.
    EXPECT_EQ(hoveredItemInfo(board, true, 10, 10), ItemInfo::None);
}

// Records what the rules hand to the screen.
class RecordingHost : public BoardHost {
  public:
    // Each call adds one short line to log, so a test can compare whole sequences, order included.
    void playBoardSound(const BoardSound sound) override { log.push_back("sound " + name(sound)); }
    // The host is given the column first, but the line is written as row,column like the cells in
    // the tests.
    void redrawCell(const int column, const int row, const bool withContent) override {
        log.push_back("redraw " + std::to_string(row) + "," + std::to_string(column) +
                      (withContent ? "" : " empty"));
    }
    void setCollapseButtonActive(const bool active) override {
        log.push_back(active ? "collapse on" : "collapse off");
    }
    // The effects drop their positions and speeds, so a log does not depend on where they are
    // drawn.
    void spawnSparkle(int, int, int, int, float) override { log.push_back("sparkle"); }
    void spawnPlusFive(int, int) override { log.push_back("plus five"); }
    void spawnIceChunk(int, int) override { log.push_back("ice"); }
    void spawnStarBurst(int, int) override { log.push_back("star burst"); }
    // The type and count are both decimal: "credit 0x3" means three tiles of type 0. The answer is
    // the test's requirementMet, which comes back as done in onChainCollected.
    bool addCollected(const int type, const int count) override {
        log.push_back("credit " + std::to_string(type) + "x" + std::to_string(count));
        return requirementMet;
    }
    void addMagicPoints(const int points) override { log.push_back("magic " + std::to_string(points)); }
    void addScore(const int points) override { log.push_back("score " + std::to_string(points)); }
    void onChainCollected(const bool boost, const bool freeze, const bool purify, const bool done) override {
        log.push_back(std::string("collected") + (boost ? " boost" : "") + (freeze ? " freeze" : "") +
                      (purify ? " purify" : "") + (done ? " done" : ""));
    }
    void onTilesSettled() override { log.push_back("settled"); }
    void onRequirementShown(int) override { log.push_back("requirement"); }
    void onMoveEnd(bool) override { log.push_back("move end"); }

    // Only the two sounds the tests look for have names; the rest all read "other".
    static std::string name(const BoardSound sound) {
        return sound == BoardSound::Select ? "select" : sound == BoardSound::NoMoves ? "no moves" : "other";
    }

    std::vector<std::string> log;
    // Set this before collecting: it is what addCollected answers.
    bool requirementMet = false;
};

// Follows one chain as it grows to three cells, is cut back to its head and is replaced by a new
// one. The collapse button goes on with the third cell, since two are not yet valid, and off as
// soon as the chain is too short again.
TEST(MatchBoardEffects, ChainChangesRedrawTheirCellsAndArmTheCollapseButton) {
    RecordingHost host;
    MatchBoard board(host);
    board.model = boardFromText(Meadow);
    ASSERT_TRUE(board.touchCell(0, 0, false));
    ASSERT_TRUE(board.touchCell(0, 1, true));
    // The first two touches have entries of their own, which are dropped so that only the third
    // touch is compared.
    host.log.clear();
    ASSERT_TRUE(board.touchCell(0, 2, true));
    EXPECT_EQ(host.log, (std::vector<std::string>{"collapse on", "redraw 0,2", "sound select"}));
    // A cell in the chain is lit and, once redrawn, no longer dirty.
    EXPECT_EQ(board.model.at(0, 2).flags & (InChain | Lit | Dirty), InChain | Lit);

    host.log.clear();
    // Going back to the head cuts off both (0,1) and (0,2), so both are redrawn before the button
    // goes off.
    ASSERT_TRUE(board.touchCell(0, 0, true));
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"redraw 0,1", "redraw 0,2", "sound select", "collapse off"}));
    // A cell that was cut off loses its chain flags but is left Dirty, unlike one that has just
    // joined.
    EXPECT_EQ(board.model.at(0, 2).flags & (InChain | Lit | Dirty), Dirty);
    // The head is now also the end, so its link must be gone; a link left here would still lead to
    // (0,1).
    EXPECT_EQ(board.model.at(0, 0).linkRow, -1);

    host.log.clear();
    // A press away from the chain's end drops the old chain first and then marks the new cell,
    // which is why (0,0) comes before (5,1) in the log.
    ASSERT_TRUE(board.touchCell(5, 1, false));
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"redraw 0,0", "collapse off", "sound select", "redraw 5,1"}));
    EXPECT_EQ(board.model.at(0, 0).flags & (InChain | Lit | Dirty), Dirty);
}

// Builds a chain of two treasures, a star and a component, so that the length, the star count and
// the score preview are all above zero before clearChain has to bring them back. Each cell is then
// checked as well, since clearing the chain's own fields would leave old flags and links on the
// board.
TEST(MatchBoardEffects, ClearChainDropsEveryCellAndTheScorePreview) {
    RecordingHost host;
    MatchBoard board(host);
    board.model = boardFromText(Meadow);
    // The duel is switched on before the touches, because the preview is worked out while the
    // chain is built.
    board.model.duel = true;
    for (const Touch touch : {press(4, 0), drag(4, 1), drag(4, 2), drag(4, 3)})
        ASSERT_TRUE(board.touchCell(touch.row, touch.col, touch.drag));
    EXPECT_EQ(board.model.scorePreview, 10 * 3); // four cells, two treasures
    board.clearChain();
    EXPECT_EQ(board.model.scorePreview, 0);
    EXPECT_EQ(board.model.chain.headRow, -1);
    EXPECT_EQ(board.model.chain.length, 0);
    EXPECT_EQ(board.model.chain.stars, 0);
    for (const auto& line : board.model.cells)
        for (const BoardCell& cell : line) {
            EXPECT_EQ(cell.flags & (InChain | Lit), 0);
            EXPECT_EQ(cell.linkRow, -1);
        }
}

// The end of a chain must have no link onward. A cell may bring an old one with it, so joining has
// to clear it and not rely on the cell being fresh.
TEST(MatchBoardEffects, AStaleLinkInANewEndDoesNotLengthenTheChain) {
    RecordingHost host;
    MatchBoard board(host);
    board.model = boardFromText(Meadow);
    // A slide path left a link behind in a cell that then joins the chain.
    board.model.at(0, 2).linkRow = 0;
    // This link points from (0,2) back to (0,0), the cell that will be the head.
    board.model.at(0, 2).linkCol = 0;
    for (const Touch touch : {press(0, 0), drag(0, 1), drag(0, 2)})
        ASSERT_TRUE(board.touchCell(touch.row, touch.col, touch.drag));
    // With the old link still in place the walk would go from (0,2) to (0,0) again and again, and
    // chainCells would stop at 101 cells instead of 3.
    EXPECT_EQ(chainCells(board.model).size(), 3u);
    // Cutting back to (0,1) must also work on a chain whose last cell once held such a link.
    ASSERT_TRUE(board.touchCell(0, 1, true));
    EXPECT_EQ(board.model.chain.length, 2);
    EXPECT_EQ(chainCells(board.model).size(), 2u);
}

// Keeps the credits and the collected hook in their order and drops redraws, sounds, effects and
// button changes. A search for the prefix from position 0 accepts it only at the start of a line,
// so "collapse off" is not taken for "collected".
std::vector<std::string> creditsAndHooks(const std::vector<std::string>& log) {
    std::vector<std::string> kept;
    for (const std::string& line : log)
        if (line.rfind("credit", 0) == 0 || line.rfind("magic", 0) == 0 || line.rfind("score", 0) == 0 ||
            line.rfind("collected", 0) == 0)
            kept.push_back(line);
    return kept;
}

// The game mode's hook must come last, when the credits and the score are already in, because it
// is told through done whether the requirement was met. The host here says that it was.
TEST(MatchBoardEffects, ACollectionCreditsTheWidgetsBeforeTellingTheGameMode) {
    RecordingHost host;
    host.requirementMet = true;
    MatchBoard board(host);
    board.model = boardFromText(Meadow);
    // The freeze marker shows up as "freeze" in the hook's line. The flag set below on one of the
    // three cells goes with the single magic point that the log expects.
    board.model.at(0, 1).sub = static_cast<uint8_t>(MarkerKind::Freeze);
    board.model.at(0, 2).flags |= Blue;
    for (const Touch touch : {press(0, 0), drag(0, 1), drag(0, 2)})
        ASSERT_TRUE(board.touchCell(touch.row, touch.col, touch.drag));
    host.log.clear();
    // The callback gives 0 every time, so the outcome is the same in each run.
    const CollectOutcome outcome = board.collectChain([] { return 0; });
    ASSERT_TRUE(outcome.collected);
    EXPECT_EQ(creditsAndHooks(host.log),
              (std::vector<std::string>{"credit 0x3", "magic 1", "score 3", "collected freeze done"}));
    EXPECT_EQ(board.tally.collectedByKind[0], 3);
    EXPECT_EQ(board.slide.speed, 8.0f);
    // The filtered list cannot show whether a redraw or a sound came after the hook, so the end of
    // the full log is checked too.
    EXPECT_EQ(host.log.back(), "collected freeze done");
    // The collected chain must not be valid any more, or it could be collected a second time.
    EXPECT_FALSE(board.isChainValid());

    host.log.clear();
    int frames = 0;
    // advanceSlide answers true once the tiles have come to rest. The limit of 20 frames ends the
    // loop if that never happens, and the check for "settled" then fails instead of the test
    // hanging.
    while (!board.advanceSlide(0.2f, [] { return 0; }) && frames < 20)
        ++frames;
    EXPECT_EQ(host.log.back(), "settled");
}

// Both searches must agree that the checkered board is stuck, but only hasNoMoves may play the
// sound, and only when there is no move left.
TEST(MatchBoardEffects, OnlyTheSpokenNoMoveSearchSoundsNoMoves) {
    RecordingHost host;
    MatchBoard board(host);
    board.model = boardFromText(Checkered);
    EXPECT_TRUE(board.hasNoMovesQuiet());
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(board.hasNoMoves());
    EXPECT_EQ(host.log, (std::vector<std::string>{"sound no moves"}));
    host.log.clear();
    // Turning the b tiles at (0,1) and (1,0) into type 0 joins them to the a at (0,0), which gives
    // a group of at least three and so a move.
    board.model.at(0, 1).type = 0;
    board.model.at(1, 0).type = 0;
    EXPECT_FALSE(board.hasNoMoves());
    EXPECT_TRUE(host.log.empty());
}

} // namespace
