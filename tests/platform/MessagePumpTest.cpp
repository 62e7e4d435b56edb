/*
 * Feeds SDL events into the queue and compares what pump() returns with an exact list of messages,
 * so a missing, extra or misplaced message fails a test just as a wrong parameter does. The push
 * helpers, the switches and procLog come from the shared window fixture; a switch has to be set
 * before pump() runs, because the messages are handled there. The suite names for pointer, window
 * and screen saver tests are aliases of that one fixture, while the key tests add a table of
 * parameters to it.
 */
#include "GameWindowFixture.h"

#include "platform/Platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using platform::Message;
using platform::Msg;
using platform::packPoint;
using Messages = std::vector<Message>;

// Bit 16 is the lowest bit of the high word of Activate's wParam. The low word holds the active or
// inactive state, so the two parts are combined with a bitwise or.
constexpr uintptr_t minimisedFlag = uintptr_t{1} << 16;

using PointerMessages = GameWindowTest;

// Six motions with nothing between them become one message that carries the last position. The
// negative x also checks that a signed coordinate survives packing.
TEST_F(PointerMessages, MotionsInARowArriveAsTheirLastPosition) {
    for (int i = 0; i < 5; ++i)
        pushMotion(i, 2 * i);
    pushMotion(-5, 700); // captured pointer outside the client area
    EXPECT_EQ(pump(), (Messages{{Msg::MouseMove, 0, packPoint(-5, 700)}}));
}

// Motions may be merged within a run but not across a button event, or a click would seem to
// happen at the wrong place. Each run ends with i = 299, where 299 % 7 is 5 and 299 % 5 is 4, so
// the three runs arrive as (5, 4), (105, 4) and (205, 4).
TEST_F(PointerMessages, NoButtonIsLostAmongHundredsOfMotions) {
    const auto motions = [](int count, int x) {
        for (int i = 0; i < count; ++i)
            pushMotion(x + i % 7, i % 5);
    };
    motions(300, 0);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    motions(300, 100);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 22);
    // This press has no counterpart in the expected list: the X1 button yields no message, and the
    // events around it still arrive in order.
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0);
    motions(300, 200);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 13, 23);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 14, 24);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 15, 25);
    EXPECT_EQ(pump(), (Messages{
                          {Msg::MouseMove, 0, packPoint(299 % 7, 299 % 5)},
                          {Msg::LButtonDown, 0, packPoint(10, 20)},
                          {Msg::MouseMove, 0, packPoint(100 + 299 % 7, 299 % 5)},
                          {Msg::LButtonUp, 0, packPoint(11, 21)},
                          {Msg::RButtonDown, 0, packPoint(12, 22)},
                          {Msg::MouseMove, 0, packPoint(200 + 299 % 7, 299 % 5)},
                          {Msg::RButtonUp, 0, packPoint(13, 23)},
                          {Msg::MButtonDown, 0, packPoint(14, 24)},
                          {Msg::MButtonUp, 0, packPoint(15, 25)},
                      }));
}

// The cursor message has to come before the move, though both events are already queued when the
// pump starts.
TEST_F(PointerMessages, EnteringTheWindowSetsTheCursorAndMoves) {
    pushWindowEvent(SDL_WINDOWEVENT_ENTER);
    pushMotion(5, 6);
    EXPECT_EQ(pump(), (Messages{{Msg::SetCursor, 0, 0}, {Msg::MouseMove, 0, packPoint(5, 6)}}));
}

// A leave without a request gives nothing. One call of trackMouseLeave() pays for one message, so
// the second of the two later leaves is dropped.
TEST_F(PointerMessages, LeaveArrivesOnceAndOnlyWhenAskedFor) {
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    EXPECT_EQ(pump(), Messages{});
    platform::trackMouseLeave();
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    EXPECT_EQ(pump(), (Messages{{Msg::MouseLeave, 0, 0}}));
}

TEST_F(PointerMessages, LeaveAskedForByTheMotionQueuedBeforeItArrives) {
    // The request is made while the motion is handled, when the leave is already in the queue. A
    // pump that judged the whole queue before delivering the motion would find no request and drop
    // the leave.
    trackLeaveOnMotion = true;
    pushMotion(3, 4);
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    EXPECT_EQ(pump(), (Messages{{Msg::MouseMove, 0, packPoint(3, 4)}, {Msg::MouseLeave, 0, 0}}));
}

// One key event and the single message it must become.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* name;
    uint32_t type;
    SDL_Keycode key;
    SDL_Scancode scancode;
    // The modifier state sent with the event. Alt in it turns an ordinary key into the Sys kind of
    // message: F4 with KMOD_LALT gives SysKeyDown, while S with KMOD_LCTRL stays KeyDown.
    uint16_t mod;
    // True for a key that is held down; it shows up in lParam as KeyPreviouslyDown.
    bool repeat;
    Message expected;
};

