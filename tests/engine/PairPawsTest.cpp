// Two-mice input on a stand-in window system: the probe, the two cursors, the clicks of the player whose
// turn it is, the pointer kept in the window.
#include "engine/PairPaws.h"
#include "engine/Events.h"
#include "engine/RawMouse.h"
#include "engine/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using platform::RawPacket;

// Stranger appears in no device list here, so its packets come from a device the probe did not
// see.
constexpr platform::RawDevice MouseA = 6, MouseB = 10, CoreXTest = 4, Stranger = 99;
const platform::RawMouseDevice FirstMouse{MouseA, "Desk mouse"};
const platform::RawMouseDevice SecondMouse{MouseB, "Travel mouse"};
const platform::RawMouseDevice RemoteMouse{CoreXTest, "Virtual core XTEST pointer"};

// Takes the game's place. The input code reads and writes the cursors through it and reports
// clicks and pointer tracking to it, so the tests can check each effect directly. The index is not
// checked and must be 0 or 1.
class RecordingHost final : public PairPawsHost {
  public:
    Point pairPawsPosition(int which) const override { return at[which]; }
    void setPairPawsPosition(int which, Point place) override { at[which] = place; }
    void setTrackSystemMouse(bool track) override { tracking = track; }
    void playPairPawsClick(int which) override { clicks.push_back(which); }

    Point at[2] = {{200, 300}, {600, 300}};
    // Starts as true, so that the false seen after input is turned on must have come from a call.
    bool tracking = true;
    std::vector<int> clicks;
};

// A button event cut down to what the tests compare. With the defaulted equality whole vectors can
// be compared, which checks the order and the number of events as well as their kind.
struct Button {
    uint8_t button;
    uint8_t state;
    bool operator==(const Button&) const = default;
};

// Empties the platform's message queue. Injected packets and pushed window events are checked
// after this has run, so a test has to pump before it looks at cursors or buttons.
void pumpMessages() {
    platform::Message message;
    while (platform::peekMessage(message))
        platform::dispatchMessage(message);
}

// Pumps the messages first, so that the events they cause are in the queue, then empties that
// queue. Events other than buttons are dropped. Tests that ignore the result call it just to let
// packets take effect or to clear what is left over.
std::vector<Button> takeButtons() {
    pumpMessages();
    std::vector<Button> buttons;
    Event event;
    while (pollEvent(event)) {
        if (event.type == MouseButtonDown || event.type == MouseButtonUp)
            buttons.push_back({event.button.button, event.button.state});
    }
    return buttons;
}

// Sends the focus change through SDL's own queue, addressed to the main window, and handles it
// before returning. Button events that were waiting are thrown away on the way.
void sendFocus(const SDL_WindowEventID change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(reinterpret_cast<SDL_Window*>(mainWindow()));
    event.window.event = change;
    SDL_PushEvent(&event);
    takeButtons();
}

RawPacket motion(platform::RawDevice device, int32_t dx, int32_t dy) {
    RawPacket packet;
    packet.device = device;
    packet.dx = dx;
    packet.dy = dy;
    return packet;
}

// Flags may be combined, so one packet can carry several presses and releases.
RawPacket buttons(platform::RawDevice device, uint16_t flags) {
    RawPacket packet;
    packet.device = device;
    packet.buttons = flags;
    return packet;
}

// Each test gets its own window and host. The window is given the focus first because packets are
// dropped without it.
class PairPawsTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        sendFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void TearDown() override {
        // Input is shut down while the fake is still installed; the system's raw input comes back
        // after that.
        disablePairPaws();
        platform::useSystemRawInput();
    }

    // The fake has to be in place before enabling, because enabling is what opens, lists and
    // registers the devices.
    bool probe(const platform::FakeRawInput& fake) {
        platform::useFakeRawInput(fake);
        return enablePairPaws(host);
    }
    // Two mice, input on, player 0's turn.
    void startDuel() {
        // The remote-desktop mouse stands between the two real ones, so the second player's mouse
        // is third in the list and must still become number 1.
        ASSERT_TRUE(probe({.mice = {FirstMouse, RemoteMouse, SecondMouse}}));
        setPairPawsInput(true);
        setPairPawsActivePlayer(0);
        takeButtons();
    }
    static void inject(const RawPacket& packet) { platform::injectRawPacket(packet); }

    Display display;
    RecordingHost host;
};

// One machine to probe: which raw input steps work, which mice it lists, and the whole text
// expected on standard error.
struct ProbeCase {
    const char* what;
    platform::FakeRawInput fake;
    bool available;
    const char* errorLine;
};

