/*
 * Checks the maze rules from the layout tables to the final score, mostly as parameterised suites:
 * a struct describes one row of inputs and wanted answers, a const array lists the rows, and one
 * TEST_P body runs for each of them. Plain TESTs cover edges that need a loop or a maze of their
 * own. Rounds come from makeMazeRound and draw on one shared game generator, while steering,
 * catching and ending are called directly with hand-made values. Directions are plain numbers
 * throughout: 0 up-left, 1 up-right, 2 down-right, 3 down-left.
 */
#include "MazeText.h"
#include "engine/Random.h"
#include "rules/MazeRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Wraps the game's global generator, so tests that use it share its state. A test that wants
// repeatable numbers must call seedGameRand first.
const RandomSource gameRandom = [] { return gameRand(); };

// Tries the four directions in order, so the result is sorted by direction and holds at most four
// cells. For a cell at the edge impNeighbour can name a place outside the grid, and isPathCell has
// to turn that down.
std::vector<MazeCell> pathNeighbours(const MazeCells& maze, const MazeCell cell) {
    std::vector<MazeCell> found;
    for (int direction = 0; direction < 4; ++direction)
        if (isPathCell(maze, impNeighbour(cell, direction)))
            found.push_back(impNeighbour(cell, direction));
    return found;
}

// One row of the layout table. Cells are written as row, then column, so {8, 1} is row 8, column
// 1.
struct LayoutCase {
    int layout;
    int pathCells;
    float sandRate;
    MazeCell imp, ghostA, ghostB;
};

class MazeLayouts : public testing::TestWithParam<LayoutCase> {};

// Compares the built-in layout data with the table, then checks rules that hold for each layout
// whatever its numbers are. Changing a layout's rows or settings means changing its row in
// LayoutCases too.
TEST_P(MazeLayouts, HoldTheirPathsAndStarts) {
    const LayoutCase& test = GetParam();
    const MazeLayout* const layout = mazeLayout(test.layout);
    // The fatal form is needed because the next line reads through the pointer.
    ASSERT_NE(layout, nullptr);
    const MazeCells maze = mazeFromRows(layout->rows);
    EXPECT_EQ(countPathCells(maze), test.pathCells);
    EXPECT_FLOAT_EQ(layout->settings.sandRate, test.sandRate);
    EXPECT_EQ(layout->settings.impStart, test.imp);
    EXPECT_EQ(layout->settings.ghostAStart, test.ghostA);
    EXPECT_EQ(layout->settings.ghostBStart, test.ghostB);
    // Both delays are the same in all the layouts, so they are written here and not in the table.
    EXPECT_FLOAT_EQ(layout->settings.ghostADelay, 0.5f);
    EXPECT_FLOAT_EQ(layout->settings.ghostBDelay, 0.0f);
    for (const MazeCell start : {test.imp, test.ghostA, test.ghostB}) {
        EXPECT_TRUE(isPathCell(maze, start)) << start.row << "," << start.col;
        // A start without an open neighbour would leave its figure with no step to take.
        EXPECT_FALSE(pathNeighbours(maze, start).empty()) << start.row << "," << start.col;
    }
    for (int row = 0; row < MazeSide; ++row)
        for (int col = 0; col < MazeSide; ++col) {
            const uint8_t flags = mazeCell(maze, row, col);
            // The flags are compared whole, not masked: freshly read rows must carry neither
            // diamonds nor ghost-only cells.
            EXPECT_TRUE(flags == MazePath || flags == MazeBlock) << row << "," << col;
            if (flags == MazePath) {
                // Catches a diamond cell that nobody could walk to. It looks at direct neighbours
                // only, so two separate groups of path cells would still pass.
                EXPECT_FALSE(pathNeighbours(maze, {row, col}).empty())
                    << "a lone path cell " << row << "," << col;
            }
        }
}

