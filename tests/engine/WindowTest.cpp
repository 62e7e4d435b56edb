/*
 * Tests the game's window and its 800 by 600 screen through a real Display on SDL. Most tests use
 * a fixture whose Display opens the window and closes it again; the WindowStart tests make their
 * own, to see what happens with no video driver and after destruction. Input tests send messages
 * straight to windowProc and read the result from the event queue or the mouse capture. They share
 * that queue, so tests that look at particular events empty it first.
 */
#include "engine/Window.h"
#include "engine/Events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The top byte of each pixel is ignored, as it carries no colour. Rows are found by pitch, which
// counts bytes, not pixels.
bool allPixelsAre(const Surface& screen, const uint32_t colour) {
    for (int y = 0; y < screen.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(screen.pixels + y * screen.pitch);
        if (!std::all_of(row, row + screen.w,
                         [colour](uint32_t pixel) { return (pixel & 0xffffff) == colour; }))
            return false;
    }
    return true;
}

struct CentringCase {
    platform::IntRect monitor;
    int expectedLeft, expectedTop;
};

// The first case gives (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240. The 2560 wide monitor is
// centred by its left half, (1280 - 800) / 2 = 240. The last one starts at 1920, which is added to
// the offset: 1920 + 560 = 2480.
TEST(WindowCentring, CentresOnTheMonitorOrTheLeftOfADoubleScreen) {
    const CentringCase cases[] = {
        {{0, 0, 1920, 1080}, 560, 240},
        {{0, 0, 2560, 1024}, 240, 212},  // two screens side by side: the left 1280 by 1024
        {{0, 0, 3072, 1024}, 1136, 212}, // exactly three times as wide: the whole width
        {{1920, 0, 3840, 1200}, 2480, 300},
    };
    for (const CentringCase& c : cases) {
        platform::IntRect rect{0, 0, 800, 600};
        centreRectIn(rect, c.monitor);
        EXPECT_EQ(rect.left, c.expectedLeft) << c.monitor.right;
        EXPECT_EQ(rect.top, c.expectedTop) << c.monitor.right;
        EXPECT_EQ(rect.right - rect.left, 800);
        EXPECT_EQ(rect.bottom - rect.top, 600);
    }
}

class WindowTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(display.screen, nullptr); }
    // Built with the fixture, so the window is open before SetUp runs, and each test gets a new
    // one.
    Display display;
};

TEST_F(WindowTest, StartsAsABlack800By600Screen) {
    const Surface* screen = screenSurface();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 800);
    EXPECT_EQ(screen->h, 600);
    // 800 pixels of 4 bytes.
    EXPECT_EQ(screen->pitch, 3200);
    EXPECT_EQ(screen->format.rMask, 0xff0000u);
    EXPECT_TRUE(allPixelsAre(*screen, 0));
    EXPECT_EQ(platform::windowTitle(), "Glyph Garden");
    EXPECT_NE(mainWindow(), nullptr);
}

TEST_F(WindowTest, FullScreenSwitchKeepsAUsableScreenFilledBlack) {
    // The first switch goes to full screen and the second back to the window. Filling with white
    // beforehand makes sure that the black found afterwards comes from the switch.
    for (const uint8_t expected : {1, 0}) {
        display.screen->fillRect(nullptr, 0xffffff);
        display.toggleFullScreen();
        ASSERT_NE(display.screen, nullptr);
        EXPECT_EQ(display.screen, screenSurface());
        EXPECT_EQ(display.fullScreen, expected);
        EXPECT_EQ(display.screen->w, 800);
        EXPECT_TRUE(allPixelsAre(*display.screen, 0));
    }
}

TEST_F(WindowTest, ASwitchWithoutItsScreenKeepsTheModeAndTheScreenItHad) {
    display.screen->fillRect(nullptr, 0xffffff);
    display.width = 40000; // wider than any screen the buffer can be
    display.toggleFullScreen();
    display.width = 800;
    EXPECT_EQ(display.fullScreen, 0);
    ASSERT_EQ(screenSurface(), display.screen);
    // White pixels show that the old screen was neither cleared nor replaced.
    EXPECT_TRUE(allPixelsAre(*display.screen, 0xffffff));
}

