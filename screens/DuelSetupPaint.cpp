/*
 * Paints the fixed parts of the duel set-up straight into the screen's pixels and swaps picture
 * areas with it. paintSetupBackdrop has to come first, as it tiles the whole screen; the other
 * painters work on what is already there. The shading steps read the current pixels and change
 * them, so running one twice shades twice. Shadows belong before the button holders, which overlap
 * them. Direct pixel work needs four bytes per pixel and is skipped on other surfaces.
 */
#include "screens/DuelSetupPaint.h"

#include "engine/Blit.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "screens/ScreenPaint.h"
#include "ui/GgFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int ScreenW = 800, ScreenH = 600;
// The lower border fills the last 34 rows, 566 to 599; its picture covers only the left half.
constexpr int BorderRows = 34, BorderTop = 566, HalfW = 400;
constexpr int GrainFirst = 34, GrainEnd = 566, GrainDivisor = 316;
constexpr std::array<float, 7> FootShades = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
// Seven shades from row 559 end at row 565, directly above the lower border.
constexpr int FootFirst = 559;
constexpr int HalvesTop = 106, HalvesBottom = 580, HalvesLeft = 33, HalvesRight = 379;
constexpr int SeamX = 205, SeamWidth = 5;
// These match RowTop and RowPitch in the layout header, where the click areas are; change them
// together.
constexpr int RowTopFirst = 345, RowPitch = 35, RowCount = 6;

// Does no checking: callers make sure of four-byte pixels and of a position on the surface.
uint32_t& pixelAt(Surface& surface, const int x, const int y) {
    return reinterpret_cast<uint32_t*>(surface.row(y))[x];
}

bool inside(const Surface& surface, const int x, const int y) {
    return x >= 0 && y >= 0 && x < surface.w && y < surface.h;
}

// Every colour channel of the pixels in the box through the function; the fourth byte is kept.
template <typename Shade>
void shadeBox(Surface& screen, const int left, const int top, const int w, const int h, Shade shade) {
    if (screen.format.bytesPerPixel != 4)
        return;
    for (int y = std::max(top, 0); y < std::min(top + h, screen.h); ++y) {
        // The pointer starts at the same clipped column as x, so the two stay in step when the box
        // begins left of the screen. The shade function receives the screen column, not the column
        // within the box.
        uint8_t* pixel = screen.row(y) + 4 * std::max(left, 0);
        for (int x = std::max(left, 0); x < std::min(left + w, screen.w); ++x, pixel += 4)
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = shade(pixel[channel], x);
    }
}

void mirrorBorders(Surface& screen) {
    {
        Image border("data\\cutscenes\\border_dn.bmp");
        if (border.surface) {
            Rect part = makeRect(0, 0, HalfW, BorderRows);
            Rect place = makeRect(0, BorderTop, HalfW, BorderRows);
            blitSurface(*border.surface, &part, screen, &place);
        }
    }
    // The mirroring below writes at fixed 800 by 600 positions without clipping, so a smaller
    // screen stops here.
    if (screen.format.bytesPerPixel != 4 || screen.w < ScreenW || screen.h < ScreenH)
        return;
    for (int k = 0; k < BorderRows; ++k)
        for (int x = 0; x < HalfW; ++x) {
            // One pixel of the lower left strip feeds the other three corners. With k = 0 and x =
            // 0, (0, 566) goes to (799, 566), (0, 33) and (799, 33), so the upper border is the
            // lower one upside down.
            const uint32_t value = pixelAt(screen, x, BorderTop + k);
            pixelAt(screen, ScreenW - 1 - x, BorderTop + k) = value;
            pixelAt(screen, x, BorderRows - 1 - k) = value;
            pixelAt(screen, ScreenW - 1 - x, BorderRows - 1 - k) = value;
        }
}

