// The chain-matching board engine: a game screen holding the board, through which the rules reach the
// board's sounds, redraws, widgets, particles and the game mode's hooks.
#pragma once

#include "board/BoardHost.h"
#include "board/GgGame.h"
#include "board/MatchBoard.h"
#include "board/MatchPlay.h"

#include <array>
#include <memory>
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

    // Play: the board's states, its mouse input, the spells and the idle hint. The slide, the critter's
    // jump and the ice run in updateGame; the intro, the spells' animations and the orb move are stepped
    // by the overlay drawing once a frame (stepDrawnState), so that they keep in time with what it shows.
    void updateGame(float timeStep) override;
    bool handleGameEvent(const Event& event) override;
    void castSpell(int spell) override;
    // Collects only in play: never during the ice's animation, nor on the computer's turn in a duel.
    void onCollapseButton() override;
    virtual bool isHumanTurn() const { return true; }
    void startIntro(int orderType);
    void resumePlay();
    void setLevelFeatures(uint32_t features);
    void stepDrawnState();
    // True when the sweep made a step: entry sweepIndex - 1 of the cell order is revealed.
    bool stepIntroSweep();
    // True when an entry of the requirement scroll was revealed (sweepIndex - 1).
    bool stepRequirementIntro();
    void stepSwap();
    void stepReshuffle();
    void stepOrbMove();
    void updateHint(float timeStep);
    // The glow over the hint's group, on the screen; it ends the hint once the glow has passed.
    void drawHint(Surface& screen);
    void clearHint();

    // What play asks of the widgets and the board's look, which are theirs to answer.
    virtual int32_t magicPoints() const { return 0; }
    virtual void markSpellCast(int spell) { (void)spell; }
    virtual void clearSpellCast() {}
    virtual void showRequirementEntry(int index) { (void)index; }
    virtual void enableSpellBook() {}
    // A spell cast while the imp gives a tip sends it back to idle.
    virtual void returnImpToIdle() {}
    // The pictures each feature bit needs.
    virtual void loadFeaturePictures(uint32_t features) { (void)features; }
    // The cells' own animations; direct: drawn on the screen rather than into the scene.
    virtual void updateAnimations(float timeStep, bool direct) {
        (void)timeStep;
        (void)direct;
    }
    virtual void pointAtSpotlight() {}
    virtual void redrawBoard() {}

    HintState hint;
    uint8_t swapPick = 0;
    CellPos swapFirst, swapHover;
    int32_t reshuffleLast = -2;
    int32_t reshuffleSwapped = 0;
    int32_t reshufflePairs = 0;
    float spellSpeedFactor = 1.0f; // of the spell being animated
    float pointingTimer = 0.0f, hoverSoundTimer = 0.0f;
    bool useWandCursor = false;
    bool impTipActive = false;
    bool treasurePresent = false;
    int32_t spotlightX = -1, spotlightY = -1;
    std::unique_ptr<Image> spellTarget;
    // The glow's frames by age, loaded with the board's look; a missing frame is not drawn.
    std::array<std::unique_ptr<Image>, 11> hintFrames;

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
