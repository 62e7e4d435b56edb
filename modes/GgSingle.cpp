/*
 * Sets up the board screen for one chosen level and hands its closing stages to the results
 * member. The constructor goes from the plain scene through points, score and widgets to the deal,
 * and the scroll is filled after that. Once play is over, the sweep and end-button events go
 * straight to results, which is stepped after the widgets and drawn after the base class. Captions
 * are written into the scene and so persist, while the goal text goes to the screen alone and has
 * to be repeated. The current phase decides which extra areas are presented.
 */
#include "modes/GgSingle.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgMBallObj.h"
#include "board/GgPMeterObj.h"
#include "board/GgReqObj.h"
#include "board/GgScoreObj.h"
#include "engine/Blit.h"
#include "engine/Random.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "modes/MatchDealTarget.h"
#include "rules/Settings.h"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace {

constexpr float OpeningTimer = -100.0f;
constexpr int MusicFadeInMs = 500;

struct CaptionPlace {
    int x, y;
};
constexpr CaptionPlace LevelCaption = {37, 18};
constexpr CaptionPlace FreePlayCaption = {36, 16};
constexpr CaptionPlace StageCaption = {208, 17};

bool isFirstLevelOfTheGame(const LevelChoice& choice) {
    return choice.stage == 1 && choice.level == 1 && choice.difficulty == 1;
}

// Into the scene, where it stays, and onto the screen at once.
void drawCaption(const char* path, const CaptionPlace place, Surface* scene) {
    const Image caption(path);
    if (!caption.surface)
        return;
    // Each target is tested on its own, so a missing scene still leaves the caption on the screen,
    // and the other way round.
    for (Surface* const target : {scene, screenSurface()})
        if (target)
            blitAt(*caption.surface, *target, place.x, place.y);
}

} // namespace

GgSingle::GgSingle(ScreenHost& host, const LevelChoice& choice, GameRoutes routes)
    : GgMatch(host, false, buildChortle, std::move(routes)), choice(choice) {
    assert(isPlayable(choice));
    showWholeScene();
    longFadeSound = host.soundBank().acquire("data\\sounds\\longfade.ogg");
    shortFadeSound = host.soundBank().acquire("data\\sounds\\shortfade.ogg");
    scoreSound = host.soundBank().acquire("data\\sounds\\score.ogg");
    spotlightX = spotlightY = -1;

    // With no current profile the level rules read this empty one. It is const and shared by every
    // level, so changes must go through the profile pointer after a null test.
    static const Profile none{};
    Profile* const profile = host.settings().current();
    const Profile& standing = profile ? *profile : none;
    if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
        staff->setPoints(levelStartingMagicPoints(choice, standing), -1);
    scores.start(levelStartingScore(choice, standing), -1);
    setObject(SlotScore, std::make_unique<GgScoreObj>(*this, scores));
    // Starting anywhere but stage 1, level 1, difficulty 1 marks the walkthrough as shown. Stage
    // 1, level 1 at difficulty 2 already counts as elsewhere.
    if (profile && !isFirstLevelOfTheGame(choice))
        profile->tipFlags |= TipFirstLevelWalkthrough;

    setObject(SlotRequirements, std::make_unique<GgReqObj>(*this));
    setObject(SlotPotionMeter, std::make_unique<GgPMeterObj>(*this));
    // The meter gets the address of this screen's own flag, which tallyWin later passes on with
    // the win.
    potion()->lowPotionFlag = &potionWarning;
    placeCaptions();
    writeGoalText();
    timer = OpeningTimer;

    MatchDealTarget target(*this);
    // The deal has to come before fillScroll, which reads the needs and the number of kinds.
    deal = setUpLevel(target, choice, standing, chance);
    riseFactor = StartRiseFactor;
    fillScroll();

    playMusic(choice.level == StoryLevelCount ? "data//music//duel.ogg" : "data//music//game.ogg", false);
    host.fadeTransition(false, MusicFadeInMs);
    setSparkles(true);
    // Taken once, after the starting score is set, so that later gains can be told from what the
    // player brought along.
    startScore = scores.values[0];
}

GgSingle::~GgSingle() {
    // Gives back the three handles the constructor acquired.
    for (const int32_t handle : {longFadeSound, shortFadeSound, scoreSound})
        host.soundBank().release(handle);
}

GgReqObj* GgSingle::scroll() const {
    return objectAs<GgReqObj>(SlotRequirements);
}

GgPMeterObj* GgSingle::potion() const {
    return objectAs<GgPMeterObj>(SlotPotionMeter);
}

// The level is built onto the screen: the scene first, then what the level adds to both.
void GgSingle::showWholeScene() {
    Surface* const screen = screenSurface();
    if (screen && scene && scene->surface)
        blitAt(*scene->surface, *screen, 0, 0);
}

void GgSingle::placeCaptions() {
    char path[64];
    Surface* const into = scene ? scene->surface : nullptr;
    if (choice.isFreePlay()) {
        drawCaption("data//scroll//fp.bmp", FreePlayCaption, into);
    } else {
        // The fixed text takes 22 characters and an int at most 11, so the 64 bytes hold any level
        // or stage number.
        std::snprintf(path, sizeof path, "data//scroll//lvl_%d.bmp", choice.level);
        drawCaption(path, LevelCaption, into);
    }
    std::snprintf(path, sizeof path, "data//scroll//stg_%d.bmp", choice.stage);
    drawCaption(path, StageCaption, into);
}

