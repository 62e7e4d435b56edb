/*
 * Drives the widgets of the board screen with pointer events, keys and timed frames, then checks
 * their state, the pixels on screen and scene, and the rectangles they mark dirty. Widgets live in
 * slots of the match, and many tests put a new one in a slot to start from a known state, so the
 * accessors look the slot up on each call. The pointer position, the sound manager and the list of
 * opened dialogs are shared by all tests and are set or reset around each one. Time passes only
 * through explicit frame and update calls, so durations are counted in frames.
 */
#include "WidgetFixture.h"
#include "board/GgButtonObj.h"
#include "board/GgCollButObj.h"
#include "board/GgMBallObj.h"
#include "board/GgReqObj.h"
#include "board/GgSBookObj.h"
#include "board/GgScoreObj.h"
#include "tests/rules/BoardText.h"

#include "app/Particles.h"
#include "engine/Font.h"
#include "engine/SoundManager.h"
#include "rules/Settings.h"
#include "ui/GgFrame.h"

#include <string>
#include <vector>

namespace {

// Names of the dialogs opened so far. It stands outside the fixture because recordDialog is a free
// function; SetUp clears it.
std::vector<std::string> dialogs;

// Stands in for a real dialog: it consumes every event and never changes by itself.
class StillFrame : public GgFrame {
  public:
    bool handleEvent(const Event&) override { return true; }
    void update(float) override {}
};

// Records which dialog was asked for. Anything but the two expected ones becomes "other", so a
// wrong dialog makes a comparison fail instead of passing unseen.
std::unique_ptr<GgFrame> recordDialog(ScreenHost&, const GameDialog dialog, GgGame&) {
    dialogs.push_back(dialog == GameDialog::GameMenu ? "menu"
                      : dialog == GameDialog::Help   ? "help"
                                                     : "other");
    return std::make_unique<StillFrame>();
}

class GameWidgets : public WidgetScreen {
  protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        dialogs.clear();
        match->routes.gameDialog = recordDialog;
    }
    // The sound manager outlives the test. toggleMute flips the state, so it may be called only
    // when the sound is muted, or it would mute the tests that follow.
    void TearDown() override {
        if (SoundManager::instance().isMuted())
            SoundManager::instance().toggleMute();
    }

    // Moves the shared pointer position before sending the event, which is given only its type and
    // button here.
    bool press(const int x, const int y, const uint8_t button = ButtonLeft) {
        mousePosition = {x, y};
        return match->handleEvent(pointerEvent(MouseButtonDown, button));
    }
    bool release(const int x, const int y) {
        mousePosition = {x, y};
        return match->handleEvent(pointerEvent(MouseButtonUp));
    }
    // These accessors dereference without a check, so the slot must hold a widget of that type. A
    // reference kept from one of them must not be used after setObject has replaced the widget.
    GgButtonObj& bar() { return *match->objectAs<GgButtonObj>(SlotButtonBar); }
    GgCollButObj& collapse() { return *match->objectAs<GgCollButObj>(SlotCollapseButton); }
    GgMBallObj& staff() { return *match->objectAs<GgMBallObj>(SlotMagicStaff); }
    GgSBookObj& book() { return *match->spellBook(); }

    // Opens the book as the board does after its intro and runs it until it is open.
    void openBook() {
        book().open();
        // At most 200 frames of 0.02, four seconds, so a book that never opens ends in a failed
        // assertion and not in an endless loop.
        for (int i = 0; i < 200 && book().state != SpellBookState::Open; ++i)
            frame(0.02f);
        ASSERT_EQ(book().state, SpellBookState::Open);
    }
};

TEST_F(GameWidgets, EveryBoardScreenHoldsItsWidgetsInTheirSlots) {
    EXPECT_NE(match->objectAs<GgButtonObj>(SlotButtonBar), nullptr);
    EXPECT_NE(match->objectAs<GgMBallObj>(SlotMagicStaff), nullptr);
    EXPECT_NE(match->objectAs<GgCollButObj>(SlotCollapseButton), nullptr);
    EXPECT_EQ(match->spellBook(), match->objectAs<GgSBookObj>(SlotSpellBook));
    EXPECT_NE(match->spellBook(), nullptr);
}