// A light grey sign painted into the dot picture's pixels, numbered row by row.
struct SignPixel {
    // The place depends on the picture's width: in a dot 36 pixels wide, index 593 is x 17, y 16.
    int index;
    uint8_t grey;
};
constexpr std::array<SignPixel, 8> MinusSign = {{
    {593, 220},
    {594, 226},
    {595, 226},
    {596, 218},
    {629, 240},
    {630, 252},
    {631, 252},
    {632, 238},
}};
constexpr std::array<SignPixel, 20> PlusSign = {{
    {592, 190}, {593, 199}, {594, 214}, {595, 214}, {596, 199}, {597, 190}, {628, 232},
    {629, 244}, {630, 252}, {631, 252}, {632, 244}, {633, 232}, {522, 176}, {523, 180},
    {558, 204}, {559, 208}, {666, 236}, {667, 236}, {702, 220}, {703, 214},
}};

template <size_t N>
void paintSign(Surface& dot, const std::array<SignPixel, N>& sign) {
    // A width of zero would make the division below fail.
    if (dot.format.bytesPerPixel != 4 || dot.w <= 0)
        return;
    for (const SignPixel pixel : sign) {
        const int x = pixel.index % dot.w, y = pixel.index / dot.w;
        if (inside(dot, x, y))
            pixelAt(dot, x, y) = dot.format.mapRgba(pixel.grey, pixel.grey, pixel.grey, 255);
    }
}

void blitStepColumn(Surface& dot, Surface& screen, const int whiteX, const int blackX) {
    // Both start 7 pixels above the matching click areas, MagicTop 287 and RowTop 345.
    constexpr int MagicY = 280, FirstRowY = 338;
    blitAt(dot, screen, whiteX, MagicY);
    blitAt(dot, screen, blackX, MagicY);
    for (int row = 0; row < RowCount; ++row) {
        blitAt(dot, screen, whiteX, FirstRowY + RowPitch * row);
        blitAt(dot, screen, blackX, FirstRowY + RowPitch * row);
    }
}

void fillBox(Surface& screen, const int x, const int y, const int w, const int h, const uint32_t colour) {
    Rect box = makeRect(x, y, w, h);
    screen.fillRect(&box, colour);
}

// A pair of value boxes, White's and Black's, with black lines across both.
void paintValuePair(Surface& screen, const int y, const int h, const uint32_t fill, const int lineTop,
                    const int lineBottom) {
    constexpr int WhiteX = 84, BlackX = 254, BoxW = 78;
    const uint32_t black = opaqueColour(0, 0, 0);
    fillBox(screen, WhiteX, y, BoxW, h, fill);
    fillBox(screen, BlackX, y, BoxW, h, fill);
    // The lines come after the fill because they can lie on its edge rows, which would otherwise
    // cover them.
    for (const int lineY : {lineTop, lineBottom}) {
        fillBox(screen, WhiteX, lineY, BoxW, 1, black);
        fillBox(screen, BlackX, lineY, BoxW, 1, black);
    }
}

} // namespace

void paintSetupBackdrop(Surface& screen) {
    tileScreen(screen, "data\\duel\\setup_back.bmp");
    mirrorBorders(screen);
    shadeRowsWithGrain(screen, GrainFirst, GrainEnd, GrainDivisor);
    // Darkens what the grain left, so it must follow it: a channel of 200 on row 563 becomes 100.
    for (size_t i = 0; i < FootShades.size(); ++i) {
        const float factor = FootShades[i];
        shadeBox(screen, 0, FootFirst + static_cast<int>(i), ScreenW, 1, [factor](const uint8_t c, int) {
            return static_cast<uint8_t>(static_cast<float>(c) * factor);
        });
    }
}

