/*
 * Turns a picture of glyphs in a row into a font and draws strings with it. fromSurface takes over
 * the picture and scanGlyphs cuts it into one rectangle per character code. The text functions
 * then walk a string byte by byte, and drawGlyph blits each rectangle and answers how far to
 * advance. The formatted variants write into one shared buffer first and pass the result to the
 * plain ones.
 */
#include "engine/Font.h"

#include "engine/Blit.h"
#include "engine/ImageLoaders.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr uint8_t FirstGlyphCode = '!';
constexpr uint8_t SpaceCode = ' ';
// Glyph rectangles and draw positions are 16-bit.
constexpr int MaxFontHeight = std::numeric_limits<int16_t>::max();

// One buffer for every formatted draw: a formatted string lives until the next one.
char formatBuffer[2004];

uint32_t pixelAt(const Surface& surface, const int x, const int y) {
    // Copying the bytes reads the pixel without needing the row to be aligned for 32-bit access.
    // The caller keeps x and y inside the surface.
    uint32_t value;
    std::memcpy(&value, surface.row(y) + static_cast<size_t>(x) * 4, sizeof value);
    return value;
}

void putPixel(Surface& surface, const int x, const int y, const uint32_t value) {
    std::memcpy(surface.row(y) + static_cast<size_t>(x) * 4, &value, sizeof value);
}

bool fitsDrawPosition(const int x, const int y) {
    constexpr int low = std::numeric_limits<int16_t>::min();
    constexpr int high = std::numeric_limits<int16_t>::max();
    return x >= low && x <= high && y >= low && y <= high;
}

// Pixels are read as 32-bit values, so only 4-byte pictures with a marker row and a key pixel will do.
bool isUsablePicture(const Surface& picture) {
    return picture.format.bytesPerPixel == 4 && picture.pixels && picture.w > 0 && picture.h > 0 &&
           picture.h <= MaxFontHeight;
}

const char* formatText(const char* format, va_list arguments) {
    // Longer text is cut to 2003 characters and a closing zero; a formatting error gives an empty
    // string.
    if (vsnprintf(formatBuffer, sizeof formatBuffer, format, arguments) < 0)
        formatBuffer[0] = 0;
    return formatBuffer;
}

} // namespace

std::unique_ptr<Font> Font::load(Stream& stream) {
    return fromSurface(SurfacePtr(loadImageReported(stream, "font picture")));
}

std::unique_ptr<Font> Font::fromSurface(SurfacePtr picture) {
    if (!picture)
        return nullptr;
    std::unique_ptr<Font> font(new (std::nothrow) Font);
    if (!font)
        return nullptr;
    // A picture the scan cannot read holds no glyphs either: the font draws nothing.
    if (isUsablePicture(*picture)) {
        font->image = std::move(picture);
        font->scanGlyphs();
    }
    return font;
}

void Font::scanGlyphs() {
    const Surface& picture = *image;
    // The top left pixel sets the marker colour. In the top row, each run of other pixels between
    // markers spans one glyph, and the codes count up from '!'.
    const uint32_t marker = pixelAt(picture, 0, 0);
    int x = 0;
    int code = FirstGlyphCode;
    while (x < picture.w - 1 && code < 256) {
        if (pixelAt(picture, x, 0) == marker) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < picture.w && pixelAt(picture, x, 0) != marker)
            ++x;
        // With markers at columns 0 and 6, the first glyph starts at 1 and is 5 wide. Row 0 holds
        // the markers, so glyphs begin at row 1.
        glyphs[code++] = makeRect(start, 1, x - start, picture.h);
    }
    // The space has no run of its own in the picture and takes the width of '!'.
    glyphs[SpaceCode] = makeRect(0, 0, glyphs[FirstGlyphCode].w, picture.h);
    height = picture.h;
    // The bottom left pixel gives the colour that blits leave out.
    image->setColorKey(pixelAt(picture, 0, picture.h - 1), true);
}

