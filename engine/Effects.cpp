/*
 * Blends 32-bit surfaces onto each other, recolours them in place and scales them, all on the CPU.
 * Most blits pass a per-channel rule through mixWhole or mixColumns to blendRows, which clips the
 * placement, and on to mixRow, which applies the rule and saturates. The in-place effects pass a
 * per-pixel rule to changeInPlace instead. Surfaces that are not 32-bit or have no pixels are left
 * untouched. blendOnto and shiftHue find the channels through the surface's format; the other
 * colour effects take the lowest byte as blue, then green, then red.
 */
#include "engine/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int Blue = 0, Green = 1, Red = 2;
constexpr int RunPixels = 196;
constexpr int HalvesX = 185;
constexpr uint32_t FourthMask = 0xff000000u;

bool is32Bit(const Surface& surface) {
    return surface.format.bytesPerPixel == 4 && surface.pixels;
}

// Only the upper end is limited. A negative value would wrap in the cast, so a blend rule has to
// stay at 0 or above.
uint8_t saturate(const int value) {
    return static_cast<uint8_t>(std::min(value, 255));
}

// memcpy lets a byte pointer be read as a word without breaking alignment or aliasing rules; it
// normally compiles to a single load.
uint32_t readPixel(const uint8_t* p) {
    uint32_t pixel;
    std::memcpy(&pixel, p, sizeof pixel);
    return pixel;
}

void writePixel(uint8_t* p, const uint32_t pixel) {
    std::memcpy(p, &pixel, sizeof pixel);
}

// The part of the source columns [left, left + width) placed with its column 0 at (x, y) that lies on
// the destination.
struct Overlap {
    int sourceX = 0, sourceY = 0, x = 0, y = 0, w = 0, h = 0;
};

