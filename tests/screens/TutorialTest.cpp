// The tutorial on SDL's dummy drivers and the test clock, in the game folder (its pictures, fonts and
// sounds): events through App::handleEvent, passes of App::update and App::draw, the level it starts
// recorded instead of built, or built by the game's own front end.
#include "../app/TestClockFromTheStart.h"
#include "ScreenTestKit.h"
#include "app/App.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "main/GameFrontEnd.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"
#include "screens/GgTutorial.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr uint8_t EscapeKey = 27;
constexpr Point OkButton = {720, 570};
constexpr Point CheckBox = {460, 570};
constexpr Point Elsewhere = {300, 300};

class TutorialTest : public testing::Test {
  protected:
    // The seed makes each run draw the same random sequence. The pointer position is not a member
    // of this fixture, so it is set here, away from both controls, and no earlier test's pointer
    // carries over.
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        seedGameRand(3);
        app.settings().profiles = {makeProfile("Rowan", true, false)};
        app.settings().currentProfile = 0;
        mousePosition = Elsewhere;
    }
    Profile& player() { return app.settings().profiles[0]; }
    // Shows a fresh tutorial in place of whatever the app had. The raw pointer is taken before the
    // app gets ownership. The flag is set first, so a test that later finds it cleared knows that
    // opening the tutorial did it. A failed assertion leaves only this helper, not the test that
    // called it.
    void open(FrontEnd& leadsTo) {
        leadsTo.setTutorialPending(true);
        ASSERT_TRUE(app.changeScreen([this, &leadsTo](ScreenHost& owner) {
            auto screen = std::make_unique<GgTutorial>(owner, leadsTo);
            tutorial = screen.get();
            return screen;
        }));
    }
    // Compares addresses only. Nothing resets tutorial when the app moves on, so this must hold
    // before the pointer is dereferenced.
    bool stillShown() const { return app.currentScreen() == tutorial; }
    // The update may replace the screen, and then nothing is drawn. Passing zero seconds draws
    // without moving time on.
    void pass(const float seconds = 0.02f) {
        app.update(seconds);
        if (stillShown())
            app.draw();
    }
    void send(const Event& event) { (void)app.handleEvent(event); }
    void moveTo(const Point at) { send(motionEvent(at.x, at.y)); }
    void button(const EventType type) { send(leftButtonEvent(type)); }
    // The button events are made from their type alone, so the place of a press is that of the
    // motion sent before it. The release is left out when the press already led to another screen.
    void click(const Point at) {
        moveTo(at);
        button(MouseButtonDown);
        if (stillShown())
            button(MouseButtonUp);
    }
    void key(const uint8_t code) { send(keyDownEvent(code)); }
    // The screen's pixels of the check box.
    std::vector<uint8_t> boxPixels() const {
        // Copies 30 rows of 40 pixels at four bytes each, 4800 bytes in all, so that a later
        // redraw cannot change a picture kept for comparison. Rows are found by the surface's
        // pitch, which may be wider than the visible pixels.
        std::vector<uint8_t> pixels;
        const Surface* const screen = screenSurface();
        for (int y = 555; y < 585; ++y) {
            const uint8_t* row = screen->pixels + static_cast<size_t>(y) * screen->pitch + 446 * 4;
            pixels.insert(pixels.end(), row, row + 40 * 4);
        }
        return pixels;
    }

    // Members are built from top to bottom and destroyed in reverse. The app is given the
    // display's address and its screens are given the front end, so both are declared before the
    // app and outlive it.
    InGameFolder folder;
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    RequestRecorder frontEnd;
    App app{&display, {{}, {}}};
    // Not owned; null until open() has run.
    GgTutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, BuildingItClearsThePendingTutorialAndThePanelsTakeTurns) {
    open(frontEnd);
    EXPECT_FALSE(frontEnd.tutorialPending());
    // Each turn is read before its pass, so the first value belongs to the newly built screen. Six
    // readings are enough to show the wrap from 3 back to 0.
    std::vector<int> turns;
    for (int i = 0; i < 6; ++i) {
        turns.push_back(tutorial->panelTurn());
        pass();
    }
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST_F(TutorialTest, OkOrEscStartsTheProfilesStoryLevel) {
    struct Case {
        const char* how;
        int stage, level, difficulty;
    };
    // Both ways of leaving are tried at 1-1 and also further on, which shows that the level comes
    // from the profile and is not a fixed first one.
    for (const Case c :
         {Case{"OK", 1, 1, 1}, Case{"Esc", 1, 1, 1}, Case{"OK", 3, 5, 2}, Case{"Esc", 6, 7, 3}}) {
        SCOPED_TRACE(testing::Message() << c.how << " at " << c.stage << "-" << c.level);
        // One recorder serves every round, so the previous round's request has to go or the count
        // below would be 2.
        frontEnd.requests.clear();
        player().stage = static_cast<uint8_t>(c.stage);
        player().level = static_cast<uint8_t>(c.level);
        player().difficulty = static_cast<uint8_t>(c.difficulty);
        open(frontEnd);
        pass();
        if (std::strcmp(c.how, "OK") == 0)
            click(OkButton);
        else
            key(EscapeKey);
        EXPECT_FALSE(stillShown());
        ASSERT_EQ(frontEnd.requests.size(), 1u);
        const SuccessorRequest& request = frontEnd.requests[0];
        EXPECT_EQ(request.kind, Successor::StoryLevel);
        EXPECT_EQ(request.level.stage, c.stage);
        EXPECT_EQ(request.level.level, c.level);
        EXPECT_EQ(request.level.difficulty, c.difficulty);
        EXPECT_FALSE(request.level.freePlay.has_value());
    }
}

TEST_F(TutorialTest, OkReleasedOutsideDoesNothingAndALaterReleaseNeither) {
    open(frontEnd);
    pass();
    moveTo(OkButton);
    button(MouseButtonDown);
    EXPECT_TRUE(tutorial->okPressed());
    moveTo(Elsewhere);
    button(MouseButtonUp);
    EXPECT_TRUE(stillShown());
    EXPECT_FALSE(tutorial->okPressed()) << "the button shows its normal look again";
    // This second release has no press before it on the button, so it must not count as a click
    // even though the pointer is over OK. The pass after it gives the app an update in which a
    // wrongly requested change could still show.
    moveTo(OkButton);
    button(MouseButtonUp);
    pass();
    EXPECT_TRUE(stillShown());
    EXPECT_TRUE(frontEnd.requests.empty());
}

TEST_F(TutorialTest, TheCheckBoxTwiceChangesNothingAndOnceIsSavedWhenTheLevelStarts) {
    open(frontEnd);
    pass();
    const std::vector<uint8_t> unticked = boxPixels();
    click(CheckBox);
    EXPECT_TRUE(tutorial->boxTicked());
    EXPECT_EQ(player().tutorialOff, 1);
    // No pass lies between the click and this reading, so handling the click must itself redraw
    // the box.
    EXPECT_NE(boxPixels(), unticked);
    click(CheckBox);
    EXPECT_FALSE(tutorial->boxTicked());
    EXPECT_EQ(player().tutorialOff, 0);
    EXPECT_EQ(boxPixels(), unticked);
    EXPECT_TRUE(stillShown());

    // The third click leaves the box ticked (0, 1, 0, 1), so there is a changed value to save on
    // leaving.
    click(CheckBox);
    key(EscapeKey);
    EXPECT_FALSE(stillShown());
    // With the profiles in memory emptied, the value checked below can only have come from the
    // file.
    app.settings().profiles.clear();
    app.settingsFile().load();
    ASSERT_EQ(app.settings().profileCount(), 1);
    EXPECT_EQ(app.settings().profiles[0].tutorialOff, 1);
}

TEST_F(TutorialTest, TheGamesFrontEndLeadsFromPlayThroughTheTutorialIntoTheLevel) {
    GameFrontEnd game;
    game.setTutorialPending(true);
    SuccessorRequest request{Successor::Tutorial, {}, 0};
    request.level.stage = request.level.level = request.level.difficulty = 1;
    // The tutorial is built by the front end here, so the fixture's own pointer stays null. That
    // is why this test casts the current screen and calls update directly: pass() would see
    // another screen and skip its drawing.
    ASSERT_TRUE(app.changeScreen(
        [&game, request](ScreenHost& owner) { return game.buildSuccessor(owner, request); }));
    ASSERT_NE(dynamic_cast<GgTutorial*>(app.currentScreen()), nullptr);
    EXPECT_FALSE(game.tutorialPending());
    app.update(0.02f);
    key(EscapeKey);
    EXPECT_NE(dynamic_cast<GgSingle*>(app.currentScreen()), nullptr);
}

// The sparkle frames are black around their stars: drawn plainly they would blacken the chain's tiles.
TEST_F(TutorialTest, TheChainsSparklesLightItsTilesInsteadOfCoveringThem) {
    open(frontEnd);
    // Waits at most 200 passes of 0.05 s, ten seconds of lesson time, for the chain's first cell.
    for (int i = 0; i < 200 && tutorial->matchingBoard().chain.length < 1; ++i)
        pass(0.05f);
    // The pixels sampled below belong to this one cell, so a chain that began elsewhere would make
    // the count meaningless.
    ASSERT_EQ(tutorial->matchingBoard().chain.firstRow, 4);
    ASSERT_EQ(tutorial->matchingBoard().chain.firstCol, 3);
    // The panels take turns, one to a pass, so four passes give each its turn. Zero seconds keep
    // the lesson where it is.
    for (int i = 0; i < 4; ++i)
        pass(0.0f);
    // The first chain cell's tile on the lesson's board, left of the pointer resting on its centre.
    const Surface* const screen = screenSurface();
    // The area is 34 rows of 16 pixels, 544 in all, so at most 53 may be black. The fourth byte of
    // a pixel is not looked at.
    int black = 0, seen = 0;
    for (int y = 66; y < 100; ++y)
        for (int x = 256; x < 272; ++x, ++seen) {
            const uint8_t* const pixel = screen->pixels + static_cast<size_t>(y) * screen->pitch + x * 4;
            black += pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 ? 1 : 0;
        }
    EXPECT_LT(black, seen / 10);
}

TEST_F(TutorialTest, LessonsStandStillWhileATrophyNoticeIsOpen) {
    open(frontEnd);
    pass();
    tutorial->modalFrame = std::make_unique<GgFrame>(app, -1, 2, 3, "Notice");
    // Both values are read with the notice already open. The 50 passes then offer 2.5 seconds in
    // which an unpaused lesson would move, and the exact comparison of floats is meant, since
    // nothing may be added at all.
    const float potion = tutorial->goalLesson().potion;
    const int32_t pointerX = tutorial->spellLesson().x;
    for (int i = 0; i < 50; ++i)
        pass(0.05f);
    EXPECT_EQ(tutorial->goalLesson().potion, potion);
    EXPECT_EQ(tutorial->spellLesson().x, pointerX);
}

} // namespace