// Each path cell yields one diamond except the one the imp begins on, so layout 1 with its 48 path
// cells must give 47.
TEST_P(MazeLayouts, GrowADiamondOnEveryPathCellButTheImpsStart) {
    const LayoutCase& test = GetParam();
    seedGameRand(1);
    std::optional<MazeRound> round = makeMazeRound(test.layout, gameRandom);
    ASSERT_TRUE(round);
    // Asked before placeDiamonds runs: the number to go must follow from the path cells, not from
    // the diamonds already lying in the maze.
    EXPECT_EQ(diamondsToGo(*round), test.pathCells - 1);
    placeDiamonds(*round);
    // Masks the diamond bit, because a cell with a diamond may keep its other flags.
    const auto diamonds = std::count_if(round->maze.begin(), round->maze.end(),
                                        [](const uint8_t flags) { return (flags & MazeDiamond) != 0; });
    EXPECT_EQ(diamonds, test.pathCells - 1);
    // An exact match with MazePath shows that the start cell is still a path and has gained no
    // diamond bit.
    EXPECT_EQ(mazeCell(round->maze, test.imp.row, test.imp.col), MazePath);
}

// The columns are layout number, path cells, sand rate, imp start, ghost A start and ghost B
// start. The path count includes the imp's start cell.
const LayoutCase LayoutCases[] = {
    {1, 48, 0.03f, {8, 8}, {8, 1}, {1, 8}},  {2, 49, 0.026f, {8, 8}, {8, 1}, {1, 8}},
    {3, 46, 0.026f, {8, 8}, {8, 1}, {1, 8}}, {4, 68, 0.02f, {9, 9}, {9, 0}, {0, 9}},
    {5, 56, 0.02f, {8, 8}, {8, 1}, {1, 8}},  {6, 70, 0.02f, {9, 9}, {9, 0}, {0, 9}},
    {7, 68, 0.03f, {8, 8}, {8, 1}, {1, 8}},
};

// The lambda names the runs Layout1 to Layout7. Such names must be unique within the suite and may
// hold only letters, digits and underscores, which also binds the name fields of the tables below.
INSTANTIATE_TEST_SUITE_P(Maze, MazeLayouts, testing::ValuesIn(LayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return "Layout" + std::to_string(info.param.layout);
                         });

// A plain TEST can share the suite name, since the parameterised runs are registered under the
// prefix Maze/MazeLayouts.
TEST(MazeLayouts, OnlyNumbersOneToSevenAreLayouts) {
    // 0 and 8 lie just outside the valid range; -1 and 666 guard against a check that covers only
    // the nearest numbers.
    for (const int number : {-1, 0, 8, 666}) {
        EXPECT_EQ(mazeLayout(number), nullptr) << number;
        EXPECT_FALSE(makeMazeRound(number, gameRandom)) << number;
    }
}

// Callers may ask about neighbours without checking bounds first, so a read outside must give a
// block and a write outside must do nothing.
TEST(MazeCellRead, AnswersABlockOutsideTheMaze) {
    const MazeCells open = mazeFromText("g.........\n"
                                        "..........\n"
                                        "..........\n"
                                        "..........\n"
                                        "..........\n"
                                        "..........\n"
                                        "..........\n"
                                        "..........\n"
                                        "..........\n"
                                        ".........g\n");
    // Covers one step past each of the four sides, a corner where both indexes are negative, and
    // indexes far away on either axis.
    const MazeCell outside[] = {{-1, 0}, {0, -1}, {10, 9}, {9, 10}, {-1, -1}, {666, 3}, {3, -666}};
    for (const MazeCell cell : outside)
        EXPECT_EQ(mazeCell(open, cell.row, cell.col), MazeBlock) << cell.row << "," << cell.col;
    // Two reads inside show that the block answer is not simply given for everything; (9, 8)
    // stands right beside the ghost-only corner.
    EXPECT_EQ(mazeCell(open, 0, 0), MazeGhostOnly);
    EXPECT_EQ(mazeCell(open, 9, 8), MazePath);

    // Works on a copy so that the whole maze can be compared afterwards. A write that slipped into
    // some other cell would show up as well.
    MazeCells changed = open;
    changeMazeCell(changed, {10, 0}, MazeDiamond, 0);
    changeMazeCell(changed, {0, -1}, MazeDiamond, 0);
    EXPECT_EQ(changed, open) << "a change outside the maze is ignored";
}

