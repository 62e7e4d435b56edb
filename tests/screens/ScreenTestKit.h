// What the screen tests share: the events they hand to App::handleEvent (a move, a left button going down
// or up, a key) and a screen that stands in for a successor.
#pragma once

#include "app/AppState.h"
#include "engine/Events.h"

#include <cstdint>

inline Event motionEvent(const int x, const int y) {
    Event event;
    event.type = MouseMotion;
    event.motion = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
    return event;
}

inline Event leftButtonEvent(const EventType type) {
    Event event;
    event.type = type;
    event.button = {ButtonLeft, static_cast<uint8_t>(type == MouseButtonDown ? StateDown : StateUp), 0, 0};
    return event;
}

inline Event keyDownEvent(const uint8_t code) {
    Event event;
    event.type = KeyDown;
    event.key = {code};
    return event;
}

class StandInScreen : public AppState {
  public:
    explicit StandInScreen(ScreenHost& host) : AppState(host) {}
    void draw() override {}
    bool update(float) override { return true; }
    bool handleEvent(const Event&) override { return true; }
};
