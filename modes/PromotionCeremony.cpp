/*
 * Plays the promotion as a chain of timed steps that share the game's timer. On each frame update
 * advances the mirror step and asks over whether the current step has run its time; if so, settle
 * draws the step's final picture into the scene and enters the next step. draw paints just the
 * part still in motion onto the screen, while pushAreas marks the rectangles it touches. finish
 * jumps to the last picture from whatever step is current.
 */
#include "modes/PromotionCeremony.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "engine/Blit.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "imp/GgChortleObj.h"
#include "modes/ResultArt.h"

#include <iterator>

namespace {

// Lengths on the timer, even entries blowing and odd ones resting. They add up to 2.8, which is
// how long the mirror step lasts.
constexpr float TrumpetSegments[] = {0.1f, 0.1f, 0.1f, 0.3f, 0.1f, 0.1f, 0.1f, 0.3f,
                                     0.2f, 0.2f, 0.3f, 0.2f, 0.2f, 0.4f, 0.1f};
constexpr int TrumpetSegmentCount = static_cast<int>(std::size(TrumpetSegments));
constexpr float NewRankDelay = 4.0f;
// Holds two lines of text, the heading at 360 and the title at 380. HeadingLine is its upper half,
// so the heading fades without touching the title's line.
constexpr Rect RankLines{250, 360, 300, 40};
constexpr Rect HeadingLine{250, 360, 300, 20};
constexpr Rect NextRankLines{300, 410, 200, 40};

} // namespace

PromotionCeremony::PromotionCeremony(GgGame& game, ResultArt& art)
    : game(game), art(art), shortFadeSound(game.host.soundBank().acquire("data\\sounds\\shortfade.ogg")) {}

PromotionCeremony::~PromotionCeremony() {
    game.host.soundBank().release(shortFadeSound);
}

Surface* PromotionCeremony::sceneSurface() const {
    return game.scene ? game.scene->surface : nullptr;
}

// Resetting the timer with the step is what lets over, opacityOf and the trumpet segments count
// from 0 in every step.
void PromotionCeremony::enter(const CeremonyStep next) {
    game.timer = 0.0f;
    step = next;
}

void PromotionCeremony::start() {
    enter(CeremonyStep::MirrorIn);
    playMusic("data\\music\\promote.ogg", true);
    game.setSparkles(false);
}

void PromotionCeremony::update() {
    // The mirror ticks before over is asked, so the frame that completes the last segment also
    // settles the step.
    if (step == CeremonyStep::MirrorChange)
        tickMirror();
    if (step != CeremonyStep::Done && over())
        settle();
}

bool PromotionCeremony::over() const {
    switch (step) {
    case CeremonyStep::TitleWait:
        return game.timer >= NewRankDelay;
    case CeremonyStep::MirrorChange:
        return trumpetSegment >= TrumpetSegmentCount;
    case CeremonyStep::Done:
        return false;
    default:
        // By the time the timer is past 1, opacityOf gives 255, so a fade is complete before it is
        // settled.
        return game.timer > 1.0f;
    }
}

void PromotionCeremony::pushAreas() const {
    const auto push = [this](const Rect& rect) {
        // A picture that did not load gives an empty rectangle, which is not pushed.
        if (rect.w && rect.h)
            game.dirtyRects.push(rect);
    };
    if (step == CeremonyStep::MirrorIn || step == CeremonyStep::TitleWait ||
        step == CeremonyStep::MirrorChange) {
        push(art.mirrorRect());
        push(art.leftTrumpetRect());
        push(art.rightTrumpetRect());
    }
    if (step == CeremonyStep::NextRank)
        push(NextRankLines);
    else if (step != CeremonyStep::Done)
        push(RankLines);
}

