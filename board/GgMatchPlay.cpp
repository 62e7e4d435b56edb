/*
 * Runs the board from its intro through play to slides, critter jumps, spreading ice, orb moves
 * and the two spells. A frame has two halves: updateGame advances the clocks and the slide,
 * critter and ice steps, then stepAnimatedState, called once the widgets have moved, acts on those
 * clocks for the intro, the spells and the orbs. boardState selects the branch in both halves and
 * decides which input counts. The fields timer and sweepIndex are shared by several states with
 * different meanings, so the code that enters such a state sets them first. Mouse input builds
 * chains or picks the tiles to swap, and finished moves lead back to Play.
 */
#include "app/ScreenHost.h"
#include "board/GgMatch.h"
#include "engine/Effects.h"
#include "engine/Pointer.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "rules/Settings.h"

#include <cstdlib>
#include <vector>

namespace {

// 171 steps of 0.015 s make the sweep last about 2.57 s.
constexpr int SweepSteps = 171;
constexpr float SweepStepSeconds = 0.015f;
constexpr int SweepSoundStep = 150;
constexpr float RequirementStepSeconds = 0.7f;
constexpr float IntroTreasureFrameSeconds = 0.1f;
constexpr float IntroStarFrameSeconds = 0.076f;
constexpr float ChainArrowRate = 5.0f;
constexpr float HintWaitSeconds = 4.0f;
constexpr float HintLineSeconds = 0.05f;
// Equal to HintWaitSeconds, so after a reshuffle the very next bit of idle time can bring a hint.
constexpr float HintAfterReshuffle = 4.0f;
constexpr int SwapFrames = 17;
// 17 frames at this rate take 0.7 s when the spell speed factor is 1.
constexpr float SwapFramesPerSecond = 24.285f;
constexpr float ReshuffleTicksPerSecond = 30.0f;
// Both tick counts are measured from a pair's own start, and pair n starts at tick n.
constexpr int ReshuffleExchangeTick = 8;
constexpr int ReshuffleFlashTicks = 17;
constexpr int ShuffleSoundEvery = 8;
constexpr int ShuffleSoundLead = 35;
constexpr int RandomCellOrder = 0;

bool isDiagonalNeighbour(const CellPos a, const CellPos b) {
    return std::abs(a.row - b.row) == 1 && std::abs(a.col - b.col) == 1;
}

// For the kinds passed here the cell's type serves as its picture frame. It wraps to 0 after the
// last one: with 20 frames, 19 becomes 0. Dirty makes the new frame get drawn.
void cycleFrame(BoardModel& board, const TileKind kind, const int frames) {
    for (auto& line : board.cells)
        for (BoardCell& cell : line)
            if (cell.kind == kind) {
                cell.type = static_cast<uint8_t>((cell.type + 1) % frames);
                cell.flags |= Dirty;
            }
}

// The cells from the one after `from` up to `to`, when both lie in one row or one column and apart.
std::vector<CellPos> straightSkip(const CellPos from, const CellPos to) {
    // From (2,1) to (2,4) the result is (2,2), (2,3), (2,4). Equal or adjacent cells, and cells on
    // no common line, give an empty list.
    std::vector<CellPos> line;
    if ((from.row != to.row && from.col != to.col) ||
        std::abs(from.row - to.row) + std::abs(from.col - to.col) < 2)
        return line;
    // Each difference of comparisons is -1, 0 or 1. The check above guarantees that exactly one is
    // nonzero, so the loop lands on `to` and ends.
    const int dRow = (to.row > from.row) - (to.row < from.row),
              dCol = (to.col > from.col) - (to.col < from.col);
    for (CellPos at = from; !(at == to);) {
        at = {static_cast<int8_t>(at.row + dRow), static_cast<int8_t>(at.col + dCol)};
        line.push_back(at);
    }
    return line;
}

} // namespace

