/*
 * Sets up the bonus maze round and handles what surrounds its play: the intro panel and start
 * button, the reveal, the first round's hint pages, the stored score and the promotion ceremony.
 * The constructor first saves pieces of the level's screen, then draws over it, loads pictures and
 * makes the maze, and those steps depend on their order. Afterwards control passes through the
 * phase member, with a shared timer for the waits: handlers check the phase, act and set the next
 * one. The scene surface holds the lasting picture, while the screen is also drawn on directly.
 * The current profile receives cleared mazes, the hint flag and the score.
 */
#include "modes/GgBonus.h"

#include "app/CurrentRank.h"
#include "app/PendingNotice.h"
#include "app/ScreenHost.h"
#include "board/GgButtonObj.h"
#include "board/GgMBallObj.h"
#include "board/GgSandObj.h"
#include "board/GgScoreObj.h"
#include "engine/Blit.h"
#include "engine/Clock.h"
#include "engine/Effects.h"
#include "engine/Pointer.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "imp/GgChortleObj.h"
#include "rules/Ranks.h"
#include "rules/Settings.h"

#include <cassert>
#include <cstdio>
#include <string>

using namespace bonus;

namespace {

constexpr int ArrowSide = 33;
// Shared by the ghosts and the imp: five frames a second.
constexpr float FigureFrameSeconds = 0.2f;
constexpr int ArrowPointCount = 29;
// The outline of an arrow whose tip is at 0, 0 and whose shaft runs down to the right, in grid
// steps. pointArrow scales it by ArrowSpacing, so the point 9, 6 lies 54 pixels across and 36 down
// from the tip.
constexpr int ArrowPoints[ArrowPointCount][2] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 1}, {0, 2},
    {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 6}, {2, 5}, {6, 1}, {5, 2}, {3, 6},
    {4, 7}, {5, 8}, {6, 9}, {6, 3}, {7, 4}, {8, 5}, {9, 6}, {8, 7}, {7, 8}};
constexpr int ArrowSpacing = 6, ArrowDrift = 12;
constexpr float ArrowSpeed = 1.5f;

// The hint pages of a profile's first round and what "continue" on each reports.
constexpr int32_t FirstHintPage = 120, SecondHintPage = 121, LastHintPage = 122;
constexpr int FirstPageContinued = 10, SecondPageContinued = 11, LastPageContinued = 12;
// Serves both as the gap between arrows and as the value hintTimer is preset to, which makes a new
// page's arrows appear on its first update.
constexpr float HintArrowSeconds = 1.5f;

// The pattern must take exactly one int. Results longer than 127 characters are cut off.
std::string format(const char* pattern, const int value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

bool inStartButton(const Point p) {
    return p.x >= StartHitLeft && p.x <= StartHitRight && p.y >= StartHitTop && p.y <= StartHitBottom;
}

} // namespace

namespace bonus {

// Returns an image object in all cases, but its surface can be missing, so callers test the
// surface and not the pointer.
std::unique_ptr<Image> copyArea(Surface& from, const Rect& area) {
    auto image = std::make_unique<Image>(area.w, area.h, false);
    if (image->surface)
        saveUnder(from, area.x, area.y, *image->surface);
    return image;
}

void drawAt(const std::unique_ptr<Image>& picture, Surface& target, const int x, const int y,
            const int opacity) {
    drawFaded(picture.get(), target, x, y, opacity);
}

// A missing picture gives a rectangle of no size at the same place.
Rect pictureArea(const Surface* const picture, const int x, const int y) {
    return makeRect(x, y, picture ? picture->w : 0, picture ? picture->h : 0);
}

// The first frame's size stands for the whole set.
Rect framesArea(const Frames& frames, const int x, const int y) {
    return pictureArea(frameAt(frames, 0), x, y);
}

// Turns a maze cell into its slanted screen place: row minus column goes across, row plus column
// goes down, 26 pixels a step. Row 2, column 1 gives x 386 and y 104.
MazePixel startFlashPlace(const MazeCell start) {
    return {(start.row - start.col) * 26 + 360, (start.row + start.col + 1) * 26};
}

} // namespace bonus

