#include "app/ScreenHost.h"
#include "board/GgMBallObj.h"
#include "board/GgPMeterObj.h"
#include "board/GgReqObj.h"
#include "board/GgSBookObj.h"
#include "dialogs/GgDuelDialogs.h"
#include "engine/SoundManager.h"
#include "imp/GgChortleObj.h"
#include "modes/GgSingle.h"
#include "rules/MatchPlay.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// What the imp hands back when the last page of a tip is done.
constexpr int TipPagesDone = 9;
constexpr float IntroWaitSeconds = 1.5f;
// A timer started at 0 passes the panel's end mark of 1.0 after about 0.56 s at this rate.
constexpr float GoalPanelRate = 1.8f;
constexpr float PotionFillRate = -0.2f;
constexpr float PotionReadyLevel = 0.5f;
constexpr float FirstLevelDrain = 0.001f;
constexpr float LevelDrain = 0.002f;
constexpr float CompletedDrainFactor = 1.6f;
constexpr float CompletedRiseFactor = 1.3f;
constexpr int EndedFramesBeforeSweep = 4;
constexpr int ProgressPraisePercent = 75;
constexpr float BoardMagicTalkSeconds = 3.0f;
constexpr float ChainTalkSeconds = 3.0f;
constexpr float UntilClosed = -1.0f;
constexpr float LowPotionLevel = 0.2f;
constexpr int RingsInwardOrder = 1;

// How fast the screen's timer runs in a phase, and whether the panel timer runs with it: the results'
// table gives theirs. The opening phases step it themselves; play and the scripted first level's steps
// leave it to the board.
struct TimerPace {
    float rate;
    bool panel;
};

TimerPace timerPace(const SinglePhase singlePhase) {
    if (SingleResults::isResultPhase(singlePhase))
        return {SingleResults::timerRate(singlePhase), SingleResults::runsPanelTimer(singlePhase)};
    const int phase = static_cast<int>(singlePhase);
    switch (phase) {
    case 0:
    case 2:
    case 3:
    case 60:
        return {0.0f, false};
    case 1:
        return {GoalPanelRate, false};
    default:
        break;
    }
    if (phase < 4 || (phase > 200 && phase < 208))
        return {0.0f, false};
    return {1.0f, true};
}

} // namespace

float playDrainRate(const LevelChoice& choice) {
    return choice.stage == 1 && choice.level == 1 ? FirstLevelDrain : LevelDrain;
}

// The rise grows more slowly than the chain: 5 tiles give about -3.1 at factor 1. A boost
// multiplies that by 1 + 0.2 * 5 = 2, so it is worth more on long chains.
float chainRiseRate(const int tiles, const float riseFactor, const bool boost) {
    const float rate = -std::pow(static_cast<float>(tiles), 0.7f) * riseFactor;
    return boost ? rate * (1.0f + 0.2f * static_cast<float>(tiles)) : rate;
}

// A chain of 5 tiles freezes the potion for 5 * 0.8 + 6 = 10 s.
float chainFreezeSeconds(const int tiles) {
    return static_cast<float>(tiles) * 0.8f + 6.0f;
}

void GgSingle::updateGame(const float timeStep) {
    GgMatch::updateGame(timeStep);
    const TimerPace pace = timerPace(phase);
    timer += pace.rate * timeStep;
    if (pace.panel)
        panelTimer += timeStep;
    switch (phase) {
    case SinglePhase::IntroWait:
    case SinglePhase::GoalPanel:
    case SinglePhase::SpellBookOpening:
    case SinglePhase::PotionFilling:
        stepOpening(timeStep);
        break;
    case SinglePhase::Play:
        stepPlay();
        break;
    case SinglePhase::LevelEnded:
        stepLevelEnded();
        break;
    default:
        stepWalkthrough(timeStep);
        break;
    }
    tellImpNumbers();
}

// The numbers his messages show: the scroll's and the staff's as they stand.
void GgSingle::tellImpNumbers() {
    GgChortleObj* const helper = imp();
    const GgReqObj* const requirements = scroll();
    if (!helper || !requirements)
        return;
    helper->talkNumbers = {requirements->doneCount(), requirements->unfinishedCount(),
                           requirements->percentDone(), magicPoints()};
}

