// The game window on SDL: its messages, style and placement, the screen buffer and its presents, the
// full-screen mode and the mouse.
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/Video.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Widths of the window frame on each side of the client area, in pixels. All zero stands both for
// a window without a frame and for one whose frame is not known yet.
struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Everything known about the one game window. createWindow and closeWindow replace it as a whole,
// so no flag or border width passes from one window to the next. A null window means there is
// none, and the functions that need one test for that first.
struct GameWindow {
    SDL_Window* window = nullptr;
    uint32_t id = 0;
    WindowProc proc = nullptr;
    WindowStyle style = WindowStyle::Captioned;
    // The window manager reports the frame only a while after it decorates the window, and none while
    // the window is a pop-up; the last frame seen around the caption style stands until then.
    Borders captionBorders;
    bool focused = false;
    bool minimised = false;
    // A one-shot request: trackMouseLeave sets it, and the next MouseLeave to reach the front of
    // the queue uses it up.
    bool leaveRequested = false;
    bool mouseCaptured = false;
    // How defaultWindowProc tells procPassesPowerCommand that a command reached it; its return
    // value is 0 either way.
    bool powerCommandPassed = false;
    // Set by every exposure; cleared when the window switches to full screen.
    bool exposed = false;
};

// Rows run from top to bottom without padding, width pixels each, in XRGB8888. The buffer does not
// depend on the window: closing the window leaves it and its contents in place.
struct ScreenBuffer {
    std::unique_ptr<uint32_t[]> pixels;
    int width = 0;
    int height = 0;
};

struct ButtonMessages {
    uint8_t button;
    Msg down;
    Msg up;
};

constexpr std::array buttonMessages{
    ButtonMessages{SDL_BUTTON_LEFT, Msg::LButtonDown, Msg::LButtonUp},
    ButtonMessages{SDL_BUTTON_MIDDLE, Msg::MButtonDown, Msg::MButtonUp},
    ButtonMessages{SDL_BUTTON_RIGHT, Msg::RButtonDown, Msg::RButtonUp},
};

// Present rectangles reach the buffer with 16-bit coordinates.
constexpr int largestScreenSide = 32767;
constexpr int largestIconSide = 1024;
// Only the size of one read. translatePendingEvents repeats the read until SDL's queue is empty,
// so a longer backlog is still taken in full.
constexpr int eventBatch = 64;
// The monitor-power command's lParam for "power off".
constexpr intptr_t monitorPowerOff = 2;

GameWindow game;
// First in, first out: translation and postQuitMessage append, peekMessage takes from the front.
// Closing the window keeps what is queued, so a Quit can still be read afterwards; createWindow
// empties it.
std::deque<Message> messages;
ScreenBuffer screen;
// Used only within copyRectsToWindow and kept between calls so that presents reuse its memory.
std::vector<SDL_Rect> presentList;

// --- Interrupt and terminate -----------------------------------------------------------------------

constexpr std::array closeSignals{SIGINT, SIGTERM};
// Marks the signals whose handler was really installed, so that giveBackCloseSignals leaves the
// others alone.
std::array<bool, closeSignals.size()> closeSignalTaken{};
volatile std::sig_atomic_t closeSignalled = 0;

// A signal handler may do very little, so it only sets the flag. The next translatePendingEvents
// turns it into a Close message.
void onCloseSignal(int) {
    closeSignalled = 1;
}

// Only signals left at their default are taken: one the parent chose to ignore stays ignored.
void takeCloseSignals() {
    for (size_t i = 0; i < closeSignals.size(); ++i) {
        struct sigaction before {};
        if (sigaction(closeSignals[i], nullptr, &before) != 0 || before.sa_handler != SIG_DFL)
            continue;
        struct sigaction taken {};
        taken.sa_handler = onCloseSignal;
        // System calls interrupted by the signal are restarted where the system allows it, instead
        // of failing in code that does not expect it.
        taken.sa_flags = SA_RESTART;
        sigemptyset(&taken.sa_mask);
        closeSignalTaken[i] = sigaction(closeSignals[i], &taken, nullptr) == 0;
    }
}

