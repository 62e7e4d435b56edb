/*
 * Checks the event queue from outside: tests post or push input, empty the queue with drain() and
 * compare what comes out and in what order. The queue, the held keys and buttons and the focus are
 * state shared between calls, so the fixture calls initEvents() before each of its tests. Its time
 * comes from a test clock that moves only when set, which makes key repeat exact to the
 * millisecond. The last test opens a display instead, as clamping needs a screen size.
 */
#include "engine/Events.h"
#include "engine/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Polling can also yield key repeats that have come due, not just posted events. While the test
// clock stands still a repeat comes once, so the loop ends.
std::vector<Event> drain() {
    std::vector<Event> events;
    Event event;
    while (pollEvent(event))
        events.push_back(event);
    return events;
}

class EventQueueTest : public testing::Test {
  protected:
    void SetUp() override {
        // Tests that do not set the clock themselves press their keys at 1000 ms.
        useTestClock(1000, 0);
        initEvents();
    }
    // Puts the real clock back so that later tests do not run on frozen time.
    void TearDown() override { useSystemClock(); }
};

TEST_F(EventQueueTest, FullQueueKeepsTheFirst127KeysInOrder) {
    int queued = 0;
    for (int i = 0; i < 128; ++i) {
        Event event;
        event.type = KeyDown;
        event.key.key = static_cast<uint8_t>(i);
        // pushEvent() answers 1 or 0, so the sum counts the accepted events; the 128th is refused.
        queued += pushEvent(event);
    }
    EXPECT_EQ(queued, 127);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 127u);
    for (int i = 0; i < 127; ++i)
        EXPECT_EQ(events[i].key.key, i);
}

TEST_F(EventQueueTest, FullQueueGivesUpMotionRatherThanARelease) {
    postButtonEvent(ButtonLeft, StateDown);
    Event motion;
    motion.type = MouseMotion;
    // With the press this makes 127 events, a full queue. The release then gets in at the cost of
    // one motion, so the total stays at 127.
    for (int i = 0; i < 126; ++i)
        pushEvent(motion);
    postButtonEvent(ButtonLeft, StateUp);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 127u);
    EXPECT_EQ(events.front().type, MouseButtonDown);
    EXPECT_EQ(events.back().type, MouseButtonUp);
}

TEST_F(EventQueueTest, SecondPressWithoutReleaseIsDropped) {
    EXPECT_EQ(postKeyEvent(StateDown, 'A'), 1);
    // The held state decides: a key already down gives no second press, and a key already up no
    // second release.
    EXPECT_EQ(postKeyEvent(StateDown, 'A'), 0);
    EXPECT_EQ(postKeyEvent(StateUp, 'A'), 1);
    EXPECT_EQ(postKeyEvent(StateUp, 'A'), 0);
    EXPECT_EQ(drain().size(), 2u);
}

// Polling updates the repeat state, so calls must go forward in time and each result depends on
// the calls before it.
size_t drainedAt(const uint32_t ms) {
    useTestClock(ms, 0);
    return drain().size();
}

// A clock that reads 0 is a time like any other: at the press, at the end of the delay, at a repeat.
TEST_F(EventQueueTest, HeldKeyRepeatsAfterTheDelayThenAtTheInterval) {
    // The wrapped values make the clock read 0 at a chosen moment: 0u - 491u when the delay ends,
    // 0u - 524u at the first repeat and 0u - 540u between repeats.
    for (const uint32_t press : {1000u, 0u, 0u - 491u, 0u - 524u, 0u - 540u}) {
        SCOPED_TRACE(press);
        initEvents();
        // Both waits must be exceeded, not just met: the delay ends at 491, the first repeat comes
        // at 491 + 33 = 524 and the next at 524 + 33 = 557.
        setKeyRepeat(490, 32);
        useTestClock(press, 0);
        postKeyEvent(StateDown, 'X');
        EXPECT_EQ(drain().size(), 1u);

        EXPECT_EQ(drainedAt(press + 490), 0u); // still within the delay
        EXPECT_EQ(drainedAt(press + 491), 0u); // the delay ends; nothing yet
        EXPECT_EQ(drainedAt(press + 523), 0u);
        EXPECT_EQ(drainedAt(press + 524), 1u); // 524 ms after the press
        EXPECT_EQ(drainedAt(press + 540), 0u);
        EXPECT_EQ(drainedAt(press + 557), 1u);

        postKeyEvent(StateUp, 'X');
        // This one event is the release just posted, not another repeat.
        EXPECT_EQ(drainedAt(press + 557), 1u);
        EXPECT_EQ(drainedAt(press + 2000), 0u);
    }
}

