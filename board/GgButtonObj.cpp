/*
 * Draws and runs the strip of two buttons and the mute square above the board. The constructor
 * cuts the backgrounds out of the scene and prepares a raised strip, a pressed strip shifted by
 * two pixels and a two-look mute picture. Mouse events change the pressed flags or the mute state
 * and set dirty; drawScene then composes the matching halves into the scene and pushes the changed
 * rectangle. Dialogs open on release, and only if the pointer is still on the button that was
 * pressed.
 */
#include "board/GgButtonObj.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "board/WidgetArt.h"
#include "engine/Blit.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"

namespace {

constexpr int BarX = 452, BarY = 7, BarW = 270, BarH = 40;
// The mute square starts at x 718, inside the bar's last four columns (718 to 721), so its half is
// drawn after the bar.
constexpr int MuteX = 718, MuteY = 11, MuteSide = 34;

struct Area {
    int left, top, right, bottom; // inclusive
    bool holds(const Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};
constexpr Area MenuArea = {453, 8, 586, 46};
constexpr Area RulesArea = {588, 8, 721, 46};
constexpr Area MuteArea = {719, 12, 751, 44};

// The two buttons of the bar, each a left cap, two tiles and a right cap, shifted by (dx, dy).
void drawBarButtons(const ButtonPieces& pieces, Surface* target, const int dx, const int dy) {
    for (const int start : {0, 132}) {
        drawPicture(pieces.left.get(), target, start + dx, dy);
        drawPicture(pieces.tile.get(), target, start + 29 + dx, dy);
        drawPicture(pieces.tile.get(), target, start + 68 + dx, dy);
        drawPicture(pieces.right.get(), target, start + 107 + dx, dy);
    }
    const Image menu("data\\buttons\\menu.bmp", "data\\buttons\\menu_a.bmp");
    const Image rules("data\\buttons\\rules.bmp", "data\\buttons\\rules_a.bmp");
    drawPicture(&menu, target, 30 + dx, 7 + dy);
    drawPicture(&rules, target, 158 + dx, 7 + dy);
}

} // namespace

ButtonPieces loadButtonPieces() {
    ButtonPieces pieces;
    pieces.left =
        std::make_unique<Image>("data\\frame\\GUI_button_left.bmp", "data\\frame\\GUI_button_left_a.bmp");
    pieces.tile =
        std::make_unique<Image>("data\\frame\\GUI_button_tile.bmp", "data\\frame\\GUI_button_tile_a.bmp");
    pieces.right =
        std::make_unique<Image>("data\\frame\\GUI_button_right.bmp", "data\\frame\\GUI_button_right_a.bmp");
    return pieces;
}

// The bar's backgrounds come from the scene: at construction the screen still shows what came before.
GgButtonObj::GgButtonObj(GgGame& game) : game(game) {
    Surface* const scene = game.scene ? game.scene->surface : nullptr;
    bar = copyOfArea(scene, BarX, BarY, BarW, BarH);
    // Two pixels wider and taller than the bar, because the pressed buttons are drawn at (2, 2)
    // and would be cut off otherwise.
    pressedBar = copyOfArea(scene, BarX, BarY, BarW + 2, BarH + 2);
    mute = std::make_unique<Image>(MuteSide, MuteSide * 2, false);
    if (mute->surface && scene) {
        const Rect on = makeRect(MuteX, MuteY, MuteSide, MuteSide);
        // The sound-on look is the bare scene under the square, so it has to be copied before a
        // muted half is drawn there.
        blitSurface(*scene, &on, *mute->surface, nullptr);
        const Image off("data\\buttons\\mute.bmp");
        drawPicture(&off, mute->surface, 0, MuteSide);
    }
    const ButtonPieces pieces = loadButtonPieces();
    drawBarButtons(pieces, bar ? bar->surface : nullptr, 0, 0);
    drawBarButtons(pieces, pressedBar ? pressedBar->surface : nullptr, 2, 2);

    // Scene and screen both get the bar here, since dirty is still 0 and drawScene would draw
    // nothing.
    drawPicture(bar.get(), scene, BarX, BarY);
    drawPicture(bar.get(), screenSurface(), BarX, BarY);
    muteShown = SoundManager::instance().isMuted();
    if (muteShown) {
        drawMuteHalf(scene, true);
        drawMuteHalf(screenSurface(), true);
    }
}

void GgButtonObj::drawMuteHalf(Surface* const target, const bool muted) const {
    drawPicturePart(mute.get(), 0, muted ? MuteSide : 0, MuteSide, MuteSide, target, MuteX, MuteY);
}

// A volume change in the options un-mutes the sound behind the bar's back.
void GgButtonObj::update(const float timeStep) {
    (void)timeStep;
    if (muteShown && !SoundManager::instance().isMuted()) {
        muteShown = 0;
        dirty = 1;
    }
}

bool GgButtonObj::handleEvent(const Event& event) {
    if (event.type == MouseButtonDown)
        return handlePress();
    if (event.type == MouseButtonUp)
        return handleRelease();
    return false;
}

bool GgButtonObj::handlePress() {
    const Point p = mousePosition;
    if (MenuArea.holds(p)) {
        menuPressed = 1;
        rulesPressed = 0;
    } else if (RulesArea.holds(p)) {
        rulesPressed = 1;
        menuPressed = 0;
    } else if (MuteArea.holds(p)) {
        // Dropping both presses sends drawScene into its last branch, the one that redraws the
        // mute half.
        menuPressed = rulesPressed = 0;
        muteShown = !muteShown;
        SoundManager::instance().toggleMute();
        game.host.soundBank().applyVolume();
    } else {
        return false;
    }
    dirty = 1;
    return true;
}

// The unpressed look goes onto the screen first, so it shows under the dialog that opens.
bool GgButtonObj::handleRelease() {
    if (!menuPressed && !rulesPressed)
        return false;
    const Point p = mousePosition;
    // Decided before the flags are cleared. A release away from the pressed button opens nothing
    // and just restores the raised look.
    const bool openMenu = menuPressed && MenuArea.holds(p);
    const bool openRules = rulesPressed && RulesArea.holds(p);
    menuPressed = rulesPressed = 0;
    dirty = 1;
    if (openMenu || openRules)
        drawPicture(bar.get(), screenSurface(), BarX, BarY);
    if (openMenu)
        game.openGameMenu();
    else if (openRules)
        game.openHelp();
    return true;
}

void GgButtonObj::drawScene() {
    if (!dirty)
        return;
    dirty = 0;
    Surface* const scene = game.scene ? game.scene->surface : nullptr;
    if (menuPressed) {
        // The pressed half is 42 rows high against 40 for the raised one, hence the taller dirty
        // rectangle. Column 135 is drawn twice and keeps the raised bar's pixels in its top 40
        // rows.
        drawPicturePart(pressedBar.get(), 0, 0, 136, 42, scene, BarX, BarY);
        drawPicturePart(bar.get(), 135, 0, 135, 40, scene, BarX + 135, BarY);
        game.dirtyRects.push(BarX, BarY, 272, 42);
    } else if (rulesPressed) {
        drawPicturePart(bar.get(), 0, 0, 135, 40, scene, BarX, BarY);
        drawPicturePart(pressedBar.get(), 136, 0, 136, 42, scene, BarX + 136, BarY);
        game.dirtyRects.push(BarX, BarY, 272, 42);
    } else {
        drawPicture(bar.get(), scene, BarX, BarY);
        drawMuteHalf(scene, muteShown);
        // A width of 300 reaches past the bar to x 751, which takes in the mute square's right
        // edge.
        game.dirtyRects.push(BarX, BarY, 300, BarH);
    }
}