// The default is the right handler to put back, because takeCloseSignals takes no signal that had
// another one. The flag is cleared too, so a signal meant for this window does not close the next.
void giveBackCloseSignals() {
    for (size_t i = 0; i < closeSignals.size(); ++i) {
        if (closeSignalTaken[i])
            std::signal(closeSignals[i], SIG_DFL);
        closeSignalTaken[i] = false;
    }
    closeSignalled = 0;
}

// --- Translating SDL's events ----------------------------------------------------------------------

void queue(Msg msg, uintptr_t wParam = 0, intptr_t lParam = 0) {
    messages.push_back({msg, wParam, lParam});
}

// Merges a motion into the last message only if that is a motion too, which keeps its order
// against clicks. Moves to (10,10) and (12,11), a press and a move to (20,20) give MouseMove
// (12,11), the press, MouseMove (20,20).
void queueMotion(intptr_t point) {
    if (!messages.empty() && messages.back().msg == Msg::MouseMove)
        messages.back().lParam = point;
    else
        queue(Msg::MouseMove, 0, point);
}

void queueActivate(uintptr_t activation) {
    queue(Msg::Activate, activation | (game.minimised ? uintptr_t{1} << 16 : 0));
}

// Asks the game's procedure directly instead of through the queue, as the answer is needed at
// once. The procedure can therefore run in the middle of event translation, from any function that
// calls translatePendingEvents. The flag is cleared first so that an earlier answer cannot count.
bool procPassesPowerCommand(uintptr_t command, intptr_t lParam) {
    game.powerCommandPassed = false;
    dispatchMessage({Msg::SysCommand, command, lParam});
    return game.powerCommandPassed;
}

// While the game has the focus it keeps the screen saver and the monitor power-down off, unless its
// procedure leaves those commands to the desktop. SDL has one switch for both.
void chooseScreenSaver() {
    const bool saverAllowed = procPassesPowerCommand(ScreenSaveCommand, 0);
    const bool powerDownAllowed = procPassesPowerCommand(MonitorPowerCommand, monitorPowerOff);
    if (saverAllowed && powerDownAllowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void queuePointerEntry() {
    queue(Msg::SetCursor);
    // SDL drops the motion of an entry at the last known position; the game learns of the entry from it.
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    queueMotion(packPoint(x, y));
}

void translateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        game.exposed = true;
        queue(Msg::Paint);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        queue(Msg::Close);
        break;
    case SDL_WINDOWEVENT_ENTER:
        queuePointerEntry();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        queue(Msg::MouseLeave);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        game.focused = true;
        queueActivate(ActivateActive);
        chooseScreenSaver();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        game.focused = false;
        queueActivate(ActivateInactive);
        // Without the focus the desktop gets its screen saver back whatever the procedure would
        // answer.
        SDL_EnableScreenSaver();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        game.minimised = true;
        queueActivate(ActivateInactive);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // SDL also reports a restore when a maximised window returns to its normal size, which
        // must not activate the game again. If the focus is not back yet, no message is queued
        // here; the later focus event brings the activation.
        if (game.minimised) {
            game.minimised = false;
            if (game.focused)
                queueActivate(ActivateActive);
        }
        break;
    default:
        break;
    }
}

void translateKey(const SDL_KeyboardEvent& event) {
    const uint8_t virtualKey = virtualKeyFor(event.keysym.sym, event.keysym.scancode);
    // A key without a virtual key code is dropped and the game never hears of it.
    if (virtualKey == 0)
        return;
    const bool system = isSystemKey(virtualKey, (event.keysym.mod & KMOD_ALT) != 0);
    const bool down = event.type == SDL_KEYDOWN;
    const Msg msg = down ? (system ? Msg::SysKeyDown : Msg::KeyDown) : (system ? Msg::SysKeyUp : Msg::KeyUp);
    queue(msg, virtualKey, event.repeat ? KeyPreviouslyDown : 0);
}

