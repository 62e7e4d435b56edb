// The event layer: the window's messages become a queue of small input events that the main loop takes
// one at a time, with the held keys and buttons, the focus bits and the layer's own key repeat.
#pragma once

#include <cstdint>

enum EventType : uint8_t {
    MouseMotion = 0,
    MouseButtonDown = 1,
    MouseButtonUp = 2,
    KeyDown = 3,
    KeyUp = 4,
    Quit = 5,
    FocusChange = 6,
};

struct MotionPayload {
    uint16_t x, y;
};
struct ButtonPayload {
    uint8_t button, state, zero0, zero1;
};
struct KeyPayload {
    uint8_t key;
};
struct FocusPayload {
    uint8_t gained;
};

struct Event {
    EventType type = MouseMotion;
    uint8_t zero = 0;
    union {
        MotionPayload motion;
        ButtonPayload button;
        KeyPayload key;
        FocusPayload focus;
    };

    Event() : motion{0, 0} {}
};

constexpr uint8_t ButtonLeft = 1, ButtonMiddle = 2, ButtonRight = 3;
constexpr uint8_t StateDown = 1, StateUp = 2;

enum FocusFlags : uint8_t {
    FocusActive = 1, // the window is not minimised
    FocusMouse = 2,  // the pointer is inside the window
    FocusInput = 4,  // the window has the keyboard focus
};

int initEvents();
void clearEventQueue();
// 1 when queued. A full queue makes room by dropping its oldest motion; only when it holds none is
// the new event refused (0), so a release is never lost to motion.
int pushEvent(const Event& event);
// An index that holds no waiting event is ignored.
void removeEventAt(int index);
int pollEvent(Event& out);
// Returns at once when an event waits; otherwise sleeps until the window's next message, a held key's
// next repeat or the end of the time, whichever comes first.
void waitForEvent(uint32_t timeoutMs);
void setKeyRepeat(uint32_t delayMs, uint32_t intervalMs);

// Each post answers 1 when its event was queued, 0 when it built none or the full queue refused it.
int postKeyEvent(uint8_t state, uint8_t key);
// Buttons are 1 to 7; any other button, like any other state, posts nothing and answers 0.
int postButtonEvent(uint8_t button, uint8_t state);
int postMotionEvent(int16_t x, int16_t y);
int postFocusChange(uint8_t gained, uint8_t bits);
int postQuitEvent();
void releaseAllKeysAndButtons();

uint8_t focusState();
void warpMouse(uint16_t x, uint16_t y);
// 2 while the right Shift key is down, else 1 while the left one is, else 0.
int shiftState();