// States that return have already chosen their own animation update, or want none; those that
// break share the one at the end.
void GgMatch::updateGame(const float timeStep) {
    arrowTimer += timeStep;
    hoverSoundTimer += timeStep;
    switch (boardState) {
    case BoardState::Idle:
        return;
    case BoardState::IntroSweep:
        timer += timeStep;
        // The steps are counted in the second half of the frame, so the full count is noticed here
        // one frame later.
        if (sweepIndex < SweepSteps)
            return;
        sweepIndex = 0;
        // Already above the 0.7 s a requirement step waits for, so the first requirement appears
        // in this same frame.
        timer = 1.0f;
        boardState = BoardState::RequirementIntro;
        // The shields show their own picture; every other cell its tile, still without its content.
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col) {
                const TileKind kind = board.model.at(row, col).kind;
                redrawCell(col, row, kind == TileKind::Shield || kind == TileKind::FallingShield);
            }
        return;
    case BoardState::RequirementIntro:
        timer += timeStep;
        advanceIntroFrames(timeStep);
        return;
    case BoardState::Play:
    case BoardState::Held:
        board.model.chain.progress += ChainArrowRate * timeStep;
        if (boardState == BoardState::Play)
            updateHint(timeStep);
        updateAnimations(timeStep, true);
        // A negative spotlightX means that no cell is pointed at, as resumePlay leaves it.
        if (boardState == BoardState::Held && spotlightX >= 0)
            pointAtCell(spotlightX, spotlightY, false, false, true);
        return;
    case BoardState::Slide:
        stepSlide(timeStep);
        updateAnimations(timeStep, true);
        return;
    case BoardState::CritterJump:
        stepCritterJump(timeStep);
        updateAnimations(timeStep, true);
        return;
    case BoardState::OrbPurge:
        timer += timeStep;
        board.slide.shieldBreakTimer += 2.5f * timeStep;
        updateAnimations(timeStep, true);
        return;
    case BoardState::SwapAnimation:
        // The level's speed scales the clock and not the thresholds: at factor 2 the swap's 0.7 s
        // pass in 0.35 s.
        timer += timeStep * spellSpeedFactor;
        break;
    case BoardState::ReshuffleAnimation: {
        timer += timeStep * spellSpeedFactor;
        const int ticks = static_cast<int>(timer * ReshuffleTicksPerSecond);
        // Comparing with the previous tick count keeps one tick that spans several frames from
        // sounding twice. The lead silences the end: with 30 pairs reshuffleLast is 58, so ticks 8
        // and 16 sound, but 24 does not, as 24 + 35 is 59.
        if (ticks != reshuffleTicks && ticks % ShuffleSoundEvery == 0 &&
            ticks + ShuffleSoundLead < reshuffleLast)
            playBoardSound(BoardSound::Shuffle);
        reshuffleTicks = ticks;
        break;
    }
    case BoardState::IceSpread:
        stepIceSpread(timeStep);
        break;
    case BoardState::SpellTarget:
    case BoardState::OrbRefill:
    case BoardState::IntroDone:
        timer += timeStep;
        break;
    }
    updateAnimations(timeStep, false);
}

// Each picture moves at most one frame per call. Subtracting the interval keeps the remainder, so
// a long display frame is caught up over the next calls.
void GgMatch::advanceIntroFrames(const float timeStep) {
    introTreasureTimer += timeStep;
    introStarTimer += timeStep;
    if (introTreasureTimer > IntroTreasureFrameSeconds) {
        introTreasureTimer -= IntroTreasureFrameSeconds;
        if (board.model.features & FeatureTreasures)
            cycleFrame(board.model, TileKind::Treasure, 20);
    }
    if (introStarTimer > IntroStarFrameSeconds) {
        introStarTimer -= IntroStarFrameSeconds;
        cycleFrame(board.model, TileKind::PowerStar, 100);
    }
}

void GgMatch::stepSlide(const float timeStep) {
    // Until the slide reports its end the state stays Slide, and the critter does not move.
    if (!board.advanceSlide(timeStep, chance))
        return;
    // The game mode may have taken the board out of play when the tiles settled.
    if (boardState == BoardState::Idle || boardState == BoardState::Held)
        return;
    enterMoveStep(board.moveCritter(false, chance));
}

void GgMatch::stepCritterJump(const float timeStep) {
    enterMoveStep(board.advanceCritterJump(timeStep, chance));
}

void GgMatch::stepIceSpread(const float timeStep) {
    enterMoveStep(board.advanceIceSpread(timeStep, chance));
}

