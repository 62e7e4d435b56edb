/*
 * Builds a push button's looks once, as pictures painted over copies of the frame behind it, and
 * afterwards only chooses which one to blit. The constructor lays caps, tiles and caption into a
 * normal, a pressed and a greyed picture and keeps a clean copy of the background. Mouse events
 * switch the visual state and mark the button dirty, and draw() then shows the matching look. A
 * completed click runs the onClicked() hook before the frame is notified. The three-state button
 * builds on this with an empty built-in caption, uses the hook to advance its choice and writes
 * the current word over the look at each draw.
 */
#include "app/ScreenHost.h"
#include "engine/Effects.h"
#include "engine/Font.h"
#include "engine/Pointer.h"
#include "engine/Window.h"
#include "ui/GgControls.h"
#include "ui/GgFrame.h"

#include <array>

namespace {

constexpr int ButtonH = 40;
constexpr const char* ChoiceCaptions[] = {"OFF", "ON", "STRONG"};

// The parts add up to this width: 29 pixels before the first tile, tiles + 1 steps of 39, and 28
// for the right cap. One tile gives 135.
int buttonWidth(const int tiles) {
    return 96 + 39 * tiles;
}

// A copy of the picture in its own format, so greying it leaves the shared piece alone.
SurfacePtr copyOf(Surface* piece) {
    return SurfacePtr(piece ? convertSurface(*piece, piece->format, piece->flags) : nullptr);
}

// Caps and tiles of a button n tiles wide, from (ox, oy) of the target.
void layPieces(Surface& target, const std::array<Surface*, 3>& pieces, const int tiles, const int w,
               const int ox, const int oy) {
    if (pieces[0])
        blitAt(*pieces[0], target, ox, oy);
    // The loop runs once more than the tile count, so even 0 tiles lays one. With tiles = 1 and w
    // = 135 they start at 29 and 68, and the next step, 107, is exactly w - 28, where the right
    // cap begins.
    for (int i = 0; pieces[1] && i <= tiles; ++i)
        blitAt(*pieces[1], target, ox + 29 + 39 * i, oy);
    if (pieces[2])
        blitAt(*pieces[2], target, ox + w - 28, oy);
}

// The text ringed in the outline font one pixel up, down, left and right.
void drawOutlined(Surface& target, const Font& outline, const Font& face, const int tx, const int ty,
                  const char* text) {
    // The four offset copies must come first, since the face drawn last covers their middle and
    // leaves only the rim visible.
    outline.drawText(target, tx, ty - 1, text);
    outline.drawText(target, tx, ty + 1, text);
    outline.drawText(target, tx - 1, ty, text);
    outline.drawText(target, tx + 1, ty, text);
    face.drawText(target, tx, ty, text);
}

} // namespace

GgCButton::GgCButton(const int tiles, const char* const caption, const int dx, const int dy, GgFrame& frame,
                     const uint8_t layoutFlags, const int id, const bool pictureCaption,
                     const char* const maskPath)
    : GgControl(frame, id, buttonWidth(tiles), ButtonH, layoutFlags) {
    x += dx;
    y += dy;
    // These copies are taken before the button paints anything, so each look carries the frame's
    // own pixels around the pieces. The pressed look and the background are 2 pixels larger
    // because the pressed button is drawn shifted by (2, 2).
    normal = copyOfFrame(x, y, w, ButtonH);
    disabled = copyOfFrame(x, y, w, ButtonH);
    pressedLook = copyOfFrame(x, y, w + 2, ButtonH + 2);
    background = copyOfFrame(x, y, w + 2, ButtonH + 2);
    const std::array<Surface*, 3> pieces = {buttonPiece(ButtonPiece::Left), buttonPiece(ButtonPiece::Tile),
                                            buttonPiece(ButtonPiece::Right)};
    std::array<SurfacePtr, 3> greyPieces = {copyOf(pieces[0]), copyOf(pieces[1]), copyOf(pieces[2])};
    for (SurfacePtr& piece : greyPieces) {
        if (piece)
            greyOut(*piece);
    }
    if (normal->surface)
        layPieces(*normal->surface, pieces, tiles, w, 0, 0);
    if (pressedLook->surface)
        layPieces(*pressedLook->surface, pieces, tiles, w, 2, 2);
    if (disabled->surface)
        layPieces(*disabled->surface, {greyPieces[0].get(), greyPieces[1].get(), greyPieces[2].get()}, tiles,
                  w, 0, 0);
    const Font* const face = frame.frameFont();
    if (pictureCaption) {
        const Image picture(caption, maskPath);
        if (picture.surface && normal->surface && pressedLook->surface) {
            const int px = (w - picture.surface->w) / 2, py = (ButtonH - picture.surface->h) / 2;
            blitAt(*picture.surface, *normal->surface, px, py);
            blitAt(*picture.surface, *pressedLook->surface, px + 2, py + 2);
        }
    } else if (face && caption && *caption) {
        const std::unique_ptr<Font> outline = face->recoloured(0, 0, 0);
        const Font* const grey = GgFrame::greyFont();
        // Centred on w before it grows below: with 2 tiles w is 174, so a caption 100 pixels wide
        // starts at 37. The pressed look adds the same shift of 2 to the caption as to the pieces.
        const int b = (w - face->textWidth(caption)) / 2;
        if (outline && normal->surface && pressedLook->surface && disabled->surface) {
            drawOutlined(*normal->surface, *outline, *face, b, 10, caption);
            drawOutlined(*pressedLook->surface, *outline, *face, b + 2, 12, caption);
            drawOutlined(*disabled->surface, *outline, grey ? *grey : *face, b, 10, caption);
        }
    }
    // From here on the size includes the pressed look's shift, so the dirty rectangle covers both
    // positions. Code that lays pieces by w has to run before this.
    w = buttonWidth(tiles) + 2;
    h = ButtonH + 2;
    setDirtyRect(x, y, w, h);
}