TEST(WindowStart, WithoutAWindowTheDisplayHasNoScreenAndCannotSwitch) {
    // SDL reads this variable when it starts video, so it must be set before the Display is made.
    // It goes back to dummy right afterwards for the tests that follow.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "no-such-driver", 1), 0);
    Display display;
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    EXPECT_EQ(display.screen, nullptr);
    EXPECT_EQ(mainWindow(), nullptr);
    display.toggleFullScreen();
    EXPECT_EQ(display.fullScreen, 0);
    EXPECT_EQ(display.screen, nullptr);
    EXPECT_EQ(screenSurface(), nullptr);
}

TEST(WindowStart, TheWindowIsGoneWithItsDisplay) {
    {
        const Display display;
        ASSERT_NE(display.screen, nullptr);
        EXPECT_NE(mainWindow(), nullptr);
    }
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(screenSurface(), nullptr);
}

TEST_F(WindowTest, AutoRepeatedKeyMessagesAreDropped) {
    Event event;
    // Empties the queue of events from opening the window, which would otherwise mix with the
    // test's own.
    while (pollEvent(event)) {
    }
    windowProc(platform::Msg::KeyDown, 'Q', 0);
    windowProc(platform::Msg::KeyDown, 'Q', platform::KeyPreviouslyDown);
    windowProc(platform::Msg::SysKeyDown, 0x73, 0); // F4 with Alt held reaches the game as a key
    int keyDowns = 0;
    while (pollEvent(event))
        keyDowns += event.type == KeyDown;
    // Three messages give two events, because the second one is marked as a repeat.
    EXPECT_EQ(keyDowns, 2);
}

TEST_F(WindowTest, CaptureLastsWhileAnyButtonIsHeld) {
    using platform::Msg;
    windowProc(Msg::LButtonDown, 0, 0);
    windowProc(Msg::RButtonDown, 0, 0);
    windowProc(Msg::LButtonUp, 0, 0);
    EXPECT_TRUE(platform::mouseCaptured());
    windowProc(Msg::RButtonUp, 0, 0);
    EXPECT_FALSE(platform::mouseCaptured());
}

// The second press and release show that the lost button was forgotten. If it still counted as
// held, the capture would outlast the final release.
TEST_F(WindowTest, LosingTheFocusWithAButtonHeldDoesNotLeaveTheMouseCaptured) {
    using platform::Msg;
    windowProc(Msg::LButtonDown, 0, 0);
    windowProc(Msg::Activate, platform::ActivateInactive, 0); // the button's release never arrives
    EXPECT_FALSE(platform::mouseCaptured());
    windowProc(Msg::Activate, platform::ActivateActive, 0);
    windowProc(Msg::LButtonDown, 0, 0);
    windowProc(Msg::LButtonUp, 0, 0);
    EXPECT_FALSE(platform::mouseCaptured());
}

TEST_F(WindowTest, CloseRequestQueuesQuit) {
    Event event;
    while (pollEvent(event)) {
    }
    windowProc(platform::Msg::Close, 0, 0);
    ASSERT_EQ(pollEvent(event), 1);
    EXPECT_EQ(event.type, Quit);
}

// The game's window is the only one the process has.
Uint32 gameWindowId() {
    // SDL numbers windows from 1, so 0 can stand for no window found.
    for (Uint32 id = 1; id < 10000; ++id) {
        if (SDL_GetWindowFromID(id))
            return id;
    }
    return 0;
}

TEST_F(WindowTest, ScreenSaverStaysOffWhileTheGameHasTheFocus) {
    // Turned on first, so that finding it off later is the work of the focus event. That event is
    // handled while the queue is polled.
    SDL_EnableScreenSaver();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = gameWindowId();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    Event event;
    while (pollEvent(event)) {
    }
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowTest, ButtonsPostNoEventsWhileTheyAreOff) {
    Event event;
    while (pollEvent(event)) {
    }
    setButtonEventsEnabled(false);
    windowProc(platform::Msg::LButtonDown, 0, 0);
    // Switching the events off stops only the posting; the capture still follows the button.
    EXPECT_TRUE(platform::mouseCaptured());
    windowProc(platform::Msg::LButtonUp, 0, 0);
    // Switched on again before polling, which shows that the events were dropped and not held
    // back, and leaves the setting as other tests expect it.
    setButtonEventsEnabled(true);
    EXPECT_EQ(pollEvent(event), 0);
}

TEST_F(WindowTest, PointerEnteringTheWindowHidesTheSystemPointer) {
    // Makes the pointer visible first, so the message has something to change. SDL_QUERY below
    // reads the state without altering it.
    SDL_ShowCursor(SDL_ENABLE);
    windowProc(platform::Msg::SetCursor, 0, 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

} // namespace
