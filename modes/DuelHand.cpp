// The computer's turn on the duel screen: its thinking over frames, and its hand travelling to the
// chosen chain, the spell buttons and the Swap cells, touching and clicking as a person would.
#include "modes/GgDuel.h"

#include "board/GgReqObj.h"
#include "engine/Pointer.h"

#include <cmath>

namespace {

// Waits are in seconds of the duel's own pace: stepHand multiplies the time step by speedFactor,
// so at a factor of 2 this pause lasts 0.15 real seconds.
constexpr float FirstCellWait = 0.3f;
constexpr float SwapClickWait = 0.5f;
// These two are measured in leg progress, where 1 is arrival. ReleaseAfter counts from a progress
// reset to 0, while ClickAfter lets the hand rest on its target for another half leg before it
// clicks.
constexpr float ReleaseAfter = 0.5f;
constexpr float ClickAfter = 1.5f;
// The first cell is touched on arrival, later ones halfway along the leg. stepDrawing also tells
// the first cell from the others by this value, so LaterTouch must stay below FirstTouch.
constexpr float FirstTouch = 1.0f, LaterTouch = 0.5f;
constexpr int RandomCellOrder = 0;
// Buttons right of this are the Reshuffle's.
constexpr float ReshuffleButtonFrom = 600.0f;

HandPoint handPointOf(const Point at) {
    return {static_cast<float>(at.x), static_cast<float>(at.y)};
}

// Rounds to the nearest pixel instead of cutting off, so 10.6 becomes 11.
Point pointOf(const HandPoint at) {
    return {static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y))};
}

// Directions 1 to 4 are row + 1, row - 1, column + 1 and column - 1, and 0 stays put: from row 3,
// column 4, direction 2 gives row 2, column 4. The numbering must agree with what bestNextStep
// returns. Neither the direction nor the resulting cell is checked against any limits here.
CellPos stepFrom(const CellPos cell, const int direction) {
    constexpr int Rows[] = {0, 1, -1, 0, 0}, Cols[] = {0, 0, 0, 1, -1};
    return {static_cast<int8_t>(cell.row + Rows[direction]), static_cast<int8_t>(cell.col + Cols[direction])};
}

Event motionAt(const Point at) {
    Event event;
    event.type = MouseMotion;
    // The event's fields are unsigned, so a hand left of or above the screen is held at 0; a cast
    // of -1 would turn into 65535.
    event.motion = {static_cast<uint16_t>(std::max(at.x, 0)), static_cast<uint16_t>(std::max(at.y, 0))};
    return event;
}

// The press carries 0, 0 as its place. What counts is mousePosition, which sendAtHand sets to the
// hand before passing the event on.
Event pressOf(const uint8_t button) {
    Event event;
    event.type = MouseButtonDown;
    event.button = {button, StateDown, 0, 0};
    return event;
}

} // namespace

// Reads which kinds each side still lacks, stopping at the fixed size of the arrays. Without a
// scroll the default needs stay as they are.
ChainScoring GgDuel::scoringOfMover() const {
    ChainScoring read;
    read.level = levels[static_cast<size_t>(current)];
    if (const GgReqObj* const requirements = scroll())
        for (int kind = 0; kind < kindCount() && kind < MaxComponentKinds; ++kind) {
            read.moverNeeds[static_cast<size_t>(kind)] = !requirements->isDone(kind);
            read.opponentNeeds[static_cast<size_t>(kind)] = !requirements->isOpponentDone(kind);
        }
    return read;
}

ThinkView GgDuel::thinkView() const {
    ThinkView view;
    view.magic = magicPoints();
    view.spellCast = spellCast;
    if (const GgReqObj* const requirements = scroll()) {
        view.remaining = requirements->remaining();
        view.opponentRemaining = requirements->opponentRemaining();
    }
    return view;
}

// The scoring is taken once here and used for the whole move: think searches with it and
// stepDrawing extends the chain with it, so both judge cells by the same needs.
void GgDuel::startThinking() {
    scoring = scoringOfMover();
    buildCellOrder(RandomCellOrder);
    thinking = ThinkState{};
    handState = DuelHandState::Think;
}

