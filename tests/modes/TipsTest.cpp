/*
 * Runs a story level frame by frame and checks when a tip stops the board, where its spotlight
 * points, which pages it shows, which bits it leaves in the profile's tipFlags and how play
 * resumes. Tips arise in two ways here: at the start of play, reached by building a level and
 * stepping to a hold, and at a move's end, where a test edits the board and its tally by hand and
 * then calls onMoveEnd. Profile values have to be in place before build. After either start,
 * readPages presses through the bubble and expectPlayGoesOn checks the state left behind.
 */
#include "tests/modes/StoryLevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace story_test;

// Base value for tipFlags with the walkthrough marked as seen and no other tip known; tests add
// the bits they want treated as known.
constexpr uint16_t Seen = TipFlagsCreated | TipFirstLevelWalkthrough;

class Tips : public StoryLevelPlay {
  protected:
    GgChortleObj& imp() { return *level->imp(); }

    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last frame so that its effect still counts.
    bool until(const std::function<bool()>& done, const int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    // Until the level holds for a tip or plays.
    void toHeldOrPlay() {
        // Phase Play alone is not enough, because the phase is already Play while the board is
        // still in its intro sweep. A failed ASSERT leaves only this helper, so callers check the
        // phase again themselves.
        ASSERT_TRUE(until([&] {
            return level->phase == SinglePhase::TipHeld ||
                   (level->phase == SinglePhase::Play && level->boardState == BoardState::Play);
        }));
    }

    // The tip's pages, each as it shows, through its last.
    std::vector<TalkId> readPages() {
        std::vector<TalkId> pages;
        // Six presses bound the loop in case a bubble stays up for good; the longest run expected
        // here is five pages.
        for (int press = 0; press < 6 && imp().isPageShowing(); ++press) {
            // A bubble can be up before its page number is set, so wait up to 50 frames for one.
            // The page is recorded before the press, since the press moves on to the next.
            if (!until([&] { return imp().currentPage != NoPage; }, 50))
                break;
            pages.push_back(imp().currentPage);
            imp().onBubbleContinue();
            frame();
        }
        return pages;
    }

    // Turns the spotlight's point back into a cell, so tests compare cells and not pixels.
    std::optional<CellPos> litCell() const {
        return level->cellAtPoint(level->spotlightX, level->spotlightY);
    }

    // The state a finished tip must hand back: no spotlight, no bubble, bit 0 of hoverFlags set
    // again and the potion moving at `drain`, the rate that applied before the hold set it to
    // zero.
    void expectPlayGoesOn(const float drain) {
        EXPECT_EQ(level->phase, SinglePhase::Play);
        EXPECT_EQ(level->boardState, BoardState::Play);
        EXPECT_EQ(level->spotlight, 0);
        EXPECT_EQ(level->spotlightX, -1);
        EXPECT_FALSE(imp().isPageShowing());
        EXPECT_EQ(imp().hoverFlags & 1, 1);
        EXPECT_FLOAT_EQ(level->potion()->rate, drain);
    }
};

// Scans rows first, the order in which the level is expected to choose: of (6,2) and (3,8) it
// gives (3,8). Gives nullopt when no cell has the kind.
std::optional<CellPos> firstOf(const BoardModel& board, const TileKind kind) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (board.at(row, col).kind == kind)
                return CellPos{static_cast<int8_t>(row), static_cast<int8_t>(col)};
    return std::nullopt;
}