void paintPlayerHalves(Surface& screen) {
    for (int y = HalvesTop; y <= HalvesBottom; ++y) {
        // A new threshold for each row makes the seam between the halves ragged instead of
        // straight.
        const int threshold = SeamX + gameRand() % SeamWidth;
        shadeBox(screen, HalvesLeft, y, HalvesRight - HalvesLeft + 1, 1,
                 [threshold](const uint8_t c, const int x) {
                     // The left side gets lighter and the right darker: 160 becomes 166 or 140.
                     // Even 255 gives 239 + 16 = 255, so the byte cannot overflow.
                     return static_cast<uint8_t>(x < threshold ? c * 15 / 16 + 16 : c * 7 / 8);
                 });
    }
}

void paintButtonShadows(Surface& screen) {
    // Each shadow lies 11 pixels right of and 4 below its left holder, and runs to the screen's
    // last row.
    constexpr std::array<Rect, 3> Shadows = {{{555, 549, 68, 51}, {439, 579, 68, 21}, {671, 579, 68, 21}}};
    for (const Rect& shadow : Shadows)
        shadeBox(screen, shadow.x, shadow.y, shadow.w, shadow.h,
                 [](const uint8_t c, int) { return static_cast<uint8_t>(c / 3); });
}

void paintButtonHolders(Surface& screen) {
    struct Holder {
        int side, x, y;
    };
    // Left and right pieces of a holder stand 68 pixels apart, the width of a shadow. A side that
    // frameSide does not have is left out.
    constexpr std::array<Holder, 6> Holders = {
        {{3, 544, 545}, {3, 428, 575}, {3, 660, 575}, {1, 612, 545}, {1, 496, 575}, {1, 728, 575}}};
    for (const Holder& holder : Holders)
        if (Surface* const side = frameSide(holder.side))
            blitAt(*side, screen, holder.x, holder.y);
}

void paintValueBoxes(Surface& screen) {
    paintValuePair(screen, 286, 23, opaqueColour(16, 50, 128), 286, 308);
    for (int k = 0; k < RowCount; ++k) {
        // Row 2 has its top at 415: the fill covers 416 to 434, and the black lines are on 415 and
        // 434.
        const int top = RowTopFirst + RowPitch * k;
        paintValuePair(screen, top + 1, 19, opaqueColour(48, 32, 16), top, top + 19);
    }
}

void paintStepButtons(Surface& screen) {
    Image dot("data\\duel\\dot_b.bmp", "data\\duel\\dot_a.bmp");
    if (!dot.surface)
        return;
    // Both signs are painted into the same dot, so minus has to come first: plus covers all eight
    // of its pixels. The other way round, parts of the plus would remain around the minus.
    paintSign(*dot.surface, MinusSign);
    blitStepColumn(*dot.surface, screen, 66, 236);
    paintSign(*dot.surface, PlusSign);
    blitStepColumn(*dot.surface, screen, 143, 313);
}

// Swaps the picture with the screen beneath it, so the picture then holds what it covered. A
// second call at the same position puts both back, provided neither changed in between.
void exchangeArea(Surface& screen, Surface& picture, const int x, const int y) {
    if (screen.format.bytesPerPixel != 4 || picture.format.bytesPerPixel != 4)
        return;
    const int left = std::max(x, 0), right = std::min(x + picture.w, screen.w);
    if (right <= left)
        return;
    const size_t bytes = static_cast<size_t>(right - left) * 4;
    // Holds one row of 800 pixels; the copies are capped at its size.
    std::array<uint8_t, 4 * ScreenW> held{};
    for (int row = 0; row < picture.h; ++row) {
        if (y + row < 0 || y + row >= screen.h)
            continue;
        uint8_t* const onScreen = screen.row(y + row) + 4 * left;
        // When x is negative, the columns cut off at the left are skipped in the picture as well:
        // x = -10 starts at its column 10.
        uint8_t* const inPicture = picture.row(row) + 4 * (left - x);
        std::memcpy(held.data(), onScreen, std::min(bytes, held.size()));
        std::memcpy(onScreen, inPicture, std::min(bytes, held.size()));
        std::memcpy(inPicture, held.data(), std::min(bytes, held.size()));
    }
}
