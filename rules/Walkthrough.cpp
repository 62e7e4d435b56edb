/*
 * Plays a scripted demonstration from constant tables: a pointer walks a list of points over a
 * fixed board. PointerWalk::advance adds a frame's time to progress and answers the action of a
 * step that has just ended; position() then places the pointer from step and progress.
 * demoCellsAlong turns two such positions into the board cells between them by asking
 * demoCellUnder at short intervals. The tables depend on each other, since the path must cross the
 * cells that hold the chain.
 */
#include "rules/Walkthrough.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Row 4 holds 4, 4, 4 in columns 3 to 5, the cells DemoChain names, so these three must stay
// alike.
constexpr DemoRows DemoLayout = {{
    {3, 2, 0, 4, 1, 4, 3, 2, 3, 3},
    {2, 3, 2, 1, 4, 0, 4, 4, 2, 3},
    {1, 2, 4, 3, 0, 3, 0, 0, 4, 0},
    {3, 2, 1, 2, 1, 3, 0, 3, 4, 0},
    {0, 3, 2, 4, 4, 4, 0, 4, 2, 3},
    {3, 2, 3, 3, 1, 3, 4, 2, 4, 4},
    {4, 1, 3, 3, 2, 0, 0, 3, 2, 2},
    {4, 1, 1, 1, 2, 0, 3, 4, 2, 4},
    {4, 3, 1, 2, 4, 2, 2, 4, 3, 3},
    {1, 4, 2, 1, 2, 0, 4, 2, 1, 2},
}};

// The time beside a point is for the leg that leaves it. Equal neighbours make a rest: entries 9
// to 13 match, so the pointer stands still from step 9 to step 12.
constexpr std::array<PointerPoint, PointerPathSteps> PointerPath = {{
    {374, 390, 3.0f},  {374, 390, 0.5f},  {395, 382, 0.4f},  {417, 364, 0.35f}, {436, 339, 0.3f},
    {449, 316, 0.25f}, {452, 291, 0.3f},  {449, 268, 0.35f}, {437, 253, 0.4f},  {425, 246, 0.5f},
    {425, 246, 4.0f},  {425, 246, 1.0f},  {425, 246, 4.0f},  {425, 246, 0.5f},  {413, 256, 0.45f},
    {396, 272, 0.4f},  {379, 290, 0.45f}, {369, 302, 1.0f},  {369, 302, 2.0f},  {369, 302, 0.5f},
}};

// The pointer rests at the chain's end once its path is walked.
constexpr PointerPosition RestingPoint = {369, 302};
constexpr float PathPace = 1.1f;
// Steps 20, 21 and 22 lie past the path and last one unit of time each before Finish is answered.
constexpr int FinishStep = 22;

constexpr std::array<ArrowCall, 2> Arrows[] = {
    {{{213, 147, false, false, false}, {134, 223, false, false, true}}},
    {{{248, 375, true, false, false}, {536, 373, false, false, true}}},
    {{{640, 363, true, true, false}, {686, 407, false, false, true}}},
    {{{516, 493, true, true, false}, {680, 495, false, true, true}}},
    {{{746, 372, true, false, false}, {746, 196, true, false, true}}},
};
constexpr int FirstArrowPhase = 201;

} // namespace

const DemoRows& demoLayout() {
    return DemoLayout;
}

const std::array<PointerPoint, PointerPathSteps>& pointerPath() {
    return PointerPath;
}

PointerAction pointerActionAt(const int step) {
    switch (step) {
    case 9:
        return PointerAction::PageDrag;
    case 10:
        return PointerAction::StartChain;
    case 11:
        return PointerAction::PageLink;
    case 17:
        return PointerAction::PageRelease;
    case 18:
        return PointerAction::CollectChain;
    default:
        return step >= FinishStep ? PointerAction::Finish : PointerAction::None;
    }
}

PointerAction PointerWalk::advance(const float timeStep) {
    if (step < PointerPathSteps)
        progress += timeStep / PointerPath[step].seconds * PathPace;
    else
        progress += timeStep;
    if (progress <= 1.0f)
        return PointerAction::None;
    const PointerAction action = pointerActionAt(step);
    // Past its end the walk stands still.
    if (step <= FinishStep)
        ++step;
    // Time left over from the step is dropped, so a long frame cannot skip an action.
    progress = 0.0f;
    return action;
}

PointerPosition PointerWalk::position() const {
    if (step + 1 >= PointerPathSteps)
        return RestingPoint;
    const PointerPoint& from = PointerPath[step];
    const PointerPoint& to = PointerPath[step + 1];
    return {static_cast<int>(static_cast<float>(from.x) + static_cast<float>(to.x - from.x) * progress),
            static_cast<int>(static_cast<float>(from.y) + static_cast<float>(to.y - from.y) * progress)};
}

std::optional<CellPos> demoCellUnder(const int x, const int y) {
    constexpr double Root2 = 1.4142, CellSpan = 73.5391;
    // The board stands on its corner at (399, 40): row grows down to the right, col down to the
    // left. At (425, 246) down is 291.3 and across 36.8, giving row 328.1 / 73.5391 = 4 and col
    // 254.6 / 73.5391 = 3.
    const double down = (y - 40) * Root2, across = (x - 399) * Root2;
    const double row = std::trunc((down + across) / CellSpan), col = std::trunc((down - across) / CellSpan);
    if (row < 0.0 || row > 9.0 || col < 0.0 || col > 9.0)
        return std::nullopt;
    return CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)};
}

std::vector<CellPos> demoCellsAlong(const PointerPosition from, const PointerPosition to) {
    constexpr int Spacing = 4; // pixels between the points looked at, well under a cell
    const int dx = to.x - from.x, dy = to.y - from.y;
    // The start point is left out and the end point is included. From (425, 246) to (369, 302)
    // this makes 56 / 4 + 1 = 15 samples, which find (4, 3), (4, 4) and (4, 5).
    const int samples = std::max(std::abs(dx), std::abs(dy)) / Spacing + 1;
    std::vector<CellPos> cells;
    for (int i = 1; i <= samples; ++i) {
        const std::optional<CellPos> cell =
            demoCellUnder(from.x + dx * i / samples, from.y + dy * i / samples);
        if (cell && (cells.empty() || !(cells.back() == *cell)))
            cells.push_back(*cell);
    }
    return cells;
}

const std::array<ArrowCall, 2>* walkthroughArrows(const int phase) {
    const int index = phase - FirstArrowPhase;
    return index >= 0 && index < static_cast<int>(std::size(Arrows)) ? &Arrows[index] : nullptr;
}
