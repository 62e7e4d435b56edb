/*
 * Builds the map and its bar in the constructor, saving the pixels under each changeable part
 * before drawing on it, and later repairs the picture from those saves. update advances state and
 * sets dirty marks, draw paints the marked parts, and present turns the marks into rectangles and
 * clears them. The profile's own difficulty and shown, the one being viewed, are separate:
 * captions, dots and flags follow shown, while the icon walks only when the two agree. Dialogs
 * leave through replaySong or startFreePlay, which record a wish that the next update carries out.
 * The successor is built first, so a failed change leaves this screen running.
 */
#include "screens/GgNavScreen.h"

#include "app/Cursors.h"
#include "app/OverlayArea.h"
#include "engine/Blit.h"
#include "engine/FadingText.h"
#include "engine/Font.h"
#include "engine/Random.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "rules/Settings.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {

constexpr int ScreenW = 800, ScreenH = 600;
constexpr int FadeMs = 500;
constexpr uint8_t EscapeKey = 27;
// A longer step makes update skip the whole pass.
constexpr float MaxFrameSeconds = 1.0f;
constexpr float SparkleSeconds = 0.1f;
constexpr float FlagFrameSeconds = 0.1f;
constexpr float WalkSeconds = 1.0f;
constexpr int FlagFrameCount = 10;
constexpr int FlagW = 24, FlagH = 18;
constexpr int DotSaveSize = 7;
constexpr int IconOffsetX = 10, IconOffsetY = 30;

constexpr const char* MapPicture = "data\\navscreen.bmp";
// The map's own area, under the bar and the title.
constexpr int MapAreaX = 9, MapAreaY = 31, MapAreaW = 782, MapAreaH = 463;

// A box of the bar; pointer tests exclude its bounds.
struct BarBox {
    int32_t left, top, right, bottom;
    // With strict comparisons the edge pixels miss: PlayBox, from 320 to 486, is hit at x 321 to
    // 485.
    bool contains(const Point p) const { return p.x > left && p.x < right && p.y > top && p.y < bottom; }
};

constexpr BarBox PlayBox = {320, 515, 486, 627};
constexpr int PlayX = 320, PlayY = 515, PlayW = 166, PlayH = 75;
constexpr BarBox DifficultyBox = {24, 508, 154, 582};
constexpr int DifficultyX = 24, DifficultyY = 508, DifficultyW = 130, DifficultyH = 74;
constexpr int MarkX = 108, MarkY = 546;

constexpr int SmallButtonW = 138, SmallButtonH = 40, SmallButtonY = 535, PressedShift = 2;
// The strip under a small button also holds what its pressed look covers, two pixels further.
constexpr int StripW = SmallButtonW + PressedShift, StripH = SmallButtonH + PressedShift;

// The study toggle, Menu and Songs: strip, label and where the label sits when built, pressed and
// released.
struct SmallButtonPlace {
    const char* label;
    int32_t stripX;
    Point builtLabel, pressedLabel, releasedLabel;
    BarBox box() const { return {stripX, SmallButtonY, stripX + SmallButtonW, SmallButtonY + SmallButtonH}; }
};
// These values index both the SmallButtons table and the smallButtons member, so the table's rows
// must keep this order.
enum SmallButtonIndex { StudyButton = 0, MenuButton = 1, SongsButton = 2 };
constexpr std::array<SmallButtonPlace, GgNavScreen::SmallButtonCount> SmallButtons = {{
    {"data\\navscreen\\but_study.bmp", 492, {525, 542}, {527, 544}, {525, 542}},
    {"data\\navscreen\\but_menu.bmp", 635, {672, 542}, {674, 544}, {672, 542}},
    {"data\\navscreen\\but_songs.bmp", 175, {208, 543}, {210, 545}, {208, 542}},
}};

// Takes a null pointer or a picture that did not load and then draws nothing, which lets callers
// pass their members unchecked.
void blitImage(const std::unique_ptr<Image>& image, Surface& screen, const int x, const int y) {
    if (image && image->surface)
        blitAt(*image->surface, screen, x, y);
}

void blitPicture(const char* path, Surface& screen, const int x, const int y) {
    const Image picture(path);
    if (picture.surface)
        blitAt(*picture.surface, screen, x, y);
}

// Copies what is on the surface now, so call it before drawing on that place. If the surface
// cannot be made, the image is returned without one and blitImage later skips it.
std::unique_ptr<Image> saveOf(Surface& screen, const int x, const int y, const int w, const int h,
                              const bool alpha) {
    auto save = std::make_unique<Image>(w, h, alpha);
    if (save->surface)
        saveUnder(screen, x, y, *save->surface);
    return save;
}

