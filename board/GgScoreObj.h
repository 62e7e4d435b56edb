// The score over the board: one score, or in a duel one for each player, drawn from the game's scores.
#pragma once

#include "board/GameScores.h"
#include "board/GgObject.h"

#include <array>
#include <cstdint>

class GgGame;

class GgScoreObj : public GgObject {
  public:
    // Both scores are drawn at once, and each again after it changed.
    GgScoreObj(GgGame& game, const GameScores& scores);

    void update(float timeStep) override { (void)timeStep; }
    void drawScene() override;
    void drawOverlay() override;
    bool handleEvent(const Event& event) override { return ignoreEvent(event); }

    // Both scores again at the next draw, changed or not: after the whole scene was put on the screen.
    void redrawAll();

  private:
    struct Place {
        int centre, y, left;
    };
    Place placeOf(int player) const;
    int shownScores() const { return scores.twoScores ? 2 : 1; }
    bool changedSinceDrawn(int player) const;
    void drawScore(int player);

    GgGame& game;
    const GameScores& scores;
    std::array<uint32_t, 2> drawnChanges{};
    std::array<bool, 2> redrawWanted{};
};
