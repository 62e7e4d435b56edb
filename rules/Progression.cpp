/*
 * Works out what a won level changes in the player's record and where an end button leads. It
 * keeps no state of its own: everything lives in the profile and the values passed in.
 * isFrontierLevel and isPromotion compare against the stored place and score, so they must be
 * asked before storeFrontierWin replaces them. That call also overwrites the magic points and
 * orbs, so a reward applied earlier would be lost unless the values passed in include it.
 */
#include "rules/Progression.h"

#include "rules/Ranks.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr int LastStage = 6;
constexpr int LastDifficulty = 3;
// Not a level to win but the mark of a finished journey: placeAfter carries into the next stage on
// reaching it.
constexpr int CompletedLevel = 8;
constexpr int TopSpellLevel = 3;
constexpr int TrophyGuardianLevel = 7;

// The values index Profile::trophies, which is saved, so renumbering would change the meaning of
// trophies already stored.
enum Trophy : int32_t {
    TrophyCollector = 0,
    TrophyTreasures = 1,
    TrophyShields = 2,
    TrophyEveryKind350 = 3,
    TrophyNoPotionWarning = 5,
    TrophyEveryKind1000 = 6,
    TrophyDifficulty1 = 7, // 8 and 9 for the harder difficulties
};

bool everyCounterAtLeast(const Profile& profile, const int32_t least) {
    return std::all_of(std::begin(profile.componentsGathered), std::end(profile.componentsGathered),
                       [least](const int32_t count) { return count >= least; });
}

// The 64-bit start value makes the whole sum 64-bit: 39 counters of up to 999,999,999 would
// overflow 32 bits.
int64_t counterSum(const Profile& profile) {
    return std::accumulate(std::begin(profile.componentsGathered), std::end(profile.componentsGathered),
                           int64_t{0});
}

// Only lists the trophy. The flag in the profile is not set here, so until the caller sets it a
// later tally lists the trophy again.
void earn(const Profile& profile, std::vector<int32_t>& earned, const int32_t trophy, const bool condition) {
    if (condition && !profile.trophies[trophy])
        earned.push_back(trophy);
}

void raiseSpellLevel(uint8_t& level) {
    if (level < TopSpellLevel)
        ++level;
}

} // namespace

StoryPlace profilePlace(const Profile& profile) {
    return {profile.stage, profile.level, profile.difficulty};
}

// Carries like a counter, level into stage into difficulty, so the tests must run in this order.
// Stage 2 level 7 leads to stage 3 level 1; stage 6 level 7 of difficulty 1 leads to stage 1 level
// 1 of difficulty 2.
StoryPlace placeAfter(StoryPlace won) {
    ++won.level;
    if (won.level >= CompletedLevel) {
        won.level = 1;
        ++won.stage;
    }
    if (won.stage > LastStage) {
        won.stage = 1;
        ++won.difficulty;
    }
    // Difficulty 4 does not exist, so the last win ends at the completed place, and a further call
    // from there answers the same place.
    if (won.difficulty > LastDifficulty)
        return {LastStage, CompletedLevel, LastDifficulty};
    return won;
}

// A completed record stands at level 8, so levels 1 to 7 no longer match it.
bool isFrontierLevel(const Profile& profile, const LevelChoice& choice) {
    return !choice.isFreePlay() &&
           profilePlace(profile) == StoryPlace{choice.stage, choice.level, choice.difficulty};
}

int32_t nextThresholdForScore(const int32_t score) {
    const int32_t index = rankIndexForScore(score);
    // The last rank has no entry after it, so the index is checked before the table is read.
    return index + 1 < RankCount ? rankTable[index + 1].threshold : -1;
}

bool isPromotion(const Profile& stored, const LevelChoice& choice, const int32_t score,
                 const int32_t levelStartScore) {
    // Taken from the stored score, not the new one, which may already have passed it. The -1 of
    // the last rank must be ruled out, or any score would reach it.
    const int32_t threshold = nextThresholdForScore(stored.score);
    return isFrontierLevel(stored, choice) && threshold >= 0 && score >= threshold &&
           levelStartScore < TopRankScore;
}

