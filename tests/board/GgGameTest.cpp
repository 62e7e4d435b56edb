/*
 * Runs GgGame and GgMatch inside a real App with updates, draws and events made by hand, then
 * compares what happened with an expected list of strings. Stub screens, dialogs, widgets and hook
 * overrides append to one shared journal, so a comparison checks the order of calls as well as
 * their presence. The GameScreen fixture empties that journal before a test, and the tests empty
 * it again after their preparation so that only the step in question is left. Routes have to be
 * set before a game is installed, since installing hands them over. The end buttons need a
 * finished board sweep first, which the fixture's helpers play through frame by frame.
 */
#include "board/GgGame.h"
#include "../app/TestClockFromTheStart.h"
#include "app/App.h"
#include "board/GgMatch.h"
#include "board/TilePixels.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Everything the screens under test do, in order.
std::vector<std::string> journal;

// The switch has no default label, so a compiler that checks enums can report an enumerator left
// out here. A value that matches no case falls through to the question mark.
std::string nameOf(const NextScreen next) {
    switch (next) {
    case NextScreen::JourneyMap:
        return "journey map";
    case NextScreen::GuardianDuel:
        return "guardian duel";
    case NextScreen::DuelSetup:
        return "duel setup";
    case NextScreen::BonusRound:
        return "bonus round";
    case NextScreen::CutScene:
        return "cut-scene";
    }
    return "?";
}

class SuccessorScreen : public AppState {
  public:
    explicit SuccessorScreen(ScreenHost& host) : AppState(host) {}
    void draw() override {}
    // A step of exactly zero gets its own wording, which lets a test tell an update made right at
    // the change of screens from one in a later, timed frame.
    bool update(const float timeStep) override {
        journal.push_back(timeStep == 0.0f ? "successor updated at once" : "successor updated");
        return true;
    }
    bool handleEvent(const Event&) override { return true; }
};

// The suffix records whether the host still had a current screen while its successor was being
// built. A journal that holds the plain "built journey map" therefore also proves that the old
// game was still in place at that moment.
std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const NextScreen next) {
    journal.push_back("built " + nameOf(next) + (host.currentScreen() ? "" : " without a screen"));
    return std::make_unique<SuccessorScreen>(host);
}

// Stands for a route that cannot deliver a screen: the request is journalled, but the caller gets
// null.
std::unique_ptr<AppState> buildNothing(ScreenHost&, NextScreen) {
    journal.push_back("built nothing");
    return nullptr;
}

// A dialog that never does anything by itself, so a modal frame stays open until the test resets
// it.
class StillFrame : public GgFrame {
  public:
    bool handleEvent(const Event&) override { return true; }
    void update(float) override {}
};

std::string nameOf(const GameDialog dialog) {
    switch (dialog) {
    case GameDialog::ExitConfirm:
        return "exit confirm";
    case GameDialog::ExitConfirmDuel:
        return "duel exit confirm";
    case GameDialog::GameMenu:
        return "menu";
    case GameDialog::GameMenuDuel:
        return "duel menu";
    case GameDialog::Help:
        return "help";
    case GameDialog::DuelHelp:
        return "duel help";
    }
    return "?";
}

// Only the kind of dialog asked for matters to the tests. The name goes into the journal at build
// time, so its place there shows whether the dialog came before or after the board's own event.
std::unique_ptr<GgFrame> buildDialog(ScreenHost&, const GameDialog dialog, GgGame&) {
    journal.push_back("dialog " + nameOf(dialog));
    return std::make_unique<StillFrame>();
}

// A widget that writes its calls into the journal under its slot's number.
class JournalObject : public GgObject {
  public:
    // The widget keeps a reference to the game that will own it, which holds because the game
    // outlives the widgets in its slots.
    JournalObject(GgGame& game, const int slot, const bool consumes)
        : game(game), slot(slot), consumes(consumes) {}
    void update(float) override { journal.push_back("update " + std::to_string(slot)); }
    void drawScene() override {
        journal.push_back("scene " + std::to_string(slot));
        // The first 300 pushes are one and the same pixel in the corner and the later ones a
        // square at (700, 500). With 400 pushes the corner pixel fills the list and the last 100
        // land beyond its capacity.
        for (int i = 0; i < pushesPerDraw; ++i)
            game.dirtyRects.push(i < 300 ? makeRect(0, 0, 1, 1) : makeRect(700, 500, 10, 10));
    }
    void drawOverlay() override { journal.push_back("overlay " + std::to_string(slot)); }
    // The return value decides whether the event goes on to later slots, so a widget can be set up
    // either to watch events or to take them.
    bool handleEvent(const Event&) override {
        journal.push_back("event " + std::to_string(slot));
        return consumes;
    }