TEST_F(GameWidgets, BarButtonsOpenTheirDialogsOnAReleaseInsideOnly) {
    struct Case {
        int pressX, releaseX;
        std::vector<std::string> opened;
    };
    // At this height 500 and 520 lie on the menu button, 650 and 700 on the help button. Moving to
    // the other button or off the bar before the release opens nothing.
    const Case cases[] = {
        {500, 520, {"menu"}}, {650, 700, {"help"}}, {500, 650, {}}, {650, 500, {}}, {500, 300, {}},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        // Drops the dialog a previous case may have opened, so each press starts on the plain
        // board.
        match->modalFrame.reset();
        EXPECT_TRUE(press(c.pressX, 20));
        EXPECT_TRUE(release(c.releaseX, 20)) << c.pressX << " " << c.releaseX;
        EXPECT_EQ(dialogs, c.opened) << c.pressX << " " << c.releaseX;
        // Both buttons come up on any release, also on one that opens nothing, and the bar then
        // has to be redrawn.
        EXPECT_EQ(bar().menuPressed + bar().rulesPressed, 0);
        EXPECT_EQ(bar().dirty, 1);
    }
    // With nothing pressed a release is the board's.
    bar().dirty = 0;
    EXPECT_TRUE(release(500, 20)); // the board consumes every event it gets
    EXPECT_EQ(bar().dirty, 0);
}

TEST_F(GameWidgets, ThePressBesideTheRulesButtonArmsItAndLeavesTheSoundAlone) {
    EXPECT_TRUE(press(720, 20));
    EXPECT_EQ(bar().rulesPressed, 1);
    EXPECT_FALSE(SoundManager::instance().isMuted());
    // Releasing far from the bar disarms the rules button without opening its dialog.
    release(0, 0);
    // The sound switches on the press itself, with no release needed, so the second press below
    // turns it back on.
    EXPECT_TRUE(press(740, 30));
    EXPECT_TRUE(SoundManager::instance().isMuted());
    EXPECT_EQ(bar().muteShown, 1);
    EXPECT_TRUE(press(740, 30));
    EXPECT_FALSE(SoundManager::instance().isMuted());
    EXPECT_EQ(bar().muteShown, 0);
}

TEST_F(GameWidgets, AGameStartedMutedShowsTheMuteIconUntilAVolumeChangeUnmutes) {
    SoundManager::instance().toggleMute();
    // The widgets are built anew while the sound is already off, so the bar has to read the mute
    // state at its start and not wait for a press.
    match = install(false);
    Surface* const scene = match->scene->surface;
    bar().mute = std::make_unique<Image>(34, 68, false);
    // The image holds two icons of 34 by 34, one above the other. Only the lower one is red, so
    // red left behind on either surface would fail the probes for 0 below.
    Rect off = makeRect(0, 34, 34, 34);
    bar().mute->surface->fillRect(&off, 0xff0000);
    EXPECT_EQ(bar().muteShown, 1);
    SoundManager::instance().toggleMute(); // as a volume change in the options does
    frame(0.01f);
    EXPECT_EQ(bar().muteShown, 0);
    EXPECT_EQ(pixelOf(*scene, 730, 20), 0u);
    EXPECT_EQ(pixelOf(*screen(), 730, 20), 0u);
}

