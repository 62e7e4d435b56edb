/*
 * Checks how a board cell looks and which parts of the screen are presented after a change. The
 * fixture swaps the match's pictures for one-pixel frames with telling colours, draws one cell
 * into a small white picture and reads single pixels back. Other tests step updateAnimations with
 * chosen times and look at frames, flags and dirty rectangles. The region tests call
 * computeDirtyRegions on bare cell grids, without a match.
 */
#include "../app/TestClockFromTheStart.h"
#include "app/App.h"
#include "board/DirtyRegions.h"
#include "board/GgMatch.h"
#include "board/TilePixels.h"
#include "engine/Window.h"
#include "rules/MoveEnd.h"
#include "tests/board/SolidPicture.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leaves room for probes left of the cell: the orb's dx of -1 reads x 19, still inside the
// picture.
constexpr int At = 20; // where the cells under test are drawn in the test picture

// Frames of one pixel each, frame i with red 10 + i, so a probe tells which frame was drawn.
Frames numberedFrames(const int count, const uint8_t green) {
    // Green names the picture family and red the frame. Twenty frames give reds 10 to 29, clear of
    // the component reds 100 and 101, the marker's 200 and the white ground's 255.
    Frames frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(solid(1, 1, {static_cast<uint8_t>(10 + i), green, 0, 255}));
    return frames;
}

// Members are destroyed in reverse order, so the match goes before the app it was built with, and
// the app before its display. Both the match and the picture are made in SetUp, after the screen
// has been checked.
class BoardLook : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        match = std::make_unique<GgMatch>(app, true, nullptr);
        picture = std::make_unique<Image>(120, 120, false);
        BoardPictures& p = match->pictures;
        p.frozen = numberedFrames(FrozenFrameCount, 1);
        p.orbs = numberedFrames(10, 2);
        p.treasures = numberedFrames(20, 3);
        p.critter = numberedFrames(16, 4);
        p.stars = numberedFrames(15, 5);
        p.iceTowers = numberedFrames(10, 6);
        p.woodenShields = numberedFrames(ShieldFrameCount, 7);
        p.metalShields = numberedFrames(ShieldFrameCount, 8);
        p.boostMarker = solid(1, 1, {200, 9, 0, 255});
        p.shade = solid(1, 1, {0, 0, 0, 255});
        for (int k = 0; k < 2; ++k) {
            // A component's type picks its set: type 1 shows red 101. The offsets 5 and 6 are
            // where its single pixel lands in the cell.
            match->imageSets[k].picture = solid(1, 1, {static_cast<uint8_t>(100 + k), 0, 0, 255});
            match->imageSets[k].x = 5;
            match->imageSets[k].y = 6;
        }
        // Makes types 0 and 1 valid; tests that add kinds or need none set the count back to 0
        // first.
        match->board.model.kindCount = 2;
    }

    BoardCell& cell(const int row = 0, const int col = 0) { return match->board.model.at(row, col); }
    Rgba probe(const int dx, const int dy) const { return readPixel(*picture->surface, At + dx, At + dy); }
    // Draws cell (0, 0) on a white picture.
    void draw(const BoardCell& content) {
        // The content goes through the model because drawCellContent receives a row and column,
        // not a cell.
        cell() = content;
        Rect all = makeRect(0, 0, 120, 120);
        // White marks what nothing was drawn on, so a probe of 255 means the cell left that pixel
        // alone.
        picture->surface->fillRect(&all, 0xffffff);
        match->drawCellContent(*picture->surface, 0, 0, At, At);
    }

    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    std::unique_ptr<GgMatch> match;
    std::unique_ptr<Image> picture;
};

// The meaning of sub and life depends on the kind. A shield is wooden with sub 0 and metal with
// sub 1; a component with sub 1 carries a boost marker, whose remaining turns are in life.
BoardCell tile(const TileKind kind, const uint8_t type = 0, const uint8_t sub = 0, const uint8_t life = 0) {
    BoardCell cell;
    cell.kind = kind;
    cell.type = type;
    cell.sub = sub;
    cell.life = life;
    return cell;
}

