// Boards written as ten lines of ten characters, row 0 first, so a rule test reads like its board:
//   .  empty                  a-f  components of types 0-5      A-F  frozen tiles of types 0-5
//   w  wooden shield          m    metal shield                 *    power star
//   o  magic orb              $    treasure                     x    critter
//   i  ice tower              +    boost, ~ freeze, ! purify marker on a component of type 0
#pragma once

#include "rules/BoardModel.h"

#include <string_view>
#include <vector>

// Fails the calling test when the text is not ten lines of ten known characters.
BoardModel boardFromText(std::string_view text, uint32_t features = 0);

// A board whose first row is given and whose other rows are empty.
BoardModel rowBoard(std::string_view row, uint32_t features = 0);

// The board with a chain pressed at the first cell and dragged through the rest; fails the calling
// test when a cell is refused.
BoardModel withChain(BoardModel board, const std::vector<CellPos>& cells);

// The chain's cells from its head to its END.
std::vector<CellPos> chainCells(const BoardModel& board);
