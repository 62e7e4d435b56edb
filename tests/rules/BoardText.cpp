/*
 * Turns lines of characters into a BoardModel and plays or reads chains on it for the rule tests.
 * boardFromText is the one parser, rowBoard pads a single row and passes it on, and withChain and
 * chainCells write and read a chain through the board's own links. Mistakes in the text are
 * reported as failures of the running test, and the functions still return a value.
 */
#include "BoardText.h"

#include "rules/ChainRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cell is reset first, so '.' needs no more work and an unknown letter, answered with false,
// leaves a default cell. The letter's distance from 'a' or 'A' is the type: 'c' gives 2.
bool readCell(const char letter, BoardCell& cell) {
    cell = BoardCell{};
    if (letter >= 'a' && letter <= 'f') {
        cell.kind = TileKind::Component;
        cell.type = static_cast<uint8_t>(letter - 'a');
        return true;
    }
    if (letter >= 'A' && letter <= 'F') {
        cell.kind = TileKind::FrozenTile;
        cell.type = static_cast<uint8_t>(letter - 'A');
        return true;
    }
    switch (letter) {
    case '.':
        return true;
    case 'w':
    case 'm':
        cell.kind = TileKind::Shield;
        cell.sub = letter == 'm';
        return true;
    case '*':
        cell.kind = TileKind::PowerStar;
        return true;
    case 'o':
        cell.kind = TileKind::MagicOrb;
        return true;
    case '$':
        cell.kind = TileKind::Treasure;
        return true;
    case 'x':
        cell.kind = TileKind::Critter;
        return true;
    case 'i':
        cell.kind = TileKind::IceTower;
        return true;
    case '+':
    case '~':
    case '!':
        cell.kind = TileKind::Component;
        cell.sub = static_cast<uint8_t>(letter == '+'   ? MarkerKind::Boost
                                        : letter == '~' ? MarkerKind::Freeze
                                                        : MarkerKind::Purify);
        cell.life = 3;
        return true;
    default:
        return false;
    }
}

} // namespace

BoardModel boardFromText(std::string_view text, const uint32_t features) {
    BoardModel board;
    board.features = features;
    board.kindCount = 6;
    int row = 0;
    while (!text.empty() && row < BoardSize) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Empty lines do not count as rows, so a newline at the end or a blank line in the text
        // does no harm.
        if (line.empty())
            continue;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one
        // to return.
        EXPECT_EQ(line.size(), size_t{BoardSize}) << "row " << row << ": " << line;
        for (int col = 0; col < BoardSize && col < static_cast<int>(line.size()); ++col)
            EXPECT_TRUE(readCell(line[col], board.at(row, col))) << "row " << row << " column " << col;
        ++row;
    }
    EXPECT_EQ(row, BoardSize);
    return board;
}

std::vector<CellPos> chainCells(const BoardModel& board) {
    std::vector<CellPos> cells;
    int row = board.chain.headRow, col = board.chain.headCol;
    // The walk ends at a link that leaves the board, such as -1. Links that run in a circle would
    // never get there, so it also ends after 101 cells, one more than the board has.
    while (onBoard(row, col) && cells.size() <= BoardSize * BoardSize) {
        cells.push_back({static_cast<int8_t>(row), static_cast<int8_t>(col)});
        const BoardCell& cell = board.at(row, col);
        row = cell.linkRow;
        col = cell.linkCol;
    }
    return cells;
}

BoardModel withChain(BoardModel board, const std::vector<CellPos>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        // Only the first cell is a press; the others are drags and so must touch the chain's end.
        const ChainOutcome outcome = touchCell(board, cells[i].row, cells[i].col, i > 0);
        EXPECT_TRUE(outcome.accepted) << "cell " << i;
        board = outcome.board;
    }
    return board;
}

// An empty row would be skipped as a blank line, leaving nine rows and a failed test.
BoardModel rowBoard(const std::string_view row, const uint32_t features) {
    std::string text(row);
    text += '\n';
    for (int line = 1; line < BoardSize; ++line)
        text += std::string(BoardSize, '.') + '\n';
    return boardFromText(text, features);
}
