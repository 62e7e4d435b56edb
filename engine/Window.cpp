/*
 * Keeps the single game window and its screen surface in one shared record, and turns window
 * messages into input events. Display's constructor creates the window first and then sets the
 * video mode, which gives the surface its size and pixels; presents are dropped until that is
 * done. windowProc hands each kind of input message to a small handler, and these handlers post
 * the events and keep the capture and pointer state. Teardown also works on a half-built window
 * and puts the record back to its defaults.
 */
#include "engine/Window.h"

#include "engine/Events.h"
#include "engine/ImageLoaders.h"
#include "engine/SoundManager.h"
#include "engine/Stream.h"

#include <algorithm>
#include <array>

namespace {

using platform::Msg;

constexpr uint32_t ScreenRedMask = 0xff0000;
constexpr uint32_t ScreenGreenMask = 0xff00;
constexpr uint32_t ScreenBlueMask = 0xff;
// Handed to setKeyRepeat at start-up; the desktop's own repeats do not get past onKey.
constexpr uint32_t KeyRepeatDelayMs = 490;
constexpr uint32_t KeyRepeatIntervalMs = 32;
constexpr uint32_t SettlePollMs = 5;

struct WindowLayer {
    bool created = false;
    Surface* screen = nullptr; // lives from createMainWindow to destroyMainWindow
    bool screenUsable = false; // false during a mode change and after a failed one
    bool fullScreen = false;
    // Presses minus releases, never left below zero; the mouse stays captured while it is above
    // zero.
    int32_t captureCount = 0;
    // Set by the first move over the window and cleared when the pointer leaves, so leave tracking
    // is asked for once per visit.
    bool pointerTracked = false;
    bool buttonEventsEnabled = true;
    uint32_t presents = 0;
};

WindowLayer layer;

platform::WindowStyle styleFor(const bool fullScreen) {
    return fullScreen ? platform::WindowStyle::Popup : platform::WindowStyle::Captioned;
}

uint16_t lowWord(const uintptr_t value) {
    return static_cast<uint16_t>(value & 0xFFFF);
}
uint16_t highWord(const uintptr_t value) {
    return static_cast<uint16_t>((value >> 16) & 0xFFFF);
}

// The low word of wParam tells how the window is activated, and the high word is nonzero while it
// is minimised. A window activated while minimised is therefore treated as one that lost the
// input.
void onActivate(const uintptr_t wParam) {
    const bool minimised = highWord(wParam) != 0;
    if (lowWord(wParam) != platform::ActivateInactive && !minimised) {
        // With the input already held, a repeated activation does not switch the screen mode
        // again.
        if (layer.fullScreen && !(focusState() & FocusInput))
            reenterFullScreen();
        postFocusChange(1, FocusActive | FocusInput);
        return;
    }
    // The desktop cancels a capture when the window loses the input, and the releases of held buttons
    // never arrive: forget them, or the mouse would stay captured after the next click.
    platform::releaseMouse();
    layer.captureCount = 0;
    // Switching to another window takes away the input alone; minimising takes away FocusActive as
    // well.
    const auto bits = static_cast<uint8_t>(FocusInput | (minimised ? FocusActive : 0));
    if (layer.fullScreen && (focusState() & FocusInput))
        leaveFullScreen();
    postFocusChange(0, bits);
}

void onPaint() {
    // presentRect ends in the same check, but the call itself dereferences layer.screen, which is
    // null without a window.
    if (layer.screenUsable)
        presentRect(0, 0, layer.screen->w, layer.screen->h, *layer.screen);
}

void onKey(const uint8_t state, const uintptr_t wParam, const intptr_t lParam) {
    // The desktop repeats the down message while a key is held. Only the first one passes, so the
    // game sees one press for one release.
    if (state == StateDown && (lParam & platform::KeyPreviouslyDown))
        return;
    postKeyEvent(state, static_cast<uint8_t>(wParam & 0xFF));
}

void onMouseMove(const intptr_t lParam) {
    if (!layer.screenUsable)
        return;
    // The focus gain is posted before the motion, so the game learns that the pointer is inside
    // before it gets a position.
    if (!layer.pointerTracked) {
        platform::trackMouseLeave();
        layer.pointerTracked = true;
        postFocusChange(1, FocusMouse);
    }
    postMotionEvent(platform::pointX(lParam), platform::pointY(lParam));
}

void onMouseLeave() {
    postFocusChange(0, FocusMouse);
    layer.pointerTracked = false;
}

// The capture lasts until the last held button is up. Left down, right down, left up counts 1, 2,
// 1 and keeps it; right up gives 0 and lets go. A release whose press happened outside the window
// gives -1, which is set back to 0 so that the next press captures again.
void onButton(const uint8_t button, const uint8_t state) {
    platform::focusWindow();
    if (state == StateDown) {
        ++layer.captureCount;
        if (layer.captureCount > 0)
            platform::captureMouse();
    } else {
        --layer.captureCount;
        if (layer.captureCount <= 0) {
            platform::releaseMouse();
            layer.captureCount = 0;
        }
    }
    if (layer.buttonEventsEnabled)
        postButtonEvent(button, state);
}

bool isSwallowedSysCommand(const uintptr_t wParam) {
    // The system uses the low bits of the command for itself, so they are masked off before the
    // comparison.
    const uintptr_t command = wParam & platform::SysCommandMask;
    return command == platform::ScreenSaveCommand || command == platform::MonitorPowerCommand;
}

} // namespace

