// The base of every screen. The App holds exactly one; a screen ends itself through its host's
// changeScreen, which installs its successor and deletes it.
#pragma once

#include "app/ModalFrame.h"
#include "app/PendingNotice.h"
#include "engine/Events.h"

#include <cstdint>
#include <memory>

class ScreenHost;

class AppState {
  public:
    explicit AppState(ScreenHost& host);
    // Deletes the modal frame (and the notice it shows), then saves the settings: every change of
    // screen and the end of the program rewrite the settings file.
    virtual ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Each screen draws itself; screens that show the pointer end with the App's overlays and present.
    virtual void draw() = 0;
    // The answer is ignored by the App.
    virtual bool update(float timeStep) = 0;
    // False ends the program.
    [[nodiscard]] virtual bool handleEvent(const Event& event) = 0;
    // Presents the whole 800 by 600 back buffer, when there is one.
    virtual void present();
    // After the options switched between window and full screen.
    virtual void onDisplayReset() {}
    virtual void onFrameOpened() {}
    virtual void onFrameClosed(const char* frameTitle) { (void)frameTitle; }
    // The focus went while keys or buttons were held: every one of them counts as released, so drags
    // end and pressed looks clear, but nothing acts as it would on a release. The screen draws nothing
    // here that it could not draw in its next pass.
    virtual void cancelInput() {}

    // The first call of every dialog-showing screen's update: opens the oldest pending notice when no
    // dialog is open, advances the open dialog and deletes it once finished. While it answers true the
    // screen skips its own update.
    [[nodiscard]] static bool updateModalFrame(AppState& screen, float timeStep);

    // What the screen may ask of the game; it outlives every screen.
    ScreenHost& host;
    // The notice whose dialog is the modal frame, taken from the App's queue when the dialog opened.
    std::unique_ptr<PendingNotice> shownNotice;
    // Declared after its notice, so the dialog goes first.
    std::unique_ptr<ModalFrame> modalFrame;
    uint8_t leave = 0;
};
