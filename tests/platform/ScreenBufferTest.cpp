/*
 * Checks the 32-bit pixel buffer the game draws into and the copying of its rectangles to the
 * window. The first suite needs no window and looks at when the memory is kept, replaced or
 * refused. The second fills the buffer with pixels that tell their own position, copies some
 * rectangles and reads the window surface back.
 */
#include "GameWindowFixture.h"

#include "platform/Platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ScreenBuffer : public testing::Test {
  protected:
    // The buffer belongs to the platform code and outlasts a test, so without this the next test
    // could be handed the old pixels.
    void TearDown() override { platform::freeScreenBuffer(); }
};

// 8 by 4 makes 32 pixels, so first[31] is the last one. Its value must survive a second request
// for the same size, which therefore may not clear the memory.
TEST_F(ScreenBuffer, SameSizeAnswersTheSameMemoryAndAFailureKeepsIt) {
    uint32_t* const first = platform::screenBuffer(8, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::all_of(first, first + 32, [](uint32_t pixel) { return pixel == 0; }));
    first[31] = 0xff00ff;
    EXPECT_EQ(platform::screenBuffer(8, 4), first);
    EXPECT_EQ(first[31], 0xff00ffu);

    uint32_t* const wider = platform::screenBuffer(16, 4);
    ASSERT_NE(wider, nullptr);
    EXPECT_TRUE(std::all_of(wider, wider + 64, [](uint32_t pixel) { return pixel == 0; }));
    wider[0] = 7;
    // Each long side is paired with 1, so the refusal is due to the side's length and not to the
    // pixel count. A refused size leaves the 16 by 4 buffer and its contents in place.
    for (const auto& [width, height] : {std::pair{0, 4}, {8, -1}, {40000, 1}, {1, 40000}})
        EXPECT_EQ(platform::screenBuffer(width, height), nullptr) << width << " by " << height;
    EXPECT_EQ(platform::screenBuffer(16, 4), wider);
    EXPECT_EQ(wider[0], 7u);
}

using Presenting = GameWindowTest;

// Has a red part of 0x12, while bufferPixel() leaves red at zero, so no copied pixel can be
// mistaken for it.
constexpr uint32_t untouched = 0x123456;

// Puts x in the lowest byte and y in the next, which keeps positions distinct while both are below
// 256: (63, 47) gives 0xff002f3f.
uint32_t bufferPixel(int x, int y) {
    return 0xff000000u | uint32_t(y) << 8 | uint32_t(x);
}

TEST_F(Presenting, CopiesJustTheRectanglesClippedToTheBuffer) {
    uint32_t* const pixels = platform::screenBuffer(clientWidth, clientHeight);
    ASSERT_NE(pixels, nullptr);
    for (int y = 0; y < clientHeight; ++y)
        for (int x = 0; x < clientWidth; ++x)
            pixels[y * clientWidth + x] = bufferPixel(x, y);
    SDL_Surface* const surface = SDL_GetWindowSurface(sdlWindow());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, clientWidth);
    ASSERT_EQ(surface->h, clientHeight);
    SDL_FillRect(surface, nullptr, untouched);

    const platform::PresentRect rects[] = {
        {-10, -10, 20, 20},             // reaches past the top left: 0..9 by 0..9
        {60, 40, 100, 100},             // reaches past the bottom right: 60..63 by 40..47
        {100, 100, 5, 5},               // wholly outside
        {20, 20, 0, 5},                 // empty
        {-32768, -32768, 65535, 65535}, // covers nothing it could not
    };
    // Passes four of the five rectangles; the last would cover the whole window and hide any fault
    // of the others.
    platform::copyRectsToWindow(rects, 4);

    const auto presented = [](int x, int y) { return (x < 10 && y < 10) || (x >= 60 && y >= 40); };
    for (int y = 0; y < clientHeight; ++y) {
        // Rows are stepped by pitch, which counts bytes and may be larger than the width times
        // four.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < clientWidth; ++x)
            ASSERT_EQ(row[x] & 0xffffff, (presented(x, y) ? bufferPixel(x, y) : untouched) & 0xffffff)
                << "at " << x << ", " << y;
    }

    // The fifth rectangle ends at -32768 + 65535 = 32767, so it spans the window. The pixel
    // checked below, in the middle of the last row, was left untouched by the first call.
    platform::copyRectsToWindow(rects + 4, 1);
    const auto* last = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                         (clientHeight - 1) * surface->pitch);
    EXPECT_EQ(last[clientWidth / 2] & 0xffffff, bufferPixel(clientWidth / 2, clientHeight - 1) & 0xffffff);
}

} // namespace
