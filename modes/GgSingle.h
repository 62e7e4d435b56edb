// The screen of one story or free-play level: the board dealt from the level table, the requirement
// scroll and the potion, and the level played from its opening to won or lost.
#pragma once

#include "board/GgMatch.h"
#include "dialogs/GgDuelDialogs.h"
#include "imp/GgChortleObj.h"
#include "imp/ImpTalk.h"
#include "modes/SingleResults.h"
#include "rules/LevelDeal.h"
#include "rules/LevelTable.h"
#include "rules/Progression.h"
#include "rules/Tips.h"
#include "rules/Walkthrough.h"

#include <cstdint>
#include <memory>
#include <vector>

class GgPMeterObj;
class GgReqObj;

enum class SinglePhase : uint8_t {
    IntroWait = 0,
    GoalPanel = 1,
    SpellBookOpening = 2,
    Play = 3, // also while the intro and the end-of-level sweep run
    ResultTitle = 4,
    LevelComplete = 5,
    LongestChainCount = 6, // the count-ups, one line each
    BestChainCount = 7,
    MagicCount = 8,
    LevelScoreCount = 9,
    RankNow = 10,
    RankNext = 11,
    PotionBonus = 12,
    ContinueShown = 13,
    LostPanel = 20,
    RetryQuestion = 21,
    RetryButtons = 22,
    GuardianOfferWait = 23, // the lost panel stands a moment before the Guardian's offer opens
    GuardianOfferShown = 24,
    BonusOffer = 30,
    BonusButton = 31,
    PromotionButton = 35,
    CeremonyIn = 36,
    NewRankHeading = 37,
    NewRankTitle = 38,
    MirrorChange = 39,
    CeremonyNextRank = 40,
    CeremonyDone = 41,
    PanelsOutForReward = 80,
    PanelsOutForCeremony = 81,
    CeremonyOut = 82,
    RewardIn = 101,
    RewardShown = 110,
    LevelEnded = 50, // a few frames before the sweep
    PotionFilling = 60,
    // The first level's walkthrough: the imp asks, explains the scroll, the board, the magic, the spells
    // and the potion with arrows, and plays a chain with his own pointer.
    Walkthrough = 200,
    WalkthroughScroll = 201,
    WalkthroughBoard = 202,
    WalkthroughMagic = 203,
    WalkthroughSpells = 204,
    WalkthroughPotion = 205,
    WalkthroughPointer = 207,
    // The board held while the imp's pages are up: his question after the chain, or a tip.
    TipHeld = 208,
};

// What the imp is asked to say or do during play.
enum class ImpCue : uint8_t {
    None,
    Talk,        // message `talk`
    TipPage,     // the tip page `talk`
    SmallChain,  // up to 5 tiles
    MediumChain, // 6 to 8
    BigChain,    // 9 or more
    LevelLost,   // message 201 when lost for want of moves, else one of 3 to 5
    LevelWon,
    BackToIdle,
    Appear,
    Start,   // his start bubble
    Wait,    // the potion runs low
    EndWait, // it has risen again
};

struct ImpReaction {
    ImpCue cue = ImpCue::None;
    TalkId talk = NoTalk;
    float seconds = 0.0f;
};

inline constexpr TalkId FirstCompletedTipPage = 99;
inline constexpr TalkId RequirementDoneTalk = 24;
inline constexpr TalkId ProgressTalk = 25;
inline constexpr TalkId BoardMagicGoneTalk = 26;
inline constexpr TalkId LostForWantOfMovesTalk = 201;

// Profile::tipFlags bit 0: the first level's walkthrough was shown.
inline constexpr uint16_t TipFirstLevelWalkthrough = TipWalkthroughBit;

// The scroll's report of no entry just completed.
inline constexpr uint8_t NoRequirementCompleted = 255;

// Where the goal text stands before play.
inline constexpr Rect GoalPanelArea{200, 220, 400, 120};

// The potion's rules.
// The drain in level per second once play starts: slower on the very first level.
float playDrainRate(const LevelChoice& choice);
// The rate while the chain's tiles are collected and slide: negative, it fills.
float chainRiseRate(int tiles, float riseFactor, bool boost);
// How long a freeze chain holds the potion.
float chainFreezeSeconds(int tiles);

class GgSingle : public GgMatch {
  public:
    // The choice is playable (isPlayable): the profile clamps its place when it is loaded.
    // The routes lead from its end buttons and open its dialogs; a retry hands them on.
    GgSingle(ScreenHost& host, const LevelChoice& choice, GameRoutes routes = {});
    ~GgSingle() override;