void translateButton(const SDL_MouseButtonEvent& event) {
    const auto messagesOfButton = std::ranges::find(buttonMessages, event.button, &ButtonMessages::button);
    // Buttons outside the table, such as the side buttons, produce no message.
    if (messagesOfButton == buttonMessages.end())
        return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    queue(down ? messagesOfButton->down : messagesOfButton->up, 0, packPoint(event.x, event.y));
}

// Input without a window (no focus yet) still belongs to the game; another window's does not.
bool forGameWindow(uint32_t windowId) {
    return windowId == 0 || windowId == game.id;
}

void translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        queue(Msg::Close);
        break;
    case SDL_WINDOWEVENT:
        // Stricter than the test for input: a window event has to carry the game window's own id,
        // so id 0 does not pass.
        if (event.window.windowID == game.id)
            translateWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (forGameWindow(event.key.windowID))
            translateKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (forGameWindow(event.motion.windowID))
            queueMotion(packPoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (forGameWindow(event.button.windowID))
            translateButton(event.button);
        break;
    default:
        break;
    }
}

void translatePendingEvents() {
    if (!game.window)
        return;
    // SDL_PeepEvents only reads SDL's queue; the pump is what brings new events from the window
    // system into it. The read gives 0 when the queue is empty and a negative number on failure,
    // and either ends the loop.
    SDL_PumpEvents();
    std::array<SDL_Event, eventBatch> events;
    int count = 0;
    while ((count = SDL_PeepEvents(events.data(), eventBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) >
           0)
        for (int i = 0; i < count; ++i)
            translate(events[i]);
    if (closeSignalled) {
        // Cleared before the message is queued, so a signal arriving from here on sets it again
        // and gets its own Close. Several signals that came before this point give a single one.
        closeSignalled = 0;
        queue(Msg::Close);
    }
}

// The leave is decided when it is taken, not when SDL reports it: the motion before it in the queue is
// what makes the game ask for it.
bool takeLeaveRequest() {
    const bool requested = game.leaveRequested;
    game.leaveRequested = false;
    return requested;
}

// --- Creating and closing the window ---------------------------------------------------------------

// SDL names the X11 window class after the executable and takes no hint for it; the class has to be
// set before the window is first mapped.
void setWindowClass(SDL_Window* window, const char* className) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version and fails if it is not filled in.
    SDL_VERSION(&info.version);
    if (!className || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // XClassHint wants writable strings, hence the copy. The same name serves as both the instance
    // and the class name.
    std::string name = className;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
}

// Once the display is gone every window-system call would wait on the dead connection for ever.
void closeWindow() {
    if (!game.window)
        return;
    // From here on an interrupt or terminate ends the process at once again, even while the steps
    // below are still running.
    giveBackCloseSignals();
    if (!displayLost() && SDL_WasInit(SDL_INIT_VIDEO)) {
        // The mode is given back while the window still exists, because the full-screen state
        // belongs to it. The video system goes last.
        restoreDesktopMode();
        SDL_DestroyWindow(game.window);
        stopVideo();
    }
    game = GameWindow{};
}

// The desktop's own display mode must come back however the process ends.
void closeWindowAtExit() {
    // Exit handlers run in reverse order of registration. startVideo has registered its own before
    // createWindow gets here, so the window is closed while the video system still runs.
    static bool registered = false;
    if (!registered)
        registered = std::atexit(closeWindow) == 0;
}

// --- Placement -------------------------------------------------------------------------------------

Borders bordersOf(WindowStyle style) {
    if (style == WindowStyle::Popup || !game.window)
        return {};
    Borders now;
    const bool known =
        game.style == WindowStyle::Captioned &&
        SDL_GetWindowBordersSize(game.window, &now.top, &now.left, &now.bottom, &now.right) == 0;
    // A report of all zeros means the frame is not there yet, so the last widths seen stay. After
    // 30 on top and 4 elsewhere, a later report of zeros still answers 30 and 4; before any frame
    // was seen the answer is zero.
    if (known && (now.top || now.left || now.bottom || now.right))
        game.captionBorders = now;
    return game.captionBorders;
}

bool windowHasClientSize(int width, int height) {
    int actualWidth = 0;
    int actualHeight = 0;
    SDL_GetWindowSize(game.window, &actualWidth, &actualHeight);
    return actualWidth == width && actualHeight == height;
}

bool displayHasModeSize(int display, int width, int height) {
    SDL_DisplayMode current;
    return SDL_GetCurrentDisplayMode(display, &current) == 0 && current.w == width && current.h == height;
}

// Counts as done only when both the display and the window ended up at the mode's size.
bool switchToMode(int display, const SDL_DisplayMode& mode) {
    // Without a window manager nothing moves the window onto the screen of the new mode.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0)
        SDL_SetWindowPosition(game.window, bounds.x, bounds.y);
    // Cleared before the switch so that fullScreenSettled waits for an exposure that follows it,
    // not one left from the desktop.
    game.exposed = false;
    // The display mode has to be set first: SDL_WINDOW_FULLSCREEN switches the display to the mode
    // stored with the window.
    const bool switched = SDL_SetWindowDisplayMode(game.window, &mode) == 0 &&
                          SDL_SetWindowFullscreen(game.window, SDL_WINDOW_FULLSCREEN) == 0;
    translatePendingEvents();
    return switched && windowHasClientSize(mode.w, mode.h) && displayHasModeSize(display, mode.w, mode.h);
}

// Right and bottom lie one past the last pixel: a display 1920 wide at x 1920 gives left 1920 and
// right 3840. A negative index, SDL's sign of failure, gives an empty rectangle.
IntRect displayRect(int display) {
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
        return {0, 0, 0, 0};
    return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

// --- Presenting ------------------------------------------------------------------------------------

SDL_Rect clipped(const PresentRect& rect, int width, int height) {
    const int left = std::max<int>(rect.x, 0);
    const int top = std::max<int>(rect.y, 0);
    const int right = std::min(rect.x + int{rect.w}, width);
    const int bottom = std::min(rect.y + int{rect.h}, height);
    return {left, top, right - left, bottom - top};
}

// Does no bounds check: the rectangle must already be clipped to both the screen buffer and the
// surface, and the surface locked if it needs that.
void copyToSurface(const SDL_Rect& rect, SDL_Surface* surface) {
    const uint32_t* source = screen.pixels.get() + size_t(rect.y) * size_t(screen.width) + size_t(rect.x);
    uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(rect.y) * size_t(surface->pitch) +
                      size_t(rect.x) * surface->format->BytesPerPixel;
    if (surface->format->format != SDL_PIXELFORMAT_XRGB8888) {
        SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_XRGB8888, source, screen.width * 4,
                          surface->format->format, target, surface->pitch);
        return;
    }
    // Copied row by row because the surface's pitch, counted in bytes, may be larger than a row of
    // the buffer.
    for (int row = 0; row < rect.h; ++row) {
        std::memcpy(target, source, size_t(rect.w) * 4);
        source += screen.width;
        target += surface->pitch;
    }
}

// --- Keyboard -------------------------------------------------------------------------------------

bool keyHeldNow(SDL_Scancode scancode) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    // The pump brings SDL's key table up to date. The events it gathers stay in SDL's queue, so
    // translatePendingEvents still turns them into messages.
    SDL_PumpEvents();
    return SDL_GetKeyboardState(nullptr)[scancode] != 0;
}

} // namespace