// Returns null for an unknown layout, so the caller must check. This is also what lets the
// constructor assume that its layout exists.
std::unique_ptr<GgBonus> buildBonusRound(ScreenHost& host, const int layout, const int32_t levelStartScore,
                                         GameRoutes routes) {
    if (!mazeLayout(layout))
        return nullptr;
    return std::make_unique<GgBonus>(host, layout, levelStartScore, std::move(routes));
}

GgBonus::GgBonus(ScreenHost& host, const int layoutNumber, const int32_t startScore, GameRoutes gameRoutes)
    : GgGame(host, std::move(gameRoutes)), layout(layoutNumber),
      levelStartScore(startScore), offer{4, static_cast<uint8_t>(layoutNumber), 1, std::nullopt},
      art(host, offer), ceremony(*this, art) {
    assert(mazeLayout(layoutNumber));
    // Each sound acquired here is released once in the destructor.
    for (int i = 0; i < SoundCount; ++i)
        sounds[i] = host.soundBank().acquire(SoundPaths[i]);
    playMusic("data\\music\\bonus.ogg", false);
    timer = 0.0f;
    // Must come before anything draws, because it copies the level's picture from the screen and
    // then paints over it.
    takeStoryPieces();
    placeWidgets();
    drawIntroPanel();
    // Comes after the intro panel, since the button's looks begin as copies of the panel beneath
    // them.
    makeStartButton();
    drawScroll();
    loadPictures();

    // Each ghost seeds the shared generator from the clock as it is made; their first directions follow.
    seedGameRand(timeNowMs());
    seedGameRand(timeNowMs());
    round = *makeMazeRound(layoutNumber, chance);
    if (Surface* const into = scene->surface) {
        // Saved after the scroll is painted but before the first number goes on, so a later count
        // can be drawn over a background without digits.
        pieces.numberBackground = copyArea(*into, NumberArea);
        drawDiamondsToGo(*into, diamondsToGo(round), digits);
    }
    // Both ghosts borrow the one ghost picture, so loadPictures has to run first.
    ghostA = std::make_unique<MazeGhost>(round.ghostA, *ghostPicture);
    ghostB = std::make_unique<MazeGhost>(round.ghostB, *ghostPicture);
    ghostA->start(FigureFrameSeconds);
    ghostB->start(FigureFrameSeconds);
    impFigure = std::make_unique<MazeImp>(round.imp);
    impFigure->setUpAnimation(FigureFrameSeconds);

    Surface* const screen = screenSurface();
    // The scene keeps the intro panel, while the screen gets the level's middle back, so the
    // player still sees the level when the intro begins.
    if (screen)
        drawAt(pieces.centre, *screen, StoryCentre.x, StoryCentre.y);
    const Profile* const profile = host.settings().current();
    // Without a profile there is nowhere to remember the hints, and the round goes ahead without
    // them.
    firstRound = profile && !(profile->tipFlags & TipBonusHints);
    if (GgChortleObj* const helper = imp())
        helper->hoverFlags = 0;
    // The round plays under the board's wand, as the level that offered it left it.
    if (!host.wandActive())
        host.swapCursors();
    if (screen)
        presentRect(0, 0, 800, 600, *screen);
    pieces.patch = std::make_unique<Image>(ImpPatch.w, ImpPatch.h, false);
}

GgBonus::~GgBonus() {
    host.clearSparkles();
    // The cursor may still be showing one of the arrow sprites this round owns, so the host has to
    // let go of it before they are destroyed.
    host.showCursorPicture(nullptr);
    for (const int32_t sound : sounds)
        host.soundBank().release(sound);
}

