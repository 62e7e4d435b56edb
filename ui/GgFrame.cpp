/*
 * Runs a modal dialog: it paints a box over a dimmed copy of the screen, fades it in and out,
 * routes events to its controls or to one child dialog, and presents the changed rectangles.
 * update advances the fade and leaves a pending state at its end; render shows the final picture
 * and completes the change to open or finished, so both must keep being called. handleEvent
 * answers false when the dialog should close, and for a child the parent then starts the closing
 * fade. Recoloured fonts and the border and button pictures are shared between frames through
 * file-level variables.
 */
#include "ui/GgFrame.h"

#include "app/AppState.h"
#include "app/Cursors.h"
#include "app/OverlayArea.h"
#include "app/ScreenHost.h"
#include "engine/Effects.h"
#include "engine/FadingText.h"
#include "engine/Font.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "ui/GgControl.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int ScreenW = 800, ScreenH = 600;
constexpr uint8_t EscapeKey = 27;
constexpr int FadingTextCapacity = 16;

// The grey and gold fonts of every frame, made from the first frame's font while none exists; the
// two move together and go with the last frame.
struct SharedFonts {
    std::unique_ptr<Font> grey, gold;
    int references = 0;
};
SharedFonts sharedFonts;

// The count rises for a null font too, because the frame's destructor releases without asking.
void acquireSharedFonts(const Font* font) {
    if (sharedFonts.references++ > 0 || !font)
        return;
    sharedFonts.grey = font->recoloured(190, 190, 190);
    sharedFonts.gold = font->recoloured(244, 206, 131);
}

void releaseSharedFonts() {
    if (--sharedFonts.references > 0)
        return;
    sharedFonts = {};
}

struct Decorations {
    std::array<std::unique_ptr<Image>, 4> corners, sides;
    std::array<std::unique_ptr<Image>, 3> buttonPieces;
};
std::unique_ptr<Decorations> decorations;

std::unique_ptr<Image> loadMasked(const char* pattern, const int index) {
    // The pattern takes the number and then a suffix: index 2 gives FrameCorner2.bmp for the
    // colours and FrameCorner2_a.bmp for the mask.
    char colour[64], mask[64];
    std::snprintf(colour, sizeof colour, pattern, index, "");
    std::snprintf(mask, sizeof mask, pattern, index, "_a");
    return std::make_unique<Image>(colour, mask);
}

// Lays the texture from (fromX, fromY) over a width x height area, seen only through the clip.
void tileTexture(Surface& target, Surface& texture, const Rect& clip, const int fromX, const int fromY,
                 const int width, const int height) {
    // A texture without width or height would keep the loops below from ever advancing.
    if (texture.w <= 0 || texture.h <= 0)
        return;
    // The last tiles may reach past the area, so the clip cuts them; it is lifted afterwards, or
    // later drawing on this surface would be cut too.
    target.setClipRect(&clip);
    for (int ty = fromY; ty < fromY + height; ty += texture.h) {
        for (int tx = fromX; tx < fromX + width; tx += texture.w)
            blitAt(texture, target, tx, ty);
    }
    target.setClipRect(nullptr);
}

int boxWidth(const int columns) {
    return columns * GgFrame::ColumnWidth + 119;
}

int boxHeight(const int rows) {
    return rows * GgFrame::RowHeight + 138;
}

void paintBackground(Surface& target, const int x, const int y, const int w, const int h,
                     const int32_t tint) {
    const Image texture("data\\frame\\frame_back.bmp");
    if (!texture.surface)
        return;
    // A tint of 0 or less, such as the -1 of the default constructor, leaves the texture's colours
    // alone.
    if (tint > 0)
        shiftHue(*texture.surface, tint);
    const int width = w - 20, height = h - 27;
    tileTexture(target, *texture.surface, makeRect(x + 36, y + 51, width, height), x + 36, y + 51, width,
                height);
}

