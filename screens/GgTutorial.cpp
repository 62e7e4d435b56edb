/*
 * Paints a four-panel lesson page once, on construction, and then keeps its small demonstrations
 * moving until the player leaves for a story level. Every update advances all four lessons, while
 * draw repaints only the panel picked by turn and present sends just that panel's rectangles
 * before moving turn on. The switches in paintPanels, draw and present must therefore agree on
 * which number means which panel. The OK button and the check box lie outside this rotation and
 * present themselves when clicked.
 */
#include "screens/GgTutorial.h"
#include "screens/ScreenPaint.h"
#include "screens/TutorialLayout.h"

#include "app/SharedGameImages.h"
#include "board/WidgetArt.h"
#include "engine/Effects.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "rules/Profile.h"
#include "rules/Settings.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint8_t EscapeKey = 27;
constexpr int FadeMs = 500;
constexpr int ScreenH = 600;
constexpr int CursorW = 34, CursorH = 40, CursorRise = 3;

struct Line {
    int x, y;
    const char* text;
};
constexpr std::array<Line, 8> Explanations = {{
    {39, 243, "match 3 or more items of same"},
    {57, 263, "kind to gather components"},
    {390, 243, "gather all items from the scroll to win"},
    {411, 263, "but do it before the potion runs out"},
    {40, 540, "for each blue tile under your chain"},
    {90, 560, "you will get 1 magic point"},
    {463, 485, "use magic points to cast spells"},
    {492, 505, "when stuck or need help"},
}};

// The patch saved under the button and restored before each redraw. It begins one pixel left of
// and three above the button's resting place.
constexpr Rect OkArea = {659, 549, 139, 45};
constexpr int OkX = 660, OkY = 552;
constexpr int CheckX = 446, CheckY = 555;

// Both ends are inclusive, so the last column is 797 and the last row 593, the same as OkArea's.
// The area's first column and top row do not count as a hit.
bool insideOk(const Point at) {
    return at.x >= 660 && at.x <= 797 && at.y >= 550 && at.y <= 593;
}
bool insideCheckBox(const Point at) {
    return at.x >= 447 && at.x <= 630 && at.y >= 556 && at.y <= 585;
}

// The rectangles each panel shows.
constexpr Rect MatchingArea = {11, 37, 350, 200};
constexpr Rect PotionArea = {722, 37, 62, 200};
constexpr Rect ScrollArea = {378, 37, 300, 200};
constexpr Rect MagicArea = {11, 334, 414, 200};
constexpr Rect MagicNumberArea = {272, 381, 111, 113};
constexpr Rect SpellGlowArea = {529, 346, 166, 96};

// The pattern must hold exactly one integer conversion. A path longer than 63 characters would be
// cut short by the buffer.
std::string numbered(const char* const pattern, const int n) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, n);
    return path;
}

// The pictures are stored in digit order, so the index is the digit: entry 7 comes from the
// pattern filled in with 7.
PictureList loadDigits(const char* const pattern) {
    PictureList digits;
    for (int i = 0; i < 10; ++i)
        digits.push_back(std::make_unique<Image>(numbered(pattern, i).c_str()));
    return digits;
}

// The staff's top-left corner, above its diagonal, is keyed away.
void keyStaffCorner(Surface& staff) {
    // Row 0 loses 15 pixels, row 1 loses 14 and row 14 just one, which leaves a diagonal edge.
    // Both loops also stop at the picture's own size, so a smaller staff is not written past its
    // end.
    constexpr int Corner = 15;
    staff.setColorKey(0xff00ff, true);
    for (int t = 0; t < Corner && t < staff.h; ++t)
        for (int x = 0; x < Corner - t && x < staff.w; ++x)
            staff.putKeyPixel(x, t);
}

// The shadow goes first and one pixel lower, so the text covers all but its lower edge. Either
// font may be null, as both exist only when the host has a UI font.
void drawPair(const Font* shadow, const Font* text, Surface& screen, const Line& line) {
    if (shadow)
        shadow->drawText(screen, line.x, line.y + 1, line.text);
    if (text)
        text->drawText(screen, line.x, line.y, line.text);
}

} // namespace