// Turns the rules' answer into the next state. It also runs on every frame of a jump or a spread,
// so entering the current state again is normal.
void GgMatch::enterMoveStep(const MoveStep step) {
    switch (step) {
    case MoveStep::CritterJumping:
        boardState = BoardState::CritterJump;
        break;
    case MoveStep::IceSpreading:
        // The screen's timer shows the ice's own, which starts at 0 with the spread.
        timer = board.ice.timer;
        boardState = BoardState::IceSpread;
        break;
    case MoveStep::Ended:
        boardState = BoardState::Play;
        break;
    }
    // Comes after the state is set, because playing what is pending may change the state, and that
    // change must not be overwritten.
    board.playPending();
}

void GgMatch::updateAfterWidgets(const float timeStep) {
    (void)timeStep;
    stepAnimatedState();
}

void GgMatch::stepAnimatedState() {
    // Starts as an empty range, and only the sweep widens it. Three steps from sweepIndex 10 give
    // 10 to 13, meaning entries 10, 11 and 12 were revealed in this frame.
    revealedSweepFrom = revealedSweepTo = sweepIndex;
    // -1 says that no pair finished its flash in this frame.
    reshuffleFlashEnded = -1;
    switch (boardState) {
    case BoardState::Play:
        endPassedHint();
        break;
    case BoardState::SpellTarget:
        humOverSwapPick();
        break;
    case BoardState::Slide:
        advanceBreakFrames();
        break;
    case BoardState::IntroSweep:
        // Every step whose time has come, in order: a frame of the display may be longer than a step.
        while (stepIntroSweep())
            revealedSweepTo = sweepIndex;
        break;
    case BoardState::RequirementIntro:
        stepRequirementIntro();
        break;
    case BoardState::SwapAnimation:
        stepSwap();
        break;
    case BoardState::ReshuffleAnimation: {
        const int flashedBefore = sweepIndex;
        stepReshuffle();
        // sweepIndex counts cells, two to a pair, so a move from 6 to 8 means that pair 3 has
        // ended.
        if (sweepIndex > flashedBefore)
            reshuffleFlashEnded = flashedBefore / 2;
        break;
    }
    case BoardState::OrbPurge:
        advanceBreakFrames();
        stepOrbMove();
        break;
    case BoardState::OrbRefill:
        stepOrbMove();
        break;
    default:
        break;
    }
}

// Makes at most one step and answers whether it did, so the caller can loop until the elapsed time
// is used up.
bool GgMatch::stepIntroSweep() {
    if (boardState != BoardState::IntroSweep || timer <= SweepStepSeconds || sweepIndex >= SweepSteps)
        return false;
    // The remainder is kept for the next step: 0.05 s on the timer yields three steps and leaves
    // 0.005 s.
    timer -= SweepStepSeconds;
    ++sweepIndex;
    if (sweepIndex == SweepSoundStep) {
        playBoardSound(BoardSound::Collapse);
        playBoardSound(BoardSound::Select);
    }
    return true;
}

// Here sweepIndex is the number of the next requirement to show. Steps past the last kind reveal
// the specials, if there are some, and end the intro. With 3 kinds, steps 0 to 2 show entries;
// without specials step 3 ends it, with them step 3 flashes and step 4 ends it.
bool GgMatch::stepRequirementIntro() {
    if (boardState != BoardState::RequirementIntro || timer <= RequirementStepSeconds)
        return false;
    const int shown = sweepIndex;
    revealKind(shown);
    const int kinds = board.model.kindCount;
    if (shown < kinds) {
        showRequirementEntry(shown);
        onRequirementShown(shown);
        playBoardSound(BoardSound::Flash);
    }
    sweepIndex = shown + 1;
    // Set to 0 and not reduced, so a slow frame never shows two requirements at once.
    timer = 0.0f;
    const bool specials = (board.model.features & (FeaturePowerStars | FeatureMagicOrbs)) || treasurePresent;
    // With specials one more step reveals them after the kinds.
    const int lastStep = specials ? kinds + 1 : kinds;
    if (specials && shown == kinds)
        playBoardSound(BoardSound::Flash);
    if (shown >= lastStep) {
        boardState = BoardState::IntroDone;
        // This index lies past the last entry: with 3 kinds it is 4, or 5 with specials. A mode's
        // hook can take it as the end of the intro but must not look up an entry with it.
        onRequirementShown(sweepIndex);
        landFallingShields(board.model);
    }
    return shown < kinds;
}