void GgSingle::stepOpening(const float timeStep) {
    switch (phase) {
    case SinglePhase::IntroWait:
        // The construction's timer makes the first frame start from 0.
        timer = std::max(timer + timeStep, 0.0f);
        if (timer > IntroWaitSeconds) {
            timer = 0.0f;
            phase = SinglePhase::GoalPanel;
            impReact({ImpCue::Appear});
        }
        break;
    case SinglePhase::GoalPanel:
        // The goal text gives way to the board as the spell book opens.
        if (timer > 1.0f) {
            timer = 1.0f;
            dirtyRects.push(GoalPanelArea.x, GoalPanelArea.y, GoalPanelArea.w, GoalPanelArea.h);
            phase = SinglePhase::SpellBookOpening;
            if (GgSBookObj* const book = spellBook())
                book->open();
        }
        break;
    case SinglePhase::SpellBookOpening:
        if (!isSpellBookOpenAndStill())
            break;
        setSparkles(false);
        if (walkthroughDue()) {
            beginWalkthrough();
            break;
        }
        startIntro(RingsInwardOrder);
        phase = SinglePhase::Play;
        break;
    case SinglePhase::PotionFilling:
        if (potion()->level < PotionReadyLevel)
            break;
        if (walkthroughRunning)
            explainScroll();
        else
            startPlay();
        break;
    default:
        break;
    }
}

// The empty potion ends the level only in play: one that empties during a slide ends it after.
// A low potion sends the idle imp into his waiting; a risen one brings him back.
void GgSingle::stepPlay() {
    // The phase alone is not enough here: it is already Play while the requirements are being
    // shown and is Play again once the closing sweep starts.
    if (boardState != BoardState::Play)
        return;
    const float level = potion()->level;
    if (level <= 0.0f) {
        loseLevel(false);
        return;
    }
    // The present behaviour is tested along with the level, so a cue goes out when the imp has to
    // change and not on every frame.
    const ImpBehaviour behaviour = impBehaviour();
    if (level <= LowPotionLevel && behaviour == ImpBehaviour::Idle)
        impReact({ImpCue::Wait});
    else if (level > LowPotionLevel && behaviour == ImpBehaviour::Waiting)
        impReact({ImpCue::EndWait});
}

void GgSingle::stepLevelEnded() {
    // endPlay set the count to 0, so the first three calls only wait and the fourth starts the
    // sweep.
    if (++endFrames < EndedFramesBeforeSweep)
        return;
    phase = SinglePhase::Play;
    startBoardSweep();
}

// The last kind's requirement ends the intro and starts the potion filling; stepOpening then
// watches its level until play can begin.
void GgSingle::onRequirementShown(const int index) {
    if (phase != SinglePhase::Play || index != kindCount() - 1)
        return;
    phase = SinglePhase::PotionFilling;
    playBoardSound(BoardSound::Fill);
    potion()->rate = PotionFillRate;
}

void GgSingle::onChainCollected(const bool boost, const bool freeze, const bool purify,
                                const bool requirementDone) {
    (void)purify;
    if (requirementDone)
        playBoardSound(BoardSound::Done);
    if (phase == SinglePhase::WalkthroughPointer)
        return;
    GgPMeterObj* const meter = potion();
    savedPotionRate = meter->rate;
    const int tiles = board.tally.lastChainRemoved;
    impReact(chainReaction(tiles, requirementDone));
    if (scroll()->allDone())
        stopMusic();
    meter->rate = chainRiseRate(tiles, riseFactor, boost);
    if (freeze)
        meter->freezeTime = chainFreezeSeconds(tiles);
}

