// Setting up a story or free-play level's board: its kinds and their counts, the start layout, the odds,
// the magic orbs and power stars, and the deal, dealt again until the board has a move.
#pragma once

#include "rules/BoardModel.h"
#include "rules/Collect.h"
#include "rules/LevelTable.h"

#include <array>
#include <cstdint>
#include <string>

// The board a level is dealt onto.
class LevelDealTarget {
  public:
    virtual ~LevelDealTarget() = default;

    // A component kind in the next slot with its requirement; an empty alpha stem is the stem's own.
    virtual void addComponentKind(const std::string& stem, const std::string& alphaStem, int32_t count) = 0;
    virtual void setComponentIds(const std::array<int8_t, MaxLevelKinds>& ids) = 0;
    // Lays one column of the start layout, drawing the types under its shields and its treasures' phases.
    virtual void setLayoutLine(int column, const LayoutLine& cells) = 0;
    virtual void buildGlowImages() = 0;
    // Stores the features in the board model and loads the pictures of every enabled one.
    virtual void setLevelFeatures(uint32_t features) = 0;

    virtual BoardModel& dealtBoard() = 0;
    virtual MatchTally& dealtTally() = 0;
};

// A board without a move is dealt again at most this often; play then meets the board as it stands.
constexpr int MaxRedeals = 1000;

// The first-seen flags the set-up raises.
constexpr int FirstSeenMagicOrb = 6;
constexpr int FirstSeenPowerStar = 10;

struct LevelDealResult {
    bool dealt = false; // false: the choice names no level and the board was left alone
    int orbsPlaced = 0;
    int starsPlaced = 0;
    int redeals = 0;
};

// The orbs a level places: every orb the profile owns on a story level, the granted one on free play.
int orbsForLevel(const LevelChoice& choice, const Profile& profile);

// Every empty cell gets a new tile, marked as dealt, its magic still to be collected; every other cell
// keeps its tile and loses its links.
void dealBoard(BoardModel& board, MatchTally& tally, const RandomSource& random);
// The cells marked as dealt get a new tile each.
void dealBoardAgain(BoardModel& board, MatchTally& tally, const RandomSource& random);
void clearDealtMarks(BoardModel& board);

// Fills the board, its random numbers drawn in this order: the free-play counts, the layout, the orbs
// (row, then column, again until the cell is empty), the stars (the same, then their phase), the deal
// row by row, then every deal again; the deal's own no-move test is silent.
LevelDealResult setUpLevel(LevelDealTarget& target, const LevelChoice& choice, const Profile& profile,
                           const RandomSource& random);