// A score font of solid white glyphs 15 pixels wide for the codes from '!' to '9', commas among them.
std::unique_ptr<Font> blockFont() {
    // From '!' (33) to '9' (57) there are 25 glyphs. With one column between neighbours and one in
    // front, the picture is 1 + 25 * 16 = 401 pixels wide.
    constexpr int GlyphW = 15, Glyphs = '9' - '!' + 1, Height = 12;
    Surface* const picture =
        createSurface(1 + Glyphs * (GlyphW + 1), Height, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    picture->fillRect(nullptr, 0xff000000);
    for (int k = 0; k < Glyphs; ++k) {
        // Glyph k starts at column 1 + 16 * k, so the comma, k = 11, starts at 177. The top row
        // holds a green marker as wide as the glyph, and the columns between glyphs stay black.
        Rect marker = makeRect(1 + k * (GlyphW + 1), 0, GlyphW, 1);
        picture->fillRect(&marker, 0xff00ff00);
        Rect body = makeRect(1 + k * (GlyphW + 1), 1, GlyphW, Height - 1);
        picture->fillRect(&body, 0xffffffff);
    }
    // The surface is handed over here, so this function must not free it.
    return Font::fromSurface(SurfacePtr(picture));
}

// Nine characters of 15 pixels, commas too, centred on 596: from 529 to 663.
TEST_F(GameWidgets, AScoreIsCentredByItsCharactersCommasIncluded) {
    match->scoreFont = blockFont();
    screen()->fillRect(nullptr, 0);
    match->scores.start(1234567, -1);
    // No frame runs after this, so putting the widget in place has to draw the score. The text is
    // 9 * 15 = 135 pixels wide: half of it, cut to 67, puts the left edge at 596 - 67 = 529 and
    // the last column at 529 + 134 = 663.
    match->setObject(SlotScore, std::make_unique<GgScoreObj>(*match, match->scores));
    EXPECT_EQ(pixelOf(*screen(), 528, 95), 0u);
    EXPECT_EQ(pixelOf(*screen(), 529, 95), 0xffffffu);
    EXPECT_EQ(pixelOf(*screen(), 663, 95), 0xffffffu);
    EXPECT_EQ(pixelOf(*screen(), 664, 95), 0u);
}

TEST_F(GameWidgets, ScoresCountForTheCurrentPlayerAndRestoreOnlyTheirOwnPanels) {
    GameScores& scores = match->scores;
    // With -1 as the second value there is one score and one panel; a second value of 0 or more,
    // as further down, gives each player a panel.
    scores.start(1234567, -1);
    match->setObject(SlotScore, std::make_unique<GgScoreObj>(*match, scores));
    GgScoreObj& one = *match->objectAs<GgScoreObj>(SlotScore);
    match->addScore(33);
    EXPECT_EQ(scores.values[0], 1234600);
    match->dirtyRects.clear();
    one.drawScene();
    ASSERT_EQ(match->dirtyRects.count(), 1);
    EXPECT_EQ(match->dirtyRects[0].x, 518);
    EXPECT_EQ(match->dirtyRects[0].y, 89);
    // The overlay puts the number back, after which the score is settled and the next scene pass
    // has nothing to restore.
    one.drawOverlay();
    match->dirtyRects.clear();
    one.drawScene();
    EXPECT_EQ(match->dirtyRects.count(), 0);

    scores.start(10, 20);
    // Replaces the widget that one refers to, so that reference is not used from here on.
    match->setObject(SlotScore, std::make_unique<GgScoreObj>(*match, scores));
    GgScoreObj& two = *match->objectAs<GgScoreObj>(SlotScore);
    scores.currentPlayer = 1;
    // Player 1 goes from 20 to 25 and then to 50. Player 0 keeps 10, and only the panel at (525,
    // 107) is restored.
    scores.add(5);
    scores.set(scores.values[1] * 2);
    EXPECT_EQ(scores.values[0], 10);
    EXPECT_EQ(scores.values[1], 50);
    match->dirtyRects.clear();
    two.drawScene();
    ASSERT_EQ(match->dirtyRects.count(), 1);
    EXPECT_EQ(match->dirtyRects[0].x, 525);
    EXPECT_EQ(match->dirtyRects[0].y, 107);
}

TEST_F(GameWidgets, PointsAddedDuringOneCoverAreRevealedTogether) {
    GgMBallObj& ball = staff();
    ball.setPoints(40, -1);
    // The total in values changes at once, while shown keeps the old number until the cover hides
    // it: 40 stays visible although 40 + 5 + 7 = 52 is already counted.
    match->addMagicPoints(5);
    EXPECT_EQ(ball.state, StaffState::Covering);
    frame(0.05f);
    match->addMagicPoints(7);
    EXPECT_EQ(ball.shown[0], 40);
    EXPECT_EQ(ball.values[0], 52);
    // Five frames of 0.05 have passed after this loop, enough for the cover to close. The number
    // changes behind it, so the player never sees it jump.
    for (int i = 0; i < 4; ++i)
        frame(0.05f);
    EXPECT_EQ(ball.state, StaffState::Revealing);
    EXPECT_EQ(ball.shown[0], 52);
    for (int i = 0; i < 10; ++i)
        frame(0.05f);
    EXPECT_EQ(ball.state, StaffState::Still);
    // A staff at rest must not ask for any part of the screen to be redrawn.
    match->dirtyRects.clear();
    ball.update(0.05f);
    EXPECT_EQ(match->dirtyRects.count(), 0);
}

// A profile at the bound of its totals wins points: staff and score stay at the bound, never wrap.
TEST_F(GameWidgets, PointsAddedAtTheBoundStayThere) {
    GgMBallObj& ball = staff();
    ball.setPoints(MaxTotal - 3, -1);
    // Three below the bound plus 7 would pass it by 4, so the total stops at MaxTotal. In the
    // other direction the sum would be -5, and it stops at 0.
    match->addMagicPoints(7);
    EXPECT_EQ(ball.values[0], MaxTotal);
    match->addMagicPoints(-MaxTotal - 5);
    EXPECT_EQ(ball.values[0], 0);

    match->scores.start(MaxTotal, -1);
    match->setObject(SlotScore, std::make_unique<GgScoreObj>(*match, match->scores));
    // Added to MaxTotal in plain 32-bit arithmetic this would overflow, so the limit has to be
    // applied without ever forming that sum as an int.
    match->addScore(INT32_MAX);
    EXPECT_EQ(match->scores.values[0], MaxTotal);
}

// The frame that ends an animation has restored the staff from the scene: the numbers go back on it.
TEST_F(GameWidgets, PointsStayShownWhenTheCoverHasLifted) {
    constexpr uint32_t Scene = 0x203040, Seven = 0x080808;
    GgMBallObj& ball = staff();
    // Digit d is painted 0x010101 * (d + 1), so a single pixel identifies it: 7 gives 0x080808.
    // Even 0 differs from a black background.
    for (int digit = 0; digit < 10; ++digit)
        ball.digits.digits[digit] = solidPicture(16, 20, 0x010101u * static_cast<uint32_t>(digit + 1));
    ball.cover = solidPicture(111, 113, 0x604020);
    paintSceneAndScreen(Scene, Scene);
    ball.setPoints(3, -1);
    match->addMagicPoints(4);
    // The first frame runs whatever the state is, and the limit ends the loop if the staff never
    // comes to rest.
    for (int i = 0; i < 60 && (i == 0 || ball.state != StaffState::Still); ++i)
        frame(0.02f);
    ASSERT_EQ(ball.state, StaffState::Still);
    // A lone digit is 16 wide and centred on 663, so it starts at 655; four columns further in is
    // well inside it. The second look, one frame later, checks that a staff at rest keeps its
    // number.
    EXPECT_EQ(pixelOf(*screen(), 663 - 8 + 4, 380), Seven);
    frame(0.02f);
    EXPECT_EQ(pixelOf(*screen(), 663 - 8 + 4, 380), Seven);
}

// There is no picture for a minus sign: a Swap paid without points to spare shows 0, not a stray digit.
TEST_F(GameWidgets, NegativePointsAreShownAsNone) {
    GgMBallObj& ball = staff();
    for (int digit = 0; digit < 10; ++digit)
        ball.digits.digits[digit] = solidPicture(16, 20, 0x010101u * static_cast<uint32_t>(digit + 1));
    screen()->fillRect(nullptr, 0);
    ball.setPoints(-3, -1);
    EXPECT_EQ(pixelOf(*screen(), 663 - 8 + 4, 380), 0x010101u); // a 0 in the one-number place
    // The digit ends at column 670, so black at 672 shows that no second digit follows the 0.
    EXPECT_EQ(pixelOf(*screen(), 663 + 9, 380), 0u);
    // With two numbers each has its own place, centred on 658 and 668. The negative one again
    // becomes 0, and the 3 beside it is not affected.
    ball.setPoints(-12, 3);
    EXPECT_EQ(pixelOf(*screen(), 658 - 8 + 4, 370), 0x010101u);
    EXPECT_EQ(pixelOf(*screen(), 668 - 8 + 4, 398), 0x040404u);
}

// The duel's two numbers stand inside the plate's window, whose dark inside spans 637..689, with up to
// three digits each.
TEST_F(GameWidgets, BothPlayersNumbersStayInsideTheStaffsWindow) {
    constexpr uint32_t Digit = 0x0a0a0a;
    constexpr int InsideLeft = 637, InsideRight = 689;
    GgMBallObj& ball = staff();
    // All digits share one colour, so the scan below finds the outer edges of both numbers
    // together without knowing which digits are shown.
    for (int digit = 0; digit < 10; ++digit)
        ball.digits.digits[digit] = solidPicture(16, 20, Digit);
    struct Case {
        int white, black;
    };
    // Three digit pictures side by side take 48 of the window's 53 columns. Centred on 658 they
    // would start at 634, left of the window, so three-digit numbers cannot be placed just like
    // single digits.
    const Case cases[] = {{5, 7}, {50, 50}, {99, 10}, {100, 100}, {100, 5}, {7, 250}, {999, 999}};
    for (const Case& c : cases) {
        screen()->fillRect(nullptr, 0);
        ball.setPoints(c.white, c.black);
        int left = 800, right = -1;
        for (int y = 364; y < 412; ++y)
            for (int x = 600; x < 730; ++x)
                if (pixelOf(*screen(), x, y) == Digit) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(left, InsideLeft) << c.white << " " << c.black;
        EXPECT_LE(right, InsideRight) << c.white << " " << c.black;
    }
}

TEST_F(GameWidgets, CollapseButtonFollowsTheLastWishEvenWhenItChangesMidTurn) {
    using S = CollapseButtonState;
    // One wish and the time that follows it. A wait of 0.03 leaves the button in the middle of its
    // turn, while 0.3 lets a turn from rest finish.
    struct Step {
        bool active;
        float after; // seconds of frames that follow
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        S settled;
    };
    // The cases that change their mind end with a longer wait where the button may first have to
    // finish one turn and then make another.
    const Case cases[] = {
        {"on", {{true, 0.3f}}, S::Active},
        {"on and off again mid-turn", {{true, 0.03f}, {false, 0.3f}}, S::Inactive},
        {"off, on, off mid-turns", {{true, 0.3f}, {false, 0.03f}, {true, 0.03f}, {false, 0.5f}}, S::Inactive},
        {"on, off and on mid-turns", {{true, 0.03f}, {false, 0.03f}, {true, 0.5f}}, S::Active},
    };
    for (const Case& c : cases) {
        // A new button for each case, so none starts from the state where the previous one
        // settled.
        match->setObject(SlotCollapseButton, std::make_unique<GgCollButObj>(*match));
        for (const Step& step : c.steps) {
            match->setCollapseButtonActive(step.active);
            for (float t = 0.0f; t < step.after; t += 0.01f)
                frame(0.01f);
        }
        EXPECT_EQ(collapse().state, c.settled) << c.name;
    }
}

// Each picture takes over the look it replaced, so a full turn and back shows the background again.
TEST_F(GameWidgets, CollapseButtonShowsTransitionThenActiveThenTheBackground) {
    constexpr uint32_t Background = 0x112233, Turning = 0x445566, Lit = 0x778899;
    // Scene and screen start out alike, so the background can come back only if the widget
    // restores it from the scene.
    paintSceneAndScreen(Background, Background);
    collapse().transition = solidPicture(88, 87, Turning);
    collapse().active = solidPicture(88, 87, Lit);
    const auto look = [this] { return pixelOf(*screen(), 650, 200); };
    std::vector<uint32_t> seen;
    // One frame after each wish catches the turn, and fifteen more let it end. Three wishes give
    // the six looks compared below.
    for (const bool wish : {true, false, true}) {
        match->setCollapseButtonActive(wish);
        frame(0.01f);
        seen.push_back(look());
        for (int i = 0; i < 15; ++i)
            frame(0.01f);
        seen.push_back(look());
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{Turning, Lit, Turning, Background, Turning, Lit}));
}