// Turns a path point into the icon's top left corner: a point at (100, 200) puts the icon at (90,
// 170). The index is not checked, so callers keep it inside mapPathPoints.
Point iconPlaceOf(const int32_t point) {
    const MapPathPoint& at = mapPathPoints[static_cast<size_t>(point)];
    return {at.x - IconOffsetX, at.y - IconOffsetY};
}

int surfaceWidth(const std::unique_ptr<Image>& image) {
    return image && image->surface ? image->surface->w : 0;
}
int surfaceHeight(const std::unique_ptr<Image>& image) {
    return image && image->surface ? image->surface->h : 0;
}

// None shares the FirstVisit answer but does not get here, as showPendingNotice tests for it
// first. Leaving out a default lets the compiler warn when a new notice has no case.
NavDialog dialogOf(const NavNotice notice) {
    switch (notice) {
    case NavNotice::StudyVisit:
        return NavDialog::StudyVisit;
    case NavNotice::Difficulty2:
        return NavDialog::Difficulty2;
    case NavNotice::Difficulty3:
        return NavDialog::Difficulty3;
    case NavNotice::GameComplete:
        return NavDialog::GameComplete;
    case NavNotice::FreePlayOpened:
        return NavDialog::FreePlayOpened;
    case NavNotice::MuteQuestion:
        return NavDialog::MuteQuestion;
    case NavNotice::None:
    case NavNotice::FirstVisit:
        break;
    }
    return NavDialog::FirstVisit;
}

// The free-play level the request describes; the setup keeps the orb before the even split.
LevelChoice freePlayChoice(const FreePlayRequest& request) {
    LevelChoice choice;
    choice.level = FreePlayLevel;
    // Clamped before the cast, because narrowing first would wrap: 257 would turn into 1 instead
    // of the highest stage. A stage of 0 becomes 1.
    choice.stage = static_cast<uint8_t>(std::clamp(request.stage, 1, JourneyStages));
    choice.difficulty = static_cast<uint8_t>(std::clamp(request.difficulty, 1, DifficultyCount));
    choice.freePlay =
        FreePlaySetup{request.goalTotal, request.startMagic, request.grantOrb, request.splitEvenly};
    return choice;
}

} // namespace

// A screen is only ever built with a profile chosen: the menu keeps a dialog open while none exists.
const Profile& GgNavScreen::profile() const {
    assert(host.settings().current());
    return *host.settings().current();
}

Profile& GgNavScreen::profile() {
    assert(host.settings().current());
    return *host.settings().current();
}