// Does one slice of the search. While the outcome is Thinking the hand state stays as it is, and
// the next call picks up from what the thinking member has stored; the ChainSearch itself is
// rebuilt on each call and carries nothing over.
void GgDuel::think() {
    ChainSearch search{board.model, scoring};
    const ThinkOutcome outcome = ::think(search, cellOrder, thinkView(), thinking, chance);
    switch (outcome.step) {
    case ThinkStep::Thinking:
        return;
    case ThinkStep::DrawChain:
        startChain(outcome.startProgress);
        return;
    case ThinkStep::Swap:
        startSpell(SwapButtonPoint);
        return;
    case ThinkStep::Reshuffle:
        startSpell(ReshuffleButtonPoint);
        return;
    case ThinkStep::Pass:
        // Set before the turn passes, so that a state chosen inside passTheTurn would not be
        // overwritten afterwards.
        handState = DuelHandState::Idle;
        passTheTurn();
        return;
    }
}

// The timer starts below zero and stepHand counts it up: a wait of 0.3 starts at -0.3 and ends
// once the timer is above 0. The stored state gets its first step in the call after that one.
void GgDuel::waitThen(const DuelHandState state, const float seconds) {
    storedState = state;
    waitTimer = -seconds;
    handState = DuelHandState::TimedWait;
}

void GgDuel::moveHandTo(const HandPoint at) {
    setCursor(current, pointOf(at));
}

void GgDuel::clickHand() {
    if (app)
        app->playPairPawsClick(current);
}

// The board reads the pointer where the hand is, as it would a person's.
void GgDuel::sendAtHand(const Event& event) {
    // The person's real pointer is set aside for the length of the call and put back, so the
    // computer's move leaves no trace in it.
    const Point saved = mousePosition;
    mousePosition = handPosition();
    // Named with its class, the call goes straight to GgMatch's handling and skips any override in
    // GgDuel.
    GgMatch::handleGameEvent(event);
    mousePosition = saved;
}

// Copies the chosen cell and chain type out of the thinking state, because handTarget moves on
// from cell to cell while the chain is drawn.
void GgDuel::startChain(const float startProgress) {
    handTarget = {thinking.chain.row, thinking.chain.col};
    chainType = thinking.chain.type;
    touchThreshold = FirstTouch;
    leg = chainStartLeg(handPointOf(handPosition()), handTarget.row, handTarget.col, startProgress, chance);
    handState = DuelHandState::DrawChain;
}

// Which spell is meant is not stored: stepToSpellButton works it out from the x of the leg's end.
void GgDuel::startSpell(const HandPoint button) {
    leg = travelLeg(handPointOf(handPosition()), button);
    handState = DuelHandState::ToSpellButton;
}

void GgDuel::stepHand(const float timeStep) {
    switch (handState) {
    case DuelHandState::TimedWait:
        waitTimer += timeStep * speedFactor;
        if (waitTimer > 0.0f)
            handState = storedState;
        break;
    case DuelHandState::DrawChain:
        stepDrawing(timeStep);
        break;
    case DuelHandState::Release:
        stepRelease(timeStep);
        break;
    case DuelHandState::ToSpellButton:
        stepToSpellButton(timeStep);
        break;
    case DuelHandState::SwapCells:
        stepSwapCells(timeStep);
        break;
    default:
        break;
    }
}

// The first cell is pressed and held a moment; each later one is dragged onto, until no longer chain
// is left and the hand lets go.
void GgDuel::stepDrawing(const float timeStep) {
    const float before = leg.progress;
    advanceLeg(leg, timeStep, speedFactor);
    // Progress may start below zero; until it reaches zero the hand stands still, which gives a
    // pause before it sets off.
    if (leg.progress >= 0.0f)
        moveHandTo(leg.point());
    // True in the one step that crosses the threshold, even if it jumps from 0.4 to 0.7. After the
    // first cell's wait, progress already stands at 1 or more, so the cell is not touched a second
    // time and the code goes on to choose the next one.
    if (before < touchThreshold && leg.progress >= touchThreshold) {
        const bool first = touchThreshold >= FirstTouch;
        touchCell(handTarget.row, handTarget.col, !first);
        if (first) {
            clickHand();
            waitThen(DuelHandState::DrawChain, FirstCellWait);
            return;
        }
    }
    if (leg.progress < 1.0f)
        return;
    // Sets the hand exactly on the cell, dropping any overshoot, before the next leg starts from
    // there.
    moveHandTo(leg.to);
    ChainSearch search{board.model, scoring};
    const int direction = bestNextStep(search, handTarget.row, handTarget.col, chainType);
    // Cleared before the branch because Release counts its own short delay in this same field.
    leg.progress = 0.0f;
    if (direction == 0) {
        handState = DuelHandState::Release;
        return;
    }
    handTarget = stepFrom(handTarget, direction);
    leg = nextCellLeg(leg.to, handTarget.row, handTarget.col, chance);
    touchThreshold = LaterTouch;
}

