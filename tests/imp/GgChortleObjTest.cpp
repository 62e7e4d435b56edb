/*
 * Drives the board screen's imp through simulated frames and checks his state, the sounds he asks
 * for and the pixels he leaves on the scene. The fixture enters the generated content folder, then
 * builds the app, a board screen that records the imp's callbacks and an imp that records his
 * sounds. A typical test brings him to idle, calls a method or feeds an event, runs frames that
 * update and then draw, and reads the result. Pointer input has two parts, the event itself and
 * the global mousePosition, and tests set them separately. Later tests use an imp built by a real
 * match over a dealt board, and one runs him in a folder without content.
 */
#include "imp/GgChortleObj.h"

#include "app/App.h"
#include "board/GgGame.h"
#include "board/GgMatch.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "rules/Settings.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A negative duration stands for a bubble without a time limit. bubbleTimeout() hands the same
// value back, so the tests compare against it directly.
constexpr float UntilClosed = -1.0f;
constexpr uint32_t Magenta = 0xff00ff;

// The board screen as the imp sees it: what he hands back is written down.
class HookGame : public GgGame {
  public:
    using GgGame::GgGame;
    // The test decides what lies under the pointer by setting tile; nothing is looked up on the
    // board.
    ItemInfo hoveredItemInfo() override { return tile; }
    // Both callbacks write to one list, so a test can check their order as well as their number.
    // Neither does anything else, so whatever follows an action on this screen is the imp's own
    // doing.
    void onImpArrived() override { hooks.push_back("arrived"); }
    void onTutorialAction(const int code) override { hooks.push_back("action " + std::to_string(code)); }

    ItemInfo tile = ItemInfo::None;
    std::vector<std::string> hooks;
};

// Overrides playSound so that each request is noted in order and nothing is heard. The queries
// cover what was noted since the list was last cleared, and bringIn clears it.
class RecordingImp : public GgChortleObj {
  public:
    using GgChortleObj::GgChortleObj;
    bool played(const ImpSound sound) const { return std::count(sounds.begin(), sounds.end(), sound) > 0; }
    // Sounds numbered below ImpVoiceCount are spoken voices and the rest are plain effects. The
    // muting test depends on that split.
    bool playedAnyVoice() const {
        return std::any_of(sounds.begin(), sounds.end(),
                           [](const ImpSound s) { return static_cast<int>(s) < ImpVoiceCount; });
    }

    std::vector<ImpSound> sounds;

  protected:
    void playSound(const ImpSound sound) override { sounds.push_back(sound); }
};

// Builds the event only and leaves mousePosition as it was. Coordinates are narrowed to 16 bits
// without a sign, so a negative one would wrap to a large value.
Event motionTo(const int x, const int y) {
    Event event;
    event.type = MouseMotion;
    event.motion = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
    return event;
}

// The event carries position 0, 0. Where the click lands is taken from mousePosition, so a test
// must set that before it hands the release over.
Event leftRelease() {
    Event event;
    event.type = MouseButtonUp;
    event.button = {ButtonLeft, StateUp, 0, 0};
    return event;
}

// Reads four bytes per pixel, so it suits 32-bit surfaces only, and x and y must lie on the
// surface. The copy avoids an unaligned or wrongly typed read, and the mask drops the top byte so
// that only colour is compared.
uint32_t pixelAt(const Surface& surface, const int x, const int y) {
    uint32_t value = 0;
    std::memcpy(&value, surface.row(y) + static_cast<size_t>(x) * 4, 4);
    return value & 0xffffff;
}

// Pixels come row by row, so index i stands for x = area.x + i % area.w and y = area.y + i /
// area.w. The dealt-board test turns indices back into places this way.
std::vector<uint32_t> pixelsOf(const Surface& surface, const Rect& area) {
    std::vector<uint32_t> pixels;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            pixels.push_back(pixelAt(surface, x, y));
    return pixels;
}

// On the test clock from the start, reading the generated game content from its folder.
struct GameFolder {
    GameFolder() : entered(getcwd(start, sizeof start) && chdir(GG_GAME_DIR) == 0) { useTestClock(1000, 1); }
    // The clock is restored even when the folder was not entered. Failing to get back aborts the
    // whole run, because later tests would otherwise work in the wrong folder.
    ~GameFolder() {
        useSystemClock();
        if (entered && chdir(start) != 0)
            std::abort();
    }
    // Must stay declared before entered: members are initialised in this order, and the
    // initialiser of entered writes the old folder here. The other way round, the empty braces
    // would wipe that path and the destructor could not return.
    char start[4096] = {};
    bool entered;
};