// The imp stands on (5, 5), the pointer is read from the centre of his frame.
constexpr const char* UpRightClosed = "##########\n"
                                      "##########\n"
                                      "##########\n"
                                      "##########\n"
                                      "#####.####\n"
                                      "#####..###\n"
                                      "#####.####\n"
                                      "##########\n"
                                      "##########\n"
                                      "##########\n";
// Each of these mazes closes the neighbour that one direction leads to. From (5, 5) direction 0
// goes to (4, 5), 1 to (5, 4), 2 to (6, 5) and 3 to (5, 6), so here (5, 6) is the block.
constexpr const char* DownLeftClosed = "##########\n"
                                       "##########\n"
                                       "##########\n"
                                       "##########\n"
                                       "#####.####\n"
                                       "####..####\n"
                                       "#####.####\n"
                                       "##########\n"
                                       "##########\n"
                                       "##########\n";
constexpr const char* UpLeftClosed = "##########\n"
                                     "##########\n"
                                     "##########\n"
                                     "##########\n"
                                     "##########\n"
                                     "####...###\n"
                                     "#####.####\n"
                                     "##########\n"
                                     "##########\n"
                                     "##########\n";
constexpr const char* DownRightClosed = "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "#####.####\n"
                                        "####...###\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n";
// Blocks directions 0 and 1 together, leaving (5, 6) and (6, 5) open, to show what happens when
// the replacement turn is closed as well.
constexpr const char* UpRightAndUpLeftClosed = "##########\n"
                                               "##########\n"
                                               "##########\n"
                                               "##########\n"
                                               "##########\n"
                                               "#####..###\n"
                                               "#####.####\n"
                                               "##########\n"
                                               "##########\n"
                                               "##########\n";

// Stands for an empty optional in the tables. It cannot be mistaken for a direction, since those
// run from 0 to 3.
constexpr int None = -1;

// The arrow is the direction shown and the step the one walked. They are kept apart because a
// closed way can change or drop the step while the arrow still follows the pointer.
struct SteerCase {
    const char* name;
    const char* maze;
    int dx, dy; // the pointer from the imp's centre
    int arrow;
    int step;
    bool hurry;
};

class ImpSteering : public testing::TestWithParam<SteerCase> {};

TEST_P(ImpSteering, FollowsTheQuadrantTable) {
    const SteerCase& test = GetParam();
    const MazeCell cell{5, 5};
    const MazePixel position = impPlace(cell);
    // 20 and 25 lead from the imp's drawing place to his centre, and 16 comes off on both axes.
    // With dx 40 the pointer's x is therefore position.x + 44.
    const MazePixel pointer{position.x + 20 + test.dx - 16, position.y + 25 + test.dy - 16};
    const Steering steering = steerImp(mazeFromText(test.maze), cell, position, pointer);
    EXPECT_EQ(steering.arrow.value_or(None), test.arrow);
    EXPECT_EQ(steering.step.value_or(None), test.step);
    EXPECT_EQ(steering.hurry, test.hurry);
}

