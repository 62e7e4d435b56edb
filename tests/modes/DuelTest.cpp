/*
 * Plays whole duels through a real App with fixed random seeds and checks what the players would
 * see: turn order, magic, scroll counts, cursors, the verdict and the screen asked for next. The
 * DuelPlay fixture builds a duel as the app's current state, pumps it frame by frame and sends it
 * keys and pointer events; the tests then read the duel's own fields. A duel has to be built
 * before any helper that reads it, and run through its opening before input can act as a move. Two
 * plain tests stand outside the fixture: one needs just the configuration, the other must set up
 * its mice before the App exists.
 */
#include "app/App.h"
#include "board/GgMBallObj.h"
#include "board/GgReqObj.h"
#include "board/TilePixels.h"
#include "dialogs/GgDuelDialogs.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/Clock.h"
#include "engine/PairPaws.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "modes/GgDuel.h"
#include "rules/Settings.h"
#include "tests/board/WidgetFixture.h"
#include "tests/modes/BoardInput.h"
#include "tests/rules/BoardText.h"
#include "ui/GgControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The time step of one pass. It turns the pass limits below into game time: 3000 passes are 60
// seconds.
constexpr float FrameSeconds = 0.02f;
constexpr uint8_t EscapeKey = 0x1b;

// No two side-by-side cells alike but the first three of the top row: one chain on the board.
constexpr const char* OneChainBoard = "aaadebcdea\n"
                                      "cdeabcdeab\n"
                                      "eabcdeabcd\n"
                                      "bcdeabcdea\n"
                                      "deabcdeabc\n"
                                      "abcdeabcde\n"
                                      "cdeabcdeab\n"
                                      "eabcdeabcd\n"
                                      "bcdeabcdea\n"
                                      "deabcdeabc\n";

// A set-up duel of the five components, three of each for both, at the fastest pace.
DuelConfig duelOf(const PlayerKind white, const PlayerKind black, const AiLevel whiteLevel = AiLevel::Master,
                  const AiLevel blackLevel = AiLevel::Adept) {
    // The small Guardian stake is the base, so what is not overwritten here comes from it, such as
    // the 50 magic each player starts with.
    DuelConfig config = guardianDuelConfig(false);
    // A reward of zero is what makes this a set-up duel: it ends at the set-up screen, while one
    // above zero ends at the journey map.
    config.reward = 0;
    config.speedIndex = 4;
    config.whiteKind = white;
    config.blackKind = black;
    config.whiteLevel = whiteLevel;
    config.blackLevel = blackLevel;
    // A component without a picture is an unused entry and keeps its counts. With a need of 3, a
    // single three-cell chain completes one scroll entry, which keeps the expected numbers small.
    for (DuelComponent& component : config.components)
        if (!component.picture.empty())
            component.whiteCount = component.blackCount = 3;
    return config;
}

// Works on its own copy, so it can wrap the result of duelOf and turn a set-up duel into one with
// a reward.
constexpr DuelConfig withReward(DuelConfig config, const int32_t reward) {
    config.reward = reward;
    return config;
}

