/*
 * Checks pixel effects on small 32-bit surfaces against exact byte values. Tests build surfaces
 * with makePicture() and setPixel(), run an effect and read the result back through pixelAt(),
 * working on raw bytes in the order of Bgra. Arithmetic on a single pixel is driven from one table
 * of cases, while separate tests cover placement, clipping, hue conversion and scaling. Many
 * expected values include truncation, so a change in rounding shows up as a failure.
 */
#include "engine/Effects.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Masks for pixels of the form 0xAARRGGBB. On a little-endian machine they put blue at the lowest
// address, which is the order Bgra relies on.
constexpr uint32_t Red = 0xff0000, Green = 0xff00, Blue = 0xff, Alpha = 0xff000000;

// Bytes in memory order: blue, green, red, fourth.
using Bgra = std::array<uint8_t, 4>;

// The default fill is zero in all four bytes, alpha included. Each line is reached through row(y),
// so nothing here assumes that rows lie exactly w * 4 bytes apart.
SurfacePtr makePicture(const int w, const int h, const Bgra fill = {0, 0, 0, 0}) {
    SurfacePtr surface(createSurface(w, h, 32, Red, Green, Blue, Alpha));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(surface->row(y) + x * 4, fill.data(), 4);
    return surface;
}

// Copies the bytes out without a bounds check, so x and y must lie inside the surface. The same
// holds for setPixel().
Bgra pixelAt(const Surface& surface, const int x, const int y) {
    Bgra out;
    std::memcpy(out.data(), surface.row(y) + x * 4, 4);
    return out;
}

void setPixel(Surface& surface, const int x, const int y, const Bgra value) {
    std::memcpy(surface.row(y) + x * 4, value.data(), 4);
}

// The effect member gives functions with different parameters one shape. Lambdas supply the
// position or strength and ignore the source when the effect works in place.
struct PixelCase {
    const char* name;
    Bgra source;      // unused by effects in place
    Bgra destination; // the pixel before
    Bgra expected;    // the pixel after
    std::function<void(const Surface& source, Surface& destination)> effect;
};

// Uses fresh 1 x 1 surfaces, so one case cannot affect the next. All four bytes are compared,
// which also pins down what an effect does to the fourth.
void expectPixelCase(const PixelCase& c) {
    SCOPED_TRACE(c.name);
    const SurfacePtr source = makePicture(1, 1, c.source);
    const SurfacePtr destination = makePicture(1, 1, c.destination);
    c.effect(*source, *destination);
    const Bgra got = pixelAt(*destination, 0, 0);
    // The casts make the message show numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(got, c.expected) << "got " << int(got[0]) << "," << int(got[1]) << "," << int(got[2]) << ","
                               << int(got[3]);
}

void additive(const Surface& s, Surface& d) {
    blitAdditive(s, d, 0, 0);
}

TEST(PixelEffects, EachEffectGivesItsExactPixel) {
    // Strengths are out of 256: additive scaled at 128 turns 255 into 127, and 127 + 10 = 137.
    // Additive doubled clamps, so 2 * 200 + 3 = 403 becomes 255. Grey bright turns 30, 60, 91 into
    // 120, twice their average of 60, and doubles alpha from 100 to 200. Hue has 240 steps, so a
    // shift of 80 is a third of the circle and takes red to green.
    const PixelCase cases[] = {
        {"additive saturates", {200, 100, 50, 0}, {100, 200, 250, 7}, {255, 255, 255, 7}, additive},
        {"additive adds", {10, 20, 30, 0}, {1, 2, 3, 0}, {11, 22, 33, 0}, additive},
        {"additive doubled",
         {10, 100, 200, 0},
         {1, 2, 3, 9},
         {21, 202, 255, 9},
         [](const Surface& s, Surface& d) { blitAdditiveDoubled(s, d, 0, 0); }},
        {"additive scaled",
         {255, 128, 64, 0},
         {10, 10, 10, 0},
         {137, 74, 42, 0},
         [](const Surface& s, Surface& d) { blitAdditiveScaled(s, d, 0, 0, 128); }},
        {"grey out", {}, {30, 60, 90, 77}, {59, 59, 59, 77}, [](const Surface&, Surface& d) { greyOut(d); }},
        {"grey out dimmed",
         {},
         {30, 60, 90, 77},
         {30, 30, 30, 77},
         [](const Surface&, Surface& d) { greyOutDimmed(d, 128); }},
        {"dim for dialog",
         {},
         {255, 255, 255, 255},
         {127, 116, 105, 255},
         [](const Surface&, Surface& d) { dimForDialog(d); }},
        {"frost mid-grey",
         {},
         {128, 128, 128, 200},
         {68, 68, 68, 255},
         [](const Surface&, Surface& d) { frostSurface(d); }},
        {"frost white",
         {},
         {255, 255, 255, 100},
         {254, 254, 254, 150},
         [](const Surface&, Surface& d) { frostSurface(d); }},
        {"frost dark",
         {},
         {15, 16, 17, 0},
         {0, 0, 0, 0},
         [](const Surface&, Surface& d) { frostSurface(d); }},
        {"grey bright",
         {},
         {30, 60, 91, 100},
         {120, 120, 120, 200},
         [](const Surface&, Surface& d) { greyOutBright(d); }},
        {"grey bright saturates",
         {},
         {200, 200, 200, 128},
         {255, 255, 255, 255},
         [](const Surface&, Surface& d) { greyOutBright(d); }},
        {"alpha faded",
         {200, 100, 0, 255},
         {0, 100, 200, 33},
         {99, 99, 100, 33},
         [](const Surface& s, Surface& d) { blitAlphaFaded(s, d, 0, 0, 128); }},
        {"sepia overlay",
         {90, 90, 90, 255},
         {100, 100, 100, 0},
         {11, 74, 89, 0},
         [](const Surface& s, Surface& d) { blitSepiaOverlay(s, d, 0, 0); }},
        {"grey overlay",
         {30, 60, 90, 128},
         {200, 100, 0, 5},
         {129, 79, 30, 5},
         [](const Surface& s, Surface& d) { blitGreyOverlay(s, d, 0, 0); }},
        {"blend onto adds alphas",
         {200, 100, 0, 128},
         {0, 100, 200, 100},
         {100, 99, 99, 228},
         [](const Surface& s, Surface& d) { blendOnto(d, s); }},
        {"hue shift turns red green",
         {},
         {0, 0, 255, 40},
         {0, 255, 0, 40},
         [](const Surface&, Surface& d) { shiftHue(d, 80); }},
        {"hue shifted to the end keeps its colour",
         {},
         {0, 0, 255, 40},
         {0, 0, 255, 40},
         [](const Surface&, Surface& d) { shiftHue(d, 245); }},
    };
    for (const PixelCase& c : cases)
        expectPixelCase(c);
}