// In straight distance (17, -17) is about 24.04 from the centre and only turns the arrow, while
// (18, -18) at about 25.46 steps. An offset of 0 on either axis gives nothing at all. When the way
// is closed, the pointer's height over or under the diagonal picks a side turn, and it must exceed
// 25: (40, -65) is 65 - 40 = 25 above and stays, (40, -66) is 26 above and turns to 0. Hurry
// remains true even when no step results. The last row shows that no third direction is tried.
const SteerCase SteerCases[] = {
    {"LeftAboveStepsUpLeft", OpenAround, -40, -40, 0, 0, true},
    {"RightAboveStepsUpRight", OpenAround, 40, -40, 1, 1, true},
    {"RightBelowStepsDownRight", OpenAround, 40, 40, 2, 2, true},
    {"LeftBelowStepsDownLeft", OpenAround, -40, 40, 3, 3, true},
    {"InsideTheDeadZoneOnlyTurnsTheArrow", OpenAround, 17, -17, 1, None, false},
    {"JustOutsideTheDeadZoneSteps", OpenAround, 18, -18, 1, 1, true},
    {"DeadZoneStraightDown", OpenAround, -1, 24, 3, None, false},
    {"LevelWithTheCentreAcrossKeepsStill", OpenAround, 90, 0, None, None, false},
    {"LevelWithTheCentreUpKeepsStill", OpenAround, 0, -90, None, None, false},
    {"RightAboveClosedPointerWellAboveTurnsUpLeft", UpRightClosed, 40, -100, 1, 0, true},
    {"RightAboveClosedPointerWellBelowTurnsDownRight", UpRightClosed, 100, -40, 1, 2, true},
    {"RightAboveClosedPointerOnTheLineStays", UpRightClosed, 40, -40, 1, None, true},
    {"RightAboveClosedPointerJust25AboveStays", UpRightClosed, 40, -65, 1, None, true},
    {"RightAboveClosedPointer26AboveTurns", UpRightClosed, 40, -66, 1, 0, true},
    {"RightAboveClosedPointerJust25BelowStays", UpRightClosed, 65, -40, 1, None, true},
    {"RightAboveClosedPointer26BelowTurns", UpRightClosed, 66, -40, 1, 2, true},
    {"LeftBelowClosedPointerWellAboveTurnsUpLeft", DownLeftClosed, -100, 40, 3, 0, true},
    {"LeftBelowClosedPointerWellBelowTurnsDownRight", DownLeftClosed, -40, 100, 3, 2, true},
    {"LeftBelowClosedPointerOnTheLineStays", DownLeftClosed, -40, 40, 3, None, true},
    {"RightBelowClosedPointerWellAboveTurnsUpRight", DownRightClosed, 100, 40, 2, 1, true},
    {"RightBelowClosedPointerWellBelowTurnsDownLeft", DownRightClosed, 40, 100, 2, 3, true},
    {"RightBelowClosedPointerOnTheLineStays", DownRightClosed, 60, 60, 2, None, true},
    {"LeftAboveClosedPointerWellAboveTurnsUpRight", UpLeftClosed, -40, -100, 0, 1, true},
    {"LeftAboveClosedPointerWellBelowTurnsDownLeft", UpLeftClosed, -100, -40, 0, 3, true},
    {"LeftAboveClosedPointerOnTheLineStays", UpLeftClosed, -40, -40, 0, None, true},
    {"ClosedTurnClosedTooStays", UpRightAndUpLeftClosed, 40, -100, 1, None, true},
};

INSTANTIATE_TEST_SUITE_P(Maze, ImpSteering, testing::ValuesIn(SteerCases),
                         [](const testing::TestParamInfo<SteerCase>& info) {
                             return std::string(info.param.name);
                         });

// Directions 0 and 1 lead off the grid from the top left corner. The offset (-100, -40) would turn
// to direction 3, so that check also leans on (0, 1) being closed in layout 4.
TEST(ImpSteering, NeverStepsOutOfTheMaze) {
    const MazeCells maze = mazeFromRows(mazeLayout(4)->rows);
    const MazeCell corner{0, 0};
    const MazePixel position = impPlace(corner);
    for (const MazePixel offset : {MazePixel{-40, -100}, MazePixel{-100, -40}, MazePixel{40, -100}}) {
        const MazePixel pointer{position.x + 4 + offset.x, position.y + 9 + offset.y};
        EXPECT_FALSE(steerImp(maze, corner, position, pointer).step) << offset.x << "," << offset.y;
    }
    // The same sums with an offset of 40 on both axes: 4 + 40 and 9 + 40. This step stays inside,
    // so the refusals above are not due to the imp being stuck.
    const MazePixel downRight{position.x + 44, position.y + 49};
    EXPECT_EQ(steerImp(maze, corner, position, downRight).step, 2);
}

// Holds drawing places in pixels, not cells; the first two rows convert cells through impPlace and
// ghostPlace.
struct CatchCase {
    const char* name;
    MazePixel imp, ghost;
    bool caught;
};

class GhostCatch : public testing::TestWithParam<CatchCase> {};

