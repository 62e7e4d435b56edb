/*
 * Follows the game window through its life: a single window at a time, its position and style, the
 * refusal of a missing full-screen mode and the choice of a monitor. The fixture creates the
 * window, and the tests read back its state through the platform calls.
 */
#include "GameWindowFixture.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace platform {

// Lives in the namespace of IntRect so that GoogleTest's comparison templates find it by
// argument-dependent lookup.
bool operator==(const IntRect& a, const IntRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace platform

namespace {

using platform::IntRect;

using GameWindow = GameWindowTest;

// A second createWindow() is refused while the first window lives. After the destruction, another
// destroyWindow() has no window to act on and no message is left to fetch.
TEST_F(GameWindow, IsOneAndDestroyingItTellsTheProcedure) {
    EXPECT_TRUE(platform::hasWindow());
    EXPECT_EQ(platform::windowTitle(), "Glyph Garden");
    EXPECT_FALSE(platform::createWindow("GgClass", "Second", nullptr));
    platform::destroyWindow();
    EXPECT_FALSE(platform::hasWindow());
    ASSERT_FALSE(procLog.empty());
    EXPECT_EQ(procLog.back().msg, platform::Msg::Destroy);
    platform::destroyWindow();
    platform::Message message;
    EXPECT_FALSE(platform::peekMessage(message));
}

// IntRect holds edges, not sizes: 320 by 240 at (40, 30) ends at (360, 270). The popup style has
// no frame, so the outer size equals the client size, and a move keeps it: 5 + 320 = 325 and 6 +
// 240 = 246.
TEST_F(GameWindow, IsPlacedAndMovedByItsOuterRectangle) {
    const IntRect popup = platform::outerRectForClient(800, 600, platform::WindowStyle::Popup);
    EXPECT_EQ(popup, (IntRect{0, 0, 800, 600}));
    platform::setWindowStyle(platform::WindowStyle::Popup);
    platform::placeAndShowWindow(40, 30, 320, 240, true);
    EXPECT_EQ(platform::windowOuterRect(), (IntRect{40, 30, 360, 270}));
    platform::moveWindow(5, 6);
    EXPECT_EQ(platform::windowOuterRect(), (IntRect{5, 6, 325, 246}));
}

// The dummy display offers 1024 by 768 only.
TEST_F(GameWindow, FullScreenIsRefusedWithoutItsModeAndTheWindowStaysAsItWas) {
    platform::placeAndShowWindow(40, 30, 320, 240, false);
    EXPECT_FALSE(platform::enterFullScreenMode(800, 600));
    EXPECT_FALSE(SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(platform::windowOuterRect(), (IntRect{40, 30, 360, 270}));
}

// The second rectangle touches no monitor, yet the answer is a real monitor and not an empty
// rectangle.
TEST_F(GameWindow, ARectangleFarFromEveryMonitorGetsTheNearest) {
    const IntRect primary = platform::primaryScreenRect();
    EXPECT_EQ(primary, (IntRect{0, 0, 1024, 768}));
    EXPECT_EQ(platform::monitorRectNearest({100, 100, 900, 700}), primary);
    EXPECT_EQ(platform::monitorRectNearest({5000, -4000, 5800, -3400}), primary);
}

} // namespace
