/*
 * Checks the stepping and the tables behind the guided walkthrough and the tip pages, working on
 * plain values without opening a screen. A pointer walk is fed frame times and answers with its
 * step, its position, whether its button is held and the action due as a step ends. Pointer
 * positions are then turned into cells of the demo board. The tip tests set up what has been met
 * or what lies on a board, together with a mask of tips already known, and compare the tip chosen,
 * the mask left behind and the spot its arrow points at.
 */
#include "rules/ChainRules.h"
#include "rules/Tips.h"
#include "rules/Walkthrough.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// How long each step of the imp's pointer lasts, walked in small frames.
TEST(PointerWalk, EachStepLastsItsSecondsOverOnePointOneAndThenASecondUntilItsEnd) {
    // The tolerance below is two frames, 0.001 s. A step can end only on a frame and so runs over
    // by up to one; the other leaves room for rounding in the long sum.
    constexpr float Frame = 0.0005f;
    PointerWalk walk;
    for (int step = 0; step <= 22; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(walk.step, step);
        float elapsed = 0.0f;
        // The limit of 10 s keeps a walk that is stuck on a step from hanging the test; the checks
        // then fail instead.
        while (walk.step == step && elapsed < 10.0f) {
            walk.advance(Frame);
            elapsed += Frame;
        }
        // A path step runs 1.1 times as fast as its table entry says, so 2.2 seconds there would
        // last 2 s. Steps from PointerPathSteps on must not index the table and last a flat
        // second.
        const float expected =
            step < PointerPathSteps ? pointerPath()[static_cast<size_t>(step)].seconds / 1.1f : 1.0f;
        EXPECT_NEAR(elapsed, expected, 2 * Frame);
    }
}

TEST(PointerWalk, ALongFrameEndsOneStepAtATimeAndEachActionComesOnceInOrder) {
    PointerWalk walk;
    std::vector<std::pair<int, PointerAction>> actions;
    for (int frame = 0; frame < 23; ++frame) {
        const int step = walk.step;
        // A frame of 100 s is far longer than a step, yet the walk moves on by just one and drops
        // the time left over, so no action can be jumped in a slow frame.
        const PointerAction action = walk.advance(100.0f);
        EXPECT_EQ(walk.step, step + 1);
        EXPECT_FLOAT_EQ(walk.progress, 0.0f);
        if (action != PointerAction::None)
            actions.emplace_back(step, action);
    }
    // Each pair holds the step that was ending, read before the advance: PageDrag comes from the
    // frame that takes the walk from step 9 to 10. Steps that are not listed must return None.
    const std::vector<std::pair<int, PointerAction>> expected = {
        {9, PointerAction::PageDrag},     {10, PointerAction::StartChain},   {11, PointerAction::PageLink},
        {17, PointerAction::PageRelease}, {18, PointerAction::CollectChain}, {22, PointerAction::Finish},
    };
    EXPECT_EQ(actions, expected);
}

TEST(PointerWalk, StandsBetweenItsPointsRoundedTowardNoughtAndRestsAtTheChainsEnd) {
    struct Case {
        int step;
        float progress;
        int x, y;
        bool held;
    };
    // The button is down from step 11 to step 18, which fits StartChain at the end of step 10 and
    // CollectChain at the end of step 18. From step 19 on the position stays at (369, 302)
    // whatever the progress.
    const Case cases[] = {
        {0, 0.0f, 374, 390, false},  {1, 0.5f, 384, 386, false},  {2, 0.3f, 401, 376, false},
        {10, 0.9f, 425, 246, false}, {11, 0.0f, 425, 246, true},  {15, 0.5f, 387, 281, true},
        {18, 0.7f, 369, 302, true},  {19, 0.2f, 369, 302, false}, {21, 0.9f, 369, 302, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.step);
        const PointerWalk walk{static_cast<uint8_t>(test.step), test.progress};
        EXPECT_EQ(walk.position().x, test.x);
        EXPECT_EQ(walk.position().y, test.y);
        EXPECT_EQ(walk.buttonHeld(), test.held);
    }
}