TEST_F(PairPawsTest, TwoMiceBesidesTheRemoteDesktopMouseAreNeeded) {
    const ProbeCase cases[] = {
        {"one mouse and the remote-desktop mouse", {.mice = {FirstMouse, RemoteMouse}}, false, ""},
        {"two mice", {.mice = {FirstMouse, RemoteMouse, SecondMouse}}, true, ""},
        {"no raw input", {.opens = false, .mice = {FirstMouse, SecondMouse}}, false, ""},
        {"devices not listed",
         {.lists = false, .mice = {FirstMouse, SecondMouse}},
         false,
         "ERROR: Unable to count raw input devices.\n"},
        {"not registered",
         {.registers = false, .mice = {FirstMouse, SecondMouse}},
         false,
         "ERROR: Unable to register raw input (2).\n"},
    };
    // Each round ends by disabling, because enabling twice in a row is refused with a warning and
    // would spoil the next case.
    for (const ProbeCase& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(probe(c.fake), c.available) << c.what;
        EXPECT_EQ(isPairPawsAvailable(), c.available) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errorLine) << c.what;
        platform::IntRect clip{};
        EXPECT_FALSE(platform::pointerClip(clip)) << c.what << ": the clip of before is back";
        // Input stays off until the duel turns it on: no packet moves a cursor.
        inject(motion(MouseA, 5, 5));
        takeButtons();
        EXPECT_EQ(host.at[0].x, 200) << c.what;
        disablePairPaws();
    }
}

// The refused second start also ends the first: the duel was running, yet afterwards two-mice
// input is unavailable and no mouse is counted.
TEST_F(PairPawsTest, ASecondStartWarnsAndLeavesTwoMiceUnavailable) {
    startDuel();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(enablePairPaws(host));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WARNING: rawmouse init called after initialization already completed.\n");
    EXPECT_FALSE(isPairPawsAvailable());
    EXPECT_EQ(rawMouseCount(), 0);
}

// No Display is made here, so there is no main window. Two good mice are offered, which leaves the
// missing window as the reason for the refusal.
TEST(PairPawsWithoutWindow, IsUnavailable) {
    RecordingHost host;
    platform::useFakeRawInput({.mice = {FirstMouse, SecondMouse}});
    EXPECT_FALSE(enablePairPaws(host));
    EXPECT_FALSE(isPairPawsAvailable());
    platform::useSystemRawInput();
}

// No fake is installed, so this asks the real raw input.
TEST(PairPawsOnTheDummyDriver, RawInputCannotBeOpened) {
    Display display;
    ASSERT_NE(display.screen, nullptr);
    EXPECT_FALSE(platform::openRawInput());
}

struct MotionCase {
    const char* what;
    std::vector<RawPacket> packets;
    Point first, second;
};

// The screen is 800 by 600, so x stays in 0 to 799 and y in 0 to 599. The axes are limited
// separately: a step of (-500, 7) from (200, 300) ends at (0, 307), still moving down along the
// edge. Unlisted devices and the remote-desktop mouse move neither cursor.
TEST_F(PairPawsTest, EachMouseMovesItsOwnCursorWithinTheScreen) {
    const MotionCase cases[] = {
        {"each its own", {motion(MouseA, 15, -20), motion(MouseB, -30, 4)}, {215, 280}, {570, 304}},
        {"past the left edge, still down", {motion(MouseA, -500, 7)}, {0, 307}, {600, 300}},
        {"past the bottom right", {motion(MouseB, 900, 900)}, {200, 300}, {799, 599}},
        {"the largest steps never overflow",
         {motion(MouseA, INT32_MAX, INT32_MIN), motion(MouseA, INT32_MAX, INT32_MIN),
          motion(MouseA, INT32_MAX, INT32_MIN)},
         {799, 0},
         {600, 300}},
        {"an unknown device", {motion(Stranger, 50, 50)}, {200, 300}, {600, 300}},
        {"the remote-desktop mouse", {motion(CoreXTest, 50, 50)}, {200, 300}, {600, 300}},
    };
    for (const MotionCase& c : cases) {
        startDuel();
        // The host outlives the cases, so both cursors go back to their starting places each time.
        host.at[0] = {200, 300};
        host.at[1] = {600, 300};
        for (const RawPacket& packet : c.packets)
            inject(packet);
        // The packets of a case are all sent before this pump. Three steps of INT32_MAX together
        // exceed 32 bits, so a plain sum would wrap and could throw the cursor to the wrong side.
        takeButtons();
        EXPECT_EQ(host.at[0].x, c.first.x) << c.what;
        EXPECT_EQ(host.at[0].y, c.first.y) << c.what;
        EXPECT_EQ(host.at[1].x, c.second.x) << c.what;
        EXPECT_EQ(host.at[1].y, c.second.y) << c.what;
        disablePairPaws();
    }
}

