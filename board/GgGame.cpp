/*
 * Runs a board game screen frame by frame and takes it from play through the closing sweep and end
 * buttons to the next screen. An update clears the dirty rectangles, then lets the game, the
 * widgets and the end state push new ones. Drawing changes the scene picture first, copies the
 * dirty parts of it to the screen and lays overlays on top, so whatever lives outside the scene
 * must be redrawn after that copy. Presenting adds the pointer's area and shows the listed
 * rectangles. The end state moves from sweep to buttons with one shared timer, and an open dialog
 * holds all of this still.
 */
#include "board/GgGame.h"
#include "app/SharedGameImages.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgCollButObj.h"
#include "board/GgMBallObj.h"
#include "board/GgSBookObj.h"
#include "engine/Blit.h"
#include "engine/Clock.h"
#include "engine/Effects.h"
#include "engine/Random.h"
#include "engine/Stream.h"
#include "engine/Window.h"
#include "rules/ChainRules.h"
#include "ui/GgFrame.h"

#include <algorithm>

namespace {

constexpr int LeaveFadeMs = 500;
constexpr uint8_t KeyEscape = 0x1b, KeySpace = 0x20, KeyP = 'P';
constexpr uint8_t ButtonPressed = 0x01, ButtonRedraw = 0x02;
constexpr float SweepStepSeconds = 0.02f;
constexpr int SweepSteps = 110;

// The look's corner and size, followed by the smaller area that takes the mouse, in screen
// coordinates with both edges included. Button A is drawn over x 314 to 485 but reacts from 335 to
// 458.
struct ButtonPlace {
    int x, y;
    int normalW, normalH;
    int hitLeft, hitTop, hitRight, hitBottom;
};
constexpr ButtonPlace PlaceA = {314, 467, 172, 38, 335, 471, 458, 501};
constexpr ButtonPlace PlaceB = {349, 505, 100, 53, 364, 507, 429, 549};

// Tests the pointer's current position, not one carried by an event.
bool pointerIn(const ButtonPlace& place) {
    const Point p = mousePosition;
    return p.x >= place.hitLeft && p.x <= place.hitRight && p.y >= place.hitTop && p.y <= place.hitBottom;
}

Surface* surfaceOf(const std::unique_ptr<Image>& image) {
    return image ? image->surface : nullptr;
}

void drawInto(const Image& source, Surface* destination, const int x, const int y) {
    if (source.surface && destination)
        blitAt(*source.surface, *destination, x, y);
}

// A caption centred on (centreX, centreY) of the normal look and 2 pixels further in the pressed one.
void drawCaption(const char* path, const char* alpha, Surface* normal, Surface* pressed, const int centreX,
                 const int centreY) {
    // A picture that did not load counts as 0 by 0, and drawInto then skips it, so the button
    // simply stays without a caption.
    const Image caption(path, alpha);
    const int w = caption.surface ? caption.surface->w : 0;
    const int h = caption.surface ? caption.surface->h : 0;
    drawInto(caption, normal, centreX - w / 2, centreY - h / 2);
    drawInto(caption, pressed, centreX - w / 2 + 2, centreY - h / 2 + 2);
}

// The result has the screen's pixels as its ground, so a face with soft edges drawn on it blends
// with what lies behind the button.
std::unique_ptr<Image> copyOfScreenArea(Surface& from, const int x, const int y, const int w, const int h) {
    auto image = std::make_unique<Image>(w, h, false);
    if (image->surface)
        saveUnder(from, x, y, *image->surface);
    return image;
}

struct Caption {
    const char* picture;
    const char* alpha;
};

Caption captionOf(const EndButtonType type) {
    switch (type) {
    case EndButtonType::Bonus:
        return {"data//buttons//stat_bonus.bmp", "data//buttons//stat_bonus_a.bmp"};
    case EndButtonType::Promotion:
        return {"data//buttons//stat_prom.bmp", "data//buttons//stat_prom_a.bmp"};
    case EndButtonType::YesNo:
        return {"data//buttons//stat_yes.bmp", "data//buttons//stat_yes_a.bmp"};
    // Continue and None both end here.
    default:
        return {"data//buttons//stat_cont.bmp", "data//buttons//stat_cont_a.bmp"};
    }
}

// The second button's caption, centred on this point of its look.
constexpr Caption NoCaption = {"data//buttons//stat_no.bmp", "data//buttons//stat_no_a.bmp"};
constexpr int NoCaptionCentreX = 50, NoCaptionCentreY = 16;
// A disabled caption's grey, out of 255 of the plain grey.
constexpr int DisabledCaptionShade = 150;

// The second button while only the first one acts: the same button greyed, its caption dimmer still.
void drawDisabledButtonB(const Image& face, Surface* const into) {
    if (!face.surface || !into)
        return;
    // Greys the caller's face picture itself, not a copy, so the face must not be used for an
    // active look afterwards.
    greyOut(*face.surface);
    blitAt(*face.surface, *into, 0, 0);
    const Image caption(NoCaption.picture, NoCaption.alpha);
    if (!caption.surface)
        return;
    greyOutDimmed(*caption.surface, DisabledCaptionShade);
    blitAt(*caption.surface, *into, NoCaptionCentreX - caption.surface->w / 2,
           NoCaptionCentreY - caption.surface->h / 2);
}

void setOpacity(Surface* surface, const float opacity) {
    // Clamping comes before the conversion because a fade can run past either end: 1.2 gives 255
    // and -0.1 gives 0, where an unclamped value would not fit the byte. 0.5 gives 127.
    if (surface)
        surface->setAlpha(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f), true);
}

} // namespace

