// The bonus maze round after a stage's fourth level: over the level's last picture the intro panel and
// its start button, the maze revealed and its diamonds grown, the ghosts and the imp arriving, play
// until the maze is cleared, the glass has run out or a ghost has caught the imp, then the results
// counted into the score and, when the score has reached a new rank, the promotion ceremony. It always
// leaves for the journey map.
#pragma once

#include "board/BoardPictures.h"
#include "board/GgGame.h"
#include "engine/Sprite.h"
#include "modes/BonusLook.h"
#include "modes/MazeSprites.h"
#include "modes/PromotionCeremony.h"
#include "modes/ResultArt.h"
#include "rules/LevelTable.h"
#include "rules/MazeRound.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class GgChortleObj;
class GgSandObj;

enum class BonusPhase : int32_t {
    Intro = 666,     // the level's picture dissolves over the intro panel
    StartButton = 1, // waits for the start button
    Reveal = 2,
    DiamondSeeds = 3,
    DiamondsGrowing = 4,
    DiamondsWhole = 5,
    Pause = 6,
    Entrance = 7, // the level's left panels fade out, the glass fades in
    GlassFilling = 8,
    GhostsAppear = 9,
    ImpWaits = 10, // the imp sinks out of view; the first round's hint pages
    ImpFlash = 11,
    Play = 12,
    EndFlash = 13,
    ImpSlides = 14,
    Sweep = 15,
    PanelIn = 16,
    Title = 17,
    DiamondsRow = 18,
    LevelScoreRow = 19,
    ClearBonusRow = 20,
    TimeBonusRow = 21,
    TimeBonusCount = 35,
    RankLine = 22,
    NextRankLine = 23,
    ContinueButton = 25,
    PromotionButton = 26,
    PanelsOut = 33,
    CeremonyIn = 27,
    NewRankHeading = 28,
    NewRankTitle = 29,
    MirrorChange = 30,
    CeremonyNextRank = 31,
    CeremonyDone = 32,
};

// Profile::tipFlags: the first bonus round's hint pages have been read.
inline constexpr uint16_t TipBonusHints = 0x4000;
// The trophy row a sixth cleared layout earns.
inline constexpr int32_t BonusChampionTrophy = 4;
// The imp's greeting of every round after the first.
inline constexpr int32_t LaterRoundTalk = 200;

class GgBonus : public GgGame {
  public:
    // layout: 1 to 7 (the story's stage). levelStartScore: the score the level that offered the round
    // started from, for the promotion's test.
    GgBonus(ScreenHost& host, int layout, int32_t levelStartScore, GameRoutes routes = {});
    ~GgBonus() override;

    void drawGameScene() override;
    void drawGameOverlay() override;
    void updateGame(float timeStep) override;
    bool onEndButton(int button) override;
    bool handleGameEvent(const Event& event) override;
    void onLeave() override;
    void onBoardSweepDone() override;
    void onTutorialAction(int code) override;
    bool isTutorialPageShowing() const override;
    // A dialog over play shows the normal cursor.
    void onFrameOpened() override;
    void onFrameClosed(const char* frameTitle) override;

    void startReveal();
    void startRound();
    // An arrow of sparkles whose tip is at (x, y), pointing up-left or, mirrored, up-right.
    void pointArrow(int x, int y, bool mirrored, bool withSound);
    void markMazeCleared();
    uint8_t mazeCell(int row, int col) const;
    void setArrowCursor(int direction);
    static void drawDiamondsToGo(Surface& target, int32_t count, const Frames& digits);

    GgChortleObj* imp() const;
    GgSandObj* sandGlass() const;
    int32_t shownScore() const { return scores.values[0]; }
    bool isPromoted() const;

    const int layout;
    const int32_t levelStartScore;
    MazeRound round;
    BonusPhase phase = BonusPhase::Intro;
    MazeResults results;
    int32_t countedBonus = 0;
    bool firstRound = false;
    float hintTimer = 0.0f;
    int32_t hintPagesShown = 0; // the first page shows once
    int32_t revealStep = 0;
    float tickTimer = 0.0f;
    int32_t lastCounted = -1;
    bool promoted = false;
    std::optional<int32_t> arrowShown;

  private:
    void loadPictures();
    void takeStoryPieces();
    void placeWidgets();
    void drawIntroPanel();
    void makeStartButton();
    void drawScroll();

    void updateIntro(float timeStep);
    void updateEntrance(float timeStep);
    void updateImpWaits(float timeStep);
    void updateHints(float timeStep);
    void updatePlay(float timeStep);
    void updateEnd(float timeStep);
    void updateResults(float timeStep);
    void updateCount();
    void enter(BonusPhase next);
    void nextRow(BonusPhase next);

    void drawReveal();
    void clearIntroBesideCells();
    void drawDiamonds(int stage);
    void drawTakenCells();
    void drawPile(int stage, int32_t count, bool onScreenToo);
    void drawTile(MazeCell cell, Surface& target);
    void pushResultAreas();
    void drawIntroOverlay(Surface& screen);
    void drawStartButton(Surface& screen);
    void drawEntranceOverlay(Surface& screen);
    void drawFigures(Surface& screen) const;
    void drawEndFlash(Surface& screen);
    void drawResults(Surface& screen);
    void drawRow(Surface& target, BonusPhase row, int32_t value) const;
    void drawRowValue(Surface& target, int y, int32_t value) const;
    void settleRow();
    void spawnEdgeSparkles();
    void endPlay(MazeEnd reason);
    void collectDiamond(const DiamondTaken& taken);
    void storeScore();
    void loadPromotion();
    void finishCeremony();
    void pushRestored();

    BoardPictures pictures;
    Frames digits;
    std::array<std::unique_ptr<Image>, 3> diamonds;
    std::unique_ptr<Image> block, ghostPicture;
    std::array<std::unique_ptr<Sprite>, 4> arrows;
    bonus::SavedPieces pieces;
    std::unique_ptr<MazeImp> impFigure;
    std::unique_ptr<MazeGhost> ghostA, ghostB;
    std::array<int32_t, bonus::SoundCount> sounds{};
    uint8_t startFlags = 0; // 0x01 pressed, 0x02 needs drawing
    bool firstUpdate = true;
    bool firstPlayFrame = true;
    bool endDrawn = false;
    int32_t diamondStageDrawn = 0;
    LevelChoice offer;
    ResultArt art;
    PromotionCeremony ceremony;
};

// The round a won fourth level offers, over the level's last picture; null for a layout outside 1..7.
std::unique_ptr<GgBonus> buildBonusRound(ScreenHost& host, int layout, int32_t levelStartScore,
                                         GameRoutes routes);
