// The base of every widget in a dialog: placed relative to its frame by layout flags, it redraws itself
// straight onto the back buffer when its look changed (the frame then presents its dirty rectangle) and
// reports what the player did to the frame's onControl as a notification code with its id.
#pragma once

#include "engine/Events.h"
#include "engine/Image.h"
#include "engine/Surface.h"

#include <cstdint>
#include <memory>

class GgFrame;
struct Point;

// The first argument of GgFrame::onControl; the second is the control's id.
enum ControlNotification : int {
    ButtonPressed = 0,
    ButtonClicked = 1,
    CheckBoxPressed = 2,
    CheckBoxReleased = 3,
    SliderPressed = 4,
    SliderReleased = 5,
    SliderDragged = 6,
    TextFull = 7,
    TextChanged = 8,
    SelectionChanged = 10,
    SelectionApplied = 11,
    ProfileCreated = 101,
    ProfileDeleted = 102,
    ProfileRenamed = 103,
    LeaveConfirmed = 104,
};

// The id a child dialog reports to its parent with.
constexpr int ChildDialogId = 100;

class GgControl {
  public:
    // Placed by the layout flags from the frame's box and the control's size.
    GgControl(GgFrame& frame, int id, int w, int h, uint8_t layoutFlags);
    virtual ~GgControl() = default;
    GgControl(const GgControl&) = delete;
    GgControl& operator=(const GgControl&) = delete;

    // Draws only when dirty.
    virtual void draw(Surface& target);
    virtual void update(float timeStep);
    // False would keep the event from the controls after this one.
    [[nodiscard]] virtual bool handleEvent(const Event& event);
    // The buttons went up unseen: a pressed or dragged look returns to normal without a notification.
    virtual void cancelInput();

    void placeInFrame();
    // The clean frame onto the back buffer, before a dialog closes itself.
    void copyFrameToScreen();
    // Strictly inside the control's box.
    bool contains(const Point& point) const;
    void setDirtyRect(int left, int top, int width, int height);

    int32_t id;
    int32_t visualState = 0;
    uint8_t dirty = 1;
    int32_t x = 0, y = 0, w, h;
    int32_t dirtyX = 0, dirtyY = 0, dirtyW = 0, dirtyH = 0;
    uint8_t layoutFlags;
    GgFrame* frame;

  protected:
    void notify(int notification);
    bool frameIsOpen() const;
    // A plain copy of the frame surface's area at (left, top).
    std::unique_ptr<Image> copyOfFrame(int left, int top, int width, int height) const;
};

// Null-safe: a missing picture draws nothing.
void drawPicture(const Image* picture, Surface& target, int x, int y);
bool isLeftPress(const Event& event);
bool isLeftRelease(const Event& event);
