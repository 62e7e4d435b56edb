// The base of every modal dialog. A screen keeps its open dialog as its modal frame; the App routes
// events to it and the screen's update advances it and deletes it once it has finished.
#pragma once

#include "engine/Events.h"

#include <cstdint>

enum FrameState : uint8_t {
    FrameOpening = 1,
    FrameClosing = 2,
    FrameOpen = 3,
    FrameFinished = 4,
    FrameClosedPending = 5,
    FrameOpenedPending = 6,
};

class GgFrame {
  public:
    virtual ~GgFrame() = default;
    // False asks the owner to close the frame.
    [[nodiscard]] virtual bool handleEvent(const Event& event) = 0;
    virtual void update(float timeStep) = 0;
    // Every key and button counts as released, as for a screen (AppState::cancelInput).
    virtual void cancelInput() {}

    // Only from FrameOpen: starts the opening or closing fade.
    void startTransition(float seconds, bool opening);
    bool isFinished() const { return state == FrameFinished; }

  protected:
    FrameState state = FrameOpen;
    float transitionDuration = 0.0f;
    float transitionElapsed = 0.0f;
};