// The speed keeps its default of 3 for both stakes. The big stake doubles the magic points from 50
// to 100 but pays four times the reward, 200 instead of 50. The sixth picture and its alpha stay
// null, so five components are named.
GuardianDuelTerms guardianDuelTerms(const bool bigStake) {
    GuardianDuelTerms terms;
    terms.magicPoints = bigStake ? 100 : 50;
    terms.masterPlayers = bigStake;
    terms.componentsEach = bigStake ? 40 : 30;
    terms.reward = bigStake ? 200 : 50;
    terms.pictures = {"data\\comp\\eye.bmp",  "data\\comp\\feather.bmp",     "data\\comp\\sulfur.bmp",
                      "data\\comp\\jade.bmp", "data\\comp\\fiolka_blue.bmp", nullptr};
    terms.alphas = {"data\\comp\\eye_a.bmp",  "data\\comp\\feather_a.bmp",     "data\\comp\\sulfur_a.bmp",
                    "data\\comp\\jade_a.bmp", "data\\comp\\fiolka_blue_a.bmp", nullptr};
    return terms;
}

GgGame::GgGame(ScreenHost& host, GameRoutes gameRoutes)
    : AppState(host), routes(std::move(gameRoutes)), overlayRects(ScreenHost::MaxOverlayRects) {
    scene = std::make_unique<Image>(800, 600, false);
    const Image* const background = host.sharedGameImages().gameScreen.get();
    if (background && background->surface && scene->surface)
        blitAt(*background->surface, *scene->surface, 0, 0);
    Stream stream;
    openStream(stream, "data\\fonts\\score_font.png", true);
    scoreFont = Font::load(stream);
    tileTemplate = std::make_unique<Image>("data//tiles//tile_template.png");
    // Black becomes see-through, so a picture under the template stays visible wherever the
    // template is black. loadTileImage and the sweep both depend on this.
    if (tileTemplate->surface)
        tileTemplate->surface->setColorKey(0, true);
    oldCursorX = mousePosition.x;
    oldCursorY = mousePosition.y;
    // Lets the widgets of all slots receive events; a 0 in a slot makes handleEvent pass its
    // widget by.
    objectInput.fill(1);
    setObject(SlotMagicStaff, std::make_unique<GgMBallObj>(*this));
    setObject(SlotCollapseButton, std::make_unique<GgCollButObj>(*this));
    brollSound = host.soundBank().acquire("data\\sounds\\broll.ogg");
}

// The settings are saved by the screen base, after the widgets have gone.
GgGame::~GgGame() {
    host.soundBank().release(brollSound);
}

void GgGame::setObject(const int slot, std::unique_ptr<GgObject> object) {
    objects[slot] = std::move(object);
}

