#include "ui/GgFrame.h"

void GgFrame::startTransition(const float seconds, const bool opening) {
    if (state != FrameOpen)
        return;
    transitionDuration = seconds;
    transitionElapsed = -100.0f;
    state = opening ? FrameOpening : FrameClosing;
}
