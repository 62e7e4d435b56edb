/*
 * Keeps a ring of input events between the post functions, which fill it, and pollEvent, which
 * takes out one per call. The posts check and update the held keys, held buttons and focus bits,
 * then hand their event to pushEvent. pollEvent first pumps the window's messages, then lets the
 * key repeat add its event, and only then reads the ring. This state is shared at file level, and
 * initEvents has to run before pollEvent hands out anything.
 */
#include "engine/Events.h"

#include "engine/Clock.h"
#include "engine/Window.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>

namespace {

constexpr int QueueSize = 128;
constexpr uint8_t KeyHeld = 1;
constexpr uint8_t KeyUpState = 2;
constexpr int ButtonCount = 7;

// Waiting events run from head up to, but not including, tail, wrapping at 128. Equal indexes mean
// empty, so one slot stays free and at most 127 events wait.
struct EventQueue {
    std::array<Event, QueueSize> slots;
    int head = 0;
    int tail = 0;
};

struct KeyRepeat {
    uint32_t delay = 0;
    uint32_t interval = 0;
    bool armed = false; // a held key repeats; lastPost is then a time like any other, 0 included
    // The time of the press while waiting is true; afterwards the time the delay ended or the last
    // repeat was posted.
    uint32_t lastPost = 0;
    bool waiting = false;
    Event event;
};

EventQueue queue;
KeyRepeat repeat;
std::array<uint8_t, 256> keyStates;
uint8_t heldButtonBits = 0;
uint8_t focusFlags = FocusActive | FocusMouse | FocusInput;
bool enabled = false;

int nextSlot(const int index) {
    return (index + 1) % QueueSize;
}

bool queueFull() {
    return nextSlot(queue.tail) == queue.head;
}

// Whether the ring slot holds a waiting event.
bool isQueued(const int index) {
    // Adding QueueSize keeps the difference from going negative after a wrap. With head 126 and
    // tail 2, four events wait: slot 1 is at distance 3 and counts, slot 2 is at distance 4 and
    // does not.
    const int waiting = (queue.tail - queue.head + QueueSize) % QueueSize;
    return index >= 0 && index < QueueSize && (index - queue.head + QueueSize) % QueueSize < waiting;
}

bool isKnownButton(const uint8_t button) {
    return button >= 1 && button <= ButtonCount;
}

// A full ring gives up its oldest motion before it refuses anything: pointer positions are
// superseded by the next one, a release or a key is not.
bool dropOldestMotion() {
    for (int i = queue.head; i != queue.tail; i = nextSlot(i)) {
        if (queue.slots[i].type == MouseMotion) {
            removeEventAt(i);
            return true;
        }
    }
    return false;
}

Event makeEvent(const EventType type) {
    Event event;
    event.type = type;
    return event;
}

void cancelKeyRepeat() {
    repeat.armed = false;
    repeat.waiting = false;
}

void pumpMessages() {
    platform::Message message;
    while (platform::peekMessage(message)) {
        if (message.msg != platform::Msg::Quit)
            platform::dispatchMessage(message);
    }
}

void runKeyRepeat() {
    if (!repeat.armed)
        return;
    const uint32_t now = timeNowMs();
    // Unsigned subtraction stays right when the millisecond clock wraps past its 32-bit end.
    const uint32_t elapsed = now - repeat.lastPost;
    if (repeat.waiting) {
        // The end of the delay posts nothing, it only starts the interval. With delay 500 and
        // interval 50, a press at 1000 stops waiting at 1501 at the earliest and repeats first at
        // 1552.
        if (elapsed > repeat.delay) {
            repeat.lastPost = now;
            repeat.waiting = false;
        }
    } else if (elapsed > repeat.interval) {
        // Counting from now, not from when the repeat was due, makes a late poll post one repeat
        // without catching up on missed ones.
        repeat.lastPost = now;
        pushEvent(repeat.event);
    }
}

int16_t clampToRange(const int16_t value, const int size) {
    if (value < 0)
        return 0;
    if (value >= size)
        return static_cast<int16_t>(size - 1);
    return value;
}

} // namespace

int initEvents() {
    clearEventQueue();
    focusFlags = FocusActive | FocusMouse | FocusInput;
    setKeyRepeat(0, 0);
    // With every key marked up, a release that had no press before it posts nothing.
    keyStates.fill(KeyUpState);
    heldButtonBits = 0;
    enabled = true;
    return 0;
}

void clearEventQueue() {
    queue.head = 0;
    queue.tail = 0;
}

int pushEvent(const Event& event) {
    if (queueFull() && !dropOldestMotion())
        return 0;
    queue.slots[queue.tail] = event;
    queue.tail = nextSlot(queue.tail);
    return 1;
}