// The imp on a board screen built from the generated game content, on the test clock and a seeded
// generator.
class Imp : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        ASSERT_TRUE(folder.entered);
        seedGameRand(7);
        app.settings().muteImp = 0;
        // A neutral spot in the middle of the board: no hover help, no bubble and no part of the
        // imp reacts there, so tests also use it as the place the pointer leaves to.
        mousePosition = {400, 300};
        loadSharedGameImages(app.sharedGameImages());
        game = std::make_unique<HookGame>(app);
        imp = std::make_unique<RecordingImp>(*game, game->chance);
    }
    void TearDown() override {
        // The imp was built on a reference to the game, so he goes first, and the shared images
        // are freed only when neither is left to use them.
        imp.reset();
        game.reset();
        freeSharedGameImages(app.sharedGameImages());
        app.settings().muteImp = 0;
    }

    void frame(const float seconds = 0.02f) {
        // Each frame starts with an empty list of dirty rectangles, so it holds only what this
        // update and this drawing add.
        game->dirtyRects.clear();
        imp->update(seconds);
        imp->drawScene();
    }

    // Through the arrival and the greeting: the imp stands idle.
    void bringIn() {
        imp->appear();
        // The limit keeps a stuck imp from hanging the test. At one row per frame the slide takes
        // 302 frames and the greeting ends within 80 more, so 400 is enough.
        for (int i = 0; i < 400 && imp->behaviour != ImpBehaviour::Idle; ++i)
            frame();
        // A failed assertion here returns from this helper only; the calling test is marked as
        // failed but runs on.
        ASSERT_EQ(imp->behaviour, ImpBehaviour::Idle);
        ASSERT_EQ(imp->pose, ImpPose::Composite);
        // Drops the sounds and callbacks of the arrival, so the test that follows sees only what
        // it caused itself.
        imp->sounds.clear();
        game->hooks.clear();
    }

    Surface& scene() { return *game->scene->surface; }

    // Declared first so that the folder is entered and the test clock is running before the
    // display and the app are built, and both are undone after those are gone.
    GameFolder folder;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    std::unique_ptr<HookGame> game;
    std::unique_ptr<RecordingImp> imp;
};

TEST_F(Imp, ArrivalStepsOneRowPerUpdateOnceEnoughTimeGatheredThenGreetsAndCallsBack) {
    imp->appear();
    EXPECT_TRUE(imp->played(ImpSound::Appear));
    EXPECT_EQ(imp->presence, ImpPresence::Appearing);
    // The first 0.004 s is too little to move him, the second brings the total to 0.008 s and
    // moves one row. A whole second in one update still moves a single row, so a slow frame does
    // not make him jump.
    const struct {
        float seconds;
        int step;
    } updates[] = {{0.004f, 0}, {0.004f, 1}, {0.004f, 1}, {1.0f, 2}, {0.005f, 3}};
    for (const auto& update : updates) {
        frame(update.seconds);
        EXPECT_EQ(imp->slideStep(), update.step) << "after " << update.seconds << " s";
    }
    // Three rows are done, so 298 more updates reach row 301, the last one at which he still
    // counts as appearing. The next update ends the slide and starts the greeting.
    for (int i = 0; i < 298; ++i)
        frame(0.005f);
    EXPECT_EQ(imp->slideStep(), 301);
    EXPECT_EQ(imp->presence, ImpPresence::Appearing);
    frame(0.005f);
    EXPECT_EQ(imp->presence, ImpPresence::Present);
    EXPECT_EQ(imp->behaviour, ImpBehaviour::Hello);
    EXPECT_EQ(imp->pose, ImpPose::Hello);
    // Arrival is reported when the greeting is over, not when the slide ends.
    EXPECT_TRUE(game->hooks.empty());
    for (int i = 0; i < 80; ++i)
        frame(0.02f);
    EXPECT_EQ(game->hooks, std::vector<std::string>{"arrived"});
    EXPECT_EQ(imp->behaviour, ImpBehaviour::Idle);
    EXPECT_EQ(imp->pose, ImpPose::Composite);
}

TEST_F(Imp, ABubbleClosingOverAPoseLeavesThePoseWhole) {
    bringIn();
    const Rect underBubble = makeRect(37, 438, 175, 154);
    // The pose has to outlast the bubble: it holds for 10 s, while the bubble closes after 0.5 s
    // and is waited for at most 40 frames, or 0.8 s.
    imp->setAnimation(ChannelPoseJoy, 10.0f);
    frame();
    const std::vector<uint32_t> poseAlone = pixelsOf(scene(), underBubble);
    imp->say(30, 0.5f);
    frame();
    ASSERT_TRUE(imp->isBubbleDrawn());
    // Shows that the bubble really covers part of this area; without it the final comparison could
    // pass with nothing drawn.
    EXPECT_NE(pixelsOf(scene(), underBubble), poseAlone);
    for (int i = 0; i < 40 && imp->isBubbleDrawn(); ++i)
        frame();
    ASSERT_FALSE(imp->isBubbleDrawn());
    ASSERT_EQ(imp->pose, ImpPose::Joy);
    EXPECT_EQ(pixelsOf(scene(), underBubble), poseAlone);
}

