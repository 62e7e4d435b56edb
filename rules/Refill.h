// The refill after a chain: the tiles on the slide path move toward the chain's end one cell per step,
// new tiles come in at the path's outer end, and the tiles land.
#pragma once

#include "rules/Collect.h"

// What the refill and the end of a move hand to the screen.
void pushRedraw(std::vector<BoardEffect>& effects, int row, int col);
void pushSound(std::vector<BoardEffect>& effects, BoardSound sound);

// A new random tile in the cell, its random numbers drawn in a fixed order.
void spawnTile(BoardModel& board, MatchTally& tally, int row, int col, const RandomSource& random);

// Every tile on the path from the cell moves one cell toward the END; true when the path is full.
bool slideStep(BoardModel& board, std::vector<BoardEffect>& effects, int row, int col);

// Every falling shield comes to rest.
void landFallingShields(BoardModel& board);

struct SlideOutcome {
    BoardModel board;
    MatchTally tally;
    SlideSetup slide;
    bool landed = false; // the tiles have landed; the critter's step comes next
    std::vector<BoardEffect> effects;
};

// One frame of the slide.
SlideOutcome advanceSlide(BoardModel board, MatchTally tally, SlideSetup slide, float timeStep,
                          const RandomSource& random);

// An orb move: the purge runs its course, then every emptied cell is refilled in place.
struct OrbMove {
    bool refilling = false;
    bool spawned = false; // the new tiles are in
};

struct OrbOutcome {
    BoardModel board;
    MatchTally tally;
    OrbMove orb;
    bool restartTimer = false; // the refill's own time begins
    bool ended = false;        // back in play once the game mode allows; the move has ended
    std::vector<BoardEffect> effects;
};

// One frame of an orb move at the screen's timer.
OrbOutcome stepOrbMove(BoardModel board, MatchTally tally, OrbMove orb, float timer,
                       const RandomSource& random);