    void updateGame(float timeStep) override;
    void onRequirementShown(int index) override;
    void onChainCollected(bool boost, bool freeze, bool purify, bool requirementDone) override;
    void onTilesSettled() override;
    void onMoveEnd(bool afterSpell) override;
    void adviseNoMoves() override;
    void onBoardSweepDone() override;
    void onFrameClosed(const char* frameTitle) override;
    // The imp's pages answered: the walkthrough's steps, and the end of a tip.
    void onTutorialAction(int code) override;
    void onImpArrived() override;
    // The Guardian's offer's duel button: the level reads the answer once, when the offer closes.
    void acceptGuardianDuel() { guardianOffer.guardianDuelAccepted = 1; }
    void drawGameScene() override;
    void drawGameOverlay() override;
    bool onEndButton(int button) override;
    // The results step here, once the widgets have moved.
    void updateAfterWidgets(float timeStep) override;
    // Twenty sparkles flying out from the point.
    void spawnStarBurst(int x, int y) override;

    void writeGoalText();
    void startPlay();
    // The walkthrough's fixed board, every cell blue.
    void setDemoLayout();
    // The first feature tip due at a move's end, shown with the board held: true when one was started.
    bool showFeatureTip();
    void loseLevel(bool noMoves);
    void winLevel();

    // The helper imp, null while the slot holds none.
    GgChortleObj* imp() const { return objectAs<GgChortleObj>(SlotImp); }
    GgReqObj* scroll() const;
    GgPMeterObj* potion() const;

    const LevelChoice choice;
    LevelDealResult deal;
    SinglePhase phase = SinglePhase::IntroWait;
    uint8_t won = 0;
    float panelTimer = 0.0f;
    int32_t endFrames = 0;

    uint8_t gatheredMagic = 0;
    uint8_t longestChain = 0;
    int32_t bestChainScore = 0;
    int32_t levelScore = 0;
    // The score the level started from, for the promotion's test.
    int32_t startScore = 0;

    float savedPotionRate = 0.0f;
    float riseFactor = StartRiseFactor;
    uint8_t potionWarning = 0; // the potion fell below its warning mark during the level
    uint8_t noMagicLoss = 0;
    uint8_t noMoveAdvice = 0; // the imp has said that no move is left
    uint8_t boardMagicPraised = 0;
    uint8_t progressPraised = 0;
    // What a phase left in the scene reaches the screen in the frames after it began.
    SinglePhase presentedPhase = SinglePhase::IntroWait;
    uint8_t presentFrames = 0;
    // The trophies the won level earned.
    std::vector<int32_t> earnedTrophies;
    // The imp's last cue.
    ImpReaction lastImpReaction;
    // The Guardian's offer as last answered; its stake builds his duel.
    GuardianOffer guardianOffer;

    // The walkthrough, from the yes to its question until play starts.
    bool walkthroughRunning = false;
    bool impArrived = false;
    PointerWalk pointerWalk;
    // Where the scripted pointer was drawn; -100 before it is.
    PointerPosition pointerAt{-100, -100};
    std::unique_ptr<Image> pointerUp, pointerDown, pointerSaveUnder;
    // The start tip shown, until its last page closes.
    const TipRow* startTip = nullptr;

    static constexpr float StartRiseFactor = 0.015f;

    SingleResults results{*this};

  private:
    friend class SingleResults;
    void showWholeScene();
    void placeCaptions();
    void fillScroll();
    void stepOpening(float timeStep);
    void stepPlay();
    void stepLevelEnded();
    // The no-move handling: the level lost for want of magic, at a move's end a tip due, or the imp's
    // advice.
    void handleNoMoves(bool atMoveEnd);
    bool belowBothSpellCosts() const;
    ImpReaction chainReaction(int tiles, bool requirementDone);
    void impReact(const ImpReaction& reaction);
    void setHoverHelp(bool on);
    void tellImpNumbers();
    ImpBehaviour impBehaviour() const;
    // The tallies and trophies of a won level, counted as soon as the last requirement is done.
    void tallyWin();
    void fadeGoalPanel(Surface* screen, Surface* scene);
    int32_t shownScore() const { return scores.values[0]; }
    // The board's cells whose magic was collected.
    int32_t litCells() const;
    int32_t orbsOnBoard() const;
    void declineGuardianOffer();
    void endPlay(bool levelWon);

    // The walkthrough (SingleWalkthrough.cpp).
    bool walkthroughDue() const;
    void beginWalkthrough();
    bool answerWalkthrough(int code);
    void declineWalkthrough();
    void acceptWalkthrough();
    void explainScroll();
    void showBoardPage();
    void startPointerWalk();
    void replayPointerWalk(bool watchAgain);
    void explainMagic();
    void holdArrows(SinglePhase next);
    void stepWalkthrough(float timeStep);
    void stepPointer(float timeStep);
    void runPointerAction(PointerAction action);
    void drawPointer(Surface& screen);
    void finishWalkthrough();

    // The tips (SingleTips.cpp).
    bool showStartTip();
    void endStartTip();
    void endFeatureTip();
    void holdForTip(std::optional<TipPoint> point);
    uint8_t completedEntries() const;
    // Play proper: the board in play, the imp's start bubble (bubbleUp: over the bubble still up), his
    // hover help, the potion's lamps and its drain.
    void beginPlay(bool bubbleUp);

    int32_t longFadeSound = 0, shortFadeSound = 0, scoreSound = 0;
};