TEST(PixelEffects, PureRedIsHueZeroAtFullSaturationAndValue) {
    // Hue, saturation and value all use a scale of 240 rather than 360 or 255. Blue lies two
    // thirds of the way round, hence 160.
    const Hsv240 red = rgbToHsv240(255, 0, 0);
    EXPECT_EQ(red.h, 0);
    EXPECT_EQ(red.s, 240);
    EXPECT_EQ(red.v, 240);
    const Hsv240 blue = rgbToHsv240(0, 0, 255);
    EXPECT_EQ(blue.h, 160);
    // Distinct starting values reveal whether the call writes anything. Hue 240 is one past the
    // last hue, 239, and must leave the outputs as they were, so a caller has to set them
    // beforehand.
    uint8_t r = 1, g = 2, b = 3;
    hsvToRgb240({240, 240, 240}, r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
}

TEST(PixelEffects, HalvesOfTheDuelGlowTogetherAddTheWholePicture) {
    // The columns hold 10, 20, 30, 40 and 50, so a glow drawn one column off would give wrong
    // numbers.
    SurfacePtr glow = makePicture(5, 1);
    for (int x = 0; x < 5; ++x)
        setPixel(*glow, x, 0, {static_cast<uint8_t>(10 * (x + 1)), 0, 0, 0});
    SurfacePtr left = makePicture(200, 2), both = makePicture(200, 2);
    // The call names a row but no column: the effect itself places this five-pixel glow at x = 185
    // to 189. The left half includes the middle column, 187, with its 30, while 188 and 189 stay
    // 0.
    blitAdditiveLeftHalf(*glow, *left, 1);
    for (int x = 185; x < 190; ++x)
        EXPECT_EQ(pixelAt(*left, x, 1)[0], x <= 187 ? 10 * (x - 184) : 0) << x;
    // With both halves on one surface, the middle column must be added once only, giving 30 and
    // not 60.
    blitAdditiveLeftHalf(*glow, *both, 1);
    blitAdditiveRightHalf(*glow, *both, 1);
    for (int x = 185; x < 190; ++x)
        EXPECT_EQ(pixelAt(*both, x, 1)[0], 10 * (x - 184)) << x;
}

TEST(PixelEffects, RunAddsOneFrameOfAStackedStrip) {
    // Three 2 x 2 frames stacked: frame k's pixels are 10 k + 1 .. 10 k + 4. A run is 196 pixels, so a
    // run from frame 1 takes frames 1 and 2 and stops at the strip's end.
    SurfacePtr strip = makePicture(2, 6);
    // For example, i = 4 lands at column 0, row 2 with 10 * 1 + 0 + 1 = 11, the first pixel of
    // frame 1.
    for (int i = 0; i < 12; ++i)
        setPixel(*strip, i % 2, i / 2, {static_cast<uint8_t>(10 * (i / 4) + i % 4 + 1), 0, 0, 0});
    SurfacePtr screen = makePicture(4, 8);
    // The last argument is the strip pixel to start from; 4 skips one 2 x 2 frame. The eight
    // pixels left fill rows 2 to 5 from column 1, so (2, 5) gets the final 24 and row 6 stays 0.
    blitAdditiveRun(*strip, *screen, 1, 2, 4);
    EXPECT_EQ(pixelAt(*screen, 1, 2)[0], 11);
    EXPECT_EQ(pixelAt(*screen, 2, 3)[0], 14);
    EXPECT_EQ(pixelAt(*screen, 2, 5)[0], 24);
    EXPECT_EQ(pixelAt(*screen, 1, 6)[0], 0);
}

// A glow placed partly off the picture changes only what lies on it: nothing wraps into the next row
// and nothing is written past the pixels.
TEST(PixelEffects, GlowsOverhangingAnEdgeAreClippedToTheDestination) {
    // Alpha is 255 so that the effects that weigh by alpha also leave a visible mark on a black
    // destination.
    const SurfacePtr glow = makePicture(4, 4, {50, 50, 50, 255});
    // Gives the blits one signature so that the same check runs on each. Strength 256 is full, and
    // the run starts at pixel 0.
    const std::function<void(int, int, Surface&)> blits[] = {
        [&](int x, int y, Surface& d) { blitAdditive(*glow, d, x, y); },
        [&](int x, int y, Surface& d) { blitAdditiveDoubled(*glow, d, x, y); },
        [&](int x, int y, Surface& d) { blitAdditiveScaled(*glow, d, x, y, 256); },
        [&](int x, int y, Surface& d) { blitAlphaFaded(*glow, d, x, y, 256); },
        [&](int x, int y, Surface& d) { blitGreyOverlay(*glow, d, x, y); },
        [&](int x, int y, Surface& d) { blitSepiaOverlay(*glow, d, x, y); },
        [&](int x, int y, Surface& d) { blitAdditiveRun(*glow, d, x, y, 0); },
    };
    for (const auto& blit : blits) {
        // At -2 the glow hangs over the top left and covers x and y of 0 and 1; at 2 it hangs over
        // the bottom right and covers 2 and 3.
        for (const int place : {-2, 2}) {
            // A new black destination each time, so that a non-zero pixel can only come from this
            // blit.
            SurfacePtr destination = makePicture(4, 4);
            blit(place, place, *destination);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const bool covered = place < 0 ? (x < 2 && y < 2) : (x >= 2 && y >= 2);
                    EXPECT_EQ(pixelAt(*destination, x, y)[0] != 0, covered)
                        << "at " << place << ": pixel " << x << "," << y;
                }
        }
    }
}