TEST_F(Imp, SayingOverAShownBubbleShowsTheNewText) {
    const Rect bubble = makeRect(37, 438, 262, 156);
    bringIn();
    imp->say(26, UntilClosed);
    frame();
    const std::vector<uint32_t> fresh = pixelsOf(scene(), bubble);
    imp->resetToIdle();
    frame();
    imp->say(24, UntilClosed);
    frame();
    // The two messages must look different, or the comparison below would prove nothing. Message
    // 26 is then said straight over 24 with no reset between, and any leftover of the old text
    // would differ from the fresh picture.
    ASSERT_NE(pixelsOf(scene(), bubble), fresh);
    imp->say(26, UntilClosed);
    frame();
    EXPECT_EQ(pixelsOf(scene(), bubble), fresh);
}

TEST_F(Imp, PendingMessagesGoToTheBubbleByTheirNumber) {
    // With no bubble up, most numbers become the current message, while 80 and 110 open as pages
    // and turn page mode on. Over a shown bubble the number lands in currentPage without page
    // mode: 30 alone is a message, 30 over a bubble is page 30. The timeout follows the number, 3
    // s for 30 and 45 and no limit for the others here.
    const struct {
        TalkId pending;
        bool bubbleUp;
        float timeout;
        TalkId page; // NoPage: said as a message
        bool pageMode;
    } cases[] = {
        {NoMovesTalk, false, UntilClosed, NoPage, false},
        {NoMovesTalk, true, UntilClosed, NoMovesTalk, false},
        {80, false, UntilClosed, 80, true},
        {110, false, UntilClosed, 110, true},
        {72, false, UntilClosed, NoPage, false},
        {6665, false, UntilClosed, NoPage, false},
        {5, false, UntilClosed, NoPage, false},
        {201, false, UntilClosed, NoPage, false},
        {30, false, 3.0f, NoPage, false},
        {30, true, 3.0f, 30, false},
        {45, false, 3.0f, NoPage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.pending) + (c.bubbleUp ? " over a bubble" : ""));
        bringIn();
        if (c.bubbleUp) {
            imp->say(29, 3.0f);
            frame();
        }
        imp->pendingTalk = c.pending;
        frame();
        frame();
        EXPECT_EQ(imp->behaviour, ImpBehaviour::Talking);
        EXPECT_TRUE(imp->isBubbleDrawn());
        EXPECT_EQ(imp->bubbleTimeout(), c.timeout);
        EXPECT_EQ(imp->pendingTalk, NoTalk);
        EXPECT_EQ(imp->isPageShowing(), c.pageMode);
        if (c.page != NoPage)
            EXPECT_EQ(imp->currentPage, c.page);
        else
            EXPECT_EQ(imp->currentTalk, c.pending);
        imp->resetToIdle();
        // Page mode is ended as well, so that a case such as 80 cannot answer the isPageShowing
        // check of the next one.
        imp->endPageMode();
        frame();
    }
}

TEST_F(Imp, MessagesWithTheirOwnVoiceSpeakIt) {
    // Message 24 speaks the number still to go, so 3 gives Three and 1 gives One. The other two
    // have a fixed voice, and their zero is only a filler.
    const struct {
        TalkId pending;
        int toGo;
        ImpSound voice;
    } cases[] = {{24, 3, ImpSound::Three},
                 {24, 1, ImpSound::One},
                 {24, 5, ImpSound::Five},
                 {25, 0, ImpSound::YoureDoing},
                 {NoMovesTalk, 0, ImpSound::Stuck}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        bringIn();
        // Set before the frame that takes up the pending message, since the voice is chosen from
        // it then.
        imp->talkNumbers.requirementsToGo = c.toGo;
        imp->pendingTalk = c.pending;
        frame();
        frame();
        EXPECT_TRUE(imp->played(c.voice));
        imp->resetToIdle();
        frame();
    }
}

