// The chain-matching board engine: a game screen holding the board, through which the rules reach the
// board's sounds, redraws, widgets, particles and the game mode's hooks.
#pragma once

#include "board/BoardPictures.h"
#include "board/ComponentImageSet.h"
#include "board/DirtyRegions.h"
#include "board/GgBoardImp.h"
#include "board/GgBoardStates.h"
#include "board/GgGame.h"
#include "rules/BoardHost.h"
#include "rules/MatchBoard.h"
#include "rules/MatchPlay.h"

#include <array>
#include <memory>
#include <optional>

class GgMatch : public GgBoardStates {
  public:
    // The imp, when the builder is given, stands in slot 7 from the start.
    GgMatch(ScreenHost& host, bool duel, ImpBuilder buildImp, GameRoutes routes = {});
    ~GgMatch() override;

    ItemInfo hoveredItemInfo() override;
    // The board's games never consume the end button's release, so it still reaches the board.
    bool onEndButton(int button) override;
    void startBoardSweep() override;
    void cancelInput() override;
    GgSBookObj* spellBook() override;
    // Esc turns the imp's pages while one is up.
    bool isTutorialPageShowing() const override;
    // The helper imp in slot 7; a spell cast while his no-moves advice shows sends him to idle.
    GgBoardImp* boardImp() const { return objectAs<GgBoardImp>(SlotImp); }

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
    void setCollapseButtonActive(bool active) override;
    void spawnSparkle(int x, int y, int dx, int dy, float speed) override;
    void spawnPlusFive(int x, int y) override;
    void spawnIceChunk(int x, int y) override;
    void spawnStarBurst(int x, int y) override;
    // The requirement scroll, the staff and the score widget are the board screen's own.
    bool addCollected(int type, int count) override;
    void addMagicPoints(int points) override;
    void addScore(int points) override;

    // Play: the board's states, its mouse input, the spells and the idle hint. The slide, the critter's
    // jump and the ice run in updateGame; the intro, the spells' animations and the orb move step once
    // the widgets have moved (stepAnimatedState), and the drawing shows where they stand.
    void updateGame(float timeStep) override;
    void updateAfterWidgets(float timeStep) override;
    bool handleGameEvent(const Event& event) override;
    void castSpell(int spell) override;
    // Collects only in play: never during the ice's animation, nor on the computer's turn in a duel.
    void onCollapseButton() override;
    virtual bool isHumanTurn() const { return true; }
    // The book has opened and the staff stands still: the board's intro may begin.
    bool isSpellBookOpenAndStill() const;
    void startIntro(int orderType);
    void resumePlay();
    void stepAnimatedState();
    // True when the sweep made a step: entry sweepIndex - 1 of the cell order is revealed.
    bool stepIntroSweep();
    // True when an entry of the requirement scroll was revealed (sweepIndex - 1).
    bool stepRequirementIntro();
    void stepSwap();
    void stepReshuffle();
    void stepOrbMove();
    void updateHint(float timeStep);
    void clearHint();

    // What play asks of the widgets in their slots (the staff, the spell book, the requirement scroll).
    virtual int32_t magicPoints() const;
    virtual void markSpellCast(int spell);
    virtual void clearSpellCast();
    virtual void showRequirementEntry(int index);
    virtual void enableSpellBook();
    // A spell cast while the imp gives a tip sends it back to idle.
    virtual void returnImpToIdle();

    // The wand is the pointer while a Swap is aimed.
    bool useWandCursor = true;
    bool impTipActive = false;

  private:
    std::array<int32_t, BoardSoundCount> sounds{};

    void stepSlide(float timeStep);
    void stepCritterJump(float timeStep);
    void stepIceSpread(float timeStep);
    void enterMoveStep(MoveStep step);
    void advanceIntroFrames(float timeStep);
    bool handlePlayEvent(const Event& event);
    bool handleTargetEvent(const Event& event);
    void hoverCellAt(int x, int y);
    void dragTo(CellPos cell);
    void releaseChain();
    void pickSwapCell();
    void cancelSwap();
    void castSwap();
    void castReshuffle();
    void dropChainForSpell();
    void endSpell();
    void playUiSound(int32_t handle);

    float introTreasureTimer = 0.0f, introStarTimer = 0.0f;
    int32_t reshuffleTicks = 0;
};