// The order matters, because each step paints over the last: background, darkening, panels, then
// the button and the check box, which save what lies beneath them. The fonts must be made before
// the texts and the button that use them. The fade in comes once the page is complete.
GgTutorial::GgTutorial(ScreenHost& host, FrontEnd& frontEnd) : AppState(host), frontEnd(frontEnd) {
    shownPointer = mousePosition;
    frontEnd.setTutorialPending(false);
    if (!host.sharedGameImages().gameScreen)
        loadSharedGameImages(host.sharedGameImages());
    loadSpellBook();
    loadLessonPictures();
    paintBackground();
    loadKinds();
    loadBoardPictures();
    darkenBackground();
    if (const Font* const font = host.uiFont()) {
        textFont = font->recoloured(250, 220, 200);
        shadowFont = font->recoloured(0, 0, 0);
    }
    // Each lesson gets its own copy of the cursor sprite, so playing one leaves the host's cursor
    // and the other copy alone.
    if (const Sprite* const cursor = host.shownCursor()) {
        matchingPointer = std::make_unique<Sprite>(*cursor);
        spellPointer = std::make_unique<Sprite>(*cursor);
    }
    paintPanels();
    paintButtonAndTexts();
    paintCheckBox();
    playMusic("data\\music\\duel_setup_loop.ogg", false);
    host.fadeTransition(false, FadeMs);
    // Present adds at most three rectangles of its own, the cursor and two for a panel, ahead of
    // the overlays. The four spare places cover that; raise the number if a panel ever needs more.
    rects.resize(static_cast<size_t>(ScreenHost::MaxOverlayRects) + 4);
}

GgTutorial::~GgTutorial() = default;

void GgTutorial::loadSpellBook() {
    spellBook = std::make_unique<Image>("data\\sbook\\sbook_open.bmp");
    struct Label {
        const char* path;
        int x, y;
    };
    // The labels are painted into the book picture itself, so whatever draws the book later shows
    // them without further work.
    for (const Label label :
         {Label{"data//sbook//30_l.png", 103, 83}, Label{"data//sbook//30_r.png", 203, 85},
          Label{"data//sbook//slow_l.png", 85, 100}, Label{"data//sbook//slow_r.png", 192, 103}}) {
        const Image picture(label.path);
        drawPicture(&picture, spellBook->surface, label.x, label.y);
    }
}

void GgTutorial::loadLessonPictures() {
    leftGlowPicture = std::make_unique<Image>("data\\sbook\\sp1_glow.bmp");
    rightGlowPicture = std::make_unique<Image>("data\\sbook\\sp2_glow.bmp");
    staff = std::make_unique<Image>("data//gamescreen//staff_1.bmp");
    if (staff->surface)
        keyStaffCorner(*staff->surface);
    magicDigits = loadDigits("data//fonts//mana_font//%d.png");
    requirementDigits = loadDigits("data//fonts//req_font//%d.png");
    underline = std::make_unique<Image>("data\\scroll\\req_underline.png");
    underlineAction = std::make_unique<Image>("data\\scroll\\req_underline_action.png");
    requirementDone = std::make_unique<Image>("data\\scroll\\req_done.png");
    tick = std::make_unique<Image>("data\\scroll\\tick.png");
    potionMain = std::make_unique<Image>("data\\gamescreen\\pm_main.bmp");
    potionTop = std::make_unique<Image>("data\\gamescreen\\pm_tafla.png");
    potionLow = std::make_unique<Image>("data\\gamescreen\\pm_lo.bmp");
}

void GgTutorial::paintBackground() {
    if (Surface* const screen = screenSurface())
        tileScreen(*screen, "data\\duel\\setup_back.bmp");
    mouseUp = std::make_unique<Image>("data\\mouse\\1.bmp", "data\\mouse\\a.bmp");
    mouseDown = std::make_unique<Image>("data\\mouse\\2.bmp", "data\\mouse\\a.bmp");
}

