// Dialogs on the test clock and SDL's dummy drivers: a screen that hosts a dialog as its modal frame,
// events through App::handleEvent, passes of update and draw, and the window's pixels.
#pragma once

#include "../app/TestClockFromTheStart.h"
#include "../app/WindowPixels.h"
#include "app/App.h"
#include "engine/Font.h"
#include "engine/Window.h"
#include "rules/Settings.h"
#include "ui/GgControl.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dialogtest {

// Key codes as they go into Event::key, not characters.
constexpr uint8_t EnterKey = 13, EscapeKey = 27, BackspaceKey = 8, UpKey = 38, DownKey = 40;

// A screen whose update and draw are its dialog's.
class HostScreen : public AppState {
  public:
    explicit HostScreen(ScreenHost& host) : AppState(host) {}
    void draw() override {
        if (modalFrame)
            modalFrame->draw(screenSurface());
    }
    bool update(const float timeStep) override {
        (void)updateModalFrame(*this, timeStep);
        return true;
    }
    bool handleEvent(const Event&) override { return true; }
    void onFrameOpened() override { ++framesOpened; }
    void onFrameClosed(const char* title) override { framesClosed.emplace_back(title); }

    // Both records only grow during a test; the titles stand in the order in which the frames
    // closed.
    int framesOpened = 0;
    std::vector<std::string> framesClosed;
};

// A frame of its own size that logs every notification of its controls.
class RecordingFrame : public GgFrame {
  public:
    // Rows come before columns, as in GgFrame's own constructor.
    RecordingFrame(App& app, const int rows, const int columns)
        : GgFrame(app, -1, rows, columns, "Recording") {}
    // Only records: the base version is not called, so a notification has no further effect in
    // this frame.
    void onControl(const int notification, const int controlId) override {
        log.emplace_back(notification, controlId);
    }
    std::vector<std::pair<int, int>> log;
};