TEST_F(Imp, HoverHelpExplainsEachAreaInsideItsOpenBounds) {
    // Points come in pairs just inside and just outside an edge: x = 507 explains 76 and x = 506
    // nothing. Some areas are not plain rectangles: 71 reaches x = 294 at y = 137 but ends at 235
    // at y = 139.
    const struct {
        int x, y;
        TalkId message; // NoTalk: nothing
    } cases[] = {
        {507, 64, 76},  {713, 137, 76},     {506, 100, NoTalk}, {600, 138, NoTalk}, {737, 95, 75},
        {781, 555, 75}, {782, 300, NoTalk}, {514, 459, 73},     {597, 574, 73},     {598, 500, NoTalk},
        {606, 458, 74}, {688, 573, 74},     {631, 353, 72},     {707, 429, 72},     {708, 400, NoTalk},
        {669, 240, 77}, {715, 265, 77},     {632, 203, 77},     {606, 158, 77},     {606, 203, NoTalk},
        {18, 16, 71},   {17, 16, NoTalk},   {294, 137, 71},     {235, 139, 71},     {236, 139, NoTalk},
        {174, 222, 71}, {155, 268, 71},     {155, 269, NoTalk}, {30, 138, NoTalk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        bringIn();
        imp->hoverFlags = 1;
        mousePosition = {c.x, c.y};
        // Sixteen frames of 0.1 s make 1.6 s, just over the time the pointer must rest before help
        // appears.
        for (int i = 0; i < 16; ++i)
            frame(0.1f);
        EXPECT_EQ(imp->currentTalk, c.message);
        imp->handleEvent(motionTo(400, 300));
        mousePosition = {400, 300};
        frame();
        EXPECT_FALSE(imp->isBubbleWanted()) << "leaving the area closes its help";
        imp->hoverFlags = 0;
    }
}

TEST_F(Imp, LeavingAnAreaIsSeenAtTheMotionThatLeavesIt) {
    bringIn();
    imp->hoverFlags = 1;
    mousePosition = {760, 300};
    for (int i = 0; i < 16; ++i)
        frame(0.1f);
    ASSERT_EQ(imp->currentTalk, 75);
    // The pointer position still names the potion while the motion that jumps away is handled.
    imp->handleEvent(motionTo(300, 300));
    // Checked without a frame in between, so the closing has to happen while the event is handled,
    // using the position in the event.
    EXPECT_FALSE(imp->isBubbleWanted());
}

TEST_F(Imp, HoverHelpWaitsItsTimeAndShowsOnlyOnceUntilThePointerLeaves) {
    bringIn();
    // This bubble lasts 3 s, so it is still up after the 1.4 s of hovering, and the check sees
    // help that has not replaced it yet.
    imp->say(30, 3.0f);
    frame();
    imp->hoverFlags = 1;
    mousePosition = {760, 300};
    for (int i = 0; i < 14; ++i)
        frame(0.1f);
    EXPECT_EQ(imp->currentTalk, 30) << "1.4 s is not yet long enough";
    mousePosition = {400, 300};
    imp->handleEvent(motionTo(400, 300));
    frame();
    EXPECT_FALSE(imp->isBubbleWanted()) << "leaving still closes what he said";

    mousePosition = {760, 300};
    for (int i = 0; i < 16; ++i)
        frame(0.1f);
    ASSERT_EQ(imp->currentTalk, 75);
    imp->resetToIdle();
    frame();
    mousePosition = {560, 500}; // the Swap spell, the potion's bit still set
    // Three seconds is about twice the usual wait, so silence here comes from the once-only rule
    // and not from too little time.
    for (int i = 0; i < 30; ++i)
        frame(0.1f);
    EXPECT_EQ(imp->currentTalk, NoTalk) << "no second help before the pointer has left";

    game->tile = ItemInfo::FrozenTile;
    imp->handleEvent(motionTo(560, 500));
    mousePosition = {400, 300};
    imp->handleEvent(motionTo(400, 300));
    for (int i = 0; i < 16; ++i)
        frame(0.1f);
    EXPECT_EQ(imp->currentTalk, 6668) << "a special tile is explained by its kind";
}

TEST_F(Imp, ClicksCloseTimedBubblesOnlyAndPokeHimWhenNoneShows) {
    // A timed bubble closes on a click on him or on the bubble, but not on one elsewhere, and an
    // untimed one ignores both. The click that closes a bubble does not poke him as well. With no
    // bubble, x = 60 pokes him and x = 131 already misses.
    const struct {
        TalkId message; // NoTalk: no bubble
        float duration;
        int x, y;
        bool stillUp;
        bool poked;
    } cases[] = {
        {30, 3.0f, 60, 400, false, false},        {30, 3.0f, 200, 500, false, false},
        {30, 3.0f, 400, 300, true, false},        {72, UntilClosed, 60, 400, true, false},
        {72, UntilClosed, 200, 500, true, false}, {NoTalk, 0.0f, 60, 400, false, true},
        {NoTalk, 0.0f, 131, 400, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + " clicked at " + std::to_string(c.x) + ", " +
                     std::to_string(c.y));
        bringIn();
        if (c.message != NoTalk) {
            imp->say(c.message, c.duration);
            frame();
        }
        mousePosition = {c.x, c.y};
        imp->handleEvent(leftRelease());
        frame();
        frame();
        // A poke puts up a bubble of its own, so one is wanted in that case too. The reply is
        // drawn by chance from 45 to 70, which is why a range is checked.
        EXPECT_EQ(imp->isBubbleWanted(), c.stillUp || c.poked);
        if (c.poked) {
            EXPECT_TRUE(imp->currentTalk >= 45 && imp->currentTalk <= 70) << imp->currentTalk;
            EXPECT_EQ(imp->bubbleTimeout(), 3.0f);
        }
        imp->resetToIdle();
        frame();
    }
}

TEST_F(Imp, QueuedTipsShowNewestFirstEachAfterThePageBeforeIsDone) {
    bringIn();
    imp->queueTip(99);
    EXPECT_EQ(imp->queuedTipCount(), 1);
    frame();
    frame();
    ASSERT_EQ(imp->currentPage, 99);
    EXPECT_TRUE(imp->played(ImpSound::TipArrives));
    imp->queueTip(101);
    imp->queueTip(103);
    // Page 99 has left the queue on being shown, so only the two new tips count.
    EXPECT_EQ(imp->queuedTipCount(), 2);
    std::vector<TalkId> shown;
    // Each tip here has two pages, and the queue gives up its newest first: 99 and 100 finish,
    // then 103 and 104, then 101 and 102. The last page of each hands back action 9, hence three
    // of them. A page is noted only when it changes, and the limit of 12 presses stops a page that
    // will not turn.
    for (int press = 0; press < 12 && imp->isPageShowing(); ++press) {
        if (shown.empty() || shown.back() != imp->currentPage)
            shown.push_back(imp->currentPage);
        mousePosition = {150, 575};
        imp->handleEvent(leftRelease());
        frame();
        frame();
    }
    EXPECT_EQ(shown, (std::vector<TalkId>{99, 100, 103, 104, 101, 102}));
    EXPECT_EQ(game->hooks, (std::vector<std::string>{"action 9", "action 9", "action 9"}));
    EXPECT_EQ(imp->queuedTipCount(), 0);
}

TEST_F(Imp, PageButtonsFinishTheirPageOrTurnToTheNext) {
    // Yes/No pages have two buttons, at x = 120 and x = 200, and a release between them at 170
    // does nothing. Other pages have one button around 150, 575. Some turn to their next page
    // themselves, as 94 does to 97; others hand back an action and leave no page set. Pages 81 and
    // 83 stay put when pressed.
    const struct {
        TalkId page;
        int x, y; // where the release is
        std::vector<std::string> hooks;
        TalkId next;
        BubbleButton nextButton;
        bool bubbleStays, pageModeStays;
    } cases[] = {
        {78, 120, 570, {"action 0"}, NoPage, BubbleButton::None, false, true},
        {78, 200, 570, {"action 5"}, NoPage, BubbleButton::None, false, true},
        {87, 120, 570, {"action 2"}, NoPage, BubbleButton::None, true, true},
        {87, 200, 570, {"action 13"}, NoPage, BubbleButton::None, true, true},
        {87, 170, 570, {}, 87, BubbleButton::YesNo, true, true},
        {79, 150, 575, {"action 3"}, NoPage, BubbleButton::None, true, true},
        {80, 150, 575, {"action 4"}, NoPage, BubbleButton::None, true, true},
        {89, 150, 575, {"action 6"}, 91, BubbleButton::Continue, true, true},
        {91, 150, 575, {"action 7"}, NoPage, BubbleButton::None, true, true},
        {94, 150, 575, {}, 97, BubbleButton::Start, true, true},
        {97, 150, 575, {"action 8"}, NoPage, BubbleButton::None, false, true},
        {105, 150, 575, {}, 106, BubbleButton::Continue, true, true},
        {111, 150, 575, {}, 125, BubbleButton::Resume, true, true},
        {100, 150, 575, {"action 9"}, NoPage, BubbleButton::None, false, false},
        {114, 150, 575, {"action 9"}, NoPage, BubbleButton::None, true, false},
        {120, 150, 575, {"action 10"}, NoPage, BubbleButton::None, true, true},
        {122, 150, 575, {"action 12"}, NoPage, BubbleButton::None, true, true},
        {81, 150, 575, {}, 81, BubbleButton::Continue, true, true},
        {83, 150, 575, {}, 83, BubbleButton::Continue, true, true},
        {100, 150, 460, {}, 100, BubbleButton::Continue, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " at " + std::to_string(c.x));
        bringIn();
        imp->showTutorialPage(c.page, UntilClosed);
        frame();
        imp->sounds.clear();
        mousePosition = {c.x, c.y};
        imp->handleEvent(leftRelease());
        // All of this is read before another frame runs, so the release must take effect at once.
        EXPECT_EQ(game->hooks, c.hooks);
        EXPECT_EQ(imp->currentPage, c.next);
        EXPECT_EQ(imp->bubbleButton, c.nextButton);
        EXPECT_EQ(imp->isBubbleWanted(), c.bubbleStays);
        EXPECT_EQ(imp->isPageShowing(), c.pageModeStays);
        // Only presses on the single button are checked for the click, which must come before any
        // other sound. Page 81 clicks although it does not turn; 83 is left out.
        if (c.x == 150 && c.y == 575 && c.page != 83) {
            EXPECT_EQ(imp->sounds.front(), ImpSound::Click);
        }
        imp->resetToIdle();
        imp->endPageMode();
        frame();
    }
}

TEST_F(Imp, ButtonsLightOnlyWhileShown) {
    bringIn();
    imp->showTutorialPage(80, UntilClosed);
    frame();
    imp->sounds.clear();
    imp->handleEvent(motionTo(150, 575));
    mousePosition = {150, 575};
    EXPECT_TRUE(imp->isButtonHighlighted());
    EXPECT_TRUE(imp->played(ImpSound::ButtonHover));

    imp->resetToIdle();
    imp->endPageMode();
    frame();
    mousePosition = {400, 300};
    imp->handleEvent(motionTo(400, 300));
    imp->say(29, UntilClosed);
    frame();
    imp->showTip(26, BubbleButton::None); // a message standing as the page
    frame();
    imp->sounds.clear();
    mousePosition = {150, 575};
    imp->handleEvent(motionTo(150, 575));
    // A full second with the pointer resting where a button would be, so neither the motion nor
    // the later updates may light one.
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_FALSE(imp->isButtonHighlighted());
    EXPECT_FALSE(imp->played(ImpSound::ButtonHover));
}

TEST_F(Imp, TheStartBubbleHidesTheSkipScroll) {
    const Rect scroll = makeRect(26, 237, 103, 54);
    // Taken before he arrives. Matching it again at the end also shows that he himself leaves
    // nothing in this area.
    const std::vector<uint32_t> plain = pixelsOf(scene(), scroll);
    bringIn();
    imp->showTutorialPage(79, UntilClosed);
    frame();
    EXPECT_TRUE(imp->skipScrollShown);
    EXPECT_NE(pixelsOf(scene(), scroll), plain);
    imp->showStartBubble();
    // The flag drops at once, but the pixels are restored only by the next frame, so they are
    // compared after it.
    EXPECT_FALSE(imp->skipScrollShown);
    frame();
    EXPECT_EQ(pixelsOf(scene(), scroll), plain);
}

TEST_F(Imp, ANewImpStartsWithNothingOfTheLastBoardScreen) {
    imp->queueTip(99);
    imp->queueTip(101);
    imp->orbHintPending = true;
    // Built on the same game while the first imp still exists, which shows that tips and hints
    // belong to each imp and are not shared through the game.
    RecordingImp fresh(*game, game->chance);
    EXPECT_EQ(fresh.queuedTipCount(), 0);
    EXPECT_FALSE(fresh.skipScrollShown);
    EXPECT_FALSE(fresh.orbHintPending);
    EXPECT_EQ(imp->queuedTipCount(), 2) << "the imp before keeps his own";
}

TEST_F(Imp, HisMouthStaysStillOnTheTurnedHead) {
    bringIn();
    imp->standReady(false);
    frame();
    ASSERT_EQ(imp->shownChannel(ChannelHeadTurned), ChannelHeadTurned);
    imp->say(29, UntilClosed);
    for (int i = 0; i < 100; ++i) {
        frame();
        // shownChannel gives -1 for a channel that is not drawn. The check runs for 100 frames, or
        // 2 s, because the mouth moves on and off during speech and a single look could miss it.
        ASSERT_EQ(imp->shownChannel(ChannelMouth), -1);
    }
    imp->resetToIdle();
    imp->sayStart(); // rests the head: now he talks
    for (int i = 0; i < 30 && imp->shownChannel(ChannelMouth) < 0; ++i)
        frame();
    EXPECT_EQ(imp->shownChannel(ChannelMouth), ChannelMouth);
}

// A replay hands the imp the same chance: he fidgets, cheers and answers alike, and the shared generator
// is left alone.
TEST_F(Imp, DrawsHisChancesOnlyFromTheSourceHeIsHanded) {
    std::vector<ImpSound> heard[2];
    int drawn[2] = {};
    for (int run = 0; run < 2; ++run) {
        // The source given to the imp refers to this variable, so he must not be updated once this
        // round is over. Both rounds start from the same state, and the first draw is (12345 *
        // 1103 + 12345) & 0x7fff = 30160.
        int32_t state = 12345;
        int& draws = drawn[run];
        imp = std::make_unique<RecordingImp>(*game, [&state, &draws] {
            ++draws;
            state = (state * 1103 + 12345) & 0x7fff;
            return state;
        });
        seedGameRand(5);
        bringIn();
        imp->reactBigChain();
        for (int i = 0; i < 200; ++i)
            frame();
        imp->pickPokeReply();
        frame();
        heard[run] = imp->sounds;
        // After seeding with 5, this is the first number of that sequence only if nobody drew from
        // the shared generator meanwhile. Seeding again and drawing once gives the number to
        // compare with.
        const int32_t shared = gameRand();
        seedGameRand(5);
        EXPECT_EQ(shared, gameRand()) << "the shared generator was not drawn from";
    }
    EXPECT_GT(drawn[0], 0);
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_EQ(heard[0], heard[1]);
}

TEST_F(Imp, MutingSilencesVoicesOnlyAndDrawsTheSameRandomNumbers) {
    using Action = void (*)(GgChortleObj&);
    const struct {
        const char* name;
        Action action;
    } cases[] = {
        {"greet", [](GgChortleObj& i) { i.greet(); }},
        {"promotion", [](GgChortleObj& i) { i.sayPromotionComment(); }},
        {"say 19", [](GgChortleObj& i) { i.say(19, 3.0f); }},
        {"medium chain", [](GgChortleObj& i) { i.reactMediumChain(); }},
        {"big chain", [](GgChortleObj& i) { i.reactBigChain(); }},
        {"poke", [](GgChortleObj& i) { i.pickPokeReply(); }},
        {"level lost", [](GgChortleObj& i) { i.sayLevelLost(false); }},
        {"tip", [](GgChortleObj& i) { i.queueTip(99); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t next[2] = {};
        std::vector<ImpSound> plain[2];
        bool voiced[2] = {};
        for (const uint8_t muted : {0, 1}) {
            bringIn();
            app.settings().muteImp = muted;
            seedGameRand(99);
            c.action(*imp);
            // The number that follows the action shows how many were drawn during it: if muting
            // skipped a draw, the two rounds would part here.
            next[muted] = gameRand();
            frame();
            voiced[muted] = imp->playedAnyVoice();
            for (const ImpSound sound : imp->sounds)
                if (static_cast<int>(sound) >= ImpVoiceCount)
                    plain[muted].push_back(sound);
            app.settings().muteImp = 0;
            imp->resetToIdle();
            imp->endPageMode();
            // Tips left waiting would otherwise come up in the next round and add their sounds to
            // it.
            imp->pendingTips.clear();
            frame();
        }
        EXPECT_EQ(next[0], next[1]) << "the same numbers are drawn";
        EXPECT_TRUE(voiced[0]);
        EXPECT_FALSE(voiced[1]);
        EXPECT_EQ(plain[0], plain[1]) << "the plain sounds still play";
    }
}

GgChortleObj* chortleOf(const GgMatch& match) {
    return match.objectAs<GgChortleObj>(SlotImp);
}

// Lets the match build its own imp through buildChortle, so he is reached through the match and
// not through the fixture. Tutorial actions are only noted, and the match does not act on them.
class MatchWithImp : public GgMatch {
  public:
    explicit MatchWithImp(ScreenHost& host) : GgMatch(host, false, buildChortle) {}
    void onTutorialAction(const int code) override { actions.push_back(code); }
    std::vector<int> actions;
};

// Where the board reaches into the imp's corner, what the board drew stays through every pose, slide and
// bubble of his, before and after the board draws there again.
TEST_F(Imp, EveryPoseOverADealtBoardLeavesTheBoardAsItDrewIt) {
    MatchWithImp match(app);
    GgChortleObj& chortle = *chortleOf(match);
    for (const char* const stem : {"data\\comp\\eye", "data\\comp\\feather", "data\\comp\\jade"})
        ASSERT_TRUE(match.addComponentKind(stem, nullptr, 10));
    match.buildGlowImages();
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = match.board.model.at(row, col);
            cell.kind = TileKind::Component;
            // Cells next to each other get different kinds and alternate between blue and plain:
            // row 0, column 9 has type 0 and is blue.
            cell.type = static_cast<uint8_t>((row + col) % 3);
            cell.flags = (row + col) % 2 ? Blue : 0;
        }
    Surface& s = *match.scene->surface;
    const Rect corner = makeRect(8, 286, 291, 314);
    // The board's pixels are found by comparing the corner before and after the board is drawn.
    // Only places whose colour changed are followed, and the count below makes sure there are
    // enough of them to mean something.
    const std::vector<uint32_t> dark = pixelsOf(s, corner);
    match.redrawBoard();
    std::vector<uint32_t> drawn = pixelsOf(s, corner);
    std::vector<size_t> board;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] != dark[i])
            board.push_back(i);
    ASSERT_GT(board.size(), 2000u) << "the board's left corner lies in the imp's";

    int frames = 0;
    // Runs frames and compares the board's pixels after each one. It refers to drawn and does not
    // copy it, so taking a new picture later changes what the following runs expect. A failed
    // assertion leaves this function only.
    const auto run = [&](const int count, const std::string& what) {
        for (int i = 0; i < count; ++i, ++frames) {
            match.dirtyRects.clear();
            chortle.update(0.02f);
            chortle.drawScene();
            // The glow line of a slide lights its eight rows in passing.
            const bool sliding = chortle.presence == ImpPresence::Appearing ||
                                 chortle.pose == ImpPose::Rising || chortle.pose == ImpPose::Sinking;
            const int step = chortle.slideStep();
            // The line climbs from 592 while he appears or rises and moves down from 293 while he
            // sinks. At step 100 the eight skipped rows start at 492 or at 393. From step 292 on,
            // no row is skipped.
            const int glowTop = chortle.pose == ImpPose::Sinking ? 292 + step + 1 : 592 - step;
            const std::vector<uint32_t> now = pixelsOf(s, corner);
            for (const size_t at : board) {
                const int y = corner.y + static_cast<int>(at) / corner.w;
                if (sliding && step < 292 && y >= glowTop && y < glowTop + 8)
                    continue;
                ASSERT_EQ(now[at], drawn[at])
                    << what << ", frame " << i << " at " << corner.x + at % corner.w << ", " << y;
            }
        }
    };
    chortle.appear();
    run(400, "arrival and greeting");
    ASSERT_EQ(chortle.behaviour, ImpBehaviour::Idle);
    const auto everyChannel = [&] {
        for (int channel = 0; channel < ImpChannelCount; ++channel) {
            // The waving hand belongs to the hello pose, so that pose is started first and lasts
            // longer than the hand's 0.3 s.
            if (channel == ChannelWavingHand)
                chortle.setAnimation(ChannelPoseHello, 0.6f);
            chortle.setAnimation(channel, 0.3f);
            run(40, "channel " + std::to_string(channel));
        }
    };
    everyChannel();
    // A chain through the corner lights its cells: the board draws them again under the imp.
    for (const CellPos cell : {CellPos{0, 9}, CellPos{1, 9}, CellPos{0, 8}}) {
        match.board.model.at(cell.row, cell.col).flags |= InChain;
        // redrawCell takes the column first, while the model's at() takes the row first.
        match.redrawCell(cell.col, cell.row, true);
    }
    // The lit cells are now what the board drew, so the expected picture is taken again before he
    // moves over them.
    drawn = pixelsOf(s, corner);
    everyChannel();
    chortle.say(30, 0.5f);
    run(50, "a bubble opening and closing");
    chortle.sinkOutOfView();
    run(400, "sinking");
    chortle.riseIntoView();
    run(400, "rising");
    // Makes sure the runs really took place: the slides, greeting and bubble give 1250 frames, and
    // each channel adds 80 over its two passes.
    EXPECT_GT(frames, 2000);
}

