/*
 * Applies the free rule functions to the board value held here and turns their outcomes into calls
 * on the host. Each outcome's board is stored, along with any tally or motion state it brings,
 * before its effects are played, so a host callback finds the fields already up to date. Touches,
 * chain changes, collecting and the slide play their effects at once. The critter, ice and orb
 * steps append theirs to `pending`, where they wait in order until playPending is called.
 */
#include "rules/MatchBoard.h"

namespace {

// The value is read as a bit set with one bit per marker number: a value of 5 arms markers 0 and
// 2.
bool armed(const BoardEffect& effect, const MarkerKind marker) {
    return (effect.value & (1 << static_cast<int>(marker))) != 0;
}

} // namespace

// The board and the effects are taken over even when the outcome is not accepted; the answer only
// passes the acceptance on.
bool MatchBoard::apply(ChainOutcome outcome) {
    model = outcome.board;
    play(outcome.effects);
    return outcome.accepted;
}

CollectOutcome MatchBoard::collectChain(const RandomSource& random) {
    // The leading `::` picks the free rule function; without it the name would find this method.
    CollectOutcome outcome = ::collectChain(model, tally, random);
    model = outcome.board;
    tally = outcome.tally;
    // A refused chain leaves the earlier slide as it was, while board and tally are stored either
    // way.
    if (outcome.collected)
        slide = outcome.slide;
    play(outcome.effects);
    return outcome;
}

// The slide state is fed back in on the next frame. The frame's effects reach the host before the
// caller learns that the tiles have landed.
bool MatchBoard::advanceSlide(const float timeStep, const RandomSource& random) {
    const SlideOutcome outcome = ::advanceSlide(model, tally, slide, timeStep, random);
    model = outcome.board;
    tally = outcome.tally;
    slide = outcome.slide;
    play(outcome.effects);
    return outcome.landed;
}

// Shared ending of the three move-end steps. Effects are appended, not replaced, so several steps
// in a row can build up one queue before it is played.
MoveStep MatchBoard::take(const MoveEndOutcome& outcome) {
    model = outcome.board;
    tally = outcome.tally;
    ice = outcome.ice;
    jump = outcome.jump;
    pending.insert(pending.end(), outcome.effects.begin(), outcome.effects.end());
    // The jump is tested first, so it wins if an outcome reports both a jump and spreading ice.
    if (outcome.critterJumping)
        return MoveStep::CritterJumping;
    return outcome.iceSpreading ? MoveStep::IceSpreading : MoveStep::Ended;
}

MoveStep MatchBoard::moveCritter(const bool idle, const RandomSource& random) {
    return take(::moveCritter(model, tally, idle, random));
}

MoveStep MatchBoard::advanceCritterJump(const float timeStep, const RandomSource& random) {
    return take(::advanceCritterJump(model, tally, jump, timeStep, random));
}

MoveStep MatchBoard::advanceIceSpread(const float timeStep, const RandomSource& random) {
    return take(::advanceIceSpread(model, tally, ice, timeStep, random));
}

OrbStep MatchBoard::advanceOrbMove(const float timer, const RandomSource& random) {
    const OrbOutcome outcome = stepOrbMove(model, tally, orb, timer, random);
    model = outcome.board;
    tally = outcome.tally;
    orb = outcome.orb;
    pending.insert(pending.end(), outcome.effects.begin(), outcome.effects.end());
    // The end outranks a timer restart. The last line reads `orb` after it was stored above, so it
    // reports the phase this step led to.
    if (outcome.ended)
        return OrbStep::Ended;
    if (outcome.restartTimer)
        return OrbStep::RefillStarted;
    return orb.refilling ? OrbStep::Refilling : OrbStep::Purging;
}

void MatchBoard::playPending() {
    // The queue is emptied before playing because a host callback may run another step that
    // appends to `pending`, which would invalidate a loop over it. Such new effects wait for the
    // next call. The clear is needed since a moved-from vector has no guaranteed content.
    const std::vector<BoardEffect> effects = std::move(pending);
    pending.clear();
    play(effects);
}

void MatchBoard::play(const std::vector<BoardEffect>& effects) {
    // Gathers over the whole batch, so ChainCollected reports a requirement completed by the
    // Credit effects that come before it in the list.
    bool requirementDone = false;
    for (const BoardEffect& effect : effects) {
        switch (effect.kind) {
        case BoardEffectKind::Sound:
            host.playBoardSound(effect.sound);
            break;
        case BoardEffectKind::RedrawCell:
            host.redrawCell(effect.col, effect.row, true);
            break;
        case BoardEffectKind::CollapseButton:
            host.setCollapseButtonActive(effect.active);
            break;
        case BoardEffectKind::RedrawEmpty:
            host.redrawCell(effect.col, effect.row, false);
            break;
        case BoardEffectKind::Sparkle:
            host.spawnSparkle(effect.x, effect.y, effect.dx, effect.dy, effect.speed);
            break;
        case BoardEffectKind::PlusFive:
            host.spawnPlusFive(effect.x, effect.y);
            break;
        case BoardEffectKind::IceChunk:
            host.spawnIceChunk(effect.x, effect.y);
            break;
        case BoardEffectKind::Credit:
            // The host call stands left of `||` on purpose: the other way round, short-circuiting
            // would skip crediting once one requirement was done.
            requirementDone = host.addCollected(effect.value, effect.amount) || requirementDone;
            break;
        case BoardEffectKind::MagicPoints:
            host.addMagicPoints(effect.value);
            break;
        case BoardEffectKind::Score:
            host.addScore(effect.value);
            break;
        case BoardEffectKind::ChainCollected:
            host.onChainCollected(armed(effect, MarkerKind::Boost), armed(effect, MarkerKind::Freeze),
                                  armed(effect, MarkerKind::Purify), requirementDone);
            break;
        case BoardEffectKind::TilesSettled:
            host.onTilesSettled();
            break;
        case BoardEffectKind::StarBurst:
            host.spawnStarBurst(effect.x, effect.y);
            break;
        case BoardEffectKind::MoveEnd:
            host.onMoveEnd(effect.active);
            break;
        }
    }
}

bool MatchBoard::touchCell(const int row, const int col, const bool dragOnly) {
    // A touch off the board is refused before the rules see it, with no effects played.
    if (!onBoard(row, col))
        return false;
    return apply(::touchCell(model, row, col, dragOnly));
}

void MatchBoard::setChainLength(const int length) {
    apply(::setChainLength(model, length));
}

void MatchBoard::clearChain() {
    apply(::clearChain(model));
}

bool MatchBoard::hasNoMoves() {
    const bool none = ::hasNoMoves(model);
    if (none)
        host.playBoardSound(BoardSound::NoMoves);
    return none;
}
