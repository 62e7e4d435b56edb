// What the App and a screen ask of the dialog the screen shows as its modal frame: events, updates,
// drawing, the closing fade and whether it has finished. The dialog framework's GgFrame is the one kind.
#pragma once

#include "engine/Events.h"

struct Surface;

class ModalFrame {
  public:
    virtual ~ModalFrame() = default;

    // False asks the owner to close the frame.
    [[nodiscard]] virtual bool handleEvent(const Event& event) = 0;
    virtual void update(float timeStep) = 0;
    virtual void draw(Surface* target) = 0;
    // Every key and button counts as released: pressed looks and drags end, and no later release acts.
    virtual void cancelInput() = 0;
    // Only from standing open: starts the opening or closing fade.
    virtual void startTransition(float seconds, bool opening) = 0;
    virtual bool isFinished() const = 0;
    virtual const char* frameTitle() const = 0;
};