GgNavScreen::GgNavScreen(ScreenHost& host, FrontEnd& frontEnd)
    : AppState(host), frontEnd(frontEnd),
      studyView(std::make_unique<StudyView>(host.settings(), host.uiFont())) {
    shown = profile().difficulty;
    // Without a window the map is built on a scratch picture of the screen's size.
    Surface* const screen = screenSurface();
    const SurfacePtr scratch(screen ? nullptr
                                    : createSurface(ScreenW, ScreenH, 32, 0xff0000, 0xff00, 0xff, 0));
    Surface& target = screen ? *screen : *scratch;
    blitPicture(MapPicture, target, 0, 0);
    drawTitle(target);
    // Holds the button without its highlight, which is what draw puts back when the pointer
    // leaves.
    playSave = saveOf(target, PlayX, PlayY, PlayW, PlayH, false);
    playHighlight = std::make_unique<Image>("data\\navscreen\\play_but_hilight.bmp");
    previousPointer = mousePosition;
    buildSmallButtons(target);
    captionSave = saveOf(target, CaptionStripX, CaptionY, CaptionStripWidth, CaptionHeight, false);
    drawStageCaption();
    // Saved before the level mark is drawn, so this copy has no mark on it and draw has to paint
    // the mark again after restoring.
    difficultySave = saveOf(target, DifficultyX, DifficultyY, DifficultyW, DifficultyH, false);
    difficultyHighlight = std::make_unique<Image>("data\\navscreen\\diff_level_hilight.bmp");
    difficultyMarks[0] = std::make_unique<Image>("data\\navscreen\\diff_level_2.bmp");
    difficultyMarks[1] = std::make_unique<Image>("data\\navscreen\\diff_level_3.bmp");
    // Level 1 has no mark; level 2 uses entry 0 and level 3 uses entry 1.
    if (shown >= 2)
        blitImage(difficultyMarks[static_cast<size_t>(shown - 2)], target, MarkX, MarkY);
    // These copies must be taken before drawPath puts any dots down, since it uses them to wipe
    // the small dots of another difficulty.
    for (const MapPathPoint& dot : smallDotPlaces)
        smallDotSaves.push_back(saveOf(target, dot.x, dot.y, DotSaveSize, DotSaveSize, true));
    placeIcon = 1;
    drawPath();
    placeIcon = 0;
    char path[64];
    for (int frame = 0; frame < FlagFrameCount; ++frame) {
        // The file numbers go up in twos: frame 0 loads flag_anim0000.png, frame 3
        // flag_anim0006.png and frame 9 flag_anim0018.png.
        std::snprintf(path, sizeof path, "data\\flag_anim\\flag_anim00%02d.png", frame * 2);
        flagFrames.push_back(std::make_unique<Image>(path));
    }
    // Has to follow drawPath, which sets raised through placeStageFlags. Places without a raised
    // flag are saved too, because cycleDifficulty can raise a flag there later and must be able to
    // wipe it again.
    for (size_t k = 0; k < flags.size(); ++k) {
        flags[k].save = saveOf(target, stageFlags[k].x, stageFlags[k].y, FlagW, FlagH, false);
        if (flags[k].raised)
            blitImage(flagFrames[0], target, stageFlags[k].x, stageFlags[k].y);
    }
    iconPointIndex = iconStartPoint(profile());
    iconPicture = std::make_unique<Image>("data\\navscreen\\map_icon.bmp", "data\\navscreen\\map_icon_a.bmp");
    iconSave = std::make_unique<Image>(surfaceWidth(iconPicture) + 2, surfaceHeight(iconPicture), false);
    if (!isGameComplete(profile())) {
        // At rest the three places are equal; walkIcon measures the next walk from travelStart.
        icon = iconPrevious = travelStart = iconPlaceOf(iconPointIndex);
        drawIconAt(icon);
    }
    playSound = host.soundBank().acquire("data\\sounds\\play.ogg");
    playMusic("data\\music\\nav.ogg", false);
    host.fadeTransition(false, FadeMs);
}

GgNavScreen::~GgNavScreen() {
    host.soundBank().release(playSound);
    host.clearSparkles();
}

void GgNavScreen::drawTitle(Surface& screen) {
    if (!host.uiFont())
        return;
    char title[96];
    // The precision stops the read after ProfileNameBytes characters, so a name that fills its
    // field without a terminator is still printed correctly. The fixed text is 39 characters, so a
    // 20-byte name and the terminator bring the title to 60 of the 96 bytes.
    std::snprintf(title, sizeof title, "%.*s's journey through the Lands of Arcane.", ProfileNameBytes,
                  profile().name);
    host.uiFont()->drawText(screen, 400 - host.uiFont()->textWidth(title) / 2, 7, title);
}

void GgNavScreen::buildSmallButtons(Surface& screen) {
    buttonBase =
        std::make_unique<Image>("data\\navscreen\\but_main_map.bmp", "data\\navscreen\\but_alpha.bmp");
    for (size_t i = 0; i < smallButtons.size(); ++i) {
        const SmallButtonPlace& place = SmallButtons[i];
        // Saved before the base is drawn, so that drawSmallButton can clear the button completely
        // before it draws another look.
        smallButtons[i].strip = saveOf(screen, place.stripX, SmallButtonY, StripW, StripH, false);
        smallButtons[i].label = std::make_unique<Image>(place.label);
        blitImage(buttonBase, screen, place.stripX, SmallButtonY);
        blitImage(smallButtons[i].label, screen, place.builtLabel.x, place.builtLabel.y);
    }
}

void GgNavScreen::drawSmallButton(const int index, const bool pressedLook, const bool afterRelease) {
    Surface* const screen = screenSurface();
    SmallButton& button = smallButtons[static_cast<size_t>(index)];
    button.dirty = 1;
    if (!screen)
        return;
    const SmallButtonPlace& place = SmallButtons[static_cast<size_t>(index)];
    // The pressed look sits two pixels lower and to the right, so without this restore its edge
    // would stay visible after the release.
    blitImage(button.strip, *screen, place.stripX, SmallButtonY);
    const int shift = pressedLook ? PressedShift : 0;
    blitImage(buttonBase, *screen, place.stripX + shift, SmallButtonY + shift);
    // The base alone reads as the way back to the map.
    if (index == StudyButton && studyShown)
        return;
    const Point label = pressedLook    ? place.pressedLabel
                        : afterRelease ? place.releasedLabel
                                       : place.builtLabel;
    blitImage(button.label, *screen, label.x, label.y);
}