// The cell order has to exist before the sweep state begins, as the steps reveal its entries one
// by one.
void GgMatch::startIntro(const int orderType) {
    buildCellOrder(orderType);
    timer = 0.0f;
    sweepIndex = 0;
    boardState = BoardState::IntroSweep;
    playBoardSound(BoardSound::BrollIni);
}

// Leaves the intro or a held board. Forgetting the spotlight first keeps a later Held state from
// pointing at an old cell.
void GgMatch::resumePlay() {
    spotlightX = spotlightY = -1;
    redrawBoard();
    boardState = BoardState::Play;
    enableSpellBook();
}

void GgMatch::onCollapseButton() {
    if (boardState == BoardState::Play && isHumanTurn())
        collectChain();
}

// Chains can also be built while the ice spreads, though releaseChain collects only in Play. In
// the remaining states the event has no effect here.
bool GgMatch::handleGameEvent(const Event& event) {
    if (boardState == BoardState::Play || boardState == BoardState::IceSpread)
        return handlePlayEvent(event);
    if (boardState == BoardState::SpellTarget)
        return handleTargetEvent(event);
    return true;
}

bool GgMatch::handlePlayEvent(const Event& event) {
    ChainState& chain = board.model.chain;
    const Point pointer = pointerAt(event);
    const std::optional<CellPos> cell = cellAtPoint(pointer.x, pointer.y);
    if (event.type == MouseButtonDown && event.button.button == ButtonRight) {
        // The tick sounds only if there is a chain to drop.
        if (chain.headRow >= 0)
            playUiSound(host.soundBank().tick);
        clearChain();
        setChainLength(0);
        // Without this, moving on with the left button still held would go on as a drag.
        chain.lastRow = chain.lastCol = -1;
    } else if (event.type == MouseButtonDown && event.button.button == ButtonLeft) {
        if (cell)
            touchCell(cell->row, cell->col, false);
    } else if (event.type == MouseMotion && chain.lastRow >= 0) {
        // Only a move onto another cell counts as a drag; a jitter within the pressed cell does not.
        if (cell && !(*cell == CellPos{chain.lastRow, chain.lastCol})) {
            dragTo(*cell);
            // Set after the drag and even if no cell was linked. A plain click leaves it 0, so its
            // release does not collect.
            board.model.chain.moved = 1;
        }
    } else if (event.type == MouseButtonUp && event.button.button == ButtonLeft) {
        releaseChain();
    }
    return true;
}

// A fast diagonal drag goes round through whichever corner cell links; a fast straight one touches the
// cells it crossed between two motions in order, up to the first refused.
void GgMatch::dragTo(const CellPos cell) {
    // Copied before the first touch, because touchCell may move the chain's last cell and the
    // detours below need the old one.
    const CellPos last{board.model.chain.lastRow, board.model.chain.lastCol};
    if (touchCell(cell.row, cell.col, true))
        return;
    for (const CellPos crossed : straightSkip(last, cell))
        if (!touchCell(crossed.row, crossed.col, true))
            return;
    if (!isDiagonalNeighbour(cell, last))
        return;
    // From (2,2) to (3,3) the corner (2,3) is tried first, then (3,2). Once one links, the target
    // is touched again and can join from there.
    if (touchCell(last.row, cell.col, true) || touchCell(cell.row, last.col, true))
        touchCell(cell.row, cell.col, true);
}

void GgMatch::releaseChain() {
    ChainState& chain = board.model.chain;
    // Letting go collects only on the chain's end cell, so stopping elsewhere keeps the chain for
    // another drag or the collapse button.
    const bool onEnd = chain.lastRow >= 0 && chain.lastRow == chain.endRow && chain.lastCol == chain.endCol;
    if (onEnd && chain.moved && boardState == BoardState::Play)
        collectChain();
    // Done after every release, collected or not; otherwise motion without a button would count as
    // a drag.
    board.model.chain.lastRow = board.model.chain.lastCol = -1;
    board.model.chain.moved = 0;
}

