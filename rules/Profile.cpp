/*
 * Builds a player's record and brings an existing one back into range. makeProfile starts from a
 * zeroed record, sets the name and the duel choices, fills in either the completed or the beginner
 * start, then adds the marks both share. repairProfile passes one RepairNotes through four steps
 * and hands it back. Both paths write the name through setProfileName, so its bytes, terminator
 * and length agree.
 */
#include "rules/Profile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int32_t DuelDefaultCount = 30;
constexpr int32_t DuelDefaultSpeed = 2;
constexpr int32_t DuelDefaultMagicPoints = 50;
// These limits serve both the completed record and the clamps in repairProgress, so changing one
// moves both.
constexpr int32_t MaxStage = 6;
constexpr int32_t MaxLevel = 8;
constexpr int32_t MaxDifficulty = 3;
constexpr int32_t MaxSpellLevel = 3;
constexpr int32_t MaxCutScene = 6;
// One orb is given per stage and difficulty; a story level places every orb owned on the board.
constexpr int32_t MaxMagicOrbs = MaxStage * MaxDifficulty;

// Expects a zeroed record: fields not named here keep their zero. Stage 6, level 8, difficulty 3
// is the place placeAfter answers once the last level is won.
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
    // Above both 350 and 1000, the marks tallyWonLevel tests for every kind.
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
    // Zero is a valid cut-scene number, so the zeroed record needs -1 to stand below them all.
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

// Plain ranges do not depend on the locale, and a byte outside ASCII fails whether char is signed
// or not.
bool isNameCharacter(const char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// Only the characters the name box accepts survive: anything else could be read as a format or run a
// text past the record. A name with none left is left empty.
void repairName(Profile& profile, RepairNotes& notes) {
    std::string kept;
    // Stops at the terminator or after 20 bytes, so a name without a terminator is not read past
    // its array. Only accepted characters count towards the 14: "Ann%s" becomes "Anns".
    for (int32_t i = 0; i < ProfileNameBytes && profile.name[i] != '\0'; ++i)
        if (isNameCharacter(profile.name[i]) && kept.size() < ProfileNameMaxLength)
            kept += profile.name[i];
    // The old bytes and length are saved first because setProfileName overwrites both. The
    // comparison covers all 20 bytes, so leftovers behind the terminator count as a change too.
    char before[ProfileNameBytes];
    std::memcpy(before, profile.name, sizeof before);
    const int32_t lengthBefore = profile.nameLength;
    setProfileName(profile, kept.c_str());
    if (std::memcmp(before, profile.name, sizeof before) != 0)
        notes.note([] { return std::string("its name held characters a name cannot have"); });
    else if (lengthBefore != profile.nameLength)
        notes.note([&] { return "its name length " + std::to_string(lengthBefore) + " was wrong"; });
}

// The kinds stop at 38, the last index of componentsGathered. The two intelligence fields are held
// to 0..1 even for a human player.
void repairDuelSetup(DuelSetup& duel, RepairNotes& notes) {
    notes.clampEach(duel.whiteCounts, "a duel count", 0, DuelMaxCount);
    notes.clampEach(duel.blackCounts, "a duel count", 0, DuelMaxCount);
    notes.clampEach(duel.componentKinds, "a duel component", 0, ComponentKindCount - 1);
    notes.clamp(duel.moveSpeedIndex, "the duel speed", 0, DuelMaxSpeed);
    notes.clamp(duel.whiteKind, "a duel player", 0, 1);
    notes.clamp(duel.blackKind, "a duel player", 0, 1);
    notes.clamp(duel.whiteIntelligence, "a duel intelligence", 0, 1);
    notes.clamp(duel.blackIntelligence, "a duel intelligence", 0, 1);
    notes.clamp(duel.whiteMagicPoints, "a duel's magic points", 0, DuelMaxMagicPoints);
    notes.clamp(duel.blackMagicPoints, "a duel's magic points", 0, DuelMaxMagicPoints);
}

void repairProgress(Profile& profile, RepairNotes& notes) {
    notes.clamp(profile.score, "the score", 0, MaxTotal);
    notes.clamp(profile.magicPoints, "the magic points", 0, MaxTotal);
    // A stage or level past the journey's end keeps the furthest progress a whole file can hold.
    notes.clamp(profile.stage, "stage", 1, MaxStage);
    notes.clamp(profile.level, "level", 1, MaxLevel);
    notes.clamp(profile.difficulty, "difficulty", 1, MaxDifficulty);
    notes.clamp(profile.swapCostLevel, "a spell level", 0, MaxSpellLevel);
    notes.clamp(profile.swapSpeedLevel, "a spell level", 0, MaxSpellLevel);
    notes.clamp(profile.reshuffleCostLevel, "a spell level", 0, MaxSpellLevel);
    notes.clamp(profile.reshuffleSpeedLevel, "a spell level", 0, MaxSpellLevel);
    // At most 6 * 3 = 18 orbs.
    notes.clamp(profile.magicOrbs, "the magic orbs", 0, MaxMagicOrbs);
    notes.clamp(profile.highestCutScene, "the cut-scene", -1, MaxCutScene);
}

// longestCluster has no clamp here: its byte cannot exceed 255, the cap beatRecord uses. The
// signed totals can come in negative and are raised to 0.
void repairCounters(Profile& profile, RepairNotes& notes) {
    notes.clamp(profile.bestClusterScore, "a record", 0, MaxTotal);
    notes.clamp(profile.spellsCast, "the spells cast", 0, MaxTotal);
    notes.clamp(profile.bestLevelScore, "a record", 0, MaxTotal);
    notes.clamp(profile.mostMagicGathered, "a record", 0, MaxTotal);
    notes.clampEach(profile.componentsGathered, "a component count", 0, MaxTotal);
    notes.clamp(profile.bonusCoins, "the bonus coins", 0, MaxTotal);
    notes.clamp(profile.shieldsDestroyed, "the shields destroyed", 0, MaxTotal);
    notes.clampEach(profile.duelStats, "a duel result", 0, MaxTotal);
}

} // namespace

