// The chain-matching board engine: a game screen holding the board, through which the rules reach the
// board's sounds, redraws, widgets, particles and the game mode's hooks.
#pragma once

#include "board/BoardHost.h"
#include "board/GgChortleObj.h"
#include "board/GgGame.h"
#include "board/MatchBoard.h"

#include <array>
#include <optional>

enum class BoardState : uint32_t {
    Idle = 0,
    IntroSweep = 1,
    RequirementIntro = 2,
    Play = 3,
    Slide = 4,
    SpellTarget = 5,
    SwapAnimation = 6,
    ReshuffleAnimation = 7,
    OrbPurge = 9,
    OrbRefill = 10,
    IntroDone = 11,
    CritterJump = 12,
    IceSpread = 13,
    Held = 14,
};

class GgMatch : public GgGame, public BoardHost {
  public:
    GgMatch(App* app, bool duel);
    ~GgMatch() override;

    ItemInfo hoveredItemInfo() override;
    // The board's games never consume the end button's release, so it still reaches the board.
    bool onEndButton(int button) override;
    void startBoardSweep() override;
    void cancelInput() override;
    // Esc turns the imp's pages while one is up.
    bool isTutorialPageShowing() const override;
    // The helper imp in slot 7; a spell cast while his no-moves advice shows sends him to idle.
    GgChortleObj* imp() const { return static_cast<GgChortleObj*>(object(SlotImp)); }

    std::optional<CellPos> cellAtPoint(int x, int y) const { return ::cellAtPoint(x, y); }
    bool touchCell(int row, int col, bool dragOnly) { return board.touchCell(row, col, dragOnly); }
    bool isChainValid() const { return board.isChainValid(); }
    void setChainLength(int length) { board.setChainLength(length); }
    void clearChain() { board.clearChain(); }
    // Plays the no-move sound when it answers true.
    bool hasNoMoves() { return board.hasNoMoves(); }
    // For the deal loops: dealing again is silent.
    bool hasNoMovesQuiet() const { return board.hasNoMovesQuiet(); }
    bool isOrbUsable() const { return board.isOrbUsable(); }
    // Collects a valid chain and starts its orb purge or slide.
    void collectChain();

    // The hooks of the game modes.
    void onChainCollected(bool boost, bool freeze, bool purify, bool requirementDone) override;
    void onTilesSettled() override {}
    void onRequirementShown(int index) override { (void)index; }
    virtual void adviseNoMoves() {}
    void onMoveEnd(bool afterSpell) override { (void)afterSpell; }

    // What the rules hand to the screen.
    void playBoardSound(BoardSound sound) override;
    void redrawCell(int column, int row, bool withContent) override;
    void setCollapseButtonActive(bool active) override;
    void spawnSparkle(int x, int y, int dx, int dy, float speed) override;
    void spawnPlusFive(int x, int y) override;
    void spawnIceChunk(int x, int y) override;
    void spawnStarBurst(int x, int y) override;
    // The requirement scroll, the staff and the score widget are the board screen's own.
    bool addCollected(int type, int count) override;
    void addMagicPoints(int points) override;
    void addScore(int points) override;

    MatchBoard board{*this};
    BoardState boardState = BoardState::Idle;
    uint8_t boardDirty = 0;

  private:
    std::array<int32_t, BoardSoundCount> sounds{};
};