// What the level showed: its middle and its corner, its left panels, its caption strip and right column.
void GgBonus::takeStoryPieces() {
    Surface* const screen = screenSurface();
    Surface* const into = scene->surface;
    if (!screen || !into)
        return;
    // All the copies have to be taken before the scene is laid over the whole screen below.
    pieces.centre = copyArea(*screen, StoryCentre);
    pieces.corner = copyArea(*screen, CentreCorner);
    for (size_t i = 0; i < LeftPanels.size(); ++i)
        pieces.left[i] = copyArea(*screen, LeftPanels[i]);
    const std::unique_ptr<Image> strip = copyArea(*screen, TopStrip);
    const std::unique_ptr<Image> column = copyArea(*screen, RightColumn);
    blitAt(*into, *screen, 0, 0);
    for (size_t i = 0; i < LeftPanels.size(); ++i)
        drawAt(pieces.left[i], *screen, LeftPanels[i].x, LeftPanels[i].y);
    // The right column and caption strip go onto both surfaces and so become part of the lasting
    // scene; the left panels are put back on the screen alone.
    for (Surface* const target : {screen, into}) {
        drawAt(column, *target, RightColumn.x, RightColumn.y);
        drawAt(strip, *target, TopStrip.x, TopStrip.y);
    }
}

void GgBonus::placeWidgets() {
    const Profile* const profile = host.settings().current();
    setObject(SlotButtonBar, std::make_unique<GgButtonObj>(*this));
    // The counter is started before the score widget is built on it. With no profile, score and
    // magic points both start from 0.
    scores.start(profile ? profile->score : 0, -1);
    setObject(SlotScore, std::make_unique<GgScoreObj>(*this, scores));
    if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
        staff->setPoints(profile ? profile->magicPoints : 0, -1);
    setObject(SlotSpellBook, std::make_unique<GgSandObj>(*this, false, false));
    setObject(SlotImp, buildChortle(*this));
    if (GgChortleObj* const helper = imp())
        helper->setupBonusRound();
    phase = BonusPhase::Intro;
}

// Draws on both surfaces, so the panel is in the scene as well. A missing picture or font leaves
// out just its own part.
void GgBonus::drawIntroPanel() {
    const Image panel("data//stat//stat_bonus_round.bmp");
    for (Surface* const target : {screenSurface(), scene->surface}) {
        if (!target)
            continue;
        if (panel.surface)
            blitAt(*panel.surface, *target, PanelX, PanelY);
        if (!scoreFont)
            continue;
        scoreFont->drawFormattedCentred(*target, 230, "Starring:");
        scoreFont->drawFormattedCentred(*target, 260, "Chortle The Helper Imp");
        scoreFont->drawFormattedCentred(*target, 330, "Try to collect all diamonds in the");
        scoreFont->drawFormattedCentred(*target, 360, "Maze of Wonders!");
    }
}

// The start button's looks over the panel, and the second button's place shown disabled.
void GgBonus::makeStartButton() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // Both looks start as copies of the panel, so it shows through wherever the button's face is
    // transparent.
    pieces.startNormal = copyArea(*screen, StartButton);
    pieces.startPressed = copyArea(*screen, StartButtonPressed);
    const Image face("data//buttons//stat_up.bmp", "data//buttons//stat_up_a.bmp");
    const Image label("data//buttons//stat_start.bmp", "data//buttons//stat_start_a.bmp");
    // Centres the label on the point 86, 19 of the button: a label 60 wide and 18 high goes to 56,
    // 10.
    const int labelX = label.surface ? 86 - label.surface->w / 2 : 0;
    const int labelY = label.surface ? 19 - label.surface->h / 2 : 0;
    // Runs twice, with shift 0 for the normal look and 2 for the pressed one, whose face and label
    // move two pixels right and down.
    for (int shift = 0; shift <= 2; shift += 2) {
        Surface* const look = shift ? pieces.startPressed->surface : pieces.startNormal->surface;
        if (!look)
            continue;
        if (face.surface)
            blitAt(*face.surface, *look, shift, shift);
        if (label.surface)
            blitAt(*label.surface, *look, labelX + shift, labelY + shift);
    }
    const Image second("data//buttons//stat_down.bmp", "data//buttons//stat_down_a.bmp");
    if (second.surface)
        greyOut(*second.surface);
    for (Surface* const target : {screen, scene->surface}) {
        if (!target)
            continue;
        if (second.surface)
            blitAt(*second.surface, *target, SecondButtonX, SecondButtonY);
        drawAt(pieces.startNormal, *target, StartButton.x, StartButton.y);
    }
}