std::unique_ptr<Font> Font::recoloured(const uint8_t red, const uint8_t green, const uint8_t blue) const {
    std::unique_ptr<Font> font(new (std::nothrow) Font);
    if (!font)
        return nullptr;
    font->height = height;
    font->glyphs = glyphs;
    // A font without a picture still yields a copy, which has the same metrics and draws nothing.
    if (!image)
        return font;
    Surface& source = *image;
    font->image.reset(convertSurface(source, source.format, source.flags));
    if (!font->image)
        return nullptr;

    Surface& copy = *font->image;
    // The copy has the source's format, so its raw key value can be compared with source pixels
    // directly.
    const uint32_t key = pixelAt(copy, 0, copy.h - 1);
    for (int y = 0; y < source.h; ++y) {
        for (int x = 0; x < source.w; ++x) {
            const uint32_t pixel = pixelAt(source, x, y);
            // Background pixels stay untouched, because they must go on matching the key exactly
            // to remain transparent.
            if (pixel == key)
                continue;
            uint8_t r, g, b, a;
            source.format.getRgba(pixel, r, g, b, a);
            // Each channel is scaled by the tint: 200 with a tint of 128 gives 100, and 255 leaves
            // the channel as it was. Alpha is kept.
            putPixel(copy, x, y, copy.format.mapRgba(r * red / 255, g * green / 255, b * blue / 255, a));
        }
    }
    copy.setColorKey(key, true);
    return font;
}

int Font::drawGlyph(const uint8_t code, Surface& destination, const int x, const int y) const {
    const Rect& glyph = glyphs[code];
    if (code != SpaceCode && glyph.w > 0 && fitsDrawPosition(x, y)) {
        Rect target = makeRect(x, y, 0, 0);
        blitSurface(*image, &glyph, destination, &target);
    }
    // The width is returned even when nothing was drawn, so spaces and glyphs beyond the 16-bit
    // positions still move the text on.
    return glyph.w;
}

void Font::drawText(Surface& destination, int x, const int y, const char* text) const {
    // The cast keeps codes above 127 from becoming negative indexes where char is signed. Null
    // text draws nothing.
    for (const char* c = text; c && *c; ++c)
        x += drawGlyph(static_cast<uint8_t>(*c), destination, x, y);
}

void Font::drawTextTight(Surface& destination, int x, const int y, const char* text) const {
    for (const char* c = text; c && *c; ++c) {
        const auto code = static_cast<uint8_t>(*c);
        // Glyphs overlap by one column while spaces gain one: at a width of 6, a glyph advances 5
        // and a space 7.
        if (code == SpaceCode)
            x += glyphs[SpaceCode].w + 1;
        else
            x += drawGlyph(code, destination, x, y) - 1;
    }
}

int Font::textWidth(const char* text) const {
    int width = 0;
    for (const char* c = text; c && *c; ++c)
        width += glyphs[static_cast<uint8_t>(*c)].w;
    return width;
}

int Font::textWidthTight(const char* text) const {
    int width = 0;
    for (const char* c = text; c && *c; ++c)
        width += glyphs[static_cast<uint8_t>(*c)].w - 1;
    return width;
}

void Font::drawTextCentred(Surface& destination, const int y, const char* text) const {
    // Both halves round down: 801 and 101 give x 350. Text wider than the destination starts at a
    // negative x, so 100 and 120 give -10.
    drawText(destination, destination.w / 2 - textWidth(text) / 2, y, text);
}

void Font::drawFormatted(Surface& destination, const int x, const int y, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    const char* const text = formatText(format, arguments);
    // The arguments can be ended before drawing, since the text now lies in the shared buffer.
    va_end(arguments);
    drawText(destination, x, y, text);
}

void Font::drawFormattedCentred(Surface& destination, const int y, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    const char* const text = formatText(format, arguments);
    va_end(arguments);
    drawTextCentred(destination, y, text);
}