    int pushesPerDraw = 0;

  private:
    GgGame& game;
    int slot;
    bool consumes;
};

// Puts the same journalling hooks on top of either game class, whose constructors it inherits.
// Most hooks replace the base behaviour outright, so a test sees the call without its
// consequences; onEndButton is the exception.
template <typename Base>
class JournalGame : public Base {
  public:
    using Base::Base;
    // Runs before the base part is destroyed, so the entry marks the start of the game's
    // destruction.
    ~JournalGame() override { journal.push_back("game deleted"); }

    // Passes the button on to the base class, because the tests also check the real answer, such
    // as the leave flag being set.
    bool onEndButton(const int button) override {
        journal.push_back("end button " + std::to_string(button));
        return Base::onEndButton(button);
    }
    // Journals the numeric event type. In the expected lists below 1 is a press, 2 a release and 3
    // a key going down.
    bool handleGameEvent(const Event& event) override {
        journal.push_back("game event " + std::to_string(event.type));
        return true;
    }
    void onLeave() override { journal.push_back("leave"); }
    void onBoardSweepDone() override { journal.push_back("sweep done"); }
    void onTutorialAction(const int code) override { journal.push_back("tutorial " + std::to_string(code)); }
    bool isTutorialPageShowing() const override { return tutorialPage; }
    bool isDuel() const override { return duel; }
    void updateGame(float) override { journal.push_back("update game"); }

    // Tests set these two directly; the overrides above report them to the game, which picks its
    // reaction to Esc by them.
    bool tutorialPage = false;
    bool duel = false;
};

using TestGame = JournalGame<GgGame>;

// Fixes the extra constructor arguments of GgMatch, so that install can build it from a host
// alone, just like TestGame.
class TestMatch : public JournalGame<GgMatch> {
  public:
    explicit TestMatch(ScreenHost& host) : JournalGame<GgMatch>(host, false, nullptr) {}
};

// The button state is derived from the event type so that the two cannot disagree. The last two
// fields stay zero: the tests place the pointer through mousePosition instead, which has to be set
// before the event is sent.
Event buttonEvent(const EventType type) {
    Event event;
    event.type = type;
    event.button = {ButtonLeft, static_cast<uint8_t>(type == MouseButtonDown ? StateDown : StateUp), 0, 0};
    return event;
}

Event keyDown(const uint8_t key) {
    Event event;
    event.type = KeyDown;
    event.key.key = key;
    return event;
}

