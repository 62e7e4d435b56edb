// A finished level's results on the board: the panels counted up after the sweep, the rank panels and
// the promotion ceremony, the reward, the retry question, and where the end buttons lead.
#include "app/App.h"
#include "app/Ranks.h"
#include "app/Settings.h"
#include "board/GgMBallObj.h"
#include "board/GgPMeterObj.h"
#include "board/GgScoreObj.h"
#include "engine/Blit.h"
#include "engine/Effects.h"
#include "engine/Random.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "imp/GgChortleObj.h"
#include "modes/GgSingle.h"
#include "rules/ComponentId.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int RetryFadeMs = 500;
// The least time between two score sounds while a number runs, measured on panelTimer.
constexpr float TickSeconds = 0.08f;
// Every panel, the mirror and both trumpets lie within.
constexpr Rect PanelArea = {140, 80, 520, 390};
// What the panels cover: given back when they give way to the ceremony or the reward.
constexpr Rect BackdropRects[] = {{203, 185, 327, 33}, {211, 233, 370, 126}, {240, 357, 311, 43},
                                  {286, 401, 212, 53}, {303, 87, 200, 113},  {290, 130, 340, 170},
                                  {159, 300, 470, 90}, {299, 87, 210, 43}};
// The lost panel's lines run wider than the board's middle in the score font.
constexpr Rect LostLines = {180, 220, 440, 120};
constexpr int ResultX = 303, ResultY = 87;
constexpr int MirrorX = 299, MirrorY = 88;
constexpr int LeftTrumpetX = 159, LeftTrumpetY = 205;
constexpr int RightTrumpetX = 473, RightTrumpetY = 204;
// These two places are inside the mirror picture, not on the screen. With the mirror at 299, 88
// the portrait's corner lands at 350, 130. The emblem's place is the centre of its row of symbols,
// not a corner.
constexpr int PortraitX = 51, PortraitY = 42;
constexpr int EmblemX = 102, EmblemY = 199;
constexpr int PortraitCut = 20;
constexpr uint32_t Magenta = 0xff00ff;
// Lengths of the fanfare's parts by turns: even indexes blow, odd ones rest. They add up to 2.8,
// which is how long MirrorChange lasts on the timer.
constexpr float TrumpetSegments[] = {0.1f, 0.1f, 0.1f, 0.3f, 0.1f, 0.1f, 0.1f, 0.3f,
                                     0.2f, 0.2f, 0.3f, 0.2f, 0.2f, 0.4f, 0.1f};
// The wait on the timer before the new rank's title appears, counted from the end of its heading's
// fade.
constexpr float NewRankDelay = 4.0f;

// One counted line of the results: its label, its height on the screen, and where the record
// marker goes if the value beats the profile's best.
struct CountLine {
    const char* label;
    int y;
    int markerX, markerY;
};
// The order is tied to phases 6 to 9 and to the values array in stepCountUp, so a line moved here
// must be moved there too. stepPotionBonus draws the last entry again while the bonus is added.
constexpr CountLine CountLines[] = {
    {"Longest Cluster:", 235, 393, 233},
    {"Best Cluster Score:", 265, 423, 261},
    {"Gathered Magic:", 295, 397, 292},
    {"Level Score:", 325, 352, 322},
};

// The enum is scoped and does not convert by itself, while the drawing switch, the count-up index
// and the button routing all work on plain numbers.
int phaseNumber(const SinglePhase phase) {
    return static_cast<int>(phase);
}

// A timer of 0.5 gives 127. Negative timers give 0 and anything from 1 up gives 255, so callers
// may pass a timer that has run past the end of a fade.
int opacityOf(const float timer) {
    return std::clamp(static_cast<int>(timer * 255.0f), 0, 255);
}

// The scene over the screen's rectangle: what was drawn onto the screen there shows through by the rest.
void blendSceneOver(Surface& scene, Surface& screen, const Rect& area, const int opacity) {
    // The scene's own alpha is changed for this one blit and must be put back below, because the
    // scene is the same surface that other drawing copies opaquely.
    scene.setAlpha(static_cast<uint8_t>(opacity), true);
    // The blit takes pointers to rectangles it may change, so it gets copies and the caller's area
    // stays as it was.
    Rect from = area, to = area;
    blitSurface(scene, &from, screen, &to);
    scene.setAlpha(255, false);
}

void drawFaded(const Image* picture, Surface& target, const int x, const int y, const int opacity) {
    if (!picture || !picture->surface)
        return;
    // Blending is switched on just for a partial opacity; at 255 the picture is copied as it is.
    // The last line of the function restores the full state, so the next user of the picture does
    // not inherit a fade.
    picture->surface->setAlpha(static_cast<uint8_t>(opacity), opacity < 255);
    blitAt(*picture->surface, target, x, y);
    picture->surface->setAlpha(255, false);
}

const char* portraitFor(const int32_t rank) {
    static constexpr const char* portraits[] = {"data//ranks//p1.bmp", "data//ranks//p2.bmp",
                                                "data//ranks//p3.bmp", "data//ranks//p4.bmp",
                                                "data//ranks//p5.bmp", "data//ranks//p6.bmp"};
    // Ranks below 4 have no portrait and give null. From there each picture serves four ranks: 4
    // to 7 the first, 8 to 11 the second, and 24 and above the sixth, where the index is capped at
    // 5.
    if (rank < 4)
        return nullptr;
    return portraits[std::min((rank - 4) / 4, 5)];
}

// The portrait's top-left corner is cut along the diagonal and its top-right square away, to fit the glass.
void cutPortraitCorners(Surface& portrait) {
    // The pixels are written as 32-bit values, so the portrait must be a 32-bit surface. Rows are
    // found through the pitch, since a row in memory can be longer than its visible width.
    auto* const pixels = static_cast<uint8_t*>(portrait.pixels);
    // Limits the cut to the picture's smaller side, so a portrait under 20 pixels wide or high is
    // not written past its edge.
    const int side = std::min({PortraitCut, static_cast<int>(portrait.w), static_cast<int>(portrait.h)});
    for (int y = 0; y < side; ++y) {
        auto* const row = reinterpret_cast<uint32_t*>(pixels + y * portrait.pitch);
        // With a full cut of 20, row 0 loses 20 pixels on the left, row 10 loses 10 and row 19
        // loses one.
        for (int x = 0; x < side - y; ++x)
            row[x] = Magenta;
        // On the right each of these rows loses the same last 20 columns, which makes the square.
        // The start is held at 0 for a picture narrower than that.
        for (int x = std::max(0, portrait.w - PortraitCut); x < portrait.w; ++x)
            row[x] = Magenta;
    }
    // The painted pixels become transparent through the colour key, so the mirror shows there when
    // the portrait is copied onto it.
    portrait.setColorKey(Magenta, true);
}