TEST_F(Imp, EscTurnsThePageOnlyWhileTheMatchsImpShowsOne) {
    MatchWithImp match(app);
    ASSERT_NE(chortleOf(match), nullptr);
    Event escape;
    escape.type = KeyDown;
    escape.key.key = 0x1b;
    match.handleEvent(escape);
    EXPECT_TRUE(match.actions.empty());
    chortleOf(match)->showTutorialPage(80, UntilClosed);
    match.handleEvent(escape);
    // Esc does not act as the page's button: on page 80 the button hands back 4, while Esc hands
    // back 2 and then 8.
    EXPECT_EQ(match.actions, (std::vector<int>{2, 8}));
}

} // namespace

namespace {

// A folder with no game content in it, for the length of a test.
struct EmptyFolder {
    EmptyFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gg-imp-XXXXXX").string();
        // The steps depend on their order: the old folder is saved before it is left, and mkdtemp
        // fills in the pattern in place before it is entered. The path is copied afterwards, so it
        // holds the finished name.
        entered = getcwd(start, sizeof start) && mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
        path = pattern;
        useTestClock(1000, 1);
    }
    ~EmptyFolder() {
        useSystemClock();
        if (entered && chdir(start) != 0)
            std::abort();
        // The folder is left before it is removed, and errors go to a variable because a
        // destructor must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    char start[4096] = {};
    std::string path;
    bool entered = false;
};

TEST(ImpWithoutContent, DrawsNothingMissingPlaysNothingAndGoesOnWorking) {
    EmptyFolder folder;
    ASSERT_TRUE(folder.entered);
    Display display;
    FrameDecorations decorations;
    App app{&display};
    loadSharedGameImages(app.sharedGameImages());
    {
        // The inner block ends the imp and the game before the shared images are freed below.
        HookGame game(app);
        RecordingImp imp(game, game.chance);
        imp.appear();
        for (int i = 0; i < 400 && imp.behaviour != ImpBehaviour::Idle; ++i) {
            imp.update(0.02f);
            imp.drawScene();
        }
        // Arrival is reported although no picture or sound could be loaded, so his progress
        // depends on time and not on content.
        EXPECT_EQ(game.hooks, std::vector<std::string>{"arrived"});
        imp.showTutorialPage(79, UntilClosed);
        imp.reactBigChain();
        imp.sinkOutOfView();
        for (int i = 0; i < 400 && imp.behaviour != ImpBehaviour::Hidden; ++i) {
            imp.update(0.02f);
            imp.drawScene();
        }
        EXPECT_EQ(imp.behaviour, ImpBehaviour::Hidden);
    }
    freeSharedGameImages(app.sharedGameImages());
}

} // namespace