// Painted into the scene alone; the screen is not touched here.
void GgBonus::drawScroll() {
    const Image scroll("data//scroll//bonus.bmp", true);
    const Image toGo("data//scroll//diam_to_go.bmp", true);
    if (!scene->surface)
        return;
    if (scroll.surface)
        blitAt(*scroll.surface, *scene->surface, 31, 42);
    if (toGo.surface)
        blitAt(*toGo.surface, *scene->surface, 28, 86);
}

void GgBonus::loadPictures() {
    loadBoardPictures(pictures, *this);
    // Added in order from 0 to 9, because drawDiamondsToGo uses the digit itself as the index.
    for (int i = 0; i < 10; ++i)
        digits.push_back(std::make_unique<Image>(format("data//fonts//req_font//%d.png", i).c_str()));
    for (int i = 0; i < 3; ++i)
        diamonds[i] = std::make_unique<Image>(format("data\\comp\\bonus_%d.png", i + 1).c_str());
    block = std::make_unique<Image>("data\\tiles\\block_s1.png", true);
    ghostPicture = std::make_unique<Image>("data\\bonus\\ghost.bmp", "data\\bonus\\ghost_a.bmp");
    for (int d = 0; d < 4; ++d)
        arrows[d] = std::make_unique<Sprite>(1, format("data\\arrows\\dir_%d.bmp", d).c_str(), ArrowSide,
                                             ArrowSide, format("data\\arrows\\dir_%d_a.bmp", d).c_str());
}

GgChortleObj* GgBonus::imp() const {
    return objectAs<GgChortleObj>(SlotImp);
}

GgSandObj* GgBonus::sandGlass() const {
    return objectAs<GgSandObj>(SlotSpellBook);
}

// The leading colons reach the free function of the same name; without them the method would find
// itself.
uint8_t GgBonus::mazeCell(const int row, const int col) const {
    return ::mazeCell(round.maze, row, col);
}

// Remembers the direction as well as showing it, so onFrameClosed can bring the arrow back. The
// direction indexes four sprites and must be 0 to 3.
void GgBonus::setArrowCursor(const int direction) {
    arrowShown = direction;
    host.showCursorPicture(arrows[direction].get());
}

void GgBonus::drawDiamondsToGo(Surface& target, const int32_t count, const Frames& digitPictures) {
    const std::string text = std::to_string(count);
    // Centres the number on x 175 with 14 pixels to a digit: for 12 the digits start at 161 and
    // 175. A missing digit picture still takes up its width.
    int x = 175 - 7 * static_cast<int>(text.size());
    for (const char digit : text) {
        if (Surface* const picture = frameAt(digitPictures, digit - '0'))
            blitAt(*picture, target, x, 80);
        x += 14;
    }
}

bool GgBonus::isTutorialPageShowing() const {
    const GgChortleObj* const helper = imp();
    return helper && helper->isPageShowing();
}

// Takes the arrow off the cursor while a frame is open but keeps arrowShown, from which
// onFrameClosed restores it.
void GgBonus::onFrameOpened() {
    if (arrowShown)
        host.showCursorPicture(nullptr);
}

void GgBonus::onFrameClosed(const char* const frameTitle) {
    (void)frameTitle;
    if (arrowShown)
        setArrowCursor(*arrowShown);
}

