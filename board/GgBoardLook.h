// The board screen's look: the board and its state, its pictures and component sets, the drawing of
// the cells into the scene, the regions presented each frame and the cells' own animations. The play
// and the drawing of the board's states stand on it (GgMatch).
#pragma once

#include "board/BoardLook.h"
#include "board/BoardPictures.h"
#include "board/ComponentImageSet.h"
#include "board/DirtyRegions.h"
#include "board/GgGame.h"
#include "rules/BoardHost.h"
#include "rules/MatchBoard.h"

#include <array>
#include <cstdint>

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

class GgBoardLook : public GgGame, public BoardHost {
  public:
    GgBoardLook(ScreenHost& host, GameRoutes routes) : GgGame(host, std::move(routes)) {}

    MatchBoard board{*this};
    BoardState boardState = BoardState::Idle;
    uint8_t boardDirty = 0;

    // What the rules hand to the screen: a cell drawn again, into the scene.
    void redrawCell(int column, int row, bool withContent) override;

    // The board's look: its pictures, the component sets, the drawing of the cells into the scene and
    // the regions of the board presented each frame.
    // False when the board has all its kinds already.
    bool addComponentKind(const char* stem, const char* alphaStem, int count);
    bool addDuelComponentKind(const char* stem, const char* alphaStem, int count, int opponentCount);
    // After the last kind: every component is clipped to the tile and gets its halo.
    void buildGlowImages();
    void setLayoutLine(int column, const LayoutLine& kinds);
    void setLevelFeatures(uint32_t features);
    void drawCellContent(Surface& target, int row, int col, int x, int y);
    void redrawBoard();
    void computeDirtyRegions();
    // The regions, computed again when the board changed, pushed to the frame's list: in play every
    // frame, otherwise only when the board changed.
    void pushBoardRegions(bool everyFrame);
    // sceneMode: the cells are redrawn into the scene and presented with the regions; otherwise each
    // is presented at once.
    void updateAnimations(float timeStep, bool sceneMode);
    void pointAtCell(int x, int y, bool mirrorX, bool mirrorY, bool withSound);
    int kindCount() const { return board.model.kindCount; }
    // The pictures of a component kind; the requirement scroll shows the plain one.
    const ComponentImageSet& imageSet(int kind) const;

    std::array<ComponentImageSet, MaxBoardKinds> imageSets;
    // The catalogue entry of each kind slot (the game modes' component numbers); -1 for an unused slot.
    std::array<int8_t, MaxBoardKinds> componentIds{-1, -1, -1, -1, -1, -1};
    std::array<int32_t, MaxBoardKinds> componentNeeds{}, opponentNeeds{};
    BoardPictures pictures;
    BoardRegions regions{};
    BoardAnimation animation;
    uint8_t treasurePresent = 0;
    uint8_t spotlight = 0; // every cell but the one under the spotlight point is shaded
    int32_t spotlightX = -1, spotlightY = -1;
    float arrowTimer = 0.0f;

  protected:
    void loadLook();
    void drawComponent(Surface& target, const BoardCell& cell, int x, int y, bool withMarker) const;
    void drawFrozenOver(Surface& target, const BoardCell& cell, int x, int y) const;
    void drawBreakingShield(Surface& target, const BoardCell& cell, int x, int y);
    void refreshAnimatedCell(int row, int col, bool sceneMode, int inset, int size);
    void animateMarkers(float timeStep, bool sceneMode);
    void animateCritter(float timeStep, bool sceneMode);
};