TEST_P(GhostCatch, ComparesTheDrawingPlaces) {
    EXPECT_EQ(touches(GetParam().imp, GetParam().ghost), GetParam().caught);
}

// A catch needs a distance below 20 on both axes at once, in either direction: 19 counts, 20 does
// not, and (5, 25) fails on the second axis alone. The first row puts both figures on one cell, so
// the offset between their two place functions must stay under that limit.
const CatchCase CatchCases[] = {
    {"OnOneCellTheImpIsDrawnSixHigher", impPlace({4, 4}), ghostPlace({4, 4}), true},
    {"NeighbouringCellsAreApart", impPlace({4, 4}), ghostPlace({4, 5}), false},
    {"NineteenAcross", {100, 100}, {119, 100}, true},
    {"TwentyAcross", {100, 100}, {120, 100}, false},
    {"NineteenBackAndUp", {100, 100}, {81, 81}, true},
    {"TwentyUp", {100, 100}, {100, 80}, false},
    {"CloseAcrossButFarDown", {100, 100}, {105, 125}, false},
};

INSTANTIATE_TEST_SUITE_P(Maze, GhostCatch, testing::ValuesIn(CatchCases),
                         [](const testing::TestParamInfo<CatchCase>& info) {
                             return std::string(info.param.name);
                         });

// stopGlass is separate from the reason because the glass can stop while play still goes on.
struct EndCase {
    const char* name;
    bool timedOut, allCollected, takeRunning, caught;
    MazeEnd reason;
    bool stopGlass;
};

class MazeEndTests : public testing::TestWithParam<EndCase> {};

TEST_P(MazeEndTests, FirstMatchWins) {
    const EndCase& test = GetParam();
    const EndTest end = testMazeEnd(test.timedOut, test.allCollected, test.takeRunning, test.caught);
    EXPECT_EQ(end.reason, test.reason);
    EXPECT_EQ(end.stopGlass, test.stopGlass);
}

// Short names for the tables below. MazeEnd::None is called Playing here, as plain None is already
// the int for an empty optional.
constexpr MazeEnd Playing = MazeEnd::None;
constexpr MazeEnd Cleared = MazeEnd::Cleared;
constexpr MazeEnd TimeOut = MazeEnd::TimeOut;
constexpr MazeEnd Caught = MazeEnd::Caught;

// Time out comes before a cleared maze, and both come before a catch. A running take holds back
// the first two: the glass stops at once, but the reason stays Playing until the take is over. A
// catch does not wait for it.
const EndCase EndCases[] = {
    {"PlayGoesOn", false, false, false, false, Playing, false},
    {"GlassOut", true, false, false, false, TimeOut, true},
    {"GlassOutWaitsForTheTake", true, false, true, false, Playing, true},
    {"GlassOutBeatsACatch", true, false, false, true, TimeOut, true},
    {"GlassOutBeatsTheLastDiamond", true, true, false, false, TimeOut, true},
    {"AllTaken", false, true, false, false, Cleared, true},
    {"AllTakenWaitsForTheTake", false, true, true, false, Playing, true},
    {"AllTakenBeatsACatch", false, true, false, true, Cleared, true},
    {"CaughtAtOnce", false, false, false, true, Caught, true},
    {"CaughtDuringATake", false, false, true, true, Caught, true},
};

