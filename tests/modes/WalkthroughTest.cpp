/*
 * Plays the imp's guided walkthrough of the first level and checks its phases, pages, board and
 * saved result. The helpers build on one another: toQuestion makes a new level, toScrollPage
 * answers yes, toPointer reads two pages and toAgainQuestion lets the imp's pointer make its
 * chain. From those points the tests branch into no, yes, repeat, decline or Esc. The walkthrough
 * replaces the dealt board by a fixed one, where the imp's chain collects three eyes. Repeating or
 * pressing Esc takes that chain back, while declining the repeat keeps it. The seen bit is set
 * when play begins, not when the player says yes.
 */
#include "tests/modes/StoryLevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace story_test;

constexpr uint8_t EscapeKey = 0x1b;
constexpr TalkId QuestionPage = 78, ScrollPage = 79, BoardPage = 80, WatchPage = 82, AgainPage = 87,
                 MagicPage = 89, SpellsPage = 91, PotionPage = 94, StartPage = 97;

// The base depends on a template parameter, so plain names are not looked up in it; the using
// lines and `this->build` make its members visible.
template <bool InGameFolder>
class WalkthroughFixture : public StoryLevelFixture<InGameFolder> {
  protected:
    using Base = StoryLevelFixture<InGameFolder>;
    using Base::app;
    using Base::frame;
    using Base::level;
    using Base::profile;

    GgChortleObj& imp() { return *level->imp(); }

    // Frames until the test holds, at most `limit`.
    bool until(const std::function<bool()>& done, const int limit = 3000, const float step = FrameSeconds) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame(step);
        }
        return done();
    }

    // Phase and page must match in the same frame. A press can change the phase at once while the
    // page follows a frame later, so testing one alone could pass too early.
    bool showing(const SinglePhase phase, const TalkId page) {
        return until([&] { return level->phase == phase && imp().currentPage == page; });
    }

    // A new player at the first level, as the imp asks whether to show how to play.
    void toQuestion() {
        // Level 1-1 at difficulty 1 with the walkthrough bit clear is the combination that makes
        // the imp ask. Building anew here also lets a test call these helpers repeatedly in a
        // loop.
        profile().tipFlags = TipFlagsCreated;
        this->build(story(1, 1, 1));
        ASSERT_TRUE(showing(SinglePhase::Walkthrough, QuestionPage));
    }

    void toScrollPage() {
        toQuestion();
        imp().onBubbleYes();
        ASSERT_TRUE(showing(SinglePhase::WalkthroughScroll, ScrollPage));
    }

    void toPointer() {
        toScrollPage();
        imp().onBubbleContinue();
        ASSERT_TRUE(showing(SinglePhase::WalkthroughBoard, BoardPage));
        imp().onBubbleContinue();
        // No frame runs between the press and this check: the press itself starts the pointer
        // phase.
        ASSERT_EQ(level->phase, SinglePhase::WalkthroughPointer);
    }

    void toAgainQuestion() {
        // Needs no presses of its own, as the pointer walks through its steps with time until the
        // question appears.
        toPointer();
        ASSERT_TRUE(showing(SinglePhase::TipHeld, AgainPage));
    }

    // After the repeat was declined: through the magic, the spells and the potion into play.
    void readOnToPlay() {
        ASSERT_TRUE(showing(SinglePhase::WalkthroughMagic, MagicPage));
        imp().onBubbleContinue();
        ASSERT_TRUE(showing(SinglePhase::WalkthroughSpells, SpellsPage));
        imp().onBubbleContinue();
        ASSERT_TRUE(showing(SinglePhase::WalkthroughPotion, PotionPage));
        imp().onBubbleContinue();
        // The potion phase is waited for twice, so here the page number alone tells its two stops
        // apart.
        ASSERT_TRUE(showing(SinglePhase::WalkthroughPotion, StartPage));
        EXPECT_EQ(imp().bubbleButton, BubbleButton::Start);
        imp().onBubbleContinue();
    }

    // The tip bits as the settings file holds them now.
    uint16_t savedTipFlags() {
        // Dropping the profiles in memory first means the flags come from the file. The loaded
        // profiles then take the place of the old ones, so a reference to a profile taken earlier
        // must not be used afterwards.
        app.settings().profiles.clear();
        app.settingsFile().load();
        return profile().tipFlags;
    }

    // With `blue`, the mask takes both bits and must leave Blue alone: a cell with Blue and
    // InChain gives both and fails, as does one with neither. A leftover chain is therefore caught
    // as well as a wrong type.
    bool boardIsTheFixedOne(const bool blue) const {
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col) {
                const BoardCell& cell = level->board.model.at(row, col);
                if (cell.kind != TileKind::Component ||
                    cell.type != demoLayout()[static_cast<size_t>(row)][static_cast<size_t>(col)] ||
                    (blue && (cell.flags & (Blue | InChain)) != Blue))
                    return false;
            }
        return true;
    }

    // Entry 4 of the scroll's first list counts the eyes; it reads 3 once the imp's chain is
    // collected.
    int eyesCollected() const { return level->scroll()->first[4].have; }
};

