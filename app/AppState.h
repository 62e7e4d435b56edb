// The base of every screen. The App holds exactly one; a screen ends itself by building its successor,
// installing it as the App's current screen and deleting itself.
#pragma once

#include "engine/Events.h"

#include <cstdint>

class App;
class GgFrame;

class AppState {
  public:
    explicit AppState(App* app) : app(app), serial(++screensBuilt) {}
    // Deletes the modal frame and saves the settings, so every change of screen saves.
    virtual ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Each screen draws itself; screens that show the pointer end with the App's overlays and present.
    virtual void draw() = 0;
    // The answer is ignored by the App.
    virtual bool update(float timeStep) = 0;
    // False ends the program.
    virtual bool handleEvent(const Event& event) = 0;
    // Presents the whole 800 by 600 back buffer.
    virtual void present();
    // After the options switched between window and full screen.
    virtual void onDisplayReset() {}
    virtual void onFrameOpened() {}
    virtual void onFrameClosed(const char* frameTitle) { (void)frameTitle; }

    // The first call of every dialog-showing screen's update: opens the oldest pending notice when no
    // dialog is open, advances the open dialog and deletes it once finished. While it answers true the
    // screen skips its own update.
    static bool updateModalFrame(AppState& screen, float timeStep);

    App* app;
    GgFrame* modalFrame = nullptr; // owned
    uint8_t leave = 0;
    // Tells screens apart even when a new one reuses a deleted one's memory.
    const uint32_t serial;

  private:
    static inline uint32_t screensBuilt = 0;
};