// Two centred lines of a panel, 20 pixels apart.
void drawTwoLines(const Font* const font, Surface& target, const int y, const char* const first,
                  const char* const second) {
    if (!font)
        return;
    font->drawTextCentred(target, y, first);
    font->drawTextCentred(target, y + 20, second);
}

// The component a stage's third level reveals.
struct StageComponent {
    ComponentId id;
    const char* name;
};
const StageComponent& stageComponent(const int stage) {
    static constexpr StageComponent found[] = {
        {ComponentId::Redorb, "The Red Orb"},   {ComponentId::Clover, "The Four Leaf Clover"},
        {ComponentId::Crab, "The Crab"},        {ComponentId::Yellorb, "The Yellow Orb"},
        {ComponentId::Leaf, "The Exotic Leaf"}, {ComponentId::Torment, "The Orb of Torment"}};
    // A stage outside 1 to 6 is pulled to the nearest end, so the returned reference is to a real
    // entry. The table is static and the reference stays valid.
    return found[std::clamp(stage, 1, 6) - 1];
}

// The place given is the picture's centre: one 50 pixels wide drawn at x 400 starts at 375.
void drawCentredAt(const Image& picture, Surface& target, const int x, const int y) {
    if (picture.surface)
        blitAt(*picture.surface, target, x - picture.surface->w / 2, y - picture.surface->h / 2);
}

} // namespace

// The tallies and trophies of a won level, counted as soon as the last requirement is done.
void GgSingle::tallyWin() {
    Profile* const profile = settings.current();
    if (!profile)
        return;
    WonLevelTally tally;
    const MatchTally& counted = board.tally;
    // The slot number is the kind on this board, and componentIds tells which component that kind
    // stands for. The shorter of the two arrays ends the loop.
    for (size_t slot = 0; slot < tally.slotIds.size() && slot < counted.collectedByKind.size(); ++slot) {
        tally.slotIds[slot] = componentIds[slot];
        tally.collected[slot] = counted.collectedByKind[slot];
    }
    tally.treasures = counted.treasuresCollected;
    tally.shields = counted.shieldsBroken;
    tally.potionWarning = potionWarning != 0;
    earnedTrophies = tallyWonLevel(*profile, choice, tally);
    // Each trophy gets a notice of its own, and ownership passes to the app. The list itself is
    // kept in earnedTrophies.
    for (const int32_t trophy : earnedTrophies) {
        auto notice = std::make_unique<PendingNotice>();
        notice->trophyIndex = trophy;
        notice->app = app;
        app->pushPendingNotice(std::move(notice));
    }
}

void GgSingle::onBoardSweepDone() {
    app->soundBank->play(longFadeSound);
    // Both timers restart here because the title's fade is measured from zero, whatever the board
    // left in them.
    timer = 0.0f;
    panelTimer = 0.0f;
    phase = SinglePhase::ResultTitle;
    SharedGameImages& shared = app->sharedGameImages;
    Image* const title = won ? shared.statWellDone.get() : shared.statFailed.get();
    // The title is copied into a picture of this screen's own, so the alpha changes made while
    // fading do not touch the shared image. If the shared title is missing, resultPicture stays
    // empty and drawFaded draws nothing.
    resultPicture.reset();
    if (title && title->surface)
        resultPicture = std::make_unique<Image>(title->surface->w, title->surface->h, true),
        blitAt(*title->surface, *resultPicture->surface, 0, 0);
    playMusic(won ? "data\\music\\win.ogg" : "data\\music\\loose.ogg", true);
    if (scene && scene->surface) {
        // The scene under the panels must be saved now, before the title is written into it.
        // stepCeremony later puts it back to clear the panels away.
        backdrop = std::make_unique<Image>(PanelArea.w, PanelArea.h, false);
        if (backdrop->surface)
            saveUnder(*scene->surface, PanelArea.x, PanelArea.y, *backdrop->surface);
    }
    // Without a UI font rankFont is left alone, and the panels that want gold text fall back to
    // the UI font.
    if (app->uiFont)
        rankFont = app->uiFont->recoloured(255, 215, 125);
    setSparkles(true);
}

bool GgSingle::reachedThreshold() const {
    const Profile* const profile = settings.current();
    // The threshold follows from the score stored in the profile, not the one on the board. If it
    // were 5000, a shown score of 5200 would pass, but once 5200 is stored the next threshold is
    // asked for instead. A negative threshold means there is none to reach.
    const int32_t threshold = nextThresholdForScore(profile ? profile->score : 0);
    return !choice.isFreePlay() && threshold >= 0 && shownScore() >= threshold && startScore < TopRankScore;
}

int32_t GgSingle::shownScore() const {
    return scores.values[0];
}

// Moves to a panel that fades in from nothing, so the timer must start at zero. The last count
// becomes -1, a value no count shows, so that even a first 0 is seen as a change. Phases that are
// set directly elsewhere skip the sound played here.
void GgSingle::nextPanel(const SinglePhase next) {
    app->soundBank->play(shortFadeSound);
    timer = 0.0f;
    panelTimer = 0.0f;
    lastShownCount = -1;
    phase = next;
}