// --- The game window -------------------------------------------------------------------------------

bool createWindow(const char* className, const char* title, WindowProc proc) {
    if (game.window)
        return false;
    if (!startVideo())
        return false;
    // Created hidden and one pixel large; placeAndShowWindow gives it its size and place and shows
    // it.
    SDL_Window* window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN);
    if (!window) {
        stopVideo();
        return false;
    }
    setWindowClass(window, className);
    // The game reads keys, never text.
    SDL_StopTextInput();
    game = GameWindow{};
    game.window = window;
    game.id = SDL_GetWindowID(window);
    game.proc = proc;
    messages.clear();
    takeCloseSignals();
    closeWindowAtExit();
    return true;
}

void destroyWindow() {
    if (!game.window)
        return;
    // Dispatched directly, while the window still exists, so the procedure can still use it.
    dispatchMessage({Msg::Destroy, 0, 0});
    closeWindow();
}

bool hasWindow() {
    return game.window != nullptr;
}

WindowHandle windowHandle() {
    return reinterpret_cast<WindowHandle>(game.window);
}

// Returns the procedure replaced, so the caller can chain to it or put it back. With null,
// dispatchMessage uses defaultWindowProc.
WindowProc setWindowProc(WindowProc proc) {
    return std::exchange(game.proc, proc);
}