void GgTutorial::loadKinds() {
    for (const char* const name : {"data\\comp\\fiolka_blue", "data\\comp\\sulfur", "data\\comp\\feather",
                                   "data\\comp\\jade", "data\\comp\\eye"})
        loadComponentImages(name);
    buildGlows();
    resetMiniBoard(board1, MiniBoard::Matching);
    resetMiniBoard(board2, MiniBoard::Magic);
}

// Darker toward the top, with a little noise so the bands do not show.
void GgTutorial::darkenBackground() {
    if (Surface* const screen = screenSurface())
        shadeRowsWithGrain(*screen, 0, ScreenH, 350);
}

void GgTutorial::paintPanels() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    const Font* const font = host.uiFont();
    for (int i = 0; i < PanelCount; ++i) {
        const TutorialPanel& panel = TutorialPanels[static_cast<size_t>(i)];
        // The frame is drawn in two passes with the lesson and the dividing line between them, so
        // whatever the second pass paints lies over the lesson's first picture.
        drawFrameBox(*screen, panel.columns, panel.rows, panel.x, panel.y, font, panel.title, panel.tint, 1);
        switch (i) {
        case 0:
            drawMatchingLesson(true);
            break;
        case 1:
            drawGoalLesson(true);
            break;
        case 2:
            drawMagicLesson(true);
            break;
        default:
            drawSpellLesson(true);
            break;
        }
        // Three one-pixel rows, white, grey and black from top to bottom, make the divider look
        // raised.
        fillScreenLine(*screen, panel.lineX, panel.lineY, panel.lineW, 1, 0xFFFFFFFF);
        fillScreenLine(*screen, panel.lineX, panel.lineY + 1, panel.lineW, 1, 0x80808080);
        fillScreenLine(*screen, panel.lineX, panel.lineY + 2, panel.lineW, 1, 0xFF000000);
        drawFrameBox(*screen, panel.columns, panel.rows, panel.x, panel.y, font, panel.title, panel.tint, 2);
    }
}

void GgTutorial::paintButtonAndTexts() {
    Surface* const screen = screenSurface();
    okUnder = std::make_unique<Image>(OkArea.w, OkArea.h, false);
    if (!screen)
        return;
    // The background must be saved before the button is first drawn, since drawOkButton restores
    // this patch each time. Saved later, it would hold the button itself.
    if (okUnder->surface)
        saveUnder(*screen, OkArea.x, OkArea.y, *okUnder->surface);
    drawOkButton(false);
    okDown = 0;
    for (const Line& line : Explanations)
        drawPair(shadowFont.get(), textFont.get(), *screen, line);
}

// The picture keeps the look the box does not show: at first the ticked box over what lies there.
void GgTutorial::paintCheckBox() {
    Surface* const screen = screenSurface();
    const Image unticked("data\\frame\\gui_checkbox_false.bmp", "data\\frame\\gui_checkbox_false_a.bmp");
    const Image tickedBox("data\\frame\\gui_checkbox_true.bmp", "data\\frame\\gui_checkbox_true_a.bmp");
    const int w = unticked.surface ? unticked.surface->w : 0;
    // The extra row is there because the unticked box is drawn one pixel lower than the ticked
    // one. The swapped area has to hold both positions.
    const int h = unticked.surface ? unticked.surface->h + 1 : 0;
    checkBox = std::make_unique<Image>(w, h, false);
    if (!screen)
        return;
    // Taken before the unticked box reaches the screen, so the ticked look rests on plain panel
    // background.
    if (checkBox->surface)
        saveUnder(*screen, CheckX, CheckY, *checkBox->surface);
    drawPicture(&tickedBox, checkBox->surface, 0, 0);
    drawPicture(&unticked, screen, CheckX, CheckY + 1);
    if (textFont) {
        textFont->drawText(*screen, 485, 555, "don't show this");
        textFont->drawText(*screen, 486, 568, "at startup");
    }
    ticked = 0;
}