class GameScreen : public testing::Test {
  protected:
    // The pointer position and the journal are globals that outlive a test, so both start afresh
    // here. A missing screen surface is a fatal failure and keeps the test body from running.
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        mousePosition = {};
        journal.clear();
    }

    // Builds a game through the app's own change of screens and returns a borrowed pointer to it.
    // The app owns the game, so the pointer is good only until another screen takes its place.
    template <typename Game>
    Game* install() {
        Game* installed = nullptr;
        EXPECT_TRUE(app.changeScreen(
            [&](ScreenHost& owner) {
                auto built = std::make_unique<Game>(owner);
                built->routes = routes;
                // The address has to be taken here, before ownership moves out with the return
                // value.
                installed = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
        return installed;
    }

    // What the installed games are handed.
    GameRoutes routes;

    // With release set to false the button stays held, so a test can look at the pressed state or
    // move the pointer before letting go.
    void clickAt(const int x, const int y, const bool release = true) {
        mousePosition = {x, y};
        EXPECT_TRUE(app.handleEvent(buttonEvent(MouseButtonDown)));
        if (release) {
            EXPECT_TRUE(app.handleEvent(buttonEvent(MouseButtonUp)));
        }
    }

    // Plays frames until the sweep has ended. The limit of 400 frames, 8 seconds of game time,
    // turns a sweep that never ends into a failed check instead of an endless loop.
    void sweepBoard(GgGame& game) {
        game.startBoardSweep();
        for (int frame = 0; frame < 400 && game.endState == EndState::Sweeping; ++frame) {
            app.update(0.02f);
            app.draw();
        }
        ASSERT_EQ(game.endState, EndState::Swept);
    }

    // Expects a swept board. One update of half a second is enough to complete the fade, and the
    // journal is emptied last so that a test's own clicks come first in it.
    void fadeInEndButtons(GgGame& game, const EndButtonType type) {
        game.showEndButtons(type);
        app.update(0.5f);
        app.draw();
        ASSERT_EQ(game.endState, EndState::ButtonsShown);
        journal.clear();
    }

    // Sweeps the board and fades the end buttons in.
    void bringUpEndButtons(GgGame& game, const EndButtonType type) {
        sweepBoard(game);
        fadeInEndButtons(game, type);
    }

    // Members are built in this order and destroyed in reverse. The app is given the display's
    // address, so it has to stand below the display and go before it.
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
};

TEST_F(GameScreen, SweepErasesAtMostOneCellPerFrameAndEndsOnce) {
    TestGame* game = install<TestGame>();
    game->startBoardSweep();
    ASSERT_EQ(game->endState, EndState::Sweeping);
    // A whole second passes per frame, yet the index grows by one each time: after frame 20 it is
    // 20. Slow frames make the sweep take longer and do not make it skip cells.
    for (int frame = 1; frame <= 20; ++frame) {
        app.update(1.0f); // a very slow frame
        app.draw();
        EXPECT_EQ(game->sweepIndex, frame);
    }
    journal.clear();
    // The loop does not stop once the sweep is over, so a second "sweep done" from a later frame
    // would show up in the count below.
    for (int frame = 0; frame < 200; ++frame) {
        app.update(0.02f);
        app.draw();
    }
    EXPECT_EQ(game->endState, EndState::Swept);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sweep done"), 1);
    EXPECT_EQ(game->borrowedBackground, nullptr);
}

TEST_F(GameScreen, EndButtonActsOnAReleaseInsideItsPressedBox) {
    TestGame* game = install<TestGame>();
    bringUpEndButtons(*game, EndButtonType::Continue);

    clickAt(400, 480, false);
    // Bit 0 follows the press and bit 1 stays set throughout: 0x03 while the button is held, 0x02
    // once it is let go.
    EXPECT_EQ(game->buttonAFlags, 0x03);
    mousePosition = {600, 300}; // released outside
    EXPECT_TRUE(app.handleEvent(buttonEvent(MouseButtonUp)));
    EXPECT_EQ(game->buttonAFlags, 0x02);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end button 0"), 0);

    journal.clear();
    // Button B takes neither the press nor the release, so both go on to the game as ordinary
    // events.
    clickAt(400, 530); // B is greyed out with one button
    EXPECT_EQ(game->buttonBFlags & 0x01, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"game event 1", "game event 2"}));

    journal.clear();
    clickAt(400, 480);
    // The press still reaches the game, but the release that sets the button off does not: here
    // the base game treats it as used up.
    EXPECT_EQ(journal, (std::vector<std::string>{"game event 1", "end button 0"}));
    EXPECT_EQ(game->leave, 1);
}

// Reads the row as 32-bit pixels and drops the top byte, so the result can be compared with a
// plain 0xRRGGBB colour.
uint32_t screenPixel(const int x, const int y) {
    return reinterpret_cast<const uint32_t*>(screenSurface()->row(y))[x] & 0xffffff;
}

// Covers x 300 to 519 and y 460 to 569, which takes in both end buttons and a margin around them.
void paintButtonsPlace(Surface& surface, const uint32_t colour) {
    Rect place = makeRect(300, 460, 220, 110);
    surface.fillRect(&place, colour);
}

// The pressed look stands 2 pixels further right and down: once it is let go, what it covered beside
// the normal look is the scene again.
TEST_F(GameScreen, ALetGoEndButtonLeavesNothingOfItsPressedLook) {
    // The scene and the screen get different colours, so a pixel tells whether it was really
    // copied back from the scene or was just never touched.
    constexpr uint32_t Scene = 0x204060, Screen = 0x802010;
    TestGame* game = install<TestGame>();
    sweepBoard(*game);
    paintButtonsPlace(*game->scene->surface, Scene);
    paintButtonsPlace(*screenSurface(), Screen);
    fadeInEndButtons(*game, EndButtonType::Promotion);
    clickAt(400, 480, false);
    // The pressed look has to be drawn once, or there would be nothing to clean up after the
    // release.
    app.update(0.02f);
    app.draw();
    mousePosition = {600, 300};
    EXPECT_TRUE(app.handleEvent(buttonEvent(MouseButtonUp)));
    app.update(0.02f);
    app.draw();
    // The pressed look covers x 314 to 487 and y 467 to 506. This loop checks its two rightmost
    // columns and the next one its two lowest rows, the strips that the normal look leaves
    // uncovered.
    for (int y = 467; y < 467 + 40; ++y)
        for (const int x : {486, 487})
            ASSERT_EQ(screenPixel(x, y), Scene) << x << ", " << y;
    for (int x = 314; x < 314 + 174; ++x)
        for (const int y : {505, 506})
            ASSERT_EQ(screenPixel(x, y), Scene) << x << ", " << y;
}

