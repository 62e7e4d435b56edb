/*
 * Tests the rules of a maze round, from one step of the imp or a ghost up to whole rounds played
 * without a screen. The small tests call the update functions directly on mazes written as text or
 * on numbered layouts. The larger ones advance playMazeStep frame by frame: a player function
 * works out a pointer from the round, playRound passes it in with the state of the sand glass,
 * settles the taken cells and gathers the results to check. Random numbers come either from the
 * game's generator, whose state is shared and has to be seeded before a round is made, or from a
 * CountedRandom with a fixed list.
 */
#include "MazeText.h"
#include "engine/Random.h"
#include "rules/MazeRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

const RandomSource gameRandom = [] { return gameRand(); };

// Hands out the given numbers in turn, the last one again and again, and counts the draws.
struct CountedRandom {
    std::vector<int32_t> numbers;
    int drawn = 0;
    // The source holds a pointer to this object, so the object has to outlive it and stay where it
    // is; numbers needs at least one entry.
    RandomSource source() {
        return [this] {
            // With {2, 0, 5} the draws give 2, 0, 5, 5, 5 and so on.
            const size_t at = std::min(static_cast<size_t>(drawn), numbers.size() - 1);
            ++drawn;
            return numbers[at];
        };
    }
};

// The pointer as the game reads it, placed from the imp's centre.
MazePixel pointerFrom(const MazeImpState& imp, const int dx, const int dy) {
    return {imp.position.x + 20 + dx - 16, imp.position.y + 25 + dy - 16};
}

// Indexed by direction. Each offset is diagonal, so direction 0, which takes the imp from row 5 to
// row 4, has its pointer 40 less on both axes.
constexpr std::array<MazePixel, 4> TowardDirection = {{{-40, -40}, {40, -40}, {40, 40}, {-40, 40}}};

MazePixel pointerToward(const MazeImpState& imp, const int direction) {
    const MazePixel offset = TowardDirection[static_cast<size_t>(direction)];
    return pointerFrom(imp, offset.x, offset.y);
}

int diamondsBeside(const MazeCells& maze, const MazeCell cell) {
    int count = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const MazeCell next = impNeighbour(cell, direction);
        // The comparison adds 0 or 1, whatever the value of the flag itself.
        count += (mazeCell(maze, next.row, next.col) & MazeDiamond) != 0;
    }
    return count;
}

// The first step of a shortest way to the nearest diamond, of those the one with the fewest diamonds
// beside it, so that none is left behind on its own; none when no diamond is left.
std::optional<int> wayToADiamond(const MazeCells& maze, const MazeCell from) {
    // A distance of -1 also marks a cell the search has not reached yet.
    struct Reached {
        int distance = -1;
        int firstStep = -1;
    };
    std::array<Reached, MazeSide * MazeSide> reached{};
    const auto at = [&reached](const MazeCell cell) -> Reached& {
        return reached[static_cast<size_t>(cell.row * MazeSide + cell.col)];
    };
    at(from).distance = 0;
    std::deque<MazeCell> queue{from};
    std::optional<MazeCell> best;
    while (!queue.empty()) {
        const MazeCell cell = queue.front();
        queue.pop_front();
        // The queue hands out cells in order of distance, so the first one farther off than the
        // best means that all equally near diamonds have been compared.
        if (best && at(cell).distance > at(*best).distance)
            break;
        // The start is left out, since it has no first step to return. The strict comparison keeps
        // the diamond found first when two have equally few beside them.
        if (at(cell).distance > 0 && (mazeCell(maze, cell.row, cell.col) & MazeDiamond) != 0 &&
            (!best || diamondsBeside(maze, cell) < diamondsBeside(maze, *best)))
            best = cell;
        for (int direction = 0; direction < 4; ++direction) {
            const MazeCell next = impNeighbour(cell, direction);
            if (!isPathCell(maze, next) || at(next).distance >= 0)
                continue;
            // Neighbours of the start record their own direction and later cells inherit it: going
            // 1 and then 2 from the start gives distance 2 and first step 1.
            at(next) = {at(cell).distance + 1, at(cell).distance == 0 ? direction : at(cell).firstStep};
            queue.push_back(next);
        }
    }
    if (!best)
        return std::nullopt;
    return at(*best).firstStep;
}

