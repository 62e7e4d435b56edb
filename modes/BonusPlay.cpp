// The bonus round's updates from the intro to the board's sweep: the phases before play, play itself
// and its end.
#include "modes/GgBonus.h"

#include "app/ScreenHost.h"
#include "board/GgSandObj.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"
#include "imp/GgChortleObj.h"
#include "rules/Profile.h"
#include "rules/Settings.h"

using namespace bonus;

namespace {

// Times the first two diamond stages only. The third ends in drawDiamonds, which enters Pause as
// soon as it has drawn the whole diamonds.
constexpr float DiamondStageSeconds = 0.1f;
constexpr float PauseSeconds = 0.6f;
// At the drawing side's 34.285 frames a second, 0.7 s stops just short of 24, so the puff's frame
// index runs from 0 to 23. Change the two together.
constexpr float PuffSeconds = 0.7f;
// Used for both the imp's arrival and the flash at the end of play. At 24.285 frames a second the
// index stays within 0 to 16.
constexpr float FlashSeconds = 0.7f;
constexpr float SlideSeconds = 0.5f;
constexpr int EdgeSparkles = 10;

} // namespace

// Restarts the phase clock. Code that assigns phase directly leaves the timer as it was, so use
// this wherever the next phase measures its time from zero.
void GgBonus::enter(const BonusPhase next) {
    phase = next;
    timer = 0.0f;
}

void GgBonus::updateGame(const float timeStep) {
    if (firstRound)
        updateHints(timeStep);
    switch (phase) {
    case BonusPhase::Intro:
        updateIntro(timeStep);
        return;
    // Only the clock runs here. drawReveal advances revealStep and zeroes the timer again, so the
    // reveal moves at most one step per drawn frame.
    case BonusPhase::Reveal:
        timer += timeStep;
        return;
    case BonusPhase::DiamondSeeds:
    case BonusPhase::DiamondsGrowing:
        timer += timeStep;
        // Adding one to the phase relies on DiamondSeeds, DiamondsGrowing and DiamondsWhole being
        // consecutive enumerators; drawGameScene derives the stage number from the same order.
        if (timer > DiamondStageSeconds)
            enter(static_cast<BonusPhase>(static_cast<int>(phase) + 1));
        return;
    case BonusPhase::Pause:
        timer += timeStep;
        if (timer > PauseSeconds)
            startRound();
        return;
    case BonusPhase::Entrance:
    case BonusPhase::GlassFilling:
    case BonusPhase::GhostsAppear:
        updateEntrance(timeStep);
        return;
    case BonusPhase::ImpWaits:
        updateImpWaits(timeStep);
        return;
    case BonusPhase::ImpFlash:
        timer += timeStep;
        if (timer > FlashSeconds)
            spawnEdgeSparkles();
        return;
    case BonusPhase::Play:
        updatePlay(timeStep);
        return;
    case BonusPhase::EndFlash:
    case BonusPhase::ImpSlides:
        updateEnd(timeStep);
        return;
    default:
        updateResults(timeStep);
        return;
    }
}

// The score is drawn again each frame over the level's dissolving middle, which reaches under it.
void GgBonus::updateIntro(const float timeStep) {
    if (const Profile* const profile = host.settings().current())
        scores.set(profile->score);
    // The first update only starts the sound and leaves the timer at zero, so the time step that
    // came with it takes nothing from the dissolve.
    if (firstUpdate) {
        host.soundBank().play(sounds[LongFade]);
        firstUpdate = false;
        return;
    }
    timer += timeStep;
    if (timer <= 1.0f)
        return;
    setSparkles(true);
    enter(BonusPhase::StartButton);
    // Only the Intro phase draws this picture, so it can go now. The corner piece stays, because
    // it is still drawn under StartButton.
    pieces.centre.reset();
}

void GgBonus::updateEntrance(const float timeStep) {
    GgChortleObj* const helper = imp();
    if (phase == BonusPhase::Entrance) {
        // This phase counts down: the left panels are drawn with opacityOf(timer), so a falling
        // timer fades them out.
        timer -= timeStep;
        if (timer >= 0.0f)
            return;
        if (!firstRound && helper)
            helper->say(LaterRoundTalk, -1.0f);
        // Set without enter, so the timer stays just below zero until GhostsAppear resets it.
        phase = BonusPhase::GlassFilling;
        return;
    }
    if (phase == BonusPhase::GlassFilling) {
        const GgSandObj* const glass = sandGlass();
        if (glass && glass->state == SandGlassState::Running) {
            enter(BonusPhase::GhostsAppear);
            host.soundBank().play(sounds[Puff]);
        }
        return;
    }
    timer += timeStep;
    if (timer <= PuffSeconds)
        return;
    // The patch is cut from the scene before ImpWaits begins, since the overlay draws it in every
    // frame of ImpWaits and ImpFlash.
    if (scene->surface)
        pieces.patch = copyArea(*scene->surface, ImpPatch);
    enter(BonusPhase::ImpWaits);
    if (!firstRound && helper)
        helper->sinkOutOfView();
}