void GgBonus::onLeave() {
    // Forgotten as well as hidden, so a frame that closes later does not bring the arrow back.
    arrowShown.reset();
    host.showCursorPicture(nullptr);
}

// Only the start button answers; every event that reaches the round is its own.
bool GgBonus::handleGameEvent(const Event& event) {
    if (phase != BonusPhase::StartButton)
        return true;
    if (event.type == MouseButtonDown && inStartButton(mousePosition)) {
        startFlags = StartPressed | StartRedraw;
        host.soundBank().play(host.soundBank().click);
    } else if (event.type == MouseButtonUp && (startFlags & StartPressed)) {
        startFlags = StartRedraw;
        if (inStartButton(mousePosition))
            pieces.corner.reset();
    }
    return true;
}

// Returns the imp to idle, then resets the step and timer so the reveal runs from its beginning
// over the new cell order.
void GgBonus::startReveal() {
    if (GgChortleObj* const helper = imp())
        helper->resetToIdle();
    buildCellOrder(RingsInward);
    clearIntroBesideCells();
    revealStep = 0;
    timer = 0.0f;
    phase = BonusPhase::Reveal;
    setSparkles(false);
}

void GgBonus::startRound() {
    // Replaces the copy taken from the level with the panel as it looks on the screen now.
    if (Surface* const screen = screenSurface())
        pieces.left[0] = copyArea(*screen, LeftPanels[0]);
    phase = BonusPhase::Entrance;
    host.soundBank().play(sounds[LongFade]);
    timer = 1.0f;
    if (GgSandObj* const glass = sandGlass())
        glass->startFadeIn();
}

// Mirroring flips the arrow about its tip, which stays at x, y. For x 200, y 310 mirrored, the
// point 3, 6 lands at 182, 346, and its sparkle drifts right and up, the way the arrow points.
void GgBonus::pointArrow(const int x, const int y, const bool mirrored, const bool withSound) {
    const int side = mirrored ? -1 : 1;
    for (const auto& point : ArrowPoints)
        host.spawnSparkle(x + side * ArrowSpacing * point[0], y + ArrowSpacing * point[1], -side * ArrowDrift,
                          -ArrowDrift, ArrowSpeed);
    if (withSound)
        host.soundBank().play(sounds[Arrow]);
}

void GgBonus::markMazeCleared() {
    Profile* const profile = host.settings().current();
    if (!profile || layout < 1 || layout > MazeTypeCount)
        return;
    profile->mazesCleared[layout - 1] = 1;
    // The trophy takes all stages: the first one not yet cleared ends the check, though the maze
    // just finished stays marked.
    for (int stage = 1; stage <= StageCount; ++stage)
        if (!profile->mazesCleared[stage - 1])
            return;
    // A trophy already held gives no second notice.
    if (profile->trophies[BonusChampionTrophy])
        return;
    auto notice = std::make_unique<PendingNotice>();
    notice->kind = NoticeKind::TrophyEarned;
    notice->trophyIndex = BonusChampionTrophy;
    host.pushPendingNotice(std::move(notice));
}

// The hint pages: each "continue" turns to the next; the last lets the round go on.
void GgBonus::onTutorialAction(const int code) {
    GgChortleObj* const helper = imp();
    if (!helper)
        return;
    if (code == FirstPageContinued || code == SecondPageContinued) {
        // Preset to the full interval, so the new page's arrows come on the next update instead of
        // 1.5 seconds later.
        hintTimer = HintArrowSeconds;
        host.clearSparkles();
        // Code 10 leads to page 121, and code 11 to page 122.
        helper->showTip(code == FirstPageContinued ? SecondHintPage : LastHintPage, BubbleButton::Continue);
        return;
    }
    if (code != LastPageContinued)
        return;
    // Stored in the profile, so its later rounds start without the hint pages.
    if (Profile* const profile = host.settings().current())
        profile->tipFlags |= TipBonusHints;
    helper->resetToIdle();
    helper->sinkOutOfView();
    // Goes back to the waiting phase with firstRound cleared; updateImpWaits then takes its other
    // path and waits for the imp to sink out of view.
    phase = BonusPhase::ImpWaits;
    timer = 0.0f;
    firstRound = false;
}

