// Bitmap fonts: every glyph of a font side by side in one picture, with a marker row on top that tells
// where each glyph begins and ends. A Font is cut from such a picture once and then draws characters,
// strings, centred and printf-style strings onto any surface.
#pragma once

#include "engine/Stream.h"
#include "engine/Surface.h"

#include <array>
#include <cstdint>
#include <memory>

struct Font {
    // Kept in the layout its decoder produced: 32 bits with alpha, so glyphs blend by their own alpha.
    // Null for a font made from a picture that could not hold glyphs.
    SurfacePtr image;
    int32_t height = 0;
    // Indexed by the character code taken as unsigned; codes the picture does not hold stay empty.
    std::array<Rect, 256> glyphs{};

    // Decodes the font picture (closing the stream) and cuts its glyphs; null when the picture does not
    // decode.
    [[nodiscard]] static std::unique_ptr<Font> load(Stream& stream);
    // Takes a decoded picture as the font's own and cuts its glyphs; null only for no picture. A picture
    // without glyphs (not 32-bit, empty, narrower than 2 pixels, a marker row with no glyph) gives a
    // font that draws nothing.
    [[nodiscard]] static std::unique_ptr<Font> fromSurface(SurfacePtr picture);

    // The same glyphs with their red, green and blue scaled by red / 255, green / 255 and blue / 255, in a
    // picture of its own; null when the copy cannot be made.
    [[nodiscard]] std::unique_ptr<Font> recoloured(uint8_t red, uint8_t green, uint8_t blue) const;

    // Answers the glyph's advance (its width), for the space too, which is never drawn.
    int drawGlyph(uint8_t code, Surface& destination, int x, int y) const;
    // Text drawn at y has its first glyph row at y. Every byte is a glyph; there are no line breaks.
    void drawText(Surface& destination, int x, int y, const char* text) const;
    // Glyphs overlap by one pixel and spaces are one pixel wider (the imp's speech bubble).
    void drawTextTight(Surface& destination, int x, int y, const char* text) const;
    int textWidth(const char* text) const;
    // The sum of width - 1 over every character, spaces included.
    int textWidthTight(const char* text) const;
    // Centred on the destination's width.
    void drawTextCentred(Surface& destination, int y, const char* text) const;
    // Printf-style; output past 2003 characters is cut.
    void drawFormatted(Surface& destination, int x, int y, const char* format, ...) const
        __attribute__((format(printf, 5, 6)));
    void drawFormattedCentred(Surface& destination, int y, const char* format, ...) const
        __attribute__((format(printf, 4, 5)));

  private:
    void scanGlyphs();
};
