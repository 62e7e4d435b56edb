/*
 * Reads and changes the maze's cells, steps from cell to cell and converts cells to screen places.
 * A maze is a flat array of flag bytes, and mazeCell and changeMazeCell check the bounds before
 * indexing it. The neighbour functions do no such check and may return a cell outside, which
 * isPathCell then answers as no path.
 */
#include "rules/Maze.h"

#include <algorithm>

namespace {

bool insideMaze(const int32_t row, const int32_t col) {
    return row >= 0 && row < MazeSide && col >= 0 && col < MazeSide;
}

// Row and column steps by direction.
constexpr std::array<MazeCell, 4> ImpSteps = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
constexpr std::array<MazeCell, 4> GhostSteps = {{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};

MazeCell stepFrom(const MazeCell cell, const std::array<MazeCell, 4>& steps, const int32_t direction) {
    // The mask wraps any direction into 0 to 3, so 4 becomes 0 and -1 becomes 3.
    const MazeCell step = steps[static_cast<size_t>(direction & 3)];
    return {cell.row + step.row, cell.col + step.col};
}

// One row down moves 26 pixels right and 26 down, one column on 26 left and 26 down. For
// tileCorner, row 2, column 1 gives x 26 + 374 = 400 and y 78 + 40 = 118.
MazePixel placeOnCell(const MazeCell cell, const int32_t originX, const int32_t originY) {
    return {(cell.row - cell.col) * 26 + originX, (cell.row + cell.col) * 26 + originY};
}

} // namespace

MazeCells mazeFromRows(const MazeRows& rows) {
    MazeCells maze{};
    for (int row = 0; row < MazeSide; ++row)
        for (int col = 0; col < MazeSide; ++col)
            maze[static_cast<size_t>(row * MazeSide + col)] = rows[row][col];
    return maze;
}

int32_t countPathCells(const MazeCells& maze) {
    // Tests the one bit, so a path cell counts whatever other flags it carries.
    return static_cast<int32_t>(
        std::count_if(maze.begin(), maze.end(), [](const uint8_t flags) { return (flags & MazePath) != 0; }));
}

uint8_t mazeCell(const MazeCells& maze, const int32_t row, const int32_t col) {
    if (!insideMaze(row, col))
        return MazeBlock;
    return maze[static_cast<size_t>(row * MazeSide + col)];
}

bool isPathCell(const MazeCells& maze, const MazeCell cell) {
    return (mazeCell(maze, cell.row, cell.col) & MazePath) != 0;
}

MazeCell impNeighbour(const MazeCell cell, const int32_t direction) {
    return stepFrom(cell, ImpSteps, direction);
}

MazeCell ghostNeighbour(const MazeCell cell, const int32_t direction) {
    return stepFrom(cell, GhostSteps, direction);
}

int32_t reverseDirection(const int32_t direction) {
    return (direction + 2) & 3;
}

float squareOf(const float value) {
    return value * value;
}

MazePixel tileCorner(const MazeCell cell) {
    return placeOnCell(cell, 374, 40);
}

MazePixel impPlace(const MazeCell cell) {
    return placeOnCell(cell, 380, 39);
}

MazePixel ghostPlace(const MazeCell cell) {
    return placeOnCell(cell, 380, 45);
}

MazePixel diamondSparklePlace(const MazeCell cell) {
    return placeOnCell(cell, 385, 55);
}

MazePixel pilePlace(const int32_t collected) {
    struct PileRow {
        int32_t last, shift, y;
    };
    // Diamonds lie 9 pixels apart, and each shift brings x back to the left: number 21 lies at x
    // 201, y 118, and number 22 starts the next row at x 30, y 143. Numbers 41, 55 and 68 also
    // land at x 30.
    constexpr PileRow Rows[] = {{21, 12, 118}, {40, -168, 143}, {54, -339, 168}, {67, -465, 193}};
    for (const PileRow& row : Rows)
        if (collected <= row.last)
            return {9 * collected + row.shift, row.y};
    return {9 * collected - 582, 218};
}

void changeMazeCell(MazeCells& maze, const MazeCell cell, const uint8_t set, const uint8_t clear) {
    if (!insideMaze(cell.row, cell.col))
        return;
    uint8_t& flags = maze[static_cast<size_t>(cell.row * MazeSide + cell.col)];
    // Clearing comes first, so a flag named in both `set` and `clear` ends up set.
    flags = static_cast<uint8_t>((flags & ~clear) | set);
}