void paintBorder(Surface& target, const int columns, const int rows, const int x, const int y,
                 const Font* font, const char* title) {
    const int w = boxWidth(columns), h = boxHeight(rows);
    if (decorations) {
        // Corners run clockwise from the top left; the sides below are top, right, bottom and left
        // by index.
        const std::array<std::array<int, 2>, 4> cornerPlaces = {
            {{x + 26, y + 41}, {x + w - 35, y + 41}, {x + w - 35, y + h - 21}, {x + 26, y + h - 21}}};
        for (size_t i = 0; i < cornerPlaces.size(); ++i)
            drawPicture(decorations->corners[i].get(), target, cornerPlaces[i][0], cornerPlaces[i][1]);
        for (int i = 0; i < columns; ++i) {
            drawPicture(decorations->sides[0].get(), target, x + 84 + 64 * i, y + 41);
            drawPicture(decorations->sides[2].get(), target, x + 84 + 64 * i, y + h + 15);
        }
        for (int j = 0; j < rows; ++j) {
            drawPicture(decorations->sides[1].get(), target, x + w + 6, y + 117 + 55 * j);
            drawPicture(decorations->sides[3].get(), target, x + 26, y + 117 + 55 * j);
        }
    }
    if (font && title)
        font->drawText(target, x + 88 + (columns * GgFrame::ColumnWidth - font->textWidth(title)) / 2, y + 50,
                       title);
}

std::unique_ptr<Image> copyOfScreen(Surface* screen) {
    auto copy = std::make_unique<Image>(ScreenW, ScreenH, false);
    if (screen && copy->surface)
        saveArea(*screen, 0, 0, ScreenW, ScreenH, *copy->surface, 0);
    return copy;
}

void presentWholeScreen() {
    if (const Surface* const screen = screenSurface())
        presentRect(0, 0, ScreenW, ScreenH, *screen);
}

int centredTextX(const Font* font, const int left, const int width, const char* text) {
    return left + (width - (font ? font->textWidth(text) : 0)) / 2;
}

} // namespace

GgFrame::GgFrame(const int32_t tint, const int rows, const int columns, Display* const display,
                 const Font* const font, const char* const title, const Sprite* const cursor)
    : title(title), tint(tint), lastX(mousePosition.x), lastY(mousePosition.y), display(display), font(font),
      cursor(cursor), cursorSaveUnder(std::make_unique<Image>(Cursors::Width, Cursors::Height, false)),
      columns(columns), rows(rows) {
    const int titleWidth = font && title ? font->textWidth(title) : 0;
    // A long title widens the box: on a frame of 2 columns, a title 4.5 columns wide gives 4 + 1 =
    // 5. From here the member holds the right count and the parameter of the same name does not.
    if (titleWidth > (columns + 1) * ColumnWidth)
        this->columns = titleWidth / ColumnWidth + 1;
    w = boxWidth(this->columns);
    h = boxHeight(rows);
    const int displayW = display ? display->width : ScreenW, displayH = display ? display->height : ScreenH;
    // The border begins 26 right of x and 41 below y, so both are taken off to centre the visible
    // box: on a display 800 wide with w 300, x is 224 and the border starts at 250.
    x = displayW / 2 - w / 2 - 26;
    y = displayH / 2 - h / 2 - 41;
    Surface* const back = screenSurface();
    // Two full copies: background stays as the screen was, for the fades to show underneath, while
    // frame is dimmed and gets the box painted on it.
    background = copyOfScreen(back);
    frame = copyOfScreen(back);
    if (frame->surface)
        dimForDialog(*frame->surface);
    acquireSharedFonts(font);
    paintDecorations();
    startTransition(OpenSeconds, true);
}

GgFrame::GgFrame(ScreenHost& host, const int32_t tint, const int rows, const int columns,
                 const char* const title)
    : GgFrame(tint, rows, columns, host.display(), host.uiFont(), title, host.shownCursor()) {
    // Set only after the delegated constructor has run, so nothing called from there can use the
    // host.
    this->host = &host;
}

GgFrame::GgFrame() : GgFrame(-1, 0, 0, nullptr, nullptr, "", nullptr) {}

// Controls go while host is still set, since a control's destructor may use it, as GgCTrophy does
// to release its sound. The listener hears last, when controls, pictures and child are gone.
GgFrame::~GgFrame() {
    if (host)
        host->clearSparkles();
    releaseSharedFonts();
    controls.clear();
    frame.reset();
    background.reset();
    cursorSaveUnder.reset();
    child.reset();
    if (listener)
        listener->onFrameClosed(title);
}

const Font* GgFrame::greyFont() {
    return sharedFonts.grey.get();
}

const Font* GgFrame::goldFont() {
    return sharedFonts.gold.get();
}

