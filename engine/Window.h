// The one game window: its start-up, the switch between an 800 by 600 window and the full-screen mode,
// the screen surface the whole game draws into, its presents, and the window procedure that turns the
// window's messages into input events.
#pragma once

#include "engine/Clock.h"
#include "engine/Surface.h"
#include "platform/Platform.h"

#include <cstdint>

// The display record of the program entry; the application object keeps a pointer to it.
struct Display {
    int32_t width = 800;
    int32_t height = 600;
    uint8_t fullScreen = 0;
    // The screen as last answered by setVideoMode; null when start-up could not make it.
    Surface* screen = nullptr;

    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Switches between window and full screen; a switch that fails keeps the mode and screen it had.
    void toggleFullScreen();
};

bool createMainWindow();
void destroyMainWindow();
// Answers the screen surface, or null without a window or when its pixels could not be had; a refused
// change leaves the screen as it was.
Surface* setVideoMode(int width, int height, bool fullScreen);
intptr_t windowProc(platform::Msg msg, uintptr_t wParam, intptr_t lParam);

// Presents nothing while there is no screen (during a mode change, or without a window).
void presentRects(int count, const Rect* rects);
// w 0 means the surface's width and h 0 its height; a rectangle reaching past the surface is not
// presented at all.
void presentRect(int x, int y, int w, int h, const Surface& surface);
Surface* screenSurface();
// Counts the presents that reached the window, so a pass can tell whether it showed anything.
uint32_t presentsMade();
// After a switch to full screen: returns once the window has its full-screen size and has been exposed,
// or when the time is up.
void waitForFullScreenToSettle(uint32_t limitMs);
// The game window, for the services that work on it (the sound device asks whether there is one); null
// before createMainWindow and after destroyMainWindow.
platform::WindowHandle mainWindow();
// While off, the window still handles capture and focus for the buttons but posts no button events
// (two-mice input delivers them itself).
void setButtonEventsEnabled(bool enabled);

void setWindowTitle(const char* title);
void setWindowIcon();
void minimiseWindow();
void reenterFullScreen();
void leaveFullScreen();
void centreRectOnMonitor(platform::IntRect& rect);
// Centres the rectangle on the monitor, or on its left half when it is two side-by-side screens.
void centreRectIn(platform::IntRect& rect, platform::IntRect monitor);
void centreWindow();
