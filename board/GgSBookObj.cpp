/*
 * Plays a book that turns its pages open, fades in its price labels, then lets two spells glow and
 * be cast, until it turns shut again. The state steers all of it: open and close load a picture
 * and wait, finishAnimation starts the turning, and drawOverlay moves on to the next state when
 * the pages or the fade run out. One timer serves in turn as page time, label opacity and sparkle
 * interval, so it has to be set before its use changes. What must survive later restores is
 * painted into the scene as well as onto the screen.
 */
#include "board/GgSBookObj.h"
#include "app/SharedGameImages.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"

#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "board/GgMBallObj.h"
#include "board/WidgetArt.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PagesX = 468, PagesY = 389, PagesW = 257, PagesH = 204;
constexpr float PageSeconds = 0.05f;
constexpr int PageCount = 24;
constexpr uint8_t KeyS = 83, KeyR = 82;

struct GlowPlace {
    int x, y;
};
constexpr std::array<GlowPlace, 2> GlowPlaces = {{{519, 454}, {607, 455}}};

// One speed's picture name with its places on the left page, for swap, and on the right page, for
// reshuffle.
struct SpeedLabel {
    const char* name;
    GlowPlace left, right;
};
constexpr std::array<SpeedLabel, 4> SpeedLabels = {{
    {"slow", {561, 543}, {668, 546}},
    {"normal", {545, 545}, {654, 547}},
    {"fast", {567, 544}, {670, 547}},
    {"fastest", {549, 545}, {656, 549}},
}};
constexpr std::array<const char*, 4> CostNames = {"30", "28", "26", "25"};

// The result indexes tables of four entries, so a level outside 0 to 3 is pulled to the nearer
// end: 7 reads as 3.
int topLevel(const int level) {
    return std::clamp(level, 0, 3);
}

// Name and side form the file name: slow and l give data//sbook//slow_l.png.
PriceLabel labelAt(const char* const name, const char* const side, const int x, const int y) {
    char path[64];
    std::snprintf(path, sizeof path, "data//sbook//%s_%s.png", name, side);
    return {std::make_unique<Image>(path), x, y};
}

// The result is null when the slot holds nothing or another kind of widget, so callers test it.
GgMBallObj* staffOf(GgGame& game) {
    return dynamic_cast<GgMBallObj*>(game.object(SlotMagicStaff));
}

} // namespace

std::array<PriceLabel, 4> loadPriceLabels(const int swapCost, const int swapSpeed, const int reshuffleCost,
                                          const int reshuffleSpeed) {
    const SpeedLabel& left = SpeedLabels[topLevel(swapSpeed)];
    const SpeedLabel& right = SpeedLabels[topLevel(reshuffleSpeed)];
    return {labelAt(CostNames[topLevel(swapCost)], "l", 579, 526),
            labelAt(left.name, "l", left.left.x, left.left.y),
            labelAt(CostNames[topLevel(reshuffleCost)], "r", 679, 528),
            labelAt(right.name, "r", right.right.x, right.right.y)};
}

// The profile is only read: a duel's book shows the top level without touching it.
GgSBookObj::GgSBookObj(GgGame& game, const bool duel) : game(game) {
    glows[0] = std::make_unique<Image>("data//sbook//sp1_glow.bmp");
    glows[1] = std::make_unique<Image>("data//sbook//sp2_glow.bmp");
    // Without a profile the labels show level 0; in a duel they show level 3, whatever the profile
    // holds.
    const Profile* const profile = game.host.settings().current();
    if (duel || !profile)
        prices = duel ? loadPriceLabels(3, 3, 3, 3) : loadPriceLabels(0, 0, 0, 0);
    else
        prices = loadPriceLabels(profile->swapCostLevel, profile->swapSpeedLevel, profile->reshuffleCostLevel,
                                 profile->reshuffleSpeedLevel);
    SoundBank& sounds = game.host.soundBank();
    pageSound = sounds.acquire("data\\sounds\\sbook1.ogg");
    closingSound = sounds.acquire("data\\sounds\\sbook2.ogg");
    hoverSound = sounds.acquire("data\\sounds\\spell_hoov.ogg");
}