bool GgMatch::handleTargetEvent(const Event& event) {
    // A left click with no lit tile under the pointer picks nothing.
    const bool picking = swapHover.row >= 0;
    if (event.type == MouseMotion && swapPick <= 1) {
        hoverCellAt(event.motion.x, event.motion.y);
    } else if (event.type == MouseButtonDown && event.button.button == ButtonRight) {
        cancelSwap();
    } else if (event.type == MouseButtonDown && event.button.button == ButtonLeft && picking) {
        pickSwapCell();
    }
    return true;
}

void GgMatch::hoverCellAt(const int x, const int y) {
    const std::optional<CellPos> cell = cellAtPoint(x, y);
    // Staying on the lit tile costs no redraw. Leaving the board gives no cell and goes on to
    // unlight the old one.
    if (cell && *cell == swapHover)
        return;
    if (swapHover.row >= 0) {
        BoardCell& hovered = board.model.at(swapHover.row, swapHover.col);
        hovered.flags = static_cast<uint8_t>((hovered.flags & ~Lit) | Dirty);
        swapHover = CellPos{};
        boardDirty = 1;
    }
    if (!cell)
        return;
    BoardCell& target = board.model.at(cell->row, cell->col);
    // InChain marks the first pick, so that tile cannot be chosen again as its own partner.
    if (!traitsOf(target.kind).canSwap || (target.flags & InChain))
        return;
    target.flags |= Lit;
    swapHover = *cell;
    boardDirty = 1;
}

// Called once for each of the two tiles. The first call only marks its tile and waits; the second
// pays for the spell and starts the animation.
void GgMatch::pickSwapCell() {
    if (swapPick == 0) {
        playBoardSound(BoardSound::Select);
        hoverSoundTimer = 0.8f;
        swapFirst = swapHover;
        swapPick = 1;
        const std::unique_ptr<Image> gradient = loadTileImage("data//tiles//tile_gradient.bmp");
        if (scene && scene->surface && gradient->surface)
            blitAt(*gradient->surface, *scene->surface, tileX(swapFirst.row, swapFirst.col),
                   tileY(swapFirst.row, swapFirst.col));
        // Lit keeps the first tile highlighted while the second is sought, and InChain bars it
        // from being hovered.
        board.model.at(swapFirst.row, swapFirst.col).flags |= Lit | InChain;
        // The hover must be forgotten here, or the next mouse move would unlight the first pick
        // and a second click would pick it twice.
        swapHover = CellPos{};
        return;
    }
    timer = 0.0f;
    boardState = BoardState::SwapAnimation;
    if (useWandCursor)
        host.swapCursors();
    playBoardSound(BoardSound::Flash);
    if (impTipActive)
        returnImpToIdle();
    // Only the marks go now. swapFirst and swapHover keep their cells until stepSwap has exchanged
    // them.
    for (const CellPos cell : {swapFirst, swapHover}) {
        BoardCell& picked = board.model.at(cell.row, cell.col);
        picked.flags = static_cast<uint8_t>((picked.flags & ~(InChain | Lit)) | Dirty);
        redrawCell(cell.col, cell.row, false);
    }
    const Profile* const profile = host.settings().current();
    // The swap is paid for here and not in castSpell, which is why cancelling it costs no points.
    addMagicPoints(-spellCost(profile ? profile->swapCostLevel : 0, duelFlag != 0));
    spellTarget.reset();
    dirtyRects.clear();
}

// No tile has moved and no points have been taken yet, so only the marks, the pointer and the
// book's cast sign need undoing.
void GgMatch::cancelSwap() {
    playUiSound(host.soundBank().tick);
    // Pairs with the call in castSwap. Each aimed swap ends with one such call, here or at the
    // second pick, so useWandCursor must not change in between.
    if (useWandCursor)
        host.swapCursors();
    boardState = BoardState::Play;
    spellTarget.reset();
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.model.at(row, col);
            cell.flags = static_cast<uint8_t>((cell.flags & ~(InChain | Lit)) | Dirty);
            redrawCell(col, row, true);
        }
    boardDirty = 1;
    swapHover = swapFirst = CellPos{};
    clearSpellCast();
}