// The pointer of a player who heads for the nearest diamond, or rests it on the imp.
MazePixel chasingPointer(const MazeRound& round) {
    // Worked out anew each frame from the imp's cell. A change of pointer in the middle of a step
    // does no harm, because a step cannot turn.
    const std::optional<int> way = wayToADiamond(round.maze, round.imp.cell);
    return way ? pointerToward(round.imp, *way) : pointerFrom(round.imp, 0, 0);
}

MazePixel restingPointer(const MazeRound& round) {
    return pointerFrom(round.imp, 0, 0);
}

// The sand glass as the round sees it: it runs out at the layout's rate until it is stopped.
struct Glass {
    float rate = 0.0f;
    float level = 0.0f;
    bool stopped = false;
    int percent = 0;
    void update(const float timeStep) {
        if (!stopped)
            level = std::min(level + rate * timeStep, 1.0f);
    }
    bool timedOut() const { return level >= 1.0f; }
    void stop() {
        stopped = true;
        // Set on stopping and 0 until then, so the results have to be read after the stop. The
        // fraction is cut off: a level of 0.375 gives 37.
        percent = static_cast<int>(level * 100.0f);
    }
};

// A power of two, which a float holds exactly, so multiplying it by a frame count adds no rounding
// error to the times compared below.
constexpr float Frame = 1.0f / 64.0f;

struct RoundRun {
    MazeEnd reason = MazeEnd::None;
    int frames = 0; // played, the last one ending the round
    // Index from 0 of the frame that took the last diamond, or -1 if some were left. As frames is
    // a count, frames - 1 - lastTakeFrame is the number of frames played after that take.
    int lastTakeFrame = -1;
    MazeResults results;
};

using Player = MazePixel (*)(const MazeRound&);

// Plays a round frame by frame as its screen does, the scene settling the taken cells after each step.
RoundRun playRound(MazeRound& round, Glass& glass, const Player player,
                   const bool glassOutAfterLastTake = false) {
    RoundRun run;
    // 7680 frames, or 120 seconds of play. A round that has not ended by then keeps the reason
    // None, which the callers check for.
    constexpr int MostFrames = 64 * 120;
    for (; run.frames < MostFrames && run.reason == MazeEnd::None; ++run.frames) {
        // The glass moves first, so a glass that fills up in this frame is seen by this frame's
        // step.
        glass.update(Frame);
        const PlayStep step = playMazeStep(round, {Frame, player(round), glass.timedOut()}, gameRandom);
        if (step.stopGlass)
            glass.stop();
        // The glass is filled after the step, so the round learns of it in the next frame, while
        // the last take is still running.
        if (step.taken && step.taken->toGo == 0) {
            run.lastTakeFrame = run.frames;
            if (glassOutAfterLastTake)
                glass.level = 1.0f;
        }
        settleTakenCells(round);
        run.reason = step.ended;
    }
    run.results = mazeResults(round, glass.percent);
    return run;
}

// Seeding comes first because making the round may already draw numbers, and play goes on from the
// state left here: the same layout and seed replay the same round. The result of makeMazeRound is
// dereferenced unchecked, so the layout has to exist.
MazeRound readyRound(const int layout, const uint32_t seed) {
    seedGameRand(seed);
    MazeRound round = *makeMazeRound(layout, gameRandom);
    placeDiamonds(round);
    return round;
}

// The ghosts wait out of the imp's way for the whole round.
void holdGhostsBack(MazeRound& round) {
    for (MazeGhostState* const ghost : {&round.ghostA, &round.ghostB}) {
        // The delay outlasts the 120 seconds playRound allows, and the position lies far from any
        // the imp can reach, so that no touch is found.
        ghost->startDelay = 1.0e9f;
        ghost->position = {-1000, -1000};
    }
}

struct QuarterCase {
    const char* name;
    float timeStep;
    // Counted from 1, without the update that starts the step.
    int takenOnWalkingUpdate;
};