std::unique_ptr<Image> GgGame::loadTileImage(const char* const path) const {
    auto image = std::make_unique<Image>(path, true);
    if (image->surface && tileTemplate->surface)
        blitAt(*tileTemplate->surface, *image->surface, 0, 0);
    return image;
}

void GgGame::onCollapseButton() {
    if (GgCollButObj* const button = objectAs<GgCollButObj>(SlotCollapseButton))
        button->toggle();
}

void GgGame::setSparkles(const bool on) {
    // Any value from 0 up means on. Starting at 10 is already past the 0.05 second interval, so
    // the first sparkle comes with the next running update instead of after a wait.
    sparkleTimer = on ? 10.0f : -1.0f;
}

void GgGame::buildCellOrder(const int type) {
    // The two excluded orders leave the shared generator's seed alone. The board sweep uses
    // RingsInward, so ending a game does not reseed the chance that the rest of the screen draws
    // from.
    if (type != RingsInward && type != ZigZagDiagonal)
        seedGameRand(timeNowMs());
    cellOrder = makeCellOrder(type, chance);
}

void GgGame::retainBackground() {
    ++backgroundUses;
}

void GgGame::releaseBackground() {
    // The background is borrowed, so the last release forgets the pointer and deletes nothing.
    // Resetting the count to 0 keeps a surplus release from making it negative, which would let a
    // later user lose the picture too early.
    if (--backgroundUses <= 0) {
        backgroundUses = 0;
        borrowedBackground = nullptr;
    }
}

bool GgGame::onEndButton(const int button) {
    (void)button;
    // The change of screen waits for the next update, so the event being handled can still finish
    // on a living screen.
    leave = 1;
    return true;
}

bool GgGame::update(const float timeStep) {
    if (leave) {
        leaveForNextScreen();
        // Return without reading a member: the call above may have deleted this object.
        return true;
    }
    // While this returns true the game's clock, widgets and end state stand still. The wand
    // swapped away for the dialog comes back in the first update that gets past this point.
    if (updateModalFrame(*this, timeStep))
        return true;
    if (cursorRestore) {
        host.swapCursors();
        cursorRestore = 0;
    }
    if (sparkleTimer >= 0.0f) {
        sparkleTimer += timeStep;
        if (sparkleTimer > 0.05f) {
            spawnAmbientSparkle();
            sparkleTimer = 0.0f;
        }
    }
    // Must come before the updates below, which push the areas they want restored; clearing later
    // would lose them.
    dirtyRects.clear();
    playedSeconds += timeStep;
    updateGame(timeStep);
    forEachObject([timeStep](GgObject& object) { object.update(timeStep); });
    advanceEndState(timeStep);
    updateAfterWidgets(timeStep);
    return true;
}

// This screen is deleted once the successor is installed: nothing of it is touched after that.
void GgGame::leaveForNextScreen() {
    // Taken before the change because the host outlives this screen, while the member that refers
    // to it does not.
    ScreenHost& owner = host;
    // The bonus round begins over the level's last picture, so nothing fades between them.
    const bool fades = next != NextScreen::BonusRound;
    if (fades)
        owner.fadeTransition(true, LeaveFadeMs);
    onLeave();
    // Read after onLeave, so an override can still choose another target. Whether to fade was
    // settled earlier and does not follow such a change.
    const NextScreen target = next;
    // The builder is copied, and the lambda captures it by value, so it does not depend on the
    // routes member while screens are exchanged.
    const auto build = routes.nextScreen;
    const bool changed =
        owner.changeScreen([target, build](ScreenHost& builder) -> std::unique_ptr<AppState> {
            if (!build)
                return nullptr;
            if (target == NextScreen::JourneyMap)
                builder.swapCursors();
            return build(builder, target);
        });
    if (changed)
        return;
    // No successor could be built: the game stays, visible again, rather than fading out every frame.
    leave = 0;
    if (fades)
        owner.fadeTransition(false, LeaveFadeMs);
}