// A failed start leaves `screen` null and throws nothing, so the destructor still runs later and
// calls destroyMainWindow a second time.
Display::Display() {
    if (!createMainWindow()) {
        destroyMainWindow();
        return;
    }
    setWindowIcon();
    screen = setVideoMode(width, height, false);
    if (!screen) {
        destroyMainWindow();
        return;
    }
    setWindowTitle("Glyph Garden");
    // Without a sound device the game goes on silent.
    SoundManager::instance().hasDevice();
    centreWindow();
    setKeyRepeat(KeyRepeatDelayMs, KeyRepeatIntervalMs);
}

Display::~Display() {
    destroyMainWindow();
}

void Display::toggleFullScreen() {
    Surface* const switched = setVideoMode(width, height, !fullScreen);
    if (!switched)
        return;
    screen = switched;
    fullScreen = !fullScreen;
    // setVideoMode has centred the window on the primary screen; this goes by the nearest monitor
    // and the rule for two joined screens.
    if (!fullScreen)
        centreWindow();
}

// On false the pieces made so far stay in `layer`; the caller has to run destroyMainWindow.
bool createMainWindow() {
    if (!platform::createWindow("GgClass", "Glyph Garden", windowProc))
        return false;
    // Set before the steps that can still fail, so that destroyMainWindow takes the window down
    // after such a failure.
    layer.created = true;
    // An empty shell of 0 by 0: setVideoMode fills in size, pitch and pixels.
    layer.screen = createSurface(0, 0, 32, ScreenRedMask, ScreenGreenMask, ScreenBlueMask, 0);
    if (!layer.screen || initEvents() != 0)
        return false;
    return true;
}

void destroyMainWindow() {
    clearEventQueue();
    if (layer.created) {
        if (layer.fullScreen)
            platform::restoreDesktopMode();
        // The pixels are the platform's screen buffer, which goes in the next call. The pointer is
        // cleared so that freeSurface does not get memory the surface does not own.
        if (layer.screen)
            layer.screen->pixels = nullptr;
        platform::freeScreenBuffer();
        platform::destroyWindow();
        layer.created = false;
    }
    freeSurface(layer.screen);
    // Back to the defaults, so a second call finds no window and no surface.
    layer = {};
}

