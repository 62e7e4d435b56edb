/*
 * Drives an App with scripted screens and dialogs, and checks how it passes events on, changes
 * screens, shows notices and pauses when the focus goes. The fixture installs a recording screen
 * and empties the event queue, so a test begins with only its own events. Some tests call the App
 * directly; others post events that end in a quit and let runMainLoop work through them. Hooks
 * that run on a focus change let a test act in the middle of a pause. Pointers kept to screens and
 * dialogs are borrowed from their owners and go stale when these are replaced.
 */
#include "app/App.h"
#include "TestClockFromTheStart.h"
#include "app/PendingNotice.h"
#include "dialogs/GgOptionsDialogs.h"
#include "engine/Window.h"
#include "main/MainLoop.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pixel checks mask off the top byte, so colours here leave it zero.
constexpr uint32_t ScreenColour = 0x00336699;

// Notes what the App hands it and answers every event with a value the test chooses.
class RecordingScreen : public AppState {
  public:
    explicit RecordingScreen(ScreenHost& host) : AppState(host) {}

    void draw() override {
        ++draws;
        if (Surface* screen = screenSurface(); screen && paint)
            screen->fillRect(nullptr, ScreenColour);
    }
    bool update(const float timeStep) override {
        timeSteps.push_back(timeStep);
        return true;
    }
    bool handleEvent(const Event& event) override {
        events.push_back(event.type);
        // Taken while the event is handled, so it shows whether the global position changes before
        // or after the screen's turn.
        positionsSeen.push_back(mousePosition);
        // Copied before the hook runs, as the member may be gone afterwards. The exchange likewise
        // moves the hook out of the screen, so it can outlive it and does not run twice.
        const bool result = answer;
        // Last: the hook may replace this screen.
        if (event.type == FocusChange && onFocusChange)
            std::exchange(onFocusChange, nullptr)();
        return result;
    }

    // Runs once, at the next focus change the screen is handed.
    std::function<void()> onFocusChange;
    std::vector<EventType> events;
    std::vector<Point> positionsSeen;
    std::vector<float> timeSteps;
    int draws = 0;
    // Set to false, this makes the App's handleEvent answer false too.
    bool answer = true;
    // Set to false, this keeps draw from covering what is already on the screen.
    bool paint = true;
};

// A button that acts on its release after a press, and a key held down: what a chain drag needs.
class HoldingScreen : public RecordingScreen {
  public:
    using RecordingScreen::RecordingScreen;

    bool handleEvent(const Event& event) override {
        if (event.type == MouseButtonDown)
            buttonHeld = true;
        // A release counts only after a press, and the exchange clears the hold at the same time,
        // so a second release does nothing.
        if (event.type == MouseButtonUp && std::exchange(buttonHeld, false))
            ++releasesActedOn;
        if (event.type == KeyDown || event.type == KeyUp)
            keyHeld = event.type == KeyDown;
        // The base comes last because its focus hook may replace this screen.
        return RecordingScreen::handleEvent(event);
    }
    // Shows the released look at once.
    void cancelInput() override {
        // Drops the holds without counting a release, which is how a test tells a cancel from a
        // button let go.
        buttonHeld = keyHeld = false;
        screenSurface()->fillRect(nullptr, ReleasedColour);
    }

    static constexpr uint32_t ReleasedColour = 0x00aa7733;
    bool buttonHeld = false;
    bool keyHeld = false;
    int releasesActedOn = 0;
};

// Paints itself once when built, as front-end screens do.
class PaintedScreen : public RecordingScreen {
  public:
    // With paint off, draw never fills the screen, so this colour can only come from the
    // constructor.
    explicit PaintedScreen(ScreenHost& host) : RecordingScreen(host) {
        paint = false;
        screenSurface()->fillRect(nullptr, OwnColour);
    }

    static constexpr uint32_t OwnColour = 0x00225511;
};

// Writes its life into a shared log; its next update hands over to the successor it was given.
class HandingOverScreen : public AppState {
  public:
    HandingOverScreen(ScreenHost& host, std::vector<std::string>& log, std::string name)
        : AppState(host), log(log), name(std::move(name)) {
        // The parameter has been moved from and is empty by now, so the member is read through
        // this.
        log.push_back(this->name + " built");
    }
    ~HandingOverScreen() override { log.push_back(name + " deleted"); }

    void draw() override {}
    bool update(const float timeStep) override {
        // A step of exactly zero marks the update made during the screen change itself; the loop's
        // updates in the test pass 0.1.
        log.push_back(name + (timeStep == 0.0f ? " updated at once" : " updated"));
        if (handOver) {
            // This screen is gone once the hand-over returns.
            ScreenHost& owner = host;
            // The exchange moves the callable into a temporary, which keeps it alive while the
            // screen that held it is deleted. Nothing after this line may touch a member.
            std::exchange(handOver, nullptr)(owner);
        }
        return true;
    }
    bool handleEvent(const Event&) override { return true; }

