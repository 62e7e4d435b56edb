/*
 * Drives the tutorial's lessons and the small board beneath them in simulated time, with no screen
 * and no clock. Lesson tests call an update function repeatedly with a fixed step and watch what
 * changes in the lesson or board state, so their expected counts follow from the number of updates
 * times the step. Board tests touch cells to build a chain, collect it and then look at tiles,
 * links and flags. Random items come from a seeded generator, which makes each run repeatable.
 */
#include "rules/TutorialBoard.h"
#include "rules/TutorialLessons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The game's own generator, seeded.
TutorialRandom seeded(uint32_t seed) {
    // The lambda owns its copy of the seed and advances it on each call, hence `mutable`. Results
    // lie between 0 and 32767, and the same seed gives the same sequence.
    return [seed]() mutable {
        seed = seed * 214013u + 2531011u;
        return static_cast<int32_t>((seed >> 16) & 0x7fff);
    };
}

TutorialBoard freshBoard(const MiniBoard which = MiniBoard::Matching) {
    TutorialBoard board;
    resetMiniBoard(board, which);
    return board;
}

// Lets a braced list be used inside the test macros: the preprocessor splits arguments at commas
// outside parentheses, and the call's parentheses protect them.
std::vector<CellPos> cells(std::initializer_list<CellPos> list) {
    return list;
}

// True is also the answer to a refused touch, so this does not prove that the cells joined. Tests
// that depend on it check the chain itself.
void touchAll(TutorialBoard& board, const std::vector<CellPos>& path) {
    for (const CellPos cell : path)
        EXPECT_TRUE(addToChain(board, cell.row, cell.col));
}

// A chain as it stood when it was collected: its cells in the order drawn and its item type. The
// defaulted comparison needs both to match.
struct Collected {
    std::vector<CellPos> cells;
    int type;
    bool operator==(const Collected&) const = default;
};

// The chains the pointer's script collects over the given time, in steps of the given length.
std::vector<Collected> scriptedChains(const float seconds, const float step, const uint32_t seed) {
    TutorialBoard board = freshBoard();
    MatchingScript script;
    const TutorialRandom random = seeded(seed);
    std::vector<Collected> chains;
    for (float t = 0.0f; t < seconds; t += step) {
        // The chain is copied before the update because collecting it changes the board. While a
        // refill runs no cells are copied, so a collection during a refill would show up as an
        // empty chain and fail the comparison.
        const bool live = !board.chain.refill;
        const Collected before{live ? chainCells(board) : std::vector<CellPos>{}, board.chain.type};
        // Sparkles mark the update in which a chain was collected.
        if (!updateMatchingLesson(board, script, step, random).sparkles.empty())
            chains.push_back(before);
    }
    return chains;
}

// The third path crosses (2, 7), which the second chain has just emptied, so it relies on the
// refill bringing an item of type 4 there.
const std::vector<Collected> OneCycle = {
    {cells({{4, 3}, {4, 4}, {4, 5}}), 4},
    {cells({{4, 6}, {3, 6}, {2, 6}, {2, 7}}), 0},
    {cells({{1, 6}, {1, 7}, {2, 7}, {2, 8}, {3, 8}}), 4},
};

TEST(TutorialLessons, ThePointerDrawsTheSameThreeChainsEveryCycleWhateverTheStepsAndNewItems) {
    struct Case {
        float step;
        uint32_t seed;
    };
    // Steps up to 0.7 s let one update pass both a touch and its move-on at once.
    for (const Case c : {Case{0.01f, 1}, Case{0.05f, 7}, Case{0.2f, 99}, Case{0.7f, 3}}) {
        // Longer steps overshoot each threshold a little, so a cycle takes longer than 17.4 s.
        const std::vector<Collected> chains = scriptedChains(80.0f, c.step, c.seed);
        // Eighty seconds hold about four and a half cycles at the shortest step. Nine chains,
        // three whole cycles, leave room for the longer steps.
        ASSERT_GE(chains.size(), 9u) << "step " << c.step;
        for (size_t i = 0; i < chains.size(); ++i)
            EXPECT_EQ(chains[i], OneCycle[i % 3]) << "step " << c.step << ", chain " << i;
    }
}