// A sparkle somewhere over the diamond, its random numbers drawn in a fixed order.
void GgGame::spawnAmbientSparkle() {
    // Two steps along the diamond's sides: g moves right and down, h left and down. With g = 0 and
    // h = 249 the sparkle starts at x 150, y 296; with the two exchanged it starts at x 648, y
    // 296.
    const int g = chance() % 250;
    const int h = chance() % 250;
    // The draws stand in statements of their own because C++ does not fix the order in which call
    // arguments are evaluated, and a replay needs the same order.
    const float speed = static_cast<float>(chance() % 100) / 250.0f + 0.8f;
    const int dx = (chance() & 7) - 4;
    const int dy = (chance() & 7) - 4;
    host.spawnSparkle(399 + g - h, 47 + g + h, dx, dy, speed);
}

void GgGame::advanceEndState(const float timeStep) {
    if (endState == EndState::Sweeping) {
        timer += timeStep;
        // The 100 cells are followed by further steps in which the trail runs out: at index 110 no
        // cell is left in it, and at 111 the sweep is over.
        if (sweepIndex > SweepSteps) {
            // Set before onBoardSweepDone is called, because showEndButtons acts only in the Swept
            // state and an override may call it from there.
            endState = EndState::Swept;
            releaseBackground();
            sweepScratch.reset();
            sweepGradient.reset();
            onBoardSweepDone();
        }
    } else if (endState == EndState::ButtonsFadingIn) {
        // The timer serves as opacity here, and at double speed the fade takes half a second.
        timer += 2.0f * timeStep;
        if (timer >= 1.0f) {
            endState = EndState::ButtonsShown;
            buttonAFlags = buttonBFlags = ButtonRedraw;
            // The fade left its last partial opacity on the pictures. They are made opaque again
            // before the redraw flags bring them up in their final look.
            for (Surface* const surface : {surfaceOf(buttonANormal), surfaceOf(buttonBNormal)})
                if (surface)
                    surface->setAlpha(255, false);
        } else {
            // Has the scene copied back under the buttons before they are blended again; otherwise
            // the partly transparent layers would add up from frame to frame.
            dirtyRects.push(PlaceA.x, PlaceA.y, PlaceA.normalW, PlaceA.normalH);
            dirtyRects.push(PlaceB.x, PlaceB.y, PlaceB.normalW, PlaceB.normalH);
        }
    }
}

void GgGame::draw() {
    // An open dialog draws itself, its controls and its own pointer.
    if (modalFrame) {
        modalFrame->draw(screenSurface());
        return;
    }
    forEachObject([](GgObject& object) { object.drawScene(); });
    drawGameScene();
    if (endState == EndState::Sweeping)
        pushSweepTiles();
    // Comes after all drawing into the scene and before anything drawn straight to the screen,
    // which this copy would wipe out.
    copyDirtyFromScene();
    forEachObject([](GgObject& object) { object.drawOverlay(); });
    drawGameOverlay();
    if (endState == EndState::Sweeping)
        drawSweepTrail();
    drawEndButtons();
    host.drawOverlaysAndPresent();
}

void GgGame::pushSweepTiles() {
    // Reaches one cell further back than the trail. At index 15 cells 4 to 14 are restored while
    // the trail covers 5 to 14, so the last faint gradient on cell 4 is cleared away.
    for (int k = std::max(0, sweepIndex - 11); k < std::min(sweepIndex, 100); ++k) {
        // An order entry holds the column in its tens and the row in its units: 37 is row 7,
        // column 3.
        const int row = cellOrder[k] % 10, col = cellOrder[k] / 10;
        dirtyRects.push(tileX(row, col), tileY(row, col), 51, 52);
    }
}

// What did not fit the list is still copied, around it and no further: what lives only on the screen
// (the scroll's counts, the potion, the score) stays.
void GgGame::copyDirtyFromScene() {
    Surface* const screen = screenSurface();
    Surface* const from = surfaceOf(scene);
    if (!screen || !from)
        return;
    const auto copy = [&](const Rect& rect) {
        // The blit takes its rectangles by pointer, so it gets copies and the list keeps its
        // entries intact for present.
        Rect source = rect, target = rect;
        blitSurface(*from, &source, *screen, &target);
    };
    for (int i = 0; i < dirtyRects.count(); ++i)
        copy(dirtyRects[i]);
    if (dirtyRects.overflowed())
        copy(dirtyRects.spill());
}