// The name must not be null, nor point into this profile's own name, which is erased before the
// copy. Characters are not filtered here; repairName does that.
void setProfileName(Profile& profile, const char* const name) {
    // Clearing all 20 bytes supplies the terminator and removes the rest of a longer old name. A
    // 16-character name keeps 14, and bytes 14 to 19 stay zero.
    std::memset(profile.name, 0, sizeof profile.name);
    const size_t length = strnlen(name, ProfileNameMaxLength);
    std::memcpy(profile.name, name, length);
    profile.nameLength = static_cast<int32_t>(length);
}

DuelSetup makeDuelSetup(const bool pairPawsOn) {
    // Zeroing also sets both intelligences to 0, Adept, and gives the reserved bytes a fixed
    // value.
    DuelSetup duel{};
    for (int32_t row = 0; row < DuelRowCount; ++row) {
        // Rows 0 to 4 get 30 each and the last row none, so each side starts with 150.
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

// A null name gives an empty one. showTutorials has no effect on the completed record, while
// pairPawsOn applies to both.
Profile makeProfile(const char* const name, const bool showTutorials, const bool pairPawsOn) {
    Profile profile{};
    setProfileName(profile, name ? name : "");
    profile.duelSetup = makeDuelSetup(pairPawsOn);
    // Compares the name as passed in, before any cut to 14 characters, and with case.
    if (name && std::strcmp(name, CompletedProfileName) == 0)
        makeCompleted(profile);
    else
        makeBeginner(profile, showTutorials);
    // Has to follow the two starts, which assign tipFlags outright and would drop bit 15. A
    // beginner with tutorials ends with 0x8000, one without them with 0xFFFF.
    profile.tipFlags |= TipFlagsCreated;
    // Stays 1 until a won story level reports a potion warning; tallyWonLevel reads it for a
    // trophy.
    profile.noPotionWarning = 1;
    return profile;
}

// The steps touch separate fields, so their order only decides the order of the notes. Repairing a
// repaired record leaves it unchanged.
RepairNotes repairProfile(Profile& profile) {
    RepairNotes notes;
    repairName(profile, notes);
    repairProgress(profile, notes);
    repairCounters(profile, notes);
    repairDuelSetup(profile.duelSetup, notes);
    return notes;
}