const Font* GgFrame::fontOf(const FrameFont kind) const {
    switch (kind) {
    case FrameFont::Gold:
        return goldFont();
    case FrameFont::Grey:
        return greyFont();
    case FrameFont::Frame:
        break;
    }
    return font;
}

void GgFrame::playSound(const UiSound sound) const {
    if (!host)
        return;
    SoundBank& bank = host->soundBank();
    // The order must match the values of UiSound, which index this array.
    const int32_t handles[] = {bank.click, bank.fade, bank.tick, bank.error};
    bank.play(handles[static_cast<int>(sound)]);
}

void GgFrame::startTransition(const float seconds, const bool opening) {
    // A fade can start only from the open state, so a second request during a fade, or after the
    // end, changes nothing.
    if (state != FrameOpen)
        return;
    transitionDuration = seconds;
    // Starts far below zero so that the first counted update, even after a long pause, lands on 0:
    // -100 + 0.5 is raised to 0, and the fade runs from the next step.
    transitionElapsed = -100.0f;
    state = opening ? FrameOpening : FrameClosing;
}

void GgFrame::attachListener(AppState* const screen) {
    listener = screen;
    if (listener)
        listener->onFrameOpened();
}

void GgFrame::addControl(std::unique_ptr<GgControl> control) {
    // Inserted at the front, so the control added last is asked first, drawn first and found first
    // among equal ids.
    if (control)
        controls.insert(controls.begin(), std::move(control));
}

GgControl* GgFrame::findControl(const int id) const {
    for (const std::unique_ptr<GgControl>& control : controls) {
        if (control->id == id)
            return control.get();
    }
    return nullptr;
}

bool GgFrame::passEventToChild(const Event& event) {
    if (!child || child->isFinished())
        return false;
    // The child's false is its wish to close; the event still counts as taken, so nothing reaches
    // this frame while the child is up, its fade included.
    if (!child->handleEvent(event))
        child->startTransition(ChildCloseSeconds, false);
    return true;
}

bool GgFrame::updateChild(const float timeStep) {
    if (!child)
        return false;
    if (!child->isFinished())
        child->update(timeStep);
    if (!child->isFinished())
        return true;
    // A child is marked finished in its own render and freed here on a later update; returning
    // false lets this frame go on in the same update.
    child.reset();
    return false;
}

void GgFrame::openChild(std::unique_ptr<GgFrame> opened) {
    child = std::move(opened);
}

void GgFrame::cancelInput() {
    if (child)
        child->cancelInput();
    for (const std::unique_ptr<GgControl>& control : controls)
        control->cancelInput();
}

void GgFrame::onControl(int, int) {}

void GgFrame::addDirtyRect(Rect*) {}

GgFrame::Routed GgFrame::routeToControls(const Event& event) {
    // The shared pointer position is updated first, as controls test it and not the coordinates in
    // the event.
    if (event.type == MouseMotion)
        mousePosition = {event.motion.x, event.motion.y};
    // By index: a control's answer may open a child, never change the list.
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i]->handleEvent(event))
            return Routed::Taken;
    }
    if (!closeRequest)
        return Routed::Free;
    closeRequest = 0;
    return Routed::Close;
}

bool GgFrame::handleEvent(const Event& event) {
    if (passEventToChild(event))
        return true;
    const Routed routed = routeToControls(event);
    if (routed == Routed::Close) {
        copyFrameToScreen();
        return false;
    }
    // Escape only raises the request; routeToControls takes it up on a following event, and
    // handleEvent then answers false.
    if (routed == Routed::Free && event.type == KeyDown && event.key.key == EscapeKey && !isFading() &&
        closesOnEscape()) {
        playSound(UiSound::Fade);
        playSound(UiSound::Click);
        closeRequest = 1;
    }
    return true;
}

void GgFrame::update(const float timeStep) {
    if (!firstUpdateSkipped) {
        firstUpdateSkipped = 1;
        return;
    }
    if (updateChild(timeStep))
        return;
    if (state == FrameOpen) {
        for (size_t i = 0; i < controls.size(); ++i)
            controls[i]->update(timeStep);
        return;
    }
    if (!isFading())
        return;
    transitionElapsed = std::max(transitionElapsed + timeStep, 0.0f);
    // The fraction stops at 1; at three quarters of the duration an opening frame has alpha 0.75
    // and a closing one 0.25.
    const float fraction = std::min(transitionElapsed / transitionDuration, 1.0f);
    alpha = state == FrameClosing ? 1.0f - fraction : fraction;
    // Only a pending state is set here; render finishes the change after drawing the last picture.
    if (transitionElapsed > transitionDuration)
        state = state == FrameOpening ? FrameOpenedPending : FrameClosedPending;
}