// Nothing changes until the state and the points have been checked. Every number other than Swap
// casts the reshuffle.
void GgMatch::castSpell(const int spell) {
    if (boardState != BoardState::Play)
        return;
    Profile* const profile = host.settings().current();
    const bool swap = spell == static_cast<int>(Spell::Swap);
    // Without a profile the level is 0, for the cost as for the speed below.
    const int costLevel = profile ? (swap ? profile->swapCostLevel : profile->reshuffleCostLevel) : 0;
    if (magicPoints() < spellCost(costLevel, duelFlag != 0)) {
        playUiSound(host.soundBank().error);
        return;
    }
    // A duel keeps nothing in the profile but its statistics: both players' spells would count as one.
    if (profile && !isDuel())
        profile->spellsCast = addToTotal(profile->spellsCast, 1);
    const int speedLevel = profile ? (swap ? profile->swapSpeedLevel : profile->reshuffleSpeedLevel) : 0;
    spellSpeedFactor = spellSpeed(speedLevel, isDuel());
    // Has to come before the swap starts, since hoverCellAt refuses tiles still marked as part of
    // a chain.
    dropChainForSpell();
    if (swap)
        castSwap();
    else
        castReshuffle();
}

void GgMatch::dropChainForSpell() {
    clearChain();
    setChainLength(0);
    // A button held during the cast can then neither drag on nor collect when it is released.
    board.model.chain.lastRow = board.model.chain.lastCol = -1;
}

void GgMatch::castSwap() {
    // A default CellPos stands for no cell, which the target input tests as a row below 0.
    swapHover = swapFirst = CellPos{};
    boardState = BoardState::SpellTarget;
    swapPick = 0;
    clearHint();
    // Added onto the hovered tile: drawn on black, with no tile frame stamped over it.
    spellTarget = std::make_unique<Image>("data//tiles//tile_sel.bmp");
    playBoardSound(BoardSound::Spell);
    if (useWandCursor)
        host.swapCursors();
    markSpellCast(static_cast<int>(Spell::Swap));
    // Lights the tile under a resting pointer at once, without waiting for the mouse to move.
    hoverCellAt(mousePosition.x, mousePosition.y);
}

void GgMatch::castReshuffle() {
    clearHint();
    if (impTipActive)
        returnImpToIdle();
    boardState = BoardState::ReshuffleAnimation;
    // The pairs are consecutive entries of this order: pair n is entries 2n and 2n + 1. It must be
    // built before the pairs are counted from it.
    buildCellOrder(RandomCellOrder);
    reshufflePairs = orderReshufflePairs(board.model, cellOrder);
    // The entry where the last pair begins: 18 for 10 pairs. With no pairs it is -2, so no shuffle
    // sound plays.
    reshuffleLast = 2 * reshufflePairs - 2;
    timer = 0.0f;
    sweepIndex = 0;
    // Like sweepIndex, this counts cells, so both grow by 2 for each pair.
    reshuffleSwapped = 0;
    reshuffleTicks = 0;
    const Profile* const profile = host.settings().current();
    // Paid at the start, as a reshuffle cannot be cancelled.
    addMagicPoints(-spellCost(profile ? profile->reshuffleCostLevel : 0, duelFlag != 0));
    playBoardSound(BoardSound::Spell);
    markSpellCast(static_cast<int>(Spell::Reshuffle));
}

void GgMatch::stepSwap() {
    if (boardState != BoardState::SwapAnimation || static_cast<int>(timer * SwapFramesPerSecond) < SwapFrames)
        return;
    // Play is set before the hook runs, so a mode that picks another state in onMoveEnd is not
    // overruled.
    boardState = BoardState::Play;
    // The tiles change places in the model only at the end of the animation; until then both cells
    // hold their old content.
    exchangeTiles(board.model.at(swapFirst.row, swapFirst.col), board.model.at(swapHover.row, swapHover.col));
    onMoveEnd(true);
    clearSpellCast();
    for (const CellPos cell : {swapFirst, swapHover}) {
        board.model.at(cell.row, cell.col).flags |= Dirty;
        redrawCell(cell.col, cell.row, true);
    }
    // Cleared last, because the exchange and the redraws still need both positions.
    swapHover = swapFirst = CellPos{};
}

