/*
 * Runs the play of the maze bonus round and reports what the screen has to show. A round comes
 * from makeMazeRound, gets its diamonds from placeDiamonds and then advances by one playMazeStep
 * per frame. Play steps put the MazeTaken mark on cells that need repainting, and settleTakenCells
 * collects and clears those marks. That call also ends a take after its last step, so it belongs
 * between play steps: while a take runs, a cleared or timed-out round does not end.
 */
#include "rules/MazeRound.h"

#include <algorithm>

namespace {

void advanceTake(MazeRound& round, const float timeStep) {
    TakeAnimation& take = round.take;
    // Step 1 is not counted down here; it ends once settleTakenCells has handed it out for
    // drawing.
    if (take.step != 3 && take.step != 2)
        return;
    take.timer += timeStep;
    if (take.timer <= TakeStepTime)
        return;
    changeMazeCell(round.maze, take.cell, MazeTaken, 0);
    --take.step;
    take.timer = 0.0f;
}

std::optional<MazePixel> sparkleDiamond(MazeRound& round, const float timeStep, const RandomSource& random) {
    round.sparkleTimer += timeStep;
    if (round.sparkleTimer <= DiamondSparkleTime)
        return std::nullopt;
    round.sparkleTimer = 0.0f;
    const int32_t row = random() % MazeSide;
    const int32_t col = random() % MazeSide;
    // A draw that hits a cell without a diamond is not repeated, so sparkles grow rarer as the
    // maze empties.
    if ((mazeCell(round.maze, row, col) & MazeDiamond) == 0)
        return std::nullopt;
    return diamondSparklePlace({row, col});
}

bool impCaught(const MazeRound& round) {
    return touches(round.imp.position, round.ghostA.position) ||
           touches(round.imp.position, round.ghostB.position);
}

DiamondTaken takeDiamond(MazeRound& round, const MazeCell cell) {
    DiamondTaken taken;
    taken.cell = cell;
    round.levelScore += DiamondPoints;
    // Must come before the count goes up and round.take is overwritten: with 5 collected, the
    // cut-short take belongs on pile place 5 and the new one counts as 6.
    taken.finished = finishTake(round);
    ++round.collected;
    taken.toGo = diamondsToGo(round);
    round.take = {cell, 3, 0.0f};
    return taken;
}

} // namespace

std::optional<MazeRound> makeMazeRound(const int32_t layout, const RandomSource& random) {
    const MazeLayout* const stored = mazeLayout(layout);
    if (stored == nullptr)
        return std::nullopt;
    MazeRound round;
    round.layout = layout;
    round.settings = stored->settings;
    round.maze = mazeFromRows(stored->rows);
    round.pathCells = countPathCells(round.maze);
    round.imp = makeMazeImp(round.settings.impStart);
    round.ghostA = makeMazeGhost(round.settings.ghostAStart, GhostSpeed, round.settings.ghostADelay);
    round.ghostB = makeMazeGhost(round.settings.ghostBStart, GhostSpeed, round.settings.ghostBDelay);
    startMazeGhost(round.ghostA, round.maze, random);
    startMazeGhost(round.ghostB, round.maze, random);
    return round;
}

void placeDiamonds(MazeRound& round) {
    // The start cell gets no diamond because collected already begins at 1 for it: 50 path cells
    // hold 49 diamonds, and 1 + 49 reaches pathCells.
    for (int32_t row = 0; row < MazeSide; ++row)
        for (int32_t col = 0; col < MazeSide; ++col)
            if (isPathCell(round.maze, {row, col}) && !(MazeCell{row, col} == round.settings.impStart))
                changeMazeCell(round.maze, {row, col}, MazeDiamond, 0);
}

int32_t diamondsToGo(const MazeRound& round) {
    return round.pathCells - round.collected;
}