TEST_F(GameWidgets, APressInTheButtonsTriangleCollectsOnlyInPlay) {
    struct Case {
        BoardState state;
        int x, y;
        bool collects;
    };
    const Case cases[] = {
        {BoardState::Play, 700, 200, true},       {BoardState::Play, 600, 200, false}, // below the diagonal
        {BoardState::IceSpread, 700, 200, false}, {BoardState::Idle, 700, 200, false},
        {BoardState::Slide, 700, 200, false},
    };
    for (const Case& c : cases) {
        // Collecting empties the cells, so each case gets a new board: three tiles of one kind in
        // a chain and a fourth of another kind beside them.
        match->board.model = withChain(rowBoard("aaab......"), {{0, 0}, {0, 1}, {0, 2}});
        match->board.model.kindCount = 2;
        // Makes sure the chain could be collected, so a case that collects nothing does so because
        // of the state or the position of the press.
        ASSERT_TRUE(match->isChainValid());
        match->boardState = c.state;
        press(c.x, c.y);
        EXPECT_EQ(match->board.model.cells[0][0].kind == TileKind::Empty, c.collects)
            << static_cast<int>(c.state) << " at " << c.x;
    }
}

TEST_F(GameWidgets, WithoutABoardThePressOnlyTurnsTheButton) {
    GgGame plain(app);
    GgCollButObj& button = *plain.objectAs<GgCollButObj>(SlotCollapseButton);
    mousePosition = {700, 200};
    // The button reacts but does not consume the press. The right button leaves its state
    // unchanged.
    EXPECT_FALSE(button.handleEvent(pointerEvent(MouseButtonDown)));
    EXPECT_EQ(button.state, CollapseButtonState::TurningActive);
    EXPECT_FALSE(button.handleEvent(pointerEvent(MouseButtonDown, ButtonRight)));
    EXPECT_EQ(button.state, CollapseButtonState::TurningActive);
}

