// The shared video start and the ending of the process when its display goes away.
#include "platform/Video.h"

#include "platform/Platform.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::string_view, 2> windowDrivers = {"x11", "wayland"};
constexpr int displayLostStatus = 1;
constexpr std::string_view displayLostLine = "The connection to the display was lost.\n";

bool started = false;
std::atomic<bool> lost = false;
DisplayLostHook lostHook = nullptr;

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// SDL_VIDEODRIVER holds one name or several separated by commas.
bool namedByVideoDriverVariable(std::string_view driver) {
    const char* const asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = asked ? asked : "";
    while (!names.empty()) {
        const size_t comma = names.find(',');
        if (sameName(names.substr(0, comma), driver))
            return true;
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
    return false;
}

// Without a display SDL falls back to a driver that draws into memory only; a game nobody can see would
// run for ever.
bool driverShowsTheGame(std::string_view driver) {
    for (std::string_view shown : windowDrivers)
        if (sameName(shown, driver))
            return true;
    return namedByVideoDriverVariable(driver);
}

// Xlib calls this when the connection breaks and ends the process if it returns. Every window-system
// call from here on would wait on the dead connection, so the process ends without any.
int onConnectionBroken(::Display*) {
    if (!lost.exchange(true)) {
        [[maybe_unused]] const ssize_t written =
            write(STDERR_FILENO, displayLostLine.data(), displayLostLine.size());
        if (lostHook)
            lostHook();
    }
    _exit(displayLostStatus);
}

// Said once: the progress window and the game window both ask.
void reportHiddenDriver(std::string_view driver) {
    static bool reported = false;
    if (std::exchange(reported, true))
        return;
    const std::string line =
        "No display to show a window on (the video driver would be \"" + std::string(driver) + "\").";
    debugOutput(line.c_str());
}

void stopVideoAtExit() {
    stopVideo();
}

void stopVideoAtExitOnce() {
    static bool registered = false;
    if (!registered)
        registered = std::atexit(stopVideoAtExit) == 0;
}

} // namespace

bool startVideo() {
    if (started)
        return true;
    // The platform keeps interrupt and terminate to itself: during the conversion they end the process
    // at once, and the game window turns them into its close message.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Windows are drawn straight into their own image. A texture behind it would load the GL drivers,
    // and SDL would make the game window anew, losing its class and its place.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game minimises itself on losing the focus in full screen, and only then.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A close request is the window's close message; SDL must not add a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The screen saver is held off only while the game has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const std::string_view driver = videoDriver();
    if (!driverShowsTheGame(driver)) {
        reportHiddenDriver(driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Only Xlib's connections call it; on other drivers it waits unused.
    XSetIOErrorHandler(onConnectionBroken);
    started = true;
    stopVideoAtExitOnce();
    return true;
}

void stopVideo() {
    if (!started || lost)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    started = false;
}

bool videoStarted() {
    return started;
}

const char* videoDriver() {
    const char* const driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool displayLost() {
    return lost;
}

void setDisplayLostHook(DisplayLostHook hook) {
    lostHook = hook;
}

} // namespace platform
