// The chain-matching board as plain values: the 10 by 10 cells, the tile kinds and their traits, the
// cell flags and the current chain. The board engine, the game modes, the computer players and the
// tutorial's mini boards all share these records.
#pragma once

#include <array>
#include <cstdint>

constexpr int BoardSize = 10;

enum class TileKind : uint8_t {
    Empty = 0,
    FallingShield = 1, // a shield that has just arrived; a Shield once the tiles land
    Shield = 2,
    Component = 3,
    FrozenTile = 4,
    MagicOrb = 5,
    Treasure = 6,
    Critter = 7,
    PowerStar = 8,
    IceTower = 9,
    BreakingShield = 10,
    FreezingTile = 11,
    PendingTile = 12,
    ThawingTile = 13,
};
constexpr int TileKindCount = 14;

struct TileKindTraits {
    bool canStart;     // may be the first cell of a chain
    bool canLink;      // may be added to a chain
    bool canSlide;     // moves along a slide path
    bool hasComponent; // its type must match the chain's
    bool canSwap;      // may be picked by Swap and moved by Reshuffle
};

constexpr std::array<TileKindTraits, TileKindCount> TileKindTable = {{
    {false, false, false, false, false}, // Empty
    {false, false, true, false, false},  // FallingShield
    {false, false, false, false, false}, // Shield
    {true, true, true, true, true},      // Component
    {true, true, false, true, false},    // FrozenTile
    {true, false, true, false, true},    // MagicOrb
    {true, true, true, false, true},     // Treasure
    {false, false, true, false, false},  // Critter
    {true, true, true, false, true},     // PowerStar
    {false, false, true, false, false},  // IceTower
    {false, false, false, false, false}, // BreakingShield
    {true, true, false, true, false},    // FreezingTile
    {false, false, false, false, false}, // PendingTile
    {false, false, false, false, false}, // ThawingTile
}};

// Kinds are checked where they enter the board (layouts, the settings file); anything else reads as an
// empty cell rather than past the table.
constexpr const TileKindTraits& traitsOf(const TileKind kind) {
    const auto index = static_cast<uint8_t>(kind);
    return TileKindTable[index < TileKindCount ? index : 0];
}

enum CellFlags : uint8_t {
    InChain = 0x01,    // in the current chain; also the first Swap pick and the cells an orb refills
    Blue = 0x02,       // the cell's magic is still to be collected
    Lit = 0x04,        // drawn highlighted or moving, redrawn every frame
    Dirty = 0x08,      // changed, to be presented again
    HintMark = 0x10,   // in the idle hint's group
    SearchMark = 0x20, // visited by the no-move search
};

enum class MarkerKind : uint8_t {
    None = 0,
    Boost = 1,
    Freeze = 2,
    Purify = 3,
};

struct BoardCell {
    TileKind kind = TileKind::Empty;
    uint8_t flags = 0;
    // The next cell of the chain or slide path through this cell; -1 when none.
    int16_t linkRow = -1, linkCol = -1;
    uint8_t type = 0; // by kind: component type, type under a shield, animation phase or frame
    uint8_t sub = 0;  // by kind: MarkerKind, 1 for a metal shield, the critter's direction
    uint8_t life = 0; // turns left of a marker
};

using BoardCells = std::array<std::array<BoardCell, BoardSize>, BoardSize>; // [row][column]

struct ChainState {
    int8_t headRow = -1, headCol = -1; // -1 while there is no chain
    int8_t endRow = -1, endCol = -1;
    int8_t length = 0;
    int8_t type = -1; // -1 while the chain holds no component
    int8_t stars = 0;
    float progress = 0.0f;
    int8_t oldHeadRow = -1, oldHeadCol = -1;
    int8_t lastRow = -1, lastCol = -1; // the cell last touched while the button is down
    uint8_t moved = 0;
};

// What the pointer is over, for the imp's hover help.
enum class ItemInfo : uint8_t {
    None = 0,
    Treasure = 1,
    WoodenShield = 2,
    MetalShield = 3,
    Critter = 4,
    FrozenTile = 5,
    PurifyPower = 6,
    FreezePower = 7,
    BoostPower = 8,
    MagicOrb = 9,
    PowerStar = 10,
    IceTower = 11,
};

// The level's features: the bits that switch the special tiles on. No other bit means anything here.
constexpr uint32_t FeatureTreasures = 0x01;
constexpr uint32_t FeatureCritter = 0x10;
constexpr uint32_t FeatureWoodenShields = 0x20;
constexpr uint32_t FeatureMetalShields = 0x40;
constexpr uint32_t FeaturePowerStars = 0x80; // every chain needs exactly one star
constexpr uint32_t FeatureFrozenTiles = 0x100;
constexpr uint32_t FeatureIceTowers = 0x200;
constexpr uint32_t FeatureMagicOrbs = 0x400;
constexpr uint32_t FeatureFreezeMarker = 0x800;
constexpr uint32_t FeatureBoostMarker = 0x1000;
constexpr uint32_t FeaturePurifyMarker = 0x2000;

struct CellPos {
    int8_t row = -1, col = -1;
    bool operator==(const CellPos&) const = default;
};

// Everything the chain rules read and write.
struct BoardModel {
    BoardCells cells{};
    ChainState chain;
    uint32_t features = 0;
    uint8_t kindCount = 0;
    bool duel = false; // the duel previews a chain's score while it is drawn
    int32_t scorePreview = 0;

    BoardCell& at(const int row, const int col) { return cells[row][col]; }
    const BoardCell& at(const int row, const int col) const { return cells[row][col]; }
    bool powerStarLevel() const { return (features & FeaturePowerStars) != 0; }
};

constexpr bool onBoard(const int row, const int col) {
    return row >= 0 && row < BoardSize && col >= 0 && col < BoardSize;
}