// For the length of a test: the game's own buttons are read from its folder.
struct InGameFolder {
    InGameFolder() : entered(getcwd(start, sizeof start) && chdir(GG_GAME_DIR) == 0) {}
    // Later tests would run in the wrong folder if the way back failed, so the whole run is
    // stopped.
    ~InGameFolder() {
        if (entered && chdir(start) != 0)
            std::abort();
    }
    // This buffer has to be declared before the flag: members are initialised in this order, and
    // the flag's initialiser writes the old path into it. The other way round, the zero fill would
    // wipe the path again.
    char start[4096] = {};
    bool entered;
};

// With one active button the second stands greyed, its caption still readable in a dimmer grey.
TEST_F(GameScreen, TheSecondButtonOfAOneButtonEndIsAGreyedButtonWithItsCaption) {
    // The colour is far from grey, so bare background cannot pass for a greyed button: 0x30, 0x50
    // and 0x70 differ by 32 + 32 = 64, where the check below allows 4.
    constexpr uint32_t Background = 0x305070;
    // Entered before the game is built, and the relative paths of the caption below depend on it
    // too.
    const InGameFolder folder;
    ASSERT_TRUE(folder.entered);
    TestGame* game = install<TestGame>();
    sweepBoard(*game);
    paintButtonsPlace(*game->scene->surface, Background);
    paintButtonsPlace(*screenSurface(), Background);
    fadeInEndButtons(*game, EndButtonType::Continue);
    const Image caption("data//buttons//stat_no.bmp", "data//buttons//stat_no_a.bmp");
    ASSERT_NE(caption.surface, nullptr);
    // Centres the caption on (399, 521). A caption 41 pixels wide would start at 399 - 20 = 379,
    // as the half is rounded down.
    const int left = 349 + 50 - caption.surface->w / 2, top = 505 + 16 - caption.surface->h / 2;
    long inside = 0, outside = 0;
    int insideCount = 0, outsideCount = 0;
    for (int y = top; y < top + caption.surface->h; ++y)
        for (int x = left; x < left + caption.surface->w; ++x) {
            const int cx = x - left, cy = y - top;
            if (cx < 0 || cy < 0 || cx >= caption.surface->w || cy >= caption.surface->h)
                continue;
            const uint32_t pixel = screenPixel(x, y);
            const int r = static_cast<int>(pixel >> 16), g = static_cast<int>((pixel >> 8) & 0xff),
                      b = static_cast<int>(pixel & 0xff);
            ASSERT_LE(std::abs(r - g) + std::abs(g - b), 4) << "greyed at " << x << ", " << y;
            // Only nearly opaque caption pixels count as glyph; the soft edges go to the outside.
            // Red alone is summed, since the check above has shown the channels to be almost
            // equal.
            const bool glyph = readPixel(*caption.surface, cx, cy).a > 200;
            (glyph ? inside : outside) += r;
            ++(glyph ? insideCount : outsideCount);
        }
    // Enough pixels on both sides make the averages meaningful and keep the divisions below from
    // dividing by zero.
    ASSERT_GT(insideCount, 20);
    ASSERT_GT(outsideCount, 20);
    // The absolute difference lets the caption be either lighter or darker than the button around
    // it.
    EXPECT_GT(std::abs(inside / insideCount - outside / outsideCount), 15) << "the caption stands out";
}

TEST_F(GameScreen, YesNoButtonsAnswerEachFromItsOwnBox) {
    TestGame* game = install<TestGame>();
    bringUpEndButtons(*game, EndButtonType::YesNo);
    // The same point does nothing on a Continue end, where the second button is greyed.
    clickAt(400, 530);
    EXPECT_EQ(journal, (std::vector<std::string>{"game event 1", "end button 1"}));
}