void GgNavScreen::drawStageCaption() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    const StageCaption caption = journeyPathState(profile(), shown).caption;
    // Restoring first wipes the last caption; a stage without a picture then leaves the strip
    // blank.
    blitImage(captionSave, *screen, CaptionStripX, CaptionY);
    if (caption.path)
        blitPicture(caption.path, *screen, caption.x, CaptionY);
}

void GgNavScreen::drawPath() {
    const JourneyPathState state = journeyPathState(profile(), shown);
    if (placeIcon)
        iconPointIndex = state.lastWonPoint;
    Surface* const screen = screenSurface();
    if (screen) {
        const Image dot("data//navscreen//dot.png");
        const Image red("data//navscreen//dot_red.png");
        const Image small("data//navscreen//dot_small.png");
        // Wipes the small dots of the difficulty shown before. The large dots need no wiping, as
        // each point gets either the plain or the red picture again. This loop must finish before
        // the next one, or it would erase small dots just drawn.
        for (size_t k = 0; k < smallDotSaves.size(); ++k)
            blitImage(smallDotSaves[k], *screen, smallDotPlaces[k].x, smallDotPlaces[k].y);
        for (size_t k = 0; k < mapPathPoints.size(); ++k) {
            const Image& picture = state.done[k] ? red : dot;
            if (picture.surface)
                blitAt(*picture.surface, *screen, mapPathPoints[k].x, mapPathPoints[k].y);
            // The clamp keeps the index in range if there are fewer small dot places than path
            // points; the surplus points then share the last place.
            const MapPathPoint& between = smallDotPlaces[std::min(k, smallDotPlaces.size() - 1)];
            if (state.done[k] && small.surface)
                blitAt(*small.surface, *screen, between.x, between.y);
        }
    }
    // Runs without a window as well, so the raised marks match shown whether or not anything was
    // painted.
    placeStageFlags();
}

void GgNavScreen::placeStageFlags() {
    const JourneyPathState state = journeyPathState(profile(), shown);
    for (size_t k = 0; k < flags.size(); ++k)
        flags[k].raised = state.raisedFlags[k] ? 1 : 0;
}

// Saves what lies under the icon and then draws it. The old icon must already be gone from that
// place, or it would be saved as background and come back with every later erase.
void GgNavScreen::drawIconAt(const Point place) {
    Surface* const screen = screenSurface();
    if (!screen || !iconSave->surface)
        return;
    saveUnder(*screen, place.x, place.y, *iconSave->surface);
    blitImage(iconPicture, *screen, place.x, place.y);
}

// Puts the save back at icon, so icon must still be the place last drawn when this is called.
void GgNavScreen::eraseIcon() {
    if (Surface* const screen = screenSurface())
        blitImage(iconSave, *screen, icon.x, icon.y);
}

void GgNavScreen::showMap() {
    studyView->closeFonts();
    studyShown = 0;
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    // releaseSmallButtons redrew the toggle while studyShown was still set, which left out the
    // label, so it is added here.
    blitImage(smallButtons[StudyButton].label, *screen, SmallButtons[StudyButton].builtLabel.x,
              SmallButtons[StudyButton].builtLabel.y);
    const Image map(MapPicture);
    // Only the middle of the picture is repainted, so the title and bar stay as they are. Source
    // and target are the same rectangle because the picture starts at the screen's corner. The
    // raised flags are wiped too and return with the next step of their animation.
    if (map.surface) {
        Rect area = makeRect(MapAreaX, MapAreaY, MapAreaW, MapAreaH);
        Rect to = area;
        blitSurface(*map.surface, &area, *screen, &to);
    }
    drawStageCaption();
    drawPath();
    if (showsCurrentJourney(profile(), shown))
        drawIconAt(icon);
    presentRect(0, 0, 0, 0, *screen);
}

void GgNavScreen::showStudy() {
    // Set before drawSmallButton, which looks at it to decide whether the toggle gets its label.
    studyShown = 1;
    studyView->openFonts();
    // The toggle's base alone now leads back to the map.
    drawSmallButton(StudyButton, false, true);
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    studyView->drawPicture(*screen);
    drawStageCaption();
    studyView->drawContents(*screen);
    presentRect(0, 0, 0, 0, *screen);
}

