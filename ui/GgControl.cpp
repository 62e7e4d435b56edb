/*
 * Gives dialog widgets their place, hit test, dirty rectangle and line back to the frame. The
 * constructor places the control through the frame, so the frame must already have its position
 * and size. Events change visualState and dirty, draw paints while dirty is set, and the frame
 * clears the flag after presenting.
 */
#include "ui/GgControl.h"
#include "engine/Pointer.h"

#include "app/OverlayArea.h"
#include "app/ScreenHost.h"
#include "ui/GgFrame.h"

GgControl::GgControl(GgFrame& frame, const int id, const int w, const int h, const uint8_t layoutFlags)
    : id(id), w(w), h(h), layoutFlags(layoutFlags), frame(&frame) {
    placeInFrame();
}

void GgControl::draw(Surface&) {}

void GgControl::update(float) {}

bool GgControl::handleEvent(const Event&) {
    return true;
}

// The hover look (2) is left as it is, since it does not depend on a button.
void GgControl::cancelInput() {
    // Pressed buttons (1) and pressed or dragged dots (3, 4).
    if (visualState == 1 || visualState == 3 || visualState == 4) {
        visualState = 0;
        dirty = 1;
    }
}

void GgControl::placeInFrame() {
    constexpr LayoutOffsets ControlOffsets = {24, 24, 48, 8};
    const Point place = frame->placeInBox(layoutFlags, ControlOffsets, w, h);
    x = place.x;
    y = place.y;
}

void GgControl::copyFrameToScreen() {
    frame->copyFrameToScreen();
}

// Both edges are excluded: with x 10 and w 30, the pointer hits from 11 to 39.
bool GgControl::contains(const Point& point) const {
    return x < point.x && point.x < x + w && y < point.y && point.y < y + h;
}

void GgControl::setDirtyRect(const int left, const int top, const int width, const int height) {
    dirtyX = left;
    dirtyY = top;
    dirtyW = width;
    dirtyH = height;
}

void GgControl::notify(const int notification) {
    frame->onControl(notification, id);
}

bool GgControl::frameIsOpen() const {
    return frame->frameState() == FrameOpen;
}

// The returned Image is never null, but its surface may be, and without a frame surface the copy
// stays unfilled.
std::unique_ptr<Image> GgControl::copyOfFrame(const int left, const int top, const int width,
                                              const int height) const {
    auto copy = std::make_unique<Image>(width, height, false);
    if (Surface* const source = frame->frameSurface(); source && copy->surface)
        saveArea(*source, left, top, width, height, *copy->surface, 0);
    return copy;
}

void drawPicture(const Image* const picture, Surface& target, const int x, const int y) {
    if (picture && picture->surface)
        blitAt(*picture->surface, target, x, y);
}

bool isLeftPress(const Event& event) {
    return event.type == MouseButtonDown && event.button.button == ButtonLeft &&
           event.button.state == StateDown;
}

bool isLeftRelease(const Event& event) {
    return event.type == MouseButtonUp && event.button.button == ButtonLeft;
}