void GgFrame::draw(Surface* const target) {
    render(target);
}

void GgFrame::drawControls(Surface& target) {
    for (const std::unique_ptr<GgControl>& control : controls)
        control->draw(target);
}

void GgFrame::render(Surface* const target) {
    if (!firstDrawSkipped) {
        firstDrawSkipped = 1;
        return;
    }
    if (child) {
        child->draw(target);
        return;
    }
    Surface* const back = screenSurface();
    if (!target || !back || !frame->surface)
        return;
    switch (state) {
    case FrameClosedPending:
        blitAt(*background->surface, *back, 0, 0);
        presentWholeScreen();
        state = FrameFinished;
        return;
    case FrameOpenedPending:
        frame->surface->setAlpha(255, false);
        blitAt(*frame->surface, *target, 0, 0);
        presentWholeScreen();
        state = FrameOpen;
        return;
    case FrameOpen:
    case FrameFinished:
        drawControls(*back);
        break;
    case FrameOpening:
    case FrameClosing:
        blitAt(*background->surface, *target, 0, 0);
        // Drawn into the frame picture so that controls fade with the box. A control constructed
        // after this copies a backdrop that already holds them.
        drawControls(*frame->surface);
        frame->surface->setAlpha(static_cast<uint8_t>(alpha * 255.0f), true);
        blitAt(*frame->surface, *target, 0, 0);
        // Back to opaque, because the same surface is also the source for copyFrameToScreen and
        // the controls' backdrops.
        frame->surface->setAlpha(255, false);
        break;
    }
    FadingText::drawAll();
    presentWithCursor();
}

void GgFrame::presentWithCursor() {
    Surface* const back = screenSurface();
    if (!back || !cursorSaveUnder->surface) {
        present();
        return;
    }
    const int cx = mousePosition.x, cy = mousePosition.y - 3;
    // The order matters: save what lies under the cursor, draw it, present, then restore. Controls
    // redraw only when dirty, so a cursor left in the back buffer would stay there as a trail.
    saveArea(*back, cx, cy, Cursors::Width, Cursors::Height, *cursorSaveUnder->surface, 0);
    if (cursor)
        cursor->draw(*back, cx, cy);
    present();
    restoreArea(*cursorSaveUnder->surface, 0, Cursors::Width, Cursors::Height, *back, cx, cy);
}

void GgFrame::present() {
    // Returns before the dirty flags are cleared, so controls keep drawing at every step of a
    // fade.
    if (isFading()) {
        presentWholeScreen();
        return;
    }
    presentList.clear();
    // The cursor is drawn from 3 rows above the pointer: its box where it was and where it is.
    Box cursorBox{std::min(lastX, mousePosition.x), std::max(std::min(lastY, mousePosition.y) - 3, 0),
                  std::max(lastX, mousePosition.x) + Cursors::Width,
                  std::max(lastY, mousePosition.y) + Cursors::Height};
    // For a move from (100, 100) to (110, 90) the box has left 100, top 87, right 110 + Width and
    // bottom 100 + Height, so one rectangle wipes the old cursor and shows the new one.
    cursorBox.clampToScreen();
    lastX = mousePosition.x;
    lastY = mousePosition.y;
    Rect place;
    if (cursorBox.right > cursorBox.left && cursorBox.bottom > cursorBox.top) {
        cursorBox.toRect(place);
        presentList.push_back(place);
    }
    for (const std::unique_ptr<GgControl>& control : controls) {
        if (control->dirty &&
            screenRect(control->dirtyX, control->dirtyY, control->dirtyW, control->dirtyH, place))
            presentList.push_back(place);
        // Cleared for off-screen controls too; drawing has to come before this call, or the change
        // would not be drawn.
        control->dirty = 0;
    }
    Rect texts[FadingTextCapacity];
    const int textCount = FadingText::dirtyRects(texts, FadingTextCapacity);
    for (int i = 0; i < textCount; ++i) {
        if (screenRect(texts[i].x, texts[i].y, texts[i].w, texts[i].h, place))
            presentList.push_back(place);
    }
    Rect extra;
    addDirtyRect(&extra);
    if (extra.w > 0 && extra.h > 0 && screenRect(extra.x, extra.y, extra.w, extra.h, place))
        presentList.push_back(place);
    presentRects(static_cast<int>(presentList.size()), presentList.data());
}