// Does nothing until the profile has reached the second difficulty, as there is just one map to
// show. The caller marks the difficulty box dirty, so the mark for the new level is painted by the
// next draw.
void GgNavScreen::cycleDifficulty() {
    if (profile().difficulty < 2)
        return;
    host.soundBank().play(host.soundBank().click);
    // Only the map of the profile's own difficulty had the icon drawn on it.
    const bool iconWasShown = showsCurrentJourney(profile(), shown);
    // With a profile at difficulty 3 the map goes 1, 2, 3 and back to 1; at difficulty 2 it
    // alternates between 1 and 2.
    shown = shown + 1 > profile().difficulty ? 1 : shown + 1;
    drawStageCaption();
    if (!studyShown) {
        // The icon goes before drawPath runs, because its save holds the dots of the old map and
        // would cover the new ones.
        if (iconWasShown)
            eraseIcon();
        drawPath();
        if (showsCurrentJourney(profile(), shown))
            drawIconAt(icon);
        // The flags raised on this map are redrawn by their animation; the others are wiped.
        Surface* const screen = screenSurface();
        for (size_t k = 0; k < flags.size() && screen; ++k) {
            if (!flags[k].raised)
                blitImage(flags[k].save, *screen, stageFlags[k].x, stageFlags[k].y);
        }
    }
    if (Surface* const screen = screenSurface())
        presentRect(0, 0, 0, 0, *screen);
}

// Called on each pass without a dialog, so it clears or marks whatever it acts on and saves the
// settings only when something changed. That way a walk starts once for each flag.
void GgNavScreen::showPendingNotice() {
    Profile& player = profile();
    bool changed = false;
    if (player.noticeFlags[NoticeAdvanceMapIcon]) {
        // A profile just moved to the first level of a higher difficulty has no next point to walk
        // to, so the flag is used up without a walk. A finished game is treated the same way.
        const bool restart = player.difficulty > 1 && player.stage == 1 && player.level == 1;
        travelling = restart || isGameComplete(player) ? 0 : 1;
        player.noticeFlags[NoticeAdvanceMapIcon] = 0;
        changed = true;
    }
    const NavNotice notice = dueNavNotice(player, studyShown != 0, host.settings().muteImp != 0);
    if (notice != NavNotice::None) {
        markNavNotice(player, notice);
        openDialog(dialogOf(notice));
        changed = true;
    }
    if (changed)
        host.saveSettings();
}

void GgNavScreen::openDialog(const NavDialog dialog, const int32_t stage, const int32_t difficulty) {
    // The cursor is swapped before the dialog is built. If no dialog results, swapped stays set
    // and a later update swaps back, so callers need only check modalFrame.
    swapOnce();
    modalFrame = frontEnd.buildNavDialog(host, dialog, *this, stage, difficulty);
}

// swapCursors works as a toggle, so a second call for the same dialog would bring the wrong cursor
// back; swapped prevents that.
void GgNavScreen::swapOnce() {
    if (swapped)
        return;
    swapped = 1;
    host.swapCursors();
}

void GgNavScreen::replaySong(const int song) {
    // Songs count from 1 because 0 means that none was asked for; a number outside 1 to 7 is
    // brought to the nearest end. Only leave is set here, so the screen is not destroyed while its
    // own dialog may still be making this call.
    songToReplay = std::clamp(song, 1, 7);
    leave = 1;
}

void GgNavScreen::startFreePlay(const FreePlayRequest& request) {
    freePlay = request;
    // Set after the copy, which overwrites start with whatever the request held; leaveFromUpdate
    // looks at it to tell free play from a plain return to the menu.
    freePlay.start = 1;
    leave = 1;
}

bool GgNavScreen::update(const float timeStep) {
    if (firstUpdatePending) {
        firstUpdatePending = 0;
        return true;
    }
    if (timeStep > MaxFrameSeconds)
        return true;
    // After a true answer this object no longer exists, so the return must come before any member
    // is used. A false answer means the change failed and the pass goes on as usual.
    if (leave && leaveFromUpdate())
        return true;
    if (!modalFrame)
        showPendingNotice();
    sparkleTimer -= timeStep;
    if (sparkleTimer <= 0.0f) {
        spawnSparkle();
        sparkleTimer = SparkleSeconds;
    }
    // The App moves the fading texts on; this screen only draws them. A queued trophy opens here with
    // the arrow, as the screen's own dialogs do.
    const bool hadDialog = modalFrame != nullptr;
    const bool dialogActive = updateModalFrame(*this, timeStep);
    if (!hadDialog && modalFrame)
        swapOnce();
    if (dialogActive)
        return true;
    if (swapped) {
        host.swapCursors();
        swapped = 0;
    }
    // spawnSparkle ran earlier in the pass, so this area serves the next one. For a pointer at
    // (100, 100) it covers x 95 to 124 and y 95 to 134, and it stays where it was while a dialog
    // is active.
    sparkleArea = makeRect(mousePosition.x - 5, mousePosition.y - 5, 30, 40);
    if (!studyShown)
        animateFlags(timeStep);
    if (travelling)
        walkIcon(timeStep);
    updateHover(PlayBox.contains(mousePosition), playHovered, playDirty);
    if (profile().difficulty > 1)
        updateHover(DifficultyBox.contains(mousePosition), difficultyHovered, difficultyDirty);
    if (studyShown)
        studyView->hover(screenSurface(), mousePosition);
    return true;
}

