// The story's levels as data: which component kinds each level of each stage asks for and how many, its
// start layout of shields and treasures, and what the difficulty and the stage switch on; the free-play
// levels built from the journey map's choices; the goal text a level opens with.
#pragma once

#include "rules/BoardModel.h"
#include "rules/Collect.h"
#include "rules/ComponentId.h"
#include "rules/Profile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr int StageCount = 6;
constexpr int StoryLevelCount = 7; // a profile at level 8 has completed the game
constexpr int DifficultyCount = 3;
constexpr int FreePlayLevel = 0;
constexpr int MaxLevelKinds = 6;

// The journey map's free-play choices.
struct FreePlaySetup {
    int32_t goal = 0;        // components to gather over all kinds
    int32_t magicPoints = 0; // the staff's start
    uint8_t grantOrb = 0;    // nonzero: one magic orb on the board
    uint8_t splitEvenly = 0; // nonzero: every kind asks for the same share of the goal
};

// The level a story screen plays: a story level, or free play (level 0) with its choices.
struct LevelChoice {
    uint8_t level = 1;
    uint8_t stage = 1;
    uint8_t difficulty = 1;
    std::optional<FreePlaySetup> freePlay;

    bool isFreePlay() const { return level == FreePlayLevel; }
};

// Stage 1 to 6, difficulty 1 to 3, and level 1 to 7 without free-play choices or level 0 with them.
bool isPlayable(const LevelChoice& choice);

struct KindCount {
    ComponentId id = ComponentId::Eye;
    int16_t count = 0; // 0: the slot is not used
};

// A start layout as it is drawn, row 0 first and each row from column 0: '.' a cell dealt at random,
// 'o' a wooden shield, 'X' a metal shield, 'T' a treasure.
using LayoutRows = std::array<const char*, BoardSize>;

struct StoryLevel {
    KindCount kinds[MaxLevelKinds]; // in slot order
    const LayoutRows* layout;       // null: every cell is dealt at random

    constexpr int kindCount() const {
        int count = 0;
        while (count < MaxLevelKinds && kinds[count].count > 0)
            ++count;
        return count;
    }
};

// Null outside stages 1 to 6 and levels 1 to 7.
const StoryLevel* storyLevel(int stage, int level);

// What the board's layout call puts into a cell.
enum LayoutCode : uint8_t {
    LayoutDealt = 0,
    LayoutWoodenShield = 1,
    LayoutMetalShield = 2,
    LayoutTreasure = 6,
};
using LayoutLine = std::array<uint8_t, BoardSize>; // one column, rows 0 to 9

// The layout is drawn by rows and laid onto the board a column at a time.
LayoutLine layoutColumn(const LayoutRows& rows, int column);

// The kinds a level deals from, in slot order, with their required counts.
struct LevelSlots {
    std::array<int8_t, MaxLevelKinds> ids{NoComponentId, NoComponentId, NoComponentId,
                                          NoComponentId, NoComponentId, NoComponentId};
    std::array<int32_t, MaxLevelKinds> counts{};
    int kinds = 0;
};

LevelSlots storySlots(const StoryLevel& level);

// Free play: 5 kinds on stages 1 to 3, 6 on stages 4 to 6.
int freePlayKindCount(int stage);
// The goal shared out over the kinds; unless split evenly, 15 random moves of a quarter of one share to
// another follow, two random numbers each.
std::array<int32_t, MaxLevelKinds> freePlayCounts(const FreePlaySetup& setup, int kinds,
                                                  const RandomSource& random);
// The stage's kinds with the counts above; the first slot is whichever of the stage's two first kinds
// the profile has gathered fewer of, the first-named on a tie.
LevelSlots freePlaySlots(int stage, const FreePlaySetup& setup, const Profile& profile,
                         const RandomSource& random);

// Power stars on the board: 4 from difficulty 2 on, none on difficulty 1.
int powerStarLimit(int difficulty);
// Per mille of new components that arrive as shields.
int shieldOdds(int difficulty);

// The level features the board is dealt with.
uint32_t dealFeatures(const LevelChoice& choice, bool orbPlaced);
// The level features of play, whose pictures the board loads.
uint32_t playFeatures(const LevelChoice& choice, bool orbPlaced);
// The features play keeps: stage 4 spawns no metal shields, though its layout's stay and are drawn.
uint32_t storedPlayFeatures(const LevelChoice& choice, bool orbPlaced);

// The three lines a story level opens with, centred at these heights.
struct GoalText {
    std::string heading;
    std::string lead;
    std::string reward;
};
constexpr int GoalHeadingY = 220;
constexpr int GoalLeadY = 270;
constexpr int GoalRewardY = 295;

// None on free play.
std::optional<GoalText> goalText(const LevelChoice& choice);

// The score the level's score widget starts at: the profile's on a story level, 0 on free play.
int32_t levelStartingScore(const LevelChoice& choice, const Profile& profile);
// The magic points the staff starts at: the profile's on a story level, the choice's on free play.
int32_t levelStartingMagicPoints(const LevelChoice& choice, const Profile& profile);
