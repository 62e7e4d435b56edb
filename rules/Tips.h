// The imp's first-time tips of a story level: which item each one explains, its bit in
// Profile::tipFlags, its first page and what it points at; the start-of-play tips and the feature tips
// of a move's end, each shown once per profile.
#pragma once

#include "rules/BoardModel.h"

#include <array>
#include <cstdint>
#include <optional>

// Profile::tipFlags, one bit a tip.
inline constexpr uint16_t TipWalkthroughBit = 1u << 0;
inline constexpr uint16_t TipRequirementDoneBit = 1u << 1;
inline constexpr uint16_t TipTreasureBit = 1u << 2;
inline constexpr uint16_t TipWoodenShieldBit = 1u << 3;
inline constexpr uint16_t TipMetalShieldBit = 1u << 4;
inline constexpr uint16_t TipBoostBit = 1u << 5;
inline constexpr uint16_t TipFreezeBit = 1u << 6;
inline constexpr uint16_t TipPurifyBit = 1u << 7;
inline constexpr uint16_t TipFrozenTileBit = 1u << 8;
inline constexpr uint16_t TipMagicOrbBit = 1u << 9;
inline constexpr uint16_t TipSixKindsBit = 1u << 10;
inline constexpr uint16_t TipCritterBit = 1u << 11;
inline constexpr uint16_t TipPowerStarBit = 1u << 12;
inline constexpr uint16_t TipIceTowerBit = 1u << 13;

// The board's first-seen flags (MatchTally::firstSeen), by item.
enum FirstSeen : uint8_t {
    SeenRequirementDone = 0,
    SeenTreasure = 1,
    SeenWoodenShield = 2,
    SeenBoost = 3,
    SeenFrozenTile = 4,
    SeenFreeze = 5,
    SeenMagicOrb = 6,
    SeenPurify = 7,
    SeenMetalShield = 8,
    SeenCritter = 9,
    SeenPowerStar = 10,
    SeenIceTower = 11,
    FirstSeenCount = 12,
};
using FirstSeenFlags = std::array<uint8_t, FirstSeenCount>;

// What a tip's arrow points at: the first such cell, rows then columns, or a scroll entry.
enum class TipTarget : uint8_t {
    Nothing,
    MagicOrb,
    PowerStar,
    BoostMarker,
    FreezeMarker,
    PurifyMarker,
    Critter,
    IceTower,
    WoodenShield,
    MetalShield,
    Treasure,
    FrozenTile,
    CompletedEntry, // the first scroll entry whose count is complete
};

inline constexpr int32_t NoTipPage = -1;

struct TipRow {
    uint8_t firstSeen; // feature tips: the flag that makes it due
    uint16_t bit;
    int32_t page; // the imp's first page (a talk number); NoTipPage: he has none of his own here
    TipTarget target;
};

// In the order they are checked.
const std::array<TipRow, 11>& featureTips();
const std::array<TipRow, 3>& startTips();

// The first feature tip due, its bit set at once, with the bits of the rows passed over that only set
// theirs: the orb's (its start tip explained it), and the completed requirement's when its page is no
// longer up (the player closed it before the move ended). Null when none is due.
const TipRow* takeFeatureTip(const FirstSeenFlags& seen, uint16_t& tipFlags, bool completedPageUp);

// The first start tip due on this board (sixKindsLevel: stage 4 level 1 on the first difficulty); its bit
// is set only when the tip ends. Null when none is due.
const TipRow* dueStartTip(const BoardModel& board, uint16_t tipFlags, bool sixKindsLevel);

struct TipPoint {
    int x, y;
};
// Where the tip's arrow points; completedEntries has bit i set for each complete entry of the scroll.
std::optional<TipPoint> tipPoint(const BoardModel& board, TipTarget target, uint8_t completedEntries);
