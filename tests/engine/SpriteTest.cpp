/*
 * Covers how a sprite cuts its picture into frames, steps through them over time, shares them with
 * copies and draws them, opaque or at half alpha. Pictures are built in memory with a colour per
 * frame, so one pixel read from the page tells which frame was drawn. Animation tests feed update
 * fixed time steps and compare the sequence of current frames. The half-alpha tests compare exact
 * channel values and the columns touched at the edges, because rounding and clipping there follow
 * fixed rules.
 */
#include "TestPictures.h"

#include "engine/ImageLoaders.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using testpictures::pixelAt;
using testpictures::putPixel;

namespace {

constexpr float FrameTime = 0.1f;

// Returns a raw surface for an Image to be built on; its alpha mask is what lets drawHalfAlpha
// draw it at all.
Surface* alphaSurface(const int w, const int h) {
    return createSurface(w, h, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
}

// Without an alpha mask and with pixels starting at zero, so any nonzero pixel on such a page was
// drawn.
SurfacePtr screenLike(const int w, const int h) {
    return SurfacePtr(createSurface(w, h, 32, 0xff0000, 0xff00, 0xff, 0));
}

// Opaque cells, each filled with a colour that names its frame: 0xff000000 + frame index + 1.
Image* framePicture(const int columns, const int rows, const int frameWidth, const int frameHeight) {
    // Integer division finds the cell: with 4 columns of 10 by 8, pixel (12, 9) is in row 1,
    // column 1, so frame 5 and colour 6. The added 1 keeps frame 0 apart from an untouched black
    // page.
    Surface* surface = alphaSurface(columns * frameWidth, rows * frameHeight);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            putPixel(*surface, x, y,
                     0xff000000u + static_cast<uint32_t>(y / frameHeight * columns + x / frameWidth + 1));
    return new Image(surface);
}

struct FrameCase {
    int frameCount, pictureWidth, pictureHeight, frameWidth, frameHeight;
    int frame;
    Rect expected;
};

TEST(SpriteFrames, FrameCellsRunAlongRowsOfThePicture) {
    // Only whole frame widths count as columns: 45 / 10 gives 4, so frame 9 is at column 1, row 2,
    // which is (10, 16). A picture 20 high leaves 4 rows of that cell, and one 16 high leaves
    // none.
    const FrameCase cases[] = {
        {12, 40, 24, 10, 8, 5, {10, 8, 10, 8}}, // 4 frames a row: frame 5 at column 1, row 1
        {12, 40, 24, 10, 8, 11, {30, 16, 10, 8}}, {10, 340, 40, 34, 40, 9, {306, 0, 34, 40}},
        {12, 45, 20, 10, 8, 9, {10, 16, 10, 4}}, // the last row of cells is cut to the picture
        {12, 45, 16, 10, 8, 9, {0, 0, 0, 0}},    // cells below the picture are empty
    };
    for (const FrameCase& c : cases) {
        Image picture(alphaSurface(c.pictureWidth, c.pictureHeight));
        const Sprite sprite(c.frameCount, picture, c.frameWidth, c.frameHeight);
        ASSERT_EQ(sprite.frames->size(), static_cast<size_t>(c.frameCount));
        const Rect& frame = (*sprite.frames)[c.frame];
        EXPECT_EQ(frame.x, c.expected.x) << "frame " << c.frame;
        EXPECT_EQ(frame.y, c.expected.y) << "frame " << c.frame;
        EXPECT_EQ(frame.w, c.expected.w) << "frame " << c.frame;
        EXPECT_EQ(frame.h, c.expected.h) << "frame " << c.frame;
        EXPECT_EQ(sprite.stopped, 1);
        EXPECT_EQ(sprite.current, 0);
        EXPECT_EQ(sprite.rangeEnd, c.frameCount);
    }
}

TEST(SpriteFrames, DrawShowsTheCurrentFramesCell) {
    const std::unique_ptr<Image> picture(framePicture(4, 3, 10, 8));
    Sprite sprite(12, *picture, 10, 8);
    sprite.current = 5;
    const SurfacePtr page = screenLike(30, 20);
    sprite.draw(*page, 12, 6);
    // Frame 5 carries colour 6. The cell drawn at (12, 6) covers columns 12 to 21 and rows 6 to
    // 13, so both its corners must show it and the pixels just outside must stay black.
    EXPECT_EQ(pixelAt(*page, 12, 6) & 0xffffff, 6u);
    EXPECT_EQ(pixelAt(*page, 21, 13) & 0xffffff, 6u);
    EXPECT_EQ(pixelAt(*page, 11, 6), 0u);
    EXPECT_EQ(pixelAt(*page, 22, 6), 0u);
    EXPECT_EQ(pixelAt(*page, 12, 14), 0u);
}

TEST(SpriteFrames, PictureWithoutAWholeFrameDrawsNothing) {
    struct Case {
        int pictureWidth, pictureHeight, frameWidth, frameHeight;
    };
    // No picture, a picture narrower than one frame, and frame sizes of zero or less, which would
    // otherwise end in a division by zero or a negative column count.
    const Case cases[] = {
        {0, 0, 34, 40}, {20, 40, 34, 40}, {40, 40, 0, 40}, {40, 40, 34, 0}, {40, 40, -5, 40}};
    for (const Case& c : cases) {
        Image picture(alphaSurface(c.pictureWidth, c.pictureHeight));
        ASSERT_NE(picture.surface, nullptr);
        Sprite sprite(10, picture, c.frameWidth, c.frameHeight);
        EXPECT_TRUE(sprite.frames->empty());
        // Play must not set a sprite without frames going: there is no frame to step to, and it
        // has to remain stopped through the updates.
        sprite.play(FrameTime);
        for (int i = 0; i < 15; ++i)
            sprite.update(FrameTime);
        const SurfacePtr page = screenLike(800, 600);
        // A background other than black, so that even a black pixel drawn by mistake would show.
        page->fillRect(nullptr, 0x123456);
        sprite.draw(*page, 10, 10);
        sprite.drawHalfAlpha(*page, 10, 10);
        EXPECT_EQ(pixelAt(*page, 10, 10), 0x123456u) << c.pictureWidth << "x" << c.pictureHeight;
        EXPECT_EQ(sprite.stopped, 1);
    }
}

// The frames shown after each update of one frame time.
std::vector<int> framesShown(Sprite& sprite, const int updates) {
    // The frame shown before the first update is not recorded, so a list starts with the second
    // frame of a range.
    std::vector<int> shown;
    for (int i = 0; i < updates; ++i) {
        sprite.update(FrameTime);
        shown.push_back(sprite.current);
    }
    return shown;
}

// The picture is declared before the sprite because the sprite is built from it and must be
// destroyed first. Its 4 by 2 cells give exactly the 8 frames.
class SpriteAnimation : public testing::Test {
  protected:
    std::unique_ptr<Image> picture{framePicture(4, 2, 10, 8)};
    Sprite sprite{8, *picture, 10, 8};
};

TEST_F(SpriteAnimation, PlayRunsOnceFromTheCurrentFrameAndStopsOnFrameZero) {
    sprite.play(FrameTime);
    EXPECT_EQ(framesShown(sprite, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(sprite.stopped, 1);
    EXPECT_EQ(framesShown(sprite, 2), (std::vector<int>{0, 0}));
}

TEST_F(SpriteAnimation, PlayRangeRepeatsItsPassesAndHoldsTheLastFrame) {
    sprite.playRange(2, 3, FrameTime, 6);
    EXPECT_EQ(sprite.current, 2);
    // The range covers frames 2 to 5, as its end 6 is exclusive. Frame 2 is already showing, so
    // three passes of four frames take 12 updates, and the last update holds 5 instead of
    // returning to 2.
    EXPECT_EQ(framesShown(sprite, 12), (std::vector<int>{3, 4, 5, 2, 3, 4, 5, 2, 3, 4, 5, 5}));
    EXPECT_EQ(sprite.stopped, 1);
}

TEST_F(SpriteAnimation, PlayRangeWithoutLoopsNeverEnds) {
    sprite.playRange(2, 0, FrameTime, 6);
    const std::vector<int> shown = framesShown(sprite, 400);
    EXPECT_EQ(sprite.stopped, 0);
    // The cycle is four frames long and 400 is a multiple of four, so the last update is back on
    // frame 2.
    EXPECT_EQ(std::vector<int>(shown.end() - 4, shown.end()), (std::vector<int>{3, 4, 5, 2}));
    for (const int frame : shown)
        EXPECT_TRUE(frame >= 2 && frame <= 5) << frame;
}

TEST_F(SpriteAnimation, NewRangeAfterAnEndlessOnePlaysAllItsPasses) {
    sprite.playRange(0, 0, FrameTime, 2);
    // Leaves many finished passes behind. Were they counted against the new range, it would stop
    // before its two passes over frames 4 to 6 were done.
    framesShown(sprite, 41);
    sprite.playRange(4, 2, FrameTime, 7);
    EXPECT_EQ(framesShown(sprite, 7), (std::vector<int>{5, 6, 4, 5, 6, 6, 6}));
    EXPECT_EQ(sprite.stopped, 1);
}

TEST_F(SpriteAnimation, NewRangeAfterAnInterruptedOnePlaysAllItsPasses) {
    // A maze figure turning mid-walk restarts its walking frames.
    sprite.playRange(0, 3, FrameTime, 2);
    // Four updates finish two of the three passes. The new range must start its count afresh and
    // show frames 2 and 3 three times.
    framesShown(sprite, 4);
    sprite.playRange(2, 3, FrameTime, 4);
    EXPECT_EQ(framesShown(sprite, 7), (std::vector<int>{3, 2, 3, 2, 3, 3, 3}));
}

TEST_F(SpriteAnimation, OneUpdateAdvancesAtMostOneFrame) {
    sprite.play(FrameTime);
    // Time for two and a half frames moves the sprite by one. The rest is not saved up, so it
    // takes two more updates of 0.05 to reach frame 2.
    sprite.update(0.25f);
    EXPECT_EQ(sprite.current, 1);
    sprite.update(0.05f);
    EXPECT_EQ(sprite.current, 1) << "the excess time was dropped";
    sprite.update(0.05f);
    EXPECT_EQ(sprite.current, 2);
}

TEST_F(SpriteAnimation, UpdatesShorterThanAFrameKeepTheAnimationsPace) {
    // Updates of 0.06 s: a frame of 0.1 s every 0.1 s on average, not every second update.
    sprite.play(FrameTime);
    // Nine updates make 0.54 s, so five frames. A timer set back to zero at each step would
    // advance on every second update and reach only frame 4.
    for (int i = 0; i < 9; ++i)
        sprite.update(0.06f);
    EXPECT_EQ(sprite.current, 5) << "0.54 s have passed";
}

TEST_F(SpriteAnimation, StoppedSpriteKeepsItsFrame) {
    sprite.current = 3;
    framesShown(sprite, 5);
    EXPECT_EQ(sprite.current, 3);
}

TEST(SpriteCopies, CopyIsStoppedOnFrameZeroAndSharesFramesAndPicture) {
    const std::unique_ptr<Image> picture(framePicture(4, 2, 10, 8));
    Sprite original(8, *picture, 10, 8);
    original.playRange(3, 0, FrameTime, 7);
    // Puts the original on frame 4 of an endless range from 3 to 7, so the values expected of the
    // copy differ from what a plain member-by-member copy would give.
    original.update(FrameTime);
    const Sprite copy(original);
    EXPECT_EQ(copy.stopped, 1);
    EXPECT_EQ(copy.current, 0);
    EXPECT_EQ(copy.hold, 0);
    EXPECT_EQ(copy.rangeStart, 0);
    EXPECT_EQ(copy.rangeEnd, 8);
    EXPECT_EQ(copy.frames, original.frames);
    EXPECT_EQ(copy.image(), original.image());
}

// The picture belongs to the test's own pointer. If any sprite deleted it, the last copy would
// draw from freed memory and the picture would be deleted twice. The frame list, in contrast, must
// live as long as the last copy.
TEST(SpriteCopies, CopiesOfASpriteOverAGivenPictureLeaveItToItsGiver) {
    const std::unique_ptr<Image> picture(framePicture(4, 2, 10, 8));
    auto original = std::make_unique<Sprite>(8, *picture, 10, 8);
    auto copy = std::make_unique<Sprite>(*original);
    const Sprite copyOfCopy(*copy);
    copy.reset();
    original.reset();
    ASSERT_EQ(copyOfCopy.image(), picture->surface);
    const SurfacePtr page = screenLike(10, 8);
    copyOfCopy.draw(*page, 0, 0);
    EXPECT_EQ(pixelAt(*page, 0, 0) & 0xffffff, 1u);
}

// A picture file of 2 by 1 frames of 4 by 3 pixels: the first frame red, the second blue.
std::string writeTwoFramePicture() {
    const std::string path = std::string(std::getenv("HOME")) + "/two_frames.bmp";
    const SurfacePtr surface = screenLike(8, 3);
    Rect second = makeRect(4, 0, 4, 3);
    surface->fillRect(nullptr, 0xff0000);
    surface->fillRect(&second, 0x0000ff);
    Stream stream;
    openStream(stream, path.c_str(), false);
    EXPECT_EQ(saveBmp(stream, surface.get()), 0);
    // The result of closing matters as well, since buffered data may be written only then.
    EXPECT_EQ(stream.close(stream), 0);
    return path;
}

// Here the sprite loads the picture itself, so no one outside holds it, and it must stay alive
// until the last sprite sharing it is gone.
TEST(SpriteCopies, CopyOutlivesTheSpriteThatLoadedThePicture) {
    const std::string path = writeTwoFramePicture();
    auto original = std::make_unique<Sprite>(2, path.c_str(), 4, 3);
    ASSERT_NE(original->image(), nullptr);
    ASSERT_EQ(original->image()->w, 8);
    Sprite copy(*original);
    original.reset();
    copy.current = 1;
    const SurfacePtr page = screenLike(4, 3);
    copy.draw(*page, 0, 0);
    EXPECT_EQ(pixelAt(*page, 3, 2) & 0xffffff, 0x0000ffu);
}

struct HalfAlphaCase {
    uint8_t destination, source, alpha, expected;
};

TEST(SpriteHalfAlpha, BlendsAtHalfTheSourceAlpha) {
    // The weight m is half the alpha, rounded down, and the destination gets 255 - m. Both
    // products are cut to whole numbers before adding: 77 * 205 / 256 gives 61 and 10 * 50 / 256
    // gives 1, so 62, where a single division would give 63. Even a fully transparent pixel
    // darkens 200 to 199.
    const HalfAlphaCase cases[] = {
        {0, 255, 255, 126},                       // m 127: 255 * 127 / 256
        {100, 255, 255, 176},                     // 100 * 128 / 256 + 126
        {200, 0, 255, 100},   {200, 255, 0, 199}, // m 0: 200 * 255 / 256
        {77, 10, 101, 62},                        // m 50: 77 * 205 / 256 + 10 * 50 / 256
    };
    for (const HalfAlphaCase& c : cases) {
        Image picture(alphaSurface(2, 1));
        const uint32_t s = c.source;
        putPixel(*picture.surface, 0, 0, uint32_t{c.alpha} << 24 | s << 16 | s << 8 | s);
        const Sprite sprite(1, picture, 2, 1);
        const SurfacePtr screen = screenLike(800, 600);
        const uint32_t d = c.destination;
        // The top byte of the screen pixel is given a value of its own, because blending must
        // leave it as it was.
        screen->fillRect(nullptr, 0x5a000000u | d << 16 | d << 8 | d);
        sprite.drawHalfAlpha(*screen, 10, 20);
        const uint32_t e = c.expected;
        EXPECT_EQ(pixelAt(*screen, 10, 20), 0x5a000000u | e << 16 | e << 8 | e)
            << int(c.destination) << " " << int(c.source) << " " << int(c.alpha);
    }
}

// Which columns of a row the half-transparent draw touched.
std::string touchedColumns(const Surface& screen, const int y, const int from, const int to) {
    // Works only on a screen that was black before the draw; the white picture at half alpha
    // leaves a grey that is never zero.
    std::string row;
    for (int x = from; x < to; ++x)
        row += pixelAt(screen, x, y) ? '#' : '.';
    return row;
}

// The row rowY is probed over the columns from from up to, but not including, to, with one
// character in touched for each column.
struct HalfAlphaClipCase {
    int x, y;
    int rowY;
    int from, to;
    const char* touched;
};

TEST(SpriteHalfAlpha, ClipsToTheScreenLeavingItsLastColumnAndRow) {
    // The picture is 32 by 16. At x 790 it would reach column 821 but ends at 798, which is nine
    // columns; at x -28 its last four columns fall on columns 0 to 3.
    const HalfAlphaClipCase cases[] = {
        {790, 10, 10, 786, 800, "....#########."}, // columns 790 to 798
        {-28, 10, 10, 0, 6, "####.."},             // the left 28 columns skipped
        {10, 590, 598, 8, 14, "..####"},
        {10, 590, 599, 8, 14, "......"}, // row 599 is never drawn
        {800, 10, 10, 790, 800, ".........."},
        {-32, 10, 10, 0, 4, "...."},
    };
    Image picture(alphaSurface(32, 16));
    picture.surface->fillRect(nullptr, 0xffffffff);
    const Sprite sprite(1, picture, 32, 16);
    for (const HalfAlphaClipCase& c : cases) {
        const SurfacePtr screen = screenLike(800, 600);
        sprite.drawHalfAlpha(*screen, c.x, c.y);
        EXPECT_EQ(touchedColumns(*screen, c.rowY, c.from, c.to), c.touched) << c.x << ", " << c.y;
    }
}

TEST(SpriteHalfAlpha, StaysInsideASmallerDestination) {
    Image picture(alphaSurface(32, 16));
    picture.surface->fillRect(nullptr, 0xffffffff);
    const Sprite sprite(1, picture, 32, 16);
    const SurfacePtr page = screenLike(20, 10);
    sprite.drawHalfAlpha(*page, 4, 2);
    // On a page of 20 by 10 the last column and row are drawn: the pixels left out belong to the
    // 800 by 600 screen, not to the edge of a smaller destination.
    EXPECT_EQ(touchedColumns(*page, 9, 0, 20), "....################");
}

TEST(SpriteHalfAlpha, PictureWithoutAlphaChannelDrawsNothing) {
    Image picture(createSurface(4, 4, 32, 0xff0000, 0xff00, 0xff, 0));
    picture.surface->fillRect(nullptr, 0xffffff);
    const Sprite sprite(1, picture, 4, 4);
    const SurfacePtr screen = screenLike(800, 600);
    sprite.drawHalfAlpha(*screen, 0, 0);
    EXPECT_EQ(pixelAt(*screen, 1, 1), 0u);
}

} // namespace