// A trail over the last ten cells that fades out; at most one cell is erased per frame.
void GgGame::drawSweepTrail() {
    Surface* const screen = screenSurface();
    Surface* const gradient = surfaceOf(sweepGradient);
    const int i = sweepIndex;
    for (int k = std::max(0, i - 10); k < std::min(i, 100); ++k) {
        if (!screen || !gradient)
            break;
        // A cell's age is its distance from the newest one in steps of 0.02 seconds, plus the
        // running part of the current step. The newest cell goes from opacity 1.0 to 0.9 during a
        // step, the tenth from 0.1 to 0, so the fade is even and ends as the cell leaves the
        // trail.
        const float age = static_cast<float>(i - k - 1) * 0.02f + std::min(timer, SweepStepSeconds);
        setOpacity(gradient, 1.0f - 5.0f * age);
        const int row = cellOrder[k] % 10, col = cellOrder[k] / 10;
        blitAt(*gradient, *screen, tileX(row, col), tileY(row, col));
    }
    if (timer < SweepStepSeconds)
        return;
    // The excess time is dropped, not carried over, so slow frames lengthen the sweep rather than
    // skip cells.
    timer = 0.0f;
    if (i < 100) {
        Surface* const scratch = surfaceOf(sweepScratch);
        Surface* const background = borrowedBackground ? borrowedBackground->surface : nullptr;
        Surface* const into = surfaceOf(scene);
        const int row = cellOrder[i] % 10, col = cellOrder[i] / 10;
        if (scratch && background && into && tileTemplate->surface) {
            // The cell is composed in the scratch picture: background first, then the template
            // over it. The scratch's magenta key keeps pixels of that colour out of the scene. The
            // erased cell reaches the screen in the next frame, when pushSweepTiles lists it.
            saveUnder(*background, tileX(row, col), tileY(row, col), *scratch);
            blitAt(*tileTemplate->surface, *scratch, 0, 0);
            blitAt(*scratch, *into, tileX(row, col), tileY(row, col));
        }
    }
    // Counts on past 100 and also when a picture is absent, so the sweep still reaches its end.
    ++sweepIndex;
}

void GgGame::drawEndButtons() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (endState == EndState::ButtonsFadingIn) {
        for (Surface* const surface : {surfaceOf(buttonANormal), surfaceOf(buttonBNormal)})
            setOpacity(surface, timer);
        if (Surface* const a = surfaceOf(buttonANormal))
            blitAt(*a, *screen, PlaceA.x, PlaceA.y);
        if (Surface* const b = surfaceOf(buttonBNormal))
            blitAt(*b, *screen, PlaceB.x, PlaceB.y);
        return;
    }
    if (endState != EndState::ButtonsShown && endState != EndState::ButtonsShownToo)
        return;
    drawEndButton(buttonANormal, buttonAPressed, buttonAFlags, PlaceA.x, PlaceA.y);
    drawEndButton(buttonBNormal, buttonBPressed, buttonBFlags, PlaceB.x, PlaceB.y);
}

void GgGame::drawEndButton(std::unique_ptr<Image>& normal, std::unique_ptr<Image>& pressed, uint8_t& flags,
                           const int x, const int y) {
    if (!(flags & ButtonRedraw))
        return;
    // Cleared before drawing, so the button is painted once for each request and not in every
    // frame. Without a pressed picture the normal look stands in.
    flags = static_cast<uint8_t>(flags & ~ButtonRedraw);
    Surface* const look =
        (flags & ButtonPressed) && surfaceOf(pressed) ? surfaceOf(pressed) : surfaceOf(normal);
    Surface* const screen = screenSurface();
    if (!look || !screen)
        return;
    // The pressed look stands 2 pixels wider and taller: what it left beside the normal one goes back to
    // the scene first.
    const Surface* const larger = surfaceOf(pressed) ? surfaceOf(pressed) : look;
    const Rect area = makeRect(x, y, std::max(look->w, larger->w), std::max(look->h, larger->h));
    if (Surface* const from = surfaceOf(scene)) {
        Rect source = area, target = area;
        blitSurface(*from, &source, *screen, &target);
    }
    blitAt(*look, *screen, x, y);
    // The scene was already copied for this frame, so this entry just makes present show the
    // button's area.
    dirtyRects.push(area);
}

