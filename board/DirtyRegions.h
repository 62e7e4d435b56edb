// The board's part of a frame's presentation: at most 22 boxes around the screen rows whose cells are
// lit or changed.
#pragma once

#include "engine/Surface.h"
#include "rules/BoardModel.h"

#include <array>

constexpr int BoardRegionCount = 22;
using BoardRegions = std::array<Box, BoardRegionCount>;
constexpr Box EmptyRegion{801, 601, -1, -1};

inline bool isEmptyRegion(const Box& box) {
    return box.right < box.left || box.bottom < box.top;
}
inline Rect regionRect(const Box& box) {
    return makeRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// Fills the regions from the cells' Lit and Dirty flags and clears the Dirty flags it has covered.
// Answers whether the board must be looked at again next frame: a changed cell is presented twice,
// and lit cells every frame.
bool computeDirtyRegions(BoardCells& cells, BoardRegions& regions);