// Each panel presents only its own rectangles, so the widgets around keep what they drew.
void GgSingle::drawGameScene() {
    GgMatch::drawGameScene();
    // Last frame's glint on a counting line goes back to the scene.
    if (countGlint.w)
        dirtyRects.push(countGlint);
    // Cleared once pushed, so the old place is given back a single time. drawCountGlint fills it
    // again while a line is counting.
    countGlint = {};
    // A picture that is not loaded gives an empty rectangle, which pushAll drops, so the ceremony
    // areas can be built in any phase.
    const auto pictureRect = [](const std::unique_ptr<Image>& picture, const int x, const int y) {
        const Surface* const surface = picture ? picture->surface : nullptr;
        return surface ? Rect{static_cast<int16_t>(x), static_cast<int16_t>(y),
                              static_cast<uint16_t>(surface->w), static_cast<uint16_t>(surface->h)}
                       : Rect{};
    };
    // The areas come from the resting trumpets, 0 and 2, and serve the blowing ones too.
    const Rect ceremony[] = {pictureRect(mirrors[0], MirrorX, MirrorY),
                             pictureRect(trumpets[0], LeftTrumpetX, LeftTrumpetY),
                             pictureRect(trumpets[2], RightTrumpetX, RightTrumpetY)};
    const auto pushAll = [this](std::initializer_list<Rect> rects) {
        for (const Rect& rect : rects)
            if (rect.w && rect.h)
                dirtyRects.push(rect);
    };
    // What a finished panel left in the scene reaches the screen in the frames after it.
    if (phase != presentedPhase) {
        presentedPhase = phase;
        // Two draws push the panel areas after a change of phase: the counter goes from 2 to 1 in
        // the first and from 1 to 0 in the second.
        presentFrames = 2;
    }
    // Numbers below 4 are the opening and play, and 50 is the short wait before the sweep; none of
    // them has written a panel into the scene.
    if (presentFrames > 0 && phaseNumber(phase) >= 4 && phaseNumber(phase) != 50) {
        --presentFrames;
        for (const Rect& rect : BackdropRects)
            pushAll({rect});
        pushAll({LostLines});
    }
    switch (phaseNumber(phase)) {
    case 4:
        pushAll({pictureRect(resultPicture, ResultX, ResultY)});
        return;
    case 5:
        pushAll({{250, 180, 300, 50}});
        return;
    case 6:
    case 7:
    case 8:
    case 9:
        // Follows the counting line: phase 8 gives a top of 225 + 60 = 285, ten pixels above its
        // text at 295. The height of 52 leaves room for the glint and the record marker.
        pushAll({{220, static_cast<int16_t>(225 + 30 * (phaseNumber(phase) - 6)), 360, 52}});
        return;
    // The current rank and the new rank's heading stand in the same place, as do the next-rank
    // lines of phases 11 and 40.
    case 10:
    case 37:
        pushAll({{250, 360, 300, 40}});
        return;
    case 11:
    case 40:
        pushAll({{300, 410, 200, 40}});
        return;
    case 12:
        pushAll({{420, 315, 160, 52}});
        return;
    case 20:
        pushAll({LostLines});
        return;
    case 21:
        pushAll({{250, 400, 300, 40}});
        return;
    case 30:
        pushAll({{200, 400, 400, 40}});
        return;
    // The ceremony pictures change in these phases, so they are presented together with the two
    // rank lines below them.
    case 36:
    case 38:
    case 39:
        pushAll({ceremony[0], ceremony[1], ceremony[2], {250, 360, 300, 40}});
        return;
    // While panels or ceremony go out, everything the saved backdrop covers is changing, and the
    // mirror and trumpets with it.
    case 80:
    case 81:
    case 82:
        for (const Rect& rect : BackdropRects)
            pushAll({rect});
        pushAll({ceremony[0], ceremony[1], ceremony[2]});
        return;
    case 101:
        pushAll({{303, 87, 200, 113}, {200, 250, 400, 120}});
        return;
    default:
        return;
    }
}

void GgSingle::drawGameOverlay() {
    GgMatch::drawGameOverlay();
    Surface* const screen = screenSurface();
    if (phase == SinglePhase::GoalPanel)
        fadeGoalPanel(screen, scene ? scene->surface : nullptr);
    // This call also moves the results on: fades end and phases change while drawing, so without
    // it the level would stay at the title. Either surface may be null, and the steps test for
    // that.
    stepResults(screen, scene ? scene->surface : nullptr);
}

// Before play the goal text fades out into the board as the timer rises.
void GgSingle::fadeGoalPanel(Surface* const screen, Surface* const into) {
    if (!screen || !into)
        return;
    writeGoalText();
    // The scene is laid over the fresh text, more strongly as the timer rises. At 0.25 it has an
    // opacity of 63 and the text is still clear; at 1 the text is gone.
    blendSceneOver(*into, *screen, GoalPanelArea, opacityOf(timer));
    dirtyRects.push(GoalPanelArea.x, GoalPanelArea.y, GoalPanelArea.w, GoalPanelArea.h);
}

// A panel's text is drawn on the screen while it fades in, and into the scene once its timer passes 1.
void GgSingle::stepResults(Surface* const screen, Surface* const into) {
    Font* const font = scoreFont.get();
    // Returns true on the call that writes the text into the scene. The caller has to change the
    // phase then, or the text would be drawn into the scene again on the next frame.
    const auto panel = [&](const Rect& area, auto&& draw) {
        if (timer <= 1.0f) {
            if (screen) {
                draw(*screen);
                // Here the opacity runs the other way from the goal panel: at a timer of 0.25 the
                // scene covers the new text with 192 of 255, and at 1 it covers nothing.
                if (into)
                    blendSceneOver(*into, *screen, area, 255 - opacityOf(timer));
            }
            return false;
        }
        if (into)
            draw(*into);
        return true;
    };
    switch (phase) {
    case SinglePhase::ResultTitle:
        // The title is a picture and fades by its own alpha, so it does not need the scene blended
        // over it as the text panels do.
        if (timer <= 1.0f) {
            if (screen)
                drawFaded(resultPicture.get(), *screen, ResultX, ResultY, opacityOf(timer));
        } else {
            if (into)
                drawFaded(resultPicture.get(), *into, ResultX, ResultY, 255);
            nextPanel(won ? SinglePhase::LevelComplete : SinglePhase::LostPanel);
        }
        break;
    case SinglePhase::LevelComplete:
        if (panel({250, 190, 300, 30}, [&](Surface& t) {
                if (font)
                    font->drawTextCentred(t, 190, "The Level is Complete !");
            }))
            nextPanel(SinglePhase::LongestChainCount);
        break;
    case SinglePhase::LongestChainCount:
    case SinglePhase::BestChainCount:
    case SinglePhase::MagicCount:
    case SinglePhase::LevelScoreCount:
        stepCountUp(screen, into);
        break;
    case SinglePhase::PotionBonus:
        stepPotionBonus(screen, into);
        break;
    case SinglePhase::RankNow:
    case SinglePhase::RankNext:
        stepRankPanels(screen, into);
        break;
    case SinglePhase::LostPanel:
        if (panel(LostLines, [&](Surface& t) {
                if (!font)
                    return;
                font->drawTextCentred(t, 220, "Great Wyrms!");
                font->drawTextCentred(t, 250, "You didn't collect all the");
                font->drawTextCentred(t, 280, "necessary components for the spell!");
                font->drawTextCentred(t, 310, "You should try again!");
            })) {
            // This step does not go through nextPanel, so it plays the panel sound itself.
            app->soundBank->play(shortFadeSound);
            declineGuardianOffer();
        }
        break;
    case SinglePhase::RetryQuestion:
        if (panel({250, 400, 300, 40}, [&](Surface& t) {
                drawTwoLines(app->uiFont.get(), t, 400, "Would you like to", "retry this level?");
            }))
            nextPanel(SinglePhase::RetryButtons);
        break;
    case SinglePhase::BonusOffer:
        if (panel({200, 400, 400, 40}, [&](Surface& t) {
                drawTwoLines(app->uiFont.get(), t, 400, "It's time for a Bonus Round!", "Click the bonus!");
            })) {
            // The phase is set before the button appears, because onEndButton reads the phase to
            // decide where a press leads.
            nextPanel(SinglePhase::BonusButton);
            showEndButtons(EndButtonType::Bonus);
        }
        break;
    case SinglePhase::PanelsOutForReward:
    case SinglePhase::PanelsOutForCeremony:
    case SinglePhase::CeremonyIn:
    case SinglePhase::NewRankHeading:
    case SinglePhase::NewRankTitle:
    case SinglePhase::MirrorChange:
    case SinglePhase::CeremonyNextRank:
    case SinglePhase::CeremonyOut:
        stepCeremony(screen, into);
        break;
    case SinglePhase::RewardIn:
        stepReward(screen, into);
        break;
    default:
        break;
    }
}