// Glyph '!' is 64 pixels wide and every other one from '"' to '~' 1 pixel, all 17 high: titles of
// exact widths.
inline std::unique_ptr<Font> measuringFont() {
    // Others is 126 - 34 + 1 = 93 glyphs, so the picture is 1 + 65 + 186 = 252 pixels wide.
    constexpr int Height = 17, Others = '~' - '"' + 1;
    const int width = 1 + 65 + Others * 2;
    SurfacePtr picture(createSurface(width, Height, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    // The picture must start as all zeros, since the loop below takes a zero in the top row to
    // mean a glyph column.
    picture->fillRect(nullptr, 0);
    auto* const marker = reinterpret_cast<uint32_t*>(picture->row(0));
    // Magenta pixels in the top row bound the glyphs: columns 1 to 64 between these two are '!',
    // and from 65 on each second column is a marker, leaving one column for each other glyph. The
    // last marker is at 65 + 186 = 251, the final column.
    marker[0] = marker[65] = 0xffff00ff;
    for (int g = 1; g <= Others; ++g)
        marker[65 + g * 2] = 0xffff00ff;
    for (int y = 1; y < Height - 1; ++y) {
        auto* const row = reinterpret_cast<uint32_t*>(picture->row(y));
        for (int x = 0; x < width; ++x) {
            // Each glyph is a solid white bar and the marker columns stay clear, so any of these
            // rows shows one inked column for each narrow character.
            if (marker[x] == 0)
                row[x] = 0xffffffff;
        }
    }
    return Font::fromSurface(std::move(picture));
}

class DialogTest : public testing::Test {
  protected:
    // The App with no first screen and, when given, the notices' dialogs.
    explicit DialogTest(NoticeFrameBuilder noticeFrames = {})
        : app{&display, {{}, std::move(noticeFrames)}} {}
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
        ASSERT_TRUE(app.changeScreen([this](ScreenHost& owner) {
            auto screen = std::make_unique<HostScreen>(owner);
            host = screen.get();
            return screen;
        }));
        mousePosition = {};
    }
    void TearDown() override {
        if (host)
            host->modalFrame.reset();
    }

    template <typename Frame, typename... Arguments>
    Frame* open(Arguments&&... arguments) {
        // The App is passed first, so a frame opened here needs a constructor that begins with it.
        // The host owns the frame and any earlier one is deleted; the returned pointer is good
        // until the dialog closes.
        auto frame = std::make_unique<Frame>(app, std::forward<Arguments>(arguments)...);
        Frame* const kept = frame.get();
        host->modalFrame = std::move(frame);
        return kept;
    }
    template <typename Frame, typename... Arguments>
    Frame* openSettled(Arguments&&... arguments) {
        Frame* const frame = open<Frame>(std::forward<Arguments>(arguments)...);
        settle(*frame);
        return frame;
    }
    void clickId(const GgFrame& frame, const int id) {
        const GgControl* const control = frame.findControl(id);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(control, nullptr) << id;
        clickOn(*control);
    }
    // Passes until the dialog stands open (its fade in takes a quarter of a second).
    void settle(const GgFrame& frame) {
        // The limit of twenty passes, one second in all, makes a dialog that fails to open a test
        // failure and not an endless loop.
        for (int i = 0; i < 20 && frame.frameState() != FrameOpen; ++i)
            pass(0.05f);
        ASSERT_EQ(frame.frameState(), FrameOpen);
    }
    void pass(const float seconds = 0.02f) {
        // Update comes before draw, and both are needed: a frame reaches FrameOpen only after
        // being drawn.
        app.update(seconds);
        app.draw();
    }
    // Passes until the host's dialog is gone.
    void closeOut() {
        // At most three seconds, well over the half second a closing fade takes.
        for (int i = 0; i < 60 && host->modalFrame; ++i)
            pass(0.05f);
        ASSERT_EQ(host->modalFrame, nullptr);
    }
    bool send(const Event& event) { return app.handleEvent(event); }
    void moveTo(const int x, const int y) {
        Event event;
        event.type = MouseMotion;
        // Coordinates are cut to 16 bits without a sign, so -1 would arrive as 65535; keep them at
        // zero or above.
        event.motion = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
        send(event);
    }
    void button(const EventType type, const uint8_t which = ButtonLeft) {
        Event event;
        event.type = type;
        // The last two fields are zero, so move the pointer with moveTo before pressing or
        // releasing.
        event.button = {which, static_cast<uint8_t>(type == MouseButtonDown ? StateDown : StateUp), 0, 0};
        send(event);
    }
    void press() { button(MouseButtonDown); }
    void release() { button(MouseButtonUp); }
    void click(const int x, const int y) {
        moveTo(x, y);
        press();
        release();
    }
    // Into the middle of a control's box.
    void clickOn(const GgControl& control) { click(control.x + control.w / 2, control.y + control.h / 2); }
    void key(const uint8_t code) {
        Event event;
        event.type = KeyDown;
        event.key = {code};
        send(event);
    }
    void type(const std::string& keys) {
        // Each character is sent as a key code, so letters are written in upper case: "AB" sends
        // 65 and 66.
        for (const char c : keys)
            key(static_cast<uint8_t>(c));
    }

    void makeProfiles(const int count) {
        app.settings().profiles.clear();
        for (int i = 0; i < count; ++i) {
            const std::string name = "Player " + std::to_string(i);
            Profile profile = makeProfile(name.c_str(), true, false);
            profile.score = 1000 * (count - i);
            app.settings().profiles.push_back(profile);
        }
        app.settings().currentProfile = count > 0 ? 0 : -1;
    }

    // What the window shows at (x, y), as 0xRRGGBB.
    static uint32_t shown(const int x, const int y) { return shownInWindow(x, y); }

    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app;
    HostScreen* host = nullptr;
};

} // namespace dialogtest
