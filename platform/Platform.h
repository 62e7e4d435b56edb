// The machine services the game relies on, in the terms of a classic desktop: one game window with a
// message procedure, a 32-bit screen buffer presented by rectangles, the full-screen mode, the mouse, the
// clock, the debugger-output line and the command line. Built on SDL2, XInput2 and POSIX; nothing above
// this folder includes an SDL or X11 header.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Window messages. The numbers are the classic desktop ones so that logs and tests read alike.
enum class Msg : uint32_t {
    Destroy = 0x0002,
    Activate = 0x0006,
    Paint = 0x000F,
    Close = 0x0010,
    Quit = 0x0012,
    SetCursor = 0x0020, // the pointer entered the client area
    KeyDown = 0x0100,
    KeyUp = 0x0101,
    SysKeyDown = 0x0104,
    SysKeyUp = 0x0105,
    SysCommand = 0x0112,
    MouseMove = 0x0200,
    LButtonDown = 0x0201,
    LButtonUp = 0x0202,
    RButtonDown = 0x0204,
    RButtonUp = 0x0205,
    MButtonDown = 0x0207,
    MButtonUp = 0x0208,
    MouseLeave = 0x02A3,
};

// Activate: the low word of wParam is the activation, the high word is non-zero while minimised.
constexpr uintptr_t ActivateInactive = 0;
constexpr uintptr_t ActivateActive = 1;
// Key messages: bit 30 of lParam is set when the key was already down (an auto-repeat).
constexpr intptr_t KeyPreviouslyDown = intptr_t{1} << 30;
// SysCommand: wParam, compared after masking with 0xFFF0. While the window has the focus the platform
// asks the procedure with the screen-save and monitor-power commands; a procedure that answers them
// without passing them to defaultWindowProc keeps the screen saver and the monitor power-down off.
constexpr uintptr_t SysCommandMask = 0xFFF0;
constexpr uintptr_t ScreenSaveCommand = 0xF140;
constexpr uintptr_t MonitorPowerCommand = 0xF170;

struct Message {
    Msg msg;
    uintptr_t wParam;
    intptr_t lParam;
};