TEST_F(BoardLook, EachKindDrawsItsPictureAtItsPlaceInTheCell) {
    match->animation.orbs.frame = 13;
    match->animation.treasures.frame = 5;
    match->animation.stars.frame = 4;
    match->animation.towers.frame = 7;
    match->board.slide.shieldBreakFrame = 2;
    struct Case {
        const char* name;
        BoardCell content;
        int dx, dy;
        uint8_t red, green;
    };
    // Red minus 10 is the expected frame. The star of type 13 at animation frame 4 gives 17, which
    // wraps over 15 pictures to frame 2, red 12. The treasure of type 3 at frame 5 shows frame 8,
    // red 18, and is also shifted 5 pixels right by its hop.
    const Case cases[] = {
        {"component", tile(TileKind::Component, 1), 5, 6, 101, 0},
        {"orb", tile(TileKind::MagicOrb), -1, 0, 13, 2},
        {"treasure hopping", tile(TileKind::Treasure, 3), 14 + 5, 14, 18, 3},
        {"critter facing up-right", tile(TileKind::Critter, 2, 2), 5, 9, 10 + 2 * 4 + 2, 4},
        {"star", tile(TileKind::PowerStar, 13), 6, 6, 12, 5},
        {"ice tower", tile(TileKind::IceTower), 0, 0, 17, 6},
        {"wooden shield", tile(TileKind::Shield, 1, 0), 0, 0, 10, 7},
        {"falling metal shield", tile(TileKind::FallingShield, 1, 1), 0, 0, 10, 8},
        {"breaking metal shield", tile(TileKind::BreakingShield, 1, 1), 0, 0, 12, 8},
        {"frozen", tile(TileKind::FrozenTile, 0), 0, 0, 16, 1},
        {"boost marker", tile(TileKind::Component, 0, 1, 3), 17, 31, 200, 9},
        {"empty", tile(TileKind::Empty), 0, 0, 255, 255},
    };
    for (const Case& c : cases) {
        draw(c.content);
        const Rgba got = probe(c.dx, c.dy);
        EXPECT_EQ(got.r, c.red) << c.name;
        EXPECT_EQ(got.g, c.green) << c.name;
    }
}

TEST_F(BoardLook, AFreezingTileThatOutlivesItsFramesShowsTheLastOne) {
    struct Case {
        float timer;
        uint8_t red;
    };
    // At 0.2 the second frame shows, red 11. At 1.0 the last one is reached, red 16, and at 5.0
    // the index must stay there instead of running past the pictures.
    for (const Case c : {Case{0.2f, 11}, Case{1.0f, 16}, Case{5.0f, 16}}) {
        match->timer = c.timer;
        draw(tile(TileKind::FreezingTile, 0));
        EXPECT_EQ(probe(0, 0).r, c.red) << c.timer;
    }
    // A negative frame must not be used as an index; the tile still looks fully frozen, red 16.
    match->board.slide.thawFrame = -1; // before the thaw has begun
    draw(tile(TileKind::ThawingTile, 0));
    EXPECT_EQ(probe(0, 0).r, 16);
}

TEST_F(BoardLook, AMarkerInItsLastTurnBlinksWithTheBoard) {
    for (const uint8_t blink : {1, 0}) {
        // With the blink off the marker's pixel stays white, as the component's own pixel lies
        // elsewhere, at (5, 6).
        match->animation.markerBlink = blink;
        draw(tile(TileKind::Component, 0, 1, 1));
        EXPECT_EQ(probe(17, 31).r, blink ? 200 : 255);
    }
}

TEST_F(BoardLook, ABrokenWoodenShieldShowsItsComponentAndFinishes) {
    // At break frame 5 no shield pixel is drawn any more and the component of type 1 appears.
    // Drawing itself moves the counter on to 6, so each draw of such a cell counts.
    match->board.slide.shieldBreakFrame = 5;
    draw(tile(TileKind::BreakingShield, 1, 0));
    EXPECT_EQ(probe(5, 6).r, 101);
    EXPECT_EQ(probe(0, 0).r, 255);
    EXPECT_EQ(match->board.slide.shieldBreakFrame, 6);
}

TEST_F(BoardLook, WithTheSpotlightOnlyTheCellUnderItStaysBright) {
    // The spotlight position is in screen coordinates, while the cell is drawn at At in the test
    // picture. The light is therefore matched by the cell's board place, not by where it is drawn.
    match->spotlight = 1;
    match->spotlightX = tileX(0, 0) + 25; // inside cell (0, 0)
    match->spotlightY = tileY(0, 0) + 26;
    draw(tile(TileKind::Empty));
    EXPECT_EQ(probe(0, 0).r, 255);
    match->spotlightX = tileX(1, 0) + 25; // inside cell (1, 0)
    match->spotlightY = tileY(1, 0) + 26;
    // Cell (0, 0) is now outside the light, so the black shade covers its first pixel.
    draw(tile(TileKind::Empty));
    EXPECT_EQ(probe(0, 0).r, 0);
}