TEST_F(Tips, AtTheStartOfPlayTheFirstDueTipHoldsTheBoardAndPointsAtItsItem) {
    struct Case {
        const char* name;
        int stage, level, difficulty, orbs;
        uint16_t alreadySeen;
        std::vector<TalkId> pages; // empty: no tip
        uint16_t bit;
        TileKind pointsAt;        // Empty: at nothing
        TalkId nextTime = NoPage; // the tip the same level shows the same player next time
    };
    // In "orbs before stars" both tips are due and the orbs go first. That sets only
    // TipMagicOrbBit, so the second build finds the stars still unexplained and opens with page
    // 116.
    const Case cases[] = {
        {"three orbs", 1, 2, 1, 3, 0, {110, 111, 125}, TipMagicOrbBit, TileKind::MagicOrb},
        {"power stars", 1, 2, 2, 0, 0, {116, 117}, TipPowerStarBit, TileKind::PowerStar},
        {"orbs before stars", 2, 3, 2, 2, 0, {110, 111, 125}, TipMagicOrbBit, TileKind::MagicOrb, 116},
        {"stars once the orbs are known",
         2,
         3,
         2,
         2,
         TipMagicOrbBit,
         {116, 117},
         TipPowerStarBit,
         TileKind::PowerStar},
        {"six kinds", 4, 1, 1, 0, 0, {114}, TipSixKindsBit, TileKind::Empty},
        {"six kinds known", 4, 1, 1, 0, TipSixKindsBit, {}, 0, TileKind::Empty},
        {"nothing to explain", 1, 3, 1, 0, 0, {}, 0, TileKind::Empty},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The profile outlives a case, and the case before has added its own bit, so flags and
        // orbs are written afresh before build.
        profile().tipFlags = Seen | test.alreadySeen;
        profile().magicOrbs = static_cast<uint8_t>(test.orbs);
        build(story(test.stage, test.level, test.difficulty));
        toHeldOrPlay();
        if (test.pages.empty()) {
            EXPECT_EQ(level->phase, SinglePhase::Play);
            EXPECT_EQ(level->lastImpReaction.cue, ImpCue::Start);
            EXPECT_EQ(profile().tipFlags, Seen | test.alreadySeen);
            continue;
        }
        ASSERT_EQ(level->phase, SinglePhase::TipHeld);
        EXPECT_EQ(level->boardState, BoardState::Held);
        EXPECT_FLOAT_EQ(level->potion()->rate, 0.0f);
        EXPECT_EQ(level->spotlight, 1);
        // For "six kinds" the kind is Empty: with no empty cell on the board firstOf gives
        // nullopt, and litCell must give the same, so the spotlight is on but marks no cell.
        const std::optional<CellPos> item = firstOf(level->board.model, test.pointsAt);
        EXPECT_EQ(litCell(), item) << "the first such cell, rows then columns";
        // Tips at the start of play set their bit when they end; tips at a move's end set theirs
        // as they show, as the next test checks.
        EXPECT_EQ(profile().tipFlags & test.bit, 0) << "not before the tip has ended";
        EXPECT_EQ(readPages(), test.pages);
        EXPECT_EQ(profile().tipFlags, Seen | test.alreadySeen | test.bit) << "this tip's bit and no other";
        EXPECT_EQ(level->lastImpReaction.cue, ImpCue::Start);
        EXPECT_EQ(level->potion()->warningEnabled, 1);
        expectPlayGoesOn(0.002f);

        // The same level played again shows this tip no more.
        build(story(test.stage, test.level, test.difficulty));
        toHeldOrPlay();
        if (test.nextTime == NoPage) {
            EXPECT_EQ(level->phase, SinglePhase::Play);
            continue;
        }
        ASSERT_EQ(level->phase, SinglePhase::TipHeld);
        EXPECT_TRUE(until([&] { return imp().currentPage == test.nextTime; }));
    }
}

// What the board has met for the first time, laid onto the board of a level in play.
struct Sighting {
    FirstSeen seen;
    CellPos cell;
    std::function<void(BoardCell&)> place;
};

// Leaves the cell's type as dealt and changes only what makes it a marked component.
void component(BoardCell& cell, const MarkerKind marker) {
    cell.kind = TileKind::Component;
    cell.sub = static_cast<uint8_t>(marker);
    cell.life = 3;
}

const std::function<void(BoardCell&)> boost = [](BoardCell& cell) { component(cell, MarkerKind::Boost); };
const std::function<void(BoardCell&)> freeze = [](BoardCell& cell) { component(cell, MarkerKind::Freeze); };
// The captures are copies because the returned function outlives the parameters.
std::function<void(BoardCell&)> tile(const TileKind kind, const uint8_t sub = 0) {
    return [=](BoardCell& cell) {
        cell.kind = kind;
        cell.sub = sub;
    };
}