// Each change fills in the same Surface object, so pointers to the screen stay good from one mode
// to the next until destroyMainWindow.
Surface* setVideoMode(const int width, const int height, const bool fullScreen) {
    if (!layer.screen)
        return nullptr;
    // The buffer is made once at the first call; later calls answer the same memory. One that cannot
    // be had refuses the change before anything changed, so the game keeps the screen it had.
    uint32_t* const buffer = platform::screenBuffer(width, height);
    if (!buffer)
        return nullptr;
    releaseAllKeysAndButtons();
    Surface& screen = *layer.screen;
    // Restyling and moving the window can send messages into windowProc before this function
    // returns. While the flag is off, paints, moves and presents among them do nothing with the
    // half-changed surface.
    layer.screenUsable = false;

    const bool wasFullScreen = layer.fullScreen;
    layer.fullScreen = fullScreen;
    if (fullScreen)
        platform::enterFullScreenMode(width, height);
    else if (wasFullScreen)
        platform::restoreDesktopMode();
    platform::setWindowStyle(styleFor(fullScreen));

    screen.flags = 0;
    screen.w = width;
    screen.h = height;
    // The pitch is cut to 16 bits, so a row must stay below 65536 bytes.
    screen.pitch = static_cast<uint16_t>(computePitch(screen.format, width));
    screen.pixels = reinterpret_cast<uint8_t*>(buffer);

    const platform::IntRect outer = platform::outerRectForClient(width, height, styleFor(fullScreen));
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    const platform::IntRect desktop = platform::primaryScreenRect();
    // A frame of 816 by 639 on a desktop of 1920 by 1080 goes to x (1920 - 816) / 2 = 552 and y
    // (1080 - 639) / 2 = 220.
    platform::placeAndShowWindow((desktop.right - desktop.left - outerWidth) / 2,
                                 (desktop.bottom - desktop.top - outerHeight) / 2, outerWidth, outerHeight,
                                 fullScreen);

    layer.screenUsable = true;
    // Comes after the new width and height, since the earlier clip was made for the old size; the
    // fill then clears the screen to black.
    screen.setClipRect(nullptr);
    screen.fillRect(nullptr, 0);
    return &screen;
}

intptr_t windowProc(const Msg msg, const uintptr_t wParam, const intptr_t lParam) {
    switch (msg) {
    case Msg::Activate:
        onActivate(wParam);
        return 0;
    case Msg::Paint:
        onPaint();
        return 0;
    case Msg::Close:
        // Closing only asks the game to quit. The message does not reach the default handling, so
        // the window stays until destroyMainWindow.
        postQuitEvent();
        platform::postQuitMessage();
        return 0;
    case Msg::Destroy:
        platform::postQuitMessage();
        return 0;
    case Msg::KeyDown:
    // Taken here as plain keys, so Alt combinations and F10 do not open the window's menu.
    case Msg::SysKeyDown:
        onKey(StateDown, wParam, lParam);
        return 0;
    case Msg::KeyUp:
    case Msg::SysKeyUp:
        onKey(StateUp, wParam, lParam);
        return 0;
    case Msg::SetCursor:
        // The game draws its own pointer over the window.
        platform::setSystemPointerVisible(false);
        break;
    case Msg::SysCommand:
        if (isSwallowedSysCommand(wParam))
            return 0;
        break;
    case Msg::MouseMove:
        onMouseMove(lParam);
        return 0;
    case Msg::MouseLeave:
        onMouseLeave();
        return 0;
    case Msg::LButtonDown:
        onButton(ButtonLeft, StateDown);
        return 0;
    case Msg::LButtonUp:
        onButton(ButtonLeft, StateUp);
        return 0;
    case Msg::MButtonDown:
        onButton(ButtonMiddle, StateDown);
        return 0;
    case Msg::MButtonUp:
        onButton(ButtonMiddle, StateUp);
        return 0;
    case Msg::RButtonDown:
        onButton(ButtonRight, StateDown);
        return 0;
    case Msg::RButtonUp:
        onButton(ButtonRight, StateUp);
        return 0;
    default:
        break;
    }
    return platform::defaultWindowProc(msg, wParam, lParam);
}

void presentRects(const int count, const Rect* const rects) {
    // During a mode change, and without a window, there is no screen to present.
    if (!layer.screenUsable || count <= 0)
        return;
    // Goes up once per call, however many batches follow.
    ++layer.presents;
    // A frame's dirty list fits one batch; longer lists go in several.
    constexpr int Batch = 320;
    std::array<platform::PresentRect, Batch> batch;
    // 700 rectangles go out as 320, 320 and 60.
    for (int done = 0; done < count;) {
        const int size = std::min(Batch, count - done);
        for (int i = 0; i < size; ++i) {
            const Rect& rect = rects[done + i];
            batch[i] = {rect.x, rect.y, rect.w, rect.h};
        }
        platform::copyRectsToWindow(batch.data(), size);
        done += size;
    }
}

