// The end of a chain move: the ice spreads, power markers age and new ones appear, and the game mode is
// told that the move has ended.
#pragma once

#include "rules/Refill.h"

// Ages the markers and spends the marker points on new ones.
void placeMarkers(BoardModel& board, MatchTally& tally, std::vector<BoardEffect>& effects,
                  const RandomSource& random);

// The ice's animation between the spread and the end of the move.
struct IceSpreadState {
    float timer = 0.0f;
    int32_t frame = -1;
    bool typed = false; // the paired towers have their component types
};

// The critter's jump of one cell, with the tiles behind it sliding after.
struct CritterJump {
    float speed = 0.0f; // cells per second
    CellPos from, target;
};

struct MoveEndOutcome {
    BoardModel board;
    MatchTally tally;
    IceSpreadState ice;
    CritterJump jump;
    bool critterJumping = false;
    bool iceSpreading = false; // the ice animates before the move ends
    bool moveEnded = false;    // back in play
    std::vector<BoardEffect> effects;
};

// After a chain's tiles have settled: the critter jumps, or the ice spreads. idle: the board is out of
// play, and the critter stays put.
MoveEndOutcome moveCritter(BoardModel board, MatchTally tally, bool idle, const RandomSource& random);

// One frame of the critter's jump; when it lands the ice spreads.
MoveEndOutcome advanceCritterJump(BoardModel board, MatchTally tally, CritterJump jump, float timeStep,
                                  const RandomSource& random);

// After the critter's step: the ice spreads, or the move ends at once.
MoveEndOutcome spreadIce(BoardModel board, MatchTally tally, const RandomSource& random);

// One frame of the ice's animation; the move ends when it is over.
MoveEndOutcome advanceIceSpread(BoardModel board, MatchTally tally, IceSpreadState ice, float timeStep,
                                const RandomSource& random);