// A chain the board would not take is dropped and the turn passes, so the duel never waits for a move
// that cannot come.
void GgDuel::stepRelease(const float timeStep) {
    leg.progress += timeStep * speedFactor;
    if (leg.progress <= ReleaseAfter)
        return;
    handState = DuelHandState::Idle;
    clickHand();
    // Checked at the moment of release, on the chain the board really holds and not on the one the
    // search had planned.
    if (isChainValid()) {
        collectChain();
        return;
    }
    clearChain();
    setChainLength(0);
    passTheTurn();
}

void GgDuel::stepToSpellButton(const float timeStep) {
    advanceLeg(leg, timeStep, speedFactor);
    // Keeps the hand at its starting point while progress is negative; otherwise the point would
    // be worked out from before the start of the leg.
    leg.progress = std::max(leg.progress, 0.0f);
    moveHandTo(leg.point());
    if (leg.progress <= ClickAfter)
        return;
    clickHand();
    handState = DuelHandState::Idle;
    const bool reshuffle = leg.to.x > ReshuffleButtonFrom;
    const Point saved = mousePosition;
    mousePosition = handPosition();
    castSpell(reshuffle ? 1 : 0);
    mousePosition = saved;
    // Success is read from the board: a cast that went through has already put it into this state
    // when castSpell returns. Any other state means the spell was refused and the turn passes.
    const BoardState cast = reshuffle ? BoardState::ReshuffleAnimation : BoardState::SpellTarget;
    if (boardState != cast) {
        passTheTurn();
        return;
    }
    if (reshuffle)
        return;
    // Swap needs two clicks. The leg to the first cell is laid before the wait, so SwapCells finds
    // it ready when the wait runs out.
    swapClicks = 0;
    leg = travelLeg(handPointOf(handPosition()),
                    cellHandPoint(swapCell(thinking.swap.first).row, swapCell(thinking.swap.first).col));
    waitThen(DuelHandState::SwapCells, SwapClickWait);
}

void GgDuel::stepSwapCells(const float timeStep) {
    advanceLeg(leg, timeStep, speedFactor);
    moveHandTo(leg.progress < 1.0f ? leg.point() : leg.to);
    // Motion is sent on every step, so the board has already followed the hand to the cell by the
    // time the press arrives.
    sendAtHand(motionAt(handPosition()));
    if (leg.progress <= ClickAfter)
        return;
    const uint8_t picksBefore = swapPick;
    sendAtHand(pressOf(ButtonLeft));
    clickHand();
    // The two clicks show success differently: the first changes swapPick, the second takes the
    // board out of SpellTarget. That is why the old pick is read before the press.
    const bool taken = swapClicks == 0 ? swapPick != picksBefore : boardState != BoardState::SpellTarget;
    if (!taken) {
        // A cell the board will not pick: the Swap is called off, costing nothing, and the turn passes.
        handState = DuelHandState::Idle;
        sendAtHand(pressOf(ButtonRight));
        passTheTurn();
        return;
    }
    if (swapClicks > 0) {
        handState = DuelHandState::Idle;
        return;
    }
    swapClicks = 1;
    const CellPos second = swapCell(thinking.swap.second);
    leg = travelLeg(handPointOf(handPosition()), cellHandPoint(second.row, second.col));
    waitThen(DuelHandState::SwapCells, SwapClickWait);
}