// Feeds the gathering code directly, with no pump between steps. 100000 steps of INT32_MAX come to
// about 2.1e14, far past an int32_t; the sums must keep their signs instead of wrapping.
TEST_F(PairPawsTest, GatheredMovementStaysBounded) {
    startDuel();
    for (int i = 0; i < 100000; ++i)
        rawMouseAddInput(motion(MouseA, INT32_MAX, INT32_MIN));
    const int32_t dx = rawMouseTakeDx(0);
    const int32_t dy = rawMouseTakeDy(0);
    EXPECT_GT(dx, 0);
    EXPECT_LT(dy, 0);
    // Taking the movement empties it, so a second read gives 0. Indices outside the two mice also
    // give 0 and touch no memory past them.
    EXPECT_EQ(rawMouseTakeDx(0), 0);
    EXPECT_EQ(rawMouseTakeDx(2), 0) << "no third mouse";
    EXPECT_EQ(rawMouseTakeDy(-1), 0);
}

// The first packet gives a place and the second, from the same device, is not marked so. Neither
// may move the cursor: read as a step, 30000 would push it into the bottom right corner at (799,
// 599).
TEST_F(PairPawsTest, AnAbsoluteDeviceNeverPinsItsCursor) {
    startDuel();
    RawPacket place = motion(MouseA, 30000, 30000);
    place.absolute = true;
    inject(place);
    inject(motion(MouseA, 30000, 30000));
    takeButtons();
    EXPECT_EQ(host.at[0].x, 200);
    EXPECT_EQ(host.at[0].y, 300);
}

TEST_F(PairPawsTest, TransitionsPostInTheirOrderAtTheActiveCursor) {
    startDuel();
    inject(motion(MouseA, 10, 10));
    // All four flags come in one packet, which has no order of its own. They are posted left
    // before right and down before up, so each press is followed by its release.
    inject(buttons(MouseA, platform::RawRightUp | platform::RawLeftDown | platform::RawRightDown |
                               platform::RawLeftUp));
    EXPECT_EQ(takeButtons(), (std::vector<Button>{{ButtonLeft, StateDown},
                                                  {ButtonLeft, StateUp},
                                                  {ButtonRight, StateDown},
                                                  {ButtonRight, StateUp}}));
    // The movement sent before the buttons counts first: 200 + 10 and 300 + 10.
    EXPECT_EQ(mousePosition.x, 210);
    EXPECT_EQ(mousePosition.y, 310);
    EXPECT_EQ(host.clicks, std::vector<int>{0}) << "a left press plays the cursor's click";
    // The wheel flag shares the field with the button flags, so it must not be taken for a press.
    RawPacket wheel = buttons(MouseA, platform::RawWheel);
    wheel.wheel = -120;
    inject(wheel);
    EXPECT_EQ(takeButtons(), std::vector<Button>{}) << "the wheel clicks nothing";
}

TEST_F(PairPawsTest, OnlyThePlayerWhoseTurnItIsClicksAndMovesThePointer) {
    startDuel();
    setPairPawsActivePlayer(1);
    // Moved away on purpose, so that finding 600 below proves the pointer was set to the second
    // player's cursor.
    mousePosition = {0, 0};
    inject(motion(MouseA, 40, 0));
    inject(buttons(MouseA, platform::RawLeftDown));
    EXPECT_EQ(takeButtons(), std::vector<Button>{});
    EXPECT_EQ(host.at[0].x, 240) << "the idle mouse still moves its own cursor";
    EXPECT_EQ(mousePosition.x, 600) << "the pointer is the active player's";
    // The idle player's click is not kept for a later turn.
    setPairPawsActivePlayer(0);
    // The small step makes the first mouse send something again in its own turn; a click kept from
    // before would show up here.
    inject(motion(MouseA, 1, 0));
    EXPECT_EQ(takeButtons(), std::vector<Button>{});
    setPairPawsActivePlayer(-1);
    inject(buttons(MouseA, platform::RawLeftDown));
    EXPECT_EQ(takeButtons(), std::vector<Button>{}) << "nobody's turn";
}

