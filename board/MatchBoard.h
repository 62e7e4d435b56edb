// The board of one game screen: the board value and the rules applied to it, each outcome handed on as
// sounds, redraws and the collapse button's look through the host.
#pragma once

#include "board/BoardHost.h"
#include "board/ChainRules.h"
#include "board/Collect.h"
#include "board/Refill.h"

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

    BoardModel model;
    MatchTally tally;
    SlideSetup slide;

  private:
    bool apply(ChainOutcome outcome);
    void play(const std::vector<BoardEffect>& effects);

    BoardHost& host;
};