    std::function<void(ScreenHost&)> handOver;

  private:
    // Only borrowed: the log must outlive the screen, whose destructor still writes to it.
    std::vector<std::string>& log;
    std::string name;
};

// A dialog whose closing is steered by the test: keepOpen set to false makes its next event ask
// for the close.
class ScriptedFrame : public GgFrame {
  public:
    // Open at once, without the opening fade.
    ScriptedFrame() : GgFrame(-1, 1, 1, nullptr, nullptr, "Scripted", nullptr) { state = FrameOpen; }

    bool handleEvent(const Event& event) override {
        ++eventsSeen;
        if (event.type == FocusChange && onFocusChange)
            std::exchange(onFocusChange, nullptr)();
        return keepOpen;
    }
    // The closing fade takes two updates.
    void update(float) override {
        // The count goes up only while the frame is closing, so earlier updates do not shorten the
        // fade.
        if (state == FrameClosing && ++closingUpdates == 2)
            state = FrameFinished;
    }
    // Counted, so that a test can tell one cancel from none or several.
    void cancelInput() override { ++cancels; }

    // Runs once, at the next focus change the frame is handed.
    std::function<void()> onFocusChange;
    int cancels = 0;
    int eventsSeen = 0;
    int closingUpdates = 0;
    bool keepOpen = true;
};

Event makeEvent(const EventType type) {
    Event event;
    event.type = type;
    return event;
}

Event makeMotion(const uint16_t x, const uint16_t y) {
    Event event = makeEvent(MouseMotion);
    event.motion = {x, y};
    return event;
}

// Members are destroyed in reverse order, so the App goes before the display it points to and
// before the clock.
class AppTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal check: without a screen surface the painting screens below would have nothing to
        // draw on.
        ASSERT_NE(display.screen, nullptr);
        screen = install<RecordingScreen>();
        // The pointer position is global and would otherwise carry over from the test before.
        mousePosition = {};
        // Discards events queued during the set-up, so the counts in a test start from its own.
        drainEvents();
    }

    // Installs a new screen through the screen change, waiting for the loop's first update.
    template <typename Screen>
    Screen* install() {
        // Filled in by the builder while changeScreen runs, since ownership passes to the App
        // there. It stays null if the builder was never called.
        Screen* installed = nullptr;
        const bool changed = app.changeScreen(
            [&](ScreenHost& owner) {
                auto built = std::make_unique<Screen>(owner);
                installed = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass);
        EXPECT_TRUE(changed);
        return installed;
    }
    static void drainEvents() {
        Event event;
        while (pollEvent(event)) {
        }
    }

    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    // Notices open in the game's own dialogs.
    App app{&display, {{}, createNoticeFrame}};
    // Owned by the App; it dangles once a test installs another screen.
    RecordingScreen* screen = nullptr;
};

