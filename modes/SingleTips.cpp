// The imp's first-time tips: at the start of play (the magic orb, the power stars, the six kinds) and
// at a move's end (each special item as the board first meets it), each once per profile, with the board
// held and dimmed around what the arrow points at.
#include "app/ScreenHost.h"
#include "board/GgPMeterObj.h"
#include "board/GgReqObj.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"

namespace {

constexpr float ArrowsAtOnce = 2.5f;

bool isSixKindsLevel(const LevelChoice& choice) {
    return !choice.isFreePlay() && choice.stage == 4 && choice.level == 1 && choice.difficulty == 1;
}

} // namespace

void GgSingle::startPlay() {
    Profile* const profile = host.settings().current();
    if (profile && !(profile->tipFlags & TipFirstLevelWalkthrough)) {
        // The walkthrough's end: it never comes back for this profile.
        profile->tipFlags |= TipFirstLevelWalkthrough;
        host.saveSettings();
        beginPlay(true);
        return;
    }
    if (!showStartTip())
        beginPlay(false);
}

void GgSingle::beginPlay(const bool bubbleUp) {
    phase = SinglePhase::Play;
    spotlight = 0;
    resumePlay();
    GgChortleObj* const helper = imp();
    if (helper && bubbleUp) {
        lastImpReaction = {ImpCue::Start};
        helper->showStartBubble();
    } else {
        impReact({ImpCue::Start});
    }
    setHoverHelp(true);
    GgPMeterObj* const meter = potion();
    meter->warningEnabled = 1;
    meter->rate = playDrainRate(choice);
}

bool GgSingle::showStartTip() {
    const Profile* const profile = host.settings().current();
    GgChortleObj* const helper = imp();
    if (!profile || !helper)
        return false;
    startTip = dueStartTip(board.model, profile->tipFlags, isSixKindsLevel(choice));
    if (!startTip)
        return false;
    helper->queueTip(startTip->page);
    potion()->rate = 0.0f;
    holdForTip(tipPoint(board.model, startTip->target, 0));
    return true;
}

void GgSingle::endStartTip() {
    if (Profile* const profile = host.settings().current())
        profile->tipFlags |= startTip->bit;
    startTip = nullptr;
    beginPlay(true);
}

// Only in play, or as the tip before it ends: never once the level has ended.
bool GgSingle::showFeatureTip() {
    Profile* const profile = host.settings().current();
    GgChortleObj* const helper = imp();
    if (!profile || !helper || (phase != SinglePhase::Play && phase != SinglePhase::TipHeld))
        return false;
    const TipRow* const tip =
        takeFeatureTip(board.tally.firstSeen, profile->tipFlags, helper->isPageShowing());
    if (!tip)
        return false;
    GgPMeterObj* const meter = potion();
    savedPotionRate = meter->rate;
    meter->rate = 0.0f;
    if (tip->page != NoTipPage)
        helper->queueTip(tip->page);
    setHoverHelp(false);
    host.clearSparkles();
    holdForTip(tipPoint(board.model, tip->target, completedEntries()));
    return true;
}

// The board waits, dimmed but for the cell the arrow points at, until the tip's last page closes.
void GgSingle::holdForTip(const std::optional<TipPoint> point) {
    arrowTimer = ArrowsAtOnce;
    spotlightX = point ? point->x : -1;
    spotlightY = point ? point->y : -1;
    boardState = BoardState::Held;
    phase = SinglePhase::TipHeld;
    spotlight = 1;
    redrawBoard();
}

uint8_t GgSingle::completedEntries() const {
    uint8_t entries = 0;
    const GgReqObj* const requirements = scroll();
    for (int entry = 0; requirements && entry < kindCount(); ++entry)
        if (requirements->isDone(entry))
            entries = static_cast<uint8_t>(entries | (1u << entry));
    return entries;
}

// The next tip due follows at once; otherwise play goes on, or the move's want of moves is handled now.
void GgSingle::endFeatureTip() {
    potion()->rate = savedPotionRate;
    const bool noMoves = hasNoMoves();
    if (!noMoves && showFeatureTip())
        return;
    if (GgChortleObj* const helper = imp(); helper && !noMoves)
        helper->endPageMode();
    if (!noMoves)
        setHoverHelp(true);
    phase = SinglePhase::Play;
    spotlight = 0;
    resumePlay();
    if (noMoves)
        handleNoMoves(true);
}