void GgSingle::stepCountUp(Surface* const screen, Surface* const into) {
    // Gives 0 to 3 and is used directly as an index, so this may be called in phases 6 to 9 only.
    const int index = phaseNumber(phase) - phaseNumber(SinglePhase::LongestChainCount);
    const CountLine& line = CountLines[index];
    const int32_t values[] = {longestChain, bestChainScore, gatheredMagic, levelScore};
    const int32_t value = values[index];
    // The number grows with the timer: a value of 250 shows 125 at 0.5. The cap at 1 keeps the
    // last frame from counting past the value.
    const auto shown = static_cast<int32_t>(static_cast<float>(value) * std::min(timer, 1.0f));
    // The two score lines tick at every interval. The cluster and magic lines, whose numbers are
    // small, tick on a change of the shown number. A value of zero stays silent.
    const bool everyFrame = index == 1 || index == 3;
    if (panelTimer >= TickSeconds && value > 0 && (everyFrame || shown != lastShownCount)) {
        app->soundBank->play(scoreSound);
        panelTimer = 0.0f;
    }
    // Updated whether or not a sound was played, so a change that falls within the tick interval
    // is passed over and not made up for later.
    lastShownCount = shown;
    const auto draw = [&](Surface& target, const int32_t number) {
        if (!scoreFont)
            return;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", number);
        scoreFont->drawText(target, 220, line.y, line.label);
        // Right-aligned by counting 15 pixels for each character: 1250 has four and starts at 520,
        // so its end stands at 580.
        scoreFont->drawText(target, 580 - 15 * static_cast<int>(std::strlen(digits)), line.y, digits);
    };
    if (timer <= 1.0f) {
        if (screen) {
            draw(*screen, shown);
            drawCountGlint(*screen, line.y);
        }
        return;
    }
    // The scene gets the value itself and not the scaled number, which went through float and
    // could be off for very large scores.
    if (into)
        draw(*into, value);
    if (index == 3) {
        // A positive rate empties the potion, and PotionBonus waits for that. The level score's
        // record is not tested yet, since the bonus still adds to it.
        potion()->rate = 0.7f;
        nextPanel(SinglePhase::PotionBonus);
        return;
    }
    Profile* const profile = settings.current();
    // Records are tested just for the level where the profile stands; replayed and other levels
    // leave them alone.
    if (profile && isFrontierLevel(*profile, choice)) {
        bool beaten = false;
        if (index == 0)
            beaten = beatRecord(profile->longestCluster, value);
        else if (index == 1)
            beaten = beatRecord(profile->bestClusterScore, value);
        else
            beaten = beatRecord(profile->mostMagicGathered, litCells());
        if (beaten)
            markRecord(line.markerX, line.markerY, screen, into);
    }
    // Relies on the four count-up phases having consecutive numbers: 6 leads to 7, 7 to 8 and 8 to
    // 9. The last line has already returned above.
    nextPanel(static_cast<SinglePhase>(phaseNumber(phase) + 1));
}

// A glint runs along the line while it counts up.
void GgSingle::drawCountGlint(Surface& screen, const int lineY) {
    // Ten animation frames pass for each unit of the timer, and a frame that is not there draws
    // nothing.
    const Surface* const glint = frameAt(pictures.highlights, static_cast<int>(timer * 10.0f));
    if (!glint)
        return;
    // Runs from x 220 at the start to 529 at the end, and stands at 374 halfway.
    const int x = 220 + static_cast<int>(309.0f * timer);
    // Centres the glint on the text's height; without a font it is centred on the line's top edge.
    const int y = lineY + (scoreFont ? scoreFont->height / 2 : 0) - glint->h / 2;
    blitAdditive(*glint, screen, x, y);
    // The glint is on the screen and not in the scene, so its place is remembered for the next
    // frame to wipe.
    countGlint = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(glint->w),
                  static_cast<uint16_t>(glint->h)};
    dirtyRects.push(countGlint);
}

int32_t GgSingle::litCells() const {
    int32_t count = 0;
    for (const auto& row : board.model.cells)
        for (const BoardCell& cell : row)
            count += (cell.flags & Blue) ? 0 : 1;
    return count;
}

// Counted from the board as it stands when asked, which for a stored win is the moment the end
// button is pressed.
int32_t GgSingle::orbsOnBoard() const {
    int32_t count = 0;
    for (const auto& row : board.model.cells)
        for (const BoardCell& cell : row)
            count += cell.kind == TileKind::MagicOrb ? 1 : 0;
    return count;
}