TEST_F(BoardLook, ABoardTakesNoMoreThanSixComponentKinds) {
    match->board.model.kindCount = 0;
    // Needs run from 10 upwards, so the sixth kind, index 5, must hold 15. The refused kinds must
    // leave the count alone, and asking for set 6 must yield an empty one.
    for (int k = 0; k < MaxBoardKinds; ++k)
        EXPECT_TRUE(match->addComponentKind("no\\such", nullptr, 10 + k));
    EXPECT_FALSE(match->addComponentKind("no\\such", nullptr, 99));
    EXPECT_FALSE(match->addDuelComponentKind("no\\such", nullptr, 99, 99));
    EXPECT_EQ(match->kindCount(), MaxBoardKinds);
    EXPECT_EQ(match->componentNeeds[5], 15);
    EXPECT_EQ(match->imageSet(6).picture, nullptr);
}

TEST_F(BoardLook, ALayoutLineSetsShieldsTreasuresAndKindsDownItsColumn) {
    match->board.model.kindCount = 0; // even without kinds a shield's type is drawn safely
    // Entry i goes to row i of column 3. Codes 1 and 2 are the wooden and metal shield, told apart
    // by sub; the codes 14 and 255 leave their cells empty.
    match->setLayoutLine(3, {0, 1, 2, 3, 6, 9, 14, 255, 4, 5});
    const TileKind kinds[] = {TileKind::Empty,      TileKind::Shield,   TileKind::Shield, TileKind::Component,
                              TileKind::Treasure,   TileKind::IceTower, TileKind::Empty,  TileKind::Empty,
                              TileKind::FrozenTile, TileKind::MagicOrb};
    for (int row = 0; row < BoardSize; ++row)
        EXPECT_EQ(cell(row, 3).kind, kinds[row]) << row;
    EXPECT_EQ(cell(1, 3).sub, 0);
    EXPECT_EQ(cell(2, 3).sub, 1);
    EXPECT_EQ(cell(1, 3).type, 0);
    // The type is checked as a range, since it has to be one of the 20 treasure pictures.
    EXPECT_LT(cell(4, 3).type, 20);
    EXPECT_EQ(match->treasurePresent, 1);
    EXPECT_EQ(cell(0, 2).kind, TileKind::Empty);
}

TEST_F(BoardLook, SpecialTilesAnimateOnTheirPeriodsWhateverTheFrameRate) {
    match->board.model.features = FeatureTreasures | FeatureMagicOrbs;
    cell(2, 2) = tile(TileKind::Treasure);
    // A hundred steps add up to 1.001 seconds, just over the mark so that rounding cannot lose the
    // last tick. Treasures then stand at frame 10, one step per tenth of a second.
    for (int frame = 0; frame < 100; ++frame)
        match->updateAnimations(0.01001f, true);
    EXPECT_EQ(match->animation.treasures.frame, 10);
    EXPECT_EQ(match->animation.orbs.frame, 2);
    // One call must catch up on ten treasure steps: from 10 to 20, which wraps to 0.
    match->updateAnimations(1.0f, true); // one long frame
    EXPECT_EQ(match->animation.treasures.frame, 0);
    EXPECT_NE(cell(2, 2).flags & Dirty, 0);
    EXPECT_EQ(match->boardDirty, 1);
}

TEST_F(BoardLook, MarkersInTheirLastTurnBlinkEveryFewTenthsOfASecond) {
    match->board.model.features = FeatureBoostMarker;
    cell(4, 4) = tile(TileKind::Component, 0, 1, 1);
    cell(5, 5) = tile(TileKind::Component, 0, 1, 2);
    // The blink reads 1 after 0.4 seconds and 0 after 0.5. Only the marker with one turn left is
    // flagged for redrawing; the one with two turns is left alone.
    match->updateAnimations(0.4f, true);
    EXPECT_EQ(match->animation.markerBlink, 1);
    match->updateAnimations(0.1f, true);
    EXPECT_EQ(match->animation.markerBlink, 0);
    EXPECT_NE(cell(4, 4).flags & Dirty, 0);
    EXPECT_EQ(cell(5, 5).flags & Dirty, 0);
}