EndTest testMazeEnd(const bool glassTimedOut, const bool allCollected, const bool takeRunning,
                    const bool caught) {
    // The order ranks the ends: time before a clear, a clear before a catch. While a take runs,
    // the first two give no reason yet, but they stop the glass and keep a touching ghost from
    // ending play.
    if (glassTimedOut)
        return {takeRunning ? MazeEnd::None : MazeEnd::TimeOut, true};
    if (allCollected)
        return {takeRunning ? MazeEnd::None : MazeEnd::Cleared, true};
    if (caught)
        return {MazeEnd::Caught, true};
    return {};
}

PlayStep playMazeStep(MazeRound& round, const PlayInput& input, const RandomSource& random) {
    PlayStep step;
    if (round.end != MazeEnd::None)
        return step;
    step.sparkle = sparkleDiamond(round, input.timeStep, random);
    advanceTake(round, input.timeStep);
    // Tests the positions left by the last step, so a catch is noticed one call after the move
    // that caused it.
    const EndTest end = testMazeEnd(input.glassTimedOut, round.collected == round.pathCells,
                                    round.take.step != TakeIdle, impCaught(round));
    // Reported once: later calls, while the end waits for a take, find glassStopped set.
    step.stopGlass = end.stopGlass && !round.glassStopped;
    round.glassStopped = round.glassStopped || end.stopGlass;
    if (end.reason != MazeEnd::None) {
        round.end = end.reason;
        step.ended = end.reason;
        return step;
    }
    step.ghostA = updateMazeGhost(round.ghostA, round.maze, input.timeStep, random);
    step.ghostB = updateMazeGhost(round.ghostB, round.maze, input.timeStep, random);
    step.imp = updateMazeImp(round.imp, round.maze, input.pointer, input.timeStep);
    if (step.imp.taken)
        step.taken = takeDiamond(round, *step.imp.taken);
    return step;
}

std::vector<TakenDraw> settleTakenCells(MazeRound& round) {
    std::vector<TakenDraw> draws;
    for (int32_t row = 0; row < MazeSide; ++row)
        for (int32_t col = 0; col < MazeSide; ++col) {
            const MazeCell cell{row, col};
            if ((mazeCell(round.maze, row, col) & MazeTaken) == 0)
                continue;
            // A marked cell that is not the running take's, such as one cut short, is drawn empty.
            const bool animated = cell == round.take.cell && round.take.step != TakeIdle;
            draws.push_back({cell, animated ? round.take.step : TakeIdle, round.collected});
            changeMazeCell(round.maze, cell, 0, MazeTaken);
            if (animated && round.take.step == 1)
                round.take = {cell, TakeIdle, 0.0f};
        }
    return draws;
}

std::optional<FinishedTake> finishTake(MazeRound& round) {
    if (round.take.step == TakeIdle)
        return std::nullopt;
    const FinishedTake finished{round.take.cell, round.collected};
    // The mark makes settleTakenCells repaint this cell, as an empty tile now that the take is
    // idle.
    changeMazeCell(round.maze, round.take.cell, MazeTaken, 0);
    round.take.step = TakeIdle;
    round.take.timer = 0.0f;
    return finished;
}

MazeResults mazeResults(const MazeRound& round, const int32_t glassPercent) {
    MazeResults results;
    // Leaves out the start cell, which collected counts from the beginning.
    results.diamonds = round.collected - 1;
    results.levelScore = round.levelScore;
    results.clearBonus = round.end == MazeEnd::Cleared ? ClearBonusPoints : 0;
    results.timeBonus = mazeTimeBonus(round.end, glassPercent);
    return results;
}

int32_t mazeTimeBonus(const MazeEnd reason, const int32_t glassPercent) {
    if (reason != MazeEnd::Cleared)
        return 0;
    // A glass that ran 35 percent gives 65 * 10 = 650; the clamp keeps the bonus between 0 and
    // 1000.
    return (100 - std::clamp(glassPercent, 0, 100)) * 10;
}

int32_t nextCountedBonus(const int32_t counted, const int32_t timeBonus) {
    return std::min(counted + 10, timeBonus);
}

int32_t shownRowValue(const int32_t value, const float timer) {
    // A value of 1000 shows as 250 at 0.25 s and stays at 1000 from one second on.
    return static_cast<int32_t>(static_cast<float>(value) * std::clamp(timer, 0.0f, 1.0f));
}
