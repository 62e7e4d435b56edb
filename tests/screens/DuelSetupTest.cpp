// The duel set-up on SDL's dummy drivers and the test clock, in the game folder (its pictures, fonts and
// sounds), with a stand-in window system of one or two mice: events through App::handleEvent, passes of
// App::update and App::draw, the screens it hands over to recorded instead of built.
#include "../app/TestClockFromTheStart.h"
#include "../app/WindowPixels.h"
#include "ScreenTestKit.h"
#include "app/App.h"
#include "dialogs/GgDuelDialogs.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/PairPaws.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "platform/Platform.h"
#include "rules/DuelSetupRules.h"
#include "rules/Settings.h"
#include "screens/GgDuelSetup.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// Drives the duel set-up by pixel position, as a player would, and checks its choices, the stored
// profile and the hand-overs. open builds a set-up from the profile's stored duelSetup; click, key
// and moveTo feed it events, and pass updates and draws it. Leaving the screen writes the choices
// back, so tests read choices() while the set-up is shown and player().duelSetup once it has gone.
// frontEnd records the requests for the next screen, which the tests count and inspect.
constexpr uint8_t EscapeKey = 27;
// A resting place for the pointer that is on none of the buttons below; releasing here must act on
// nothing.
constexpr Point Elsewhere = {600, 300};
constexpr Point PlayButton = {590, 538}, MenuButton = {707, 567}, RulesButton = {470, 567};
constexpr Point StatsButton = {680, 466}, RandomButton = {520, 466}, InfoButton = {590, 170};
constexpr Point WhiteKindButton = {120, 163}, BlackKindButton = {290, 163};
constexpr Point WhiteLevelButton = {120, 233}, BlackLevelButton = {290, 233};
// The component rows keep their count steps in the same columns: x 161 raises a row's white count
// and x 253 lowers its black count.
constexpr Point WhiteMagicMinus = {82, 296}, WhiteMagicPlus = {161, 296};
constexpr Point BlackMagicMinus = {253, 296}, BlackMagicPlus = {331, 296};
constexpr Point SixthBox = {460, 342}, PairPawsBox = {525, 85};

// Rows count from 0 and lie 35 pixels apart: row 0 is at y 355 and row 5, the optional sixth
// component, at 530.
constexpr int rowY(const int row) {
    return 355 + 35 * row;
}
// Where the speed knob stands for speeds 0 to 4: speed 2 gives x 502 + 84 = 586. The x at which a
// dragged knob changes speed is a different matter and is pinned in the knob test.
constexpr Point knobAt(const int speed) {
    return {502 + 42 * speed, 412};
}

// Each mouse gets a device number of its own, 20 and then 21, so that two of them count as two
// devices.
platform::FakeRawInput miceOf(const int count) {
    platform::FakeRawInput fake;
    for (int i = 0; i < count; ++i)
        fake.mice.push_back({static_cast<platform::RawDevice>(20 + i), "mouse"});
    return fake;
}

