// The board's states as drawn, over the board's look: the intro's sweep and flashes, the slide, the
// spells' animations, the orb's purge and refill, the critter, the ice, the chain and the idle hint.
// Each frame's drawing reads where the play (GgMatch) has brought them.
#pragma once

#include "board/GgBoardLook.h"
#include "rules/MatchPlay.h"

#include <array>
#include <cstdint>
#include <memory>

class GgBoardStates : public GgBoardLook {
  public:
    GgBoardStates(ScreenHost& host, GameRoutes routes) : GgBoardLook(host, std::move(routes)) {}

    // The board's states as drawn: the scene's part before the frame's copy, the screen's after it.
    void drawGameScene() override;
    void drawGameOverlay() override;
    // The current chain on the screen: its twinkle, its outline while it can be collected, its arrows.
    // The twinkle follows the game's clock at nowMs.
    void drawChain(uint32_t nowMs);
    // The glow over the hint's group, on the screen.
    void drawHint(Surface& screen);
    void endPassedHint();
    void humOverSwapPick();

    // The intro sweep's steps revealed this update, from the first up to before the last (several when a
    // frame is longer than a step); the Reshuffle's pair whose flash ended, -1 for none.
    int32_t revealedSweepFrom = 0, revealedSweepTo = 0;
    int32_t reshuffleFlashEnded = -1;
    HintState hint;
    uint8_t swapPick = 0;
    CellPos swapFirst, swapHover;
    int32_t reshuffleLast = -2;
    int32_t reshuffleSwapped = 0;
    int32_t reshufflePairs = 0;
    float spellSpeedFactor = 1.0f; // of the spell being animated
    float hoverSoundTimer = 0.0f;
    std::unique_ptr<Image> spellTarget;

  protected:
    // As the scroll reveals the next entry.
    void revealKind(int shown);
    void pushFlashingKinds();
    bool isFlashing(const BoardCell& cell, int shown) const;
    void drawSweepStep(Surface& screen, int step);
    void drawRequirementFlashes(Surface& screen);
    void drawScrollPuff(Surface& screen, int entry);
    void advanceBreakFrames();
    void drawSlide(Surface& screen);
    void drawMovingTile(Surface& screen, int row, int col, int toRow, int toCol);
    void drawSwapTargets(Surface& screen, uint32_t nowMs);
    void restoreBox(Surface& screen, const Rect& box);
    void drawSwapping(Surface& screen, uint32_t nowMs);
    // The effect boxes of the Reshuffle's pair.
    std::array<Rect, 2> reshufflePairBoxes(int pair) const;
    void drawReshuffle(Surface& screen);
    void drawOrbPurge(Surface& screen);
    void drawOrbRefill(Surface& screen);
    void drawCritterJump(Surface& screen);
    void drawIceSpread(Surface& screen);
    void drawChainBorder(Surface& screen, int row, int col);
    void drawChainArrow(Surface& screen, int row, int col, CellPos next);
};