// TEST_F builds names from its first argument, so it needs plain class names and not a template
// with arguments. The second class serves the test that needs the real pictures.
class Walkthrough : public WalkthroughFixture<false> {};
class WalkthroughWithContent : public WalkthroughFixture<true> {};

TEST_F(Walkthrough, OnlyTheFirstLevelOfANewPlayerAsksBeforeTheBoardIsShown) {
    struct Case {
        int stage, level, difficulty;
        uint16_t tips;
        bool asks;
    };
    // The refusing cases differ from the first in one thing each: the seen bit, the difficulty or
    // the level.
    const Case cases[] = {
        {1, 1, 1, TipFlagsCreated, true},
        {1, 1, 1, TipFlagsCreated | TipFirstLevelWalkthrough, false},
        {1, 1, 2, TipFlagsCreated, false},
        {1, 2, 1, TipFlagsCreated, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.stage) + "-" + std::to_string(test.level) + " difficulty " +
                     std::to_string(test.difficulty));
        profile().tipFlags = test.tips;
        build(story(test.stage, test.level, test.difficulty));
        // Steps past the phases that open a level; the first phase after them shows whether the
        // imp asks.
        ASSERT_TRUE(until([&] {
            return level->phase != SinglePhase::IntroWait && level->phase != SinglePhase::GoalPanel &&
                   level->phase != SinglePhase::SpellBookOpening;
        }));
        EXPECT_EQ(level->phase == SinglePhase::Walkthrough, test.asks);
        if (!test.asks)
            continue;
        EXPECT_EQ(level->boardState, BoardState::Idle) << "no intro before the answer";
        ASSERT_TRUE(showing(SinglePhase::Walkthrough, QuestionPage));
        EXPECT_EQ(imp().bubbleButton, BubbleButton::YesNo);
        for (int i = 0; i < 200; ++i)
            frame();
        EXPECT_EQ(level->phase, SinglePhase::Walkthrough) << "the question waits for its answer";
    }
}

TEST_F(Walkthrough, NoMarksItSeenSavesItAndPlaysTheDealtBoard) {
    toQuestion();
    // Copied before the answer, so the comparison below shows that "no" leaves the dealt board in
    // place.
    const BoardCells dealt = level->board.model.cells;
    imp().onBubbleNo();
    EXPECT_NE(profile().tipFlags & TipFirstLevelWalkthrough, 0);
    EXPECT_FALSE(imp().isPageShowing());
    EXPECT_EQ(level->phase, SinglePhase::Play);
    EXPECT_EQ(level->boardState, BoardState::IntroSweep);
    // The phase is Play at once, but the intro sweep still has to run before the board can be
    // played.
    ASSERT_TRUE(until([&] { return level->boardState == BoardState::Play; }));
    EXPECT_EQ(level->lastImpReaction.cue, ImpCue::Start);
    EXPECT_FLOAT_EQ(level->potion()->rate, 0.001f);
    EXPECT_EQ(level->potion()->warningEnabled, 1);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            EXPECT_EQ(level->board.model.at(row, col).type, dealt[row][col].type) << row << "," << col;
    EXPECT_NE(savedTipFlags() & TipFirstLevelWalkthrough, 0);
}