TEST(TutorialLessons, ThePointerRestartsWithTheButtonUpAndTheBoardAsAtTheStart) {
    TutorialBoard board = freshBoard();
    MatchingScript script;
    const TutorialRandom random = seeded(5);
    int starts = 0;
    int restarts = 0;
    for (int i = 0; i < 3600; ++i) {
        // A restart is seen as the script's step going from its last value to 0 within one update,
        // so the old value is saved first.
        const int32_t stepBefore = script.step;
        starts += updateMatchingLesson(board, script, 0.01f, random).pointerStarts ? 1 : 0;
        if (stepBefore != MatchingScriptLastStep || script.step != 0)
            continue;
        ++restarts;
        EXPECT_EQ(script.buttonDown, 0);
        EXPECT_EQ(script.x, 350);
        EXPECT_EQ(script.targetRow, 4);
        EXPECT_EQ(script.targetCol, 3);
        for (int r = 0; r < BoardSize; ++r)
            for (int c = 0; c < BoardSize; ++c)
                EXPECT_EQ(board.at(r, c).type, freshBoard().at(r, c).type);
    }
    // 3600 updates of 0.01 s make 36 s, and two cycles of 17.4 s end at 34.8 s. The third cycle
    // has then run for 1.2 s without a press, so the starts are exactly three per restart.
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(starts, 3 * restarts) << "one start of the pointer's animation per press";
}

TEST(TutorialLessons, GoalCountsClimbByThreeToThirtyAndStartAgainWithThePotion) {
    GoalLesson lesson;
    const TutorialRandom random = seeded(11);
    int refills = 0;
    bool allDone = false;
    float before = lesson.potion;
    // Sixty seconds, which hold five whole cycles of 11.2 s and part of a sixth.
    for (int i = 0; i < 6000; ++i) {
        updateGoalLesson(lesson, 0.01f, random);
        if (lesson.scrollTimer > 1.0f)
            lesson.scrollTimer = 0.0f; // as the lesson's present does
        for (const int32_t count : lesson.counts) {
            EXPECT_LE(count, GoalNeed);
            EXPECT_EQ(count % 3, 0);
        }
        allDone = allDone || lesson.counts == std::array<int32_t, GoalEntries>{30, 30, 30, 30, 30};
        // A rise in the potion marks the end of a cycle. Five are counted over the whole run, so
        // each refill has to happen within a single update.
        if (lesson.potion > before) {
            ++refills;
            int32_t sum = 0;
            for (const int32_t count : lesson.counts)
                sum += count;
            EXPECT_EQ(sum, 3) << "emptied, and the scroll fills again in the same update";
        }
        before = lesson.potion;
    }
    EXPECT_TRUE(allDone);
    EXPECT_EQ(refills, 5) << "a cycle of about 11.2 s";
}

TEST(TutorialLessons, MagicNumberShowsEachTotalAndZeroAfterTheBoardIsRestored) {
    TutorialBoard board = freshBoard(MiniBoard::Magic);
    MagicLesson lesson;
    std::vector<int32_t> shown{lesson.shown};
    // As the screen runs it: every frame an update, every fourth frame this lesson is drawn and shown.
    for (int frame = 0; frame < 1800; ++frame) {
        advanceMagicGlow(lesson, 0.01f);
        updateMagicLesson(lesson, board, 0.01f);
        // Frames 2, 6, 10 and so on are the ones that show this lesson. The number may change just
        // on those, while time passes on every frame.
        if (frame % 4 != 2)
            continue;
        settleMagicNumber(lesson);
        stepMagicGlow(lesson);
        if (lesson.shown != shown.back())
            shown.push_back(lesson.shown);
    }
    // The three chains add 3, 3 and 5. Changes alone are recorded, so the list reads as two full
    // rounds and the return to 0, within 18 s.
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 3, 6, 11, 0, 3, 6, 11, 0}));
    EXPECT_EQ(board.at(8, 4).kind, TileKind::Component) << "restored after the third chain";
}

TEST(TutorialLessons, MagicChainsLeavePlainEmptyTiles) {
    TutorialBoard board = freshBoard(MiniBoard::Magic);
    MagicLesson lesson;
    // One long step is enough to pass the moment of the first chain, so the state right after it
    // can be checked.
    updateMagicLesson(lesson, board, 3.01f);
    for (const CellPos cell : cells({{7, 2}, {7, 3}, {8, 2}})) {
        EXPECT_EQ(board.at(cell.row, cell.col).kind, TileKind::Empty);
        EXPECT_EQ(board.at(cell.row, cell.col).flags, 0);
    }
    EXPECT_EQ(lesson.total, 3);
    EXPECT_EQ(lesson.glow, NumberGlow::In);
    EXPECT_EQ(lesson.boardChanged, 1);
}