// One reaction a chain: a first completed requirement's tip, the board's magic all gathered, a
// requirement done, the level nearly done, or the chain's size.
ImpReaction GgSingle::chainReaction(const int tiles, const bool requirementDone) {
    const Profile* const profile = host.settings().current();
    if (requirementDone && profile && !(profile->tipFlags & TipRequirementDoneBit)) {
        setHoverHelp(false);
        board.tally.firstSeen[SeenRequirementDone] = 1;
        return {ImpCue::TipPage, FirstCompletedTipPage};
    }
    if (board.tally.blueLeft <= 0 && !boardMagicPraised) {
        boardMagicPraised = 1;
        return {ImpCue::Talk, BoardMagicGoneTalk, BoardMagicTalkSeconds};
    }
    if (scroll()->allDone())
        return {};
    if (requirementDone)
        return {ImpCue::Talk, RequirementDoneTalk, ChainTalkSeconds};
    if (scroll()->percentDone() >= ProgressPraisePercent && !progressPraised) {
        progressPraised = 1;
        return {ImpCue::Talk, ProgressTalk, ChainTalkSeconds};
    }
    if (tiles <= 5)
        return {ImpCue::SmallChain};
    return {tiles <= 8 ? ImpCue::MediumChain : ImpCue::BigChain};
}

namespace {

// The messages the level leaves for the imp to show: he speaks their own voices as he shows them.
bool leftPending(const TalkId talk) {
    return talk == NoMovesTalk || talk == RequirementDoneTalk || talk == ProgressTalk;
}

// What a chain makes him say; it waits while a tip page of his is up, which keeps its text and button.
bool isChainTalk(const ImpReaction& reaction) {
    const ImpCue cue = reaction.cue;
    return (cue == ImpCue::Talk && reaction.talk != NoMovesTalk) || cue == ImpCue::SmallChain ||
           cue == ImpCue::MediumChain || cue == ImpCue::BigChain;
}

} // namespace

// The cue is kept for the level's own checks, and the imp acts on it when he is on the screen.
void GgSingle::impReact(const ImpReaction& reaction) {
    lastImpReaction = reaction;
    GgChortleObj* const helper = imp();
    if (!helper || (helper->isPageShowing() && isChainTalk(reaction)))
        return;
    switch (reaction.cue) {
    case ImpCue::None:
        break;
    case ImpCue::Talk:
        if (leftPending(reaction.talk))
            helper->pendingTalk = reaction.talk;
        else
            helper->say(reaction.talk, reaction.seconds);
        break;
    case ImpCue::TipPage:
        helper->queueTip(reaction.talk);
        break;
    case ImpCue::SmallChain:
        helper->reactSmallChain();
        break;
    case ImpCue::MediumChain:
        helper->reactMediumChain();
        break;
    case ImpCue::BigChain:
        helper->reactBigChain();
        break;
    case ImpCue::LevelLost:
        helper->leavePage();
        helper->sayLevelLost(reaction.talk == LostForWantOfMovesTalk);
        break;
    case ImpCue::LevelWon:
        helper->leavePage();
        helper->resetToIdle();
        helper->sayLevelWon();
        break;
    case ImpCue::BackToIdle:
        helper->resetToIdle();
        break;
    case ImpCue::Appear:
        helper->appear();
        break;
    case ImpCue::Start:
        helper->sayStart();
        break;
    case ImpCue::Wait:
        helper->wait();
        break;
    case ImpCue::EndWait:
        helper->endWait();
        break;
    }
}

// His explanations of what the pointer rests on.
void GgSingle::setHoverHelp(const bool on) {
    if (GgChortleObj* const helper = imp())
        helper->hoverFlags = static_cast<uint8_t>(on ? helper->hoverFlags | 1 : helper->hoverFlags & ~1);
}

ImpBehaviour GgSingle::impBehaviour() const {
    const GgChortleObj* const helper = imp();
    return helper ? helper->behaviour : ImpBehaviour::None;
}

void GgSingle::onTilesSettled() {
    GgPMeterObj* const meter = potion();
    if (phase == SinglePhase::WalkthroughPointer) {
        boardState = BoardState::Held;
        meter->rate = 0.0f;
        return;
    }
    const MatchTally& tally = board.tally;
    longestChain = std::max(longestChain, tally.lastChainRemoved);
    bestChainScore = std::max(bestChainScore, tally.lastChainScore);
    levelScore += tally.lastChainScore;
    gatheredMagic = static_cast<uint8_t>(std::min(255, gatheredMagic + tally.lastChainMagic));
    meter->rate = savedPotionRate;
    GgReqObj* const requirements = scroll();
    if (requirements->lastCompleted != NoRequirementCompleted) {
        requirements->lastCompleted = NoRequirementCompleted;
        meter->rate *= CompletedDrainFactor;
        riseFactor *= CompletedRiseFactor;
    }
    if (requirements->allDone())
        winLevel();
}