intptr_t defaultWindowProc(Msg msg, uintptr_t wParam, intptr_t) {
    const uintptr_t command = wParam & SysCommandMask;
    if (msg == Msg::SysCommand && (command == ScreenSaveCommand || command == MonitorPowerCommand))
        game.powerCommandPassed = true;
    return 0;
}

bool peekMessage(Message& out) {
    translatePendingEvents();
    while (!messages.empty()) {
        const Message next = messages.front();
        messages.pop_front();
        // The request is looked at only for a MouseLeave, so other messages do not use it up. A
        // leave nobody asked for is dropped for good and the search goes on.
        if (next.msg != Msg::MouseLeave || takeLeaveRequest()) {
            out = next;
            return true;
        }
    }
    return false;
}

intptr_t dispatchMessage(const Message& message) {
    const WindowProc proc = game.proc ? game.proc : defaultWindowProc;
    return proc(message.msg, message.wParam, message.lParam);
}

void postQuitMessage() {
    // Events that have already arrived are queued first, so the game sees them before the Quit.
    translatePendingEvents();
    queue(Msg::Quit);
}

void waitForMessage(uint32_t timeoutMs) {
    if (!game.window) {
        sleepRealMs(timeoutMs);
        return;
    }
    if (!messages.empty() || closeSignalled)
        return;
    // SDL sleeps on the display connection; a signal ends the wait at the latest when the time is up.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX)));
}

void setTitle(const char* title) {
    if (game.window)
        SDL_SetWindowTitle(game.window, title ? title : "");
}

std::string windowTitle() {
    return game.window ? SDL_GetWindowTitle(game.window) : "";
}

void setIcon(const uint32_t* pixels, int width, int height) {
    if (!game.window || !pixels || width <= 0 || height <= 0 || width > largestIconSide ||
        height > largestIconSide)
        return;
    // The surface borrows the caller's pixels, 32-bit with alpha in the top byte, and does not
    // write to them. SDL_SetWindowIcon makes its own copy, so the surface can be freed right
    // after.
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
                                                 0xff0000, 0xff00, 0xff, 0xff000000);
    if (!icon)
        return;
    SDL_SetWindowIcon(game.window, icon);
    SDL_FreeSurface(icon);
}

void minimise() {
    if (game.window)
        SDL_MinimizeWindow(game.window);
}

void restoreWindow() {
    if (game.window)
        SDL_RestoreWindow(game.window);
}

void focusWindow() {
    if (game.window && !(SDL_GetWindowFlags(game.window) & SDL_WINDOW_INPUT_FOCUS))
        SDL_SetWindowInputFocus(game.window);
}