TEST_F(Tips, AtAMovesEndTheFirstDueFeatureTipShowsOnceAndPointsAtTheFirstSuchCell) {
    struct Case {
        const char* name;
        std::vector<Sighting> sightings;
        std::vector<TalkId> pages;
        uint16_t bits; // set once the tip shows
        CellPos lit;
    };
    // The order of sightings and of cells does not decide which tip comes first: freeze is listed
    // first and lies higher at (1,1), yet the boost at (2,3) is explained first. Its bit is the
    // only new one at that moment, and pages 123 and 124 follow once 105 to 107 are read. The orb
    // case sets two bits but shows just the critter's page.
    const Case cases[] = {
        {"boost, then freeze as its tip ends",
         {{SeenFreeze, {1, 1}, freeze}, {SeenBoost, {2, 3}, boost}},
         {105, 106, 107, 123, 124},
         TipBoostBit,
         {2, 3}},
        {"the first boost, rows then columns",
         {{SeenBoost, {6, 2}, boost}, {SeenBoost, {3, 8}, boost}},
         {105, 106, 107},
         TipBoostBit,
         {3, 8}},
        {"a boost on a frozen tile",
         {{SeenBoost,
           {4, 4},
           [](BoardCell& cell) {
               // A frozen tile keeps its marker in sub, so a boost under ice must be found by sub
               // and not by kind.
               cell.kind = TileKind::FrozenTile;
               cell.sub = static_cast<uint8_t>(MarkerKind::Boost);
           }}},
         {105, 106, 107},
         TipBoostBit,
         {4, 4}},
        {"the orb only marks itself",
         {{SeenMagicOrb, {0, 0}, tile(TileKind::MagicOrb)}, {SeenCritter, {5, 5}, tile(TileKind::Critter)}},
         {115},
         TipMagicOrbBit | TipCritterBit,
         {5, 5}},
        {"ice tower", {{SeenIceTower, {7, 1}, tile(TileKind::IceTower)}}, {118, 119}, TipIceTowerBit, {7, 1}},
        {"purify",
         {{SeenPurify, {2, 2}, [](BoardCell& cell) { component(cell, MarkerKind::Purify); }}},
         {112},
         TipPurifyBit,
         {2, 2}},
        {"wooden shield",
         {{SeenWoodenShield, {8, 8}, tile(TileKind::Shield, 0)}},
         {103, 104},
         TipWoodenShieldBit,
         {8, 8}},
        {"metal shield",
         {{SeenMetalShield, {9, 0}, tile(TileKind::Shield, 1)}},
         {113},
         TipMetalShieldBit,
         {9, 0}},
        {"treasure", {{SeenTreasure, {3, 6}, tile(TileKind::Treasure)}}, {101, 102}, TipTreasureBit, {3, 6}},
        {"frozen tile",
         {{SeenFrozenTile, {6, 7}, tile(TileKind::FrozenTile)}},
         {108, 109},
         TipFrozenTileBit,
         {6, 7}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // With the requirement tip already known, it cannot take the turn of the tip under test.
        profile().tipFlags = Seen | TipRequirementDoneBit;
        build(story(1, 2, 1));
        openToPlay();
        for (const Sighting& sighting : test.sightings) {
            sighting.place(level->board.model.at(sighting.cell.row, sighting.cell.col));
            level->board.tally.firstSeen[sighting.seen] = 1;
        }
        // The edited board must still offer a move, or the end of the tip would go on to the
        // no-move rules.
        ASSERT_FALSE(level->hasNoMovesQuiet());
        // Read before onMoveEnd, which sets the rate to zero and keeps the old value in
        // savedPotionRate.
        const float drain = level->potion()->rate;
        level->onMoveEnd(false);
        ASSERT_EQ(level->phase, SinglePhase::TipHeld);
        EXPECT_EQ(profile().tipFlags, Seen | TipRequirementDoneBit | test.bits) << "set as it shows";
        EXPECT_EQ(level->boardState, BoardState::Held);
        EXPECT_FLOAT_EQ(level->savedPotionRate, drain);
        EXPECT_FLOAT_EQ(level->potion()->rate, 0.0f);
        EXPECT_EQ(imp().hoverFlags & 1, 0);
        EXPECT_EQ(level->spotlight, 1);
        EXPECT_EQ(litCell(), test.lit);
        frame();
        EXPECT_LT(level->arrowTimer, 0.1f) << "the arrow fires at once";
        EXPECT_EQ(readPages(), test.pages);
        expectPlayGoesOn(drain);

        const uint16_t after = profile().tipFlags;
        level->onMoveEnd(false);
        EXPECT_EQ(level->phase, SinglePhase::Play) << "never twice";
        EXPECT_EQ(profile().tipFlags, after);
    }
}

TEST_F(Tips, TheCompletedRequirementsTipPointsAtItsEntryWhileItsPageIsUp) {
    for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "its page closed before the move ended" : "its page up");
        completeTheFirstRequirement();
        Requirement& entry = level->scroll()->first[2];
        entry.have = entry.need;
        // A boost seen in the same move waits for its own tip.
        component(level->board.model.at(5, 5), MarkerKind::Boost);
        level->board.tally.firstSeen[SeenBoost] = 1;
        // The requirement's pages can be read before the move ends, with the phase still Play
        // afterwards; the hold comes with onMoveEnd. If they were closed by then, the hold goes to
        // the boost instead.
        if (closedFirst) {
            EXPECT_EQ(readPages(), (std::vector<TalkId>{99, 100}));
            EXPECT_EQ(level->phase, SinglePhase::Play);
        }
        level->onMoveEnd(false);
        ASSERT_EQ(level->phase, SinglePhase::TipHeld);
        if (closedFirst) {
            EXPECT_EQ(litCell(), (CellPos{5, 5})) << "straight on to the boost";
            EXPECT_EQ(readPages(), (std::vector<TalkId>{105, 106, 107}));
            EXPECT_NE(profile().tipFlags & TipRequirementDoneBit, 0) << "its page was shown already";
            expectPlayGoesOn(level->savedPotionRate);
            continue;
        }
        EXPECT_NE(profile().tipFlags & TipRequirementDoneBit, 0);
        // This point belongs to the entry on the scroll, not to a board cell, so it is checked as
        // raw coordinates.
        EXPECT_EQ(level->spotlightX, 71);
        EXPECT_EQ(level->spotlightY, 136);
        EXPECT_EQ(profile().tipFlags & TipBoostBit, 0);
        // One call reads both tips, because the boost's tip takes over when the requirement's
        // ends, without a return to play in between.
        EXPECT_EQ(readPages(), (std::vector<TalkId>{99, 100, 105, 106, 107}));
        EXPECT_NE(profile().tipFlags & TipBoostBit, 0);
        expectPlayGoesOn(level->savedPotionRate);
    }
}