GgSBookObj::~GgSBookObj() {
    SoundBank& sounds = game.host.soundBank();
    sounds.release(pageSound);
    sounds.release(closingSound);
    sounds.release(hoverSound);
}

void GgSBookObj::open() {
    if (state != SpellBookState::Closed)
        return;
    // The page is stepped before it is drawn, so -1 makes page 0 the first one.
    page = -1;
    // Far above a page's time, so the first page comes on the first frame drawn after
    // finishAnimation; drawPage then drops the excess.
    timer = 100.0f;
    state = SpellBookState::WaitingToOpen;
    bookPicture = std::make_unique<Image>("data//sbook//sbook_open.bmp");
    if (GgMBallObj* const staff = staffOf(game))
        staff->startFadeIn(4.0f);
}

void GgSBookObj::close() {
    if (state != SpellBookState::Open)
        return;
    timer = 100.0f;
    state = SpellBookState::WaitingToClose;
    // One past the last page: closing steps down before drawing and so begins with page 23.
    page = PageCount;
    bookPicture = std::make_unique<Image>("data//sbook//sbook_closed.bmp");
    if (GgMBallObj* const staff = staffOf(game))
        staff->startFadeIn(0.6f);
}

// The only way out of the two waiting states: update and both drawing passes do nothing there, so
// the book stands still until this call. In other states the call has no effect.
void GgSBookObj::finishAnimation() {
    if (state != SpellBookState::WaitingToOpen && state != SpellBookState::WaitingToClose)
        return;
    game.host.soundBank().play(pageSound);
    state = state == SpellBookState::WaitingToOpen ? SpellBookState::Opening : SpellBookState::Closing;
}

void GgSBookObj::markCast(const int spell) {
    // The mask keeps the index at 0 or 1.
    castMark[spell & 1] = 1;
    // In the open book this puts the first sparkle about 0.1 second after the cast. The timer is
    // shared, so during page turning or the price fade the same reset would restart that step.
    timer = 0.0f;
}

void GgSBookObj::clearCast() {
    castMark = {0, 0};
}

void GgSBookObj::update(const float timeStep) {
    switch (state) {
    case SpellBookState::Opening:
    case SpellBookState::Closing:
        timer += timeStep;
        break;
    case SpellBookState::ShowingPrices:
        // Full opacity is reached at 1, after about 1 / 2.1 = 0.48 seconds.
        timer += 2.1f * timeStep;
        break;
    case SpellBookState::Open:
        updateOpen(timeStep);
        break;
    default:
        break;
    }
}

// The spell being cast, Swap first, or -1.
int GgSBookObj::castSpellShown() const {
    for (int spell = 0; spell < 2; ++spell)
        if (castMark[spell])
            return spell;
    return -1;
}

// At 6 per second a dark glow is full after a sixth of a second. A glow already full is not marked
// here, as its picture would not change.
void GgSBookObj::raiseGlow(const int spell, const float timeStep) {
    if (glow[spell] < 1.0f) {
        glow[spell] = std::min(glow[spell] + 6.0f * timeStep, 1.0f);
        glowDirty[spell] = 1;
    }
}

// The spell being cast glows at full and sparkles; otherwise the hovered page glows while spells can
// be cast, and every other glow fades.
void GgSBookObj::updateOpen(const float timeStep) {
    const int cast = castSpellShown();
    if (cast >= 0) {
        raiseGlow(cast, timeStep);
        if (glow[cast] >= 1.0f)
            glowDirty[0] = 1;
        timer += timeStep;
        // The interval only runs while a spell is marked as cast, and one frame adds at most one
        // sparkle.
        if (timer > 0.1f) {
            spawnCastSparkle(cast);
            timer = 0.0f;
        }
    }
    for (int spell = 0; spell < 2; ++spell) {
        if (spell == cast)
            continue;
        // hovered counts pages from 1 and spell counts from 0. A running cast holds back the hover
        // glow of the other page too.
        if (hovered == spell + 1 && enabled && cast < 0) {
            raiseGlow(spell, timeStep);
        } else if (glow[spell] > 0.0f || !enabled) {
            // The fade runs at 2 per second, so a full glow takes half a second to go, three times
            // as long as it takes to rise.
            glow[spell] = std::max(glow[spell] - 2.0f * timeStep, 0.0f);
            glowDirty[spell] = 1;
        }
    }
    // Pushed ahead of the overlay, so the scene is back under the glow and the new opacity does
    // not add to the old one. The marks stay set, because drawOverlay needs them to know what to
    // draw and clears them itself.
    for (int spell = 0; spell < 2; ++spell)
        if (glowDirty[spell])
            game.dirtyRects.push(GlowPlaces[spell].x, GlowPlaces[spell].y, pictureWidth(glows[spell].get()),
                                 pictureHeight(glows[spell].get()));
}