class DiamondTake : public testing::TestWithParam<QuarterCase> {};

TEST_P(DiamondTake, HappensAQuarterIntoTheCellAndTheStepCannotTurn) {
    const QuarterCase& test = GetParam();
    MazeCells maze = mazeFromText(OpenAround);
    changeMazeCell(maze, {4, 5}, MazeDiamond, 0);
    MazeImpState imp = makeMazeImp({5, 5});
    // The first update only begins the step: the speed is still the starting speed, whatever the
    // time step.
    ASSERT_EQ(updateMazeImp(imp, maze, pointerToward(imp, 0), test.timeStep).stepStarted, 0);
    EXPECT_FLOAT_EQ(imp.speed, ImpStartSpeed);
    int update = 0;
    std::optional<int> takenOn;
    // The limit ends the loop even if the imp never arrives.
    while (imp.walking && update < 100) {
        ++update;
        const float before = imp.progress;
        const ImpUpdate result = updateMazeImp(imp, maze, pointerToward(imp, 2), test.timeStep);
        if (result.taken) {
            EXPECT_EQ(*result.taken, (MazeCell{4, 5}));
            // Progress had not passed the mark before this update, so the take comes on the first
            // update that crosses it, not on a later one.
            EXPECT_LE(before, DiamondTakeProgress);
            takenOn = update;
        }
        EXPECT_EQ(imp.direction, 0) << "a step cannot turn";
    }
    EXPECT_EQ(takenOn, test.takenOnWalkingUpdate);
    EXPECT_EQ(imp.cell, (MazeCell{4, 5}));
    EXPECT_EQ(mazeCell(maze, 4, 5), MazePath | MazeTaken);
    EXPECT_EQ(updateMazeImp(imp, maze, pointerToward(imp, 2), test.timeStep).stepStarted, 2)
        << "standing again, he follows the pointer";
}

// The walking times up to the take are 0.12, 0.15, 0.2 and 0.2 seconds. One update less would be
// 0.1 seconds or under, so the take follows the time walked, rounded up to a whole update.
const QuarterCase QuarterCases[] = {
    {"SmallFrames", 0.02f, 6},
    {"TwentyFramesASecond", 0.05f, 3},
    {"TenFramesASecond", 0.1f, 2},
    {"FiveFramesASecond", 0.2f, 1},
};

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Maze, DiamondTake, testing::ValuesIn(QuarterCases),
                         [](const testing::TestParamInfo<QuarterCase>& info) {
                             return std::string(info.param.name);
                         });

// The end of a range is exclusive: a range from 4 to 6 shows frames 4 and 5, and an end equal to
// the frame count is still within the sheet.
TEST(FigureFrames, EveryStepShowsTwoFramesOfItsSheet) {
    const struct {
        const char* figure;
        const std::array<FrameRange, 4>& ranges;
        int32_t frameCount;
    } sheets[] = {{"imp", ImpWalkFrames, ImpFrameCount}, {"ghost", GhostWalkFrames, GhostFrameCount}};
    for (const auto& sheet : sheets)
        for (const FrameRange& range : sheet.ranges) {
            EXPECT_EQ(range.end - range.first, 2) << sheet.figure << " from " << range.first;
            EXPECT_GE(range.first, 0) << sheet.figure;
            EXPECT_LE(range.end, sheet.frameCount) << sheet.figure << " from " << range.first;
        }
    for (int direction = 0; direction < 4; ++direction)
        EXPECT_EQ(ImpStandFrames[static_cast<size_t>(direction)] + 1,
                  ImpWalkFrames[static_cast<size_t>(direction)].first)
            << "the imp walks on from where he stands, direction " << direction;
}

