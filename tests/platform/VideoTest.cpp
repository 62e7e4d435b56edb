/*
 * Covers how the window starts and how the process ends: the choice of video driver, the
 * termination signals and the loss of the display. Environment variables, signal handlers and the
 * display-lost hook belong to the whole process, so the tests put back what they change.
 */
#include "GameWindowFixture.h"

#include "platform/Platform.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Messages = std::vector<platform::Message>;

// Sets or clears an environment variable for one scope.
class ScopedVariable {
  public:
    // A null value clears the variable. The old value is copied into a string first, because
    // setenv may invalidate the pointer that getenv returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name))
            before_ = before;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (before_)
            setenv(name_, before_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> before_;
};

TEST(VideoStart, ADriverThatShowsNothingOpensNoWindowUnlessItWasNamed) {
    {
        // What SDL falls back to without any display.
        const ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
        const ScopedVariable x11("DISPLAY", nullptr);
        const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(platform::createWindow("GgClass", "Glyph Garden", nullptr));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("No display"), std::string::npos);
        EXPECT_FALSE(platform::hasWindow());
    }
    // A driver named on purpose is accepted though it shows nothing, also in capitals or as a
    // later entry of a comma-separated list. The window is destroyed in each pass because a second
    // one would be refused.
    for (const char* named : {"dummy", "OFFSCREEN", "nothing,offscreen"}) {
        const ScopedVariable driver("SDL_VIDEODRIVER", named);
        EXPECT_TRUE(platform::createWindow("GgClass", "Glyph Garden", nullptr)) << named;
        EXPECT_NE(platform::windowHandle(), nullptr);
        platform::destroyWindow();
        EXPECT_EQ(platform::windowHandle(), nullptr);
    }
}

using Signals = GameWindowTest;

// With a null new action, sigaction reports the current handler without changing it.
sighandler_t handlerOf(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// std::raise returns after the handler has run, so the close message is ready for the next pump().
// Destroying the window gives both signals their default action back.
TEST_F(Signals, InterruptAndTerminateAreTheCloseMessageWhileTheWindowLives) {
    std::raise(SIGTERM);
    EXPECT_EQ(pump(), (Messages{{platform::Msg::Close, 0, 0}}));
    std::raise(SIGINT);
    EXPECT_EQ(pump(), (Messages{{platform::Msg::Close, 0, 0}}));
    platform::destroyWindow();
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
}

TEST_F(Signals, OneTheParentIgnoredStaysIgnored) {
    // The fixture's window has to go first: SIGINT must be ignored before createWindow() runs for
    // the test to mean anything.
    platform::destroyWindow();
    std::signal(SIGINT, SIG_IGN);
    ASSERT_TRUE(platform::createWindow("GgClass", "Glyph Garden", nullptr));
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    platform::destroyWindow();
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    // Undoes the ignoring for the tests that follow in this process.
    std::signal(SIGINT, SIG_DFL);
}

void sayTheHookRan() {
    const char line[] = "the hook ran\n";
    // The length leaves out the terminating zero, so 13 bytes are written, straight to the
    // descriptor without stdio buffering.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
}

// Xlib calls its I/O-error handler with the broken connection; none is needed to end the game.
void breakTheConnection() {
    // Xlib offers no getter for this handler; setting another returns the current one, which is
    // put back at once.
    const XIOErrorHandler handler = XSetIOErrorHandler(nullptr);
    XSetIOErrorHandler(handler);
    handler(nullptr);
}

using DisplayLoss = GameWindowTest;

// EXPECT_EXIT runs the statement in a child process, so the test itself survives the exit. The
// pattern demands the loss message before the hook's line, and the hook is cleared afterwards.
TEST_F(DisplayLoss, EndsTheProcessWithALineAfterTheHook) {
    platform::setDisplayLostHook(sayTheHookRan);
    EXPECT_EXIT(breakTheConnection(), testing::ExitedWithCode(1), "display was lost.*the hook ran");
    platform::setDisplayLostHook(nullptr);
}

} // namespace
