// The maze's figures as plain state: the imp, who walks toward the pointer and takes the diamonds, and
// the ghosts, who wander the paths. Their screen classes keep the sprites and call these each frame.
#pragma once

#include "rules/Collect.h"
#include "rules/Maze.h"

#include <array>
#include <optional>

// Walking starts at this speed and speeds up by 4 cells per second each second, to at most 3.6.
constexpr float ImpStartSpeed = 1.9f;
constexpr float ImpTopSpeed = 3.6f;
constexpr float ImpAcceleration = 4.0f;
// The pointer must be this far from the imp's centre for him to move.
constexpr int32_t ImpDeadZone = 25;
// A diamond is taken once the imp is this far into its cell.
constexpr float DiamondTakeProgress = 0.25f;
constexpr float GhostSpeed = 0.8f;
// From any state the game's generator brings up any open direction within 38 draws, so this bound never
// changes the game's draws; it only ends the choice for a source that would never bring one up.
constexpr int GhostDirectionDraws = 64;

// The figures' sprite sheets: frames first to end (exclusive) by direction, played in 3 loops of 0.2 s
// a frame while a figure steps.
struct FrameRange {
    int32_t first = 0, end = 0;
};
constexpr int32_t FigureLoops = 3;
constexpr float FigureFrameTime = 0.2f;
constexpr int32_t ImpFrameCount = 12;
constexpr std::array<FrameRange, 4> ImpWalkFrames = {{{1, 3}, {4, 6}, {7, 9}, {10, 12}}};
constexpr std::array<int32_t, 4> ImpStandFrames = {0, 3, 6, 9};
constexpr int32_t GhostFrameCount = 8;
constexpr std::array<FrameRange, 4> GhostWalkFrames = {{{4, 6}, {2, 4}, {0, 2}, {6, 8}}};

struct MazeImpState {
    MazeCell cell; // the cell he stands on or walks from
    MazePixel position, previous;
    int32_t direction = 0;
    bool walking = false;
    float speed = 0.25f;
    float progress = 0.0f;
};

struct Steering {
    std::optional<int32_t> arrow; // the cursor's new direction
    std::optional<int32_t> step;  // the direction of a step to start
    bool hurry = false;           // the pointer lies in a quadrant: the walking speed starts anew
};

struct ImpUpdate {
    std::optional<int32_t> arrow;
    std::optional<int32_t> stepStarted; // play this direction's walking frames
    std::optional<MazeCell> taken;      // the diamond on this cell was taken
    bool arrived = false;               // show the direction's standing frame
};

MazeImpState makeMazeImp(MazeCell start);
// pointer: the pointer's position as the game reads it.
Steering steerImp(const MazeCells& maze, MazeCell cell, MazePixel position, MazePixel pointer);
// A taken diamond's cell loses `MazeDiamond` and gets `MazeTaken`.
ImpUpdate updateMazeImp(MazeImpState& imp, MazeCells& maze, MazePixel pointer, float timeStep);

struct MazeGhostState {
    MazeCell cell;
    MazePixel position, previous;
    int32_t direction = 0;
    int32_t previousDirection = -1; // none yet
    bool waiting = true;            // until the first step begins
    bool moving = false;
    float startDelay = 0.0f;
    float delayTimer = 0.0f;
    float speed = GhostSpeed;
    float progress = 0.0f;
};

struct GhostUpdate {
    std::optional<int32_t> stepStarted; // play this direction's frames
    bool moved = false;
};

MazeGhostState makeMazeGhost(MazeCell start, float speed, float startDelay);
// The first direction, onto a path or ghost-only cell. A ghost with no way out stays where it is.
void startMazeGhost(MazeGhostState& ghost, const MazeCells& maze, const RandomSource& random);
// The ghosts never turn back except at a dead end.
GhostUpdate updateMazeGhost(MazeGhostState& ghost, const MazeCells& maze, float timeStep,
                            const RandomSource& random);

// A random open direction: draws until one comes up, at most `GhostDirectionDraws` times; -1 when none is
// open, without drawing.
int32_t drawOpenDirection(const std::array<bool, 4>& open, const RandomSource& random);

// The imp is caught when a ghost's drawing place is within 20 pixels of his, both ways.
bool touches(MazePixel imp, MazePixel ghost);