TEST_F(BoardLook, OutsideTheSceneAnAnimatedCellIsPresentedAtOnce) {
    match->board.model.features = FeaturePowerStars;
    cell(0, 0) = tile(TileKind::PowerStar);
    match->dirtyRects.clear();
    // With false the cell goes straight into the dirty rectangles and its Dirty flag stays clear.
    // The rectangle starts 6 pixels into the cell, where the star is drawn.
    match->updateAnimations(0.08f, false);
    ASSERT_EQ(match->dirtyRects.count(), 1);
    EXPECT_EQ(match->dirtyRects[0].x, tileX(0, 0) + 6);
    EXPECT_EQ(match->dirtyRects[0].w, 40);
    EXPECT_EQ(cell(0, 0).flags & Dirty, 0);
}

struct Flagged {
    int row, col;
    uint8_t flags;
};

// Cells not listed keep zero flags; a place listed twice keeps the later flags.
BoardCells cellsWith(std::initializer_list<Flagged> flagged) {
    BoardCells cells{};
    for (const Flagged& f : flagged)
        cells[f.row][f.col].flags = f.flags;
    return cells;
}

TEST(DirtyRegions, AChangedCellIsPresentedTwiceInFourBoxesAroundItsRow) {
    BoardCells cells = cellsWith({{0, 0, Dirty}});
    BoardRegions regions{};
    // True asks for another pass although the flag is already cleared. The second call finds
    // nothing left, returns false and empties the regions it was given.
    EXPECT_TRUE(computeDirtyRegions(cells, regions));
    EXPECT_EQ(cells[0][0].flags, 0);
    const int x = tileX(0, 0);
    const Box expected[4] = {{x + 2, 28, x + 49, 54},
                             {x - 12, 40, x + 63, 66},
                             {x - 12, 66, x + 63, 92},
                             {x + 2, 92, x + 49, 104}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(regions[i].left, expected[i].left) << i;
        EXPECT_EQ(regions[i].top, expected[i].top) << i;
        EXPECT_EQ(regions[i].right, expected[i].right) << i;
        EXPECT_EQ(regions[i].bottom, expected[i].bottom) << i;
    }
    for (int i = 4; i < BoardRegionCount; ++i)
        EXPECT_TRUE(isEmptyRegion(regions[i])) << i;
    EXPECT_FALSE(computeDirtyRegions(cells, regions));
    EXPECT_TRUE(isEmptyRegion(regions[0]));
}

// A screen row is a diagonal of the board: cells with the same row + col share it, and a higher
// column lies further left. A cell's four boxes start at region row + col, so (1, 4) and (4, 1)
// both open region 5, while (9, 9) ends in region 21. Dirty alone asks for another pass; Lit, even
// together with Dirty, does not.
TEST(DirtyRegions, LitCellsKeepTheirRowsAndNeighbouringRowsMerge) {
    struct Case {
        const char* name;
        BoardCells cells;
        bool again;
        int region, left, right;
    };
    const Case cases[] = {
        {"one lit cell", cellsWith({{3, 2, Lit}}), false, 5, tileX(3, 2) + 2, tileX(3, 2) + 49},
        {"a row's span", cellsWith({{1, 4, Dirty}, {4, 1, Lit}}), true, 5, tileX(1, 4) + 2, tileX(4, 1) + 49},
        {"two rows merged", cellsWith({{0, 2, Dirty}, {0, 3, Dirty}}), true, 3, tileX(0, 3) + 2,
         tileX(0, 2) + 63},
        {"the last row", cellsWith({{9, 9, Dirty | Lit}}), false, 21, tileX(9, 9) + 2, tileX(9, 9) + 49},
    };
    // Taken by copy, because computeDirtyRegions clears flags in the cells it is given.
    for (Case c : cases) {
        BoardRegions regions{};
        EXPECT_EQ(computeDirtyRegions(c.cells, regions), c.again) << c.name;
        EXPECT_EQ(regions[c.region].left, c.left) << c.name;
        EXPECT_EQ(regions[c.region].right, c.right) << c.name;
    }
}

TEST_F(BoardLook, TheBoardPushesItsRegionsEveryFrameInPlayAndOnceOtherwise) {
    match->redrawBoard();
    match->dirtyRects.clear();
    match->pushBoardRegions(false);
    EXPECT_EQ(match->dirtyRects.count(), BoardRegionCount);
    EXPECT_EQ(match->boardDirty, 0);
    // The board is no longer dirty, so this call adds nothing.
    match->pushBoardRegions(false);
    EXPECT_EQ(match->dirtyRects.count(), BoardRegionCount);
    // With true a full set is added even though nothing has changed.
    match->pushBoardRegions(true);
    EXPECT_EQ(match->dirtyRects.count(), 2 * BoardRegionCount);
}

} // namespace