TEST_F(GameWidgets, BookOpensOnlyWhenClosedAndClosesOnlyWhenOpen) {
    book().close();
    EXPECT_EQ(book().state, SpellBookState::Closed);
    book().open();
    EXPECT_EQ(book().state, SpellBookState::WaitingToOpen);
    EXPECT_EQ(staff().state, StaffState::FadingIn);
    // Neither call has any effect while the book waits; an open request is not undone by a close
    // that comes too early.
    book().open();
    book().close();
    EXPECT_EQ(book().state, SpellBookState::WaitingToOpen);
    for (int i = 0; i < 200 && book().state != SpellBookState::Open; ++i) {
        frame(0.02f);
        const SpellBookState now = book().state;
        // Leaves the loop before the calls below, because close() does take effect once the book
        // is open.
        if (now == SpellBookState::Open)
            break;
        book().open();
        book().close();
        EXPECT_EQ(book().state, now);
    }
    EXPECT_EQ(book().state, SpellBookState::Open);
    book().close();
    EXPECT_EQ(book().state, SpellBookState::WaitingToClose);
    for (int i = 0; i < 300 && book().state != SpellBookState::Closed; ++i)
        frame(0.02f);
    EXPECT_EQ(book().state, SpellBookState::Closed);
}

// Before play the book is open but not enabled, and its glows' rectangles are restored from the scene
// every frame.
TEST_F(GameWidgets, ThePricesStayOnTheOpenBookWhileItWaitsForPlay) {
    book().glows[0] = solidPicture(80, 100, 0x3050a0);
    for (PriceLabel& label : book().prices)
        label.picture = solidPicture(20, 12, 0xc02020);
    openBook();
    // Set after the book has opened, to hold it in the state of waiting for play while the 30
    // frames run.
    book().enabled = 0;
    for (int i = 0; i < 30; ++i)
        frame(0.02f);
    for (const PriceLabel& label : book().prices)
        EXPECT_EQ(pixelOf(*screen(), label.x + 10, label.y + 6), 0xc02020u) << label.x << "," << label.y;
}