TEST(DemoCells, ThePointersPathLiesOverTheThreeEyesAndALongFrameSkipsNone) {
    struct Case {
        PointerPosition from, to;
        std::vector<CellPos> cells;
    };
    // Cells are row first, then column, and come in the order the pointer meets them. The second
    // case crosses the whole chain in one frame and must still give the middle cell {4, 4}; the
    // last two stay off the board and give an empty list.
    const Case cases[] = {
        {{425, 246}, {425, 246}, {{4, 3}}},
        {{425, 246}, {369, 302}, {{4, 3}, {4, 4}, {4, 5}}},
        {{396, 272}, {379, 290}, {{4, 4}, {4, 5}}},
        {{399, -100}, {399, -60}, {}},
        {{80, 300}, {100, 300}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.from.x) + "," + std::to_string(test.from.y));
        EXPECT_EQ(demoCellsAlong(test.from, test.to), test.cells);
    }
    EXPECT_EQ(demoCellUnder(425, 246), (CellPos{4, 3}));
    EXPECT_EQ(demoCellUnder(369, 302), (CellPos{4, 5}));
    EXPECT_EQ(demoLayout()[4][3], 4);
    EXPECT_EQ(demoLayout()[4][4], 4);
    EXPECT_EQ(demoLayout()[4][5], 4);
}

TEST(DemoCells, EveryCellsCentreFindsItself) {
    // The offset (25, 26) from a tile's corner is the point taken as its centre. Trying it on the
    // whole board shows that tileX and tileY agree with demoCellUnder.
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            EXPECT_EQ(demoCellUnder(tileX(row, col) + 25, tileY(row, col) + 26),
                      (CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)}));
}

TEST(TipTables, FeatureTipsComeInTheirOrderAndSetTheirBitsAsTheyAreTaken) {
    struct Case {
        const char* name;
        std::vector<FirstSeen> seen;
        uint16_t known;
        bool completedPageUp;
        int32_t page; // NoTipPage: none taken
        uint16_t bitsAfter;
    };
    // One call takes at most one tip. With boost and freeze both met, the first call sets only the
    // boost's bit, and the next row starts from that bit to get the freeze page. The orb differs:
    // its bit is set without a page, and the search goes on to the next tip.
    const Case cases[] = {
        {"nothing met", {}, 0, false, NoTipPage, 0},
        {"boost before freeze", {SeenFreeze, SeenBoost}, 0, false, 105, TipBoostBit},
        {"freeze once the boost is known",
         {SeenFreeze, SeenBoost},
         TipBoostBit,
         false,
         123,
         TipBoostBit | TipFreezeBit},
        {"the orb only marks itself", {SeenMagicOrb}, 0, false, NoTipPage, TipMagicOrbBit},
        {"the orb marks itself on the way",
         {SeenMagicOrb, SeenTreasure},
         0,
         false,
         101,
         TipMagicOrbBit | TipTreasureBit},
        {"a completed requirement's page up goes first",
         {SeenRequirementDone, SeenBoost},
         0,
         true,
         NoTipPage,
         TipRequirementDoneBit},
        {"a completed requirement's closed page only marks it",
         {SeenRequirementDone, SeenFrozenTile},
         0,
         false,
         108,
         TipRequirementDoneBit | TipFrozenTileBit},
        {"shields, wooden first", {SeenMetalShield, SeenWoodenShield}, 0, false, 103, TipWoodenShieldBit},
        {"everything known",
         {SeenBoost, SeenCritter, SeenIceTower},
         TipBoostBit | TipCritterBit | TipIceTowerBit,
         false,
         NoTipPage,
         TipBoostBit | TipCritterBit | TipIceTowerBit},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FirstSeenFlags seen{};
        for (const FirstSeen item : test.seen)
            seen[item] = 1;
        uint16_t flags = test.known;
        // The mask is changed in place by the call, so it is copied from the case first and
        // compared afterwards.
        const TipRow* const tip = takeFeatureTip(seen, flags, test.completedPageUp);
        const bool completedTaken = tip && tip->target == TipTarget::CompletedEntry;
        EXPECT_EQ(tip ? (completedTaken ? NoTipPage : tip->page) : NoTipPage, test.page);
        // The completed requirement's tip is told by its target, not its page, so its row expects
        // NoTipPage together with completedPageUp. This check keeps it apart from the rows where
        // no tip is taken at all.
        EXPECT_EQ(completedTaken, test.completedPageUp && test.page == NoTipPage);
        EXPECT_EQ(flags, test.bitsAfter);
    }
}