// Owns the display, the app and one profile for each test. The duel belongs to the app; the
// fixture keeps a plain pointer to it for reading and steering.
class DuelPlay : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        // The pointer position is a global, so it is put back to zero lest a test start where the
        // one before left it.
        mousePosition = {};
        // A fixed seed makes the dealt board, and so the computer's choices, the same on each run.
        // Tests that want another deal seed again before they build.
        seedGameRand(5);
        // The list must hold an entry before index 0 is made current, since profile() refers
        // straight into it.
        app.settings().profiles.assign(1, makeProfile("Duellist", false, false));
        app.settings().currentProfile = 0;
        // Marks the welcome as seen. Otherwise it would open on the first pass and stand over the
        // board in tests that are about play.
        profile().duelIntroShown = 1;
    }
    // Index -1 goes with the empty list, so no current profile points past its end.
    void TearDown() override {
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
    }

    Profile& profile() { return app.settings().profiles[0]; }

    // Makes a duel and puts it in the app. A test may call this several times; each call replaces
    // the duel, and pointers taken from the previous one must not be used afterwards.
    void build(const DuelConfig& config) {
        // Requests of an earlier duel in the same test would otherwise be counted with the new
        // one's.
        asked.clear();
        // Stands in for the screen factory: it notes which screen was asked for and builds none,
        // so a test can check both the choice and how often it was made.
        GameRoutes routes{[this](ScreenHost&, const NextScreen next) -> std::unique_ptr<AppState> {
                              asked.push_back(next);
                              return nullptr;
                          },
                          buildDuelGameDialog};
        ASSERT_TRUE(app.changeScreen(
            [&](ScreenHost& owner) {
                auto built = std::make_unique<GgDuel>(owner, config, routes);
                // The address is taken before ownership moves to the app, the last moment the
                // concrete type is at hand.
                duel = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
    }

    void frame(const float timeStep = FrameSeconds) {
        app.update(timeStep);
        app.draw();
    }

    // The condition is tested before each pass and once more after the last. One that already
    // holds costs no pass, and one met on the final pass still counts: a limit of 200 means up to
    // 200 passes and 201 tests.
    bool runUntil(const std::function<bool()>& done, const int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    // The board's state alone does not tell that the opening is over, so the hand's three opening
    // states are ruled out too. Both Idle, for a person, and Think, for a computer, count as
    // playing.
    bool playing() const {
        return duel->boardState == BoardState::Play && duel->handState != DuelHandState::Wait &&
               duel->handState != DuelHandState::IntroPanel && duel->handState != DuelHandState::Opening;
    }

    // The opening's states in the order they came, until the board is in play.
    std::vector<DuelHandState> openToPlay() {
        std::vector<DuelHandState> seen{duel->handState};
        // Stops after 3000 passes so that an opening that hangs fails the test instead of blocking
        // it. The check below is an EXPECT because a fatal assertion cannot be used in a function
        // that returns a value.
        for (int i = 0; i < 3000 && !playing(); ++i) {
            frame();
            // Only changes are noted, so a state lasting many passes appears once, and one entered
            // and left within a single pass does not appear.
            if (seen.back() != duel->handState)
                seen.push_back(duel->handState);
        }
        EXPECT_TRUE(playing());
        return seen;
    }

    void send(const EventType type, const Point at, const uint8_t button = ButtonLeft) {
        sendPointer(app, type, at, button);
    }
    void drag(const std::vector<CellPos>& cells) { dragChain(app, cells); }

    // Expects the app to report the key as handled. That holds in the computer's turn too, where a
    // key has to be swallowed rather than passed on.
    void key(const uint8_t code) { EXPECT_TRUE(app.handleEvent(keyEvent(code))); }

    // Reads the amounts from the staff widget, White's first, so what is compared is what is on
    // display.
    std::array<int32_t, 2> magic() const { return duel->objectAs<GgMBallObj>(SlotMagicStaff)->values; }

    // Every cell's magic still to be collected. A computer to move starts its turn again on it.
    void useOneChainBoard() {
        // The features of the dealt board are carried over, so just the cells change. The letters
        // run from a to e, hence the five kinds set below.
        duel->board.model = boardFromText(OneChainBoard, duel->board.model.features);
        duel->board.model.kindCount = 5;
        for (auto& line : duel->board.model.cells)
            for (BoardCell& cell : line)
                cell.flags |= Blue;
        // The computer's plan was made for the board just replaced, so it must think again or its
        // hand would draw a chain that is gone. A person has no plan to renew.
        if (!duel->isHumanTurn())
            duel->startThinking();
    }

    // Passes until the open dialog stands open, so that it takes its keys and buttons.
    bool settleDialog() {
        // With no dialog at all the cast gives null and the wait runs out, so the result is false,
        // not a crash.
        return runUntil(
            [this] {
                const auto* const frame = dynamic_cast<const GgFrame*>(duel->modalFrame.get());
                return frame && frame->frameState() == FrameOpen;
            },
            200);
    }

    // Declared first, so the test clock runs before the display and app are built and the system
    // clock returns only after they are destroyed. The app likewise comes after the display it
    // points to.
    struct FastTestClock {
        FastTestClock() { useTestClock(1000, 25); }
        ~FastTestClock() { useSystemClock(); }
    } clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    GgDuel* duel = nullptr;
    std::vector<NextScreen> asked;
};

TEST_F(DuelPlay, OpensOnItsTwoLinesThenTheSpellBookThenTheBoardsIntroWithWhiteToMove) {
    build(duelOf(PlayerKind::Human, PlayerKind::Human));
    const std::vector<DuelHandState> seen = openToPlay();
    // The whole path is compared, so a state skipped, repeated or out of order fails. It ends in
    // Idle because White is a person.
    const std::vector<DuelHandState> expected = {DuelHandState::Wait, DuelHandState::IntroPanel,
                                                 DuelHandState::Opening, DuelHandState::Idle};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(duel->current, WhitePlayer);
    EXPECT_EQ(duel->kindCount(), 5);
    EXPECT_FALSE(duel->hasNoMovesQuiet()) << "dealt again until it holds a move";
    const std::array<int32_t, 2> both = {50, 50};
    EXPECT_EQ(magic(), both);
    const GgReqObj& scroll = *duel->scroll();
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(scroll.first[kind].need, 3);
        EXPECT_EQ(scroll.second[kind].need, 3);
    }
    EXPECT_EQ(duel->next, NextScreen::DuelSetup) << "a set-up duel returns to its set-up";
    // Cursor 0 is the shared pointer, 1 is White's and 2 is Black's. Only the player to move has a
    // normal one.
    EXPECT_EQ(duel->cursorMode(0), CursorDrawMode::HalfAlpha) << "two people share the pointer";
    EXPECT_EQ(duel->cursorMode(1), CursorDrawMode::Normal);
    EXPECT_EQ(duel->cursorMode(2), CursorDrawMode::Hidden);
}

TEST_F(DuelPlay, TheWelcomeOpensOnceForAProfileThatHasNotSeenIt) {
    struct Case {
        uint8_t shownBefore;
        bool opens;
    };
    // The last case has bit 0 set beside another bit, which shows that the bit is tested and not
    // the whole value.
    constexpr Case cases[] = {{0, true}, {1, false}, {0x03, false}};
    for (const Case& test : cases) {
        profile().duelIntroShown = test.shownBefore;
        build(duelOf(PlayerKind::Human, PlayerKind::Computer));
        frame();
        ASSERT_EQ(duel->modalFrame != nullptr, test.opens) << int{test.shownBefore};
        if (test.opens) {
            EXPECT_STREQ(duel->modalFrame->frameTitle(), "Welcome to the Duel mode !");
        }
        // For the first case the bit is set while the welcome is still open, so closing the dialog
        // is not what records it.
        EXPECT_EQ(profile().duelIntroShown & 1, 1);
        EXPECT_EQ(duel->next, NextScreen::DuelSetup);
    }
}

// On the computer's turn as on a person's, Esc asks whether to retreat and Space or P opens the menu.
TEST_F(DuelPlay, EscAsksToRetreatAndSpaceOrPOpensTheMenu) {
    struct Case {
        uint8_t key;
        const char* title;
    };
    constexpr Case cases[] = {{EscapeKey, "Leave Game"}, {' ', "In-Game Menu"}, {'P', "In-Game Menu"}};
    for (const PlayerKind white : {PlayerKind::Human, PlayerKind::Computer})
        for (const Case& test : cases) {
            // Each of the six combinations gets a new duel, so no dialog from the case before is
            // left to take the key.
            build(duelOf(white, PlayerKind::Human));
            openToPlay();
            key(test.key);
            ASSERT_NE(duel->modalFrame, nullptr) << int{test.key};
            EXPECT_STREQ(duel->modalFrame->frameTitle(), test.title);
            EXPECT_EQ(duel->next, NextScreen::DuelSetup);
        }
}

TEST_F(DuelPlay, AChainEndsTheTurnAndCountsForItsPlayerOnly) {
    build(duelOf(PlayerKind::Human, PlayerKind::Human));
    openToPlay();
    useOneChainBoard();
    // Cells are given as row and column: these are the three equal cells that open the top row.
    drag({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(runUntil([this] { return duel->current == BlackPlayer; }, 2000));
    EXPECT_GT(duel->scores.values[WhitePlayer], 0);
    EXPECT_EQ(duel->scores.values[BlackPlayer], 0);
    // Each of the three cells carried the Blue flag, and each gives one magic.
    EXPECT_EQ(duel->gatheredMagic[WhitePlayer], 3);
    EXPECT_EQ(duel->gatheredMagic[BlackPlayer], 0);
    // The letter a is kind 0. White's counts are in first and Black's in second, and 3 of 3
    // completes the entry.
    EXPECT_EQ(duel->scroll()->first[0].have, 3) << "White's entry of the kind";
    EXPECT_EQ(duel->scroll()->second[0].have, 0);
    // The scroll, the scores and the staff each keep a current player of their own, so a handover
    // has to reach all three.
    EXPECT_EQ(duel->scroll()->currentPlayer, BlackPlayer);
    EXPECT_EQ(duel->scores.currentPlayer, BlackPlayer);
    EXPECT_EQ(duel->objectAs<GgMBallObj>(SlotMagicStaff)->currentPlayer, BlackPlayer);
    EXPECT_EQ(duel->cursorMode(1), CursorDrawMode::Hidden);
    EXPECT_EQ(duel->cursorMode(2), CursorDrawMode::Normal);
}

TEST_F(DuelPlay, OneSpellATurnAndARightClickWhilePickingGivesTheSpellBack) {
    build(duelOf(PlayerKind::Human, PlayerKind::Human));
    openToPlay();
    key('R');
    EXPECT_TRUE(duel->spellCast);
    EXPECT_EQ(duel->boardState, BoardState::ReshuffleAnimation);
    // Read straight after the key, before any pass: the spell is paid for when it is cast, not
    // when its animation ends.
    const std::array<int32_t, 2> afterReshuffle = magic();
    EXPECT_LT(afterReshuffle[WhitePlayer], 50);
    ASSERT_TRUE(runUntil([this] { return duel->boardState == BoardState::Play; }, 2000));
    EXPECT_EQ(duel->current, WhitePlayer) << "a spell does not end the turn";
    // Called directly, so the refusal is shown to lie in the cast itself and not in the key
    // handling.
    duel->castSpell(0);
    EXPECT_EQ(duel->boardState, BoardState::Play) << "the second spell is refused";
    EXPECT_EQ(magic(), afterReshuffle);

    // A new duel restores the full 50 magic and the unused spell, which the first half has spent.
    build(duelOf(PlayerKind::Human, PlayerKind::Human));
    openToPlay();
    key('S');
    EXPECT_EQ(duel->boardState, BoardState::SpellTarget);
    // The turn's spell counts as used while its target is still being picked, which is why calling
    // it off has to clear the mark again.
    EXPECT_TRUE(duel->spellCast);
    send(MouseButtonDown, centreOf({4, 4}), ButtonRight);
    EXPECT_EQ(duel->boardState, BoardState::Play);
    EXPECT_FALSE(duel->spellCast);
    const std::array<int32_t, 2> both = {50, 50};
    EXPECT_EQ(magic(), both) << "a Swap called off costs nothing";
    // A second spell in the same turn works only if the right click really gave the first one
    // back.
    key('R');
    EXPECT_EQ(duel->boardState, BoardState::ReshuffleAnimation);
}

// While the computer moves, nothing a person does reaches the board, the collapse button or the book.
TEST_F(DuelPlay, APersonsInputDuringTheComputersTurnIsConsumed) {
    build(duelOf(PlayerKind::Computer, PlayerKind::Human));
    openToPlay();
    ASSERT_EQ(duel->handState, DuelHandState::Think);
    useOneChainBoard();
    // Copied after the board is replaced. No pass runs between here and the checks, so the
    // computer's hand cannot have moved and any difference would come from the input.
    const BoardModel before = duel->board.model;
    // This is the one chain the board would accept, so a drag that got through would show in the
    // chain or the cells.
    drag({{0, 0}, {0, 1}, {0, 2}});
    send(MouseButtonDown, {650, 250});
    key('S');
    key('R');
    send(MouseButtonDown, {600, 500});
    EXPECT_EQ(duel->boardState, BoardState::Play);
    EXPECT_EQ(duel->board.model.chain.length, 0);
    EXPECT_EQ(std::memcmp(&duel->board.model.cells, &before.cells, sizeof before.cells), 0);
    const std::array<int32_t, 2> both = {50, 50};
    EXPECT_EQ(magic(), both);
    EXPECT_FALSE(duel->spellCast);
    EXPECT_EQ(duel->current, WhitePlayer);
    EXPECT_EQ(duel->objectInput[SlotSpellBook], 0);
    EXPECT_EQ(duel->objectInput[SlotCollapseButton], 0);
}

TEST_F(DuelPlay, TheComputersHandDrawsItsChainAndHandsTheTurnOn) {
    build(duelOf(PlayerKind::Computer, PlayerKind::Human));
    openToPlay();
    useOneChainBoard();
    ASSERT_EQ(duel->handState, DuelHandState::Think);
    EXPECT_EQ(duel->cursorMode(0), CursorDrawMode::Hidden);
    EXPECT_EQ(duel->cursorMode(1), CursorDrawMode::Normal) << "the computer's hand";
    // White's cursor is the computer's hand. The person waiting keeps a half-transparent one.
    EXPECT_EQ(duel->cursorMode(2), CursorDrawMode::HalfAlpha);
    EXPECT_EQ(duel->cursorPosition(WhitePlayer).x, app.pairPawsPosition(WhitePlayer).x)
        << "the hand sets out from where its cursor is drawn";
    EXPECT_EQ(duel->cursorPosition(WhitePlayer).y, app.pairPawsPosition(WhitePlayer).y);
    EXPECT_NE(duel->cursorPosition(WhitePlayer).x, 0);
    std::vector<DuelHandState> seen{duel->handState};
    bool touchedFirst = false;
    // A loop of its own instead of runUntil, because the states and the chain have to be sampled
    // after each pass; the chain is gone once the turn ends.
    for (int i = 0; i < 3000 && duel->current == WhitePlayer; ++i) {
        frame();
        if (seen.back() != duel->handState)
            seen.push_back(duel->handState);
        touchedFirst = touchedFirst || duel->board.model.chain.length > 0;
    }
    ASSERT_EQ(duel->current, BlackPlayer);
    EXPECT_TRUE(touchedFirst);
    EXPECT_GT(duel->scores.values[WhitePlayer], 0);
    EXPECT_EQ(duel->scroll()->first[0].have, 3) << "the one chain on the board";
    // The hand pauses once within the drawing, so DrawChain stands on both sides of TimedWait.
    // Idle comes last because Black is a person.
    const std::vector<DuelHandState> drawing = {DuelHandState::Think,     DuelHandState::DrawChain,
                                                DuelHandState::TimedWait, DuelHandState::DrawChain,
                                                DuelHandState::Release,   DuelHandState::Idle};
    EXPECT_EQ(seen, drawing);
    const Point hand = duel->cursorPosition(WhitePlayer);
    const Point end = centreOf({0, 2});
    // The hand need not land exactly on the centre, so up to 6 either way is accepted on each
    // axis.
    EXPECT_LE(std::abs(hand.x - end.x), 6) << "the hand stands on the chain's last cell";
    EXPECT_LE(std::abs(hand.y - end.y), 6);
    EXPECT_EQ(duel->cursorMode(1), CursorDrawMode::Hidden);
    EXPECT_EQ(duel->cursorMode(2), CursorDrawMode::Normal);
}

// The board changed under the computer's plan: the hand draws what the board takes, and a chain too short
// to collect is dropped and the turn passes instead of waiting for ever.
TEST_F(DuelPlay, AChainTheBoardWillNotTakeIsDroppedAndTheTurnPasses) {
    // Three seeds give three deals, and so different plans to upset.
    for (const uint32_t seed : {2u, 7u, 19u}) {
        SCOPED_TRACE(seed);
        seedGameRand(seed);
        build(duelOf(PlayerKind::Computer, PlayerKind::Human));
        openToPlay();
        // Waits until the plan exists and the hand has set out; a board changed earlier would
        // simply be planned for.
        ASSERT_TRUE(runUntil([this] { return duel->handState == DuelHandState::DrawChain; }, 3000));
        // The hand is on its way to the plan's first cell when the board becomes one whose only chain lies
        // elsewhere.
        const CellPos start{duel->thinking.chain.row, duel->thinking.chain.col};
        // A plan starting at one of the top row's first three cells might still succeed on the new
        // board, and the test would then prove nothing.
        ASSERT_FALSE(start.row == 0 && start.col <= 2) << "the plan would still hold";
        // Set by hand and not through useOneChainBoard, which would start the thinking again and
        // give the computer a plan that fits.
        duel->board.model = boardFromText(OneChainBoard, duel->board.model.features);
        duel->board.model.kindCount = 5;
        ASSERT_TRUE(runUntil([this] { return duel->current == BlackPlayer; }, 3000)) << "the turn passed";
        EXPECT_EQ(duel->board.model.chain.length, 0);
        EXPECT_EQ(duel->scores.values[WhitePlayer], 0) << "nothing was collected";
        EXPECT_EQ(duel->boardState, BoardState::Play);
    }
}

TEST_F(DuelPlay, TwoComputersPlayToTheVerdictAndItsTotalsAreTheBoardsNumbers) {
    struct Case {
        AiLevel white, black;
        uint32_t seed;
    };
    // The levels change sides between the cases, so each plays both colours.
    constexpr Case cases[] = {{AiLevel::Master, AiLevel::Adept, 3}, {AiLevel::Adept, AiLevel::Master, 8}};
    for (const Case& test : cases) {
        seedGameRand(test.seed);
        build(duelOf(PlayerKind::Computer, PlayerKind::Computer, test.white, test.black));
        // A whole duel needs far more passes than a turn: 40000 of them are 800 seconds of game
        // time.
        ASSERT_TRUE(runUntil([this] { return duel->handState == DuelHandState::ResultContinue; }, 40000));
        for (const int player : {WhitePlayer, BlackPlayer})
            EXPECT_EQ(duel->totals[player], duelTotal(duel->resultOf(player)));
        EXPECT_GT(duel->resultOf(WhitePlayer).score, 0);
        EXPECT_GT(duel->resultOf(BlackPlayer).score, 0);
        // Five finished entries are a full scroll, as the duel has five kinds.
        const bool someoneDone =
            duel->resultOf(WhitePlayer).doneEntries == 5 || duel->resultOf(BlackPlayer).doneEntries == 5;
        EXPECT_TRUE(someoneDone || duel->hasNoMovesQuiet())
            << "ended by a finished scroll or with no move left";
        EXPECT_EQ(duel->endButtonType, EndButtonType::Continue);
        EXPECT_EQ(duel->cursorMode(0), CursorDrawMode::Normal);
        EXPECT_EQ(duel->cursorMode(1), CursorDrawMode::Hidden);
        EXPECT_EQ(duel->cursorMode(2), CursorDrawMode::Hidden);
    }
}

// A set-up duel books its statistics and returns; the Guardian's shows what it was worth, and only its
// dialog adds the reward.
TEST_F(DuelPlay, TheEndButtonBooksASetUpDuelAndShowsTheGuardiansReward) {
    struct Case {
        const char* what;
        int32_t reward;
        int32_t white, black;
        int32_t magicAfter;
        std::array<int32_t, DuelStatCount> stats;
        bool dialog;
    };
    // All start from 40 magic. A Guardian win adds 200 for 240, a tie adds 50 for 90, a loss adds
    // nothing. Of the statistics, only a set-up win (entry 4) or loss (entry 5) against the Master
    // counts here; the Guardian's duels leave them alone.
    const Case cases[] = {
        {"set-up win against the Master", 0, 300, 200, 40, {0, 0, 0, 0, 1, 0}, false},
        {"set-up loss against the Master", 0, 100, 200, 40, {0, 0, 0, 0, 0, 1}, false},
        {"set-up tie", 0, 200, 200, 40, {0, 0, 0, 0, 0, 0}, false},
        {"Guardian won", 200, 300, 200, 240, {0, 0, 0, 0, 0, 0}, true},
        {"Guardian tie", 50, 200, 200, 90, {0, 0, 0, 0, 0, 0}, true},
        {"Guardian lost", 200, 100, 200, 40, {0, 0, 0, 0, 0, 0}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        profile().magicPoints = 40;
        std::fill(std::begin(profile().duelStats), std::end(profile().duelStats), 0);
        build(withReward(duelOf(PlayerKind::Human, PlayerKind::Computer, AiLevel::Adept, AiLevel::Master),
                         test.reward));
        frame();
        // The totals and the state are put in place by hand, so each outcome is reached without
        // playing a duel to its end.
        duel->totals = {test.white, test.black};
        duel->handState = DuelHandState::ResultContinue;
        EXPECT_TRUE(duel->onEndButton(0));
        EXPECT_TRUE(duel->onEndButton(0)) << "a second click changes nothing";
        // Checked after two clicks and before the dialog closes: the magic has been added by then,
        // and once only.
        EXPECT_EQ(profile().magicPoints, test.magicAfter);
        // A plain array cannot be compared as a whole, so it is copied into a std::array.
        const std::array<int32_t, DuelStatCount> stats = std::to_array(profile().duelStats);
        EXPECT_EQ(stats, test.stats);
        EXPECT_EQ(duel->modalFrame != nullptr, test.dialog);
        if (test.dialog) {
            EXPECT_STREQ(duel->modalFrame->frameTitle(), "Duel Complete !");
            EXPECT_EQ(duel->leave, 0) << "until the dialog closes";
            // The dialog takes its keys only when fully open, so Esc sent earlier would not close
            // it.
            ASSERT_TRUE(settleDialog());
            key(EscapeKey);
            send(MouseMotion, {1, 1}); // a dialog closes on the event after its answer
            ASSERT_TRUE(runUntil([this] { return duel->modalFrame == nullptr; }, 200));
        }
        // A set-up duel has only marked that it wants to leave and asks on the pass below. The
        // Guardian's has asked by now, and that pass must not make it ask again.
        EXPECT_EQ(duel->leave, test.dialog ? 0 : 1) << "the dialog's close has already asked";
        frame();
        ASSERT_EQ(asked.size(), 1u) << "the duel asked for its successor once";
        EXPECT_EQ(asked[0], test.reward > 0 ? NextScreen::JourneyMap : NextScreen::DuelSetup);
    }
}

TEST(GuardianDuel, TheStakeSetsTheMagicTheCountsTheComputersStrengthAndTheReward) {
    struct Case {
        bool big;
        int32_t magic, count, reward;
        AiLevel level;
    };
    constexpr Case cases[] = {{false, 50, 30, 50, AiLevel::Adept}, {true, 100, 40, 200, AiLevel::Master}};
    for (const Case& test : cases) {
        const DuelConfig config = guardianDuelConfig(test.big);
        EXPECT_EQ(config.speedIndex, 3);
        EXPECT_EQ(config.whiteKind, PlayerKind::Human);
        EXPECT_EQ(config.blackKind, PlayerKind::Computer);
        EXPECT_EQ(config.blackLevel, test.level);
        EXPECT_EQ(config.whiteMagic, test.magic);
        EXPECT_EQ(config.blackMagic, test.magic);
        EXPECT_FALSE(config.pairPaws);
        EXPECT_EQ(config.reward, test.reward);
        // duelKinds leaves out components without a picture, so index 4 is the last kind.
        const std::vector<DuelKind> kinds = duelKinds(config);
        ASSERT_EQ(kinds.size(), 5u) << "the sixth entry stays empty";
        EXPECT_EQ(kinds[0].pictureStem, "data\\comp\\eye");
        EXPECT_EQ(kinds[4].alphaStem, "data\\comp\\fiolka_blue");
        for (const DuelKind& kind : kinds) {
            EXPECT_EQ(kind.whiteCount, test.count);
            EXPECT_EQ(kind.blackCount, test.count);
        }
    }
}

// With two mice, a dialog takes them away while it is open; they come back only while the duel is played,
// not once it has ended and hidden both cursors. A dialog the duel opened tells it when it closes; a
// notice's does not, and the duel sees it by itself.
TEST(DuelTwoMice, ADialogClosedAfterTheEndLeavesTwoMiceOff) {
    struct Case {
        const char* when;
        bool ended;
        bool notice;
        bool onAfter;
    };
    // The expected result depends on the ending alone: two mice return if the duel is still in
    // play, whichever dialog was open.
    constexpr Case cases[] = {{"leave question in play", false, false, true},
                              {"leave question after the end", true, false, false},
                              {"notice in play", false, true, true},
                              {"notice after the end", true, true, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.when);
        useTestClock(1000, 25);
        Display display;
        ASSERT_NE(display.screen, nullptr);
        FrameDecorations decorations;
        // The two mice have to be in place before the App is built, as it is asked right
        // afterwards whether the pair mode is available.
        platform::useFakeRawInput({.mice = {{10, "left hand"}, {11, "right hand"}}});
        {
            App app(&display);
            ASSERT_TRUE(isPairPawsAvailable());
            app.settings().profiles.assign(1, makeProfile("Duellist", false, true));
            app.settings().currentProfile = 0;
            app.settings().profiles[0].duelIntroShown = 1;
            DuelConfig config = duelOf(PlayerKind::Human, PlayerKind::Human);
            config.pairPaws = true;
            GgDuel* duel = nullptr;
            ASSERT_TRUE(app.changeScreen(
                [&](ScreenHost& owner) {
                    auto built =
                        std::make_unique<GgDuel>(owner, config, GameRoutes{nullptr, buildDuelGameDialog});
                    duel = built.get();
                    return built;
                },
                SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
            const auto pass = [&app] {
                app.update(FrameSeconds);
                app.draw();
            };
            pass();
            EXPECT_TRUE(duel->twoMiceInput());
            if (test.ended)
                duel->endDuel();
            // The answer that declines to leave, so the duel stays and its mice can be looked at
            // afterwards.
            int answer = GgFrameExitConfirm::NoId;
            if (test.notice) {
                // Put in place directly, so the duel did not open it and gets no word of its
                // closing. The pass below lets the duel notice it and give up the mice.
                duel->modalFrame = std::make_unique<GgFrameCredits>(app);
                answer = GgFrameCredits::OkId;
                pass();
            } else {
                EXPECT_TRUE(app.handleEvent(keyEvent(EscapeKey)));
            }
            ASSERT_NE(duel->modalFrame, nullptr);
            EXPECT_FALSE(duel->twoMiceInput()) << "off while the dialog is open";
            auto* const dialog = dynamic_cast<GgFrame*>(duel->modalFrame.get());
            ASSERT_NE(dialog, nullptr);
            // An answer counts once the dialog stands open; the limit keeps one that does not open
            // from hanging the test.
            for (int i = 0; i < 200 && dialog->frameState() != FrameOpen; ++i)
                pass();
            dialog->onControl(ButtonClicked, answer);
            Event motion;
            motion.motion = {1, 1}; // a dialog closes on the event after its answer
            EXPECT_TRUE(app.handleEvent(motion));
            for (int i = 0; i < 200 && duel->modalFrame; ++i)
                pass();
            ASSERT_EQ(duel->modalFrame, nullptr);
            // One more pass with no dialog, in which the duel can find by itself that a notice has
            // gone.
            pass();
            EXPECT_EQ(duel->twoMiceInput(), test.onAfter);
            EXPECT_EQ(duel->leave, 0) << "the duel goes on";
            app.settings().profiles.clear();
            app.settings().currentProfile = -1;
        }
        platform::useSystemRawInput();
        useSystemClock();
    }
}

} // namespace