// The helpers are public because the case tables hold lambdas that call them through a
// DuelSetupTest reference; a test's class, derived from this one, could not reach protected
// members that way.
class DuelSetupTest : public testing::Test {
  public:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        startApp(1);
    }
    void TearDown() override {
        app.reset();
        platform::useSystemRawInput();
    }
    // The App probes for mice as it is built: a stand-in window system with that many.
    void startApp(const int mice) {
        // The old App goes first: assigning the new one straight away would build it while the old
        // one still lived. Any set-up shown goes with it, so setup must not be used again before
        // the next open.
        app.reset();
        platform::useFakeRawInput(miceOf(mice));
        app = std::make_unique<App>(&display);
        // A fixed seed makes the random kinds the same on every run.
        seedGameRand(5);
        app->settings().profiles = {profileAt(1, 1, 1)};
        app->settings().currentProfile = 0;
        player().duelIntroShown = 1;
        // The pointer's position is a global that outlives the App, so one left on a button would
        // carry over into the next case.
        mousePosition = Elsewhere;
    }
    // Looked up anew at each call, since startApp replaces the App and its whole profile list; a
    // reference kept across it would dangle.
    Profile& player() { return app->settings().profiles[0]; }
    // Stores a plain pointer to the set-up the App now owns, then runs one pass so that it has
    // been updated and drawn before any input. Change the profile before calling this, as the
    // screen takes its choices from it when built.
    void open() {
        ASSERT_TRUE(app->changeScreen([this](ScreenHost& owner) {
            auto screen = std::make_unique<GgDuelSetup>(owner, frontEnd);
            setup = screen.get();
            return screen;
        }));
        pass();
    }
    // Compares addresses only, so it may be asked after the set-up is gone, when choices() and the
    // other calls through setup may not.
    bool stillShown() const { return app->currentScreen() == setup; }
    const DuelSetup& choices() const { return setup->choices(); }
    void pass() {
        app->update(0.02f);
        // The update may itself hand over to another screen, in which case the set-up is not
        // drawn.
        if (stillShown())
            app->draw();
    }
    void send(const Event& event) { (void)app->handleEvent(event); }
    void moveTo(const Point at) { send(motionEvent(at.x, at.y)); }
    void button(const EventType type) { send(leftButtonEvent(type)); }
    void click(const Point at) {
        moveTo(at);
        button(MouseButtonDown);
        // Either half of a click can end the screen. After a release on Play, for instance, no
        // pass follows, and the test sees the state right after the hand-over.
        if (stillShown())
            button(MouseButtonUp);
        if (stillShown())
            pass();
    }
    void clicks(const Point at, const int times) {
        for (int i = 0; i < times; ++i)
            click(at);
    }
    void key(const uint8_t code) { send(keyDownEvent(code)); }
    // The window's pixels of the sixth component's check box, with the cursor moved off it.
    std::vector<uint32_t> shownBox() {
        moveTo(Elsewhere);
        pass();
        std::vector<uint32_t> pixels;
        // 25 by 25 pixels around SixthBox, 625 in all, read from the window and not from the
        // drawing surface, so a tick that was painted but never presented does not count.
        for (int y = 327; y < 352; ++y)
            for (int x = 447; x < 472; ++x)
                pixels.push_back(shownInWindow(x, y));
        return pixels;
    }
    // Only the rows in play, five or six of them; the kind stored for a sixth row that is off is
    // left out, as it may equal another row's.
    std::vector<int32_t> activeKinds() const {
        return {choices().componentKinds, choices().componentKinds + activeDuelRows(choices())};
    }

    InGameFolder folder;
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    // Declared before the App, so it outlives the set-up, which is built with a reference to it.
    RequestRecorder frontEnd;
    std::unique_ptr<App> app;
    GgDuelSetup* setup = nullptr;
};

TEST_F(DuelSetupTest, TheFirstVisitOpensTheWelcomeAndMarksItShown) {
    player().duelIntroShown = 0;
    open();
    EXPECT_NE(dynamic_cast<GgFameDuelIntro*>(setup->modalFrame.get()), nullptr);
    // The mark is set as the welcome opens, not when it is closed, and is held in the lowest bit.
    EXPECT_EQ(player().duelIntroShown & 1, 1);
    // Esc reaches a dialog once it stands open.
    for (int i = 0; i < 20; ++i)
        pass();
    key(EscapeKey);
    // The welcome takes some passes to go away after Esc; the limit of 60 makes the test fail
    // instead of hanging if it never does.
    for (int i = 0; i < 60 && setup->modalFrame; ++i) {
        moveTo(Elsewhere);
        pass();
    }
    ASSERT_EQ(setup->modalFrame, nullptr) << "Esc closes the welcome, not the set-up";
    EXPECT_TRUE(frontEnd.requests.empty());
    // With the dialog gone the same key now reaches the set-up itself and asks for the next
    // screen.
    key(EscapeKey);
    ASSERT_EQ(frontEnd.requests.size(), 1u);
    open();
    EXPECT_EQ(setup->modalFrame, nullptr) << "a later visit opens nothing";
}