TEST_F(GameScreen, BoardGamesPassTheEndButtonsReleaseOnToTheBoard) {
    TestMatch* game = install<TestMatch>();
    bringUpEndButtons(*game, EndButtonType::Continue);
    clickAt(400, 480);
    // Unlike the base game, a match also hands the release to the board after the button has acted
    // on it.
    EXPECT_EQ(journal, (std::vector<std::string>{"game event 1", "end button 0", "game event 2"}));
    EXPECT_EQ(game->leave, 1);
    EXPECT_EQ(game->buttonAFlags, 0x02);
}

TEST_F(GameScreen, LeavingBuildsTheAskedSuccessorAfterTheGameIsDone) {
    routes.nextScreen = buildSuccessor;
    for (const NextScreen next : {NextScreen::JourneyMap, NextScreen::GuardianDuel, NextScreen::DuelSetup}) {
        TestGame* game = install<TestGame>();
        journal.clear();
        // The cursor state is remembered for each round, because a swap toggles it and only the
        // change can be checked.
        const uint8_t wand = app.wandActive();
        game->next = next;
        // Setting the flag only asks to leave; the next update carries it out.
        game->leave = 1;
        app.update(0.1f);
        EXPECT_EQ(journal, (std::vector<std::string>{"leave", "built " + nameOf(next), "game deleted",
                                                     "successor updated at once"}));
        EXPECT_NE(dynamic_cast<SuccessorScreen*>(app.currentScreen()), nullptr);
        // Only the way to the journey map swaps the cursors.
        EXPECT_EQ(app.wandActive() != wand, next == NextScreen::JourneyMap) << nameOf(next);
    }
}

TEST_F(GameScreen, GameWithoutASuccessorStaysAndPlaysOn) {
    routes.nextScreen = buildNothing;
    TestGame* game = install<TestGame>();
    journal.clear();
    game->next = NextScreen::DuelSetup;
    game->leave = 1;
    app.update(0.1f);
    EXPECT_EQ(app.currentScreen(), game);
    // The request is withdrawn when no successor comes. Otherwise the next update would ask again
    // instead of playing on, and the journal below would hold more than "update game".
    EXPECT_EQ(game->leave, 0);
    journal.clear();
    app.update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update game"}));
}

TEST_F(GameScreen, EscAsksToLeaveUnlessTheImpShowsATutorialPage) {
    routes.gameDialog = buildDialog;
    TestGame* game = install<TestGame>();
    game->tutorialPage = true;
    EXPECT_TRUE(app.handleEvent(keyDown(0x1b)));
    // While the page shows, Esc turns into two tutorial actions and still reaches the game, and no
    // dialog opens.
    EXPECT_EQ(journal, (std::vector<std::string>{"tutorial 2", "tutorial 8", "game event 3"}));
    EXPECT_EQ(game->modalFrame, nullptr);

    journal.clear();
    game->tutorialPage = false;
    game->duel = true;
    EXPECT_TRUE(app.handleEvent(keyDown(0x1b)));
    // Here the dialog takes the key: no game event follows, in contrast to the space bar in the
    // next test.
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog duel exit confirm"}));
    EXPECT_NE(game->modalFrame, nullptr);
}

TEST_F(GameScreen, SpaceOpensTheMenuAndStillReachesTheBoard) {
    routes.gameDialog = buildDialog;
    TestGame* game = install<TestGame>();
    EXPECT_TRUE(app.handleEvent(keyDown(0x20)));
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog menu", "game event 3"}));
    EXPECT_NE(game->modalFrame, nullptr);
}

TEST_F(GameScreen, DialogShowsTheArrowAndTheWandComesBackAfterIt) {
    routes.gameDialog = buildDialog;
    TestGame* game = install<TestGame>();
    // The wand has to be showing first, or there would be nothing for the dialog to put back.
    app.swapCursors();
    ASSERT_EQ(app.wandActive(), 1);
    game->openGameMenu();
    EXPECT_EQ(app.wandActive(), 0);
    // Dropping the frame is how the dialog closes here. The cursor comes back with the next
    // update, not at once.
    game->modalFrame.reset();
    app.update(0.1f);
    EXPECT_EQ(app.wandActive(), 1);
    EXPECT_EQ(game->cursorRestore, 0);
}