void GgSingle::writeGoalText() {
    const std::optional<GoalText> text = goalText(choice);
    Surface* const screen = screenSurface();
    if (!text || !screen || !scoreFont)
        return;
    scoreFont->drawTextCentred(*screen, GoalHeadingY, text->heading.c_str());
    scoreFont->drawTextCentred(*screen, GoalLeadY, text->lead.c_str());
    scoreFont->drawTextCentred(*screen, GoalRewardY, text->reward.c_str());
}

// Each kind's entry asks for its count; it shows the kind's picture as the board's set has it.
void GgSingle::fillScroll() {
    GgReqObj* const requirements = scroll();
    for (int kind = 0; kind < kindCount(); ++kind)
        requirements->setNeed(kind, componentNeeds[kind]);
}

void GgSingle::tallyWin() {
    Profile* const profile = host.settings().current();
    if (!profile)
        return;
    WonLevelTally tally;
    const MatchTally& counted = board.tally;
    // The two arrays may differ in length, so the loop stops at the shorter one.
    for (size_t slot = 0; slot < tally.slotIds.size() && slot < counted.collectedByKind.size(); ++slot) {
        tally.slotIds[slot] = componentIds[slot];
        tally.collected[slot] = counted.collectedByKind[slot];
    }
    tally.treasures = counted.treasuresCollected;
    tally.shields = counted.shieldsBroken;
    tally.potionWarning = potionWarning != 0;
    earnedTrophies = tallyWonLevel(*profile, choice, tally);
    for (const int32_t trophy : earnedTrophies) {
        auto notice = std::make_unique<PendingNotice>();
        notice->trophyIndex = trophy;
        host.pushPendingNotice(std::move(notice));
    }
}

void GgSingle::onBoardSweepDone() {
    results.begin();
}

bool GgSingle::onEndButton(const int button) {
    return results.onEndButton(button);
}

void GgSingle::updateAfterWidgets(const float timeStep) {
    GgMatch::updateAfterWidgets(timeStep);
    results.update();
    // A new phase sets the counter to 2, the next update lowers it to 1 and the one after to 0.
    // Draws that fall between these updates therefore present the panel areas twice.
    if (phase != presentedPhase) {
        presentedPhase = phase;
        presentFrames = 2;
    } else if (presentFrames > 0) {
        --presentFrames;
    }
}

void GgSingle::drawGameScene() {
    GgMatch::drawGameScene();
    results.pushLastGlint();
    const int number = static_cast<int>(phase);
    // Numbers below 4 are the opening and play, which leave no panel behind. LevelEnded is 50 and
    // would pass the number test, so it is excluded by name.
    if (presentFrames > 0 && number >= 4 && phase != SinglePhase::LevelEnded) {
        for (const Rect& rect : BackdropRects)
            dirtyRects.push(rect);
        dirtyRects.push(LostLines);
    }
    results.pushAreas();
}

void GgSingle::drawGameOverlay() {
    GgMatch::drawGameOverlay();
    Surface* const screen = screenSurface();
    if (phase == SinglePhase::GoalPanel)
        fadeGoalPanel(screen, scene ? scene->surface : nullptr);
    if (screen) {
        drawPointer(*screen);
        results.draw(*screen);
    }
}

// Before play the goal text fades out into the board as the timer rises.
void GgSingle::fadeGoalPanel(Surface* const screen, Surface* const into) {
    if (!screen || !into)
        return;
    // The text is drawn again at full strength before each blend, because the scene laid over it
    // last time has already covered part of it.
    writeGoalText();
    blendSceneOver(*into, *screen, GoalPanelArea, opacityOf(timer));
    dirtyRects.push(GoalPanelArea.x, GoalPanelArea.y, GoalPanelArea.w, GoalPanelArea.h);
}

int32_t GgSingle::litCells() const {
    int32_t count = 0;
    for (const auto& row : board.model.cells)
        for (const BoardCell& cell : row)
            count += (cell.flags & Blue) ? 0 : 1;
    return count;
}

int32_t GgSingle::orbsOnBoard() const {
    int32_t count = 0;
    for (const auto& row : board.model.cells)
        for (const BoardCell& cell : row)
            count += cell.kind == TileKind::MagicOrb ? 1 : 0;
    return count;
}

void GgSingle::spawnStarBurst(const int x, const int y) {
    constexpr int Count = 20;
    for (int i = 0; i < Count; ++i) {
        // Twenty steps of 18 degrees make two rings, even sparkles at speed 20 and odd ones at 40.
        // Sparkle 5 has angle 1.57 and so flies at about 0, 39 after the cast to int.
        const float angle = static_cast<float>(i) / Count * 2.0f * 3.14f;
        const float speed = i % 2 == 0 ? 20.0f : 40.0f;
        host.spawnSparkle(x + 17, y + 10, static_cast<int>(std::cos(angle) * speed),
                          static_cast<int>(std::sin(angle) * speed), 1.0f);
    }
}