// A page glows while the pointer rests on it and stops glowing once it leaves, not one motion late;
// the prices stay on the pages, on the screen, throughout.
TEST_F(GameWidgets, AHoveredPageGlowsAndTheGlowLeavesWithThePointer) {
    constexpr uint32_t Glow = 0x3050a0, Price = 0xc02020;
    book().glows[0] = solidPicture(84, 94, Glow);
    for (PriceLabel& label : book().prices)
        label.picture = solidPicture(20, 12, Price);
    openBook();
    book().enabled = 1;
    struct Case {
        int x, y;
        uint32_t atGlow;
    };
    // The pointer goes onto the page, off it, back on and off in another direction, so both the
    // start and the end of the glow are seen twice. A 0 stands for no glow.
    const Case cases[] = {{540, 480, Glow}, {700, 250, 0u}, {540, 480, Glow}, {300, 300, 0u}};
    for (const Case& c : cases) {
        // The screen sees a motion before the shared pointer position takes its place on.
        Event motion = pointerEvent(MouseMotion);
        motion.motion = {static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y)};
        match->handleEvent(motion);
        mousePosition = {c.x, c.y};
        for (int i = 0; i < 60; ++i)
            frame(0.02f);
        // Without a glow the pixel shows the book itself, whose colour is not known here, so the
        // test only demands that it is not the glow's.
        if (c.atGlow)
            EXPECT_EQ(pixelOf(*screen(), 530, 470), c.atGlow) << c.x << "," << c.y;
        else
            EXPECT_NE(pixelOf(*screen(), 530, 470), Glow) << c.x << "," << c.y;
        for (const PriceLabel& label : book().prices)
            EXPECT_EQ(pixelOf(*screen(), label.x + 10, label.y + 6), Price)
                << "pointer at " << c.x << "," << c.y << ", price at " << label.x << "," << label.y;
    }
}