void PromotionCeremony::draw(Surface& screen) const {
    Surface* const scene = sceneSurface();
    const int opacity = opacityOf(game.timer);
    switch (step) {
    case CeremonyStep::MirrorIn:
        art.drawCeremony(screen, opacity, false);
        return;
    case CeremonyStep::Heading:
        if (!art.uiFont())
            return;
        // The heading is drawn whole and the scene, which lacks it until settle, is laid back over
        // it. At timer 0.25 the opacity is 63, so the scene covers the text at 192.
        art.drawNewRankHeading(screen);
        if (scene)
            blendSceneOver(*scene, screen, HeadingLine, 255 - opacity);
        return;
    case CeremonyStep::MirrorChange:
        art.drawCeremony(screen, 255, trumpetsBlowing);
        art.drawSecondMirror(screen, opacity);
        return;
    case CeremonyStep::NextRank:
        art.drawNextRank(screen, 410);
        if (scene)
            blendSceneOver(*scene, screen, NextRankLines, 255 - opacity);
        return;
    default:
        return;
    }
}

// What the step leaves goes into the scene, and from there onto the screen once more, which still shows
// the step's last frame (the trumpets blowing, the new face not yet whole).
void PromotionCeremony::settle() {
    // Must come before enter, since pushAreas picks its rectangles by the step that is ending.
    pushAreas();
    Surface* const into = sceneSurface();
    switch (step) {
    case CeremonyStep::MirrorIn:
        if (into)
            art.drawCeremony(*into, 255, false);
        enter(CeremonyStep::Heading);
        return;
    case CeremonyStep::Heading:
        if (into)
            art.drawNewRankHeading(*into);
        enter(CeremonyStep::TitleWait);
        return;
    case CeremonyStep::TitleWait:
        if (into)
            art.drawNewRankTitle(*into);
        if (GgChortleObj* const helper = game.objectAs<GgChortleObj>(SlotImp))
            helper->sayPromotionComment();
        // over compares this count with the number of segments, so a count left from an earlier
        // run would end the mirror step at once.
        trumpetSegment = 0;
        trumpetsBlowing = true;
        enter(CeremonyStep::MirrorChange);
        return;
    case CeremonyStep::MirrorChange:
        if (into) {
            art.drawCeremony(*into, 255, false);
            art.drawSecondMirror(*into, 255);
        }
        game.host.soundBank().play(shortFadeSound);
        enter(CeremonyStep::NextRank);
        return;
    case CeremonyStep::NextRank:
        if (into)
            art.drawNextRank(*into, 410);
        enter(CeremonyStep::Done);
        return;
    case CeremonyStep::Done:
        return;
    }
}

// The trumpets blow by turns through their segments while the new face appears in the mirror.
void PromotionCeremony::tickMirror() {
    trumpetsBlowing = trumpetSegment % 2 == 0;
    // The second mirror is checked before its size is asked for, because the size methods read its
    // surface directly.
    if (game.timer <= 1.0f && art.hasSecondMirror())
        game.host.spawnSparkle(290 + game.chance() % art.secondMirrorWidth(),
                               50 + game.chance() % art.secondMirrorHeight(), game.chance() % 20 - 10,
                               game.chance() % 20 + 20, 1.0f);
    float elapsed = 0.0f;
    // Sums the lengths up to and including the current segment: for segment 3 that is 0.1 + 0.1 +
    // 0.1 + 0.3 = 0.6. At most one segment is passed per frame.
    for (int i = 0; i <= trumpetSegment && i < TrumpetSegmentCount; ++i)
        elapsed += TrumpetSegments[i];
    if (game.timer >= elapsed)
        ++trumpetSegment;
}

void PromotionCeremony::finish() {
    // Without a scene no picture is drawn, but the music still stops and the ceremony still counts
    // as done.
    if (Surface* const into = sceneSurface()) {
        art.drawFinishedCeremony(*into);
        if (Surface* const screen = screenSurface())
            blitAt(*into, *screen, 0, 0);
        game.dirtyRects.push(0, 0, 800, 600);
    }
    stopMusic();
    enter(CeremonyStep::Done);
}