void GgFrame::paintDecorations() {
    if (frame->surface)
        drawFrameBox(*frame->surface, columns, rows, x, y, font, title, tint, 0);
}

void GgFrame::clearInterior() {
    const Image texture("data\\frame\\frame_back.bmp");
    if (!texture.surface || !frame->surface)
        return;
    // Tiles start from the same corner as in paintBackground and only the clip is smaller, so the
    // pattern joins the rest without a seam.
    tileTexture(*frame->surface, *texture.surface, makeRect(x + 62, y + 89, w - 64, h - 81), x + 36, y + 51,
                w - 20, h - 27);
}

void GgFrame::copyFrameToScreen() {
    Surface* const back = screenSurface();
    if (back && frame->surface)
        blitAt(*frame->surface, *back, 0, 0);
}

void GgFrame::drawTextLine(const int row, const uint8_t flags, const char* const text, const int dx,
                           const FrameFont kind) {
    const Font* const chosen = fontOf(kind);
    if (!chosen || !frame->surface || !text)
        return;
    // With LayoutPixelRow the row is a pixel offset, otherwise a line number: in a font 20 high,
    // row 3 lies at y + 83 or at y + 140.
    const int textY = (flags & LayoutPixelRow) ? row + y + 80 : row * chosen->height + y + 80;
    const int textWidth = chosen->textWidth(text);
    int textX = x + 60;
    if (flags & LayoutCentred)
        textX = w / 2 + x - textWidth / 2 + 26;
    else if (flags & LayoutRight)
        textX = w + x - textWidth;
    // Profile names are among the texts: drawn as they stand, never as a format.
    chosen->drawText(*frame->surface, textX + dx, textY, text);
}

// Pictures sit 2 pixels further right than controls do.
constexpr LayoutOffsets PictureOffsets = {0, 26, 50, 10};

void GgFrame::drawImage(const Image& image, const int dx, const int dy, const uint8_t flags) {
    if (!image.surface || !frame->surface)
        return;
    const Point place = placeInBox(flags, PictureOffsets, image.surface->w, image.surface->h);
    blitAt(*image.surface, *frame->surface, place.x + dx, place.y + dy);
}

Point GgFrame::placeInBox(const uint8_t flags, const LayoutOffsets& offsets, const int itemW,
                          const int itemH) const {
    // Flags are tested in order and the first match wins on each axis, so right edge beats left
    // and bottom beats top. Without a flag the item sits at the plain offset and at y + 41, the
    // top of the border. In the middle row, h 300 and an item 34 high give y + 177.
    Point place{x + offsets.plain, y + 41};
    if (flags & LayoutRightEdge)
        place.x = x + w - itemW + offsets.rightEdge;
    else if (flags & LayoutLeft)
        place.x = x + offsets.left;
    else if (flags & LayoutCentred)
        place.x = x + w / 2 - itemW / 2 + offsets.centred;
    // The middle row adds the item's height; the dialogs' offsets are laid out against it.
    if (flags & LayoutBottom)
        place.y = y + h - 24;
    else if (flags & LayoutTop)
        place.y = y + 85;
    else if (flags & LayoutMiddle)
        place.y = y + (h + itemH) / 2 + 10;
    return place;
}

GgFrame* shownFrame(const AppState& screen) {
    return static_cast<GgFrame*>(screen.modalFrame.get());
}

