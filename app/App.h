// The one application object: it owns the current screen and routes events and updates to it.
#pragma once

#include "app/AppState.h"
#include "engine/Events.h"
#include "engine/Font.h"
#include "engine/Sound.h"

#include <cstdint>
#include <memory>

struct Display;

struct Point {
    int32_t x = 0, y = 0;
};

// The pointer position in back-buffer pixels, shared by every screen, frame and control.
inline Point mousePosition;

enum CursorDrawMode : uint8_t {
    CursorNormal = 1,
    CursorHalfAlpha = 2,
    CursorHidden = 3,
};

struct CounterLabel {
    int32_t value = 0; // 0 hidden, -1 to be erased
    int32_t x = 0, y = 0;
    int32_t previousX = 0, previousY = 0;
};

class App {
  public:
    explicit App(Display* display);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False ends the program.
    bool handleEvent(const Event& event);
    bool update(float timeStep);
    void draw();
    // The number beside the active cursor; 0 hides it.
    void setCounterLabel(int32_t value, int32_t x, int32_t y);

    Display* display;
    // Also the font of every dialog and fading text; null when its picture is missing.
    std::unique_ptr<Font> uiFont;
    // The interface sounds of every dialog and control.
    std::unique_ptr<SoundBank> soundBank;
    AppState* currentScreen = nullptr; // owned
    uint8_t cursorDrawModes[3] = {CursorNormal, CursorNormal, CursorNormal};
    CounterLabel counterLabel;
    Point pairPawsPosition[2];
    Point pairPawsPreviousPosition[2];
    uint8_t trackSystemMouse = 1;
    uint8_t wandActive = 0;
};
