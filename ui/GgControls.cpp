/*
 * Turns mouse and key events into the looks, values and notifications of dialog widgets. Backdrops
 * are copied from the frame surface at construction, and draw lays the backdrop down first, so an
 * old look or position is erased before the new one appears. Event handlers change state and
 * notify the frame within the same call, and they return true, so the event goes on to the
 * controls after them. The name box and the trophy also advance with time in update.
 */
#include "ui/GgControls.h"
#include "app/ScreenHost.h"
#include "engine/Effects.h"
#include "engine/Font.h"
#include "engine/Pointer.h"
#include "engine/Sound.h"
#include "ui/GgFrame.h"

#include <algorithm>

namespace {

constexpr int CheckBoxW = 33, CheckBoxH = 34;
constexpr int DotSize = 30;
constexpr int TrackW = 210, TrackDirtyW = 222;
constexpr int ThumbBackgroundH = 214;
constexpr float BlinkSeconds = 0.5f;
constexpr uint8_t BackspaceKey = 8;

constexpr const char* DotPath = "data\\frame\\GUI_dot.bmp";
constexpr const char* DotPressedPath = "data\\frame\\GUI_dot_action.bmp";
constexpr const char* DotMaskPath = "data\\frame\\GUI_dot_a.bmp";

void drawOver(Image& onto, const Image* extra) {
    if (extra && extra->surface && onto.surface)
        blitAt(*extra->surface, *onto.surface, 0, 0);
}

int sizeOf(const Image& picture, const bool height) {
    if (!picture.surface)
        return 0;
    return height ? picture.surface->h : picture.surface->w;
}

// What a key types into a name, or 0: letters in the case Shift gives, digits and the space.
char typedCharacter(const uint8_t key) {
    // Letter keys are matched by their capital codes; adding 32 gives the small letter, so 'A'
    // (65) becomes 'a' (97) without Shift.
    if (key >= 'A' && key <= 'Z')
        return static_cast<char>(shiftState() != 0 ? key : key + 32);
    if ((key >= '0' && key <= '9') || key == ' ')
        return static_cast<char>(key);
    return 0;
}

int glyphWidth(const Font* font, const char character) {
    const char text[] = {character, 0};
    return font ? font->textWidth(text) : 0;
}

// The slider protocol shared by the dot and the thumb: press on it, any release, drag while pressed.
// Answers the notification to send, or -1.
int slide(GgControl& control, const Event& event, int32_t& along, const int pointer, const int size,
          const int low, const int high) {
    // The contains test applies only to the press; once visualState is 3 or 4 the drag follows the
    // pointer even outside the control.
    if (isLeftPress(event) && control.contains(mousePosition)) {
        control.visualState = 3;
        control.dirty = 1;
        return SliderPressed;
    }
    // Tested without regard to place or button, so a drag also ends when the pointer has left the
    // control.
    if (event.type == MouseButtonUp) {
        control.visualState = 0;
        control.dirty = 1;
        return SliderReleased;
    }
    if (event.type != MouseMotion)
        return -1;
    control.dirty = 1;
    if (control.visualState != 3 && control.visualState != 4) {
        control.visualState = 0;
        return -1;
    }
    // Centres the control on the pointer and keeps it on its track: with size 30 and a range of 88
    // to 243, pointer 200 gives 185 and pointer 300 gives 285, cut to 243.
    along = std::clamp(pointer - size / 2, low, high);
    control.visualState = 4;
    return SliderDragged;
}

} // namespace

GgCCheckBox::GgCCheckBox(const int dx, const int dy, GgFrame& frame, const uint8_t layoutFlags, const int id,
                         const bool checked, const bool radio)
    : GgControl(frame, id, CheckBoxW, CheckBoxH, layoutFlags), checked(checked), radio(radio),
      tick("data\\frame\\GUI_checkbox_true.bmp", "data\\frame\\GUI_checkbox_true_a.bmp"),
      empty("data\\frame\\GUI_checkbox_false.bmp", "data\\frame\\GUI_checkbox_false_a.bmp") {
    x += dx;
    y += dy;
    background = copyOfFrame(x, y, CheckBoxW, CheckBoxH);
    setDirtyRect(x, y, CheckBoxW, CheckBoxH);
}

