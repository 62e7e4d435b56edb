/*
 * Puts pictures, parts of pictures and areas of surfaces onto other surfaces through the engine's
 * blit and effect calls. A missing picture or surface makes a draw do nothing, so callers need no
 * checks of their own. The BesideBoard forms pass their area to besideBoard, which cuts it into
 * rectangles clear of the board and hands each one to the plain form through a callback. DigitRow
 * loads its ten pictures once and then writes numbers with drawPicture.
 */
#include "board/WidgetArt.h"

#include "engine/Blit.h"
#include "engine/Effects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void drawPicture(const Image* const picture, Surface* const target, const int x, const int y) {
    if (picture && picture->surface && target)
        blitAt(*picture->surface, *target, x, y);
}

void drawPicturePart(const Image* const picture, const int partX, const int partY, const int w, const int h,
                     Surface* const target, const int x, const int y) {
    if (!picture || !picture->surface || !target)
        return;
    const Rect part = makeRect(partX, partY, w, h);
    // Only x and y count on the way in: blitSurface takes the size from part and writes the area
    // really drawn back into place.
    Rect place = makeRect(x, y, 0, 0);
    blitSurface(*picture->surface, &part, *target, &place);
}

void drawPictureFaded(const Image* const picture, Surface* const target, const int x, const int y,
                      const int opacity) {
    if (!picture || !picture->surface || !target)
        return;
    Surface& source = *picture->surface;
    const int clamped = opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity);
    if (source.format.aMask) {
        blitAlphaFaded(source, *target, x, y, clamped);
        return;
    }
    // Without an alpha mask the opacity travels in the source surface's own state, so it has to be
    // set before the blit.
    source.setAlpha(static_cast<uint8_t>(clamped), true);
    blitAt(source, *target, x, y);
}

void copyArea(Surface* const from, Surface* const to, const int x, const int y, const int w, const int h) {
    if (!from || !to)
        return;
    const Rect area = makeRect(x, y, w, h);
    Rect place = area;
    blitSurface(*from, &area, *to, &place);
}

namespace {

constexpr int EdgeBand = 4;

// Calls blit(dx, dy, w, h) for the parts of the area (x, y, w, h) beside the board, by their offsets in
// the area: bands of rows that each start right of the board's edge, then the rows below its reach.
template <typename Blit>
void besideBoard(const int x, const int y, const int w, const int h, const Blit& blit) {
    // Rows from clearRow on lie wholly past the edge. For x = 900, y = 60, h = 20 it is 972 - 960
    // = 12; an area that starts past the edge gives 0 and goes out as one piece.
    const int clearRow = std::clamp(BoardEdgeSum - x - y, 0, h);
    for (int row = 0; row < clearRow; row += EdgeBand) {
        // The band's top row needs the largest skip, so using it for the whole band keeps the
        // lower rows off the board too, at the cost of up to three pixels beyond the edge. In the
        // example the skips are 12, 8 and 4.
        const int skip = std::min(BoardEdgeSum - x - y - row, w);
        if (skip < w)
            blit(skip, row, w - skip, std::min(EdgeBand, clearRow - row));
    }
    if (clearRow < h)
        blit(0, clearRow, w, h - clearRow);
}

} // namespace

void drawPicturePartBesideBoard(const Image* const picture, const int partX, const int partY, const int w,
                                const int h, Surface* const target, const int x, const int y) {
    besideBoard(x, y, w, h, [&](const int dx, const int dy, const int bw, const int bh) {
        drawPicturePart(picture, partX + dx, partY + dy, bw, bh, target, x + dx, y + dy);
    });
}

void drawPictureBesideBoard(const Image* const picture, Surface* const target, const int x, const int y) {
    // A missing picture measures 0 by 0, for which besideBoard makes no call.
    drawPicturePartBesideBoard(picture, 0, 0, pictureWidth(picture), pictureHeight(picture), target, x, y);
}

void copyAreaBesideBoard(Surface* const from, Surface* const to, const int x, const int y, const int w,
                         const int h) {
    besideBoard(x, y, w, h, [&](const int dx, const int dy, const int bw, const int bh) {
        copyArea(from, to, x + dx, y + dy, bw, bh);
    });
}

std::unique_ptr<Image> copyOfArea(Surface* const from, const int x, const int y, const int w, const int h) {
    auto copy = std::make_unique<Image>(w, h, false);
    if (from && copy->surface)
        saveUnder(*from, x, y, *copy->surface);
    return copy;
}

int pictureWidth(const Image* const picture) {
    return picture && picture->surface ? picture->surface->w : 0;
}

int pictureHeight(const Image* const picture) {
    return picture && picture->surface ? picture->surface->h : 0;
}

DigitRow::DigitRow(const char* const pattern, const int advance) : advance(advance) {
    for (int digit = 0; digit < 10; ++digit) {
        char path[128];
        std::snprintf(path, sizeof path, pattern, digit);
        digits[digit] = std::make_unique<Image>(path);
    }
}

void DigitRow::draw(const int value, Surface* const target, const int centre, const int y) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    // A minus sign counts here and keeps its slot: -12 with advance 10 and centre 100 has slots at
    // 85, 95 and 105, and the digits go to the last two.
    const int characters = static_cast<int>(std::strlen(text));
    for (int k = 0; k < characters; ++k) {
        if (text[k] < '0' || text[k] > '9')
            continue;
        drawPicture(digits[text[k] - '0'].get(), target, centre - advance * characters / 2 + advance * k, y);
    }
}