// Totals are raised before the trophies are tested, so this level's own gains count. Free play
// adds to the same totals but leaves before the story trophies.
std::vector<int32_t> tallyWonLevel(Profile& profile, const LevelChoice& choice, const WonLevelTally& tally) {
    std::vector<int32_t> earned;
    for (size_t slot = 0; slot < tally.slotIds.size(); ++slot) {
        const int id = tally.slotIds[slot];
        // Skips empty slots, which hold -1, and keeps the index inside the counters. Two slots
        // with the same kind both add to it.
        if (id >= 0 && id < ComponentKindCount)
            profile.componentsGathered[id] =
                addToTotal(profile.componentsGathered[id], tally.collected[slot]);
    }
    profile.bonusCoins = addToTotal(profile.bonusCoins, tally.treasures);
    // The 500th coin earns it: 498 and 2 more are enough.
    earn(profile, earned, TrophyTreasures, profile.bonusCoins > 499);
    profile.shieldsDestroyed = addToTotal(profile.shieldsDestroyed, tally.shields);
    earn(profile, earned, TrophyShields, profile.shieldsDestroyed > 999);
    earn(profile, earned, TrophyEveryKind350, everyCounterAtLeast(profile, 350));
    earn(profile, earned, TrophyEveryKind1000, everyCounterAtLeast(profile, 1000));
    if (choice.isFreePlay())
        return earned;

    const bool guardianLevel = choice.stage == LastStage && choice.level == TrophyGuardianLevel;
    // Difficulties 1, 2 and 3 give trophies 7, 8 and 9; the range check keeps the index inside the
    // array.
    if (guardianLevel && choice.difficulty >= 1 && choice.difficulty <= LastDifficulty)
        earn(profile, earned, TrophyDifficulty1 + choice.difficulty - 1, true);
    // Comes before the guardian test, so a warning in the guardian level itself also costs the
    // trophy.
    if (tally.potionWarning)
        profile.noPotionWarning = 0;
    // A flag still at 1 earns the trophy. A cleared flag is set again, so the next run towards
    // this level starts afresh.
    if (guardianLevel) {
        if (!profile.trophies[TrophyNoPotionWarning] && profile.noPotionWarning == 1)
            earned.push_back(TrophyNoPotionWarning);
        else if (profile.noPotionWarning == 0)
            profile.noPotionWarning = 1;
    }
    // Components from free play are in the sum, but it is tested only on a story win.
    earn(profile, earned, TrophyCollector, counterSum(profile) >= 1000);
    return earned;
}

// Does not check that the choice is the frontier level; the caller asks isFrontierLevel first.
void storeFrontierWin(Profile& profile, const LevelChoice& choice, const int32_t score,
                      const int32_t magicPoints, const int32_t orbsOnBoard) {
    const StoryPlace next = placeAfter({choice.stage, choice.level, choice.difficulty});
    profile.stage = next.stage;
    profile.level = next.level;
    profile.difficulty = next.difficulty;
    profile.score = std::clamp(score, 0, MaxTotal);
    profile.magicPoints = std::clamp(magicPoints, 0, MaxTotal);
    profile.noticeFlags[NoticeAdvanceMapIcon] = 1;
    // Clamped before the cast, since 256 would otherwise be stored as 0.
    profile.magicOrbs = static_cast<uint8_t>(std::clamp(orbsOnBoard, 0, 255));
}

// An equal value is not a new record.
bool beatRecord(int32_t& record, const int32_t value) {
    if (value <= record)
        return false;
    record = std::min(value, MaxTotal);
    return true;
}

bool beatRecord(uint8_t& record, const int32_t value) {
    if (value <= record)
        return false;
    // The comparison above uses the full value; only the stored one is capped, so 300 is kept as
    // 255 and not wrapped to 44.
    record = static_cast<uint8_t>(std::min(value, 255));
    return true;
}

LevelReward levelReward(const int level) {
    switch (level) {
    case 1:
        return LevelReward::MagicPoints;
    case 2:
        return LevelReward::ReshuffleSpell;
    case 3:
        return LevelReward::NewComponent;
    case 5:
        return LevelReward::MagicOrb;
    case 6:
        return LevelReward::SwapSpell;
    default:
        return LevelReward::None;
    }
}

bool hasRewardPanel(const LevelChoice& choice) {
    if (choice.isFreePlay())
        return false;
    const LevelReward reward = levelReward(choice.level);
    // On difficulty 1 the six stages raise each of a spell's two levels three times, from 0 to the
    // top level 3, so the harder difficulties have nothing left to raise.
    const bool spell = reward == LevelReward::ReshuffleSpell || reward == LevelReward::SwapSpell;
    return reward != LevelReward::None && !(spell && choice.difficulty > 1);
}

