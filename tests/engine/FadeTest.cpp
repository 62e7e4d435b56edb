/*
 * Checks pictures and short texts that fade over the screen and must leave it as they found it.
 * The picture tests set or advance a FadeImage's alpha, draw it, and compare the covered area with
 * a copy read beforehand. The text tests go through FadingText's static calls, which share one
 * font and one list of notices, so the Notices fixture sets the font first and resets both
 * afterwards. Time passes only through the update calls, so expected alphas and lifetimes can be
 * worked out by hand.
 */
#include "TestPictures.h"

#include "engine/FadeImage.h"
#include "engine/FadingText.h"
#include "engine/Font.h"
#include "engine/ImageLoaders.h"
#include "engine/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using testpictures::pixelAt;
using testpictures::putPixel;

namespace {

constexpr uint32_t Dusk = 0xff202020; // the screen behind the notices: 32 in every channel

std::vector<uint32_t> areaPixels(const Surface& surface, const Rect& area) {
    std::vector<uint32_t> pixels;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            pixels.push_back(pixelAt(surface, x, y));
    return pixels;
}

// A different opaque colour at every pixel, so a restore that is off by one pixel shows.
void paintScreenPattern(Surface& screen) {
    for (int y = 0; y < screen.h; ++y)
        for (int x = 0; x < screen.w; ++x)
            putPixel(screen, x, y, opaqueColour(x % 256, y % 256, (x + y) % 256));
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. HOME must be set,
// as a std::string cannot be built from null. The stream is closed before the path is handed out,
// so the file is complete when it is opened again.
std::string writeFlatPicture(const char* name, const int w, const int h, const uint32_t colour) {
    const std::string path = std::string(std::getenv("HOME")) + "/" + name;
    const SurfacePtr surface(createSurface(w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    surface->fillRect(nullptr, colour);
    Stream stream;
    openStream(stream, path.c_str(), false);
    EXPECT_EQ(saveBmp(stream, surface.get()), 0);
    EXPECT_EQ(stream.close(stream), 0);
    return path;
}

class FadeScreen : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        screen = screenSurface();
        ASSERT_NE(screen, nullptr);
        paintScreenPattern(*screen);
    }
    Display display;
    Surface* screen = nullptr;
};

struct FadeStepCase {
    float alphaBefore;
    bool fadeIn;
    float dt;
    float alphaAfter;
};

TEST(FadeImageFading, FadesAt1500AlphaUnitsPerSecondWithin0To255) {
    // 0.1 s is a step of 150: 150 + 150 = 300 stops at 255, and 50 - 150 stops at 0. With dt 0 the
    // alpha must stay at 200.
    const FadeStepCase cases[] = {
        {0, true, 0.1f, 150}, {150, true, 0.1f, 255}, {255, false, 0.1f, 105},
        {50, false, 0.1f, 0}, {0, false, 0.05f, 0},   {200, true, 0, 200},
    };
    const SurfacePtr head(createSurface(4, 4, 32, 0xff0000, 0xff00, 0xff, 0));
    for (const FadeStepCase& c : cases) {
        FadeImage fade(*head);
        fade.alpha = c.alphaBefore;
        fade.update(c.dt, c.fadeIn);
        EXPECT_FLOAT_EQ(fade.alpha, c.alphaAfter) << c.alphaBefore << (c.fadeIn ? " in " : " out ") << c.dt;
    }
}

TEST_F(FadeScreen, FadeImageRestoresTheSavedBackgroundExactly) {
    const std::string path = writeFlatPicture("highlight.bmp", 6, 4, 0xc0a060);
    FadeImage highlight(path.c_str(), 100, 50);
    Rect area;
    highlight.dirtyRect(area);
    EXPECT_EQ(area.x, 100);
    EXPECT_EQ(area.y, 50);
    EXPECT_EQ(area.w, 6);
    EXPECT_EQ(area.h, 4);
    const std::vector<uint32_t> under = areaPixels(*screen, area);
    EXPECT_EQ(highlight.visible, 0);

    // The area is blackened after the picture was built, so a draw at alpha 0 can match the old
    // pixels only by putting back a saved copy, not by leaving the screen alone.
    Rect scribble = area;
    screen->fillRect(&scribble, 0xff000000);
    highlight.draw(*screen);
    EXPECT_EQ(highlight.visible, 1);
    EXPECT_EQ(areaPixels(*screen, area), under) << "alpha 0 shows only the background";

    highlight.update(0.2f, true);
    highlight.draw(*screen);
    for (const uint32_t pixel : areaPixels(*screen, area))
        EXPECT_EQ(pixel & 0xffffff, 0xc0a060u);

    highlight.update(0.1f, false);
    highlight.draw(*screen);
    // Alpha 105 now: the blend rule d + floor((s - d) * 105 / 256) per channel.
    const uint32_t below = under[0];
    // The floor matters where the picture is darker than the screen. For d 150 and s 96, -54 * 105
    // / 256 is -22.15, which floors to -23 and gives 127; integer division would give 128.
    const auto blended = [](const uint32_t d, const uint32_t s) {
        return static_cast<uint32_t>(int(d) + static_cast<int>(std::floor((int(s) - int(d)) * 105 / 256.0)));
    };
    const uint32_t shown = pixelAt(*screen, 100, 50);
    EXPECT_EQ((shown >> 16) & 0xff, blended((below >> 16) & 0xff, 0xc0));
    EXPECT_EQ((shown >> 8) & 0xff, blended((below >> 8) & 0xff, 0xa0));
    EXPECT_EQ(shown & 0xff, blended(below & 0xff, 0x60));

    highlight.update(0.1f, false);
    highlight.draw(*screen);
    EXPECT_EQ(areaPixels(*screen, area), under) << "faded out: the background again, not a mix";
}

TEST_F(FadeScreen, FadeImageOfASurfaceComposesItOverTheScreenAtTheImpHead) {
    const SurfacePtr head(createSurface(4, 2, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    putPixel(*head, 0, 0, 0xffff0000);
    putPixel(*head, 1, 0, 0xffff0000); // the rest is see-through
    const Rect area = makeRect(14, 492, 4, 2);
    const std::vector<uint32_t> under = areaPixels(*screen, area);

    FadeImage imp(*head);
    Rect dirty;
    imp.dirtyRect(dirty);
    EXPECT_EQ(dirty.x, 14);
    EXPECT_EQ(dirty.y, 492);
    EXPECT_EQ(dirty.w, 4);
    EXPECT_EQ(dirty.h, 2);

    imp.update(1, true);
    imp.draw(*screen);
    // Only the two opaque pixels at the start of head's top row may change; under the see-through
    // ones the pattern must stay.
    std::vector<uint32_t> expected = under;
    expected[0] = expected[1] = 0xffff0000;
    std::vector<uint32_t> shown = areaPixels(*screen, area);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i] & 0xffffff, expected[i] & 0xffffff) << "pixel " << i;

    imp.update(1, false);
    imp.draw(*screen);
    EXPECT_EQ(areaPixels(*screen, area), under);
}

// '!' is 3 pixels of white ink, 6 rows high with 5 rows of ink.
std::unique_ptr<Font> noticeFont() {
    // The magenta pixels at columns 0 and 4 mark the sides of the glyph, which leaves columns 1 to
    // 3 for it. Row 0 belongs to the markers, so the ink starts at row 1.
    SurfacePtr picture(createSurface(5, 6, 32, 0xff, 0xff00, 0xff0000, 0xff000000));
    putPixel(*picture, 0, 0, 0xffff00ff);
    putPixel(*picture, 4, 0, 0xffff00ff);
    for (int y = 1; y < 6; ++y)
        for (int x = 1; x < 4; ++x)
            putPixel(*picture, x, y, 0xffffffff);
    return Font::fromSurface(std::move(picture));
}

class Notices : public FadeScreen {
  protected:
    void SetUp() override {
        // The base SetUp must come first because it sets screen. The flat grey then replaces its
        // pattern, so a mixed pixel can be worked out from one background value.
        FadeScreen::SetUp();
        screen->fillRect(nullptr, Dusk);
        ASSERT_NE(font, nullptr);
        FadingText::setFont(font.get());
    }
    // The notices and the font pointer outlive a test, but the font dies with the fixture, so both
    // are reset here before the next test could meet them.
    void TearDown() override {
        FadingText::clearAll();
        FadingText::setFont(nullptr);
    }

    int count() {
        Rect rects[8];
        return FadingText::dirtyRects(rects, 8);
    }
    uint32_t redAt(const int x, const int y) const { return (pixelAt(*screen, x, y) >> 16) & 0xff; }

    std::unique_ptr<Font> font = noticeFont();
};

TEST_F(Notices, ShowLeavesTheScreenAndTheNextDrawShowsTheText) {
    const Rect area = makeRect(100, 200, 6, 6);
    const std::vector<uint32_t> before = areaPixels(*screen, area);
    FadingText::show("!!", 100, 200, 3);
    EXPECT_EQ(areaPixels(*screen, area), before);
    FadingText::drawAll();
    EXPECT_GT(redAt(100, 200), 200u);
    EXPECT_GT(redAt(105, 204), 200u);
    EXPECT_EQ(redAt(100, 205), 32u) << "the row under the ink";
    EXPECT_EQ(redAt(106, 200), 32u) << "the column after the text";
}

TEST_F(Notices, TextFadesOverItsLifetimeAndThenGoes) {
    FadingText::show("!", 100, 200, 3);
    FadingText::drawAll();
    // The full ink is measured, not assumed. If it were 255, half way would give 32 + 223 * 127 /
    // 256 = 142. The second draw has to mix over the grey 32, not over the first draw's ink.
    const uint32_t ink = redAt(100, 200);
    FadingText::updateAll(1.5f);
    FadingText::drawAll();
    EXPECT_EQ(redAt(100, 200), 32 + (ink - 32) * 127 / 256) << "half way: surface alpha 127";
    EXPECT_EQ(count(), 1);
    // 2.5 s have passed here. The next half second reaches 3 exactly, and a notice whose time is
    // just used up must already be gone.
    FadingText::updateAll(1);
    EXPECT_EQ(count(), 1);
    FadingText::updateAll(0.5f);
    EXPECT_EQ(count(), 0) << "3 s have passed";
}

TEST_F(Notices, EraseRestoresTheScreenAndTheNextUpdateDeletes) {
    const Rect area = makeRect(10, 20, 3, 6);
    const std::vector<uint32_t> before = areaPixels(*screen, area);
    FadingText::show("!", 10, 20, 3);
    FadingText::drawAll();
    ASSERT_NE(areaPixels(*screen, area), before);
    FadingText::eraseAll();
    EXPECT_EQ(areaPixels(*screen, area), before);
    // An erased notice stays listed, so its restored area is still reported as dirty until an
    // update, even one of 0 s, drops it.
    EXPECT_EQ(count(), 1);
    FadingText::updateAll(0);
    EXPECT_EQ(count(), 0);
}

TEST_F(Notices, AreasAreListedNewestFirstAndNeverPastTheGivenRoom) {
    FadingText::show("!", 10, 20, 3);
    FadingText::show("!!", 300, 400, 1.5f);
    Rect rects[3] = {};
    ASSERT_EQ(FadingText::dirtyRects(rects, 3), 2);
    EXPECT_EQ(rects[0].x, 300);
    EXPECT_EQ(rects[0].y, 400);
    EXPECT_EQ(rects[0].w, 6);
    EXPECT_EQ(rects[0].h, 6);
    EXPECT_EQ(rects[1].x, 10);
    EXPECT_EQ(rects[1].w, 3);
    Rect one[1];
    EXPECT_EQ(FadingText::dirtyRects(one, 1), 1);
    EXPECT_EQ(one[0].x, 300);

    // 2 s is past the newer notice's 1.5 s but short of the older one's 3 s, so the older one
    // moves up to rects[0].
    FadingText::updateAll(2);
    ASSERT_EQ(FadingText::dirtyRects(rects, 3), 1);
    EXPECT_EQ(rects[0].x, 10) << "the shorter-lived notice went first";
}

TEST_F(Notices, ClearAllEmptiesTheList) {
    FadingText::show("!", 10, 20, 3);
    FadingText::show("!", 30, 20, 3);
    FadingText::clearAll();
    EXPECT_EQ(count(), 0);
}

TEST_F(Notices, WithoutAFontNoNoticeShows) {
    FadingText::setFont(nullptr);
    FadingText::show("!", 10, 20, 3);
    EXPECT_EQ(count(), 0);
}

} // namespace