// The imp steps out of the flash: sparkles run along the maze's four edges, the glass runs and the
// pointer becomes the arrow of his way.
void GgBonus::spawnEdgeSparkles() {
    // Each pass adds one sparkle to each of the four edges, 26 pixels further along both axes. The
    // upper right edge, for example, runs from (414, 60) to (648, 294) at k = 9.
    for (int k = 0; k < EdgeSparkles; ++k) {
        host.spawnSparkle(414 + 26 * k, 60 + 26 * k, -25, -25, 1.0f);
        host.spawnSparkle(135 + 26 * k, 294 + 26 * k, 25, 25, 1.0f);
        host.spawnSparkle(394 - 26 * k, 34 + 26 * k, -25, 25, 1.0f);
        host.spawnSparkle(628 - 26 * k, 321 + 26 * k, 25, -25, 1.0f);
    }
    if (GgChortleObj* const helper = imp())
        helper->playRoundStart();
    enter(BonusPhase::Play);
    if (GgSandObj* const glass = sandGlass())
        glass->setRate(round.settings.sandRate);
    // updatePlay changes the arrow only when a step reports a new one, so the first has to be set
    // here.
    setArrowCursor(0);
}

// playMazeStep decides what happens in the maze; this method turns its answer into sound, score,
// figures and redraw areas.
void GgBonus::updatePlay(const float timeStep) {
    GgSandObj* const glass = sandGlass();
    const Point pointer = mousePosition;
    PlayInput input;
    input.timeStep = timeStep;
    input.pointer = {pointer.x, pointer.y};
    // Without a glass the round never counts as timed out.
    input.glassTimedOut = glass && glass->state == SandGlassState::TimedOut;
    const PlayStep step = playMazeStep(round, input, chance);
    if (step.sparkle)
        host.spawnSparkle(step.sparkle->x, step.sparkle->y, 0, 0, 1.0f);
    if (step.stopGlass && glass)
        glass->setRate(0.0f);
    // Checked after the sparkle and the glass, which still apply on the last step, but before the
    // figures and the diamond, which do not.
    if (step.ended != MazeEnd::None) {
        endPlay(step.ended);
        return;
    }
    ghostA->update(step.ghostA, timeStep);
    ghostB->update(step.ghostB, timeStep);
    impFigure->update(step.imp, timeStep);
    if (step.imp.arrow)
        setArrowCursor(*step.imp.arrow);
    if (step.taken)
        collectDiamond(*step.taken);
    dirtyRects.push(ghostA->movedRect());
    dirtyRects.push(ghostB->movedRect());
    // The last flash frame is still on the screen when play begins. Its whole area is pushed once
    // in place of the imp's own, or parts of the flash could remain.
    if (firstPlayFrame) {
        const MazePixel flash = startFlashPlace(round.settings.impStart);
        dirtyRects.push(framesArea(pictures.flashes, flash.x, flash.y));
        firstPlayFrame = false;
    } else {
        dirtyRects.push(impFigure->movedRect());
    }
}

// A diamond taken: its points, the last take's diamond whole on the pile, the number still to go.
void GgBonus::collectDiamond(const DiamondTaken& taken) {
    scores.add(DiamondPoints);
    host.soundBank().play(sounds[Diamond]);
    // A take still running when the next diamond is taken has its pile diamond drawn at the final
    // stage here.
    if (taken.finished)
        drawPile(3, taken.finished->pileCount, false);
    if (Surface* const into = scene->surface) {
        // The background goes back first; otherwise the new digits would land on top of the old
        // ones.
        drawAt(pieces.numberBackground, *into, NumberArea.x, NumberArea.y);
        drawDiamondsToGo(*into, taken.toGo, digits);
    }
    dirtyRects.push(NumberArea);
}

// The reason is not stored here: later steps read it from round.end.
void GgBonus::endPlay(const MazeEnd reason) {
    (void)reason;
    host.soundBank().play(sounds[Flash]);
    enter(BonusPhase::EndFlash);
    // Lets drawEndFlash do its one-time work on its next call: finish a running take and draw the
    // ghosts into the scene.
    endDrawn = false;
}

void GgBonus::updateEnd(const float timeStep) {
    timer += timeStep;
    if (phase == BonusPhase::ImpSlides) {
        if (timer > SlideSeconds) {
            enter(BonusPhase::Sweep);
            startBoardSweep();
        }
        return;
    }
    // Runs once, on the first update after play, because the reset makes the test fail from then
    // on.
    if (arrowShown) {
        arrowShown.reset();
        host.showCursorPicture(nullptr);
    }
    const MazePixel pile = pilePlace(round.collected);
    dirtyRects.push(pictureArea(pictureSurface(diamonds[2]), pile.x, pile.y));
    const MazePixel at = round.imp.position;
    // The 20 must equal FlashInset in drawEndFlash, so that the pushed area lies exactly where the
    // flash is drawn.
    dirtyRects.push(framesArea(pictures.flashes, at.x - 20, at.y - 20));
    if (timer <= FlashSeconds)
        return;
    GgChortleObj* const helper = imp();
    if (helper && round.end != MazeEnd::Cleared)
        helper->sayOhOh();
    enter(BonusPhase::ImpSlides);
    if (helper)
        helper->riseIntoView();
}
