// The first level's walkthrough as the imp plays it: the fixed board, the scripted pointer's path and
// what it does at its steps, and the arrows of the explaining phases.
#pragma once

#include "rules/BoardModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The component slot of every cell, rows 0 to 9, columns left to right.
using DemoRows = std::array<std::array<uint8_t, BoardSize>, BoardSize>;
const DemoRows& demoLayout();

// The three eyes the imp chains, in the order he touches them.
inline constexpr std::array<CellPos, 3> DemoChain = {{{4, 3}, {4, 4}, {4, 5}}};

struct PointerPoint {
    int x, y;
    float seconds;
};
inline constexpr int PointerPathSteps = 20;
const std::array<PointerPoint, PointerPathSteps>& pointerPath();

// What the imp does as the pointer leaves a step.
enum class PointerAction : uint8_t {
    None,
    PageDrag,     // his page on dragging from a cell
    StartChain,   // the first eye is pressed
    PageLink,     // his page on linking the next cells
    PageRelease,  // his page on letting go
    CollectChain, // the eyes are collected
    Finish,       // the pointer's walk is over: he asks whether to show it again
};
PointerAction pointerActionAt(int step);

struct PointerPosition {
    int x, y;
};

// The scripted pointer: its step and how far it has gone toward the next point.
struct PointerWalk {
    uint8_t step = 0;
    float progress = 0.0f;

    // One frame: at most one step ends, and its action is answered (None when no step ended).
    PointerAction advance(float timeStep);
    PointerPosition position() const;
    // The button is held from the first eye until the chain is collected.
    bool buttonHeld() const { return step >= 11 && step <= 18; }
};

// The cell under a point of the scripted pointer, when it lies on the board.
std::optional<CellPos> demoCellUnder(int x, int y);
// The board's cells the pointer passes over from one frame's point to the next, in order, each once
// where it enters: a long frame skips no cell of the chain.
std::vector<CellPos> demoCellsAlong(PointerPosition from, PointerPosition to);

// One arrow of an explaining phase: its point, whether it is mirrored, and whether it is the pair's last.
struct ArrowCall {
    int x, y;
    bool mirrorX, mirrorY, last;
};
// The two arrows of phases 201 to 205 (by phase); null for any other phase.
const std::array<ArrowCall, 2>* walkthroughArrows(int phase);