TEST_F(Walkthrough, YesExplainsTheScrollAndTheBoardWithArrowsOverTheFixedBoard) {
    toQuestion();
    imp().onBubbleYes();
    // The fixed board is in place as soon as yes is pressed, before the intro sweep shows it.
    EXPECT_TRUE(boardIsTheFixedOne(true));
    EXPECT_EQ(level->boardState, BoardState::IntroSweep);
    EXPECT_EQ(profile().tipFlags & TipFirstLevelWalkthrough, 0);
    ASSERT_TRUE(showing(SinglePhase::WalkthroughScroll, ScrollPage));
    EXPECT_FLOAT_EQ(level->potion()->rate, 0.0f);
    EXPECT_NEAR(level->potion()->level, 0.5f, 0.01f);
    EXPECT_TRUE(imp().skipScrollShown);
    EXPECT_EQ(level->spotlight, 1) << "the board is dimmed under the scroll's arrows";
    EXPECT_EQ(level->spotlightX, -1);

    // Both arrows of a phase fire together every 1.5 s: the pair's last call starts the wait again.
    std::vector<int> firedAt;
    float last = level->arrowTimer;
    for (int i = 0; i < 200; ++i) {
        frame();
        // The timer rises until the arrows fire and then starts again, so a fall from one frame to
        // the next marks a firing.
        if (level->arrowTimer < last)
            firedAt.push_back(i);
        last = level->arrowTimer;
    }
    // In 4 s the firings come at t, t + 1.5 and t + 3 s, which makes three as long as the first
    // comes within the first second.
    ASSERT_EQ(firedAt.size(), 3u) << "4 s of arrows";
    EXPECT_EQ(firedAt[2] - firedAt[1], firedAt[1] - firedAt[0]);
    EXPECT_NEAR((firedAt[1] - firedAt[0]) * FrameSeconds, 1.5f, 2 * FrameSeconds);

    imp().onBubbleContinue();
    EXPECT_EQ(level->phase, SinglePhase::WalkthroughBoard);
    EXPECT_EQ(level->spotlight, 0);
    frame();
    EXPECT_LT(level->arrowTimer, 0.1f) << "the new phase's arrows fire at once";
    EXPECT_EQ(imp().currentPage, BoardPage);

    imp().onBubbleContinue();
    EXPECT_EQ(level->phase, SinglePhase::WalkthroughPointer);
    EXPECT_EQ(level->boardState, BoardState::Held);
    EXPECT_EQ(level->pointerWalk.step, 0);
    // An x of -100 lies left of the screen, so the pointer is out of sight; it has the same value
    // again once play has started.
    EXPECT_EQ(level->pointerAt.x, -100);
    frame();
    EXPECT_EQ(imp().currentPage, WatchPage);
}

// The imp's pointer shows his pages as it passes steps 9, 11 and 17, presses the first eye at step 10,
// drags over the other two and has them collected at step 18, whatever the frames' length.
TEST_F(Walkthrough, ThePointerChainsTheThreeEyesStepByStep) {
    // The same steps must be seen with frames from 0.01 s to 1 s, so even a long frame may not run
    // past a step that turns a page, presses or collects.
    for (const float step : {0.01f, 0.02f, 0.1f, 0.35f, 1.0f}) {
        SCOPED_TRACE(step);
        toPointer();
        std::map<TalkId, int> pageAfterStep;
        int chainStartedAfter = -1, collectedAfter = -1;
        std::vector<CellPos> chainBeforeCollection;
        bool potionStill = true, followed = true;
        // The page current on entry is the baseline and gets no entry in the map; only changes
        // after it are recorded.
        TalkId page = imp().currentPage;
        for (int i = 0; i < 4000 && level->phase == SinglePhase::WalkthroughPointer; ++i) {
            frame(step);
            // `step` is the step now under way, so the last one completed is one less.
            const int passed = level->pointerWalk.step - 1;
            if (imp().currentPage != page) {
                page = imp().currentPage;
                pageAfterStep[page] = passed;
            }
            if (chainStartedAfter < 0 && (level->board.model.at(4, 3).flags & InChain))
                chainStartedAfter = passed;
            if (collectedAfter < 0 && eyesCollected() == 3)
                collectedAfter = passed;
            // Taken while step 18 is still ahead, the last moment at which the whole chain is
            // held. The scan collects cells by row and then column, so DemoChain is compared in
            // that order and not in the order of the drag.
            if (level->pointerWalk.step == 18 && chainBeforeCollection.empty())
                for (int row = 0; row < BoardSize; ++row)
                    for (int col = 0; col < BoardSize; ++col)
                        if (level->board.model.at(row, col).flags & InChain)
                            chainBeforeCollection.push_back(
                                {static_cast<int8_t>(row), static_cast<int8_t>(col)});
            // Once false it stays false, so a single frame with a moving potion fails the test.
            potionStill = potionStill && level->potion()->rate == 0.0f;
            // The frame may just have ended the pointer phase, after which the mouse no longer has
            // to follow the walk.
            if (level->phase == SinglePhase::WalkthroughPointer) {
                const PointerPosition at = level->pointerWalk.position();
                followed = followed && mousePosition.x == at.x && mousePosition.y == at.y;
            }
        }
        const std::map<TalkId, int> expected = {{83, 9}, {84, 11}, {85, 17}, {AgainPage, 22}};
        EXPECT_EQ(pageAfterStep, expected);
        EXPECT_EQ(chainStartedAfter, 10);
        EXPECT_EQ(collectedAfter, 18);
        EXPECT_EQ(chainBeforeCollection, std::vector<CellPos>(DemoChain.begin(), DemoChain.end()));
        EXPECT_TRUE(potionStill) << "the imp's chain does not move the potion";
        EXPECT_TRUE(followed) << "the program's pointer is the imp's";
        EXPECT_EQ(level->phase, SinglePhase::TipHeld);
        EXPECT_EQ(imp().bubbleButton, BubbleButton::YesNo);
        EXPECT_EQ(level->magicPoints(), 3);
        // The question can come up while the board is still sliding, so wait until it is held
        // again.
        ASSERT_TRUE(until([&] { return level->boardState == BoardState::Held; }));
        EXPECT_FLOAT_EQ(level->potion()->rate, 0.0f);
        EXPECT_EQ(profile().tipFlags & TipFirstLevelWalkthrough, 0);
    }
}

