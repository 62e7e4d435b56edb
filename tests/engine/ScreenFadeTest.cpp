/*
 * Checks the brightness copy on its own and then whole fades, in picture and in music. The fades
 * run on a test clock that moves by a fixed step at every read, so their length can be checked
 * closely without waiting in real time. The music stops on real time, so the fade-out tests switch
 * back to the system clock before they wait for it. The volume set in the sound manager and the
 * volume of the playing buffer are checked separately, because a fade may change just the second.
 */
#include "SoundFixture.h"

#include "engine/Music.h"
#include "engine/ScreenFade.h"
#include "engine/Window.h"

#include <chrono>
#include <optional>
#include <thread>

using testpictures::pixelAt;
using testpictures::putPixel;

namespace {

// Red, green and blue run at different rates across the surface, so shifted or swapped pixels are
// noticed. The top byte is set and is not part of the picture.
void paintPattern(Surface& surface) {
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            putPixel(surface, x, y,
                     0xff000000u | (x * 7 & 0xff) << 16 | (y * 3 & 0xff) << 8 | ((x + y) & 0xff));
}

// Ignores the top byte, which the brightness copy leaves as it was.
bool allBlack(const Surface& surface) {
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if ((pixelAt(surface, x, y) & 0xffffff) != 0)
                return false;
    return true;
}

// Looks again every millisecond for up to two seconds, since the music need not have stopped at
// the moment the fade returns. It uses the steady clock, which the test clock does not touch.
bool musicStopsSoon() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (SoundManager::instance().isMusicPlaying()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(CopyBrightness, ScalesTheColoursAndLeavesTheFourthByte) {
    struct BrightnessCase {
        uint32_t source;
        uint32_t before; // the destination's pixel
        int level;
        uint32_t after;
    };
    // Each colour is multiplied by the level and divided by 256, rounding down: 200 at 128 gives
    // 100, and at 255 gives 199, so even the top level loses a little. 255 gives 0 at level 1 and
    // 1 at level 2. The top byte stays the destination's 0x11.
    const BrightnessCase cases[] = {
        {0x40c86432, 0x11223344, 128, 0x11643219}, {0x40c86432, 0x11223344, 255, 0x11c76331},
        {0x40c86432, 0x11223344, 0, 0x11000000},   {0xffffffff, 0x00000000, 1, 0x00000000},
        {0xffffffff, 0x00000000, 2, 0x00010101},
    };
    const SurfacePtr source(createSurface(3, 2, 32, 0xff0000, 0xff00, 0xff, 0));
    const SurfacePtr screen(createSurface(3, 2, 32, 0xff0000, 0xff00, 0xff, 0));
    for (const BrightnessCase& c : cases) {
        source->fillRect(nullptr, c.source);
        screen->fillRect(nullptr, c.before);
        copyBrightness(*source, *screen, c.level);
        // The last pixel of the last row, so the copy must have covered the full width and height.
        EXPECT_EQ(pixelAt(*screen, 2, 1), c.after)
            << std::hex << c.source << " at level " << std::dec << c.level;
    }
}

class ScreenFade : public SoundGame {
  protected:
    void SetUp() override {
        SoundGame::SetUp();
        display.emplace();
        ASSERT_NE(display->screen, nullptr);
        screen = screenSurface();
        paintPattern(*screen);
        const testsounds::Bytes song = testsounds::encodeOgg(testsounds::tone(2.0, 330, 0.5));
        writeGameFile("data/music/loop.ogg", song);
    }
    // The clock is put back first, as a test may end with the test clock still on. The display
    // then closes before the sound fixture does, the reverse of the order they were set up in.
    void TearDown() override {
        useSystemClock();
        display.reset();
        SoundGame::TearDown();
    }

    // Gives the buffer of the running music thread, or null if there is none. The caller does not
    // own it.
    const platform::SoundBuffer* startSong() {
        SoundManager& manager = SoundManager::instance();
        EXPECT_TRUE(manager.startMusic("data\\music\\loop.ogg", true));
        return manager.musicThread() ? manager.musicThread()->buffer() : nullptr;
    }

    // Optional so that the window opens after the sound fixture's set-up, not when the test object
    // is made.
    std::optional<Display> display;
    Surface* screen = nullptr;
};

TEST_F(ScreenFade, FadeInEndsOnThePictureAfterItsDuration) {
    // The fade overwrites the screen, so the same pattern is painted on a second surface to
    // compare with.
    const SurfacePtr picture(createSurface(screen->w, screen->h, 32, 0xff0000, 0xff00, 0xff, 0));
    paintPattern(*picture);
    SoundManager::instance().setMusicVolume(-700);
    const platform::SoundBuffer* const ring = startSong();
    useTestClock(1000, 10);
    fadeScreen(500, true);
    const uint32_t spent = timeNowMs() - 1000;
    EXPECT_GE(spent, 500u);
    EXPECT_LT(spent, 560u);
    for (int y = 0; y < screen->h; y += 7)
        for (int x = 0; x < screen->w; x += 5)
            ASSERT_EQ(pixelAt(*screen, x, y) & 0xffffff, pixelAt(*picture, x, y) & 0xffffff) << x << "," << y;
    EXPECT_TRUE(SoundManager::instance().isMusicPlaying()) << "fading in leaves the music alone";
    EXPECT_EQ(platform::soundBufferVolume(ring), -700);
}

TEST_F(ScreenFade, FadeOutSinksTheMusicStopsItAndKeepsItsVolume) {
    for (const int32_t volume : {0, -1500}) {
        // Painted anew, because the round before left the screen black.
        paintPattern(*screen);
        SoundManager::instance().setMusicVolume(volume);
        const platform::SoundBuffer* const ring = startSong();
        useTestClock(0, 10);
        fadeScreen(500, false);
        useSystemClock();
        EXPECT_TRUE(allBlack(*screen)) << volume;
        EXPECT_TRUE(musicStopsSoon()) << volume;
        EXPECT_EQ(SoundManager::instance().musicVolume(), volume) << "the next song plays at the same volume";
        // The last step was at level 0 or at most one frame below it (a 60 Hz frame and the clock's two
        // reads, 37 ms of the 500): 25.5 dB down.
        EXPECT_LE(platform::soundBufferVolume(ring), volume - 2550);
        EXPECT_GE(platform::soundBufferVolume(ring), volume - 2550 - 37 * 2550 / 500);
    }
}

// Sinking by 2550 per duration, ten durations would lead to about -300 - 25500 = -25800. The
// volume must stop at silence instead, and the manager's own setting must stay.
TEST_F(ScreenFade, StalledFadeOutGoesNoLowerThanSilence) {
    SoundManager::instance().setMusicVolume(-300);
    const platform::SoundBuffer* const ring = startSong();
    useTestClock(0, 5000); // one step of ten times the duration
    fadeScreen(500, false);
    useSystemClock();
    EXPECT_EQ(platform::soundBufferVolume(ring), platform::SoundVolumeSilent);
    EXPECT_EQ(SoundManager::instance().musicVolume(), -300);
    EXPECT_TRUE(allBlack(*screen));
    EXPECT_TRUE(musicStopsSoon());
}

} // namespace
