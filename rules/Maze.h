// The bonus round's maze: its cells, the seven stored layouts with their settings, the checked cell
// read and the diamond geometry the figures are drawn in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

// One byte per maze cell.
enum MazeCellFlags : uint8_t {
    MazePath = 0x01,
    MazeBlock = 0x02,
    MazeDiamond = 0x04,
    MazeTaken = 0x08,     // the next scene draw repaints the cell
    MazeGhostOnly = 0x10, // a ghost may take it as its first step
};

constexpr int MazeSide = 10;
constexpr int MazeLayoutCount = 7;

// Row-major: cell (row, column) at index row * 10 + column.
using MazeCells = std::array<uint8_t, MazeSide * MazeSide>;
using MazeRows = std::array<std::array<uint8_t, MazeSide>, MazeSide>;

struct MazeCell {
    int32_t row = 0, col = 0;
    bool operator==(const MazeCell&) const = default;
};

struct MazePixel {
    int32_t x = 0, y = 0;
    bool operator==(const MazePixel&) const = default;
};

struct MazeSettings {
    float sandRate = 0.0f; // the fraction of the glass that runs out per second
    MazeCell impStart;
    MazeCell ghostAStart;
    float ghostADelay = 0.0f; // seconds
    MazeCell ghostBStart;
    float ghostBDelay = 0.0f;
};

struct MazeLayout {
    MazeRows rows; // 1 path, 2 block
    MazeSettings settings;
};

// Layouts 1 to 7; none for any other number.
const MazeLayout* mazeLayout(int32_t number);

MazeCells mazeFromRows(const MazeRows& rows);
int32_t countPathCells(const MazeCells& maze);

// A cell's flags; outside the maze a block, so no figure ever walks out of it.
uint8_t mazeCell(const MazeCells& maze, int32_t row, int32_t col);
bool isPathCell(const MazeCells& maze, MazeCell cell);

// The imp counts directions 0 row - 1, 1 column - 1, 2 row + 1, 3 column + 1; the ghosts 0 row + 1,
// 1 column - 1, 2 row - 1, 3 column + 1. In both, d and d + 2 (mod 4) are reverses.
MazeCell impNeighbour(MazeCell cell, int32_t direction);
MazeCell ghostNeighbour(MazeCell cell, int32_t direction);
int32_t reverseDirection(int32_t direction);

float squareOf(float value);

// Screen places of a cell: its 51 by 52 tile, the imp's 40 by 50 frame and a ghost's 28 by 30 frame
// standing on it, and where a diamond on it sparkles.
MazePixel tileCorner(MazeCell cell);
MazePixel impPlace(MazeCell cell);
MazePixel ghostPlace(MazeCell cell);
MazePixel diamondSparklePlace(MazeCell cell);

// The place of the n-th collected diamond on the scroll's pile, five rows of them.
MazePixel pilePlace(int32_t collected);

// Sets and clears flags of a cell inside the maze; a cell outside it is left alone.
void changeMazeCell(MazeCells& maze, MazeCell cell, uint8_t set, uint8_t clear);