// The press is posted in the first round, where takeButtons drops it. After the loop just the
// release may be left, and the host's single click shows that the press was not repeated in the
// later rounds.
TEST_F(PairPawsTest, APressIsPostedOnceHoweverTheOtherMouseMoves) {
    startDuel();
    setPairPawsActivePlayer(1);
    inject(buttons(MouseB, platform::RawLeftDown));
    for (int i = 0; i < 3; ++i) {
        inject(motion(MouseA, 2, 0));
        takeButtons();
        // Left waiting on purpose: the next round handles it together with that round's sideways
        // step.
        inject(motion(MouseA, 0, 2));
    }
    inject(buttons(MouseB, platform::RawLeftUp));
    inject(motion(MouseA, 2, 0));
    EXPECT_EQ(takeButtons(), (std::vector<Button>{{ButtonLeft, StateUp}}));
    EXPECT_EQ(host.clicks, std::vector<int>{1});
}

// Without the release made up here, the game would go on seeing a button held down, since the real
// release is no longer read from the mouse.
TEST_F(PairPawsTest, TurningInputOffReleasesTheHeldButtonAndFreesThePointer) {
    startDuel();
    EXPECT_FALSE(host.tracking);
    inject(buttons(MouseA, platform::RawLeftDown));
    EXPECT_EQ(takeButtons(), (std::vector<Button>{{ButtonLeft, StateDown}}));
    setPairPawsInput(false);
    EXPECT_EQ(takeButtons(), (std::vector<Button>{{ButtonLeft, StateUp}}));
    EXPECT_TRUE(host.tracking);
    platform::IntRect clip{};
    EXPECT_FALSE(platform::pointerClip(clip));
}

// System messages are handed straight to the dispatcher. They count once input is off again, so
// the game keeps its ordinary mouse outside a duel.
TEST_F(PairPawsTest, SystemButtonsMakeNoClicksWhileInputIsOn) {
    startDuel();
    platform::dispatchMessage({platform::Msg::LButtonDown, 0, platform::packPoint(5, 5)});
    platform::dispatchMessage({platform::Msg::LButtonUp, 0, platform::packPoint(5, 5)});
    EXPECT_EQ(takeButtons(), std::vector<Button>{});
    setPairPawsInput(false);
    platform::dispatchMessage({platform::Msg::LButtonDown, 0, platform::packPoint(5, 5)});
    EXPECT_EQ(takeButtons(), (std::vector<Button>{{ButtonLeft, StateDown}}));
}

// True when a clip is set and has exactly these edges. With no clip set pointerClip gives false
// and the rectangle is not looked at.
bool clippedTo(const platform::IntRect& expected) {
    platform::IntRect clip{};
    return platform::pointerClip(clip) && clip.left == expected.left && clip.top == expected.top &&
           clip.right == expected.right && clip.bottom == expected.bottom;
}

TEST_F(PairPawsTest, LosingTheFocusFreesThePointerAndDropsPacketsUntilItReturns) {
    startDuel();
    EXPECT_TRUE(clippedTo(platform::clientRectOnScreen()));
    sendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    platform::IntRect clip{};
    EXPECT_FALSE(platform::pointerClip(clip));
    inject(motion(MouseA, 30, 30));
    inject(buttons(MouseA, platform::RawLeftDown));
    EXPECT_EQ(takeButtons(), std::vector<Button>{});
    // Packets that arrive without the focus are lost, not saved up: after the focus returns, the
    // same step of 30 gives 230 and not 260.
    EXPECT_EQ(host.at[0].x, 200);
    sendFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(clippedTo(platform::clientRectOnScreen()));
    inject(motion(MouseA, 30, 30));
    takeButtons();
    EXPECT_EQ(host.at[0].x, 230);
}

TEST_F(PairPawsTest, ThePointerIsKeptInTheWindowWhereItIsNow) {
    startDuel();
    setPairPawsInput(false);
    // Moved while input is off, so the clip must be worked out anew when input is turned on, not
    // kept from the first start.
    platform::moveWindow(140, 90);
    const platform::IntRect moved = platform::clientRectOnScreen();
    // Stops here if the window did not move, because the old rectangle would then pass the check
    // below as well.
    ASSERT_EQ(moved.left, 140);
    setPairPawsInput(true);
    EXPECT_TRUE(clippedTo(moved));
    EXPECT_EQ(moved.right - moved.left, 800);
    EXPECT_EQ(moved.bottom - moved.top, 600);
}

} // namespace