void setWindowStyle(WindowStyle style) {
    if (!game.window)
        return;
    game.style = style;
    SDL_SetWindowBordered(game.window, style == WindowStyle::Captioned ? SDL_TRUE : SDL_FALSE);
}

// The rectangle is relative to the client area's corner. With borders of 30 on top and 4
// elsewhere, a 640 by 480 client gives (-4, -30, 644, 484).
IntRect outerRectForClient(int clientWidth, int clientHeight, WindowStyle style) {
    const Borders borders = bordersOf(style);
    return {-borders.left, -borders.top, clientWidth + borders.right, clientHeight + borders.bottom};
}

IntRect windowOuterRect() {
    if (!game.window)
        return {0, 0, 0, 0};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(game.window, &x, &y);
    SDL_GetWindowSize(game.window, &width, &height);
    const Borders borders = bordersOf(game.style);
    return {x - borders.left, y - borders.top, x + width + borders.right, y + height + borders.bottom};
}

void placeAndShowWindow(int left, int top, int outerWidth, int outerHeight, bool topMost) {
    if (!game.window)
        return;
    const Borders borders = bordersOf(game.style);
    // The reverse of outerRectForClient: an outer size of 648 by 514 with borders of 30 on top and
    // 4 elsewhere leaves a client of 640 by 480. SDL refuses sizes below 1. The style must be set
    // before, as the borders depend on it.
    SDL_SetWindowSize(game.window, std::max(1, outerWidth - borders.left - borders.right),
                      std::max(1, outerHeight - borders.top - borders.bottom));
    SDL_SetWindowAlwaysOnTop(game.window, topMost ? SDL_TRUE : SDL_FALSE);
    // SDL places the client area. Placed before it shows, the window appears where it belongs; placed
    // again after, it stays there should the window manager have put it elsewhere.
    SDL_SetWindowPosition(game.window, left + borders.left, top + borders.top);
    SDL_ShowWindow(game.window);
    SDL_SetWindowPosition(game.window, left + borders.left, top + borders.top);
    SDL_RaiseWindow(game.window);
}

void moveWindow(int left, int top) {
    if (!game.window)
        return;
    const Borders borders = bordersOf(game.style);
    SDL_SetWindowPosition(game.window, left + borders.left, top + borders.top);
}

IntRect primaryScreenRect() {
    return SDL_WasInit(SDL_INIT_VIDEO) ? displayRect(0) : IntRect{0, 0, 0, 0};
}

IntRect monitorRectNearest(const IntRect& rect) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return {0, 0, 0, 0};
    // Added in 64 bits because the sum of two large coordinates can overflow an int. The centre
    // decides: a rectangle from x 1800 to 2200 has its centre at 2000 and belongs to a display
    // starting at 1920.
    const int64_t centreX = (int64_t{rect.left} + rect.right) / 2;
    const int64_t centreY = (int64_t{rect.top} + rect.bottom) / 2;
    const SDL_Point centre{static_cast<int>(centreX), static_cast<int>(centreY)};
    return displayRect(SDL_GetPointDisplayIndex(&centre));
}

// --- The screen buffer and presenting --------------------------------------------------------------

uint32_t* screenBuffer(int width, int height) {
    // The same size gives the same pointer with its contents kept. Another size gives a zeroed
    // buffer and ends the old pointer's life; a refused size or a lack of memory returns null and
    // leaves the old buffer untouched.
    if (screen.pixels && screen.width == width && screen.height == height)
        return screen.pixels.get();
    if (width <= 0 || height <= 0 || width > largestScreenSide || height > largestScreenSide)
        return nullptr;
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[size_t(width) * size_t(height)]());
    if (!pixels)
        return nullptr;
    screen = {std::move(pixels), width, height};
    return screen.pixels.get();
}

void freeScreenBuffer() {
    screen = ScreenBuffer{};
}