// From 20 on stage 1 to 70 on stage 6.
int32_t magicPointsReward(const int stage) {
    return stage * 10 + 10;
}

bool rewardRaisesCost(const int stage) {
    return stage % 2 == 1;
}

// Tests neither free play nor difficulty, which is hasRewardPanel's part. The magic points
// answered are already in the profile and must not be added to it again.
int32_t applyLevelReward(Profile& profile, const LevelChoice& choice) {
    const bool cost = rewardRaisesCost(choice.stage);
    switch (levelReward(choice.level)) {
    case LevelReward::MagicPoints:
        profile.magicPoints = addToTotal(profile.magicPoints, magicPointsReward(choice.stage));
        return magicPointsReward(choice.stage);
    case LevelReward::ReshuffleSpell:
        raiseSpellLevel(cost ? profile.reshuffleCostLevel : profile.reshuffleSpeedLevel);
        return 0;
    case LevelReward::SwapSpell:
        raiseSpellLevel(cost ? profile.swapCostLevel : profile.swapSpeedLevel);
        return 0;
    case LevelReward::MagicOrb:
        // One more at 255 would wrap the byte to 0.
        if (profile.magicOrbs < 255)
            ++profile.magicOrbs;
        return 0;
    case LevelReward::NewComponent:
    case LevelReward::None:
        return 0;
    }
    return 0;
}

int32_t spellCostForLevel(const int costLevel) {
    static constexpr int32_t costs[] = {30, 28, 26, 25};
    // The clamp keeps an out-of-range level inside the table: -1 costs 30, 9 costs 25.
    return costs[std::clamp(costLevel, 0, TopSpellLevel)];
}

// The text is static: the caller neither frees it nor has to copy it.
const char* castingSpeedText(const int speedLevel) {
    static constexpr const char* texts[] = {"Casting Speed: Slow", "Casting Speed: Normal",
                                            "Casting Speed: Fast", "Casting Speed: Fastest"};
    return texts[std::clamp(speedLevel, 0, TopSpellLevel)];
}

std::string spellCostText(const int costLevel) {
    // 18 characters, a two-digit cost and the terminator take 21 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "Magic Point Cost: %d", spellCostForLevel(costLevel));
    return text;
}

// A timer of 0.06 gives two steps, worth 40 points, and keeps about 0.01. Below one step it
// answers 0 and leaves the timer alone.
int32_t takePotionBonusSteps(float& timer) {
    int32_t steps = 0;
    while (timer >= PotionBonusStepSeconds) {
        timer -= PotionBonusStepSeconds;
        ++steps;
    }
    return steps;
}

// The first test that matches decides, so the order matters: phases 36 to 40 and 31 lead to the
// same place whether the level was won or lost.
EndRoute routeEndButton(const EndButtonState& state) {
    if (state.phase >= 36 && state.phase <= 40)
        return EndRoute::FinishCeremony;
    if (state.phase == 31)
        return EndRoute::BonusRound;
    if (!state.won)
        return state.button == 0 ? EndRoute::Retry : EndRoute::JourneyMap;
    const bool doneAsSeven = state.phase == 13 || state.phase == 41 || state.phase == 110;
    // A reached threshold also bypasses the reward branch: story level 3 in phase 13 leads to its
    // reward without it, but to the journey map with it.
    if (state.reachedThreshold && !state.freePlay) {
        if (state.phase == 35)
            return EndRoute::PromotionCeremony;
    } else if (!state.freePlay && state.level >= 1 && state.level <= 6 &&
               (state.phase == 13 || state.phase == 41)) {
        // The stage is left at its default because hasRewardPanel does not use it. Level 4, or a
        // spell level on a harder difficulty, has no panel and goes on to the tests below.
        LevelChoice choice;
        choice.level = static_cast<uint8_t>(state.level);
        choice.difficulty = static_cast<uint8_t>(state.difficulty);
        if (hasRewardPanel(choice))
            return EndRoute::Reward;
    }
    // A won level in any other phase ends here, such as phase 35 without a reached threshold.
    if (!doneAsSeven)
        return EndRoute::Nothing;
    if (!state.freePlay && state.level == 7 && state.difficulty == 1)
        return EndRoute::CutScene;
    return EndRoute::JourneyMap;
}