// The book's page area reaches over the board's lower-right edge: its pages turn beside the board and
// leave the tiles and the frame there as the scene holds them, on the screen and in the scene.
TEST_F(GameWidgets, TheTurningPagesLeaveTheBoardBesideThemUntouched) {
    constexpr uint32_t Board = 0x123456, Page = 0xe0d0a0;
    // The pages belong to the app's shared images, so they are replaced before the book opens and
    // draws them.
    for (std::unique_ptr<Image>& page : app.sharedGameImages().spellBookPages)
        page = solidPicture(257, 205, Page);
    paintSceneAndScreen(Board, Board);
    struct Probe {
        int x, y;
    };
    // The probes come close to the border from both sides: (520, 450) has to stay board while
    // (520, 455) has to show the page, and likewise 582 against 586 at height 389.
    constexpr Probe onBoard[] = {{468, 389}, {582, 389}, {520, 450}, {468, 503}, {556, 415}};
    constexpr Probe beside[] = {{586, 389}, {520, 455}, {468, 507}, {700, 580}};
    // Checks both surfaces, since a page painted into the scene would reach the screen with the
    // next restore.
    const auto expectBoardKept = [&](const char* when) {
        for (const Probe& probe : onBoard) {
            EXPECT_EQ(pixelOf(*screen(), probe.x, probe.y), Board)
                << when << " at " << probe.x << "," << probe.y;
            EXPECT_EQ(pixelOf(*match->scene->surface, probe.x, probe.y), Board)
                << when << ", in the scene, at " << probe.x << "," << probe.y;
        }
    };
    book().open();
    // Without this flag the test would pass without a single check if the book opened and no frame
    // saw a page turning.
    bool pageSeen = false;
    for (int i = 0; i < 200 && book().state != SpellBookState::Open; ++i) {
        frame(0.02f);
        if (book().state != SpellBookState::Opening)
            continue;
        pageSeen = true;
        expectBoardKept("while the pages turn");
        for (const Probe& probe : beside)
            EXPECT_EQ(pixelOf(*screen(), probe.x, probe.y), Page) << "at " << probe.x << "," << probe.y;
    }
    EXPECT_TRUE(pageSeen);
    expectBoardKept("once open");
    book().close();
    for (int i = 0; i < 300 && book().state != SpellBookState::Closed; ++i)
        frame(0.02f);
    EXPECT_EQ(book().state, SpellBookState::Closed);
    expectBoardKept("once closed");
}

TEST_F(GameWidgets, PagesTurnAtTheirOwnPaceWhateverTheFrameLength) {
    // The first page at once, then the 23 others and the open book 0.05 s apart: 1.2 s, at 60 Hz and at
    // 50 Hz alike.
    for (const float frameSeconds : {1.0f / 60.0f, 0.02f}) {
        match->setObject(SlotSpellBook, std::make_unique<GgSBookObj>(*match, false));
        book().open();
        int opening = 0;
        for (int i = 0; i < 1000 && book().state != SpellBookState::Open; ++i) {
            // A frame of 0.02 does not divide 0.05. A timer set back to zero at each page would
            // need three frames, 0.06, per page and 24 * 0.06 = 1.44 seconds in all, so the
            // remainder has to carry over to the next page.
            frame(frameSeconds);
            opening += book().state == SpellBookState::Opening ? 1 : 0;
        }
        EXPECT_NEAR(opening * frameSeconds, 1.2f, 2 * frameSeconds) << frameSeconds;
    }
}

TEST_F(GameWidgets, KeysSAndRCastOnlyWhileTheBookIsOpenAndEnabledAndAreNeverConsumed) {
    struct Case {
        bool open, enabled;
        std::vector<int> casts;
    };
    // S stands for spell 0 and R for spell 1. Both conditions have to hold, and T casts nothing in
    // any case.
    const Case cases[] = {{false, true, {}}, {true, false, {}}, {true, true, {0, 1}}};
    for (const Case& c : cases) {
        match->setObject(SlotSpellBook, std::make_unique<GgSBookObj>(*match, false));
        if (c.open)
            openBook();
        book().enabled = c.enabled;
        match->casts.clear();
        // The event goes straight to the book, because the board consumes every event and would
        // hide the book's own answer.
        EXPECT_FALSE(book().handleEvent(keyEvent('S')));
        EXPECT_FALSE(book().handleEvent(keyEvent('R')));
        EXPECT_FALSE(book().handleEvent(keyEvent('T')));
        EXPECT_EQ(match->casts, c.casts) << c.open << c.enabled;
    }
}

