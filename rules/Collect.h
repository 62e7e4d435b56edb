// Collecting a valid chain: its tiles leave, the specials around and inside it take effect, the
// components, magic and score are credited, and the chain turns into the slide path of the refill.
#pragma once

#include "rules/ChainRules.h"

#include <array>
#include <cstdint>
#include <functional>

// The board's random numbers, 0..32767, drawn in the order the rules need them.
using RandomSource = std::function<int32_t()>;

// Room for every component set a board can be dealt from.
constexpr int MaxComponentKinds = 7;

// The counters and odds of a board that collections and refills keep.
struct MatchTally {
    int32_t starCountdown = 0; // new tiles the refill still brings
    int32_t starsOnBoard = 0;
    int32_t maxStars = 0;
    int32_t shieldOdds = 0; // per mille of new components
    int32_t critterRow = -1, critterCol = -1;
    uint8_t critterNew = 0; // arrived in this move; waits one move
    float critterTimer = 0.0f;
    int32_t markerPoints = 0;
    int32_t blueLeft = 100; // cells whose magic is still to be collected
    int32_t treasuresCollected = 0;
    int32_t shieldsBroken = 0;
    std::array<int32_t, MaxComponentKinds> collectedByKind{};
    int32_t lastChainScore = 0;
    uint8_t lastChainMagic = 0;
    uint8_t lastChainRemoved = 0;
    // Things the board has met for the first time, for the imp's tips.
    std::array<uint8_t, 12> firstSeen{};
};

// How the tiles start moving after a collection.
struct SlideSetup {
    float speed = 0.0f; // cells per second
    float puffFade = 0.0f;
    float puffRate = 0.0f; // per second
    int32_t shieldBreakFrame = 0;
    float shieldBreakTimer = 0.0f;
    int32_t thawFrame = -1;
    float thawTimer = 0.0f;
};

struct CollectOutcome {
    BoardModel board;
    MatchTally tally;
    SlideSetup slide;
    bool collected = false; // false: the chain was not valid and nothing changed
    bool orbPurge = false;  // the orb purges its partner's type; otherwise the tiles slide
    std::vector<BoardEffect> effects;
};

// A collection also ends the idle hint; the caller restarts its timer.
CollectOutcome collectChain(BoardModel board, MatchTally tally, const RandomSource& random);

// The burst of ice chunks where a frozen tile thaws.
void burstIce(std::vector<BoardEffect>& effects, int row, int col, const RandomSource& random);