// The potion left drains into the level score, 20 points a step.
void GgSingle::stepPotionBonus(Surface* const screen, Surface* const into) {
    if (panelTimer >= TickSeconds) {
        app->soundBank->play(scoreSound);
        panelTimer = 0.0f;
    }
    // In this phase the timer does not drive a fade but yields the bonus steps. The same points go
    // to the level score and to the running score, so the two rise together: 3 steps at 20 points
    // add 60 to both.
    const int32_t points = takePotionBonusSteps(timer) * PotionBonusStepPoints;
    levelScore += points;
    if (points > 0)
        scores.add(points);
    const CountLine& line = CountLines[3];
    const auto draw = [&](Surface& target) {
        if (scoreFont)
            scoreFont->drawText(target, 220, line.y, line.label),
                scoreFont->drawFormatted(target,
                                         580 - 15 * static_cast<int>(std::to_string(levelScore).size()),
                                         line.y, "%d", levelScore);
    };
    GgPMeterObj* const meter = potion();
    // The count goes on for as long as potion is left, drawn on the screen alone. A missing meter
    // counts as empty, so the results still move on.
    if (meter && meter->level > 0.0f) {
        if (screen)
            draw(*screen);
        return;
    }
    // Stops the drain that the level score line started.
    if (meter)
        meter->rate = 0.0f;
    if (into)
        draw(*into);
    Profile* const profile = settings.current();
    // The record is tested here, with the bonus included, and the frontier test comes first so
    // that other levels never reach beatRecord.
    if (profile && isFrontierLevel(*profile, choice) && beatRecord(profile->bestLevelScore, levelScore))
        markRecord(line.markerX, line.markerY, screen, into);
    // Story level 4 goes to the bonus round and skips the rank panels. It returns before promoted
    // is worked out, and the phase is set directly, so no panel sound is played.
    if (!choice.isFreePlay() && choice.level == 4) {
        timer = 0.0f;
        phase = SinglePhase::BonusOffer;
        return;
    }
    // Free play has no rank to show and goes straight to its Continue button.
    if (choice.isFreePlay()) {
        nextPanel(SinglePhase::ContinueShown);
        showEndButtons(EndButtonType::Continue);
        return;
    }
    const Profile* const standing = settings.current();
    // Decided while the profile still holds the score from before this level, since the win is
    // stored when an end button is pressed. Both rank panels and the choice of button depend on
    // it.
    promoted = standing && isPromotion(*standing, choice, shownScore(), startScore) ? 1 : 0;
    nextPanel(SinglePhase::RankNow);
}

// A beaten record: its marker at its place for good, a ting and a star burst.
void GgSingle::markRecord(const int x, const int y, Surface* const screen, Surface* const into) {
    const Image* const marker = app->sharedGameImages.record.get();
    if (marker && marker->surface)
        for (Surface* const target : {screen, into})
            if (target)
                blitAt(*marker->surface, *target, x, y);
    // The presented area is fixed at 30 by 50 pixels from the marker's corner, so a larger marker
    // picture would need a larger one.
    dirtyRects.push(x, y, 30, 50);
    playBoardSound(BoardSound::Ting);
    spawnStarBurst(x, y);
}

void GgSingle::spawnStarBurst(const int x, const int y) {
    constexpr int Count = 20;
    for (int i = 0; i < Count; ++i) {
        // The directions are spread evenly, 18 degrees apart, and the two speeds by turns give an
        // inner and an outer ring. The origin is shifted by 17, 10 from the marker's corner.
        const float angle = static_cast<float>(i) / Count * 2.0f * 3.14f;
        const float speed = i % 2 == 0 ? 20.0f : 40.0f;
        app->spawnSparkle(x + 17, y + 10, static_cast<int>(std::cos(angle) * speed),
                          static_cast<int>(std::sin(angle) * speed), 1.0f);
    }
}

// The rank now, or the promotion announced; then the next rank's threshold, or the click asked for.
void GgSingle::stepRankPanels(Surface* const screen, Surface* const into) {
    Font* const ui = app->uiFont.get();
    Font* const gold = rankFont ? rankFont.get() : ui;
    // One function serves both rank phases, and this flag picks the text, the area and what
    // follows.
    const bool first = phase == SinglePhase::RankNow;
    // Must cover the lines drawn below, at 360 and 380 or from 410 down; text outside it would
    // stand at full strength without fading.
    const Rect area = first ? Rect{250, 360, 300, 40} : Rect{250, 410, 300, 40};
    const auto draw = [&](Surface& target) {
        if (!ui || !gold)
            return;
        if (first && promoted) {
            ui->drawTextCentred(target, 360, "Congratulations !!!");
            gold->drawTextCentred(target, 380, "You have been promoted!");
        } else if (first) {
            ui->drawTextCentred(target, 360, "Current Rank:");
            gold->drawTextCentred(target, 380, currentRankTitle().c_str());
        } else if (promoted) {
            ui->drawTextCentred(target, 420, "Click below");
        } else {
            drawNextRank(target, 410);
        }
    };
    if (timer <= 1.0f) {
        if (screen) {
            draw(*screen);
            if (into)
                blendSceneOver(*into, *screen, area, 255 - opacityOf(timer));
        }
        return;
    }
    if (into)
        draw(*into);
    if (first) {
        nextPanel(SinglePhase::RankNext);
        return;
    }
    // The phase and the button are chosen together, since a press is routed by the phase it finds.
    nextPanel(promoted ? SinglePhase::PromotionButton : SinglePhase::ContinueShown);
    showEndButtons(promoted ? EndButtonType::Promotion : EndButtonType::Continue);
}

void GgSingle::drawNextRank(Surface& target, const int y) const {
    Font* const ui = app->uiFont.get();
    Font* const gold = rankFont ? rankFont.get() : ui;
    if (!ui || !gold)
        return;
    const Profile* const profile = settings.current();
    // This is the stored score. In RankNext the win is not stored yet, so the threshold is the one
    // the player was working towards; in the ceremony the press that opened it has already stored
    // a frontier win.
    const int32_t score = profile ? profile->score : 0;
    const int32_t threshold = nextThresholdForScore(score);
    // At the top score, or with no threshold left, the closing lines are drawn instead.
    if (score < TopRankScore && threshold >= 0) {
        ui->drawTextCentred(target, y, "Next Rank at:");
        gold->drawTextCentred(target, y + 20, formatThousands(threshold).c_str());
        return;
    }
    ui->drawTextCentred(target, y, "All power is yours!");
    gold->drawTextCentred(target, y + 20, "Well done!");
}