void GgSBookObj::spawnCastSparkle(const int spell) {
    // Taking the numbers into variables fixes their order; C++ leaves the order in which call
    // arguments are evaluated open.
    const int r1 = game.chance(), r2 = game.chance(), r3 = game.chance(), r4 = game.chance();
    // For non-negative numbers the left page sparkles at x 517 to 591 and y 450 to 490, the right
    // page at x 602 to 677 and y 454 to 491.
    const int x = spell == 0 ? 517 + r4 % 75 : 602 + r4 % 76;
    const int y = spell == 0 ? 450 + r3 % 41 : 454 + r3 % 38;
    game.host.spawnSparkle(x, y, r2 % 10 - 5, r1 % 10 - 5, 1.0f);
}

void GgSBookObj::drawScene() {
    if (state != SpellBookState::ShowingPrices)
        return;
    // The fade draws half-transparent labels again on each frame; without restoring their places
    // from the scene first, the layers would pile up and the labels would turn solid too early.
    for (const PriceLabel& label : prices)
        game.dirtyRects.push(label.x, label.y, pictureWidth(label.picture.get()),
                             pictureHeight(label.picture.get()));
}

void GgSBookObj::drawOverlay() {
    switch (state) {
    case SpellBookState::Opening:
        drawOpening();
        break;
    case SpellBookState::Closing:
        drawClosing();
        break;
    case SpellBookState::ShowingPrices:
        drawPrices();
        break;
    case SpellBookState::Open:
        for (int spell = 0; spell < 2; ++spell)
            if (glowDirty[spell]) {
                drawPictureFaded(glows[spell].get(), screenSurface(), GlowPlaces[spell].x,
                                 GlowPlaces[spell].y, static_cast<int>(glow[spell] * 255.0f));
                drawPricesOverGlow(spell);
                glowDirty[spell] = 0;
            }
        break;
    default:
        break;
    }
}

void GgSBookObj::drawPage(const int index) {
    // Expects an index from 0 to 23, which both callers see to.
    const Image* const picture = game.host.sharedGameImages().spellBookPages[index].get();
    drawPicturePartBesideBoard(picture, 0, 1, PagesW, PagesH, screenSurface(), PagesX, PagesY);
    game.dirtyRects.push(PagesX, PagesY - 1, PagesW, PagesH + 1);
    // What the frame ran past the page's time counts towards the next page, so the pages keep their pace
    // at any frame length; more than a page's worth (the first page's, a stalled frame's) is not carried.
    const float over = timer - PageSeconds;
    // At 0.07 seconds the 0.02 left over is kept; at 0.12 the 0.07 left over is longer than a page
    // and is dropped.
    timer = over < PageSeconds ? over : 0.0f;
}

// Once the last page has turned, the open book stays in the scene and the staff opens.
void GgSBookObj::drawOpening() {
    if (timer <= PageSeconds)
        return;
    // One frame turns at most one page, so slow frames lengthen the animation instead of skipping
    // pages.
    ++page;
    if (page < PageCount) {
        drawPage(page);
        return;
    }
    Surface* const screen = screenSurface();
    drawPictureBesideBoard(bookPicture.get(), screen, 476, 444);
    // Copied only after the book is on the screen, so the scene takes it together with the
    // surroundings the last page left there.
    copyAreaBesideBoard(screen, game.scene ? game.scene->surface : nullptr, PagesX, PagesY, PagesW, PagesH);
    game.dirtyRects.push(476, 444, 240, 149);
    if (GgMBallObj* const staff = staffOf(game))
        staff->openStaff();
    state = SpellBookState::ShowingPrices;
    bookPicture.reset();
    // From here the timer is the labels' opacity, which starts at nothing.
    timer = 0.0f;
}