TEST_F(Walkthrough, ShowAgainTakesBackTheImpsChainAndPlaysItOnceMore) {
    toAgainQuestion();
    ASSERT_TRUE(until([&] { return level->boardState == BoardState::Held; }));
    // The collected eyes have changed the board, so the match after yes proves a real reset.
    EXPECT_FALSE(boardIsTheFixedOne(true));
    imp().onBubbleYes();
    EXPECT_EQ(level->phase, SinglePhase::WalkthroughPointer);
    EXPECT_EQ(level->boardState, BoardState::Held);
    EXPECT_TRUE(boardIsTheFixedOne(true));
    EXPECT_EQ(eyesCollected(), 0);
    EXPECT_EQ(level->magicPoints(), 0);
    EXPECT_EQ(level->scores.values[0], level->startScore);
    EXPECT_EQ(level->pointerWalk.step, 0);
    EXPECT_FLOAT_EQ(level->pointerWalk.progress, 0.0f);
    frame();
    EXPECT_EQ(imp().currentPage, WatchPage);
    ASSERT_TRUE(showing(SinglePhase::TipHeld, AgainPage));
    // Three and not six: the first run's eyes were taken back before the second run.
    EXPECT_EQ(eyesCollected(), 3);
    EXPECT_EQ(level->magicPoints(), 3);
}

TEST_F(Walkthrough, DecliningTheRepeatExplainsMagicSpellsAndPotionThenPlayKeepsTheImpsChain) {
    toAgainQuestion();
    ASSERT_TRUE(until([&] { return level->boardState == BoardState::Held; }));
    imp().onBubbleNo();
    EXPECT_EQ(level->spotlight, 1);
    EXPECT_EQ(level->pointerUp, nullptr) << "the pointer's pictures go with it";
    readOnToPlay();

    EXPECT_EQ(level->phase, SinglePhase::Play);
    EXPECT_EQ(level->boardState, BoardState::Play);
    EXPECT_EQ(level->spotlight, 0);
    EXPECT_FALSE(level->walkthroughRunning);
    EXPECT_FALSE(imp().isPageShowing());
    EXPECT_FALSE(imp().skipScrollShown);
    EXPECT_EQ(level->lastImpReaction.cue, ImpCue::Start);
    EXPECT_EQ(imp().hoverFlags & 1, 1);
    EXPECT_FLOAT_EQ(level->potion()->rate, 0.001f);
    EXPECT_EQ(level->potion()->warningEnabled, 1);
    EXPECT_EQ(eyesCollected(), 3) << "the imp's chain counts for the player";
    EXPECT_NE(profile().tipFlags & TipFirstLevelWalkthrough, 0);
    EXPECT_NE(savedTipFlags() & TipFirstLevelWalkthrough, 0);
}

