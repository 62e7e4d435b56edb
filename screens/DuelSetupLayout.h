// Where the duel set-up's controls answer the pointer and where its groups are saved and shown, in
// back-buffer pixels; every area is inclusive on all four sides.
#pragma once

#include "engine/Pointer.h"

#include "engine/Surface.h"
#include "screens/GgDuelSetup.h"

#include <array>
#include <cstdint>

namespace duelsetup {

struct Area {
    int32_t left, top, right, bottom;

    constexpr bool holds(const Point at) const {
        return at.x >= left && at.x <= right && at.y >= top && at.y <= bottom;
    }
};

constexpr std::array<Area, GgDuelSetup::ButtonCount> ButtonAreas = {{
    {438, 449, 601, 483}, // random kinds
    {623, 449, 735, 483}, // stats
    {462, 154, 720, 189}, // two-mice information
    {423, 551, 519, 582}, // rules
    {546, 525, 637, 550}, // play
    {663, 554, 752, 579}, // menu
    {72, 149, 167, 177},  // white's kind
    {243, 149, 337, 177}, // black's kind
    {72, 219, 167, 248},  // white's level
    {243, 219, 337, 248}, // black's level
}};

constexpr Area PairPawsBoxArea = {443, 57, 751, 106};
constexpr Area SixthBoxArea = {447, 328, 710, 358};

constexpr int RowPitch = 35;
constexpr int32_t MagicTop = 287, MagicBottom = 305;
constexpr int32_t RowTop = 345, RowBottom = 364; // of row 0
// The four step buttons of a line: white minus and plus, black minus and plus.
constexpr std::array<Area, 4> MagicSteps = {{
    {75, MagicTop, 90, MagicBottom},
    {154, MagicTop, 169, MagicBottom},
    {245, MagicTop, 261, MagicBottom},
    {324, MagicTop, 339, MagicBottom},
}};
constexpr Area rowStep(const int step, const int row) {
    const Area& magic = MagicSteps[static_cast<size_t>(step)];
    return {magic.left, RowTop + RowPitch * row, magic.right, RowBottom + RowPitch * row};
}
constexpr Area previousKindArrow(const int row) {
    return {183, RowTop + RowPitch * row, 206, RowBottom + RowPitch * row};
}
constexpr Area nextKindArrow(const int row) {
    return {207, RowTop + RowPitch * row, 228, RowBottom + RowPitch * row};
}

constexpr int KnobX = 490, KnobY = 400, KnobPitch = 42;
constexpr Area knobArea(const int32_t speed) {
    return {KnobX + 1 + KnobPitch * speed, KnobY + 1, KnobX + 24 + KnobPitch * speed, KnobY + 24};
}
// The speed the knob stands at for a pointer x while it is dragged.
constexpr int32_t speedAt(const int32_t x) {
    if (x < 521)
        return 0;
    if (x <= 566)
        return 1;
    if (x <= 612)
        return 2;
    if (x <= 655)
        return 3;
    return 4;
}

// The saved areas, each presented as a whole.
constexpr Rect BottomBox = {405, 520, 378, 70};
constexpr Rect PanelBox = {54, 145, 305, 436}; // down to the totals row's last pixel row
constexpr Rect PlayersBox = {54, 145, 305, 120};
constexpr Rect MagicBox = {54, 287, 305, 23};
constexpr Rect SpeedBox = {427, 362, 333, 70};
constexpr Rect InfoBox = {440, 147, 303, 50};
constexpr Rect RandomStatsBox = {423, 439, 341, 58};
constexpr int PairPawsBoxX = 509, PairPawsBoxY = 69;
constexpr int SixthBoxX = 447, SixthBoxY = 326;
constexpr Rect rowBox(const int row) {
    // Row 6, the totals, sits 35 pixels below the sixth row, as the rows do.
    return {54, static_cast<int16_t>(340 + RowPitch * row), 305, 31};
}

} // namespace duelsetup
