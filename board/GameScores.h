// The running scores of a board game, kept with the game's state: one score, or in a duel one for each
// player. The score widget draws them and never holds the only copy.
#pragma once

#include <array>
#include <cstdint>

struct GameScores {
    std::array<int32_t, 2> values{};
    // Counts every change of each score, so the widget knows which to draw again.
    std::array<uint32_t, 2> changes{};
    bool twoScores = false;
    int32_t currentPlayer = 0;

    // A second score of -1 makes a one-score game.
    void start(int32_t firstScore, int32_t secondScore);
    // On the current player's score.
    void add(int32_t points);
    void set(int32_t value);
};
