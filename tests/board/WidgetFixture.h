// A board screen installed in an App on the dummy display, for the widget tests: its calls of the
// spell and collapse hooks are recorded, and solid pictures stand in for the widgets' own so that a
// probe of the screen tells which picture was drawn where.
#pragma once

#include "app/App.h"
#include "board/GgMatch.h"
#include "engine/Window.h"
#include "tests/app/TestClockFromTheStart.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WidgetMatch : public GgMatch {
  public:
    WidgetMatch(ScreenHost& host, const bool duel) : GgMatch(host, duel, nullptr) {}

    void castSpell(const int spell) override { casts.push_back(spell); }
    bool isDuel() const override { return duelGame; }

    std::vector<int> casts;
    bool duelGame = false;
};

// A widget that only takes its slot, as the imp does for the potion's warning.
class PlaceHolder : public GgObject {
  public:
    void update(float) override {}
    void drawScene() override {}
    void drawOverlay() override {}
    bool handleEvent(const Event& event) override { return ignoreEvent(event); }
};

// An opaque picture of one colour.
inline std::unique_ptr<Image> solidPicture(const int w, const int h, const uint32_t colour) {
    auto picture = std::make_unique<Image>(w, h, false);
    picture->surface->fillRect(nullptr, colour);
    return picture;
}

inline uint32_t pixelOf(const Surface& surface, const int x, const int y) {
    return reinterpret_cast<const uint32_t*>(surface.row(y))[x] & 0xffffff;
}

inline Event pointerEvent(const EventType type, const uint8_t button = ButtonLeft) {
    Event event;
    event.type = type;
    if (type == MouseButtonDown || type == MouseButtonUp)
        event.button = {button, static_cast<uint8_t>(type == MouseButtonDown ? StateDown : StateUp), 0, 0};
    // A motion carries the place the pointer moved to, as the window's would.
    if (type == MouseMotion)
        event.motion = {static_cast<uint16_t>(mousePosition.x), static_cast<uint16_t>(mousePosition.y)};
    return event;
}

inline Event keyEvent(const uint8_t key) {
    Event event;
    event.type = KeyDown;
    event.key.key = key;
    return event;
}

class WidgetScreen : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        mousePosition = {};
        match = install(false);
        ASSERT_NE(match, nullptr);
    }

    WidgetMatch* install(const bool duel) {
        WidgetMatch* installed = nullptr;
        app.changeScreen(
            [&](ScreenHost& owner) {
                auto built = std::make_unique<WidgetMatch>(owner, duel);
                installed = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass);
        return installed;
    }

    // The scene and the screen in two colours, so a probe tells which one it sees.
    void paintSceneAndScreen(const uint32_t sceneColour, const uint32_t screenColour) {
        match->scene->surface->fillRect(nullptr, sceneColour);
        screen()->fillRect(nullptr, screenColour);
    }

    // A widget frame as the game runs it: the frame's rectangles are copied from the scene between the
    // two drawings.
    void frame(const float timeStep) {
        match->update(timeStep);
        match->draw();
    }

    Surface* screen() const { return screenSurface(); }

    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    WidgetMatch* match = nullptr;
};