void GgNavScreen::spawnSparkle() {
    // The lower limit of 1 avoids a division by zero while the area is still empty.
    const int x = sparkleArea.x + gameRand() % std::max<int>(sparkleArea.w, 1);
    const int y = sparkleArea.y + gameRand() % std::max<int>(sparkleArea.h, 1);
    const int dx = gameRand() % 10 - 5;
    const int dy = gameRand() % 10 - 5;
    host.spawnSparkle(x, y, dx, dy, 1.0f);
}

void GgNavScreen::animateFlags(const float timeStep) {
    flagTimer += timeStep;
    if (flagTimer <= FlagFrameSeconds)
        return;
    // Starts again from zero and drops any excess, so a long step moves the flags on by one frame,
    // not several. All raised flags share the frame, which runs from 0 to 9 and starts over.
    flagTimer = 0.0f;
    flagFrame = flagFrame + 1 > FlagFrameCount - 1 ? 0 : flagFrame + 1;
    for (FlagSlot& flag : flags) {
        if (flag.raised)
            flag.dirty = 1;
    }
}

void GgNavScreen::walkIcon(const float timeStep) {
    // With the study view or another difficulty showing, there is no map to walk on, so the icon
    // jumps to its goal unseen and is drawn there when its map returns.
    if (studyShown || shown != profile().difficulty) {
        finishWalk(false);
        return;
    }
    // The goal moves on by one point on the first step of a walk only; indexAdvanced keeps later
    // steps from pushing it further. The last path point is the limit.
    if (!indexAdvanced) {
        iconPointIndex = std::min(iconPointIndex + 1, MapPointCount - 1);
        indexAdvanced = 1;
    }
    travelTime += timeStep;
    if (travelTime > WalkSeconds) {
        finishWalk(true);
        return;
    }
    const Point target = iconPlaceOf(iconPointIndex);
    iconPrevious = icon;
    // travelTime doubles as the fraction walked, which works because WalkSeconds is 1. From x 100
    // to 180 at 0.25 seconds this gives 20 + 100 = 120. Computing from the start each time keeps
    // rounding from adding up.
    icon.x = static_cast<int32_t>(travelTime * static_cast<float>(target.x - travelStart.x)) + travelStart.x;
    icon.y = static_cast<int32_t>(travelTime * static_cast<float>(target.y - travelStart.y)) + travelStart.y;
    moved = 1;
}

// The walk always ends on the target point; `drawn` when the icon is on the map shown and must be
// redrawn there.
void GgNavScreen::finishWalk(const bool drawn) {
    // A walk cut off before its first step has not moved the index yet, so it is moved here;
    // otherwise the icon would stay a point behind.
    if (!indexAdvanced)
        iconPointIndex = std::min(iconPointIndex + 1, MapPointCount - 1);
    const Point target = iconPlaceOf(iconPointIndex);
    if (drawn) {
        iconPrevious = icon;
        moved = 1;
    }
    icon = travelStart = target;
    travelTime = 0.0f;
    travelling = 0;
    indexAdvanced = 0;
}

// Acts only when the pointer crosses the edge, so the sound plays once per entry and the button is
// repainted once per change. The references let the play and difficulty buttons share it.
void GgNavScreen::updateHover(const bool inside, uint8_t& hovered, uint8_t& dirty) {
    if (inside && !hovered) {
        host.soundBank().play(playSound);
        hovered = 1;
        dirty = 1;
    } else if (!inside && hovered) {
        hovered = 0;
        dirty = 1;
    }
}