TEST(ImpWalk, SpeedsUpToItsTopSpeed) {
    MazeCells maze = mazeFromRows(mazeLayout(1)->rows);
    MazeImpState imp = makeMazeImp({8, 8});
    updateMazeImp(imp, maze, pointerToward(imp, 0), 0.1f);
    updateMazeImp(imp, maze, pointerToward(imp, 0), 0.1f);
    EXPECT_FLOAT_EQ(imp.speed, 2.3f);
    // A whole second is more than the step needs. The speed stops at its limit and the imp stands
    // one cell on, without running into a second cell.
    updateMazeImp(imp, maze, pointerToward(imp, 0), 1.0f);
    EXPECT_FLOAT_EQ(imp.speed, ImpTopSpeed);
    EXPECT_TRUE(!imp.walking);
    EXPECT_EQ(imp.cell, (MazeCell{7, 8}));
}

struct DelayCase {
    const char* name;
    float timeStep;
    int ghostAFirstFrame;
};

class GhostDelays : public testing::TestWithParam<DelayCase> {};

TEST_P(GhostDelays, GhostAStartsHalfASecondAfterGhostB) {
    const DelayCase& test = GetParam();
    MazeRound round = readyRound(1, 5);
    int frame = 0;
    std::optional<int> startA, startB;
    while (frame < 100 && !startA) {
        ++frame;
        const PlayStep step = playMazeStep(round, {test.timeStep, restingPointer(round), false}, gameRandom);
        if (step.ghostB.stepStarted && !startB)
            startB = frame;
        if (step.ghostA.stepStarted)
            startA = frame;
        if (!startA) {
            EXPECT_EQ(round.ghostA.position, ghostPlace({8, 1}));
        }
    }
    EXPECT_EQ(startB, 1);
    EXPECT_EQ(startA, test.ghostAFirstFrame);
    EXPECT_FLOAT_EQ(static_cast<float>(*startA) * test.timeStep, 0.5f);
}

const DelayCase DelayCases[] = {
    {"SixteenFramesASecond", 0.0625f, 8},
    {"EightFramesASecond", 0.125f, 4},
    {"FourFramesASecond", 0.25f, 2},
};

INSTANTIATE_TEST_SUITE_P(Maze, GhostDelays, testing::ValuesIn(DelayCases),
                         [](const testing::TestParamInfo<DelayCase>& info) {
                             return std::string(info.param.name);
                         });

// Row 4 is open from column 2 to 7, so a ghost has to turn at both ends and nowhere between.
constexpr const char* Corridor = "##########\n"
                                 "##########\n"
                                 "##########\n"
                                 "##########\n"
                                 "##......##\n"
                                 "##########\n"
                                 "##########\n"
                                 "##########\n"
                                 "##########\n"
                                 "##########\n";
// Four arms of two cells meet at {4, 4}, each closed at its end, so both the choice at a crossing
// and the turn at a dead end come up.
constexpr const char* Crossing = "##########\n"
                                 "##########\n"
                                 "####.#####\n"
                                 "####.#####\n"
                                 "##.....###\n"
                                 "####.#####\n"
                                 "####.#####\n"
                                 "##########\n"
                                 "##########\n"
                                 "##########\n";

struct WalkCase {
    const char* name;
    int layout; // 0: the maze below
    // Read only when layout is 0, and null otherwise.
    const char* maze;
    MazeCell start;
};

class GhostWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(GhostWalk, NeverTurnsBackButAtADeadEnd) {
    const WalkCase& test = GetParam();
    const MazeCells maze =
        test.layout > 0 ? mazeFromRows(mazeLayout(test.layout)->rows) : mazeFromText(test.maze);
    for (const uint32_t seed : {1u, 77u, 4242u}) {
        seedGameRand(seed);
        MazeGhostState ghost = makeMazeGhost(test.start, GhostSpeed, 0.0f);
        startMazeGhost(ghost, maze, gameRandom);
        ASSERT_FALSE(ghost.previousDirection < 0);
        int deadEnds = 0, steps = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            // The copy keeps the cell and the last direction from before the update, which are
            // what the new step has to be judged against.
            const MazeGhostState before = ghost;
            const GhostUpdate update = updateMazeGhost(ghost, maze, 0.05f, gameRandom);
            ASSERT_TRUE(isPathCell(maze, ghost.cell)) << "seed " << seed << " frame " << frame;
            // Frames that begin no step are passed over, and so is a step that comes straight out
            // of the wait.
            if (!update.stepStarted || before.waiting)
                continue;
            ++steps;
            std::vector<int> ways;
            for (int direction = 0; direction < 4; ++direction)
                if (isPathCell(maze, ghostNeighbour(before.cell, direction)))
                    ways.push_back(direction);
            ASSERT_NE(std::find(ways.begin(), ways.end(), *update.stepStarted), ways.end());
            // With a single way out, turning back is the only move, so the rule below does not
            // apply.
            if (ways.size() == 1) {
                ++deadEnds;
                continue;
            }
            EXPECT_NE(*update.stepStarted, reverseDirection(before.previousDirection))
                << "seed " << seed << " at " << before.cell.row << "," << before.cell.col;
        }
        // Guards against an empty pass: a ghost that hardly moved in these 150 seconds would break
        // no rule either.
        EXPECT_GT(steps, 20);
        // Only the two mazes above are known to have dead ends, so the layouts are not asked for
        // one.
        if (test.layout == 0) {
            EXPECT_GT(deadEnds, 0) << "seed " << seed;
        }
    }
}

