/*
 * Turns a drawn maze into cell flags for the tests and holds the drawing that several steering
 * cases share.
 */
#include "MazeText.h"

MazeCells mazeFromText(const char* const text) {
    MazeCells maze{};
    for (int at = 0; at < MazeSide * MazeSide; ++at) {
        // Adding at / MazeSide skips the line break after each finished row: cell 9 is text[9],
        // cell 10 is text[11]. The text must therefore have full rows with single breaks.
        const char cell = text[at + at / MazeSide];
        maze[static_cast<size_t>(at)] = cell == '.'   ? MazePath
                                        : cell == '#' ? MazeBlock
                                        : cell == 'g' ? MazeGhostOnly
                                                      : 0;
    }
    return maze;
}

const char* const OpenAround = "##########\n"
                               "##########\n"
                               "##########\n"
                               "##########\n"
                               "#####.####\n"
                               "####...###\n"
                               "#####.####\n"
                               "##########\n"
                               "##########\n"
                               "##########\n";
