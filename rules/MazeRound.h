// The play of the bonus round as plain state: the maze with its figures, the diamonds taken and their
// animation, the end of play and the results. The round's screen runs one step a frame while play lasts
// and draws what the steps report.
#pragma once

#include "rules/MazeFigures.h"

#include <optional>
#include <vector>

constexpr int32_t DiamondPoints = 10;
constexpr int32_t ClearBonusPoints = 1000;

enum class MazeEnd : int32_t {
    None = 0,
    Cleared = 1,
    TimeOut = 2,
    Caught = 3,
};

// A taken diamond shrinks on its cell while a growing copy lands on the pile, one step each 0.1 s.
constexpr int32_t TakeIdle = 4;
constexpr float TakeStepTime = 0.1f;
struct TakeAnimation {
    MazeCell cell{-1, -1};
    int32_t step = TakeIdle; // 3, 2, 1 while it runs
    float timer = 0.0f;
};

constexpr float DiamondSparkleTime = 0.1f;

struct MazeRound {
    int32_t layout = 1;
    MazeSettings settings;
    MazeCells maze{};
    int32_t collected = 1; // the imp's start cell counts as collected
    TakeAnimation take;
    float sparkleTimer = 0.0f;
    int32_t pathCells = 0;
    int32_t levelScore = 0;
    bool glassStopped = false;
    MazeEnd end = MazeEnd::None;
    MazeImpState imp;
    MazeGhostState ghostA, ghostB;
};

// Layouts 1 to 7; none for any other number. The ghosts pick their first directions, A before B.
std::optional<MazeRound> makeMazeRound(int32_t layout, const RandomSource& random);
// A diamond on every path cell but the imp's start.
void placeDiamonds(MazeRound& round);
// The number on the scroll: the diamonds still in the maze.
int32_t diamondsToGo(const MazeRound& round);

// A finished take: its diamond lies whole on the pile place of this count.
struct FinishedTake {
    MazeCell cell;
    int32_t pileCount = 0;
};

// The screen adds `DiamondPoints` to the score, puts the cut-short take's whole diamond on its pile
// place and shows the number still to go.
struct DiamondTaken {
    MazeCell cell;
    std::optional<FinishedTake> finished; // the previous take, cut short
    int32_t toGo = 0;
};

struct PlayInput {
    float timeStep = 0.0f;
    MazePixel pointer; // as the game reads it
    bool glassTimedOut = false;
};

struct PlayStep {
    std::optional<MazePixel> sparkle; // a diamond sparkles here
    bool stopGlass = false;           // stop the glass now, recording how far it ran
    MazeEnd ended = MazeEnd::None;    // play ended this step; nothing moved
    GhostUpdate ghostA, ghostB;
    ImpUpdate imp;
    std::optional<DiamondTaken> taken;
};

// One frame of play: the sparkle, the take animation, the end tests, then ghost A, ghost B and the imp.
PlayStep playMazeStep(MazeRound& round, const PlayInput& input, const RandomSource& random);

// What the end tests decide from one frame's state.
struct EndTest {
    MazeEnd reason = MazeEnd::None;
    bool stopGlass = false;
};
EndTest testMazeEnd(bool glassTimedOut, bool allCollected, bool takeRunning, bool caught);

// A cell the scene repaints: with the take step it shows, or `TakeIdle` for the empty tile alone.
struct TakenDraw {
    MazeCell cell;
    int32_t step = TakeIdle;
    int32_t pileCount = 0;
};
// The cells marked taken, for the scene to repaint; their marks are cleared and a last step ends the take.
std::vector<TakenDraw> settleTakenCells(MazeRound& round);
// Ends a running take at once, as when play ends during it.
std::optional<FinishedTake> finishTake(MazeRound& round);

struct MazeResults {
    int32_t diamonds = 0;
    int32_t levelScore = 0; // the diamonds' points alone
    int32_t clearBonus = 0;
    int32_t timeBonus = 0;
};
// glassPercent: how far the glass had run when it was stopped.
MazeResults mazeResults(const MazeRound& round, int32_t glassPercent);
// Only a cleared maze earns a time bonus: 10 points for each percent of the glass left.
int32_t mazeTimeBonus(MazeEnd reason, int32_t glassPercent);
// The time bonus counts up 10 at a time.
int32_t nextCountedBonus(int32_t counted, int32_t timeBonus);
// A results row's value as it counts up over its first second.
int32_t shownRowValue(int32_t value, float timer);
