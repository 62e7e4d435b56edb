/*
 * Picks the first-time tip that is due and works out where its arrow points. The two picking
 * functions walk constant tables from the top and skip rows whose bit is already set in the tip
 * flags. Feature tips become due through first-seen flags, start tips through what lies on the
 * board or the kind of level. The chosen row's target can then go to tipPoint, which searches the
 * board or the scroll entries for it.
 */
#include "rules/Tips.h"

namespace {

constexpr std::array<TipRow, 11> FeatureTips = {{
    {SeenMagicOrb, TipMagicOrbBit, NoTipPage, TipTarget::Nothing},
    {SeenBoost, TipBoostBit, 105, TipTarget::BoostMarker},
    {SeenCritter, TipCritterBit, 115, TipTarget::Critter},
    {SeenIceTower, TipIceTowerBit, 118, TipTarget::IceTower},
    {SeenFreeze, TipFreezeBit, 123, TipTarget::FreezeMarker},
    {SeenPurify, TipPurifyBit, 112, TipTarget::PurifyMarker},
    {SeenWoodenShield, TipWoodenShieldBit, 103, TipTarget::WoodenShield},
    {SeenMetalShield, TipMetalShieldBit, 113, TipTarget::MetalShield},
    {SeenRequirementDone, TipRequirementDoneBit, NoTipPage, TipTarget::CompletedEntry},
    {SeenTreasure, TipTreasureBit, 101, TipTarget::Treasure},
    {SeenFrozenTile, TipFrozenTileBit, 108, TipTarget::FrozenTile},
}};

// Must stay the index of the SeenRequirementDone row above. If a row were inserted before it,
// takeFeatureTip would mark and return another item's tip.
constexpr size_t CompletedRow = 8;

// dueStartTip reads only the bit and the target of these rows. FirstSeenCount in the last one is
// one past the flags, so it must not be used to index them.
constexpr std::array<TipRow, 3> StartTips = {{
    {SeenMagicOrb, TipMagicOrbBit, 110, TipTarget::MagicOrb},
    {SeenPowerStar, TipPowerStarBit, 116, TipTarget::PowerStar},
    {FirstSeenCount, TipSixKindsBit, 114, TipTarget::Nothing},
}};

// The scroll's entries as the arrow meets them.
constexpr std::array<TipPoint, 5> EntryPoints = {{{71, 82}, {172, 82}, {71, 136}, {172, 136}, {72, 192}}};

// The kind is tested first because sub has other meanings elsewhere: in a shield it tells wood (0)
// from metal (1).
bool holdsMarker(const BoardCell& cell, const MarkerKind marker) {
    return (cell.kind == TileKind::Component || cell.kind == TileKind::FrozenTile) &&
           cell.sub == static_cast<uint8_t>(marker);
}

bool isTarget(const BoardCell& cell, const TipTarget target) {
    switch (target) {
    case TipTarget::MagicOrb:
        return cell.kind == TileKind::MagicOrb;
    case TipTarget::PowerStar:
        return cell.kind == TileKind::PowerStar;
    case TipTarget::BoostMarker:
        return holdsMarker(cell, MarkerKind::Boost);
    case TipTarget::FreezeMarker:
        return holdsMarker(cell, MarkerKind::Freeze);
    case TipTarget::PurifyMarker:
        return holdsMarker(cell, MarkerKind::Purify);
    case TipTarget::Critter:
        return cell.kind == TileKind::Critter;
    case TipTarget::IceTower:
        return cell.kind == TileKind::IceTower;
    case TipTarget::WoodenShield:
        return cell.kind == TileKind::Shield && cell.sub == 0;
    case TipTarget::MetalShield:
        return cell.kind == TileKind::Shield && cell.sub == 1;
    case TipTarget::Treasure:
        return cell.kind == TileKind::Treasure;
    case TipTarget::FrozenTile:
        return cell.kind == TileKind::FrozenTile;
    case TipTarget::Nothing:
    case TipTarget::CompletedEntry:
        break;
    }
    return false;
}

std::optional<CellPos> firstCell(const BoardModel& board, const TipTarget target) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (isTarget(board.at(row, col), target))
                return CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)};
    return std::nullopt;
}

} // namespace

const std::array<TipRow, 11>& featureTips() {
    return FeatureTips;
}

const std::array<TipRow, 3>& startTips() {
    return StartTips;
}

const TipRow* takeFeatureTip(const FirstSeenFlags& seen, uint16_t& tipFlags, const bool completedPageUp) {
    // The completed requirement's page is already up: its tip is the one the board waits for now.
    const TipRow& completed = FeatureTips[CompletedRow];
    // Checked ahead of the loop, since rows higher in the table, such as the boost's, would
    // otherwise be returned first.
    if (completedPageUp && seen[SeenRequirementDone] && !(tipFlags & completed.bit)) {
        tipFlags |= completed.bit;
        return &completed;
    }
    for (const TipRow& tip : FeatureTips) {
        if (!seen[tip.firstSeen] || (tipFlags & tip.bit))
            continue;
        tipFlags |= tip.bit;
        // A completed row that gets here has its page down, as the test above took the other case.
        // With only the orb and a boost seen and flags of 0, the orb's bit is set and passed over,
        // then the boost's row is returned, leaving 0x220.
        const bool setOnly = tip.firstSeen == SeenMagicOrb || (tip.page == NoTipPage && !completedPageUp);
        if (!setOnly)
            return &tip;
    }
    return nullptr;
}

const TipRow* dueStartTip(const BoardModel& board, const uint16_t tipFlags, const bool sixKindsLevel) {
    for (const TipRow& tip : StartTips) {
        if (tipFlags & tip.bit)
            continue;
        // A row without a target has no cell to look for, so the level alone decides.
        const bool due =
            tip.target == TipTarget::Nothing ? sixKindsLevel : firstCell(board, tip.target).has_value();
        if (due)
            return &tip;
    }
    return nullptr;
}

std::optional<TipPoint> tipPoint(const BoardModel& board, const TipTarget target,
                                 const uint8_t completedEntries) {
    if (target == TipTarget::CompletedEntry) {
        // The lowest set bit wins and bits from 5 up are ignored: 0b00110 gives entry 1, at (172,
        // 82).
        for (size_t entry = 0; entry < EntryPoints.size(); ++entry)
            if (completedEntries & (1u << entry))
                return EntryPoints[entry];
        return std::nullopt;
    }
    const std::optional<CellPos> cell = firstCell(board, target);
    if (!cell)
        return std::nullopt;
    // One row goes 26 right and 26 down, one column 26 left and 26 down: row 2, column 5 gives
    // (331, 258).
    return TipPoint{(cell->row - cell->col) * 26 + 409, (cell->row + cell->col) * 26 + 76};
}
