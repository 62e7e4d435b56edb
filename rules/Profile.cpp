#include "rules/Profile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int32_t DuelDefaultCount = 30;
constexpr int32_t DuelDefaultSpeed = 2;
constexpr int32_t DuelDefaultMagicPoints = 50;
constexpr int32_t DuelMaxCount = 300;
constexpr int32_t DuelMaxMagicPoints = 600;
constexpr int32_t DuelMaxSpeed = 4;
constexpr int32_t MaxStage = 6;
constexpr int32_t MaxLevel = 8;
constexpr int32_t MaxDifficulty = 3;
constexpr int32_t MaxSpellLevel = 3;
constexpr int32_t MaxCutScene = 6;
// One orb is given per stage and difficulty; a story level places every orb owned on the board.
constexpr int32_t MaxMagicOrbs = MaxStage * MaxDifficulty;
constexpr const char* FallbackName = "Player";

void makeCompleted(Profile& profile) {
    profile.score = 200000;
    profile.magicPoints = 500;
    profile.stage = MaxStage;
    profile.level = MaxLevel;
    profile.difficulty = MaxDifficulty;
    profile.longestCluster = 20;
    profile.bestClusterScore = 1000;
    profile.spellsCast = 500;
    profile.bestLevelScore = 5000;
    profile.mostMagicGathered = 100;
    profile.swapCostLevel = profile.swapSpeedLevel = MaxSpellLevel;
    profile.reshuffleCostLevel = profile.reshuffleSpeedLevel = MaxSpellLevel;
    profile.magicOrbs = 2;
    profile.tutorialOff = 0;
    profile.highestCutScene = MaxCutScene;
    std::fill(std::begin(profile.noticeFlags), std::end(profile.noticeFlags), 1);
    profile.tipFlags = TipFlagsAllTips;
    profile.duelIntroShown = 1;
    profile.reserved78 = 6;
    std::fill(std::begin(profile.componentsGathered), std::end(profile.componentsGathered), 1001);
    std::fill(std::begin(profile.trophies), std::end(profile.trophies), 1);
    std::fill(profile.mazesCleared, profile.mazesCleared + MazeTypeCount - 1, 1);
    profile.bonusCoins = 6000;
    profile.shieldsDestroyed = 1500;
}

void makeBeginner(Profile& profile, const bool showTutorials) {
    profile.stage = 1;
    profile.level = 1;
    profile.difficulty = 1;
    profile.highestCutScene = -1;
    if (showTutorials)
        return;
    // The first-visit notices are skipped; the notices of events stay armed.
    for (const NoticeFlag flag :
         {NoticeMapFirstVisit, NoticeStudyFirstVisit, NoticeSpare2, NoticeSpare3, NoticeFreePlay})
        profile.noticeFlags[flag] = 1;
    profile.tipFlags = TipFlagsAllTips;
    profile.duelIntroShown = 1;
    profile.tutorialOff = 1;
}

template <typename T>
bool clampField(T& field, const int64_t low, const int64_t high) {
    const int64_t value = field;
    const int64_t clamped = std::clamp(value, low, high);
    field = static_cast<T>(clamped);
    return clamped != value;
}

template <typename T>
bool clampTotal(T& field) {
    return clampField(field, 0, MaxTotal);
}

template <typename T, size_t N>
bool clampEach(T (&fields)[N], const int64_t low, const int64_t high) {
    bool changed = false;
    for (T& field : fields)
        changed |= clampField(field, low, high);
    return changed;
}