TEST_F(GameScreen, WidgetsRunInSlotOrderAndTheFirstConsumerTakesTheEvent) {
    TestGame* game = install<TestGame>();
    // The widgets go in out of order, so the journal can only be sorted if the slot number decides
    // and not the time of insertion.
    game->setObject(6, std::make_unique<JournalObject>(*game, 6, false));
    game->setObject(1, std::make_unique<JournalObject>(*game, 1, false));
    game->setObject(3, std::make_unique<JournalObject>(*game, 3, true));
    game->setObject(8, std::make_unique<JournalObject>(*game, 8, true));
    journal.clear();
    app.update(0.1f);
    app.draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"update game", "update 1", "update 3", "update 6",
                                                 "update 8", "scene 1", "scene 3", "scene 6", "scene 8",
                                                 "overlay 1", "overlay 3", "overlay 6", "overlay 8"}));
    journal.clear();
    // Slot 1 is cut off from input and slot 3 takes the event, so slots 6 and 8 and the game
    // itself see nothing of it.
    game->objectInput[1] = 0;
    EXPECT_TRUE(app.handleEvent(buttonEvent(MouseButtonDown)));
    EXPECT_EQ(journal, (std::vector<std::string>{"event 3"}));
}

TEST(DirtyRects, HoldThreeHundredAndKeepOneRectangleAroundTheRest) {
    DirtyRectList list;
    for (int i = 0; i < DirtyRectList::Capacity; ++i)
        list.push(i, 0, 1, 1);
    EXPECT_FALSE(list.overflowed());
    // The list is exactly full by now, so these two merge into the spill. It reaches from (5, 5)
    // to the farther edges 20 + 6 = 26 and 8 + 6 = 14, hence 21 by 9.
    list.push(5, 5, 5, 5);
    list.push(20, 8, 6, 6);
    EXPECT_EQ(list.count(), DirtyRectList::Capacity);
    EXPECT_TRUE(list.overflowed());
    EXPECT_EQ(list[DirtyRectList::Capacity - 1].x, DirtyRectList::Capacity - 1);
    const Rect spill = list.spill();
    EXPECT_EQ(spill.x, 5);
    EXPECT_EQ(spill.y, 5);
    EXPECT_EQ(spill.w, 21);
    EXPECT_EQ(spill.h, 9);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.overflowed());
    EXPECT_EQ(list.spill().w, 0);
}

// The rectangles past the list's capacity still reach the screen, and what lives only on the screen
// stays where no rectangle asked for the scene.
TEST_F(GameScreen, AFrameThatPushesTooManyRectanglesCopiesThemAllAndNothingElse) {
    constexpr uint32_t Spot = 0x123456, ScreenOnly = 0x654321;
    TestGame* game = install<TestGame>();
    auto widget = std::make_unique<JournalObject>(*game, 2, false);
    widget->pushesPerDraw = 400;
    game->setObject(2, std::move(widget));
    Rect spot = makeRect(700, 500, 10, 10);
    game->scene->surface->fillRect(&spot, Spot);
    // This square lies between the corner pixel and the far spot. One rectangle around everything
    // would copy the scene over it, while a spill around the late pushes alone leaves it as it is.
    Rect count = makeRect(100, 100, 20, 20);
    screenSurface()->fillRect(&count, ScreenOnly);
    app.update(0.1f);
    app.draw();
    EXPECT_TRUE(game->dirtyRects.overflowed());
    EXPECT_EQ(game->dirtyRects.count(), DirtyRectList::Capacity);
    EXPECT_EQ(screenPixel(705, 505), Spot);
    EXPECT_EQ(screenPixel(110, 110), ScreenOnly);
}

TEST(CellOrders, EveryOrderVisitsEachCellOnce) {
    seedGameRand(7);
    for (const int type : {1, 2, 0, 3}) {
        CellOrder order = makeCellOrder(type, gameRand);
        // Sorting has to give exactly 0 to 99; a cell visited twice or left out would shift the
        // values against their index.
        std::sort(order.begin(), order.end());
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(order[i], i) << "type " << type;
    }
    // The same seed has to give the same order again, so type 0 may draw its chance from gameRand
    // only.
    seedGameRand(7);
    const CellOrder first = makeCellOrder(0, gameRand);
    seedGameRand(7);
    EXPECT_EQ(makeCellOrder(0, gameRand), first);
    EXPECT_EQ(makeCellOrder(1, gameRand)[3], 90);
    EXPECT_EQ(makeCellOrder(2, gameRand)[5], 20);
}

} // namespace