void copyRectsToWindow(const PresentRect* rects, int count) {
    if (!game.window || !screen.pixels || !rects || count <= 0)
        return;
    // SDL makes the window surface anew after a change of size or mode.
    SDL_Surface* surface = SDL_GetWindowSurface(game.window);
    if (!surface)
        return;
    // The buffer and the window can differ in size, for instance around a mode change; only the
    // part they share is copied.
    const int width = std::min(screen.width, surface->w);
    const int height = std::min(screen.height, surface->h);
    presentList.clear();
    for (int i = 0; i < count; ++i) {
        const SDL_Rect rect = clipped(rects[i], width, height);
        if (rect.w > 0 && rect.h > 0)
            presentList.push_back(rect);
    }
    if (presentList.empty() || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0))
        return;
    for (const SDL_Rect& rect : presentList)
        copyToSurface(rect, surface);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // One update for all rectangles, after the surface is unlocked.
    SDL_UpdateWindowSurfaceRects(game.window, presentList.data(), static_cast<int>(presentList.size()));
}

// --- Display mode ----------------------------------------------------------------------------------

bool enterFullScreenMode(int width, int height) {
    if (!game.window)
        return false;
    const int display = SDL_GetWindowDisplayIndex(game.window);
    const SDL_DisplayMode wanted{SDL_PIXELFORMAT_XRGB8888, width, height, 0, nullptr};
    SDL_DisplayMode closest;
    // SDL may offer a larger mode than the one wanted, such as 800 by 600 for 640 by 480. That is
    // refused here, before anything has changed.
    if (display < 0 || !SDL_GetClosestDisplayMode(display, &wanted, &closest) || closest.w != width ||
        closest.h != height)
        return false;
    // switchToMode moves the window to the display's corner, so its place is remembered for the
    // case that the switch fails.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(game.window, &x, &y);
    if (switchToMode(display, closest))
        return true;
    restoreDesktopMode();
    SDL_SetWindowPosition(game.window, x, y);
    return false;
}

void restoreDesktopMode() {
    if (game.window && (SDL_GetWindowFlags(game.window) & SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowFullscreen(game.window, 0);
}

// Meant to be asked repeatedly, since each call also takes in the pending events. A window that is
// not in full screen has nothing to wait for and counts as settled.
bool fullScreenSettled() {
    if (!game.window)
        return false;
    translatePendingEvents();
    if (!(SDL_GetWindowFlags(game.window) & SDL_WINDOW_FULLSCREEN))
        return true;
    SDL_DisplayMode mode;
    return game.exposed && SDL_GetWindowDisplayMode(game.window, &mode) == 0 &&
           windowHasClientSize(mode.w, mode.h);
}

// 0 means the rate is unknown: there is no window, the query failed, or SDL itself has no rate for
// the mode.
int displayRefreshHz() {
    if (!game.window)
        return 0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(game.window);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

// --- Mouse and keyboard ----------------------------------------------------------------------------

void captureMouse() {
    if (!game.window)
        return;
    SDL_CaptureMouse(SDL_TRUE);
    game.mouseCaptured = true;
}

void releaseMouse() {
    if (!game.window)
        return;
    SDL_CaptureMouse(SDL_FALSE);
    game.mouseCaptured = false;
}

bool mouseCaptured() {
    return game.mouseCaptured;
}

// Covers a single leave; the game has to ask again after each one it receives.
void trackMouseLeave() {
    game.leaveRequested = true;
}

void warpPointer(int x, int y) {
    if (game.window)
        SDL_WarpMouseInWindow(game.window, x, y);
}

void setSystemPointerVisible(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool leftShiftDown() {
    return keyHeldNow(SDL_SCANCODE_LSHIFT);
}

bool rightShiftDown() {
    return keyHeldNow(SDL_SCANCODE_RSHIFT);
}

} // namespace platform