// The result panels give way to the scene as it was before them, then the ceremony or the reward.
void GgSingle::stepCeremony(Surface* const screen, Surface* const into) {
    // Copies back just the rectangles the panels used, so widgets and captions between them are
    // not touched. A low opacity lets the panels show through.
    const auto restoreBackdrop = [&](Surface& target, const int opacity) {
        if (!backdrop || !backdrop->surface)
            return;
        backdrop->surface->setAlpha(static_cast<uint8_t>(opacity), opacity < 255);
        for (const Rect& rect : BackdropRects) {
            // The backdrop begins at the panel area's corner, 140, 80, so screen places are
            // shifted by that: 203, 185 is read from 63, 105.
            Rect from = {static_cast<int16_t>(rect.x - PanelArea.x),
                         static_cast<int16_t>(rect.y - PanelArea.y), rect.w, rect.h};
            Rect to = rect;
            blitSurface(*backdrop->surface, &from, target, &to);
        }
        backdrop->surface->setAlpha(255, false);
    };
    // The trumpets lie in pairs: 0 and 1 are the left one at rest and blowing, 2 and 3 the right
    // one.
    const auto drawCeremony = [&](Surface& target, const int opacity, const bool blowing) {
        drawFaded(mirrors[0].get(), target, MirrorX, MirrorY, opacity);
        drawFaded(trumpets[blowing ? 1 : 0].get(), target, LeftTrumpetX, LeftTrumpetY, opacity);
        drawFaded(trumpets[blowing ? 3 : 2].get(), target, RightTrumpetX, RightTrumpetY, opacity);
    };
    Font* const ui = app->uiFont.get();
    Font* const gold = rankFont ? rankFont.get() : ui;
    switch (phase) {
    case SinglePhase::PanelsOutForReward:
    case SinglePhase::PanelsOutForCeremony:
        if (timer <= 1.0f) {
            if (screen)
                restoreBackdrop(*screen, opacityOf(timer));
            return;
        }
        // The full copy into the scene removes the panels for good; until here they were only
        // covered on the screen.
        if (into)
            restoreBackdrop(*into, 255);
        timer = 0.0f;
        // Both ways out share the same fade and part here, the ceremony without sparkles and the
        // reward with them.
        if (phase == SinglePhase::PanelsOutForCeremony) {
            phase = SinglePhase::CeremonyIn;
            playMusic("data\\music\\promote.ogg", true);
            setSparkles(false);
        } else {
            phase = SinglePhase::RewardIn;
            playMusic("data\\music\\reward.ogg", true);
            setSparkles(true);
        }
        return;
    case SinglePhase::CeremonyIn:
        if (timer <= 1.0f) {
            if (screen)
                drawCeremony(*screen, opacityOf(timer), false);
            return;
        }
        // From here the scene carries the mirror and trumpets, so the following phases need to
        // draw only what changes.
        if (into)
            drawCeremony(*into, 255, false);
        timer = 0.0f;
        phase = SinglePhase::NewRankHeading;
        return;
    case SinglePhase::NewRankHeading:
        if (timer <= 1.0f) {
            // The heading is drawn at full strength and then covered by the scene, which holds the
            // ceremony but not yet this line.
            if (screen && ui) {
                ui->drawTextCentred(*screen, 360, "Your new Rank is:");
                if (into)
                    blendSceneOver(*into, *screen, {250, 360, 300, 20}, 255 - opacityOf(timer));
            }
            return;
        }
        if (into && ui)
            ui->drawTextCentred(*into, 360, "Your new Rank is:");
        timer = 0.0f;
        phase = SinglePhase::NewRankTitle;
        return;
    case SinglePhase::NewRankTitle:
        // Nothing is drawn until the timer reaches 4; then the title appears at once, without a
        // fade.
        if (timer < NewRankDelay)
            return;
        // Written to both, so that it is seen in this frame and stays in the scene for the later
        // ones.
        for (Surface* const target : {screen, into})
            if (target && gold)
                gold->drawTextCentred(*target, 380, currentRankTitle().c_str());
        if (GgChortleObj* const helper = imp())
            helper->sayPromotionComment();
        timer = 0.0f;
        trumpetSegment = 0;
        phase = SinglePhase::MirrorChange;
        return;
    case SinglePhase::MirrorChange: {
        const bool blowing = trumpetSegment % 2 == 0;
        if (screen) {
            drawCeremony(*screen, 255, blowing);
            // The mirror with the new rank fades in over the old one during the first unit of the
            // timer and then stays opaque while the fanfare goes on.
            drawFaded(mirrors[1].get(), *screen, MirrorX, MirrorY, opacityOf(timer));
        }
        if (timer <= 1.0f && mirrors[1] && mirrors[1]->surface) {
            // The sizes are used as divisors in the remainders below, so they are kept at 1 or
            // more.
            const int w = std::max(1, static_cast<int>(mirrors[1]->surface->w));
            const int h = std::max(1, static_cast<int>(mirrors[1]->surface->h));
            app->spawnSparkle(290 + gameRand() % w, 50 + gameRand() % h, gameRand() % 20 - 10,
                              gameRand() % 20 + 20, 1.0f);
        }
        float elapsed = 0.0f;
        // Adds up the lengths to the end of the current part. In part 3 that is 0.1 + 0.1 + 0.1 +
        // 0.3 = 0.6, so the trumpets rest until the timer gets there. One draw moves on by one
        // part at most.
        for (int i = 0; i <= trumpetSegment && i < static_cast<int>(std::size(TrumpetSegments)); ++i)
            elapsed += TrumpetSegments[i];
        if (timer >= elapsed)
            ++trumpetSegment;
        // The phase lasts until all 15 parts are over, even though the mirror has long been
        // complete.
        if (trumpetSegment < static_cast<int>(std::size(TrumpetSegments)))
            return;
        if (into) {
            // The trumpets go into the scene at rest, whatever the last part showed, with the new
            // mirror drawn over the old.
            drawCeremony(*into, 255, false);
            drawFaded(mirrors[1].get(), *into, MirrorX, MirrorY, 255);
        }
        nextPanel(SinglePhase::CeremonyNextRank);
        return;
    }
    case SinglePhase::CeremonyNextRank:
        if (timer <= 1.0f) {
            if (screen) {
                drawNextRank(*screen, 410);
                if (into)
                    blendSceneOver(*into, *screen, {300, 410, 200, 40}, 255 - opacityOf(timer));
            }
            return;
        }
        if (into)
            drawNextRank(*into, 410);
        timer = 0.0f;
        // This phase has no step of its own; the results wait here for the end button.
        phase = SinglePhase::CeremonyDone;
        return;
    case SinglePhase::CeremonyOut:
        if (timer <= 1.0f) {
            if (screen) {
                // The clean backdrop goes down first in each frame, and the ceremony is drawn over
                // it ever fainter. Without it the stronger picture of the frame before would stay
                // visible.
                restoreBackdrop(*screen, 255);
                drawCeremony(*screen, 255 - opacityOf(timer), false);
                drawFaded(mirrors[1].get(), *screen, MirrorX, MirrorY, 255 - opacityOf(timer));
            }
            return;
        }
        // The ceremony leaves the scene here, so the reward fades in over the same clean ground as
        // when it follows the panels directly.
        if (into)
            restoreBackdrop(*into, 255);
        setSparkles(true);
        playMusic("data\\music\\reward.ogg", true);
        timer = 0.0f;
        phase = SinglePhase::RewardIn;
        return;
    default:
        return;
    }
}

