// One player's record: progress, records, spell levels, collections, tips and duel choices. It is kept
// whole in the settings file, 396 bytes in the order and widths below; the in-memory layout is the same.
#pragma once

#include "rules/RepairNotes.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t ProfileNameBytes = 20;
constexpr int32_t ProfileNameMaxLength = 14;
constexpr int32_t ComponentKindCount = 39;
constexpr int32_t TrophyCount = 10;
constexpr int32_t MazeTypeCount = 7;
constexpr int32_t NoticeFlagCount = 9;
constexpr int32_t DuelRowCount = 6;
// The largest count, starting magic points and computer speed a duel set-up can hold.
constexpr int32_t DuelMaxCount = 300;
constexpr int32_t DuelMaxMagicPoints = 600;
constexpr int32_t DuelMaxSpeed = 4;
constexpr int32_t DuelStatCount = 6;

// Profile::noticeFlags, by index.
enum NoticeFlag : int32_t {
    NoticeMapFirstVisit = 0,
    NoticeStudyFirstVisit = 1,
    NoticeSpare2 = 2, // no meaning
    NoticeSpare3 = 3, // no meaning
    NoticeDifficulty2 = 4,
    NoticeDifficulty3 = 5,
    NoticeGameComplete = 6,
    NoticeAdvanceMapIcon = 7,
    NoticeFreePlay = 8,
};

// Profile::tipFlags: bit 15 is set in every record the game creates.
constexpr uint16_t TipFlagsCreated = 0x8000;
constexpr uint16_t TipFlagsAllTips = 0x7FFF;

// The duel set-up screen's choices, kept with the profile.
struct DuelSetup {
    int32_t whiteCounts[DuelRowCount];
    int32_t blackCounts[DuelRowCount];
    int32_t componentKinds[DuelRowCount]; // ComponentId
    int32_t moveSpeedIndex;               // ComputerSpeed 0..4
    uint8_t pairPawsOn;
    uint8_t reserved345[3];
    int32_t whiteKind, blackKind;                 // PlayerKind: 0 human, 1 computer
    int32_t whiteIntelligence, blackIntelligence; // AiLevel: 0 Adept, 1 Master
    int32_t whiteMagicPoints, blackMagicPoints;   // initial magic points 0..600
};

struct Profile {
    int32_t score;
    int32_t magicPoints;
    uint8_t stage;      // 1..6
    uint8_t level;      // 1..7, 8 once the game is completed
    uint8_t difficulty; // 1..3
    uint8_t reserved11;
    int32_t nameLength;
    char name[ProfileNameBytes]; // 1..14 characters and their terminator
    uint8_t longestCluster;
    uint8_t reserved37[3];
    int32_t bestClusterScore;
    int32_t spellsCast;
    int32_t bestLevelScore;
    int32_t mostMagicGathered;
    uint8_t noticeFlags[NoticeFlagCount]; // 1 = the notice was given
    uint8_t swapCostLevel;                // the four spell levels: 0..3
    uint8_t swapSpeedLevel;
    uint8_t reshuffleCostLevel;
    uint8_t reshuffleSpeedLevel;
    uint8_t magicOrbs;
    uint8_t reserved70[2];
    int32_t highestCutScene; // -1..6
    uint16_t tipFlags;       // one bit per tutorial tip already shown
    uint8_t reserved78;      // 6 in the completed profile, never read
    uint8_t reserved79;
    int32_t componentsGathered[ComponentKindCount]; // by ComponentId
    uint8_t trophies[TrophyCount];                  // by trophy row
    uint8_t mazesCleared[MazeTypeCount];            // maze type t at index t - 1
    uint8_t reserved253[3];
    int32_t bonusCoins;
    int32_t shieldsDestroyed;
    uint8_t noPotionWarning;
    uint8_t duelIntroShown; // bit 0
    uint8_t tutorialOff;
    uint8_t muteAsked; // bit 0
    DuelSetup duelSetup;
    // Human against human white and black wins; wins and losses against the Adept; against the Master.
    int32_t duelStats[DuelStatCount];
};

constexpr size_t ProfileBytes = 396;
// The older file's records end with the last byte before the duel set-up.
constexpr size_t OldProfileBytes = offsetof(Profile, duelSetup);
static_assert(sizeof(Profile) == ProfileBytes);
static_assert(OldProfileBytes == 268);

// Every total a profile keeps (score, magic points, records, counters) stays within 0..MaxTotal: far
// beyond any play, and far enough below the type's limit that adding to a total never wraps it.
constexpr int32_t MaxTotal = 999'999'999;

// The total with the amount added (or taken away when negative), kept within 0..MaxTotal.
constexpr int32_t addToTotal(const int32_t total, const int32_t amount) {
    const int64_t sum = int64_t{total} + amount;
    return static_cast<int32_t>(sum < 0 ? 0 : sum > MaxTotal ? MaxTotal : sum);
}

// The name that makes a profile that has completed everything.
inline constexpr char CompletedProfileName[] = "8durur507";

// Sets the name, up to its 14th character, with its terminator and length.
void setProfileName(Profile& profile, const char* name);

// A new record with the creation defaults. The name is taken up to its 14th character.
Profile makeProfile(const char* name, bool showTutorials, bool pairPawsOn);
// The duel set-up of a new record.
DuelSetup makeDuelSetup(bool pairPawsOn);

// Brings every field the game uses as an index, a count, a length or a text into its range: numbers are
// clamped, the name keeps only letters, digits and spaces, at most 14, with its terminator and length
// (none left: the name is empty). Answers what had to change.
RepairNotes repairProfile(Profile& profile);