bool clipPlacement(const Surface& source, const Surface& destination, const int x, const int y,
                   const int left, const int width, Overlap& out) {
    // The limits are worked out in destination coordinates, then x and y are taken off again to
    // find the source position. With x = -5 and left = 0, x0 is 0 and sourceX is 5, so the five
    // columns off the left edge are skipped. The column range itself is not checked against the
    // source's width; callers must pass one that lies inside it.
    const int x0 = std::max(x + left, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + left + width, destination.w);
    const int y1 = std::min(y + source.h, destination.h);
    // Also catches a width of zero or less, so out always has at least one pixel when the answer
    // is true.
    if (x0 >= x1 || y0 >= y1)
        return false;
    out = {x0 - x, y0 - y, x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Calls rowOp(source row, destination row, pixel count) for every row of the columns that lands on the
// destination.
template <typename RowOp>
void blendRows(const Surface& source, Surface& destination, const int x, const int y, const int left,
               const int width, RowOp rowOp) {
    Overlap area;
    if (!is32Bit(source) || !is32Bit(destination) ||
        !clipPlacement(source, destination, x, y, left, width, area))
        return;
    for (int row = 0; row < area.h; ++row)
        rowOp(source.row(area.sourceY + row) + static_cast<size_t>(area.sourceX) * 4,
              destination.row(area.y + row) + static_cast<size_t>(area.x) * 4, area.w);
}

int byteOf(const uint32_t pixel, const int channel) {
    return static_cast<int>((pixel >> (8 * channel)) & 0xff);
}

// 0..765, so a third of it is a grey level that fits a byte.
int sumOfColours(const uint32_t pixel) {
    return byteOf(pixel, Blue) + byteOf(pixel, Green) + byteOf(pixel, Red);
}

// The colours are shifted in unmasked, so each must already be in 0..255 or it spills into the
// next channel.
uint32_t withColours(const uint32_t fourth, const int blue, const int green, const int red) {
    return (fourth << 24) | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
           static_cast<uint32_t>(blue);
}

uint32_t grey(const uint32_t pixel, const int level) {
    return withColours(pixel >> 24, level, level, level);
}

// Replaces each colour byte of a row by colour(source pixel, channel, source byte, destination byte),
// saturating; the fourth byte is kept. Whole pixels are read and written as words (blue lowest), so the
// compiler can work on several at once.
template <typename Colour>
void mixRow(const uint8_t* __restrict s, uint8_t* __restrict d, const int count, Colour colour) {
    for (int i = 0; i < count; ++i) {
        const uint32_t to = readPixel(d + 4 * i), from = readPixel(s + 4 * i);
        // Starting from the destination's fourth byte alone leaves the colour bytes zero, ready
        // for the OR below.
        uint32_t out = to & FourthMask;
        for (int channel = Blue; channel <= Red; ++channel) {
            const int value = colour(from, channel, byteOf(from, channel), byteOf(to, channel));
            out |= static_cast<uint32_t>(saturate(value)) << (8 * channel);
        }
        writePixel(d + 4 * i, out);
    }
}

// Mixes the source columns [left, left + width) placed with column 0 at (x, y) into the destination.
template <typename Colour>
void mixColumns(const Surface& source, Surface& destination, const int x, const int y, const int left,
                const int width, Colour colour) {
    blendRows(source, destination, x, y, left, width,
              [colour](const uint8_t* s, uint8_t* d, const int count) { mixRow(s, d, count, colour); });
}

template <typename Colour>
void mixWhole(const Surface& source, Surface& destination, const int x, const int y, Colour colour) {
    mixColumns(source, destination, x, y, 0, source.w, colour);
}

constexpr auto added = [](uint32_t, int, const int s, const int d) { return d + s; };

int alphaOf(const uint32_t pixel) {
    return static_cast<int>(pixel >> 24);
}

// Replaces every pixel by op(pixel) as a word (blue lowest).
template <typename PixelOp>
void changeInPlace(Surface& surface, PixelOp op) {
    if (!is32Bit(surface))
        return;
    // Read once: the pixel stores could otherwise be taken to change the sizes.
    const int width = surface.w, height = surface.h;
    for (int row = 0; row < height; ++row) {
        uint8_t* const p = surface.row(row);
        for (int column = 0; column < width; ++column)
            writePixel(p + 4 * column, op(readPixel(p + 4 * column)));
    }
}

// The frosted cursor's tone curve: dark greys sink almost to black, the bright end is kept.
constexpr std::array<uint8_t, 165> FrostMiddle = {
    6,   7,   8,   9,   10,  12,  14,  16,  18,  21,  24,  27,  30,  33,  35,  38,  41,  43,  45,  47,  49,
    50,  52,  53,  54,  54,  55,  56,  56,  57,  58,  58,  59,  59,  60,  61,  61,  62,  62,  63,  63,  64,
    64,  65,  66,  66,  67,  67,  68,  68,  69,  70,  70,  71,  71,  72,  72,  73,  73,  74,  74,  74,  75,
    75,  75,  76,  76,  76,  77,  77,  77,  78,  78,  78,  79,  79,  79,  80,  80,  80,  81,  81,  81,  82,
    82,  82,  83,  83,  84,  84,  85,  86,  86,  88,  88,  88,  89,  90,  91,  91,  92,  93,  94,  94,  95,
    96,  97,  98,  99,  101, 102, 103, 105, 107, 108, 110, 112, 114, 116, 119, 121, 123, 125, 128, 130, 133,
    135, 138, 141, 143, 146, 149, 152, 156, 159, 166, 169, 173, 177, 180, 184, 188, 191, 195, 199, 202, 206,
    209, 213, 216, 219, 222, 225, 227, 229, 232, 233, 235, 237, 238, 240, 241, 242, 243, 244};

// A list with too few values would be padded with zeros at the end, so the last entry being 244
// shows that all 165 places are filled.
static_assert(FrostMiddle.back() == 244, "the curve's middle runs from 80 to 244");

// Builds the curve in three joined parts. 0..67 rise one step per 17 greys (0 to 3), 68..77 give 4
// and 78..79 give 5; the table, starting at 6, covers 80..244; 245..255 give one less than
// themselves. The joins never step down: 79 gives 5 and 80 gives 6, 244 and 245 both give 244.
constexpr std::array<uint8_t, 256> makeFrostCurve() {
    std::array<uint8_t, 256> curve{};
    for (int i = 0; i < 80; ++i)
        curve[i] = static_cast<uint8_t>(i < 68 ? i / 17 : (i < 78 ? 4 : 5));
    for (size_t i = 0; i < FrostMiddle.size(); ++i)
        curve[80 + i] = FrostMiddle[i];
    for (int i = 245; i < 256; ++i)
        curve[i] = static_cast<uint8_t>(i - 1);
    return curve;
}

constexpr std::array<uint8_t, 256> FrostCurve = makeFrostCurve();

// Adding 0.5 before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The unit must lie in
// 0..1.
uint8_t toByte(const double unit) {
    return static_cast<uint8_t>(static_cast<int>(unit * 255.0 + 0.5));
}

// Bilinear step tables in 16.16 fixed point: the high half of entry k + 1 is how many whole source
// pixels to advance after output pixel k, the low half of entry k the fraction between its two pixels.
std::unique_ptr<int32_t[]> makeSteps(const int sourceSize, const int scaledSize) {
    std::unique_ptr<int32_t[]> steps(new (std::nothrow) int32_t[static_cast<size_t>(scaledSize) + 1]);
    if (!steps)
        return nullptr;
    // The product is taken in 64 bits because a size times 65536 soon outgrows 32. Scaling 3
    // pixels to 6 gives 2 * 65536 / 6 = 21845, about a third of a pixel per output pixel.
    const auto step = static_cast<int32_t>(static_cast<int64_t>(sourceSize - 1) * 65536 / scaledSize);
    steps[0] = 0;
    // Only the fraction is carried on, so the high half is the advance for this one step and not a
    // running position. With step 21845 the entries run 0, 21845, 43690, 65535, 87380: the last
    // has a high half of 1, moving on one source pixel, and leaves the fraction 21844.
    for (int k = 0; k < scaledSize; ++k)
        steps[k + 1] = step + (steps[k] & 0xffff);
    return steps;
}

// The fraction is 0..65535, so the result comes close to the second byte without passing it, and
// the product stays well inside an int.
uint8_t lerpByte(const int from, const int to, const int fraction) {
    return static_cast<uint8_t>(from + (((to - from) * fraction) >> 16));
}

} // namespace

void blitAdditive(const Surface& source, Surface& destination, const int x, const int y) {
    mixWhole(source, destination, x, y, added);
}

void blitAdditiveDoubled(const Surface& source, Surface& destination, const int x, const int y) {
    mixWhole(source, destination, x, y, [](uint32_t, int, const int s, const int d) { return d + 2 * s; });
}

// A factor of 256 adds the source in full; 128 adds half of it, so a source byte of 100 adds 50.
void blitAdditiveScaled(const Surface& source, Surface& destination, const int x, const int y,
                        const int factor) {
    mixWhole(source, destination, x, y,
             [factor](uint32_t, int, const int s, const int d) { return d + s * factor / 256; });
}

// The left part takes the middle column too: of 101 columns it draws 0..50 and
// blitAdditiveRightHalf draws 51..100. Both place column 0 at HalvesX, so the two drawn at one y
// make up the whole picture without adding any column twice. The minimum keeps an empty source at
// width 0.
void blitAdditiveLeftHalf(const Surface& source, Surface& destination, const int y) {
    const int width = std::min(source.w / 2 + 1, source.w);
    mixColumns(source, destination, HalvesX, y, 0, width, added);
}

void blitAdditiveRightHalf(const Surface& source, Surface& destination, const int y) {
    const int left = source.w / 2 + 1;
    mixColumns(source, destination, HalvesX, y, left, source.w - left, added);
}

void blitAdditiveRun(const Surface& source, Surface& destination, const int x, const int y, const int first) {
    // The run may cross the source's rows: its pixels must lie one after another in memory.
    if (!is32Bit(source) || !is32Bit(destination) || source.w <= 0 || source.pitch != source.w * 4 ||
        first < 0)
        return;
    // Fewer pixels are drawn when the source ends sooner; a first at or past its end makes the
    // count zero or negative and the loop does not run.
    const int count = std::min(RunPixels, source.w * source.h - first);
    // The run is folded into lines of source.w pixels counted from first, not from a source row's
    // start. A source 100 wide gives one line of 100 pixels and one of 96, the second a row lower.
    for (int done = 0, row = y; done < count; done += source.w, ++row) {
        const int length = std::min(source.w, count - done);
        // Clips this line to the destination's columns; a line wholly outside is skipped, but done
        // still advances so later lines keep their pixels.
        const int from = std::max(0, -x), to = std::min(length, destination.w - x);
        if (row < 0 || row >= destination.h || from >= to)
            continue;
        const uint8_t* const s = source.pixels + static_cast<size_t>(first + done + from) * 4;
        mixRow(s, destination.row(row) + static_cast<size_t>(x + from) * 4, to - from, added);
    }
}

// Lays the source over the destination from both top left corners, over the area they share. Each
// channel is weighted by the source's alpha and the alphas are added up to 255. Source 200 at
// alpha 128 over 100 gives 128 * 200 / 255 = 100 plus 0.498 * 100 = 49.8, cut to 149.
void blendOnto(Surface& destination, const Surface& source) {
    if (!is32Bit(source) || !is32Bit(destination))
        return;
    const int w = std::min(source.w, destination.w), h = std::min(source.h, destination.h);
    for (int row = 0; row < h; ++row) {
        const uint8_t* s = source.row(row);
        uint8_t* d = destination.row(row);
        for (int column = 0; column < w; ++column, s += 4, d += 4) {
            uint8_t sr, sg, sb, sa, dr, dg, db, da;
            source.format.getRgba(readPixel(s), sr, sg, sb, sa);
            destination.format.getRgba(readPixel(d), dr, dg, db, da);
            const float keep = static_cast<float>(255 - sa) / 255.0f;
            const auto mix = [&](const uint8_t from, const uint8_t onto) {
                const float value = static_cast<float>(sa * from / 255) + keep * static_cast<float>(onto);
                return saturate(static_cast<int>(value));
            };
            writePixel(d,
                       destination.format.mapRgba(mix(sr, dr), mix(sg, dg), mix(sb, db), saturate(sa + da)));
        }
    }
}

// The pixel's own alpha is scaled by globalAlpha first: 128 and 128 give a weight g of 64. Source
// 200 over 100 then becomes 200 * 64 / 256 = 50 plus 100 * 191 / 256 = 74, so 124. The
// destination's fourth byte does not change.
void blitAlphaFaded(const Surface& source, Surface& destination, const int x, const int y,
                    const int globalAlpha) {
    mixWhole(source, destination, x, y, [globalAlpha](const uint32_t from, int, const int s, const int d) {
        const int g = (alphaOf(from) * globalAlpha) >> 8;
        return s * g / 256 + d * (255 - g) / 256;
    });
}

// The source counts only as a grey level; the different divisors tint it. An opaque pixel with
// average 160 gives a * o = 40800, hence blue 19, green 131 and red 159.
void blitSepiaOverlay(const Surface& source, Surface& destination, const int x, const int y) {
    mixWhole(source, destination, x, y, [](const uint32_t from, const int channel, int, const int d) {
        const int a = alphaOf(from), o = (sumOfColours(from) / 3);
        const int kept = d * (255 - a) / 256;
        if (channel == Blue)
            return kept + a * o / 2048;
        if (channel == Green)
            return kept + a * o / 310;
        return a * o / 256 + kept;
    });
}

void blitGreyOverlay(const Surface& source, Surface& destination, const int x, const int y) {
    mixWhole(source, destination, x, y, [](const uint32_t from, int, int, const int d) {
        const int a = alphaOf(from);
        return d * (255 - a) / 256 + a * (sumOfColours(from) / 3) / 256;
    });
}

// The factor is in 256ths: 128 turns an average of 200 into 100, and values above 256 brighten
// until saturate stops them. The fourth byte is kept.
void greyOutDimmed(Surface& surface, const int factor) {
    changeInPlace(surface, [factor](const uint32_t p) {
        return grey(p, saturate((sumOfColours(p) / 3 * factor) >> 8));
    });
}

void greyOut(Surface& surface) {
    greyOutDimmed(surface, 255);
}

// Each channel becomes a quarter of the sum of itself and the pixel's average. Later channels
// average in the results already computed, so the order blue, green, red matters: a grey of 200
// turns into blue 100, green 91 and red 82, a darker and slightly bluish tone.
void dimForDialog(Surface& surface) {
    changeInPlace(surface, [](const uint32_t p) {
        const int b = byteOf(p, Blue), g = byteOf(p, Green), r = byteOf(p, Red);
        const int blue = ((r + g + b) / 3 + b) / 4;
        const int green = ((blue + g + r) / 3 + g) / 4;
        const int red = ((blue + green + r) / 3 + r) / 4;
        return withColours(p >> 24, blue, green, red);
    });
}

void frostSurface(Surface& surface) {
    changeInPlace(surface, [](const uint32_t p) {
        const auto average = static_cast<size_t>(sumOfColours(p) / 3.0);
        const int level = FrostCurve[average];
        // Alpha grows by half and reaches 255 from 170 upwards.
        return withColours(static_cast<uint32_t>(saturate(static_cast<int>(p >> 24) * 3 / 2)), level, level,
                           level);
    });
}

void greyOutBright(Surface& surface) {
    changeInPlace(surface, [](const uint32_t p) {
        // Dividing as a double keeps the thirds until after the doubling: a sum of 101 gives 67,
        // where whole division would give 66.
        const int level = saturate(static_cast<int>(sumOfColours(p) / 3.0 * 2));
        const uint32_t alpha = p >> 24;
        return withColours(alpha >= 128 ? 255 : alpha * 2, level, level, level);
    });
}

// Hue, saturation and value each run over 0..240 instead of degrees and percent. Pure blue gives h
// = 4 / 6 * 240 = 160 with s and v at 240.
Hsv240 rgbToHsv240(const uint8_t red, const uint8_t green, const uint8_t blue) {
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    Hsv240 out;
    out.v = static_cast<int32_t>(max * 240 + 0.5);
    out.s = max == 0 ? 0 : static_cast<int32_t>(240 * (max - min) / max + 0.5);
    // Greys stop here with the hue at its default; with all three channels equal the range below
    // would be zero and the divisions undefined.
    if (out.s == 0)
        return out;
    const double range = max - min;
    double h = 0;
    // Exact comparison works because max is a copy of one of the three values. On a tie the
    // earlier channel wins.
    if (max == r)
        h = (g - b) / range;
    else if (max == g)
        h = 2 + (b - r) / range;
    else
        h = 4 + (r - g) / range;
    h /= 6;
    // Reds leaning towards blue come out negative and are moved round the circle: (255, 0, 128)
    // gives about -0.084, then 0.916, so hue 220.
    if (h < 0)
        h += 1;
    out.h = static_cast<int32_t>(h * 240 + 0.5);
    return out;
}

void hsvToRgb240(const Hsv240& colour, uint8_t& red, uint8_t& green, uint8_t& blue) {
    if (colour.v == 0)
        red = green = blue = 0;
    const double hue = colour.h == 1 ? 0 : colour.h;
    const double v = colour.v / 240.0, s = colour.s / 240.0;
    if (colour.s == 0) {
        red = green = blue = toByte(v);
        return;
    }
    // Six sectors of 40 hue steps each, with f the position inside the sector. Hue 60 at full s
    // and v gives 1.5, so sector 1 and f = 0.5, whose levels Q, V, P make (128, 255, 0).
    const double hh = hue / 240.0 * 6;
    const int sector = static_cast<int>(hh);
    const double f = hh - sector;
    // Guards the table index; the outputs then keep what the caller had in them.
    if (sector < 0 || sector >= 6)
        return;
    // Which of v, p, q and t each sector gives red, green and blue.
    enum Level { V, P, Q, T };
    static constexpr Level sectors[6][3] = {{V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q}};
    const double levels[4] = {v, v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))};
    red = toByte(levels[sectors[sector][0]]);
    green = toByte(levels[sectors[sector][1]]);
    blue = toByte(levels[sectors[sector][2]]);
}