// Restoring the patch first removes the other look, which sits one pixel away: 660, 552 at rest
// and 661, 553 when pressed. Nothing is presented here; that is left to the callers.
void GgTutorial::drawOkButton(const bool pressed) {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    if (okUnder && okUnder->surface)
        blitAt(*okUnder->surface, *screen, OkArea.x, OkArea.y);
    drawButtonGraphic(*screen, OkX + (pressed ? 1 : 0), OkY + (pressed ? 1 : 0), 2, "OK", host.uiFont(),
                      shadowFont.get());
}

int32_t GgTutorial::cellScreenX(const int row, const int col) const {
    return matchingCellCentreX(row, col) - script.x;
}

int32_t GgTutorial::cellScreenY(const int row, const int col) const {
    return matchingCellCentreY(row, col) - script.y;
}

bool GgTutorial::update(const float timeStep) {
    // While a modal frame handles the update, the lessons stand still.
    if (updateModalFrame(*this, timeStep))
        return true;
    if (matchingPointer)
        matchingPointer->update(timeStep);
    advanceMagicGlow(magic, timeStep);
    updateSpellLesson(spell, timeStep);
    updateMagicLesson(magic, board2, timeStep);
    // The goal and matching lessons draw from the same game generator through this wrapper.
    const TutorialRandom random = [] { return gameRand(); };
    updateGoalLesson(goal, timeStep, random);
    const MatchingUpdate matching = updateMatchingLesson(board1, script, timeStep, random);
    if (matching.pointerStarts && matchingPointer)
        matchingPointer->play(0.02f);
    // Sparkles are handed to the host as overlays, so they are not tied to the matching panel's
    // turn.
    for (const EdgeSparkle& sparkle : matching.sparkles)
        host.spawnSparkle(sparkle.x, sparkle.y, sparkle.dx, sparkle.dy, sparkle.speed);
    return true;
}

// One lesson is repainted per call, which spreads the cost over several frames. Movement keeps its
// speed, since update runs every lesson regardless of turn.
void GgTutorial::draw() {
    if (modalFrame) {
        modalFrame->draw(screenSurface());
        return;
    }
    switch (turn) {
    case 0:
        drawMatchingLesson(false);
        break;
    case 1:
        drawGoalLesson(false);
        break;
    case 2:
        drawMagicLesson(false);
        break;
    default:
        drawSpellLesson(false);
        break;
    }
    host.drawOverlaysAndPresent();
}

void GgTutorial::present() {
    int count = 0;
    // One box covers the cursor's old and new places, so the old picture is wiped as the new one
    // appears. A move from 100, 200 to 110, 190 gives left 100, top 187, right 144 and bottom 240.
    Box cursor{std::min(shownPointer.x, mousePosition.x),
               std::min(shownPointer.y, mousePosition.y) - CursorRise,
               std::max(shownPointer.x, mousePosition.x) + CursorW,
               std::max(shownPointer.y, mousePosition.y) + CursorH};
    cursor.clampToScreen();
    // A box left empty by the clamping is not sent.
    if (cursor.right > cursor.left && cursor.bottom > cursor.top)
        cursor.toRect(rects[static_cast<size_t>(count++)]);
    shownPointer = mousePosition;
    switch (turn) {
    case 0:
        rects[static_cast<size_t>(count++)] = MatchingArea;
        break;
    case 1:
        rects[static_cast<size_t>(count++)] = PotionArea;
        // The scroll is sent only when its timer has passed 1, and the timer restarts here rather
        // than in update, so the wait counts from the last time it was shown.
        if (goal.scrollTimer > 1.0f) {
            rects[static_cast<size_t>(count++)] = ScrollArea;
            goal.scrollTimer = 0.0f;
        }
        break;
    case 2:
        // The flag is cleared only once the area is queued. A change made during another panel's
        // turn therefore waits for this one instead of being lost.
        if (magic.boardChanged) {
            rects[static_cast<size_t>(count++)] = MagicArea;
            magic.boardChanged = 0;
        }
        if (magic.glow != NumberGlow::Idle) {
            rects[static_cast<size_t>(count++)] = MagicNumberArea;
            // Stepped after its rectangle is queued, so the glow's current state is sent before it
            // can move on.
            stepMagicGlow(magic);
        }
        break;
    default:
        rects[static_cast<size_t>(count++)] = SpellGlowArea;
        break;
    }
    // Turn may change only here, after the rectangles are chosen, because draw and present must
    // work on the same panel within a frame.
    turn = (turn + 1) % PanelCount;
    count += host.collectOverlayRects(rects.data() + count);
    presentRects(count, rects.data());
}