void GgCCheckBox::draw(Surface& target) {
    if (!dirty)
        return;
    drawPicture(background.get(), target, x, y);
    if (checked)
        drawPicture(&tick, target, x, y);
    else
        drawPicture(&empty, target, x, y + 1);
}

bool GgCCheckBox::handleEvent(const Event& event) {
    const bool inside = contains(mousePosition);
    if (isLeftPress(event) && inside) {
        // A radio box that is already checked makes no sound, as the press cannot change it.
        if (!(radio && checked))
            frame->playSound(UiSound::Tick);
        dirty = 1;
        // Sent before checked changes, so the frame's handler still reads the old value here.
        notify(CheckBoxPressed);
        checked = radio ? true : !checked;
    } else if (isLeftRelease(event) && inside) {
        dirty = 1;
        notify(CheckBoxReleased);
    } else if (event.type == MouseMotion) {
        if (inside) {
            visualState = 2;
            dirty = 1;
        } else if (visualState == 2) {
            visualState = 0;
            dirty = 1;
        }
    }
    return true;
}

GgCSliderDot::GgCSliderDot(const Image* const dotOver, const Image* const pressedOver, const int dx,
                           const int dy, GgFrame& frame, const int id)
    : GgControl(frame, id, DotSize, DotSize, LayoutMiddle), dot(DotPath, DotMaskPath),
      pressedDot(DotPressedPath, DotMaskPath) {
    x += dx;
    y += dy;
    drawOver(dot, dotOver);
    drawOver(pressedDot, pressedOver);
    // The backdrop covers the whole travel, not just the dot: positions 88 to 243 plus the dot's
    // 30 pixels end at 273, inside 64 + 210 = 274.
    track = copyOfFrame(frame.originX() + 64, y, TrackW, DotSize);
    setDirtyRect(frame.originX() + 64, y, TrackDirtyW, DotSize);
}

void GgCSliderDot::draw(Surface& target) {
    if (!dirty)
        return;
    drawPicture(track.get(), target, frame->originX() + 64, y);
    drawPicture(visualState == 3 || visualState == 4 ? &pressedDot : &dot, target, x, y);
}

bool GgCSliderDot::handleEvent(const Event& event) {
    const int fx = frame->originX();
    const int notification = slide(*this, event, x, mousePosition.x, w, fx + RangeStart, fx + RangeEnd);
    if (notification >= 0)
        notify(notification);
    return true;
}

GgCHorizSliderDot::GgCHorizSliderDot(GgFrame& frame)
    : GgControl(frame, Id, 0, 0, 0), dot(DotPath, DotMaskPath), pressedDot(DotPressedPath, DotMaskPath) {
    // Placing with flags 0 ignores the size, so w and h can be set afterwards from the picture.
    x += 554;
    y += 173;
    // Without its picture the thumb keeps the dot's size, so the list still scrolls.
    w = pressedDot.surface && pressedDot.surface->w > 0 ? pressedDot.surface->w : DotSize;
    h = pressedDot.surface && pressedDot.surface->h > 0 ? pressedDot.surface->h : DotSize;
    trackX = x;
    trackY = y;
    // The travel of 182 pixels plus a 30 pixel dot needs 212 rows, which fit the 214 copied here.
    track = copyOfFrame(x, y, w, ThumbBackgroundH);
    setDirtyRect(x, y, w, ThumbBackgroundH);
}

void GgCHorizSliderDot::draw(Surface& target) {
    if (!dirty)
        return;
    // Painted for a hidden thumb too, so a dirty draw after visible turns false wipes it.
    drawPicture(track.get(), target, trackX, trackY);
    if (visible)
        drawPicture(visualState == 3 || visualState == 4 ? &pressedDot : &dot, target, x, y);
}

bool GgCHorizSliderDot::handleEvent(const Event& event) {
    if (!visible)
        return true;
    const int fy = frame->originY();
    const int notification = slide(*this, event, y, mousePosition.y, h, fy + RangeStart, fy + RangeEnd);
    if (notification >= 0)
        notify(notification);
    return true;
}

GgCInputBox::GgCInputBox(GgFrame& frame, const int id) : GgControl(frame, id, 0, 0, LayoutLeft) {
    x += 50;
    y += 87;
    box = copyOfFrame(x, y, BoxW, BoxH);
    // The effect is worked into the backdrop once, so each draw can lay it down as it is.
    if (box->surface)
        greyOutDimmed(*box->surface, 160);
    setDirtyRect(x, y, BoxW, BoxH);
}