TEST(PixelEffects, ScalingByHalfHalvesTheSize) {
    // A single colour must come through blending unchanged, so reading (49, 29) shows that the
    // last row and column are filled too.
    const SurfacePtr picture = makePicture(100, 60, {1, 2, 3, 4});
    const SurfacePtr scaled = scaleSurface(*picture, 0.5f, 0.5f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->w, 50);
    EXPECT_EQ(scaled->h, 30);
    EXPECT_TRUE(scaled->flags & SurfaceAlphaBlend);
    EXPECT_EQ(pixelAt(*scaled, 49, 29), (Bgra{1, 2, 3, 4}));
}

TEST(PixelEffects, ScalingBlendsNeighboursInFixedPoint) {
    // Two pixels stretched to four: steps of 1 / 4 between them.
    SurfacePtr picture = makePicture(2, 1);
    setPixel(*picture, 0, 0, {0, 0, 0, 0});
    setPixel(*picture, 1, 0, {200, 100, 40, 255});
    // Column x samples at x * (2 - 1) / 4 between the two pixels, giving 0, 1/4, 1/2 and 3/4, so
    // the right pixel's full 200 is not reached. Fractions are cut off: 255 / 4 = 63.75 becomes
    // 63.
    const SurfacePtr scaled = scaleSurface(*picture, 2.0f, 1.0f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(pixelAt(*scaled, 0, 0), (Bgra{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(*scaled, 1, 0), (Bgra{50, 25, 10, 63}));
    EXPECT_EQ(pixelAt(*scaled, 2, 0), (Bgra{100, 50, 20, 127}));
    EXPECT_EQ(pixelAt(*scaled, 3, 0), (Bgra{150, 75, 30, 191}));
}

// A picture one pixel wide or high has no neighbour to blend with; it must not read past its pixels.
TEST(PixelEffects, ScalingAOnePixelPictureRepeatsItsColour) {
    const SurfacePtr dot = makePicture(1, 1, {9, 8, 7, 6});
    const SurfacePtr scaled = scaleSurface(*dot, 3.0f, 2.0f);
    ASSERT_NE(scaled, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixelAt(*scaled, x, y), (Bgra{9, 8, 7, 6}));
}

TEST(PixelEffects, ScalingToNothingAnswersNull) {
    const SurfacePtr picture = makePicture(3, 3);
    // 3 * 0.2 = 0.6 truncates to a width of 0, so the answer is null and callers have to check for
    // it.
    EXPECT_EQ(scaleSurface(*picture, 0.2f, 1.0f), nullptr);
}

} // namespace