bool GgNavScreen::leaveFromUpdate() {
    SuccessorRequest request{Successor::Menu, {}, 0};
    FirstUpdate first = FirstUpdate::NextPass;
    // A song takes precedence over free play, and with neither set the request stays the menu.
    // Song 3 becomes scene 2, as scenes count from 0. Each wish is cleared before the change is
    // tried, so a failed attempt is not repeated on the next pass.
    if (songToReplay >= 1) {
        request = {Successor::CutScene, {}, songToReplay - 1};
        songToReplay = 0;
    } else if (freePlay.start) {
        request = {Successor::StoryLevel, freePlayChoice(freePlay), 0};
        freePlay.start = 0;
        first = FirstUpdate::AtOnce;
    }
    ScreenHost& owner = host;
    FrontEnd& leadsTo = frontEnd;
    owner.fadeTransition(true, FadeMs);
    if (owner.changeScreen(
            [request, &leadsTo](ScreenHost& next) { return leadsTo.buildSuccessor(next, request); },
            SuccessorOrder::BuildFirst, first))
        return true;
    leave = 0;
    owner.fadeTransition(false, FadeMs);
    return false;
}

// The way out for presses and the Escape key. On success this screen is gone and the caller must
// return without using a member; on failure the cursor and the fade are put back and false is
// returned.
bool GgNavScreen::leaveNow(const SuccessorRequest& request) {
    ScreenHost& owner = host;
    FrontEnd& leadsTo = frontEnd;
    owner.swapCursors();
    owner.fadeTransition(true, FadeMs);
    if (owner.changeScreen(
            [request, &leadsTo](ScreenHost& next) { return leadsTo.buildSuccessor(next, request); },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass))
        return true;
    // Nothing to go to yet: the map shows again with its own cursor.
    owner.swapCursors();
    owner.fadeTransition(false, FadeMs);
    return false;
}

bool GgNavScreen::handleEvent(const Event& event) {
    // Flags and Play are tried first because either may open a dialog or replace this screen; a
    // true answer has to end the handling at once.
    if (event.type == MouseButtonDown && event.button.button == ButtonLeft) {
        if (pressFlags())
            return true;
        if (pressPlay())
            return true;
        if (DifficultyBox.contains(mousePosition)) {
            cycleDifficulty();
            difficultyDirty = 1;
        }
        pressSmallButtons();
        return true;
    }
    if (event.type == MouseButtonUp) {
        releaseSmallButtons();
        return true;
    }
    if (event.type == KeyDown && event.key.key == EscapeKey)
        leaveNow({Successor::Menu, {}, 0});
    return true;
}

// Answers whether a dialog opened.
bool GgNavScreen::pressFlags() {
    for (int32_t stage = 1; stage <= JourneyStages; ++stage) {
        // Stages count from 1 and the flag table from 0. The flag must also open free play at the
        // difficulty being viewed, which is then handed to the dialog.
        if (!stageFlags[static_cast<size_t>(stage - 1)].contains(mousePosition.x, mousePosition.y) ||
            !flagOpensFreePlay(profile(), shown, stage))
            continue;
        host.soundBank().play(host.soundBank().click);
        openDialog(NavDialog::FreePlay, stage, shown);
        return modalFrame != nullptr;
    }
    return false;
}

// Answers whether this screen is gone or a dialog opened.
bool GgNavScreen::pressPlay() {
    if (!PlayBox.contains(mousePosition))
        return false;
    host.soundBank().play(host.soundBank().click);
    const Profile& player = profile();
    // A finished game has no next level, so Play offers free play, starting from the last stage
    // and the highest difficulty.
    if (isGameComplete(player)) {
        openDialog(NavDialog::FreePlay, JourneyStages, DifficultyCount);
        return modalFrame != nullptr;
    }
    LevelChoice choice;
    choice.level = player.level;
    choice.stage = player.stage;
    choice.difficulty = player.difficulty;
    const bool tutorial = player.tutorialOff == 0 && frontEnd.tutorialPending();
    return leaveNow({tutorial ? Successor::Tutorial : Successor::StoryLevel, choice, 0});
}

void GgNavScreen::pressSmallButtons() {
    for (int i = 0; i < SmallButtonCount; ++i) {
        if (!SmallButtons[static_cast<size_t>(i)].box().contains(mousePosition))
            continue;
        host.soundBank().play(host.soundBank().click);
        // A repeated press before the release does not redraw the button, which is already down.
        if (!smallButtons[static_cast<size_t>(i)].pressed)
            drawSmallButton(i, true, false);
        smallButtons[static_cast<size_t>(i)].pressed = 1;
    }
}