// A click during the ceremony shows its last picture at once.
void GgSingle::finishCeremony() {
    Surface* const into = scene ? scene->surface : nullptr;
    if (into) {
        // Redraws the whole ceremony whatever phase it was in, with the new rank's mirror over the
        // old one. The mirrors and trumpets must have been loaded by storeIfFrontier before.
        drawFaded(mirrors[0].get(), *into, MirrorX, MirrorY, 255);
        drawFaded(mirrors[1].get(), *into, MirrorX, MirrorY, 255);
        drawFaded(trumpets[0].get(), *into, LeftTrumpetX, LeftTrumpetY, 255);
        drawFaded(trumpets[2].get(), *into, RightTrumpetX, RightTrumpetY, 255);
        if (app->uiFont)
            app->uiFont->drawTextCentred(*into, 360, "Your new Rank is:");
        if (Font* const gold = rankFont ? rankFont.get() : app->uiFont.get())
            gold->drawTextCentred(*into, 380, currentRankTitle().c_str());
        drawNextRank(*into, 410);
        if (Surface* const screen = screenSurface())
            blitAt(*into, *screen, 0, 0);
        // The whole screen was copied, so all of its 800 by 600 pixels are presented.
        dirtyRects.push(0, 0, 800, 600);
    }
    stopMusic();
    timer = 0.0f;
    // Ends in the same phase as an unhurried ceremony, so the next press is routed alike.
    phase = SinglePhase::CeremonyDone;
}

void GgSingle::drawRewardText(Surface& target) const {
    Font* const font = scoreFont.get();
    const Profile* const profile = settings.current();
    if (!font || !profile)
        return;
    switch (levelReward(choice.level)) {
    case LevelReward::MagicPoints:
        font->drawFormattedCentred(target, 290, "+ %d magic points!", magicPointsReward(choice.stage));
        return;
    case LevelReward::ReshuffleSpell:
    case LevelReward::SwapSpell: {
        const bool swap = levelReward(choice.level) == LevelReward::SwapSpell;
        font->drawTextCentred(target, 250,
                              swap ? "Your Swap spell gained power!" : "Your Reshuffle spell gained power!");
        // The levels are read from the profile at each draw. During the fade the reward is not
        // applied yet, and the text stepReward writes into the scene is drawn after it is, from
        // the changed profile.
        font->drawText(target, 300, 290,
                       spellCostText(swap ? profile->swapCostLevel : profile->reshuffleCostLevel).c_str());
        font->drawText(target, 300, 330,
                       castingSpeedText(swap ? profile->swapSpeedLevel : profile->reshuffleSpeedLevel));
        return;
    }
    case LevelReward::NewComponent: {
        font->drawTextCentred(target, 250, "You discover a new component!");
        const StageComponent& found = stageComponent(choice.stage);
        const std::string stem = componentPictureStem(found.id);
        const std::string alpha = componentBorrowedAlphaStem(found.id);
        // Some components use another one's alpha picture; an empty stem means that the component
        // has its own.
        const Image picture((stem + ".bmp").c_str(), ((alpha.empty() ? stem : alpha) + "_a.bmp").c_str());
        drawCentredAt(picture, target, 400, 320);
        if (app->uiFont)
            app->uiFont->drawTextCentred(target, 350, found.name);
        return;
    }
    case LevelReward::MagicOrb: {
        font->drawTextCentred(target, 250, "The Pixies present you with a");
        font->drawTextCentred(target, 280, "Magic Orb to aid your quest!");
        const Image orb("data\\magic_orb\\0.bmp", "data\\magic_orb\\a.bmp");
        drawCentredAt(orb, target, 400, 360);
        return;
    }
    case LevelReward::None:
        return;
    }
}

// The reward fades in with its text, and is given once the picture stands.
void GgSingle::stepReward(Surface* const screen, Surface* const into) {
    if (timer <= 1.0f) {
        if (screen) {
            drawFaded(resultPicture.get(), *screen, ResultX, ResultY, opacityOf(timer));
            drawRewardText(*screen);
            if (into)
                blendSceneOver(*into, *screen, {200, 250, 400, 120}, 255 - opacityOf(timer));
        }
        return;
    }
    Profile* const profile = settings.current();
    // The flag is set before anything is given, so the reward is applied once for this screen even
    // if this step were reached again.
    if (profile && !rewardApplied) {
        rewardApplied = 1;
        // The points returned are added to the staff on the board as well, so that its display
        // follows the profile.
        const int32_t points = applyLevelReward(*profile, choice);
        if (points > 0)
            if (GgMBallObj* const staff = objectAs<GgMBallObj>(SlotMagicStaff))
                staff->addPoints(points);
        // Indexed by level, with 0 for no comment: level 2 gives message 17 and level 4 none. The
        // test for level 6 below keeps the index inside the seven entries.
        static constexpr TalkId rewardTalk[] = {0, 21, 17, 19, 0, 22, 18};
        if (GgChortleObj* const helper = imp(); helper && choice.level <= 6 && rewardTalk[choice.level])
            helper->say(rewardTalk[choice.level], 3.0f);
        showerRewardSparkles();
        // The orb reward is saved at once.
        if (levelReward(choice.level) == LevelReward::MagicOrb)
            saveSettings();
    }
    playBoardSound(BoardSound::Ting);
    if (into) {
        // Drawn after the reward has been applied, so that what stays in the scene matches the
        // profile.
        drawFaded(resultPicture.get(), *into, ResultX, ResultY, 255);
        drawRewardText(*into);
    }
    timer = 0.0f;
    phase = SinglePhase::RewardShown;
}

void GgSingle::drawRankEmblem(Surface& picture) const {
    const Profile* const profile = settings.current();
    // The emblem follows the stored score, so whether this runs before or after storeFrontierWin
    // decides which rank it shows.
    const EmblemBand band = emblemBand(rankIndexForScore(profile ? profile->score : 0));
    if (!band.picture || band.count <= 0)
        return;
    const Image symbol(band.picture);
    if (!symbol.surface || symbol.surface->w == 0)
        return;
    const int w = symbol.surface->w, h = symbol.surface->h;
    // The symbols and the gaps between them are centred on EmblemX. Three symbols 20 wide with
    // gaps of 5 take 70 pixels and start at 67, 92 and 117.
    const int width = band.count * w + (band.count - 1) * band.gap;
    for (int i = 0; i < band.count; ++i)
        blitAt(*symbol.surface, picture, EmblemX - width / 2 + i * (w + band.gap), EmblemY - h / 2);
}

void GgSingle::drawMirrorFace(Surface& mirror, const int32_t rank) const {
    // A rank without a portrait leaves the glass empty.
    const char* const path = portraitFor(rank);
    if (!path)
        return;
    const Image portrait(path);
    if (!portrait.surface || portrait.surface->w == 0)
        return;
    // The corners have to be cut before the copy, or they would cover the mirror's frame.
    cutPortraitCorners(*portrait.surface);
    blitAt(*portrait.surface, mirror, PortraitX, PortraitY);
}

