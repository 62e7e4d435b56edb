// The duel: White and Black take turns on one board, each a person or the computer, each with a
// requirement scroll of their own; the first to complete every requirement ends it, or it ends when
// neither can act, and the totals decide. A computer player moves its own hand over the screen.
#pragma once

#include "app/App.h"
#include "board/GgMatch.h"
#include "engine/Image.h"
#include "engine/Pointer.h"
#include "rules/ComputerPlayer.h"
#include "rules/DuelRules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GgReqObj;

// The corners where the turn dots stand, 36 by 36 each.
inline constexpr std::array<Point, 4> TurnDotCorners = {{{381, 0}, {666, 283}, {381, 566}, {96, 283}}};
inline constexpr int TurnDotSide = 36;
// Where the opening's two lines fade.
inline constexpr Rect DuelIntroArea{200, 220, 400, 120};

// The duel's own component kind, its picture names copied from the caller's.
struct DuelKindNames {
    std::string pictureStem, alphaStem;
    int32_t whiteCount = 0, blackCount = 0;
};

// The Guardian's duel by the stake chosen in his offer: the person plays White against his Black.
DuelConfig guardianDuelConfig(bool bigStake);

class GgDuel : public GgMatch {
  public:
    // On the game's App the cursors are the App's two-player cursors; on another host the duel keeps
    // their places itself.
    GgDuel(ScreenHost& host, const DuelConfig& config, GameRoutes routes = {});
    ~GgDuel() override;

    // A dialog the duel was not told of (a notice's) is noticed here, before the frame's update.
    bool update(float timeStep) override;
    void onFrameOpened() override;
    void onFrameClosed(const char* frameTitle) override;
    void drawGameScene() override;
    void drawGameOverlay() override;
    void updateGame(float timeStep) override;
    void updateAfterWidgets(float timeStep) override;
    bool onEndButton(int button) override;
    void castSpell(int spell) override;
    bool handleGameEvent(const Event& event) override;
    void onBoardSweepDone() override;
    bool isDuel() const override { return true; }
    bool isHumanTurn() const override { return kinds[static_cast<size_t>(current)] == PlayerKind::Human; }
    void onChainCollected(bool boost, bool freeze, bool purify, bool requirementDone) override;
    void onRequirementShown(int index) override;
    void onMoveEnd(bool afterSpell) override;

    void nextPlayer();
    void updateCursors();
    void drawTurnDots();
    void writeIntroText();
    void endDuel();

    // The computer's turn: it thinks over frames, then moves its hand.
    void startThinking();
    void think();
    void waitThen(DuelHandState state, float seconds);

    GgReqObj* scroll() const;
    // The player's final numbers as the board holds them now.
    DuelResult resultOf(int player) const;
    bool twoMiceInput() const { return twoMiceOn; }
    const DuelConfig& duelConfig() const { return config; }
    // The mover as the turn rules see it.
    TurnView turnView(bool noMoves) const;
    Point handPosition() const { return cursorAt[static_cast<size_t>(current)]; }
    // The two players' cursors and the shown cursor, as last set: 0 the shown one, 1 White's, 2 Black's.
    CursorDrawMode cursorMode(const int which) const { return cursorModes[static_cast<size_t>(which)]; }
    Point cursorPosition(const int player) const { return cursorAt[static_cast<size_t>(player)]; }

    const DuelConfig config;
    std::array<PlayerKind, 2> kinds{};
    std::array<AiLevel, 2> levels{};
    float speedFactor = 1.0f;
    int32_t reward = 0;
    bool pairPaws = false;
    int current = WhitePlayer;
    DuelHandState handState = DuelHandState::Wait;
    bool spellCast = false;
    std::array<int32_t, 2> gatheredMagic{};
    std::array<int32_t, 2> totals{};
    float panelTimer = 0.0f;
    int32_t frameCounter = 0;
    std::vector<DuelKindNames> kindNames;

    // The computer's working values.
    ChainScoring scoring;
    ThinkState thinking;
    HandLeg leg;
    CellPos handTarget;
    int8_t chainType = -1;
    float touchThreshold = 1.0f;
    DuelHandState storedState = DuelHandState::Idle;
    float waitTimer = 0.0f;
    uint8_t swapClicks = 0; // Swap cells clicked this spell

  private:
    void buildScreen();
    void mirrorBlackScroll();
    void drawPlayerPictures();
    void saveCorners();
    void addKinds();
    void dealBoard();
    void setUpTwoMice();
    void setTwoMice(bool on);
    void followPointer();
    void stepOpening(float timeStep);
    void applyTurn(const TurnOutcome& outcome);
    void switchTo(int player);
    void setWidgetInput();
    void passTheTurn();

    // The hand (DuelHand.cpp).
    void stepHand(float timeStep);
    void stepDrawing(float timeStep);
    void stepRelease(float timeStep);
    void stepToSpellButton(float timeStep);
    void stepSwapCells(float timeStep);
    void startChain(float startProgress);
    void startSpell(HandPoint button);
    void moveHandTo(HandPoint at);
    void sendAtHand(const Event& event);
    void clickHand();
    ThinkView thinkView() const;
    ChainScoring scoringOfMover() const;

    // The result panels (DuelResults.cpp).
    void stepPanels(float timeStep);
    void settlePanel();
    void drawPanel(Surface& target, DuelHandState state) const;
    void drawCountLine(Surface& target, int y, const char* label, int32_t white, int32_t black,
                       float share) const;
    void fadePanel(Surface& screen) const;
    Rect panelRect(DuelHandState state) const;
    void showVerdict();
    void nextPanel(DuelHandState next);
    void finishSetUpDuel();

    void setCursor(int player, Point at);
    void setCursorMode(int which, CursorDrawMode mode);

    App* const app;
    std::array<Point, 2> cursorAt{};
    std::array<CursorDrawMode, 3> cursorModes{CursorDrawMode::Normal, CursorDrawMode::Normal,
                                              CursorDrawMode::Normal};
    std::array<std::unique_ptr<Image>, 2> dots;
    std::array<std::unique_ptr<Image>, 4> corners;
    const Image* resultTitle = nullptr;
    std::array<std::unique_ptr<Image>, 2> banners;
    int32_t longFadeSound = 0, shortFadeSound = 0, scoreSound = 0;
    bool twoMiceOn = false;
    bool dialogShown = false;
};
