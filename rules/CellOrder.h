// Orders of the 100 board cells: the sweeps draw cell number n at row n mod 10, column n div 10; the
// reshuffle reads n as row n div 10, column n mod 10.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

using CellOrder = std::array<uint8_t, 100>;

enum CellOrderType : int {
    RingsInward = 1,    // the story's intro and the board sweep
    ZigZagDiagonal = 2, // the duel's intro
};

// Any other type is a random order, drawing 100 numbers from nextRandom.
CellOrder makeCellOrder(int type, const std::function<int32_t()>& nextRandom);