void GgMatch::stepReshuffle() {
    if (boardState != BoardState::ReshuffleAnimation)
        return;
    const int ticks = static_cast<int>(timer * ReshuffleTicksPerSecond);
    const int exchanging = reshuffleSwapped / 2;
    // Pair n is exchanged once more than 8 ticks have passed since its start: pair 0 at tick 9,
    // pair 3 at tick 12. Only one pair is exchanged per call.
    if (exchanging < reshufflePairs && ticks - exchanging > ReshuffleExchangeTick) {
        const CellPos first = reshuffleCell(cellOrder[static_cast<size_t>(2 * exchanging)]);
        const CellPos second = reshuffleCell(cellOrder[static_cast<size_t>(2 * exchanging + 1)]);
        exchangeTiles(board.model.at(first.row, first.col), board.model.at(second.row, second.col));
        for (const CellPos cell : {first, second}) {
            board.model.at(cell.row, cell.col).flags |= Dirty;
            redrawCell(cell.col, cell.row, true);
        }
        reshuffleSwapped += 2;
    }
    const int flashing = sweepIndex / 2;
    // The flash of pair n ends at tick n + 17, so pair 3 is done at tick 20. This also advances
    // one pair per call.
    if (flashing < reshufflePairs && ticks - flashing >= ReshuffleFlashTicks)
        sweepIndex += 2;
    // The spell ends once the last pair has flashed and every pair has been exchanged (one a frame,
    // so a slow frame rate makes it longer); with no pair at all it ends at once.
    const bool lastFlashed = ticks - (reshufflePairs - 1) > ReshuffleFlashTicks - 1;
    // With 10 pairs the tick count must reach 26, since 26 - 9 is the first value above 16, and
    // all 20 cells must have been exchanged.
    if (reshufflePairs > 0 && (!lastFlashed || reshuffleSwapped < 2 * reshufflePairs))
        return;
    hint.timer = HintAfterReshuffle;
    boardState = BoardState::Play;
    onMoveEnd(true);
    clearSpellCast();
}

// Purge and refill share this step and the screen's timer, which runs from 0 in each of them.
void GgMatch::stepOrbMove() {
    if (boardState != BoardState::OrbPurge && boardState != BoardState::OrbRefill)
        return;
    switch (board.advanceOrbMove(timer, chance)) {
    case OrbStep::Purging:
    case OrbStep::Refilling:
        board.playPending();
        return;
    case OrbStep::RefillStarted:
        timer = 0.0f;
        boardState = BoardState::OrbRefill;
        dirtyRects.clear();
        board.playPending();
        return;
    case OrbStep::Ended:
        boardState = BoardState::Play;
        board.playPending();
        // What was pending may have put the board into Idle, for example through a board sweep.
        // The move's end is then not reported.
        if (boardState != BoardState::Idle)
            onMoveEnd(false);
        return;
    }
}

// Waits for idle time, then starts a hint, then moves its line along. A chain of three or more
// cells pauses the waiting clock without resetting it.
void GgMatch::updateHint(const float timeStep) {
    if (boardState != BoardState::Play)
        return;
    if (hint.running()) {
        hint.timer += timeStep;
        if (hint.timer > HintLineSeconds) {
            advanceHintLine(board.model, hint);
            boardDirty = 1;
        }
        return;
    }
    const ChainState& chain = board.model.chain;
    if (chain.type < 0 || chain.length < 3)
        hint.timer += timeStep;
    if (hint.timer <= HintWaitSeconds)
        return;
    // Tries one random cell per frame. If no hint can start there, the timer stays past the limit
    // and the next frame tries another.
    const int row = chance() % BoardSize;
    const int col = chance() % BoardSize;
    if (startHint(board.model, hint, row, col))
        boardDirty = 1;
}

// Removes a running hint's marks from the cells. The wait timer is left alone, so callers that
// want a fresh wait set it themselves.
void GgMatch::clearHint() {
    if (!hint.running())
        return;
    clearHintMarks(board.model);
    boardDirty = 1;
    hint.diagonal = -1;
}

void GgMatch::playUiSound(const int32_t handle) {
    host.soundBank().play(handle);
}
