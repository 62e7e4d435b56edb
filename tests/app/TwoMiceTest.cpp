// The App's part of two-mice input: probed when it is built, asked when a profile is made, switched off
// when it ends.
#include "TestClockFromTheStart.h"
#include "app/App.h"
#include "engine/PairPaws.h"
#include "engine/Window.h"
#include "ui/GgFrame.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct MiceCase {
    const char* what;
    int mice;
    bool available;
};

// Empties both queues and drops the game events unhandled. Messages go first, so an event queued
// while one is dispatched is still drained by the second loop.
void takeEverything() {
    platform::Message message;
    while (platform::peekMessage(message))
        platform::dispatchMessage(message);
    Event event;
    while (pollEvent(event)) {
    }
}

TEST(AppTwoMice, NewProfilesUseTwoMiceWhereTheAppFoundThemAndTheAppEndsThem) {
    const MiceCase cases[] = {{"one mouse", 1, false}, {"two mice", 2, true}};
    for (const MiceCase& c : cases) {
        // Declared ahead of the App inside the loop, so each case gets its own clock and that
        // clock outlives the App.
        TestClockFromTheStart clock;
        Display display;
        ASSERT_NE(display.screen, nullptr);
        FrameDecorations decorations;
        platform::FakeRawInput fake;
        // Device numbers count up from 10: the two-mice case gets 10 and 11.
        for (int i = 0; i < c.mice; ++i)
            fake.mice.push_back({static_cast<platform::RawDevice>(10 + i), "mouse"});
        // Must come before the App is built, because the expectation right after construction
        // already depends on these mice.
        platform::useFakeRawInput(fake);
        auto app = std::make_unique<App>(&display);
        EXPECT_EQ(isPairPawsAvailable(), c.available) << c.what;
        app->addProfile("Duellist", false);
        EXPECT_EQ(app->currentProfile()->duelSetup.pairPawsOn, c.available ? 1 : 0) << c.what;
        // Ends the App while the display and the fake mice still exist, so the checks below see
        // only what its destructor left behind.
        app.reset();
        EXPECT_FALSE(isPairPawsAvailable()) << c.what;
        EXPECT_EQ(platform::setWindowProc(windowProc), windowProc)
            << c.what << ": the window's own procedure";
        platform::useSystemRawInput();
    }
}

TEST(AppTwoMice, WhileInputIsOnTheCursorsFollowTheirMiceAndNotTheSystemPointer) {
    TestClockFromTheStart clock;
    Display display;
    ASSERT_NE(display.screen, nullptr);
    FrameDecorations decorations;
    platform::useFakeRawInput({.mice = {{10, "left hand"}, {11, "right hand"}}});
    {
        // The inner scope ends the App before the system's raw input is put back.
        App app(&display);
        app.createPairPawsCursors();
        ASSERT_TRUE(isPairPawsAvailable());
        setPairPawsInput(true);
        // Makes player 1 the one whose cursor mousePosition is expected to match below.
        setPairPawsActivePlayer(1);
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.windowID = SDL_GetWindowID(reinterpret_cast<SDL_Window*>(mainWindow()));
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&focus);
        takeEverything();
        platform::RawPacket packet;
        // Device 11 is second in the list and drives player 1, counting from 0.
        packet.device = 11;
        packet.dx = -100;
        platform::injectRawPacket(packet);
        takeEverything();
        EXPECT_EQ(app.pairPawsPosition(1).x, 500);
        EXPECT_EQ(mousePosition.x, 500);
        Event motion;
        motion.type = MouseMotion;
        motion.motion = {7, 7};
        // The event is reported as handled, yet x stays 500 instead of becoming 7.
        EXPECT_TRUE(app.handleEvent(motion));
        EXPECT_EQ(mousePosition.x, 500) << "the system pointer moves nothing";
    }
    platform::useSystemRawInput();
}

} // namespace