// Each pixel goes to the 240 scale and back, so colours may also shift slightly by rounding. Greys
// have saturation 0 and ignore the hue, and alpha is carried through.
void shiftHue(Surface& surface, const int amount) {
    const PixelFormat& format = surface.format;
    changeInPlace(surface, [&format, amount](const uint32_t p) {
        uint8_t r, g, b, a;
        format.getRgba(p, r, g, b, a);
        Hsv240 colour = rgbToHsv240(r, g, b);
        colour.h = std::min((colour.h + amount) & 0xff, 240);
        hsvToRgb240(colour, r, g, b);
        return format.mapRgba(r, g, b, a);
    });
}

// Bilinear scaling into a new surface with the same channel masks. Sizes are cut to whole pixels,
// and a result without any width or height gives null, as does a failed allocation.
SurfacePtr scaleSurface(const Surface& surface, const float factorX, const float factorY) {
    if (!is32Bit(surface))
        return nullptr;
    const auto width = static_cast<int>(static_cast<float>(surface.w) * factorX);
    const auto height = static_cast<int>(static_cast<float>(surface.h) * factorY);
    if (width <= 0 || height <= 0)
        return nullptr;
    const PixelFormat& format = surface.format;
    SurfacePtr scaled(
        createSurface(width, height, 32, format.rMask, format.gMask, format.bMask, format.aMask));
    const std::unique_ptr<int32_t[]> columns = makeSteps(surface.w, width);
    const std::unique_ptr<int32_t[]> rows = makeSteps(surface.h, height);
    if (!scaled || !columns || !rows)
        return nullptr;
    int sourceRow = 0;
    for (int y = 0; y < height; ++y) {
        // A picture one pixel high or wide has no neighbour below or to the right: it blends with itself.
        const int belowRow = std::min(sourceRow + 1, surface.h - 1);
        const int fy = rows[y] & 0xffff;
        const uint8_t* upper = surface.row(sourceRow);
        const uint8_t* lower = surface.row(belowRow);
        uint8_t* out = scaled->row(y);
        int column = 0;
        for (int x = 0; x < width; ++x, out += 4) {
            const int right = std::min(column + 1, surface.w - 1);
            const int fx = columns[x] & 0xffff;
            // All four bytes, alpha included, are blended alike, so the channel order does not
            // matter: first along the upper and lower rows, then between the two results.
            for (int c = 0; c < 4; ++c) {
                const uint8_t top = lerpByte(upper[column * 4 + c], upper[right * 4 + c], fx);
                const uint8_t bottom = lerpByte(lower[column * 4 + c], lower[right * 4 + c], fx);
                out[c] = lerpByte(top, bottom, fy);
            }
            // Entry x + 1 holds the advance after pixel x, which is why the tables have one entry
            // more than the output size. The limit keeps the column inside the source.
            column = std::min(column + (columns[x + 1] >> 16), surface.w - 1);
        }
        sourceRow = std::min(sourceRow + (rows[y + 1] >> 16), surface.h - 1);
    }
    scaled->setAlpha(255, true);
    return scaled;
}