TEST_F(DuelSetupTest, TheKindsOnOfferHaveTheirSmallPictures) {
    struct Case {
        int stage, level, difficulty;
        int32_t highest;
    };
    // On the first difficulty the kinds on offer grow with stage and level, even within a stage:
    // level 4 of stage 4 adds kind 24. On the third, stage 2 already has them up to 38.
    for (const Case c :
         {Case{1, 2, 1, 4}, Case{1, 4, 1, 5}, Case{4, 3, 1, 23}, Case{4, 4, 1, 24}, Case{2, 1, 3, 38}}) {
        SCOPED_TRACE(testing::Message()
                     << "stage " << c.stage << " level " << c.level << " difficulty " << c.difficulty);
        player() = profileAt(c.stage, c.level, c.difficulty);
        player().duelIntroShown = 1;
        open();
        EXPECT_EQ(setup->highestKind(), c.highest);
        // Kinds count from 0, so a highest kind of 38 needs 39 pictures.
        EXPECT_EQ(setup->thumbnailCount(), c.highest + 1);
    }
}

// Each case spoils a good set-up in one way. The screen has to show valid choices at once, and
// after it goes the profile has to hold what sanitisedDuelSetup makes of the same spoilt values.
TEST_F(DuelSetupTest, AStoredSetUpIsMendedWhenTheScreenIsBuiltAndWrittenBackWhenItGoes) {
    struct Case {
        const char* what;
        std::function<void(DuelSetup&)> spoil;
    };
    const Case cases[] = {
        {"kinds past the offer", [](DuelSetup& s) { s.componentKinds[0] = 30, s.componentKinds[3] = 38; }},
        {"kinds alike", [](DuelSetup& s) { std::fill(s.componentKinds, s.componentKinds + 6, 2); }},
        {"a sixth row with no kind left", [](DuelSetup& s) { s.whiteCounts[5] = 20, s.blackCounts[5] = 20; }},
        {"counts and magic points off their ladders",
         [](DuelSetup& s) { s.whiteCounts[1] = 3, s.blackCounts[2] = 60, s.whiteMagicPoints = 130; }},
        {"a speed, players and levels outside their choices",
         [](DuelSetup& s) { s.moveSpeedIndex = 7, s.whiteKind = 3, s.blackIntelligence = -1; }},
        {"two mice stored where there is one", [](DuelSetup& s) { s.pairPawsOn = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().duelSetup = makeDuelSetup(false);
        c.spoil(player().duelSetup);
        // Worked out before the screen opens, because leaving it overwrites the spoilt values. The
        // 4 is the highest kind on offer at stage 1, level 1.
        const DuelSetup mended = sanitisedDuelSetup(player().duelSetup, 4);
        open();
        EXPECT_FALSE(sixthRowOn(choices()));
        const std::vector<int32_t> kinds = activeKinds();
        // Five rows share five kinds here, so distinct and permitted kinds can only be 0 to 4,
        // each used once.
        EXPECT_EQ(std::set<int32_t>(kinds.begin(), kinds.end()), (std::set<int32_t>{0, 1, 2, 3, 4}));
        // The spoilt count of 3 is off the steps of five and below the least count of 5 for a row
        // in play.
        EXPECT_EQ(choices().whiteCounts[1] % 5, 0);
        EXPECT_GE(choices().whiteCounts[1], 5);
        EXPECT_LE(choices().moveSpeedIndex, 4);
        EXPECT_LE(choices().whiteKind, 1);
        EXPECT_GE(choices().blackIntelligence, 0);
        EXPECT_FALSE(setup->pairPawsTicked());
        // The write-back happens as the screen goes, so the stored set-up is worth comparing only
        // after this.
        key(EscapeKey);
        ASSERT_FALSE(stillShown());
        const DuelSetup& stored = player().duelSetup;
        // Five kinds are compared but six counts: the sixth row is off, which its zero counts
        // express, and its kind then plays no part.
        EXPECT_EQ(std::vector<int32_t>(stored.componentKinds, stored.componentKinds + 5),
                  std::vector<int32_t>(mended.componentKinds, mended.componentKinds + 5));
        EXPECT_EQ(std::vector<int32_t>(stored.whiteCounts, stored.whiteCounts + 6),
                  std::vector<int32_t>(mended.whiteCounts, mended.whiteCounts + 6));
        EXPECT_EQ(stored.whiteMagicPoints, mended.whiteMagicPoints);
        EXPECT_EQ(stored.moveSpeedIndex, mended.moveSpeedIndex);
        EXPECT_EQ(stored.pairPawsOn, 0) << "without two mice the box is written back clear";
    }
}

// Magic points do not climb evenly: one press takes 50 to 75, three take it to 150, and the top is
// 600. Surplus presses at an end change nothing, so four presses down from 50 go 25, 0 and stay
// there. A row in play stops at 5, since a count of 0 belongs to a row that is off.
TEST_F(DuelSetupTest, StepButtonsClimbAndDescendTheLaddersAndStopAtTheirEnds) {
    struct Case {
        const char* what;
        Point at;
        int presses;
        std::function<int32_t(const DuelSetup&)> value;
        int32_t expected;
    };
    const auto whiteMagic = [](const DuelSetup& s) { return s.whiteMagicPoints; };
    const auto blackMagic = [](const DuelSetup& s) { return s.blackMagicPoints; };
    const Case cases[] = {
        {"white magic up from 50", WhiteMagicPlus, 3, whiteMagic, 150},
        {"white magic down from 50 stops at 0", WhiteMagicMinus, 4, whiteMagic, 0},
        {"black magic up to the top", BlackMagicPlus, 20, blackMagic, 600},
        {"black magic down", BlackMagicMinus, 1, blackMagic, 25},
        {"row 0 white count up past 50",
         {161, rowY(0)},
         6,
         [](const DuelSetup& s) { return s.whiteCounts[0]; },
         100},
        {"row 4 black count down to 5",
         {253, rowY(4)},
         9,
         [](const DuelSetup& s) { return s.blackCounts[4]; },
         5},
        {"the off sixth row's count stays",
         {161, rowY(5)},
         2,
         [](const DuelSetup& s) { return s.whiteCounts[5]; },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().duelSetup = makeDuelSetup(false);
        open();
        clicks(c.at, c.presses);
        EXPECT_EQ(c.value(choices()), c.expected);
        // Sends the set-up away now, so its write-back is done before the next round stores a
        // fresh one.
        key(EscapeKey);
    }
}

// The five standing rows use kinds 0 to 4, so the sixth can be turned on only where the offer
// reaches kind 5, which on the first stage happens at level 4.
TEST_F(DuelSetupTest, TheSixthComponentNeedsAKindLeftAndComesWithTwentyOfEach) {
    struct Case {
        const char* what;
        int stage, level;
        bool turnsOn;
    };
    const Case cases[] = {{"stage 1, level 2: five kinds for five rows", 1, 2, false},
                          {"stage 1, level 4: a sixth kind", 1, 4, true},
                          {"stage 2", 2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player() = profileAt(c.stage, c.level, 1);
        player().duelIntroShown = 1;
        open();
        // Taken before the click, as the reference both for the tick appearing and for the box
        // being empty again at the end.
        const std::vector<uint32_t> clear = shownBox();
        click(SixthBox);
        ASSERT_EQ(sixthRowOn(choices()), c.turnsOn);
        EXPECT_EQ(shownBox() != clear, c.turnsOn) << "the box shows its tick";
        if (!c.turnsOn)
            continue;
        EXPECT_EQ(choices().componentKinds[5], 5) << "the first unused kind after kind 0";
        EXPECT_EQ(choices().whiteCounts[5], 20);
        EXPECT_EQ(choices().blackCounts[5], 20);
        click({161, rowY(5)});
        EXPECT_EQ(choices().whiteCounts[5], 25) << "the sixth row's steps answer once it is on";
        click(SixthBox);
        EXPECT_FALSE(sixthRowOn(choices()));
        EXPECT_EQ(choices().blackCounts[5], 0);
        EXPECT_EQ(shownBox(), clear) << "and then its empty box again";
    }
}

// The arrows skip kinds that other rows use. With kinds 0 to 38 on offer, the next kind for row 0
// passes over 1 to 4 and lands on 5, and the previous one wraps from 0 to 38. On the first
// difficulty all five kinds are taken, so nothing can move.
TEST_F(DuelSetupTest, KindArrowsAndRandomKindsKeepTheRowsDistinctAndDoNothingWithoutAFreeKind) {
    struct Case {
        const char* what;
        int difficulty;
        Point at;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {"next kind with none free", 1, {218, rowY(0)}, {0, 1, 2, 3, 4}},
        {"previous kind with none free", 1, {195, rowY(2)}, {0, 1, 2, 3, 4}},
        {"random kinds with none free", 1, RandomButton, {0, 1, 2, 3, 4}},
        {"next kind", 2, {218, rowY(0)}, {5, 1, 2, 3, 4}},
        {"previous kind wraps to the last kind", 2, {195, rowY(0)}, {38, 1, 2, 3, 4}},
        {"the next kind beside the arrow's middle", 2, {207, rowY(3)}, {0, 1, 2, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player() = profileAt(1, 1, c.difficulty);
        player().duelIntroShown = 1;
        open();
        click(c.at);
        EXPECT_EQ(activeKinds(), c.kinds);
        key(EscapeKey);
    }
    player() = profileAt(1, 1, 2);
    player().duelIntroShown = 1;
    open();
    // Repeated, because a single draw could come out distinct by luck.
    for (int i = 0; i < 20; ++i) {
        click(RandomButton);
        const std::vector<int32_t> kinds = activeKinds();
        EXPECT_EQ(std::set<int32_t>(kinds.begin(), kinds.end()).size(), kinds.size());
    }
}

// Kind 0 is a human and 1 a computer; the fresh set-up has a human as white and a computer as
// black, both at level 0. The order of presses matters: white's level answers only after white has
// become a computer.
TEST_F(DuelSetupTest, PlayerButtonsSwapOnAReleaseInsideAndALevelOnlyForAComputer) {
    struct Case {
        const char* what;
        std::vector<Point> presses;
        int32_t whiteKind, blackKind, whiteLevel, blackLevel;
    };
    const Case cases[] = {
        {"nothing pressed", {}, 0, 1, 0, 0},
        {"white becomes a computer", {WhiteKindButton}, 1, 1, 0, 0},
        {"black becomes a human", {BlackKindButton}, 0, 0, 0, 0},
        {"a human's level does nothing", {WhiteLevelButton}, 0, 1, 0, 0},
        {"black's level", {BlackLevelButton}, 0, 1, 0, 1},
        {"white a computer, then its level", {WhiteKindButton, WhiteLevelButton}, 1, 1, 1, 0},
        {"black a human: its level is out of reach", {BlackKindButton, BlackLevelButton}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().duelSetup = makeDuelSetup(false);
        open();
        for (const Point at : c.presses)
            click(at);
        EXPECT_EQ(choices().whiteKind, c.whiteKind);
        EXPECT_EQ(choices().blackKind, c.blackKind);
        EXPECT_EQ(choices().whiteIntelligence, c.whiteLevel);
        EXPECT_EQ(choices().blackIntelligence, c.blackLevel);
        key(EscapeKey);
    }
    // A press alone only arms the button; the choice changes on the release, and only if the
    // pointer is still on it. A release elsewhere disarms it all the same.
    player().duelSetup = makeDuelSetup(false);
    open();
    moveTo(WhiteKindButton);
    button(MouseButtonDown);
    EXPECT_TRUE(setup->armed(GgDuelSetup::WhiteKind));
    moveTo(Elsewhere);
    button(MouseButtonUp);
    EXPECT_FALSE(setup->armed(GgDuelSetup::WhiteKind));
    EXPECT_EQ(choices().whiteKind, 0) << "released outside, nothing changes";
}

// cancelInput has to drop what is held, so that the release which still arrives later finds
// nothing armed: no hand-over, no dialog and no changed player.
TEST_F(DuelSetupTest, InputCancelledWhileHeldActsOnNothingWhenReleased) {
    struct Case {
        const char* what;
        Point at;
        GgDuelSetup::Button button;
    };
    const Case cases[] = {
        {"Play", PlayButton, GgDuelSetup::Play},
        {"Menu", MenuButton, GgDuelSetup::Menu},
        {"Stats", StatsButton, GgDuelSetup::Stats},
        {"white's kind", WhiteKindButton, GgDuelSetup::WhiteKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().duelSetup = makeDuelSetup(false);
        open();
        moveTo(c.at);
        button(MouseButtonDown);
        ASSERT_TRUE(setup->armed(c.button));
        setup->cancelInput();
        EXPECT_FALSE(setup->armed(c.button));
        button(MouseButtonUp);
        pass();
        EXPECT_TRUE(stillShown());
        EXPECT_TRUE(frontEnd.requests.empty());
        EXPECT_EQ(setup->modalFrame, nullptr);
        EXPECT_EQ(choices().whiteKind, 0);
    }
    // The same for the knob: once the drag is dropped, a motion to x 700, which would give speed 4
    // while dragging, leaves it at 2.
    open();
    moveTo(knobAt(2));
    button(MouseButtonDown);
    setup->cancelInput();
    EXPECT_FALSE(setup->knobDragged());
    moveTo({700, 412});
    EXPECT_EQ(choices().moveSpeedIndex, 2);
}

TEST_F(DuelSetupTest, TheKnobFollowsThePointerWhileDraggedOnly) {
    player().duelSetup = makeDuelSetup(false);
    open();
    ASSERT_EQ(choices().moveSpeedIndex, 2);
    moveTo(knobAt(2));
    button(MouseButtonDown);
    EXPECT_TRUE(setup->knobDragged());
    struct Step {
        int x;
        int32_t speed;
    };
    // The speed follows the pointer's x directly, not the distance dragged, and holds at 4 and 0
    // beyond the ends. The pairs pin the exact borders: 656 is still 4 and 655 is 3, 567 is 2 and
    // 566 is 1, 521 is 1 and 520 is 0. These do not lie halfway between the knob's places: halfway
    // between 502 and 544 would be 523.
    for (const Step step : {Step{700, 4}, Step{656, 4}, Step{655, 3}, Step{567, 2}, Step{566, 1},
                            Step{521, 1}, Step{520, 0}, Step{0, 0}}) {
        moveTo({step.x, 412});
        EXPECT_EQ(choices().moveSpeedIndex, step.speed) << "at x " << step.x;
    }
    button(MouseButtonUp);
    EXPECT_FALSE(setup->knobDragged());
    moveTo({700, 412});
    EXPECT_EQ(choices().moveSpeedIndex, 0) << "a motion after the release moves nothing";
}

// The tick and its use are separate: with two mice and a computer opponent the box stays ticked
// and is stored as 1, yet the duel is handed over without the pair of mice.
TEST_F(DuelSetupTest, TheTwoMiceBoxTicksOnlyWithTwoMiceAndTheDuelGetsThemOnlyForTwoHumans) {
    struct Case {
        const char* what;
        int mice;
        std::vector<Point> presses;
        bool ticked, duelPairPaws;
    };
    const Case cases[] = {
        {"one mouse: the box refuses", 1, {BlackKindButton, PairPawsBox}, false, false},
        {"two mice, two humans", 2, {BlackKindButton, PairPawsBox}, true, true},
        {"two mice, a human and a computer", 2, {PairPawsBox}, true, false},
        {"two mice, the box ticked and cleared",
         2,
         {BlackKindButton, PairPawsBox, PairPawsBox},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mice are counted only while an App is built, so each case needs a new one.
        startApp(c.mice);
        ASSERT_EQ(isPairPawsAvailable(), c.mice == 2);
        open();
        for (const Point at : c.presses)
            click(at);
        EXPECT_EQ(setup->pairPawsTicked(), c.ticked);
        // The recorder belongs to the fixture and keeps its requests when the App is replaced.
        frontEnd.requests.clear();
        click(PlayButton);
        ASSERT_EQ(frontEnd.requests.size(), 1u);
        EXPECT_EQ(frontEnd.requests[0].kind, Successor::Duel);
        EXPECT_EQ(frontEnd.requests[0].duel.pairPaws, c.duelPairPaws);
        EXPECT_EQ(player().duelSetup.pairPawsOn, c.ticked ? 1 : 0);
    }
}

// All three ways out write the choices back, but only Play carries a duel. One press each brings
// white magic from 50 to 75 and row 1's white count to 35, and both numbers must reach the profile
// and the duel alike.
TEST_F(DuelSetupTest, PlayHandsTheChosenDuelOverAndTheMenuButtonOrEscGoBack) {
    struct Case {
        const char* what;
        std::function<void(DuelSetupTest&)> act;
        Successor successor;
    };
    const Case cases[] = {
        {"Play", [](DuelSetupTest& t) { t.click(PlayButton); }, Successor::Duel},
        {"Menu", [](DuelSetupTest& t) { t.click(MenuButton); }, Successor::Menu},
        {"Esc", [](DuelSetupTest& t) { t.key(EscapeKey); }, Successor::Menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frontEnd.requests.clear();
        player().duelSetup = makeDuelSetup(false);
        open();
        click(WhiteMagicPlus);
        click(SixthBox); // no kind is left on the first level: it stays off
        click({161, rowY(1)});
        c.act(*this);
        ASSERT_EQ(frontEnd.requests.size(), 1u);
        EXPECT_EQ(frontEnd.requests[0].kind, c.successor);
        EXPECT_FALSE(stillShown());
        EXPECT_EQ(player().duelSetup.whiteMagicPoints, 75) << "the choices are written back";
        EXPECT_EQ(player().duelSetup.whiteCounts[1], 35);
        if (c.successor != Successor::Duel)
            continue;
        const DuelConfig& duel = frontEnd.requests[0].duel;
        EXPECT_EQ(duel.whiteMagic, 75);
        EXPECT_EQ(duel.blackKind, PlayerKind::Computer);
        EXPECT_EQ(duel.components[1].whiteCount, 35);
        EXPECT_EQ(duel.components[1].picture, "data\\comp\\feather.bmp");
        // The row that is off still has its place in the duel, with a count of 0.
        EXPECT_EQ(duel.components[5].whiteCount, 0);
        EXPECT_EQ(duel.reward, 0);
    }
}

// A refused request is still recorded but yields no screen. The set-up must then remain usable,
// with Play no longer armed, its steps answering and a further request possible, which makes two
// in all.
TEST_F(DuelSetupTest, WhenTheDuelCannotBeBuiltTheSetUpStaysAndAnswers) {
    frontEnd.refuse = true;
    open();
    click(PlayButton);
    ASSERT_EQ(frontEnd.requests.size(), 1u);
    ASSERT_TRUE(stillShown());
    EXPECT_FALSE(setup->armed(GgDuelSetup::Play));
    click(WhiteMagicPlus);
    EXPECT_EQ(choices().whiteMagicPoints, 75);
    click(MenuButton);
    EXPECT_EQ(frontEnd.requests.size(), 2u);
}

// Pressing twice without a release between arms two buttons at once. The release acts on the one
// under the pointer and ends the set-up, so its handler must stop there: going on to the other
// armed button would touch a destroyed screen or ask for a second one.
TEST_F(DuelSetupTest, AReleaseThatEndsTheScreenReadsNothingOfItAfterwards) {
    struct Case {
        const char* what;
        Point first, second, releasedAt;
        Successor successor;
    };
    const Case cases[] = {
        {"Menu armed too, released on Play", MenuButton, PlayButton, PlayButton, Successor::Duel},
        {"Play armed too, released on Menu", PlayButton, MenuButton, MenuButton, Successor::Menu},
        {"Rules armed too, released on Menu", RulesButton, MenuButton, MenuButton, Successor::Menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frontEnd.requests.clear();
        open();
        moveTo(c.first);
        button(MouseButtonDown);
        moveTo(c.second);
        button(MouseButtonDown);
        // Holds in all three cases, as Menu is pressed either first or second in each.
        EXPECT_TRUE(setup->armed(GgDuelSetup::Menu));
        moveTo(c.releasedAt);
        button(MouseButtonUp);
        ASSERT_EQ(frontEnd.requests.size(), 1u) << "one hand-over, and nothing after it";
        EXPECT_EQ(frontEnd.requests[0].kind, c.successor);
        EXPECT_FALSE(stillShown());
    }
}

TEST_F(DuelSetupTest, ButtonsOpenTheirDialogsOnAReleaseInside) {
    struct Case {
        const char* what;
        Point at;
        // A cast to the wrong dialog, or of no dialog, gives null and so false.
        std::function<bool(const ModalFrame*)> isIt;
    };
    const Case cases[] = {
        {"Stats", StatsButton, [](const ModalFrame* f) { return dynamic_cast<const GgFrameDuelStats*>(f); }},
        {"Click to learn more", InfoButton,
         [](const ModalFrame* f) { return dynamic_cast<const GgFramePairPaws*>(f); }},
        {"Rules", RulesButton, [](const ModalFrame* f) { return dynamic_cast<const GgFrameDuelHelp*>(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        moveTo(c.at);
        button(MouseButtonDown);
        moveTo(Elsewhere);
        button(MouseButtonUp);
        EXPECT_EQ(setup->modalFrame, nullptr) << "released outside";
        click(c.at);
        EXPECT_TRUE(c.isIt(setup->modalFrame.get()));
        EXPECT_TRUE(frontEnd.requests.empty());
    }
}

// Overwrites some pixels of the totals row with a marker colour, then changes a count so that the
// row is repainted. Each spot must get its old colour back both on the surface and in the window;
// a box one row short would leave the marker at y 580.
TEST_F(DuelSetupTest, TheTotalsRowIsRepaintedAndShownDownToItsLastPixelRow) {
    open();
    Surface* const screen = screenSurface();
    ASSERT_NE(screen, nullptr);
    // The totals row's box runs from row 550 to 580; its lowest rows hold only the panel's background.
    const std::vector<Point> spots = {{60, 552}, {60, 566}, {300, 575}, {60, 578}, {350, 580}};
    std::vector<uint32_t> painted;
    for (const Point spot : spots)
        painted.push_back(reinterpret_cast<uint32_t*>(screen->row(spot.y))[spot.x] & 0xffffff);
    for (const Point spot : spots)
        reinterpret_cast<uint32_t*>(screen->row(spot.y))[spot.x] = 0x123456;
    const Rect whole = makeRect(0, 0, 800, 600);
    presentRects(1, &whole);
    // Shows that the marker really reached the window; otherwise the last check could pass on
    // pixels that were never replaced.
    ASSERT_EQ(shownInWindow(60, 578), 0x123456u);
    click({161, rowY(0)});
    for (size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(testing::Message() << spots[i].x << "," << spots[i].y);
        EXPECT_EQ(reinterpret_cast<uint32_t*>(screen->row(spots[i].y))[spots[i].x] & 0xffffff, painted[i]);
        EXPECT_EQ(shownInWindow(spots[i].x, spots[i].y), painted[i]) << "and shown";
    }
}

} // namespace