void GgSBookObj::drawClosing() {
    if (timer <= PageSeconds)
        return;
    --page;
    if (page >= 0) {
        drawPage(page);
        // The count runs down to 0, so this is the last page but one.
        if (page == 1)
            game.host.soundBank().play(closingSound);
        return;
    }
    drawPictureBesideBoard(bookPicture.get(), screenSurface(), 532, 423);
    // The scene still holds the open book from drawOpening; without this the next restore of the
    // area would bring it back.
    drawPictureBesideBoard(bookPicture.get(), game.scene ? game.scene->surface : nullptr, 532, 423);
    game.dirtyRects.push(532, 423, 139, 169);
    if (GgMBallObj* const staff = staffOf(game))
        staff->closeStaff();
    state = SpellBookState::Closed;
    bookPicture.reset();
    timer = 0.0f;
}

void GgSBookObj::drawPrices() {
    const bool shown = timer > 1.0f;
    if (shown) {
        // Capped before it is used as an opacity, so the last step draws at 255 and not above.
        timer = 1.0f;
        glow = {0.0f, 0.0f};
        state = SpellBookState::Open;
        // Motion events are ignored until the book is open, so a pointer already resting on a page
        // has to be looked up here.
        hovered = spellAt(mousePosition.x, mousePosition.y);
    }
    for (const PriceLabel& label : prices) {
        drawPictureFaded(label.picture.get(), screenSurface(), label.x, label.y,
                         static_cast<int>(timer * 255.0f));
        // Fully shown, the prices join the open book in the scene, so the glows' restores keep them.
        if (shown)
            drawPictureFaded(label.picture.get(), game.scene ? game.scene->surface : nullptr, label.x,
                             label.y, 255);
    }
}

// The Swap glow's picture reaches over its page's price: the labels it touches go back on top of it.
void GgSBookObj::drawPricesOverGlow(const int spell) {
    const Image* const glowPicture = glows[spell].get();
    const GlowPlace at = GlowPlaces[spell];
    const Rect glowArea = makeRect(at.x, at.y, pictureWidth(glowPicture), pictureHeight(glowPicture));
    // All four labels are tested against the glow by their picture rectangles, so moving a label
    // or a glow needs no change here.
    for (const PriceLabel& label : prices) {
        const Rect labelArea =
            makeRect(label.x, label.y, pictureWidth(label.picture.get()), pictureHeight(label.picture.get()));
        Rect common;
        if (intersectRects(glowArea, labelArea, common))
            drawPictureFaded(label.picture.get(), screenSurface(), label.x, label.y, 255);
    }
}

// The edges belong to the pages, and the strip from x 597 to 600 between them belongs to neither.
uint8_t GgSBookObj::spellAt(const int x, const int y) const {
    if (x >= 510 && x <= 596 && y >= 453 && y <= 558)
        return SwapPage;
    if (x >= 601 && x <= 689 && y >= 456 && y <= 558)
        return ReshufflePage;
    return NoSpell;
}

// The motion's own place: the shared pointer position takes it on only after the screen has handled it.
void GgSBookObj::handleMotion(const int x, const int y) {
    const uint8_t now = spellAt(x, y);
    // Sounds once on entering a page, also when the pointer jumps from one page to the other.
    // hovered is kept up even while casting is disabled, so the right page glows as soon as it is
    // enabled again.
    if (now != hovered && now != NoSpell && enabled)
        game.host.soundBank().play(hoverSound);
    hovered = now;
}

bool GgSBookObj::handleEvent(const Event& event) {
    if (state != SpellBookState::Open)
        return false;
    switch (event.type) {
    case KeyDown:
        // The keys cast wherever the pointer is, and the event is still reported as not consumed.
        if (enabled && event.key.key == KeyS)
            game.castSpell(0);
        else if (enabled && event.key.key == KeyR)
            game.castSpell(1);
        return false;
    case MouseMotion:
        handleMotion(event.motion.x, event.motion.y);
        return false;
    case MouseButtonDown:
        // The click goes by the page found at the last motion, not by its own position. Only a
        // click that leads to castSpell is consumed.
        if (event.button.button != ButtonLeft || hovered == NoSpell || !enabled)
            return false;
        game.castSpell(hovered - 1);
        return true;
    default:
        return false;
    }
}