// Answers whether this screen is gone.
bool GgNavScreen::releaseSmallButtons() {
    for (int i = 0; i < SmallButtonCount; ++i) {
        SmallButton& button = smallButtons[static_cast<size_t>(i)];
        if (!button.pressed)
            continue;
        // Cleared before any action, because leaveNow may destroy this screen.
        button.pressed = 0;
        drawSmallButton(i, false, true);
        // Letting go outside raises the button and does nothing more, so a press can be called off
        // by sliding away.
        if (!SmallButtons[static_cast<size_t>(i)].box().contains(mousePosition))
            continue;
        if (i == StudyButton) {
            if (studyShown)
                showMap();
            else
                showStudy();
        } else if (i == MenuButton) {
            if (leaveNow({Successor::Menu, {}, 0}))
                return true;
        } else {
            openDialog(NavDialog::Songs);
        }
    }
    return false;
}

void GgNavScreen::draw() {
    FadingText::drawAll();
    Surface* const screen = screenSurface();
    if (modalFrame) {
        modalFrame->draw(screen);
        return;
    }
    if (!screen)
        return;
    if (playDirty)
        blitImage(playHovered ? playHighlight : playSave, *screen, PlayX, PlayY);
    if (difficultyDirty) {
        blitImage(difficultyHovered ? difficultyHighlight : difficultySave, *screen, DifficultyX,
                  DifficultyY);
        // Either picture just drawn covers the mark's place, so the mark goes on top again.
        if (shown >= 2)
            blitImage(difficultyMarks[static_cast<size_t>(shown - 2)], *screen, MarkX, MarkY);
    }
    for (size_t k = 0; k < flags.size(); ++k) {
        if (!flags[k].dirty)
            continue;
        blitImage(flags[k].save, *screen, stageFlags[k].x, stageFlags[k].y);
        blitImage(flagFrames[static_cast<size_t>(flagFrame)], *screen, stageFlags[k].x, stageFlags[k].y);
    }
    if (!studyShown && moved) {
        // The old place is restored before drawIconAt takes its new save. During a walk the two
        // places overlap, and the other order would save part of the old icon and then wipe part
        // of the new one.
        blitImage(iconSave, *screen, iconPrevious.x, iconPrevious.y);
        drawIconAt(icon);
    }
    host.drawOverlaysAndPresent();
}

void GgNavScreen::present() {
    int count = 0;
    const auto add = [this, &count](const int left, const int top, const int right, const int bottom) {
        // The slot is used up only when screenRect answers true; otherwise the next rectangle
        // overwrites it.
        if (screenRect(left, top, right - left, bottom - top, rects[static_cast<size_t>(count)]))
            ++count;
    };
    // One box covers the cursor's old and new places. Moving from (100, 100) to (110, 90) gives
    // left 100 and top 87, with right and bottom at 110 and 100 plus the cursor's size.
    // previousPointer may be updated only after this.
    add(std::min(previousPointer.x, mousePosition.x), std::min(previousPointer.y, mousePosition.y) - 3,
        std::max(previousPointer.x, mousePosition.x) + Cursors::Width,
        std::max(previousPointer.y, mousePosition.y) + Cursors::Height);
    previousPointer = mousePosition;
    const auto addIfDirty = [&add](uint8_t& dirty, const int x, const int y, const int w, const int h) {
        if (dirty)
            add(x, y, x + w, y + h);
        dirty = 0;
    };
    addIfDirty(playDirty, PlayX, PlayY, PlayW, PlayH);
    addIfDirty(difficultyDirty, DifficultyX, DifficultyY, DifficultyW, DifficultyH);
    for (size_t i = 0; i < smallButtons.size(); ++i)
        addIfDirty(smallButtons[i].dirty, SmallButtons[i].stripX, SmallButtonY, StripW, StripH);
    // Where the icon was and where it is, so the strip it left reaches the window too.
    if (moved) {
        const int w = surfaceWidth(iconSave), h = surfaceHeight(iconSave);
        if (unionOfBoxes(iconPrevious.x, iconPrevious.y, icon.x, icon.y, w, h,
                         rects[static_cast<size_t>(count)]))
            ++count;
        moved = 0;
    }
    for (size_t k = 0; k < flags.size(); ++k)
        addIfDirty(flags[k].dirty, stageFlags[k].x, stageFlags[k].y, FlagW, FlagH);
    if (studyShown && studyView->takeDescriptionChanged())
        add(DescriptionPresented.left, DescriptionPresented.top, DescriptionPresented.right,
            DescriptionPresented.bottom);
    // The overlays go behind the screen's own rectangles, so rects needs room for both together.
    count += host.collectOverlayRects(rects.data() + count);
    presentRects(count, rects.data());
}