TEST(TutorialLessons, TheRightSpellGlowsOnlyAfterTheFirstSecond) {
    SpellLesson lesson;
    for (int i = 0; i < 99; ++i) {
        updateSpellLesson(lesson, 0.01f);
        // After 99 updates 0.99 s have passed. The right glow may be below zero while it waits,
        // but the left one must be exactly 0.
        EXPECT_LE(lesson.rightGlow, 0.0f) << "at " << (i + 1) * 10 << " ms";
        EXPECT_EQ(lesson.leftGlow, 0.0f);
    }
    // Ten more updates bring the time to 1.09 s, just past the first second.
    for (int i = 0; i < 10; ++i)
        updateSpellLesson(lesson, 0.01f);
    EXPECT_GT(lesson.rightGlow, 0.0f);
    std::set<int32_t> places;
    float brightestLeft = 0.0f;
    for (int i = 0; i < 800; ++i) {
        updateSpellLesson(lesson, 0.01f);
        places.insert(lesson.x);
        brightestLeft = std::max(brightestLeft, lesson.leftGlow);
        EXPECT_GE(lesson.x, 549);
        EXPECT_LE(lesson.x, 649);
    }
    EXPECT_EQ(brightestLeft, 1.0f) << "the pointer has rested on the left spell";
    // Both ends of the pointer's way and a place between them must occur, so it has to travel and
    // not jump.
    EXPECT_TRUE(places.count(549) && places.count(649) && places.count(600));
}

TEST(TutorialBoard, BordersShowFromTheThirdCellOnTheChainsOpenSides) {
    TutorialBoard board = freshBoard();
    const std::vector<CellPos> path = cells({{4, 3}, {4, 4}, {4, 5}});
    for (size_t i = 0; i < path.size(); ++i) {
        // Touches one cell at a time, so the border rule is checked at lengths 1, 2 and 3.
        touchAll(board, {path[i]});
        EXPECT_EQ(chainShowsBorders(board.chain), i >= 2) << i + 1 << " cells";
    }
    struct Case {
        CellPos cell;
        uint8_t sides;
    };
    // Every cell of a chain along a row is open on these two sides. The first cell is also open at
    // the upper right and the last at the lower left; the middle one has neighbours on both.
    const uint8_t rowSides = BorderUpperLeft | BorderLowerRight;
    for (const Case c :
         {Case{{4, 3}, static_cast<uint8_t>(rowSides | BorderUpperRight)}, Case{{4, 4}, rowSides},
          Case{{4, 5}, static_cast<uint8_t>(rowSides | BorderLowerLeft)}})
        EXPECT_EQ(chainBorderSides(board, c.cell.row, c.cell.col), c.sides)
            << int{c.cell.row} << "," << int{c.cell.col};
}

TEST(TutorialBoard, RefusedTouchesAnswerTrueAndChangeNothing) {
    struct Case {
        const char* what;
        CellPos cell;
    };
    // The chain (4, 3)-(4, 4) of eyes ends at (4, 4).
    for (const Case c : {Case{"a neighbour of another kind", {3, 4}}, Case{"a cell far away", {0, 0}},
                         Case{"the last cell again", {4, 4}}, Case{"off the board", {-1, 10}}}) {
        TutorialBoard board = freshBoard();
        touchAll(board, cells({{4, 3}, {4, 4}}));
        // A full copy taken before the touch, so that flags can be compared cell by cell and a
        // change far from the chain is noticed too.
        const TutorialBoard before = board;
        EXPECT_TRUE(addToChain(board, c.cell.row, c.cell.col)) << c.what;
        EXPECT_EQ(board.chain.length, before.chain.length) << c.what;
        EXPECT_EQ(board.chain.lastRow, 4) << c.what;
        EXPECT_EQ(board.chain.lastCol, 4) << c.what;
        for (int r = 0; r < BoardSize; ++r)
            for (int col = 0; col < BoardSize; ++col)
                EXPECT_EQ(board.at(r, col).flags, before.at(r, col).flags) << c.what;
    }
}

TEST(TutorialBoard, TouchingAnEarlierCellCutsTheChainBackToIt) {
    TutorialBoard board = freshBoard();
    touchAll(board, cells({{4, 3}, {4, 4}, {4, 5}}));
    EXPECT_TRUE(addToChain(board, 4, 3));
    EXPECT_EQ(board.chain.length, 1);
    EXPECT_EQ(board.chain.type, 4);
    // A cell that was cut off loses both marks, and (4, 5) must be flagged Dirty as well.
    EXPECT_EQ(board.at(4, 4).flags & (InChain | Lit), 0);
    EXPECT_NE(board.at(4, 5).flags & Dirty, 0);
    EXPECT_EQ(chainCells(board), cells({{4, 3}}));
}