// Esc while the skip scroll is up ends the walkthrough at once, from wherever it stands, on the fixed
// board as it was before the imp's chain.
TEST_F(Walkthrough, EscOnTheSkipScrollStartsPlayOnTheUntouchedFixedBoard) {
    struct Case {
        const char* moment;
        // Returns void because the ASSERT macros inside leave the function with a plain return.
        // That ends only the lambda, not the test.
        std::function<void()> reach;
    };
    // The moments cover the imp's chain before it starts, while held, while collected eyes slide,
    // and after it has settled. At step 15 the press of step 10 is done and the collection of step
    // 18 is not. On the magic page the repeat was already declined, which would keep the chain in
    // play, yet Esc still takes it back.
    const Case cases[] = {
        {"scroll page", [this] { toScrollPage(); }},
        {"board page",
         [this] {
             toScrollPage();
             imp().onBubbleContinue();
         }},
        {"chain held",
         [this] {
             toPointer();
             ASSERT_TRUE(until([&] { return level->pointerWalk.step == 15; }));
         }},
        {"chain sliding",
         [this] {
             toPointer();
             ASSERT_TRUE(until([&] { return level->boardState == BoardState::Slide; }));
         }},
        {"repeat question", [this] { toAgainQuestion(); }},
        {"magic page",
         [this] {
             toAgainQuestion();
             imp().onBubbleNo();
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.moment);
        test.reach();
        ASSERT_TRUE(imp().skipScrollShown);
        EXPECT_TRUE(app.handleEvent(keyEvent(EscapeKey)));
        EXPECT_EQ(level->modalFrame, nullptr) << "no question whether to leave";
        // No frame has run since the key, so handling Esc must itself finish the whole change to
        // play.
        EXPECT_EQ(level->phase, SinglePhase::Play);
        EXPECT_EQ(level->boardState, BoardState::Play);
        EXPECT_TRUE(boardIsTheFixedOne(true));
        EXPECT_EQ(level->board.model.chain.headRow, -1);
        EXPECT_EQ(eyesCollected(), 0);
        EXPECT_EQ(level->magicPoints(), 0);
        EXPECT_EQ(level->scores.values[0], level->startScore);
        EXPECT_FALSE(imp().isPageShowing());
        EXPECT_EQ(level->lastImpReaction.cue, ImpCue::Start);
        EXPECT_FLOAT_EQ(level->potion()->rate, 0.001f);
        EXPECT_NE(savedTipFlags() & TipFirstLevelWalkthrough, 0);
        // A further 100 frames give a leftover timer, slide or page the chance to show up.
        for (int i = 0; i < 100; ++i)
            frame();
        EXPECT_EQ(level->phase, SinglePhase::Play) << "nothing of the walkthrough comes back";
        EXPECT_EQ(level->boardState, BoardState::Play);
    }
}

TEST_F(Walkthrough, EscOnTheQuestionDoesNothing) {
    toQuestion();
    // The key counts as handled although it neither answers the question nor opens the leave
    // dialog.
    EXPECT_TRUE(app.handleEvent(keyEvent(EscapeKey)));
    frame();
    EXPECT_EQ(level->modalFrame, nullptr);
    EXPECT_EQ(level->phase, SinglePhase::Walkthrough);
    EXPECT_EQ(imp().currentPage, QuestionPage);
    EXPECT_EQ(profile().tipFlags & TipFirstLevelWalkthrough, 0);
}

// The pointer's picture is drawn over a save of the screen and leaves nothing behind once play starts.
TEST_F(WalkthroughWithContent, ThePointersPictureLeavesNothingBehind) {
    toPointer();
    ASSERT_NE(level->pointerUp, nullptr);
    ASSERT_NE(level->pointerUp->surface, nullptr);
    // Step 13 lies between the press at step 10 and the collection at step 18, so the pressed
    // picture is the one on screen.
    ASSERT_TRUE(until([&] { return level->pointerWalk.step == 13; }));
    const PointerPosition at = level->pointerAt;
    const Surface& screen = *screenSurface();
    const Surface& scene = *level->scene->surface;
    // Counts the pixels in a box of 50 by 58, beside and below the given point, where the screen
    // differs from the scene. The pointer is drawn on the screen and not into the scene, so of
    // 2900 pixels a visible one must change over 200, and after its removal none may differ.
    const auto differs = [&](const PointerPosition where) {
        int count = 0;
        for (int y = where.y + 5; y < where.y + 63; ++y)
            for (int x = where.x + 30; x < where.x + 80; ++x)
                count += pixelOf(screen, x, y) != pixelOf(scene, x, y) ? 1 : 0;
        return count;
    };
    EXPECT_GT(differs(at), 200) << "the pressed mouse stands beside the pointer";
    ASSERT_TRUE(showing(SinglePhase::TipHeld, AgainPage));
    imp().onBubbleNo();
    readOnToPlay();
    ASSERT_EQ(level->phase, SinglePhase::Play);
    // Gives the screen a few frames to be redrawn without the pointer before it is compared.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(level->pointerAt.x, -100);
    EXPECT_EQ(differs({369, 302}), 0) << "where the pointer last stood";
}

} // namespace
