/*
 * Moves the bonus maze's imp and ghosts from cell to cell, one update per figure and frame. A
 * figure's state holds the cell it leaves, a direction and its progress through the step; the
 * position is worked out from these, and the cell changes only when the step is over. A standing
 * imp gets his direction from steerImp, while a standing ghost picks among the open ways. After
 * makeMazeGhost, startMazeGhost must give a ghost its first direction, or updateMazeGhost leaves
 * it waiting.
 */
#include "rules/MazeFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How the imp picks his step in each quadrant of the pointer, by the arrow of that quadrant: the first
// choice, and when it is closed the step for a pointer well above or well below the diagonal through
// him that the first choice runs along.
struct Quadrant {
    int32_t first, aboveLine, belowLine;
    bool risingLine; // the line runs up to the right
};
constexpr std::array<Quadrant, 4> Quadrants = {{
    {0, 1, 3, false}, // left, above
    {1, 0, 2, true},  // right, above
    {2, 1, 3, false}, // right, below
    {3, 0, 2, true},  // left, below
}};

std::optional<int32_t> quadrantArrow(const int32_t dx, const int32_t dy) {
    // A pointer exactly level with the centre, or straight above or below it, gives no arrow and
    // so no step, however far away it is.
    if (dx == 0 || dy == 0)
        return std::nullopt;
    if (dx < 0)
        return dy < 0 ? 0 : 3;
    return dy < 0 ? 1 : 2;
}

bool impMayStep(const MazeCells& maze, const MazeCell cell, const int32_t direction) {
    return isPathCell(maze, impNeighbour(cell, direction));
}

std::optional<int32_t> pickStep(const MazeCells& maze, const MazeCell cell, const Quadrant& quadrant,
                                const MazePixel centre, const MazePixel point) {
    if (impMayStep(maze, cell, quadrant.first))
        return quadrant.first;
    // The diagonal's height at the pointer's x. With the centre at (100, 100) and the pointer at x
    // 140, the rising line is at y 60: a pointer at y 30 is above 60 - 25 and tries aboveLine,
    // while one at y 50 is too near the line for either second choice.
    const int32_t line = quadrant.risingLine ? centre.y + centre.x - point.x : centre.y + point.x - centre.x;
    if (point.y < line - ImpDeadZone && impMayStep(maze, cell, quadrant.aboveLine))
        return quadrant.aboveLine;
    if (point.y > line + ImpDeadZone && impMayStep(maze, cell, quadrant.belowLine))
        return quadrant.belowLine;
    return std::nullopt;
}

MazePixel partWay(const MazePixel from, const MazePixel to, const float progress) {
    // The sum is cut to whole pixels: from 100 to 126 at progress 0.3 gives 107.8, so 107.
    return {static_cast<int32_t>(static_cast<float>(from.x) + static_cast<float>(to.x - from.x) * progress),
            static_cast<int32_t>(static_cast<float>(from.y) + static_cast<float>(to.y - from.y) * progress)};
}

std::array<bool, 4> ghostWays(const MazeCells& maze, const MazeCell cell, const int32_t previousDirection,
                              const uint8_t accepted) {
    std::array<bool, 4> open{};
    for (int32_t direction = 0; direction < 4; ++direction) {
        const MazeCell next = ghostNeighbour(cell, direction);
        // A previousDirection of -1 means no step yet, so no way counts as turning back.
        const bool back = previousDirection >= 0 && direction == reverseDirection(previousDirection);
        open[static_cast<size_t>(direction)] = !back && (mazeCell(maze, next.row, next.col) & accepted) != 0;
    }
    return open;
}

// A dead end's only way out, or a random way on that does not turn back.
int32_t ghostWayOn(const MazeGhostState& ghost, const MazeCells& maze, const RandomSource& random) {
    const std::array<bool, 4> paths = ghostWays(maze, ghost.cell, -1, MazePath);
    // The way back is counted here, so a ghost at a dead end finds its one path and takes it
    // without a draw. With two or more paths, at least one stays open once the way back is closed;
    // with none, the result is -1.
    if (std::count(paths.begin(), paths.end(), true) == 1)
        return static_cast<int32_t>(std::find(paths.begin(), paths.end(), true) - paths.begin());
    return drawOpenDirection(ghostWays(maze, ghost.cell, ghost.previousDirection, MazePath), random);
}

GhostUpdate startGhostStep(MazeGhostState& ghost, const int32_t direction) {
    ghost.direction = direction;
    ghost.previousDirection = direction;
    ghost.moving = true;
    return {direction, false};
}

} // namespace

MazeImpState makeMazeImp(const MazeCell start) {
    MazeImpState imp;
    imp.cell = start;
    imp.position = impPlace(start);
    imp.previous = imp.position;
    return imp;
}