// The imp's own chain ends nothing: the walkthrough goes on.
void GgSingle::onMoveEnd(const bool afterSpell) {
    (void)afterSpell;
    if (phase == SinglePhase::WalkthroughPointer)
        return;
    if (hasNoMoves()) {
        handleNoMoves(true);
        return;
    }
    if (noMoveAdvice) {
        impReact({ImpCue::BackToIdle});
        noMoveAdvice = 0;
        setHoverHelp(true);
        return;
    }
    showFeatureTip();
}

void GgSingle::adviseNoMoves() {
    if (hasNoMoves())
        handleNoMoves(false);
}

void GgSingle::handleNoMoves(const bool atMoveEnd) {
    const bool belowCosts = belowBothSpellCosts();
    if (belowCosts && !isOrbUsable()) {
        if (atMoveEnd)
            noMagicLoss = 1;
        loseLevel(true);
        return;
    }
    if (atMoveEnd && showFeatureTip())
        return;
    setHoverHelp(false);
    if (GgChortleObj* const helper = imp()) {
        if (belowCosts)
            helper->orbHintPending = true;
        // The advice takes the place of a tip page still up, which would otherwise wait for a button
        // that is no longer drawn.
        if (helper->isPageShowing())
            helper->leavePage();
    }
    impReact({ImpCue::Talk, NoMovesTalk, UntilClosed});
    noMoveAdvice = 1;
}

// The walkthrough's answers first; a tip's last page lets play go on. Esc during a tip (codes 2 and 8)
// has no skip scroll to act on and does nothing.
void GgSingle::onTutorialAction(const int code) {
    if (answerWalkthrough(code) || code != TipPagesDone)
        return;
    if (startTip)
        endStartTip();
    else if (phase == SinglePhase::TipHeld)
        endFeatureTip();
    else if (!noMoveAdvice)
        setHoverHelp(true);
}

bool GgSingle::belowBothSpellCosts() const {
    const Profile* const profile = host.settings().current();
    const int32_t points = magicPoints();
    const int swap = spellCost(profile ? profile->swapCostLevel : 0, false);
    const int reshuffle = spellCost(profile ? profile->reshuffleCostLevel : 0, false);
    return points < swap && points < reshuffle;
}

void GgSingle::loseLevel(const bool noMoves) {
    clearChain();
    setChainLength(0);
    impReact({ImpCue::LevelLost, noMoves ? LostForWantOfMovesTalk : NoTalk});
    setHoverHelp(false);
    endPlay(false);
}

void GgSingle::winLevel() {
    setHoverHelp(false);
    potion()->freezeTime = -1.0f;
    impReact({ImpCue::LevelWon});
    // endPlay runs before the tally, so the level already stands as won and ended when tallyWin is
    // called.
    endPlay(true);
    tallyWin();
}

// The potion stops with its lamps off, no spell is cast any more and the board waits for its sweep.
void GgSingle::endPlay(const bool levelWon) {
    GgPMeterObj* const meter = potion();
    meter->rate = 0.0f;
    meter->warningEnabled = 0;
    if (GgSBookObj* const book = spellBook())
        book->enabled = 0;
    boardState = BoardState::Idle;
    endFrames = 0;
    // The phase hands over to stepLevelEnded, and leaving the board's Play state keeps stepPlay
    // from ending the level a second time.
    phase = SinglePhase::LevelEnded;
    won = levelWon ? 1 : 0;
}

void GgSingle::declineGuardianOffer() {
    host.saveSettings();
    timer = 0.0f;
    phase = SinglePhase::RetryQuestion;
    showEndButtons(EndButtonType::YesNo);
}

// The duel button's answer is taken once: an offer closed any other way is a refusal, whatever an
// earlier offer was answered.
void GgSingle::onFrameClosed(const char* const frameTitle) {
    if (!frameTitle || std::strcmp(frameTitle, GgFrameManaDuel::Title) != 0)
        return;
    const bool accepted = guardianOffer.guardianDuelAccepted != 0;
    guardianOffer.guardianDuelAccepted = 0;
    if (!accepted) {
        declineGuardianOffer();
        return;
    }
    next = NextScreen::GuardianDuel;
    leave = 1;
}