void GgGame::present() {
    const Point p = mousePosition;
    // One box covers the old and the new pointer, so the old image vanishes as the new one
    // appears. Moving from (100, 100) to (120, 90) gives left 100, top 87, right 154 and bottom
    // 140.
    Box cursor{std::max(0, std::min(oldCursorX, p.x)), std::max(0, std::min(oldCursorY, p.y) - 3),
               std::max(oldCursorX, p.x) + 34, std::max(oldCursorY, p.y) + 40};
    cursor.clampToScreen();
    Rect rect;
    cursor.toRect(rect);
    dirtyRects.push(rect);
    const int overlays = host.collectOverlayRects(overlayRects.data());
    for (int i = 0; i < overlays; ++i)
        dirtyRects.push(overlayRects[i]);
    oldCursorX = p.x;
    oldCursorY = p.y;
    if (!dirtyRects.overflowed()) {
        presentRects(dirtyRects.count(), dirtyRects.data());
    } else if (const Surface* const screen = screenSurface()) {
        // An overflowed list does not name all changed areas, so the whole screen is shown.
        presentRect(0, 0, 800, 600, *screen);
    }
}

bool GgGame::handleEvent(const Event& event) {
    // Widgets are asked in slot order, and the first to consume the event ends its way; the end
    // buttons, the keys and the game itself come after them.
    for (int slot = 0; slot < GameObjectSlotCount; ++slot)
        if (objects[slot] && objectInput[slot] && objects[slot]->handleEvent(event))
            return true;
    if (handleEndButtons(event))
        return true;
    if (event.type == KeyDown && event.key.key == KeyEscape) {
        if (!isTutorialPageShowing()) {
            prepareCursorForDialog();
            openDialog(isDuel() ? GameDialog::ExitConfirmDuel : GameDialog::ExitConfirm);
            return true;
        }
        // With a tutorial page up, both codes are sent and the key still travels on to
        // handleGameEvent, as do Space and P after opening the menu.
        onTutorialAction(2);
        onTutorialAction(8);
    }
    if (event.type == KeyDown && (event.key.key == KeySpace || event.key.key == KeyP))
        openGameMenu();
    return handleGameEvent(event);
}

bool GgGame::handleEndButtons(const Event& event) {
    if (endState != EndState::ButtonsShown && endState != EndState::ButtonsShownToo)
        return false;
    const bool twoButtons = endButtonType == EndButtonType::YesNo;
    if (event.type == MouseButtonDown) {
        if (pointerIn(PlaceA)) {
            host.soundBank().play(host.soundBank().click);
            buttonAFlags = ButtonPressed | ButtonRedraw;
        }
        if (twoButtons && pointerIn(PlaceB)) {
            host.soundBank().play(host.soundBank().click);
            buttonBFlags = ButtonPressed | ButtonRedraw;
        }
        // A press is not consumed, so the game sees it too. The button acts on release, and only
        // if it was pressed before and the pointer is still inside.
        return false;
    }
    if (event.type != MouseButtonUp)
        return false;
    if (buttonAFlags & ButtonPressed) {
        // When onEndButton returns false the button springs back, just as after a release outside
        // it.
        if (pointerIn(PlaceA) && onEndButton(0))
            return true;
        buttonAFlags = ButtonRedraw;
    }
    if (twoButtons && (buttonBFlags & ButtonPressed)) {
        if (pointerIn(PlaceB) && onEndButton(1))
            return true;
        buttonBFlags = ButtonRedraw;
    }
    return false;
}

void GgGame::cancelInput() {
    for (uint8_t* const flags : {&buttonAFlags, &buttonBFlags})
        if (*flags & ButtonPressed)
            *flags = ButtonRedraw;
}

void GgGame::prepareCursorForDialog() {
    if (host.wandActive()) {
        host.swapCursors();
        cursorRestore = 1;
    }
}

void GgGame::openDialog(const GameDialog dialog) {
    if (!routes.gameDialog)
        return;
    // The game learns when its dialog opens and closes.
    if (std::unique_ptr<GgFrame> frame = routes.gameDialog(host, dialog, *this)) {
        frame->attachListener(this);
        modalFrame = std::move(frame);
    }
}