TEST(TutorialBoard, AnEdgeChainBuildsNoSlideLineAndFillsFromItsOuterEnd) {
    TutorialBoard board = freshBoard();
    touchAll(board, cells({{0, 9}, {1, 9}}));
    ASSERT_FALSE(collectChain(board, 0, 0).empty());
    EXPECT_EQ(chainCells(board), cells({{0, 9}, {1, 9}})) << "the path is the old chain alone";
    const TutorialRandom random = seeded(2);
    // The limit of 100 steps makes a refill that never ends fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 100 && board.chain.refill; ++i)
        refillStep(board, 0.05f, random);
    EXPECT_EQ(board.chain.refill, 0);
    EXPECT_EQ(board.at(0, 9).kind, TileKind::Component);
    EXPECT_EQ(board.at(1, 9).kind, TileKind::Component);
    EXPECT_EQ(board.at(1, 9).flags & Blue, 0) << "the collected tiles stay plain";
    EXPECT_EQ(board.at(2, 9).type, freshBoard().at(2, 9).type) << "nothing beyond the chain moved";
}

TEST(TutorialBoard, ChainsOfFewerThanTwoCellsAreNotCollected) {
    TutorialBoard none = freshBoard();
    EXPECT_TRUE(collectChain(none, 0, 0).empty());
    EXPECT_EQ(none.chain.refill, 0);
    TutorialBoard one = freshBoard();
    touchAll(one, cells({{4, 3}}));
    EXPECT_TRUE(collectChain(one, 0, 0).empty());
    EXPECT_EQ(one.chain.refill, 0);
    EXPECT_EQ(one.at(4, 3).kind, TileKind::Component);
    // The refused chain stays as it was, one cell long, and can still be extended.
    EXPECT_EQ(one.chain.length, 1);
}

TEST(TutorialBoard, OneSlideStepMovesTheWholeRunOneCellInward) {
    TutorialBoard board = freshBoard();
    touchAll(board, cells({{4, 3}, {4, 4}, {4, 5}}));
    collectChain(board, 0, 0);
    // Collecting moves the start of the path from (4, 3) out to (4, 0), so the items between the
    // edge and the chain can slide in.
    ASSERT_EQ(board.chain.firstRow, 4);
    ASSERT_EQ(board.chain.firstCol, 0) << "the slide line runs to the board's edge";
    EXPECT_FALSE(slideStep(board, 4, 0));
    EXPECT_EQ(board.at(4, 0).kind, TileKind::Empty);
    const std::vector<int> types = {0, 3, 2}; // the run (4, 0)..(4, 2), now one cell inward
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(board.at(4, c).kind, TileKind::Component) << c;
        EXPECT_EQ(board.at(4, c).type, types[static_cast<size_t>(c - 1)]) << c;
    }
    // One step closes one of the three gaps; the other two cells wait for further steps.
    EXPECT_EQ(board.at(4, 4).kind, TileKind::Empty);
    EXPECT_EQ(board.at(4, 5).kind, TileKind::Empty);
}

TEST(TutorialBoard, WalksStopAtLinksOffTheBoardAndAtLoops) {
    struct Case {
        const char* what;
        int16_t linkRow, linkCol;
    };
    for (const Case c :
         {Case{"no link", -1, -1}, Case{"a row past the board", 10, 3}, Case{"a column before it", 2, -4}}) {
        TutorialBoard board = freshBoard();
        // The links are written directly, since touches would not produce these values. The walk
        // has to stop at the bad link, answer true and leave the item in place.
        board.at(2, 2).linkRow = c.linkRow;
        board.at(2, 2).linkCol = c.linkCol;
        EXPECT_TRUE(slideStep(board, 2, 2)) << c.what;
        EXPECT_EQ(board.at(2, 2).kind, TileKind::Component) << c.what;
    }
    TutorialBoard loop = freshBoard();
    touchAll(loop, cells({{4, 3}, {4, 4}}));
    // Points the last cell back at the first, closing a circle. Without a bound the walk would
    // never end, so the path may hold at most as many cells as the board.
    loop.at(4, 4).linkRow = 4;
    loop.at(4, 4).linkCol = 3;
    EXPECT_LE(chainCells(loop).size(), static_cast<size_t>(BoardSize * BoardSize));
    // Nothing is checked afterwards: the test passes if this call returns.
    slideStep(loop, 4, 3);
}

} // namespace