// The old rank's face on the first mirror; the second waits for the stored score.
void GgSingle::loadPromotionPictures(const int32_t oldRank) {
    // Each mirror is a picture of its own, since different faces and emblems are drawn into them.
    for (auto& mirror : mirrors)
        mirror = std::make_unique<Image>("data\\stat\\mirror.bmp");
    // The order is the one drawCeremony counts on: left at rest, left blowing, right at rest,
    // right blowing.
    static constexpr const char* trumpetPaths[] = {
        "data\\stat\\trump_left.bmp", "data\\stat\\trump_left_blow.bmp", "data\\stat\\trump_right.bmp",
        "data\\stat\\trump_right_blow.bmp"};
    for (size_t i = 0; i < std::size(trumpets); ++i)
        trumpets[i] = std::make_unique<Image>(trumpetPaths[i], true);
    if (mirrors[0]->surface) {
        drawRankEmblem(*mirrors[0]->surface);
        drawMirrorFace(*mirrors[0]->surface, oldRank);
    }
}

// A frontier win moves the player on and keeps the score, the magic points and the orbs.
void GgSingle::storeIfFrontier() {
    Profile* const profile = settings.current();
    // Lost levels, free choices away from the frontier and play without a profile store nothing.
    if (!profile || !won || !isFrontierLevel(*profile, choice))
        return;
    // Asked before the store changes the threshold. On the bonus button no ceremony follows, so
    // its pictures are not loaded.
    const bool announce = reachedThreshold() && phase != SinglePhase::BonusButton;
    if (announce)
        loadPromotionPictures(rankIndexForScore(profile->score));
    // This call divides the two mirrors: the first was drawn above from the old score, and the
    // second is drawn below from the new one.
    storeFrontierWin(*profile, choice, shownScore(), magicPoints(), orbsOnBoard());
    saveSettings();
    if (announce && mirrors[1] && mirrors[1]->surface) {
        drawMirrorFace(*mirrors[1]->surface, rankIndexForScore(profile->score));
        drawRankEmblem(*mirrors[1]->surface);
    }
}

void GgSingle::retryLevel() {
    if (GgChortleObj* const helper = imp())
        helper->resetToIdle();
    // The new screen is built later through the callback, so it captures a copy of the choice and
    // not this object, which is being replaced.
    const LevelChoice again = choice;
    saveSettings();
    app->fadeTransition(true, RetryFadeMs);
    app->changeScreen([again](App& owner) -> std::unique_ptr<AppState> {
        return std::make_unique<GgSingle>(&owner, again);
    });
}

bool GgSingle::onEndButton(const int button) {
    // During the ceremony a press only jumps to its last picture. It must return before the store
    // and the routing below, and the screen stays.
    if (phaseNumber(phase) >= 36 && phaseNumber(phase) <= 40) {
        finishCeremony();
        return false;
    }
    // The threshold is the stored score's, taken before a frontier win stores the new one.
    const bool reached = reachedThreshold();
    // Runs on each press that gets this far, before the routing, so the win is saved whichever way
    // the player leaves.
    storeIfFrontier();
    EndButtonState state;
    state.phase = phaseNumber(phase);
    state.button = button;
    state.won = won != 0;
    state.freePlay = choice.isFreePlay();
    state.level = choice.level;
    state.difficulty = choice.difficulty;
    state.reachedThreshold = reached;
    GgChortleObj* const helper = imp();
    // The routes that leave this screen return true; those that carry on with another panel here
    // return false.
    switch (routeEndButton(state)) {
    case EndRoute::FinishCeremony:
    case EndRoute::Nothing:
        return false;
    case EndRoute::BonusRound:
        if (helper)
            helper->resetToIdle();
        next = NextScreen::BonusRound;
        leave = 1;
        return true;
    case EndRoute::Retry:
        retryLevel();
        return true;
    case EndRoute::PromotionCeremony:
        // The title is no longer needed, and the Reward route will put its own picture in the same
        // member.
        resultPicture.reset();
        timer = 0.0f;
        phase = SinglePhase::PanelsOutForCeremony;
        if (helper) {
            helper->resetToIdle();
            helper->standReady(true);
        }
        // The button that opened the ceremony becomes Continue, which is then pressed to skip it
        // or to go on.
        switchToContinueButton();
        return false;
    case EndRoute::Reward:
        if (const Image* const reward = app->sharedGameImages.statNewReward.get();
            reward && reward->surface) {
            // A copy again, so that the fade changes this picture's alpha and not the shared
            // one's.
            resultPicture = std::make_unique<Image>(reward->surface->w, reward->surface->h, true);
            blitAt(*reward->surface, *resultPicture->surface, 0, 0);
        }
        // What is on the scene decides how it is cleared. After ContinueShown it is the result
        // panels, otherwise the ceremony; both ways meet in RewardIn.
        phase =
            phase == SinglePhase::ContinueShown ? SinglePhase::PanelsOutForReward : SinglePhase::CeremonyOut;
        if (helper)
            helper->resetToIdle();
        // The phase was set without nextPanel, so the timer must be reset here for the fade to
        // start from nothing.
        timer = 0.0f;
        return false;
    case EndRoute::CutScene:
        next = NextScreen::CutScene;
        leave = 1;
        return true;
    case EndRoute::JourneyMap:
        next = NextScreen::JourneyMap;
        leave = 1;
        return true;
    }
    return false;
}

// Sparkles over what the reward gave: the spell's level on the book, the new component or the orb.
void GgSingle::showerRewardSparkles() {
    struct Shower {
        int count, x, y, w, h;
    };
    // A spell reward changes either the cost or the casting speed, depending on the stage, and the
    // sparkles go to the matching place.
    const bool cost = rewardRaisesCost(choice.stage);
    Shower shower{};
    switch (levelReward(choice.level)) {
    case LevelReward::ReshuffleSpell:
    case LevelReward::SwapSpell:
        shower = cost ? Shower{20, 291, 490, 17, 33} : Shower{20, 331, 463, 19, 70};
        break;
    case LevelReward::NewComponent:
        // This square of 50 is centred on 400, 320, where drawRewardText centres the component;
        // the orb's below is centred on 400, 360 in the same way.
        shower = {40, 375, 295, 50, 50};
        break;
    case LevelReward::MagicOrb:
        shower = {40, 375, 335, 50, 50};
        break;
    default:
        // Magic points and no reward have no place to mark. Returning here also keeps the empty
        // shower's zero sizes out of the remainders below.
        return;
    }
    for (int i = 0; i < shower.count; ++i)
        app->spawnSparkle(shower.x + gameRand() % shower.w, shower.y + gameRand() % shower.h,
                          gameRand() % 20 - 10, gameRand() % 20 - 10, 1.0f);
}