// Mouse messages carry the client position in lParam: x in the low 16 bits, y in the next 16, signed.
constexpr intptr_t packPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}
constexpr int16_t pointX(intptr_t lParam) {
    return static_cast<int16_t>(lParam & 0xFFFF);
}
constexpr int16_t pointY(intptr_t lParam) {
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

using WindowProc = intptr_t (*)(Msg msg, uintptr_t wParam, intptr_t lParam);

struct IntRect {
    int32_t left, top, right, bottom;
};

// Identifies the game window to the services that need one; null while there is no window.
struct OpaqueWindow;
using WindowHandle = OpaqueWindow*;

// --- The game window -------------------------------------------------------------------------------

// Creates the one game window, hidden, with a caption and a minimise box and no sizing border.
// The class name becomes the window's WM class. Answers false when the video system or the window
// cannot be had, or when the video driver is one that shows nothing (anything but x11 and wayland)
// that SDL_VIDEODRIVER did not name. While the window exists, interrupt and terminate signals arrive
// as its Close message.
bool createWindow(const char* className, const char* title, WindowProc proc);
// Destroys the window and shuts the video system down; safe when there is none.
void destroyWindow();
bool hasWindow();
WindowHandle windowHandle();

// When the connection to the display breaks, the platform writes one line on standard error, calls this
// hook, and ends the process with status 1 without touching the window again. The hook is for saving
// what a normal exit saves; it must not call anything of the window, the screen or the display.
using DisplayLostHook = void (*)();
void setDisplayLostHook(DisplayLostHook hook);

// Replaces the message procedure and answers the one it replaced (window subclassing).
WindowProc setWindowProc(WindowProc proc);
// What the desktop does with a message the game does not handle.
intptr_t defaultWindowProc(Msg msg, uintptr_t wParam, intptr_t lParam);

// Takes the oldest waiting message, translating the pending window-system events first; false when
// none is waiting. Consecutive pointer motions are merged into the last, so the queue never fills with
// motion and no button or key message is ever lost.
bool peekMessage(Message& out);
// Hands a message to the current message procedure and answers its result.
intptr_t dispatchMessage(const Message& message);
// Queues the thread's quit message behind the waiting ones.
void postQuitMessage();
// Blocks until a window-system message waits or the time has passed; without a window, the whole time.
void waitForMessage(uint32_t timeoutMs);

void setTitle(const char* title);
std::string windowTitle();
// Pixels as 0xAARRGGBB, rows top to bottom; the window keeps its own copy.
void setIcon(const uint32_t* pixels, int width, int height);
void minimise();
void restoreWindow();
// Gives the window the keyboard focus (a click on it does).
void focusWindow();

enum class WindowStyle {
    Captioned, // caption, system menu and minimise box
    Popup,     // no decorations
};
void setWindowStyle(WindowStyle style);
// The outer size of a window of this style around a client area of this size.
IntRect outerRectForClient(int clientWidth, int clientHeight, WindowStyle style);
IntRect windowOuterRect();
// Places the window by its outer rectangle, shows it, raises it and gives it the focus.
void placeAndShowWindow(int left, int top, int outerWidth, int outerHeight, bool topMost);
// Moves the window by its outer top-left corner, without resizing, raising or focusing it.
void moveWindow(int left, int top);
IntRect primaryScreenRect();
// The full rectangle (not the work area) of the monitor nearest to the given rectangle.
IntRect monitorRectNearest(const IntRect& rect);

// --- The screen buffer and presenting --------------------------------------------------------------

// The 32-bit top-down screen buffer (red 0xff0000, green 0xff00, blue 0xff; the top byte is ignored),
// zero-filled. Made once; a later call with the same size answers the same memory. Null on failure.
uint32_t* screenBuffer(int width, int height);
void freeScreenBuffer();
// Copies rectangles of the screen buffer to the same place of the window and shows just those.
// Each rectangle is clipped to the buffer. Never waits for the display.
struct PresentRect {
    int16_t x, y;
    uint16_t w, h;
};
void copyRectsToWindow(const PresentRect* rects, int count);

// --- Display mode ----------------------------------------------------------------------------------

// Switches the display to width by height at 32 bits for the window. False when refused: an error, or
// the window did not end up at that size; the desktop mode is then left as it was.
bool enterFullScreenMode(int width, int height);
// Back to the desktop's own mode; also done on every way out of the process.
void restoreDesktopMode();
// Whether the window is in full screen at its mode's size and has been exposed since the switch; also
// true when the window is not in full screen, as after a refused switch, which leaves nothing to settle.
bool fullScreenSettled();
// The refresh rate of the display the window is on, in hertz; 0 when the display does not say.
int displayRefreshHz();

// --- Mouse and keyboard ----------------------------------------------------------------------------

void captureMouse();
void releaseMouse();
// Whether the game holds the mouse capture (asked for and not yet released).
bool mouseCaptured();
// Asks for one MouseLeave message when the pointer next leaves the client area.
void trackMouseLeave();
// Moves the system pointer to a client position.
void warpPointer(int x, int y);
// Whether the system pointer shows over the client area.
void setSystemPointerVisible(bool visible);
bool leftShiftDown();
bool rightShiftDown();

// --- Clock, sleep, output, command line ------------------------------------------------------------

// Milliseconds since start-up on the real clock, wrapping at 2^32, and a sleep of that clock.
uint32_t ticksMs();
void sleepRealMs(uint32_t milliseconds);
// Names the calling thread for the system's process lists (at most 15 characters are kept).
void nameThisThread(const char* name);
// One line on the developer's output (standard error).
void debugOutput(const char* line);
// The words after the program name, joined by single spaces.
std::string commandTail(int argc, const char* const* argv);

} // namespace platform