void removeEventAt(const int index) {
    if (!isQueued(index))
        return;
    if (index == queue.head) {
        queue.head = nextSlot(queue.head);
        return;
    }
    // Later events each move back one slot, which keeps their order, and the tail then retreats to
    // the freed last slot.
    const int last = (queue.tail + QueueSize - 1) % QueueSize;
    for (int i = index; i != last; i = nextSlot(i))
        queue.slots[i] = queue.slots[nextSlot(i)];
    queue.tail = last;
}

int pollEvent(Event& out) {
    // Messages are pumped before the enabled test, so the window is still served while no events
    // are handed out.
    pumpMessages();
    if (!enabled)
        return 0;
    runKeyRepeat();
    if (queue.head == queue.tail)
        return 0;
    out = queue.slots[queue.head];
    queue.head = nextSlot(queue.head);
    return 1;
}

void waitForEvent(uint32_t timeoutMs) {
    if (queue.head != queue.tail)
        return;
    if (repeat.armed) {
        const uint32_t due = repeat.waiting ? repeat.delay : repeat.interval;
        const uint32_t elapsed = timeNowMs() - repeat.lastPost;
        // runKeyRepeat wants more than due to have passed, hence the extra millisecond: with 120
        // of 500 ms gone, the sleep is at most 381.
        timeoutMs = std::min(timeoutMs, elapsed > due ? 0u : due + 1 - elapsed);
    }
    sleepMsOrUntilMessage(timeoutMs);
}

void setKeyRepeat(const uint32_t delayMs, const uint32_t intervalMs) {
    repeat.delay = delayMs;
    repeat.interval = intervalMs;
    cancelKeyRepeat();
}

int postKeyEvent(const uint8_t state, const uint8_t key) {
    if (state != StateDown && state != StateUp)
        return 0;
    // The release of any key ends the repeat, whichever key was repeating, and does so even when
    // the table test below posts nothing.
    if (state == StateUp)
        cancelKeyRepeat();
    const uint8_t tableState = state == StateDown ? KeyHeld : KeyUpState;
    // A press reported again for a held key stops here, so it neither queues a second KeyDown nor
    // restarts the delay.
    if (keyStates[key] == tableState)
        return 0;
    keyStates[key] = tableState;
    Event event = makeEvent(state == StateDown ? KeyDown : KeyUp);
    event.key.key = key;
    if (state == StateDown && repeat.delay != 0) {
        repeat.event = event;
        repeat.armed = true;
        repeat.waiting = true;
        repeat.lastPost = timeNowMs();
    }
    return pushEvent(event);
}

int postButtonEvent(const uint8_t button, const uint8_t state) {
    if (!isKnownButton(button) || (state != StateDown && state != StateUp))
        return 0;
    // Button 1 is bit 0, so button 3 gives the value 4; seven buttons fit the eight bits.
    const auto bit = static_cast<uint8_t>(1u << (button - 1));
    if (state == StateDown)
        heldButtonBits |= bit;
    else
        heldButtonBits &= static_cast<uint8_t>(~bit);
    Event event = makeEvent(state == StateDown ? MouseButtonDown : MouseButtonUp);
    event.button.button = button;
    event.button.state = state;
    return pushEvent(event);
}

int postMotionEvent(const int16_t x, const int16_t y) {
    const Surface* screen = screenSurface();
    if (!screen)
        return 0;
    Event event = makeEvent(MouseMotion);
    // The clamp leaves nothing negative, so the cast keeps the value: on a screen 800 wide, -5
    // becomes 0 and 800 becomes 799.
    event.motion.x = static_cast<uint16_t>(clampToRange(x, screen->w));
    event.motion.y = static_cast<uint16_t>(clampToRange(y, screen->h));
    return pushEvent(event);
}

int postFocusChange(const uint8_t gained, const uint8_t bits) {
    const auto flags = static_cast<uint8_t>(gained ? focusFlags | bits : focusFlags & ~bits);
    if (flags == focusFlags)
        return 0;
    focusFlags = flags;
    Event event = makeEvent(FocusChange);
    event.focus.gained = gained ? 1 : 0;
    const int queued = pushEvent(event);
    // The releases are posted after the focus event, so a reader of the queue sees the loss first
    // and then the keys and buttons going up.
    if (!gained && (bits & FocusInput))
        releaseAllKeysAndButtons();
    return queued;
}

int postQuitEvent() {
    return pushEvent(makeEvent(Quit));
}

void releaseAllKeysAndButtons() {
    for (int key = 0; key < 256; ++key) {
        if (keyStates[key] == KeyHeld)
            postKeyEvent(StateUp, static_cast<uint8_t>(key));
    }
    cancelKeyRepeat();
    for (int button = 1; button <= ButtonCount; ++button) {
        if (heldButtonBits & (1u << (button - 1)))
            postButtonEvent(static_cast<uint8_t>(button), StateUp);
    }
}

uint8_t focusState() {
    return focusFlags;
}

void warpMouse(const uint16_t x, const uint16_t y) {
    platform::warpPointer(x, y);
}

int shiftState() {
    if (platform::rightShiftDown())
        return 2;
    return platform::leftShiftDown() ? 1 : 0;
}