const WalkCase WalkCases[] = {
    {"ToAndFroInACorridor", 0, Corridor, {4, 4}}, {"OnThroughACrossing", 0, Crossing, {4, 4}},
    {"Layout1FromGhostA", 1, nullptr, {8, 1}},    {"Layout2FromGhostB", 2, nullptr, {1, 8}},
    {"Layout3FromGhostA", 3, nullptr, {8, 1}},    {"Layout4FromGhostA", 4, nullptr, {9, 0}},
    {"Layout5FromGhostB", 5, nullptr, {1, 8}},    {"Layout6FromGhostB", 6, nullptr, {0, 9}},
    {"Layout7FromGhostA", 7, nullptr, {8, 1}},
};

INSTANTIATE_TEST_SUITE_P(Maze, GhostWalk, testing::ValuesIn(WalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                             return std::string(info.param.name);
                         });

// Direction 3 leads from {5, 5} to the ghost-only cell, the one way out. The draws 0, 1 and 2 hit
// walls and the fourth opens it. Once back, the ghost may not enter that cell again and has
// nowhere to go.
TEST(GhostWalk, AGhostOnlyCellIsAFirstStepOnly) {
    const MazeCells maze = mazeFromText("##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "#####.g###\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n");
    CountedRandom random{{0, 1, 2, 3}};
    MazeGhostState ghost = makeMazeGhost({5, 5}, GhostSpeed, 0.0f);
    startMazeGhost(ghost, maze, random.source());
    EXPECT_EQ(ghost.direction, 3);
    EXPECT_EQ(random.drawn, 4);
    for (int frame = 0; frame < 200; ++frame)
        updateMazeGhost(ghost, maze, 0.05f, random.source());
    EXPECT_EQ(ghost.cell, (MazeCell{5, 5})) << "back from the ghost-only cell";
    EXPECT_FALSE(ghost.moving) << "with no path on, the ghost waits instead of drawing for ever";
    EXPECT_EQ(random.drawn, 4) << "the dead end's way back needs no draw";
}

// The cell is walled in on all sides, so there is no direction worth drawing for, and the ghost
// must neither draw nor move.
TEST(GhostWalk, AGhostWithNoWayOutStaysWithoutDrawing) {
    const MazeCells maze = mazeFromText("##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "#####.####\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n"
                                        "##########\n");
    CountedRandom random{{0}};
    MazeGhostState ghost = makeMazeGhost({5, 5}, GhostSpeed, 0.0f);
    startMazeGhost(ghost, maze, random.source());
    for (int frame = 0; frame < 50; ++frame)
        EXPECT_FALSE(updateMazeGhost(ghost, maze, 0.05f, random.source()).stepStarted);
    EXPECT_EQ(random.drawn, 0);
    EXPECT_EQ(ghost.position, ghostPlace({5, 5}));
}

TEST(GhostDirections, DrawsAreBounded) {
    CountedRandom never{{0}};
    // Every draw gives the closed direction 0. Once the allowed draws are used up, the open
    // direction is returned without having been drawn.
    EXPECT_EQ(drawOpenDirection({false, false, true, false}, never.source()), 2);
    EXPECT_EQ(never.drawn, GhostDirectionDraws);

    CountedRandom none{{0}};
    EXPECT_EQ(drawOpenDirection({false, false, false, false}, none.source()), -1);
    EXPECT_EQ(none.drawn, 0);

    // 2 and 0 are closed; 5 is taken modulo 4 and gives 1, which is open.
    CountedRandom third{{2, 0, 5}};
    EXPECT_EQ(drawOpenDirection({false, true, false, false}, third.source()), 1);
    EXPECT_EQ(third.drawn, 3);
}

// Drawing until an open direction comes up, as long as it takes.
int drawUntilOpen(const std::array<bool, 4>& open) {
    // The limit keeps a pattern that never opens from hanging the test.
    for (int draw = 0; draw < 100000; ++draw) {
        const int direction = gameRand() % 4;
        if (open[static_cast<size_t>(direction)])
            return direction;
    }
    return -1;
}

TEST(GhostDirections, TheBoundNeverCutsTheGamesOwnDraws) {
    // The directions come from the generator's low 18 bits of state, so these seeds cover all of them.
    constexpr uint32_t States = 1u << 18;
    // Each bit opens one direction, so 5 opens 0 and 2. The pattern 0 is left out, as no draw
    // could ever succeed.
    for (int ways = 1; ways < 16; ++ways) {
        const std::array<bool, 4> open = {(ways & 1) != 0, (ways & 2) != 0, (ways & 4) != 0, (ways & 8) != 0};
        int differences = 0;
        for (uint32_t state = 0; state < States; ++state) {
            seedGameRand(state);
            const int unbounded = drawUntilOpen(open);
            // Comparing the number that follows shows that both ways used up equally many draws,
            // not just that they chose the same direction.
            const int32_t nextUnbounded = gameRand();
            seedGameRand(state);
            const int bounded = drawOpenDirection(open, gameRandom);
            // Counted here and checked once for each pattern, so a failure gives one message
            // instead of up to 262144.
            differences += bounded != unbounded || gameRand() != nextUnbounded;
        }
        EXPECT_EQ(differences, 0) << "open directions " << ways;
    }
}

TEST(DiamondSparkles, TwoDrawsEveryTenthOfASecondPickTheCell) {
    const struct {
        int32_t row, col;
        bool sparkles;
    } cases[] = {{3, 4, true}, {0, 0, false}, {8, 8, false}};
    for (const auto& test : cases) {
        MazeRound round = readyRound(1, 3);
        // The first two numbers name the row and column; the 0 would serve any draw after them.
        CountedRandom random{{test.row, test.col, 0}};
        std::vector<std::optional<MazePixel>> sparkles;
        for (int frame = 0; frame < 3; ++frame)
            sparkles.push_back(
                playMazeStep(round, {0.05f, restingPointer(round), false}, random.source()).sparkle);
        EXPECT_FALSE(sparkles[0]);
        EXPECT_FALSE(sparkles[1]) << "a tenth of a second is not yet past";
        EXPECT_EQ(sparkles[2].has_value(), test.sparkles) << test.row << "," << test.col;
        if (test.sparkles) {
            EXPECT_EQ(*sparkles[2], (MazePixel{359, 237}));
        }
        // Both draws belong to the third frame, at 0.15 seconds. The same number is used when the
        // cell has nothing to sparkle, and the ghosts take none from this source here.
        EXPECT_EQ(random.drawn, 2);
    }
}

TEST(TakeAnimation, StepsATenthOfASecondAndACutShortTakeEndsOnThePile) {
    MazeRound round = readyRound(1, 9);
    holdGhostsBack(round);
    std::optional<DiamondTaken> first;
    for (int frame = 0; frame < 200 && !first; ++frame)
        first = playMazeStep(round, {Frame, chasingPointer(round), false}, gameRandom).taken;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->finished);
    EXPECT_EQ(first->toGo, 46);
    EXPECT_EQ(round.levelScore, 10);

    std::vector<TakenDraw> draws = settleTakenCells(round);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].cell, first->cell);
    EXPECT_EQ(draws[0].step, 3);
    EXPECT_EQ(draws[0].pileCount, 2);
    // Settling hands out each change once, so a second call without a step between has nothing to
    // draw.
    EXPECT_TRUE(settleTakenCells(round).empty());

    std::vector<int> stepsDrawn, framesDrawn;
    for (int frame = 1; frame <= 40; ++frame) {
        playMazeStep(round, {Frame, restingPointer(round), false}, gameRandom);
        for (const TakenDraw& draw : settleTakenCells(round)) {
            EXPECT_EQ(draw.cell, first->cell);
            stepsDrawn.push_back(draw.step);
            framesDrawn.push_back(frame);
        }
    }
    EXPECT_EQ(stepsDrawn, (std::vector<int>{2, 1}));
    // Six frames are 0.094 seconds and seven are 0.109. The count starts again from zero after
    // each step: if the rest were carried over, the second step would come at frame 13, or 0.203
    // seconds.
    EXPECT_EQ(framesDrawn, (std::vector<int>{7, 14})) << "each step waits for the first frame past a tenth";
    EXPECT_EQ(round.take.step, TakeIdle);

    // The same round again, now with steps of 0.4 seconds, so that the imp reaches his second
    // diamond while the first is still being taken.
    round = readyRound(1, 9);
    holdGhostsBack(round);
    std::vector<DiamondTaken> takes;
    for (int frame = 0; frame < 400 && takes.size() < 2; ++frame) {
        const PlayStep step = playMazeStep(round, {0.4f, chasingPointer(round), false}, gameRandom);
        if (step.taken)
            takes.push_back(*step.taken);
        // The loop ends with the second take, so draws is left holding the cells settled in that
        // very frame: the new one at step 3 and the cut short one at TakeIdle.
        draws = settleTakenCells(round);
    }
    ASSERT_EQ(takes.size(), 2u);
    ASSERT_TRUE(takes[1].finished) << "at a slow frame rate the next diamond comes before the take ends";
    EXPECT_EQ(takes[1].finished->cell, takes[0].cell);
    EXPECT_EQ(takes[1].finished->pileCount, 2);
    ASSERT_EQ(draws.size(), 2u);
    for (const TakenDraw& draw : draws)
        EXPECT_EQ(draw.step, draw.cell == takes[1].cell ? 3 : TakeIdle);
}

