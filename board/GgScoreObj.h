// The score over the board: one score, or in a duel one for each player.
#pragma once

#include "board/GgObject.h"

#include <array>
#include <cstdint>

class GgGame;

class GgScoreObj : public GgObject {
  public:
    // A second score of -1 makes a one-score display. Both are drawn at once.
    GgScoreObj(GgGame& game, int32_t firstScore, int32_t secondScore);

    void update(float timeStep) override { (void)timeStep; }
    void drawScene() override;
    void drawOverlay() override;
    bool handleEvent(const Event& event) override { return ignoreEvent(event); }

    // On the current player's score.
    void add(int32_t points);
    void set(int32_t value);

    std::array<int32_t, 2> scores{};
    std::array<uint8_t, 2> dirty{};
    uint8_t twoScores = 0;
    int32_t currentPlayer = 0;

  private:
    struct Place {
        int centre, y, left;
    };
    Place placeOf(int player) const;
    void drawScore(int player) const;

    GgGame& game;
};