// The surface serves only for its size; presentRects gets the rectangle alone. The zero defaults
// ignore x and y: x 10 with w 0 on a surface 800 wide reaches 810, so nothing is presented.
void presentRect(const int x, const int y, int w, int h, const Surface& surface) {
    if (w == 0)
        w = surface.w;
    if (h == 0)
        h = surface.h;
    if (x + w > surface.w || y + h > surface.h)
        return;
    const Rect rect = makeRect(x, y, w, h);
    presentRects(1, &rect);
}

Surface* screenSurface() {
    return layer.screenUsable ? layer.screen : nullptr;
}

uint32_t presentsMade() {
    return layer.presents;
}

void waitForFullScreenToSettle(const uint32_t limitMs) {
    const uint32_t start = timeNowMs();
    while (!platform::fullScreenSettled()) {
        // Unsigned subtraction gives the right span even when the clock wraps around between the
        // two readings.
        const uint32_t elapsed = timeNowMs() - start;
        if (elapsed >= limitMs)
            return;
        // The last sleep is cut to the time left: a limit of 12 sleeps 5, 5 and 2.
        sleepMs(std::min(SettlePollMs, limitMs - elapsed));
    }
}

platform::WindowHandle mainWindow() {
    return platform::windowHandle();
}

void setButtonEventsEnabled(const bool enabled) {
    layer.buttonEventsEnabled = enabled;
}

void setWindowTitle(const char* const title) {
    platform::setTitle(title);
}

void setWindowIcon() {
    Stream stream;
    openStream(stream, "data\\icon.png", true);
    // A picture cut short would show as a blank or half-drawn icon; none is better.
    bool whole = false;
    const SurfacePtr decoded(loadImageReported(stream, "window icon", &whole));
    if (!decoded || !whole)
        return;
    const SurfacePtr icon(toDisplayFormatAlpha(*decoded));
    // setIcon is given no pitch, so the rows must lie packed at four bytes a pixel.
    if (icon && icon->pitch == icon->w * 4)
        platform::setIcon(reinterpret_cast<const uint32_t*>(icon->pixels), icon->w, icon->h);
}

void minimiseWindow() {
    platform::minimise();
}

void reenterFullScreen() {
    // An activation that arrives while setVideoMode is at work stops here; that call enters the
    // mode itself.
    if (!layer.screenUsable)
        return;
    platform::restoreWindow();
    platform::enterFullScreenMode(layer.screen->w, layer.screen->h);
}

// layer.fullScreen stays set, which is how the next activation knows to enter the mode again.
void leaveFullScreen() {
    platform::minimise();
    platform::restoreDesktopMode();
}

void centreRectOnMonitor(platform::IntRect& rect) {
    centreRectIn(rect, platform::monitorRectNearest(rect));
}

void centreRectIn(platform::IntRect& rect, platform::IntRect monitor) {
    // Two screens of 1280 by 1024 come as 2560 by 1024. As 2048 < 2560 < 3072, the right edge
    // moves to 1280, and a window 800 by 600 lands at 240, 212. A single screen of 1920 by 1080
    // stays whole, as 1920 is below 2160.
    const int monitorWidth = monitor.right - monitor.left;
    const int monitorHeight = monitor.bottom - monitor.top;
    // Two side-by-side monitors reported as one: centre on the left one.
    if (2 * monitorHeight < monitorWidth && monitorWidth < 3 * monitorHeight)
        monitor.right -= monitorWidth / 2;
    const int rectWidth = rect.right - rect.left;
    const int rectHeight = rect.bottom - rect.top;
    rect.left = monitor.left + (monitor.right - monitor.left - rectWidth) / 2;
    rect.top = monitor.top + (monitor.bottom - monitor.top - rectHeight) / 2;
    rect.right = rect.left + rectWidth;
    rect.bottom = rect.top + rectHeight;
}

void centreWindow() {
    if (!layer.created)
        return;
    platform::IntRect rect = platform::windowOuterRect();
    centreRectOnMonitor(rect);
    platform::moveWindow(rect.left, rect.top);
}