// No two like components side by side anywhere: no chain can be made.
void layWithoutMoves(BoardModel& board) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            BoardCell& cell = board.at(row, col);
            cell = BoardCell{};
            cell.kind = TileKind::Component;
            // Going right adds 2, going down adds 1, and the diagonals differ by 3 or 1, none of
            // them 0 modulo 5. Row 0 starts 0 2 4 1 3 and row 1 starts 1 3 0 2 4, so no neighbour
            // matches, diagonals included.
            cell.type = static_cast<uint8_t>((row + 2 * col) % 5);
        }
}

TEST_F(Tips, ATipEndingOnABoardWithoutMovesHandsOnToTheNoMoveRules) {
    for (const int magic : {0, 100}) {
        SCOPED_TRACE(magic);
        profile().tipFlags = Seen | TipRequirementDoneBit;
        build(story(1, 2, 1));
        openToPlay();
        level->board.model.at(4, 4).kind = TileKind::Treasure;
        level->board.tally.firstSeen[SeenTreasure] = 1;
        level->onMoveEnd(false);
        ASSERT_EQ(level->phase, SinglePhase::TipHeld);
        level->objectAs<GgMBallObj>(SlotMagicStaff)->setPoints(magic, -1);
        // The board is swapped while the tip is up, so the lack of moves has to be noticed when
        // the tip ends. This also wipes the treasure, yet pages 101 and 102 still run to their
        // end.
        layWithoutMoves(level->board.model);
        ASSERT_TRUE(level->hasNoMovesQuiet());
        EXPECT_EQ(readPages(), (std::vector<TalkId>{101, 102}));
        // Without magic the level is lost at once; with 100 points play goes on and the imp gives
        // his no-moves advice.
        if (magic == 0) {
            EXPECT_EQ(level->phase, SinglePhase::LevelEnded) << "lost for want of magic";
            EXPECT_EQ(level->won, 0);
            EXPECT_EQ(level->noMagicLoss, 1);
            EXPECT_EQ(level->boardState, BoardState::Idle);
            continue;
        }
        EXPECT_EQ(level->phase, SinglePhase::Play);
        EXPECT_EQ(level->boardState, BoardState::Play);
        EXPECT_EQ(level->noMoveAdvice, 1);
        EXPECT_EQ(level->lastImpReaction.talk, NoMovesTalk);
    }
}

TEST_F(Tips, EscDuringATipOpensNothingAndLeavesTheTipUp) {
    profile().tipFlags = Seen;
    profile().magicOrbs = 1;
    build(story(1, 2, 1));
    toHeldOrPlay();
    ASSERT_EQ(level->phase, SinglePhase::TipHeld);
    // Waits for the page itself, so Esc meets a tip that is fully up.
    ASSERT_TRUE(until([&] { return imp().currentPage == 110; }));
    EXPECT_TRUE(app.handleEvent(keyEvent(0x1b)));
    frame();
    EXPECT_EQ(level->modalFrame, nullptr);
    EXPECT_EQ(level->phase, SinglePhase::TipHeld);
    EXPECT_EQ(imp().currentPage, 110);
    // Reading still starts at 110, which shows that Esc neither skipped a page nor closed the
    // bubble.
    EXPECT_EQ(readPages(), (std::vector<TalkId>{110, 111, 125}));
    expectPlayGoesOn(0.002f);
}

} // namespace