TEST_F(GameWidgets, AClickOnAHoveredPageCastsItsSpell) {
    openBook();
    book().enabled = 1;
    // The first two points lie on the left and the right page, the third between them and the last
    // below the left one. The click is consumed only where it casts.
    const std::pair<Point, std::vector<int>> cases[] = {
        {{550, 500}, {0}}, {{650, 500}, {1}}, {{598, 500}, {}}, {{550, 560}, {}}};
    for (const auto& [point, casts] : cases) {
        match->casts.clear();
        mousePosition = point;
        // The motion comes first, so that the book knows which page the pointer is on when the
        // click arrives.
        book().handleEvent(pointerEvent(MouseMotion));
        EXPECT_EQ(book().handleEvent(pointerEvent(MouseButtonDown)), !casts.empty()) << point.x;
        EXPECT_EQ(match->casts, casts) << point.x;
    }
}

TEST_F(GameWidgets, ASpellBeingCastGlowsAtFullAndSparklesWhileHoveringGivesNoGlow) {
    openBook();
    book().enabled = 1;
    mousePosition = {650, 500};
    book().handleEvent(pointerEvent(MouseMotion));
    // Page 0 is being cast while the pointer rests on page 1. The cast takes precedence, so page 0
    // glows fully and page 1 not at all.
    book().markCast(0);
    // Sparkles are counted as a difference, because the pool belongs to the app and may already
    // hold some. One second of casting has to add 8 to 10.
    const int before = app.particlePools()->sparkles().count;
    for (int i = 0; i < 50; ++i) // one second
        match->update(0.02f);
    EXPECT_EQ(book().glow[0], 1.0f);
    EXPECT_EQ(book().glow[1], 0.0f);
    EXPECT_GE(app.particlePools()->sparkles().count - before, 8);
    EXPECT_LE(app.particlePools()->sparkles().count - before, 10);

    // The pointer has not moved since, so page 1 has to glow again without a new motion event.
    book().clearCast();
    for (int i = 0; i < 50; ++i)
        match->update(0.02f);
    EXPECT_EQ(book().glow[0], 0.0f);
    EXPECT_EQ(book().glow[1], 1.0f);
    book().enabled = 0;
    for (int i = 0; i < 50; ++i)
        match->update(0.02f);
    EXPECT_EQ(book().glow[1], 0.0f);
}

TEST_F(GameWidgets, TheDuelsBookShowsTheTopLevelsAndLeavesTheProfileAsItWas) {
    app.addProfile("Wren", false);
    Profile& profile = *app.settings().current();
    profile.swapCostLevel = 0;
    profile.swapSpeedLevel = 1;
    profile.reshuffleCostLevel = 2;
    profile.reshuffleSpeedLevel = 0;
    // Both books are made after the levels have been set, and their prices are read without
    // running a frame, so the layout is already done at construction. The duel's book ignores the
    // profile's levels and must not write its own into them.
    const GgSBookObj story(*match, false), duel(*match, true);
    EXPECT_EQ(story.prices[1].x, 545); // "normal" on the left
    EXPECT_EQ(story.prices[3].x, 668); // "slow" on the right
    EXPECT_EQ(duel.prices[1].x, 549);  // "fastest" on both
    EXPECT_EQ(duel.prices[3].y, 549);
    EXPECT_EQ(duel.prices[0].x, 579);
    EXPECT_EQ(duel.prices[2].y, 528);
    EXPECT_EQ(profile.swapSpeedLevel, 1);
    EXPECT_EQ(profile.reshuffleCostLevel, 2);
    // Takes the profile added above out of the settings again; the reference to it must not be
    // used after this.
    deleteCurrentProfile(app.settings());
}

TEST_F(GameWidgets, TheBoardsCreditsReachTheScrollTheStaffAndTheScore) {
    match->setObject(SlotRequirements, std::make_unique<GgReqObj>(*match));
    match->scores.start(0, -1);
    match->setObject(SlotScore, std::make_unique<GgScoreObj>(*match, match->scores));
    match->board.model.kindCount = 2;
    match->objectAs<GgReqObj>(SlotRequirements)->setNeed(1, 5);
    // Three of the five needed leave the requirement open. The next three bring it to six, which
    // meets it, so the second call returns true.
    EXPECT_FALSE(match->addCollected(1, 3));
    EXPECT_TRUE(match->addCollected(1, 3));
    match->addScore(120);
    match->addMagicPoints(9);
    EXPECT_EQ(match->scores.values[0], 120);
    EXPECT_EQ(staff().values[0], 9);
    // With the slot empty there is nothing left to fulfil, and collecting has to cope with the
    // missing widget by answering false.
    match->setObject(SlotRequirements, nullptr);
    EXPECT_FALSE(match->addCollected(1, 3));
}

} // namespace
