// The base of the game screen's widgets, held in the screen's ten slots and updated, drawn and handed
// events in slot order.
#pragma once

#include "engine/Events.h"

class GgObject {
  public:
    virtual ~GgObject() = default;
    virtual void update(float timeStep) = 0;
    // Draws into the scene and pushes what it changed.
    virtual void drawScene() = 0;
    // Draws onto the screen after the scene's rectangles were copied there.
    virtual void drawOverlay() = 0;
    // True when the event was consumed.
    virtual bool handleEvent(const Event& event) = 0;
};

// The answer of the widgets that only show: no event is theirs.
inline bool ignoreEvent(const Event& event) {
    (void)event;
    return false;
}
