/*
 * Draws the pointers and the number label straight onto the back buffer and removes them again
 * after the present. For each present the App calls save, draw and restore with the same
 * CursorPlaces, so every box goes back exactly where it was taken from. The arrow and the wand sit
 * in two slots that can be exchanged, and the PairPaws cursors are recoloured copies of the arrow.
 * The collecting of rectangles is separate: it pairs each box's previous position with its present
 * one and then moves the previous one on.
 */
#include "app/Cursors.h"

#include "app/App.h"
#include "app/OverlayArea.h"
#include "engine/Effects.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int HotSpotY = 3;
constexpr float ClickFrameSeconds = 0.02f;
constexpr int ArrowFrames = 10;
// PairPaws boxes reach from 3 above the marked point to 40 below it.
constexpr int PairPawsBoxHeight = Cursors::Height + HotSpotY;

// A hidden cursor matches neither case and draws nothing, in step with save and restore, which
// skip it too.
void drawCursor(const Sprite& sprite, const CursorDrawMode mode, Surface& screen, const Point& at) {
    if (mode == CursorDrawMode::Normal)
        sprite.draw(screen, at.x, at.y - HotSpotY);
    else if (mode == CursorDrawMode::HalfAlpha)
        sprite.drawHalfAlpha(screen, at.x, at.y - HotSpotY);
}

// The label's box keeps a quarter of the brightness under it, so the number stands out.
void darkenBox(Surface& screen, const int left, const int top) {
    Rect box;
    if (screen.format.bytesPerPixel != 4 ||
        !screenRect(left, top, Cursors::LabelWidth, Cursors::LabelHeight, box))
        return;
    const int right = std::min<int>(box.x + box.w, screen.w), bottom = std::min<int>(box.y + box.h, screen.h);
    for (int y = box.y; y < bottom; ++y) {
        uint8_t* p = screen.row(y) + static_cast<size_t>(box.x) * 4;
        for (int x = box.x; x < right; ++x, p += 4) {
            // Only the first three bytes of a pixel are reduced, so 200 becomes 50; the fourth
            // keeps its value.
            p[0] /= 4;
            p[1] /= 4;
            p[2] /= 4;
        }
    }
}

// Narrow numbers are moved in so they sit in the middle of the box.
int labelTextX(const CounterLabel& counter) {
    if (counter.value < 10)
        return counter.x + 20;
    if (counter.value < 100)
        return counter.x + 15;
    return counter.x + 9;
}

} // namespace

// The animation pointer is taken from the member, which is declared earlier and so already holds
// the sprite; the parameter has been moved from by then. Swapping exchanges only the owners, so
// the pointer goes on naming the arrow in either slot.
Cursors::Cursors(std::unique_ptr<Sprite> arrow, std::unique_ptr<Sprite> wandCursor)
    : cursor(std::move(arrow)), wand(std::move(wandCursor)), animation(cursor.get()),
      saveUnder(std::make_unique<Image>(Width, Height, false)),
      labelSaveUnder(std::make_unique<Image>(LabelWidth, LabelHeight, false)) {}

std::unique_ptr<Cursors> Cursors::load() {
    return std::make_unique<Cursors>(std::make_unique<Sprite>(ArrowFrames, "data\\cursor_anim.bmp", Width,
                                                              Height, "data\\cursor_anim_a.bmp"),
                                     std::make_unique<Sprite>(1, "data\\wand_cursor.png", 28, 38));
}

void Cursors::swap() {
    std::swap(cursor, wand);
}

void Cursors::createPairPaws() {
    destroyPairPaws();
    // Taken from the arrow even while the wand is shown. Without its picture there are no PairPaws
    // cursors, and hasPairPaws answers false.
    Surface* const arrow = animation->image();
    if (!arrow)
        return;
    for (int i = 0; i < 2; ++i) {
        PairPawsCursor& paws = pairPawsCursors[i];
        // Each cursor gets its own copy of the pixels, because the recolouring below works in
        // place and would otherwise change the arrow itself.
        paws.picture = std::make_unique<Image>(convertSurface(*arrow, arrow->format, arrow->flags));
        if (!paws.picture->surface)
            continue;
        if (i == 0)
            greyOutBright(*paws.picture->surface);
        else
            frostSurface(*paws.picture->surface);
        paws.sprite = std::make_unique<Sprite>(animation->frameCount, *paws.picture, animation->frameWidth,
                                               animation->frameHeight);
        paws.saveUnder = std::make_unique<Image>(Width, Height, false);
    }
}

void Cursors::destroyPairPaws() {
    for (PairPawsCursor& paws : pairPawsCursors) {
        paws.sprite.reset();
        paws.picture.reset();
        paws.saveUnder.reset();
    }
}