INSTANTIATE_TEST_SUITE_P(Maze, MazeEndTests, testing::ValuesIn(EndCases),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

// The expected results are listed as diamonds, level score, clear bonus and time bonus.
struct ResultCase {
    const char* name;
    MazeEnd reason;
    int collected;
    int glassPercent;
    MazeResults results;
};

class MazeResultRows : public testing::TestWithParam<ResultCase> {};

// Fills in a finished round by hand instead of playing it. Only the end reason, the collected
// count and the score matter to the expected rows.
TEST_P(MazeResultRows, PayTheClearAndTimeBonusesOnlyForAClearedMaze) {
    const ResultCase& test = GetParam();
    std::optional<MazeRound> round = makeMazeRound(1, gameRandom);
    ASSERT_TRUE(round);
    round->end = test.reason;
    round->collected = test.collected;
    // The collected count includes the imp's start cell, which pays nothing, hence the minus one:
    // 48 collected means 47 diamonds and 470 points.
    round->levelScore = DiamondPoints * (test.collected - 1);
    const MazeResults results = mazeResults(*round, test.glassPercent);
    EXPECT_EQ(results.diamonds, test.results.diamonds);
    EXPECT_EQ(results.levelScore, test.results.levelScore);
    EXPECT_EQ(results.clearBonus, test.results.clearBonus);
    EXPECT_EQ(results.timeBonus, test.results.timeBonus);
}

// The time bonus is ten points for each percent of the glass left: 37 percent run gives (100 - 37)
// * 10 = 630. At 130 percent it stops at 0 and does not turn negative. The other endings get
// neither bonus, however early they come.
const ResultCase ResultCases[] = {
    {"ClearedWithTheGlassAThirdRun", Cleared, 48, 37, {47, 470, 1000, 630}},
    {"ClearedAtOnce", Cleared, 48, 0, {47, 470, 1000, 1000}},
    {"ClearedAsTheGlassRanOut", Cleared, 48, 100, {47, 470, 1000, 0}},
    {"APercentBeyondTheGlassPaysNothing", Cleared, 48, 130, {47, 470, 1000, 0}},
    {"TimeOutPaysNoBonus", TimeOut, 30, 100, {29, 290, 0, 0}},
    {"CaughtAtOncePaysNoTimeBonus", Caught, 1, 2, {0, 0, 0, 0}},
    {"CaughtLatePaysOnlyTheDiamonds", Caught, 40, 60, {39, 390, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Maze, MazeResultRows, testing::ValuesIn(ResultCases),
                         [](const testing::TestParamInfo<ResultCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MazeResultRows, TheTimeBonusCountsUpByTens) {
    int counted = 0;
    int steps = 0;
    do {
        counted = nextCountedBonus(counted, 630);
        ++steps;
    } while (counted != 630 && steps < 1000);
    EXPECT_EQ(steps, 63);
    EXPECT_EQ(nextCountedBonus(0, 0), 0) << "no bonus ends the count at its first step";
    EXPECT_EQ(nextCountedBonus(1000, 1000), 1000);
}

// The value grows in proportion to the seconds passed and is cut down, not rounded: 47 * 0.99 is
// 46.53 and shows 46. After one second it stays at the full value.
TEST(MazeResultRows, RowsCountUpOverTheirFirstSecond) {
    EXPECT_EQ(shownRowValue(470, 0.0f), 0);
    EXPECT_EQ(shownRowValue(470, 0.5f), 235);
    EXPECT_EQ(shownRowValue(47, 0.99f), 46);
    EXPECT_EQ(shownRowValue(1000, 1.7f), 1000);
}

// Each pair holds the number of the first diamond in a row and that row's y; the rows lie 25
// pixels apart.
TEST(DiamondPile, FiveRowsEachStartingAtTheScrollsEdge) {
    const std::pair<int, int> rows[] = {{1, 118}, {22, 143}, {41, 168}, {55, 193}, {68, 218}};
    for (int n = 1; n <= 70; ++n) {
        // Searching from the back finds the last row that starts at or before n, so 40 belongs to
        // the row from 22 and 41 opens the next. The first row starts at 1, so a match is always
        // found.
        const auto row = std::find_if(std::rbegin(rows), std::rend(rows),
                                      [n](const std::pair<int, int>& start) { return start.first <= n; });
        const MazePixel place = pilePlace(n);
        EXPECT_EQ(place.y, row->second) << n;
        if (n > 1) {
            // Each place is checked against the one before it: 9 pixels further right, or back to
            // 30 when a row begins. Number 1 has no predecessor and is checked after the loop, as
            // it starts at 21 instead of 30.
            EXPECT_EQ(place.x, n == row->first ? 30 : pilePlace(n - 1).x + 9) << n;
        }
    }
    EXPECT_EQ(pilePlace(1).x, 21);
}

} // namespace
