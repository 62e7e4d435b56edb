// The one way the board's rules reach the rest of the game: sounds, cell redraws, the collapse button,
// particles and the game mode's hooks. The board screen implements it; tests record through it.
#pragma once

#include <cstdint>

// The board's own sounds, in the order they are acquired.
enum class BoardSound : uint8_t {
    Metal,
    Wooden,
    Select,
    Flash,
    Ting,
    Done,
    Fill,
    Collapse,
    Fall,
    Land,
    Arrow,
    Colbut,
    Puff,
    Freeze,
    PowerTick,
    Power,
    NoMoves,
    Spell,
    Shuffle,
    Hoover,
    CritterEat,
    CritterGo,
    Kumkum,
    BrollIni,
    IceCrack,
};
constexpr int BoardSoundCount = 25;

class BoardHost {
  public:
    virtual ~BoardHost() = default;

    virtual void playBoardSound(BoardSound sound) = 0;
    // Draws the cell's background (and its tile, with content) into the scene.
    virtual void redrawCell(int column, int row, bool withContent) = 0;
    virtual void setCollapseButtonActive(bool active) = 0;
    virtual void spawnSparkle(int x, int y, int dx, int dy, float speed) = 0;
    virtual void spawnPlusFive(int x, int y) = 0;
    virtual void spawnIceChunk(int x, int y) = 0;
    virtual void spawnStarBurst(int x, int y) = 0;

    // The widgets a collected chain credits. addCollected answers whether the requirement was just met.
    virtual bool addCollected(int type, int count) = 0;
    virtual void addMagicPoints(int points) = 0;
    virtual void addScore(int points) = 0;

    // The game mode's hooks.
    virtual void onChainCollected(bool boost, bool freeze, bool purify, bool requirementDone) = 0;
    virtual void onTilesSettled() = 0;
    virtual void onRequirementShown(int index) = 0;
    virtual void onMoveEnd(bool afterSpell) = 0;
};