Steering steerImp(const MazeCells& maze, const MazeCell cell, const MazePixel position,
                  const MazePixel pointer) {
    const MazePixel point{pointer.x + 16, pointer.y + 16};
    const MazePixel centre{position.x + 20, position.y + 25};
    Steering steering;
    steering.arrow = quadrantArrow(point.x - centre.x, point.y - centre.y);
    const float distance = std::sqrt(squareOf(static_cast<float>(point.y - centre.y)) +
                                     squareOf(static_cast<float>(point.x - centre.x)));
    // The distance is cut to a whole number, so 24.9 is still inside the zone and 25.0 is outside.
    // The arrow is already set, so the cursor turns even when the imp stays.
    if (static_cast<int32_t>(distance) < ImpDeadZone || !steering.arrow)
        return steering;
    steering.hurry = true;
    steering.step = pickStep(maze, cell, Quadrants[static_cast<size_t>(*steering.arrow)], centre, point);
    return steering;
}

ImpUpdate updateMazeImp(MazeImpState& imp, MazeCells& maze, const MazePixel pointer, const float timeStep) {
    ImpUpdate update;
    if (!imp.walking) {
        const Steering steering = steerImp(maze, imp.cell, imp.position, pointer);
        update.arrow = steering.arrow;
        // This also holds for a blocked imp, who gets no step. As a step comes only with hurry,
        // each one begins at ImpStartSpeed.
        if (steering.hurry)
            imp.speed = ImpStartSpeed;
        if (steering.step) {
            imp.direction = *steering.step;
            imp.walking = true;
            update.stepStarted = steering.step;
        }
        return update;
    }
    const MazeCell target = impNeighbour(imp.cell, imp.direction);
    imp.speed = std::min(imp.speed + ImpAcceleration * timeStep, ImpTopSpeed);
    imp.previous = imp.position;
    // Uses the progress from before this frame's share, so it never passes the target. On arrival
    // he may stand slightly short of the new cell's place, until the first moving call of his next
    // step puts him exactly on it.
    imp.position = partWay(impPlace(imp.cell), impPlace(target), imp.progress);
    imp.progress += timeStep * imp.speed;
    if (imp.progress > DiamondTakeProgress && (mazeCell(maze, target.row, target.col) & MazeDiamond) != 0) {
        // Swapping the marks here keeps later frames of the same step from taking the diamond
        // again.
        changeMazeCell(maze, target, MazeTaken, MazeDiamond);
        update.taken = target;
    }
    if (imp.progress > 1.0f) {
        imp.cell = target;
        imp.walking = false;
        imp.progress = 0.0f;
        update.arrived = true;
    }
    return update;
}

MazeGhostState makeMazeGhost(const MazeCell start, const float speed, const float startDelay) {
    MazeGhostState ghost;
    ghost.cell = start;
    ghost.position = ghostPlace(start);
    ghost.previous = ghost.position;
    ghost.speed = speed;
    ghost.startDelay = startDelay;
    return ghost;
}

void startMazeGhost(MazeGhostState& ghost, const MazeCells& maze, const RandomSource& random) {
    if (!ghost.waiting)
        return;
    const int32_t direction = drawOpenDirection(
        ghostWays(maze, ghost.cell, ghost.previousDirection, MazePath | MazeGhostOnly), random);
    if (direction < 0)
        return;
    // The ghost is still waiting after this; updateMazeGhost reads a previousDirection of 0 or
    // more as the sign that a direction was chosen, and starts the step once the delay is over.
    ghost.direction = direction;
    ghost.previousDirection = direction;
}

GhostUpdate updateMazeGhost(MazeGhostState& ghost, const MazeCells& maze, const float timeStep,
                            const RandomSource& random) {
    ghost.delayTimer += timeStep;
    if (ghost.delayTimer < ghost.startDelay)
        return {};
    if (ghost.waiting) {
        if (ghost.previousDirection < 0)
            return {};
        ghost.waiting = false;
        return startGhostStep(ghost, ghost.direction);
    }
    if (!ghost.moving) {
        const int32_t direction = ghostWayOn(ghost, maze, random);
        if (direction < 0)
            return {};
        return startGhostStep(ghost, direction);
    }
    const MazeCell target = ghostNeighbour(ghost.cell, ghost.direction);
    ghost.previous = ghost.position;
    ghost.position = partWay(ghostPlace(ghost.cell), ghostPlace(target), ghost.progress);
    ghost.progress += timeStep * ghost.speed;
    if (ghost.progress > 1.0f) {
        ghost.moving = false;
        ghost.progress = 0.0f;
        ghost.cell = target;
    }
    return {std::nullopt, true};
}

int32_t drawOpenDirection(const std::array<bool, 4>& open, const RandomSource& random) {
    const auto firstOpen = std::find(open.begin(), open.end(), true);
    if (firstOpen == open.end())
        return -1;
    // In a corridor only one direction is open, yet numbers are drawn until it comes up, so even a
    // forced choice uses up the random source.
    for (int draw = 0; draw < GhostDirectionDraws; ++draw) {
        const int32_t direction = random() & 3;
        if (open[static_cast<size_t>(direction)])
            return direction;
    }
    return static_cast<int32_t>(firstOpen - open.begin());
}

bool touches(const MazePixel imp, const MazePixel ghost) {
    // Strictly less on both axes: 19 pixels apart across and down touches, 20 apart on either does
    // not.
    return std::abs(imp.x - ghost.x) < 20 && std::abs(imp.y - ghost.y) < 20;
}