TEST_F(EventQueueTest, ReleasingAnotherKeyStopsTheRepeat) {
    setKeyRepeat(490, 32);
    postKeyEvent(StateDown, 'B');
    postKeyEvent(StateDown, 'A');
    postKeyEvent(StateUp, 'B');
    EXPECT_EQ(drain().size(), 3u);
    // Counted from the press at 1000, these are the end of the delay (+491) and the times of two
    // repeats (+524, +557), then a much later check.
    for (const uint32_t ms : {1491u, 1524u, 1557u, 5000u})
        EXPECT_EQ(drainedAt(ms), 0u) << "'A' is still held at " << ms;
}

TEST_F(EventQueueTest, PostsThatAFullQueueRefusesAnswerNothingQueued) {
    postKeyEvent(StateDown, 'Q');
    Event key;
    key.type = KeyDown;
    // Fills the queue with presses only. There is no motion to give up, so each post below must
    // answer 0.
    for (int i = 0; i < 126; ++i)
        pushEvent(key);
    EXPECT_EQ(postKeyEvent(StateUp, 'Q'), 0);
    EXPECT_EQ(postKeyEvent(StateDown, 'R'), 0);
    EXPECT_EQ(postButtonEvent(ButtonLeft, StateDown), 0);
    EXPECT_EQ(postFocusChange(0, FocusMouse), 0);
    EXPECT_EQ(postQuitEvent(), 0);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 127u);
    EXPECT_EQ(events.front().key.key, 'Q');
}

TEST_F(EventQueueTest, LosingTheInputReleasesKeysThenButtons) {
    postButtonEvent(ButtonLeft, StateDown);
    postKeyEvent(StateDown, 'Z');
    postKeyEvent(StateDown, 'C');
    drain();
    EXPECT_EQ(postFocusChange(0, FocusInput), 1);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, FocusChange);
    EXPECT_EQ(events[0].focus.gained, 0);
    // Releases follow key code order, 'C' before 'Z', although 'Z' was pressed first.
    EXPECT_EQ(events[1].type, KeyUp);
    EXPECT_EQ(events[1].key.key, 'C');
    EXPECT_EQ(events[2].key.key, 'Z');
    EXPECT_EQ(events[3].type, MouseButtonUp);
    EXPECT_EQ(events[3].button.button, ButtonLeft);
    EXPECT_EQ(focusState(), FocusActive | FocusMouse);
}

TEST_F(EventQueueTest, FocusChangeThatChangesNothingIsNotQueued) {
    // The mouse focus is already held after initEvents(), so gaining it again is no change.
    EXPECT_EQ(postFocusChange(1, FocusMouse), 0);
    EXPECT_TRUE(drain().empty());
}

TEST_F(EventQueueTest, RemovingFromTheMiddleKeepsTheOrder) {
    for (uint8_t key = 1; key <= 4; ++key) {
        Event event;
        event.type = KeyDown;
        event.key.key = key;
        pushEvent(event);
    }
    removeEventAt(1);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].key.key, 1);
    EXPECT_EQ(events[1].key.key, 3);
    EXPECT_EQ(events[2].key.key, 4);
}

TEST_F(EventQueueTest, RemovingASlotThatHoldsNoEventChangesNothing) {
    removeEventAt(5);
    EXPECT_TRUE(drain().empty()) << "an empty queue stays empty";
    for (uint8_t key = 1; key <= 2; ++key) {
        Event event;
        event.type = KeyDown;
        event.key.key = key;
        pushEvent(event);
    }
    // -1 is negative, 2 is the first slot past the two queued events, and 127 and 128 lie far
    // beyond them.
    for (const int index : {-1, 2, 127, 128})
        removeEventAt(index);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key.key, 1);
    EXPECT_EQ(events[1].key.key, 2);
}

TEST_F(EventQueueTest, ButtonsTheMouseDoesNotHaveAreNotQueued) {
    for (const uint8_t button : {0, 8, 200})
        EXPECT_EQ(postButtonEvent(button, StateDown), 0) << int{button};
    EXPECT_TRUE(drain().empty());
    // Losing the input releases whatever is held, so a lone FocusChange shows that the refused
    // buttons left no state behind.
    postFocusChange(0, FocusInput);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 1u) << "no button was left held to release";
    EXPECT_EQ(events[0].type, FocusChange);
}

TEST(EventWindowTest, MotionIsClampedToTheScreen) {
    Display display;
    ASSERT_NE(display.screen, nullptr);
    // Discards anything queued up to now, so that only the two motions are counted.
    drain();
    // The screen is 800 x 600, so x ends at 799 and y at 599. Each axis is clamped by itself: the
    // 10 below passes unchanged.
    postMotionEvent(-5, 700);
    postMotionEvent(900, 10);
    const std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].motion.x, 0);
    EXPECT_EQ(events[0].motion.y, 599);
    EXPECT_EQ(events[1].motion.x, 799);
    EXPECT_EQ(events[1].motion.y, 10);
}

} // namespace