void GgBonus::updateHints(const float timeStep) {
    hintTimer += timeStep;
    if (hintTimer <= HintArrowSeconds)
        return;
    hintTimer = 0.0f;
    const GgChortleObj* const helper = imp();
    const TalkId page = helper ? helper->currentPage : NoPage;
    // The first hint page has no arrows. Each of the other two gets a pair, and one arrow of the
    // pair is silent so that the sound plays once.
    if (page == SecondHintPage) {
        pointArrow(200, 310, true, true);
        pointArrow(581, 300, false, false);
    } else if (page == LastHintPage) {
        pointArrow(746, 196, true, true);
        pointArrow(746, 372, true, false);
    }
}

void GgBonus::updateImpWaits(const float timeStep) {
    timer += timeStep;
    if (timer <= 0.5f)
        return;
    GgChortleObj* const helper = imp();
    // A first round stays in this phase while its pages are read; the last page's button clears
    // the flag and lets it go on.
    if (firstRound) {
        // The first page shows once; the pages after it follow from its button.
        if (!hintPagesShown && helper) {
            hintPagesShown = 1;
            hintTimer = HintArrowSeconds;
            host.clearSparkles();
            helper->showTutorialPage(FirstHintPage, -1.0f);
        }
        return;
    }
    // The flash waits until the imp is fully hidden, or starts straight away if there is no imp.
    if (!helper || helper->behaviour == ImpBehaviour::Hidden) {
        enter(BonusPhase::ImpFlash);
        host.soundBank().play(sounds[Flash]);
    }
}

bool GgBonus::isPromoted() const {
    // Compares ranks, not points: a higher score within the same rank is no promotion.
    return rankIndexForScore(shownScore()) > rankIndexForScore(levelStartScore);
}

void GgBonus::storeScore() {
    if (Profile* const profile = host.settings().current())
        profile->score = shownScore();
    host.saveSettings();
}

// Both mirrors: the old rank's emblem and face from the score the level started from, the new rank's
// from the score now stored.
void GgBonus::loadPromotion() {
    // The old rank is worked out from the starting score, because the profile's own score is
    // overwritten just below. If the second mirror is already there, its pictures are not loaded
    // again.
    if (!art.hasSecondMirror())
        art.loadPromotionPictures(rankIndexForScore(levelStartScore));
    // Must come before the next line, since currentRankIndex reads the score from the settings.
    storeScore();
    art.finishSecondMirror(currentRankIndex(host.settings()));
}

// One handler serves several buttons and decides by phase, whichever button was pressed.
bool GgBonus::onEndButton(const int button) {
    (void)button;
    const int number = static_cast<int>(phase);
    // A press during the ceremony cuts it short. The range relies on the ceremony phases standing
    // together in the enum, from CeremonyIn to CeremonyNextRank.
    if (number >= static_cast<int>(BonusPhase::CeremonyIn) &&
        number <= static_cast<int>(BonusPhase::CeremonyNextRank)) {
        finishCeremony();
        return false;
    }
    // With no promotion, or once the ceremony is over, the score is stored and the round ends.
    if (!promoted || phase == BonusPhase::CeremonyDone || phase == BonusPhase::ContinueButton) {
        storeScore();
        onLeave();
        leave = 1;
        return false;
    }
    if (phase != BonusPhase::PromotionButton)
        return false;
    // The score is stored here, before the ceremony starts, and the mirrors are complete before
    // the panels begin to move out.
    loadPromotion();
    if (GgChortleObj* const helper = imp()) {
        helper->resetToIdle();
        helper->standReady(false);
    }
    switchToContinueButton();
    enter(BonusPhase::PanelsOut);
    return false;
}