void GgCInputBox::draw(Surface& target) {
    if (!dirty)
        return;
    drawPicture(box.get(), target, x, y);
    const Font* const face = frame->frameFont();
    if (!face)
        return;
    if (!text.empty())
        face->drawText(target, x, y, text.c_str());
    if (caretVisible)
        face->drawText(target, x + caret, y, "|");
}

void GgCInputBox::update(const float timeStep) {
    // Marked dirty on each update, since type and erase do not set the flag themselves.
    dirty = 1;
    blinkTimer += timeStep;
    if (blinkTimer > BlinkSeconds) {
        // Restarts from zero and drops the excess, so the caret turns at most once per update.
        blinkTimer = 0.0f;
        caretVisible = !caretVisible;
    }
}

bool GgCInputBox::handleEvent(const Event& event) {
    if (event.type != KeyDown)
        return true;
    if (const char character = typedCharacter(event.key.key))
        type(character);
    else if (event.key.key == BackspaceKey)
        erase();
    return true;
}

void GgCInputBox::type(const char character) {
    if (static_cast<int>(text.size()) >= MaxLength) {
        notify(TextFull);
        return;
    }
    text.push_back(character);
    caret += glyphWidth(frame->frameFont(), character);
    notify(TextChanged);
}

void GgCInputBox::erase() {
    if (text.empty())
        return;
    // Measured before pop_back removes the character; subtracting the same width that type added
    // brings the caret back.
    caret -= glyphWidth(frame->frameFont(), text.back());
    text.pop_back();
    notify(TextChanged);
}

void GgCInputBox::setText(const char* const given) {
    text.assign(given ? given : "");
    if (static_cast<int>(text.size()) > MaxLength)
        text.resize(MaxLength);
    const Font* const face = frame->frameFont();
    caret = face ? face->textWidth(text.c_str()) : 0;
    dirty = 1;
}

void GgCInputBox::copyText(int32_t& length, std::string& out) const {
    length = static_cast<int32_t>(text.size());
    out = text;
}

GgCTrophy::GgCTrophy(GgFrame& frame, Image& picture, const int atX, const int atY)
    : GgControl(frame, Id, sizeOf(picture, false), sizeOf(picture, true), 0), picture(picture) {
    x = atX;
    y = atY;
    if (frame.host)
        doneSound = frame.host->soundBank().acquire("data\\sounds\\done.ogg");
    background = copyOfFrame(x, y, w, h);
    setDirtyRect(x, y, w, h);
    // The base starts controls dirty; cleared so that nothing is drawn until update starts the
    // fade in the open frame.
    dirty = 0;
}

GgCTrophy::~GgCTrophy() {
    if (frame->host)
        frame->host->soundBank().release(doneSound);
}

void GgCTrophy::update(const float timeStep) {
    if (!frameIsOpen())
        return;
    if (!soundPlayed) {
        // Set even without a host, so the sound is tried once, on the first update with the frame
        // open.
        soundPlayed = true;
        if (frame->host)
            frame->host->soundBank().play(doneSound);
    }
    if (fade < 1.0f) {
        dirty = 1;
        // Never past opaque: the picture's surface alpha is a byte.
        fade = std::min(fade + timeStep, 1.0f);
    } else if (!finalDrawDone) {
        // One extra draw follows the fade: steps of 0.3 give 0.3, 0.6, 0.9 and 1.0, and the next
        // update asks for the opaque draw, after which the trophy stops marking itself dirty.
        finalDrawPending = true;
        dirty = 1;
    }
}

void GgCTrophy::draw(Surface& target) {
    if (!frameIsOpen() || !dirty || !picture.surface)
        return;
    // The backdrop goes down first each time; without it the translucent pictures would pile up
    // and the fade would run too fast.
    drawPicture(background.get(), target, x, y);
    if (finalDrawPending) {
        // Opaque, keeping the picture's own alpha where it has one.
        picture.surface->setAlpha(255, picture.surface->format.aMask != 0);
        finalDrawPending = false;
        finalDrawDone = true;
    } else {
        picture.surface->setAlpha(static_cast<uint8_t>(fade * 255.0f), true);
    }
    blitAt(*picture.surface, target, x, y);
}