void Cursors::startClickAnimation() {
    cursor->play(ClickFrameSeconds);
}

void Cursors::update(const float t) {
    // Only the shown slot gets time; a sprite in the other slot stands still until it is swapped
    // back.
    cursor->update(t);
    if (!hasPairPaws())
        return;
    for (PairPawsCursor& paws : pairPawsCursors) {
        if (paws.sprite)
            paws.sprite->update(t);
    }
}

// All copies are taken before draw touches the screen, so overlapping boxes each hold the picture
// without any cursor. The conditions here must match those in restore, or a box would be put back
// from an old copy or left on the screen.
void Cursors::save(Surface& screen, const CursorPlaces& places) {
    const CounterLabel& counter = places.counter;
    if (counter.value > 0)
        saveArea(screen, counter.x, counter.y, LabelWidth, LabelHeight, *labelSaveUnder->surface, 0);
    if (places.modes[0] != CursorDrawMode::Hidden)
        saveArea(screen, places.pointer.x, places.pointer.y - HotSpotY, Width, Height, *saveUnder->surface,
                 0);
    if (!hasPairPaws())
        return;
    for (int i = 0; i < 2; ++i) {
        const PairPawsCursor& paws = pairPawsCursors[i];
        if (paws.sprite && places.modes[i + 1] != CursorDrawMode::Hidden)
            saveArea(screen, places.pairPaws[i].x, places.pairPaws[i].y - HotSpotY, Width, Height,
                     *paws.saveUnder->surface, 0);
    }
}

void Cursors::draw(Surface& screen, const CursorPlaces& places, const Font* const font) {
    const CounterLabel& counter = places.counter;
    if (counter.value > 0) {
        darkenBox(screen, counter.x, counter.y);
        if (font)
            font->drawFormatted(screen, labelTextX(counter), counter.y - 1, "%d", counter.value);
    }
    // The saved area is always 34 by 40, whatever is drawn here, so a picture shown instead of the
    // cursor must fit that size to be removed completely.
    drawCursor(instead ? *instead : *cursor, places.modes[0], screen, places.pointer);
    if (!hasPairPaws())
        return;
    for (int i = 0; i < 2; ++i) {
        if (pairPawsCursors[i].sprite)
            drawCursor(*pairPawsCursors[i].sprite, places.modes[i + 1], screen, places.pairPaws[i]);
    }
}

void Cursors::restore(Surface& screen, const CursorPlaces& places) {
    for (int i = 0; i < 2 && hasPairPaws(); ++i) {
        const PairPawsCursor& paws = pairPawsCursors[i];
        if (paws.sprite && places.modes[i + 1] != CursorDrawMode::Hidden)
            restoreArea(*paws.saveUnder->surface, 0, Width, Height, screen, places.pairPaws[i].x,
                        places.pairPaws[i].y - HotSpotY);
    }
    if (places.modes[0] != CursorDrawMode::Hidden)
        restoreArea(*saveUnder->surface, 0, Width, Height, screen, places.pointer.x,
                    places.pointer.y - HotSpotY);
    const CounterLabel& counter = places.counter;
    if (counter.value > 0)
        restoreArea(*labelSaveUnder->surface, 0, LabelWidth, LabelHeight, screen, counter.x, counter.y);
}

// Although const, this changes the caller's state: the previous positions move on, so a second
// call for the same present would no longer cover the places just left. A label that went from x
// 100 to 110 needs a box from 100 to 160, which covers both the old and the new place. The array
// needs room for MaxRects entries.
int Cursors::collectRects(Rect* const place, CounterLabel& counter, const Point* const pairPaws,
                          Point* const pairPawsPrevious) const {
    int written = 0;
    if (counter.value != 0) {
        if (unionOfBoxes(counter.previousX, counter.previousY, counter.x, counter.y, LabelWidth, LabelHeight,
                         place[written]))
            ++written;
        counter.previousX = counter.x;
        counter.previousY = counter.y;
        // The box of a label being erased has now been listed, so the value can drop to 0 and
        // later calls skip it.
        if (counter.value == -1)
            counter.value = 0;
    }
    if (!hasPairPaws())
        return written;
    for (int i = 0; i < 2; ++i) {
        if (unionOfBoxes(pairPawsPrevious[i].x, pairPawsPrevious[i].y - HotSpotY, pairPaws[i].x,
                         pairPaws[i].y - HotSpotY, Width, PairPawsBoxHeight, place[written]))
            ++written;
        pairPawsPrevious[i] = pairPaws[i];
    }
    return written;
}