FrameDecorations::FrameDecorations() {
    // Frames and buttons find these pictures through the file-level pointer, so this object has to
    // outlive their painting; without it, borders and button pieces are skipped.
    decorations = std::make_unique<Decorations>();
    for (int i = 0; i < 4; ++i) {
        decorations->corners[static_cast<size_t>(i)] = loadMasked("data\\frame\\FrameCorner%d%s.bmp", i);
        decorations->sides[static_cast<size_t>(i)] = loadMasked("data\\frame\\FrameSides%d%s.bmp", i);
    }
    // Left, tile, right: buttonPiece indexes this array with the ButtonPiece value, so the order
    // must match.
    decorations->buttonPieces[0] =
        std::make_unique<Image>("data\\frame\\GUI_button_left.bmp", "data\\frame\\GUI_button_left_a.bmp");
    decorations->buttonPieces[1] =
        std::make_unique<Image>("data\\frame\\GUI_button_tile.bmp", "data\\frame\\GUI_button_tile_a.bmp");
    decorations->buttonPieces[2] =
        std::make_unique<Image>("data\\frame\\GUI_button_right.bmp", "data\\frame\\GUI_button_right_a.bmp");
}

FrameDecorations::~FrameDecorations() {
    decorations.reset();
}

Surface* buttonPiece(const ButtonPiece piece) {
    if (!decorations)
        return nullptr;
    const std::unique_ptr<Image>& picture = decorations->buttonPieces[static_cast<size_t>(piece)];
    // The surface stays owned by the decorations; callers must not free it or keep it beyond them.
    return picture ? picture->surface : nullptr;
}

namespace {

Surface* decorationPicture(const std::array<std::unique_ptr<Image>, 4>& pictures, const int index) {
    if (index < 0 || index >= 4 || !pictures[static_cast<size_t>(index)])
        return nullptr;
    return pictures[static_cast<size_t>(index)]->surface;
}

} // namespace

Surface* frameCorner(const int index) {
    return decorations ? decorationPicture(decorations->corners, index) : nullptr;
}

Surface* frameSide(const int index) {
    return decorations ? decorationPicture(decorations->sides, index) : nullptr;
}

void drawFrameBox(Surface& target, const int columns, const int rows, const int x, const int y,
                  const Font* const font, const char* const title, const int32_t tint, const int layers) {
    // Layers 0 paints both parts, 1 the background alone, 2 the border and title alone.
    if (layers != 2)
        paintBackground(target, x, y, boxWidth(columns), boxHeight(rows), tint);
    if (layers != 1)
        paintBorder(target, columns, rows, x, y, font, title);
}

void drawButtonGraphic(Surface& target, const int x, const int y, const int tiles, const char* const text,
                       const Font* const font, const Font* const outlineFont) {
    Surface* const left = buttonPiece(ButtonPiece::Left);
    Surface* const tile = buttonPiece(ButtonPiece::Tile);
    Surface* const right = buttonPiece(ButtonPiece::Right);
    if (left)
        blitAt(*left, target, x, y);
    for (int i = 0; tile && i < tiles; ++i)
        blitAt(*tile, target, x + 29 + 39 * i, y);
    if (right)
        blitAt(*right, target, x + 29 + 39 * tiles, y);
    if (!font || !text)
        return;
    // The left cap counts 29 pixels, each tile 39 and the right cap 28: 2 tiles make 135 in all,
    // so a text 35 wide starts at x + 50.
    const int tx = centredTextX(font, x, 29 + 39 * tiles + 28, text), ty = y + 9;
    if (outlineFont) {
        // Four copies, each one pixel off, form the outline; the text itself goes on top
        // afterwards.
        outlineFont->drawText(target, tx + 1, ty, text);
        outlineFont->drawText(target, tx - 1, ty, text);
        outlineFont->drawText(target, tx, ty + 1, text);
        outlineFont->drawText(target, tx, ty - 1, text);
    }
    font->drawText(target, tx, ty, text);
}

void drawUnavailableButton(Surface& target, const int x, const int y, const Font* const font) {
    constexpr int Tiles = 2;
    // Uses the same places as drawButtonGraphic with 2 tiles, so a change to the piece widths has
    // to be made in both.
    if (Surface* const left = buttonPiece(ButtonPiece::Left))
        blitGreyOverlay(*left, target, x, y);
    if (Surface* const tile = buttonPiece(ButtonPiece::Tile)) {
        for (int i = 0; i < Tiles; ++i)
            blitGreyOverlay(*tile, target, x + 29 + 39 * i, y);
    }
    if (Surface* const right = buttonPiece(ButtonPiece::Right))
        blitGreyOverlay(*right, target, x + 29 + 39 * Tiles, y);
    if (font)
        font->drawText(target, centredTextX(font, x, 29 + 39 * Tiles + 28, "N/A"), y + 9, "N/A");
}