class WholeRound : public testing::TestWithParam<int> {};

TEST_P(WholeRound, APlayerHeadingForTheNearestDiamondClearsTheMaze) {
    const int layout = GetParam();
    MazeRound round = readyRound(layout, 11);
    holdGhostsBack(round);
    Glass glass{round.settings.sandRate};
    const RoundRun run = playRound(round, glass, chasingPointer);
    ASSERT_EQ(run.reason, MazeEnd::Cleared) << diamondsToGo(round) << " to go";
    EXPECT_EQ(diamondsToGo(round), 0);
    // One path cell holds no diamond. In layout 1, where 46 are left after the first take, that
    // makes 47 diamonds on 48 path cells and a score of 470.
    EXPECT_EQ(run.results.diamonds, round.pathCells - 1);
    EXPECT_EQ(run.results.levelScore, 10 * (round.pathCells - 1));
    EXPECT_EQ(run.results.clearBonus, ClearBonusPoints);
    EXPECT_TRUE(glass.stopped);
    EXPECT_GT(run.results.timeBonus, 0);
    EXPECT_EQ(run.results.timeBonus, (100 - glass.percent) * 10);
    // 0.2 seconds are 12.8 frames, cut to 12, so the round has to end within 15 frames of the last
    // take.
    EXPECT_LE(run.frames - 1 - run.lastTakeFrame, static_cast<int>(0.2f / Frame) + 3)
        << "the last take ends first";
}