bool isNameCharacter(const char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// Only the characters the name box accepts survive: anything else could be read as a format or run a
// text past the record.
bool repairName(Profile& profile) {
    std::string kept;
    for (int32_t i = 0; i < ProfileNameBytes && profile.name[i] != '\0'; ++i)
        if (isNameCharacter(profile.name[i]) && kept.size() < ProfileNameMaxLength)
            kept += profile.name[i];
    if (kept.empty())
        kept = FallbackName;
    char before[ProfileNameBytes];
    std::memcpy(before, profile.name, sizeof before);
    const int32_t lengthBefore = profile.nameLength;
    setProfileName(profile, kept.c_str());
    return std::memcmp(before, profile.name, sizeof before) != 0 || lengthBefore != profile.nameLength;
}

bool repairDuelSetup(DuelSetup& duel) {
    bool changed = clampEach(duel.whiteCounts, 0, DuelMaxCount);
    changed |= clampEach(duel.blackCounts, 0, DuelMaxCount);
    changed |= clampEach(duel.componentKinds, 0, ComponentKindCount - 1);
    changed |= clampField(duel.moveSpeedIndex, 0, DuelMaxSpeed);
    changed |= clampField(duel.whiteKind, 0, 1);
    changed |= clampField(duel.blackKind, 0, 1);
    changed |= clampField(duel.whiteIntelligence, 0, 1);
    changed |= clampField(duel.blackIntelligence, 0, 1);
    changed |= clampField(duel.whiteMagicPoints, 0, DuelMaxMagicPoints);
    changed |= clampField(duel.blackMagicPoints, 0, DuelMaxMagicPoints);
    return changed;
}

bool repairProgress(Profile& profile) {
    bool changed = clampTotal(profile.score);
    changed |= clampTotal(profile.magicPoints);
    changed |= clampField(profile.stage, 1, MaxStage);
    changed |= clampField(profile.level, 1, MaxLevel);
    changed |= clampField(profile.difficulty, 1, MaxDifficulty);
    changed |= clampField(profile.swapCostLevel, 0, MaxSpellLevel);
    changed |= clampField(profile.swapSpeedLevel, 0, MaxSpellLevel);
    changed |= clampField(profile.reshuffleCostLevel, 0, MaxSpellLevel);
    changed |= clampField(profile.reshuffleSpeedLevel, 0, MaxSpellLevel);
    changed |= clampField(profile.magicOrbs, 0, MaxMagicOrbs);
    changed |= clampField(profile.highestCutScene, -1, MaxCutScene);
    return changed;
}

bool repairCounters(Profile& profile) {
    bool changed = clampTotal(profile.bestClusterScore);
    changed |= clampTotal(profile.spellsCast);
    changed |= clampTotal(profile.bestLevelScore);
    changed |= clampTotal(profile.mostMagicGathered);
    changed |= clampEach(profile.componentsGathered, 0, MaxTotal);
    changed |= clampTotal(profile.bonusCoins);
    changed |= clampTotal(profile.shieldsDestroyed);
    changed |= clampEach(profile.duelStats, 0, MaxTotal);
    return changed;
}

} // namespace

void setProfileName(Profile& profile, const char* const name) {
    std::memset(profile.name, 0, sizeof profile.name);
    const size_t length = strnlen(name, ProfileNameMaxLength);
    std::memcpy(profile.name, name, length);
    profile.nameLength = static_cast<int32_t>(length);
}

DuelSetup makeDuelSetup(const bool pairPawsOn) {
    DuelSetup duel{};
    for (int32_t row = 0; row < DuelRowCount; ++row) {
        const int32_t count = row < DuelRowCount - 1 ? DuelDefaultCount : 0;
        duel.whiteCounts[row] = count;
        duel.blackCounts[row] = count;
        duel.componentKinds[row] = row;
    }
    duel.moveSpeedIndex = DuelDefaultSpeed;
    duel.pairPawsOn = pairPawsOn ? 1 : 0;
    duel.whiteKind = 0;
    duel.blackKind = 1;
    duel.whiteMagicPoints = DuelDefaultMagicPoints;
    duel.blackMagicPoints = DuelDefaultMagicPoints;
    return duel;
}

Profile makeProfile(const char* const name, const bool showTutorials, const bool pairPawsOn) {
    Profile profile{};
    setProfileName(profile, name ? name : "");
    profile.duelSetup = makeDuelSetup(pairPawsOn);
    if (name && std::strcmp(name, CompletedProfileName) == 0)
        makeCompleted(profile);
    else
        makeBeginner(profile, showTutorials);
    profile.tipFlags |= TipFlagsCreated;
    profile.noPotionWarning = 1;
    return profile;
}

bool repairProfile(Profile& profile) {
    bool changed = repairName(profile);
    changed |= repairProgress(profile);
    changed |= repairCounters(profile);
    changed |= repairDuelSetup(profile.duelSetup);
    return changed;
}