// Escape leaves at once, but OK acts on release and only if the pointer is still over it;
// releasing elsewhere just restores the button. After a successful startGame this object no longer
// exists, so nothing here may touch a member once it has been called.
bool GgTutorial::handleEvent(const Event& event) {
    if (event.type == KeyDown && event.key.key == EscapeKey) {
        startGame();
        return true;
    }
    if (event.type == MouseButtonDown) {
        if (insideOk(mousePosition))
            pressOk();
        if (insideCheckBox(mousePosition))
            toggleCheckBox();
        return true;
    }
    if (event.type == MouseButtonUp && okDown) {
        releaseOk();
        if (insideOk(mousePosition))
            startGame();
    }
    return true;
}

void GgTutorial::pressOk() {
    drawOkButton(true);
    okDown = 1;
    host.soundBank().play(host.soundBank().click);
    // Shown directly, because the button's area is not among the rectangles present sends.
    if (const Surface* const screen = screenSurface())
        presentRect(OkArea.x, OkArea.y, OkArea.w, OkArea.h, *screen);
}

void GgTutorial::releaseOk() {
    drawOkButton(false);
    okDown = 0;
    if (const Surface* const screen = screenSurface())
        presentRect(OkArea.x, OkArea.y, OkArea.w, OkArea.h, *screen);
}

void GgTutorial::toggleCheckBox() {
    Surface* const screen = screenSurface();
    Surface* const picture = checkBox ? checkBox->surface : nullptr;
    if (screen && picture && picture->w > 0 && picture->h > 0) {
        const Image shown(picture->w, picture->h, false);
        if (shown.surface) {
            // A three-way swap: the screen goes to a temporary picture, the kept look to the
            // screen, and the temporary picture into the kept one. Each click thus exchanges the
            // two looks, and a second click brings the first back.
            saveUnder(*screen, CheckX, CheckY, *shown.surface);
            blitAt(*picture, *screen, CheckX, CheckY);
            blitAt(*shown.surface, *picture, 0, 0);
        }
        presentRect(CheckX, CheckY, picture->w, picture->h, *screen);
    }
    ticked = ticked ? 0 : 1;
    host.soundBank().play(host.soundBank().tick);
    // The choice is flipped in the profile at each click, without waiting for OK.
    if (Profile* const profile = host.currentProfile())
        profile->tutorialOff = profile->tutorialOff ? 0 : 1;
}

// Answers true when the story level has taken over and this screen is destroyed, false when it
// stays. Without a profile there is no level to start, so it returns before any fade.
bool GgTutorial::startGame() {
    const Profile* const profile = host.currentProfile();
    if (!profile)
        return false;
    SuccessorRequest request{Successor::StoryLevel, {}, 0};
    request.level.stage = profile->stage;
    request.level.level = profile->level;
    request.level.difficulty = profile->difficulty;
    // Local references are taken because a successful changeScreen destroys this object. The
    // request is captured by value and the front end by reference, so the builder does not depend
    // on this screen's members.
    ScreenHost& owner = host;
    FrontEnd& leadsTo = frontEnd;
    owner.fadeTransition(true, FadeMs);
    if (owner.changeScreen(
            [request, &leadsTo](ScreenHost& next) { return leadsTo.buildSuccessor(next, request); }))
        return true; // this screen is gone
    // The successor could not be put in place, so the fade out is undone and the tutorial carries
    // on.
    owner.fadeTransition(false, FadeMs);
    return false;
}