// The end of Range is exclusive, hence the 1 added to include the last layout.
INSTANTIATE_TEST_SUITE_P(Maze, WholeRound, testing::Range(1, MazeLayoutCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Layout" + std::to_string(info.param);
                         });

TEST(WholeRound, AnImpWhoStandsStillIsCaughtAndEarnsNoTimeBonus) {
    MazeRound round = readyRound(1, 2);
    Glass glass{round.settings.sandRate};
    const RoundRun run = playRound(round, glass, restingPointer);
    ASSERT_EQ(run.reason, MazeEnd::Caught);
    EXPECT_TRUE(touches(round.imp.position, round.ghostA.position) ||
                touches(round.imp.position, round.ghostB.position));
    EXPECT_TRUE(glass.stopped);
    // The glass was stopped before it was full, so it was the ghost and not the time that ended
    // the round.
    EXPECT_LT(glass.percent, 100);
    EXPECT_EQ(run.results.diamonds, 0);
    EXPECT_EQ(run.results.timeBonus, 0);
    EXPECT_EQ(run.results.clearBonus, 0);
}

TEST(WholeRound, TheGlassRunsOutOnAnIdleImp) {
    MazeRound round = readyRound(1, 2);
    holdGhostsBack(round);
    Glass glass{round.settings.sandRate};
    const RoundRun run = playRound(round, glass, restingPointer);
    ASSERT_EQ(run.reason, MazeEnd::TimeOut);
    // At a rate of 0.03 the glass fills in 33.3 seconds, about 2134 frames; the tolerance allows
    // some 6 frames either way.
    EXPECT_NEAR(static_cast<float>(run.frames) * Frame, 1.0f / 0.03f, 0.1f);
    EXPECT_EQ(run.results.timeBonus, 0);
    EXPECT_EQ(run.results.clearBonus, 0);
}