// Two keys give Sys messages without any modifier in the event: F10, and Alt itself, whose release
// arrives with KMOD_NONE because the key is already up.
const KeyCase keyCases[] = {
    {"letter", SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, false, {Msg::KeyDown, 'A', 0}},
    {"escapeReleased", SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, false, {Msg::KeyUp, 0x1B, 0}},
    {"shiftedDigit", SDL_KEYDOWN, SDLK_7, SDL_SCANCODE_7, KMOD_LSHIFT, false, {Msg::KeyDown, '7', 0}},
    {"rightShift",
     SDL_KEYDOWN,
     SDLK_RSHIFT,
     SDL_SCANCODE_RSHIFT,
     KMOD_RSHIFT,
     false,
     {Msg::KeyDown, 0x10, 0}},
    {"heldArrow",
     SDL_KEYDOWN,
     SDLK_LEFT,
     SDL_SCANCODE_LEFT,
     KMOD_NONE,
     true,
     {Msg::KeyDown, 0x25, platform::KeyPreviouslyDown}},
    {"altPressed", SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, false, {Msg::SysKeyDown, 0x12, 0}},
    {"altReleased", SDL_KEYUP, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_NONE, false, {Msg::SysKeyUp, 0x12, 0}},
    {"keyWhileAltHeld", SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, false, {Msg::SysKeyDown, 0x73, 0}},
    {"releaseWhileAltHeld", SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_RALT, false, {Msg::SysKeyUp, 'X', 0}},
    {"f10", SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, false, {Msg::SysKeyDown, 0x79, 0}},
    {"controlHeld", SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL, false, {Msg::KeyDown, 'S', 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// A failure then shows the row's name instead of its raw bytes.
void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.name;
}

// The fixture already brings the testing::Test base, so just the parameter interface is added;
// TestWithParam would bring a second one.
class KeyMessages : public GameWindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMessages, CarryTheVirtualKeyAndTheRepeatBit) {
    const KeyCase& key = GetParam();
    pushKey(key.type, key.key, key.scancode, key.mod, key.repeat);
    EXPECT_EQ(pump(), Messages{key.expected});
}

// The row's name replaces the default index, so a test ends in /heldArrow rather than /4.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMessages, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

using KeyMessagesDropped = GameWindowTest;

// The Space press behind the dropped key shows that the pump goes on to the next event instead of
// reporting an empty queue.
TEST_F(KeyMessagesDropped, KeyWithoutAVirtualKeyIsDropped) {
    pushKey(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY);
    pushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
    EXPECT_EQ(pump(), (Messages{{Msg::KeyDown, 0x20, 0}}));
}

using WindowMessages = GameWindowTest;

// Nine events give eight messages. Losing the focus while minimised repeats the inactive message
// with the flag, and the restore and focus gain after it give one active message between them. In
// the second round the focus is never lost, so the restore alone must bring the active message.
TEST_F(WindowMessages, FollowTheWindowsLife) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(pump(), (Messages{
                          {Msg::Activate, platform::ActivateActive, 0},
                          {Msg::Paint, 0, 0},
                          {Msg::Activate, platform::ActivateInactive | minimisedFlag, 0},
                          {Msg::Activate, platform::ActivateInactive | minimisedFlag, 0},
                          {Msg::Activate, platform::ActivateActive, 0},
                          {Msg::Activate, platform::ActivateInactive | minimisedFlag, 0},
                          {Msg::Activate, platform::ActivateActive, 0},
                          {Msg::Close, 0, 0},
                      }));
}

// The close event carries an ID that differs from the game window's, so it must not close the
// game.
TEST_F(WindowMessages, AnotherWindowsEventsAreNotTheGames) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId + 1;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    EXPECT_EQ(pump(), Messages{});
}

// SDL_QUIT names no window, so the check of the window ID must not filter it out.
TEST_F(WindowMessages, QuitRequestOfTheSystemIsTheCloseMessage) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_EQ(pump(), (Messages{{Msg::Close, 0, 0}}));
}

// The quit keeps its place in the queue: it neither overtakes the motion and key press before it
// nor discards the release pushed after it.
TEST_F(WindowMessages, QuitComesBehindTheWaitingMessages) {
    pushMotion(1, 2);
    pushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    platform::postQuitMessage();
    pushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(pump(), (Messages{
                          {Msg::MouseMove, 0, packPoint(1, 2)},
                          {Msg::KeyDown, 0x0D, 0},
                          {Msg::Quit, 0, 0},
                          {Msg::KeyUp, 0x0D, 0},
                      }));
}

using ScreenSaver = GameWindowTest;

TEST_F(ScreenSaver, StaysOffWhileTheFocusedGameAnswersThePowerCommands) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    // Searches what the window procedure received, not what pump() returned. The mask removes the
    // bits of wParam that are not part of the command before the comparison.
    const auto asked = [](uintptr_t command) {
        return std::ranges::any_of(procLog, [command](const Message& message) {
            return message.msg == Msg::SysCommand && (message.wParam & platform::SysCommandMask) == command;
        });
    };
    EXPECT_TRUE(asked(platform::ScreenSaveCommand));
    EXPECT_TRUE(asked(platform::MonitorPowerCommand));
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pump();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(ScreenSaver, StaysOnWhenTheGameLeavesThePowerCommandsToTheDesktop) {
    // Must be set before the focus event is pumped, since gaining the focus is what makes the
    // platform ask the procedure.
    swallowPowerCommands = false;
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

} // namespace