// Each case runs two updates. The first makes the old screen hand over; the second reaches the
// successor. With AtOnce the new screen is also updated with a zero step inside the first.
TEST_F(AppTest, ScreenHandsOverInTheOrderItAsksAndIsGoneBeforeItsSuccessorsFirstUpdate) {
    struct Case {
        SuccessorOrder order;
        FirstUpdate first;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {SuccessorOrder::BuildFirst,
         FirstUpdate::AtOnce,
         {"old updated", "new built", "old deleted", "new updated at once", "new updated"}},
        {SuccessorOrder::DeleteFirst,
         FirstUpdate::NextPass,
         {"old updated", "old deleted", "new built", "new updated"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        ASSERT_TRUE(app.changeScreen(
            [&](ScreenHost& owner) {
                auto old = std::make_unique<HandingOverScreen>(owner, log, "old");
                // The case is captured by value, so the callable carries its own order and
                // first-update choice.
                old->handOver = [&log, c](ScreenHost& owner) {
                    EXPECT_TRUE(owner.changeScreen(
                        [&log](ScreenHost& owner) {
                            return std::make_unique<HandingOverScreen>(owner, log, "new");
                        },
                        c.order, c.first));
                };
                return old;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
        // Removes the line written when the old screen was built, leaving only the hand-over to
        // compare.
        log.clear();
        EXPECT_TRUE(app.update(0.1f));
        EXPECT_TRUE(app.update(0.1f));
        EXPECT_EQ(log, c.expected);
        // Replaces the logging screen before log goes out of scope, as its destructor writes
        // there.
        ASSERT_TRUE(
            app.changeScreen([](ScreenHost& owner) { return std::make_unique<RecordingScreen>(owner); }));
    }
}

// A builder that returns null must change nothing: neither the current screen nor the change
// counter.
TEST_F(AppTest, SuccessorThatCannotBeBuiltLeavesTheScreenInPlace) {
    const uint32_t changes = app.screenChanges();
    EXPECT_FALSE(app.changeScreen([](ScreenHost&) { return std::unique_ptr<AppState>(); }));
    EXPECT_EQ(app.currentScreen(), screen);
    EXPECT_EQ(app.screenChanges(), changes);
}

// The App stores a new position only after the screen has handled the motion, so the second event
// still finds (10, 20), and (30, 40) is global afterwards.
TEST_F(AppTest, ScreenSeesThePreviousPointerPositionDuringMotion) {
    EXPECT_TRUE(app.handleEvent(makeMotion(10, 20)));
    EXPECT_TRUE(app.handleEvent(makeMotion(30, 40)));
    ASSERT_EQ(screen->positionsSeen.size(), 2u);
    EXPECT_EQ(screen->positionsSeen[1].x, 10);
    EXPECT_EQ(screen->positionsSeen[1].y, 20);
    EXPECT_EQ(mousePosition.x, 30);
    EXPECT_EQ(mousePosition.y, 40);
}

TEST_F(AppTest, ScreenAnsweringFalseEndsTheProgram) {
    screen->answer = false;
    EXPECT_FALSE(app.handleEvent(makeEvent(KeyDown)));
}

// The first event makes the dialog start closing, yet the second still goes to it and not to the
// screen. Only after two updates, when it is deleted, does the screen get events again.
TEST_F(AppTest, OpenDialogTakesEveryEventUntilItHasFinished) {
    auto* frame = new ScriptedFrame;
    screen->modalFrame.reset(frame);
    frame->keepOpen = false;
    EXPECT_TRUE(app.handleEvent(makeEvent(KeyDown)));
    EXPECT_TRUE(app.handleEvent(makeMotion(5, 5)));
    EXPECT_EQ(frame->eventsSeen, 2);
    EXPECT_TRUE(screen->events.empty());
    EXPECT_EQ(mousePosition.x, 0); // the frame tracks the pointer itself

    EXPECT_TRUE(AppState::updateModalFrame(*screen, 0.1f));  // still closing
    EXPECT_FALSE(AppState::updateModalFrame(*screen, 0.1f)); // finished and deleted
    EXPECT_EQ(screen->modalFrame, nullptr);
    EXPECT_TRUE(app.handleEvent(makeEvent(KeyDown)));
    EXPECT_EQ(screen->events.size(), 1u);
}

// The queue mixes rows outside the trophy table, 10 and -1, with the valid 4 and 7, so both a
// dropped notice and a waiting one are seen.
TEST_F(AppTest, NoticesWaitInOrderBehindTheScreensOwnDialogAndAnUnknownTrophyIsDropped) {
    for (const int32_t trophy : {10, 4, -1, 7}) {
        auto notice = std::make_unique<PendingNotice>();
        notice->trophyIndex = trophy;
        app.pushPendingNotice(std::move(notice));
    }
    // A dialog of the screen's own comes and goes; every notice is still waiting, in order.
    auto* frame = new ScriptedFrame;
    frame->keepOpen = false;
    screen->modalFrame.reset(frame);
    EXPECT_TRUE(app.handleEvent(makeEvent(KeyDown)));
    EXPECT_TRUE(AppState::updateModalFrame(*screen, 0.1f));
    EXPECT_FALSE(AppState::updateModalFrame(*screen, 0.1f));
    EXPECT_EQ(screen->modalFrame, nullptr);
    // The update that removed the closed dialog did not open a notice as well; that takes another
    // update.
    ASSERT_EQ(app.pendingNotices().size(), 4u);
    EXPECT_EQ(app.pendingNotices()[1]->trophyIndex, 4);

    // The row outside the table never holds up the trophy behind it; the next one waits its turn.
    EXPECT_TRUE(AppState::updateModalFrame(*screen, 0.1f));
    ASSERT_NE(screen->shownNotice, nullptr);
    EXPECT_EQ(screen->shownNotice->trophyIndex, 4);
    EXPECT_STREQ(screen->modalFrame->frameTitle(), "A new TROPHY!!!");
    // Of the four, 10 was dropped and 4 is on show. The -1 is still queued, as a notice is looked
    // at only when its turn comes.
    ASSERT_EQ(app.pendingNotices().size(), 2u);
    EXPECT_EQ(app.pendingNotices()[0]->trophyIndex, -1);
    EXPECT_EQ(app.pendingNotices()[1]->trophyIndex, 7);
}

TEST_F(AppTest, PauseShowsBlackAndResumeRestoresTheScreenWithoutThePausedTime) {
    screen->draw();
    // Leaves the button down with its press already drained, so that losing the focus has a
    // release to produce.
    postButtonEvent(ButtonLeft, StateDown);
    drainEvents();
    // Five seconds away, then the focus comes back, after the release that its loss produced.
    screen->onFocusChange = [] {
        // Moves the clock on while the program is paused; the small time step checked at the end
        // shows that these five seconds were left out.
        useTestClock(timeNowMs() + 5000, 1);
        postFocusChange(1, FocusInput);
        postQuitEvent();
    };
    postFocusChange(0, FocusInput);
    runMainLoop(app);

    EXPECT_EQ(platform::windowTitle(), "Glyph Garden");
    const auto* pixels = reinterpret_cast<const uint32_t*>(screenSurface()->pixels);
    EXPECT_EQ(pixels[0] & 0xffffff, ScreenColour);
    // The release that the lost focus produced must not act on the paused screen.
    for (const EventType type : screen->events)
        EXPECT_NE(type, MouseButtonUp);
    // One update ran between the resume and the quit, and its step must not contain the pause.
    ASSERT_EQ(screen->timeSteps.size(), 1u);
    EXPECT_LT(screen->timeSteps[0], 0.01f);
}

// Reads the pixel at column 400, row 300, taking rows of 800 pixels of 32 bits each.
uint32_t pixelShown() {
    return reinterpret_cast<const uint32_t*>(screenSurface()->pixels)[300 * 800 + 400] & 0xffffff;
}

// Away and straight back: the focus returns while the screen or dialog handles its loss.
template <typename Receiver>
void loseFocusBriefly(
    Receiver& receiver, std::function<void()> whileAway = [] {}) {
    // The action runs before the return of the focus is posted, so it falls within the pause. The
    // quit comes last and ends the loop after the resume.
    receiver.onFocusChange = [whileAway] {
        whileAway();
        postFocusChange(1, FocusInput);
        postQuitEvent();
    };
    postFocusChange(0, FocusInput);
}

TEST_F(AppTest, FocusLostDuringADragEndsItWithoutActingAndTheScreenReturnsReleased) {
    auto* holding = install<HoldingScreen>();
    // With paint off, a redraw cannot cover the colour that cancelInput leaves, which the last
    // check reads.
    holding->paint = false;
    // The press and the key are left in the queue, so the loop delivers both to the screen before
    // the focus goes.
    postButtonEvent(ButtonLeft, StateDown);
    postKeyEvent(StateDown, 'A');
    loseFocusBriefly(*holding);
    runMainLoop(app);

    EXPECT_FALSE(holding->buttonHeld);
    EXPECT_FALSE(holding->keyHeld);
    EXPECT_EQ(holding->releasesActedOn, 0);
    EXPECT_EQ(pixelShown(), HoldingScreen::ReleasedColour);
}

TEST_F(AppTest, DialogOpenWhenTheFocusGoesLearnsOfTheCancelWithItsScreen) {
    auto* holding = install<HoldingScreen>();
    auto* frame = new ScriptedFrame;
    holding->modalFrame.reset(frame);
    postButtonEvent(ButtonLeft, StateDown);
    drainEvents();
    // Set by hand, because the press was drained and the open dialog would have taken it anyway.
    // The last check then shows that the screen is cancelled along with its dialog.
    holding->buttonHeld = true;
    loseFocusBriefly(*frame);
    runMainLoop(app);
    EXPECT_EQ(frame->cancels, 1);
    EXPECT_FALSE(holding->buttonHeld);
}

// The old screen is drawn first so that there is a picture the resume could wrongly bring back.
// The screen changes during the pause, and the new one's own colour must show.
TEST_F(AppTest, ScreenBuiltDuringThePauseIsShownOnResumeNotThePictureOfTheOldOne) {
    screen->draw();
    loseFocusBriefly(*screen, [this] {
        EXPECT_TRUE(
            app.changeScreen([](ScreenHost& owner) { return std::make_unique<PaintedScreen>(owner); }));
    });
    runMainLoop(app);
    EXPECT_EQ(pixelShown(), PaintedScreen::OwnColour);
}

// No return of the focus is posted, so the quit arrives while the program is paused, and the title
// and the black screen are still in place to check.
TEST_F(AppTest, PauseTitlesTheWindowAndBlanksTheScreen) {
    screen->draw();
    screen->paint = false;
    postFocusChange(0, FocusInput);
    postQuitEvent();
    runMainLoop(app);
    EXPECT_EQ(platform::windowTitle(), "Glyph Garden - Paused");
    const auto* pixels = reinterpret_cast<const uint32_t*>(screenSurface()->pixels);
    EXPECT_EQ(pixels[400 * 800 + 300], 0u);
    // The one draw is the call above; the pause itself must not ask the screen to draw.
    EXPECT_EQ(screen->draws, 1);
}

} // namespace