void GgGame::openGameMenu() {
    host.soundBank().play(host.soundBank().click);
    prepareCursorForDialog();
    // The menu and help choose by duelFlag, whereas Esc asks isDuel(), so a duel screen has to
    // keep the two in agreement.
    openDialog(duelFlag ? GameDialog::GameMenuDuel : GameDialog::GameMenu);
}

void GgGame::openHelp() {
    host.soundBank().play(host.soundBank().click);
    prepareCursorForDialog();
    openDialog(duelFlag ? GameDialog::DuelHelp : GameDialog::Help);
}

void GgGame::startBoardSweep() {
    // A call in any later state changes nothing, so a running sweep cannot be restarted.
    if (endState != EndState::Idle)
        return;
    endState = EndState::Sweeping;
    borrowedBackground = host.sharedGameImages().gameScreen.get();
    // This use is given back when the sweep ends. The count lets the staff hold the same picture
    // beyond that.
    retainBackground();
    sweepGradient = loadTileImage("data//tiles//tile_gradient.bmp");
    sweepScratch = std::make_unique<Image>(51, 52, false);
    if (sweepScratch->surface)
        sweepScratch->surface->setColorKey(0xff00ff, true);
    sweepIndex = 0;
    timer = 0.0f;
    buildCellOrder(RingsInward);
    if (GgSBookObj* const book = spellBook())
        book->close();
    host.soundBank().play(brollSound);
}

void GgGame::showEndButtons(const EndButtonType type) {
    if (endState != EndState::Swept)
        return;
    timer = 0.0f;
    // Set before the pictures are built, because buildButtonB reads the type to choose between an
    // active and a greyed button.
    endButtonType = type;
    endState = EndState::ButtonsFadingIn;
    buttonAFlags = buttonBFlags = 0;
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    const Caption caption = captionOf(type);
    buildButtonA(*screen, caption.picture, caption.alpha);
    buildButtonB(*screen);
}

void GgGame::switchToContinueButton() {
    if ((endState != EndState::ButtonsShown && endState != EndState::ButtonsShownToo) ||
        endButtonType != EndButtonType::Promotion || !surfaceOf(scene))
        return;
    endButtonType = EndButtonType::Continue;
    const Caption caption = captionOf(EndButtonType::Continue);
    // Built from the scene and not the screen, where the old button with its caption is already
    // standing.
    buildButtonA(*scene->surface, caption.picture, caption.alpha);
}

void GgGame::buildButtonA(Surface& from, const char* const caption, const char* const captionAlpha) {
    buttonANormal = copyOfScreenArea(from, PlaceA.x, PlaceA.y, PlaceA.normalW, PlaceA.normalH);
    // Two pixels larger each way, 174 by 40, because the face is drawn at (2, 2) to look pushed
    // in.
    buttonAPressed = copyOfScreenArea(from, PlaceA.x, PlaceA.y, PlaceA.normalW + 2, PlaceA.normalH + 2);
    const Image face("data//buttons//stat_up.bmp", "data//buttons//stat_up_a.bmp");
    drawInto(face, surfaceOf(buttonANormal), 0, 0);
    drawInto(face, surfaceOf(buttonAPressed), 2, 2);
    drawCaption(caption, captionAlpha, surfaceOf(buttonANormal), surfaceOf(buttonAPressed), 86, 19);
}

void GgGame::buildButtonB(Surface& from) {
    buttonBNormal = copyOfScreenArea(from, PlaceB.x, PlaceB.y, PlaceB.normalW, PlaceB.normalH);
    // A greyed button has no pressed look, and handleEndButtons ignores B for such types.
    buttonBPressed.reset();
    const Image face("data//buttons//stat_down.bmp", "data//buttons//stat_down_a.bmp");
    if (endButtonType != EndButtonType::YesNo) {
        drawDisabledButtonB(face, surfaceOf(buttonBNormal));
        return;
    }
    buttonBPressed = copyOfScreenArea(from, PlaceB.x, PlaceB.y, PlaceB.normalW + 2, PlaceB.normalH + 2);
    drawInto(face, surfaceOf(buttonBNormal), 0, 0);
    drawInto(face, surfaceOf(buttonBPressed), 2, 2);
    drawCaption(NoCaption.picture, NoCaption.alpha, surfaceOf(buttonBNormal), surfaceOf(buttonBPressed),
                NoCaptionCentreX, NoCaptionCentreY);
}