void GgCButton::draw(Surface& target) {
    if (!dirty)
        return;
    // The background goes first because the normal and disabled looks are 2 pixels smaller than
    // the pressed one and would leave its right and bottom edges behind.
    drawPicture(background.get(), target, x, y);
    drawPicture(pressed() ? pressedLook.get() : enabled ? normal.get() : disabled.get(), target, x, y);
}

bool GgCButton::handleEvent(const Event& event) {
    if (!frameIsOpen())
        return true;
    const bool inside = contains(mousePosition);
    if (isLeftPress(event)) {
        if (inside && enabled) {
            frame->playSound(UiSound::Click);
            visualState = 1;
            dirty = 1;
            notify(ButtonPressed);
        }
    } else if (isLeftRelease(event)) {
        if (inside && enabled && pressed()) {
            // The released look is on the screen before the dialog reacts.
            if (Surface* const back = screenSurface()) {
                drawPicture(background.get(), *back, x, y);
                drawPicture(normal.get(), *back, x, y);
            }
            // The state is reset before the hook and the notification, so both find a released
            // button. onClicked() comes first, which lets a listener read the three-state button's
            // new choice, and nothing of the button is touched after notify().
            visualState = 0;
            dirty = 1;
            onClicked();
            notify(ButtonClicked);
        }
    } else if (event.type == MouseMotion && !(pressed() && inside)) {
        // Dragging off a pressed button releases it without a click.
        if (visualState != 0)
            dirty = 1;
        visualState = 0;
    }
    return true;
}

// A starting state outside 0 to 2 falls back to 0, "OFF", which keeps choice a valid index into
// the captions.
GgC3SateButton::GgC3SateButton(const int initialState, GgFrame& frame)
    : GgCButton(1, "", 0, -60, frame, LayoutCentred | LayoutBottom, Id, false, nullptr),
      choice(initialState >= 0 && initialState <= 2 ? initialState : 0) {
    if (const Font* const face = frame.frameFont())
        outlineFont = face->recoloured(0, 0, 0);
}

void GgC3SateButton::onClicked() {
    // Wraps round: from 2, "STRONG", the next is (2 + 1) % 3 = 0, "OFF".
    choice = (choice + 1) % 3;
}

void GgC3SateButton::drawCaption(Surface& target, const int tx, const int ty) const {
    const Font* const face = frame->frameFont();
    if (!face)
        return;
    const char* const caption = ChoiceCaptions[choice];
    const int left = tx + (w - face->textWidth(caption)) / 2;
    if (outlineFont)
        drawOutlined(target, *outlineFont, *face, left, ty, caption);
    else
        face->drawText(target, left, ty, caption);
}

void GgC3SateButton::draw(Surface& target) {
    if (!dirty)
        return;
    drawPicture(background.get(), target, x, y);
    if (pressed()) {
        drawPicture(pressedLook.get(), target, x, y);
        // The same shift of 2 as the pressed picture, so the word moves with the button: y + 12
        // here against y + 10 when released.
        drawCaption(target, x + 2, y + 12);
        return;
    }
    drawPicture(enabled ? normal.get() : disabled.get(), target, x, y);
    drawCaption(target, x, y + 10);
}