// Each cell is made a plain component first, so that the tips find only the items a case places.
// If a cell is listed twice, the later kind stays.
BoardModel boardOf(const std::vector<std::pair<CellPos, TileKind>>& items) {
    BoardModel board;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            board.at(row, col).kind = TileKind::Component;
    for (const auto& [cell, kind] : items)
        board.at(cell.row, cell.col).kind = kind;
    return board;
}

TEST(TipTables, StartTipsTakeTheFirstDueAndPointAtTheFirstItemRowsThenColumns) {
    struct Case {
        const char* name;
        std::vector<std::pair<CellPos, TileKind>> items;
        uint16_t known;
        bool sixKinds;
        int32_t page;
        std::optional<CellPos> pointsAt;
    };
    // The three orbs are listed out of board order on purpose: row 3 comes before row 7, and
    // column 4 before column 9, giving {3, 4}. In the next case the star lies earlier on the
    // board, but the orbs' tip still wins, as tips are ranked before places.
    const Case cases[] = {
        {"three orbs",
         {{{7, 2}, TileKind::MagicOrb}, {{3, 9}, TileKind::MagicOrb}, {{3, 4}, TileKind::MagicOrb}},
         0,
         false,
         110,
         CellPos{3, 4}},
        {"orbs before stars",
         {{{1, 1}, TileKind::PowerStar}, {{5, 5}, TileKind::MagicOrb}},
         0,
         true,
         110,
         CellPos{5, 5}},
        {"stars once orbs are known",
         {{{1, 1}, TileKind::PowerStar}, {{5, 5}, TileKind::MagicOrb}},
         TipMagicOrbBit,
         true,
         116,
         CellPos{1, 1}},
        {"six kinds, at nothing", {}, 0, true, 114, std::nullopt},
        {"all known",
         {{{5, 5}, TileKind::MagicOrb}},
         TipMagicOrbBit | TipSixKindsBit,
         true,
         NoTipPage,
         std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const BoardModel board = boardOf(test.items);
        const TipRow* const tip = dueStartTip(board, test.known, test.sixKinds);
        ASSERT_EQ(tip ? tip->page : NoTipPage, test.page);
        if (!tip)
            continue;
        const std::optional<TipPoint> point = tipPoint(board, tip->target, 0);
        ASSERT_EQ(point.has_value(), test.pointsAt.has_value());
        if (point) {
            // The point is turned back into a cell, so the arrow may aim anywhere within the
            // item's tile.
            EXPECT_EQ(cellAtPoint(point->x, point->y), test.pointsAt) << "the arrow's point lies on the item";
        }
    }
}

TEST(TipTables, TheCompletedRequirementsArrowPointsAtTheFirstCompleteEntry) {
    const BoardModel board;
    struct Case {
        uint8_t complete;
        std::optional<std::pair<int, int>> point;
    };
    // Bit 0 stands for the first entry and the lowest set bit wins: 0b00110 has entries 1 and 2
    // complete and points at entry 1, (172, 82). With no bit set there is no point.
    const Case cases[] = {{0, std::nullopt},      {0b00001, {{71, 82}}},   {0b00110, {{172, 82}}},
                          {0b01100, {{71, 136}}}, {0b01000, {{172, 136}}}, {0b10000, {{72, 192}}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.complete);
        const std::optional<TipPoint> point = tipPoint(board, TipTarget::CompletedEntry, test.complete);
        ASSERT_EQ(point.has_value(), test.point.has_value());
        if (point) {
            EXPECT_EQ(std::make_pair(point->x, point->y), *test.point);
        }
    }
}

} // namespace