// The round waits for the last take to end, and a glass that fills during that wait counts as a
// timeout even though no diamond is left. Both bonuses are lost.
TEST(WholeRound, TheGlassRunningOutDuringTheLastTakeIsATimeOut) {
    MazeRound round = readyRound(3, 4);
    holdGhostsBack(round);
    Glass glass{round.settings.sandRate};
    const RoundRun run = playRound(round, glass, chasingPointer, true);
    ASSERT_EQ(run.reason, MazeEnd::TimeOut);
    EXPECT_EQ(run.results.diamonds, round.pathCells - 1) << "every diamond was taken";
    EXPECT_EQ(run.results.clearBonus, 0);
    EXPECT_EQ(run.results.timeBonus, 0);
    // Between 13 and 15 frames pass the two checks: 13 are 0.203 seconds and 16 would be 0.25.
    const float afterLastTake = static_cast<float>(run.frames - 1 - run.lastTakeFrame) * Frame;
    EXPECT_GT(afterLastTake, 0.2f);
    EXPECT_LE(afterLastTake, 0.2f + 3 * Frame);
}

TEST(WholeRound, APlayerAgainstTheGhostsReachesAnEnd) {
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // The seed is also the layout number, so each seed in the list has to be an existing
        // layout.
        MazeRound round = readyRound(static_cast<int>(seed), seed);
        Glass glass{round.settings.sandRate};
        const RoundRun run = playRound(round, glass, chasingPointer);
        ASSERT_NE(run.reason, MazeEnd::None) << "seed " << seed;
        EXPECT_TRUE(glass.stopped);
        // The round's own count runs one ahead of the diamonds taken.
        EXPECT_EQ(run.results.diamonds, round.collected - 1);
        EXPECT_EQ(run.results.levelScore, 10 * run.results.diamonds);
        const bool cleared = run.reason == MazeEnd::Cleared;
        // This holds for the seeds chosen here, not for every round: as the test before shows, a
        // round can also time out with no diamond left. Keep that in mind when changing the seeds.
        EXPECT_EQ(cleared, diamondsToGo(round) == 0) << "seed " << seed;
        EXPECT_EQ(run.results.clearBonus, cleared ? ClearBonusPoints : 0);
        if (!cleared) {
            EXPECT_EQ(run.results.timeBonus, 0);
        }
        if (run.reason == MazeEnd::Caught) {
            EXPECT_TRUE(touches(round.imp.position, round.ghostA.position) ||
                        touches(round.imp.position, round.ghostB.position));
        }
    }
}

} // namespace
