// The board of one game screen: the board value and the rules applied to it, each outcome handed on as
// sounds, redraws and the collapse button's look through the host.
#pragma once

#include "rules/BoardHost.h"
#include "rules/ChainRules.h"
#include "rules/Collect.h"
#include "rules/MoveEnd.h"
#include "rules/Refill.h"

// Where the end of a chain move goes on.
enum class MoveStep : uint8_t {
    CritterJumping,
    IceSpreading,
    Ended,
};

enum class OrbStep : uint8_t {
    Purging,
    RefillStarted, // the refill's own time begins
    Refilling,
    Ended,
};

class MatchBoard {
  public:
    explicit MatchBoard(BoardHost& host) : host(host) {}

    bool touchCell(int row, int col, bool dragOnly);
    void setChainLength(int length);
    void clearChain();
    bool isChainValid() const { return ::isChainValid(model); }
    // Plays the no-move sound when it answers true.
    bool hasNoMoves();
    // For dealing: a board dealt again in silence.
    bool hasNoMovesQuiet() const { return ::hasNoMoves(model); }
    bool isOrbUsable() const { return ::isOrbUsable(model); }
    // False when the chain is not valid; the outcome tells whether the orb purges or the tiles slide.
    CollectOutcome collectChain(const RandomSource& random);
    // One frame of the refill's slide; true when the tiles have landed.
    bool advanceSlide(float timeStep, const RandomSource& random);

    // The end of a chain move and the orb move. What they hand on waits in `pending` until the screen
    // has entered the state they lead to, so the game mode's hooks see the board's new state.
    MoveStep moveCritter(bool idle, const RandomSource& random);
    MoveStep advanceCritterJump(float timeStep, const RandomSource& random);
    MoveStep advanceIceSpread(float timeStep, const RandomSource& random);
    OrbStep advanceOrbMove(float timer, const RandomSource& random);
    void startOrbMove() { orb = OrbMove{}; }
    void playPending();

    BoardModel model;
    MatchTally tally;
    SlideSetup slide;
    CritterJump jump;
    IceSpreadState ice;
    OrbMove orb;

  private:
    MoveStep take(const MoveEndOutcome& outcome);

    bool apply(ChainOutcome outcome);
    void play(const std::vector<BoardEffect>& effects);

    BoardHost& host;
    std::vector<BoardEffect> pending;
};
