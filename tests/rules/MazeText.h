// Small mazes written as ten lines of ten cells: '.' a path, '#' a block, 'g' a ghost-only cell.
#pragma once

#include "rules/Maze.h"

MazeCells mazeFromText(const char* text);

// The path cell (5, 5) with its four neighbours, in a maze of blocks.
extern const char* const OpenAround;
