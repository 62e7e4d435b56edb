// What a finished level does to the player's record: the tallies and trophies of a won level, the
// records, the rewards of levels 1 to 6, what a frontier win stores and where the player goes next.
#pragma once

#include "rules/LevelTable.h"
#include "rules/Profile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The score from which every rank is reached: no promotion is announced any more.
inline constexpr int32_t TopRankScore = 200000;

struct StoryPlace {
    uint8_t stage = 1;
    uint8_t level = 1;
    uint8_t difficulty = 1;
    bool operator==(const StoryPlace&) const = default;
};

StoryPlace profilePlace(const Profile& profile);
// The place after a won level: the next level, the next stage's first, the next difficulty's first;
// after the last level of all, stage 6 level 8 of difficulty 3 (the game is completed).
StoryPlace placeAfter(StoryPlace won);
// A story level the profile stands at: only its win moves the player on and stores the score.
bool isFrontierLevel(const Profile& profile, const LevelChoice& choice);

// The threshold of the rank after the one the score reaches, or -1 at the last rank.
int32_t nextThresholdForScore(int32_t score);
// A frontier story level's score reached the next rank from the stored score, the player not yet at
// the top.
bool isPromotion(const Profile& stored, const LevelChoice& choice, int32_t score, int32_t levelStartScore);

// What one won level gathered.
struct WonLevelTally {
    std::array<int8_t, 6> slotIds{-1, -1, -1, -1, -1, -1}; // the kinds' component numbers
    std::array<int32_t, 6> collected{};                    // by slot
    int32_t treasures = 0;
    int32_t shields = 0;
    bool potionWarning = false; // the potion fell below its warning mark
};

// Adds the tally to the profile and answers the trophies earned, in the order they are tested.
std::vector<int32_t> tallyWonLevel(Profile& profile, const LevelChoice& choice, const WonLevelTally& tally);

// Stores a frontier win: the player moves on and keeps the score, the magic points and the orbs.
void storeFrontierWin(Profile& profile, const LevelChoice& choice, int32_t score, int32_t magicPoints,
                      int32_t orbsOnBoard);

// Answers whether the value beats the record, storing it when it does.
bool beatRecord(int32_t& record, int32_t value);
bool beatRecord(uint8_t& record, int32_t value);

// The reward of levels 1 to 6 (level 4 has its bonus round instead, level 7 the next stage).
enum class LevelReward : uint8_t { None, MagicPoints, ReshuffleSpell, NewComponent, MagicOrb, SwapSpell };
LevelReward levelReward(int level);
// A reward panel follows the continue button: levels 1 to 6 but 4, and not the spell levels 2 and 6
// on difficulties 2 and 3.
bool hasRewardPanel(const LevelChoice& choice);
int32_t magicPointsReward(int stage);
// Which of the spell's two levels the stage raises: the cost on odd stages, the speed on even ones.
bool rewardRaisesCost(int stage);
// Applies the reward to the profile; magic points are answered for the staff to add.
int32_t applyLevelReward(Profile& profile, const LevelChoice& choice);

int32_t spellCostForLevel(int costLevel);
const char* castingSpeedText(int speedLevel);
std::string spellCostText(int costLevel);

// The potion drained at the end of a won level turns into score: one step of 20 points for every 0.025 s
// of the timer, the remainder carried to the next frame so that no frame rate loses any.
inline constexpr float PotionBonusStepSeconds = 0.025f;
inline constexpr int32_t PotionBonusStepPoints = 20;
int32_t takePotionBonusSteps(float& timer);

// Where an end button leads once the frontier win is stored.
enum class EndRoute : uint8_t {
    Nothing,        // the click is taken but nothing follows yet
    FinishCeremony, // the promotion ceremony jumps to its last picture
    BonusRound,
    Retry,
    JourneyMap,
    PromotionCeremony,
    Reward,
    CutScene,
};

struct EndButtonState {
    int phase = 0;
    int button = 0;
    bool won = false;
    bool freePlay = false;
    int level = 1;
    int difficulty = 1;
    // The score reached the threshold of the stored score and the level started below the top.
    bool reachedThreshold = false;
};

EndRoute routeEndButton(const EndButtonState& state);
