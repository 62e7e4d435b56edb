/*
 * Draws single board states into real surfaces and reads pixels back to learn what appeared where.
 * The fixture builds a match with tiny solid pictures and whitens the screen and the scene; a test
 * then sets model, state and timer by hand, calls a draw or update method and probes both
 * surfaces. The pictures are mostly one pixel in size, so a probe hits only at the exact offset.
 * Drawn pixels stay on a surface, so tests that loop over cases call SetUp again or whiten the
 * surface before each drawing.
 */
#include "../app/TestClockFromTheStart.h"
#include "app/App.h"
#include "board/GgMatch.h"
#include "board/TilePixels.h"
#include "engine/Window.h"
#include "tests/board/SolidPicture.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgba White{255, 255, 255, 255};
// The colours have to differ in red, green or blue, because same() does not look at alpha. Tiles,
// critters and arrows share the red channel and are told apart by its value: 100, 60 and 200 to
// 203.
constexpr Rgba TileRed{100, 0, 0, 255}, CritterRed{60, 0, 0, 255};
constexpr Rgba AcrossBorder{0, 200, 0, 255}, DownBorder{0, 0, 200, 255};

bool same(const Rgba a, const Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A board of one-pixel pictures on a white screen: what a probe finds tells what was drawn where.
class BoardStateDraw : public testing::Test {
  protected:
    // Some tests call this again inside their loops to get a fresh match, so it has to set
    // everything a case depends on. The assertion on the screen leaves only this method when it
    // fails.
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        match = std::make_unique<GgMatch>(app, false, nullptr);
        BoardPictures& p = match->pictures;
        p = BoardPictures{};
        // Each arrow has its own red value, so a probe also tells which one was drawn: 202 is
        // arrows[2] and 201 is arrows[1].
        for (int i = 0; i < 4; ++i)
            p.arrows[static_cast<size_t>(i)] = solid(1, 1, {static_cast<uint8_t>(200 + i), 0, 0, 255});
        p.borders[0] = solid(1, 1, AcrossBorder);
        p.borders[1] = solid(1, 1, DownBorder);
        // All sixteen pictures are alike, so a probe does not depend on which of them is drawn.
        for (int i = 0; i < 16; ++i)
            p.critter.push_back(solid(1, 1, CritterRed));
        // The single pixel of kind 0 lands 5 right and 6 down from the tile's corner, which is
        // where the tests look for it.
        match->imageSets[0].picture = solid(1, 1, TileRed);
        match->imageSets[0].x = 5;
        match->imageSets[0].y = 6;
        match->board.model.kindCount = 1;
        // Empties whatever board the new match came with, so the only occupied cells are those a
        // test names.
        for (auto& line : match->board.model.cells)
            for (BoardCell& cell : line)
                cell = BoardCell{};
        // Comes after the match has been built, so any other colour found later was drawn by the
        // test's own calls.
        whiten(*screenSurface());
        whiten(*match->scene->surface);
    }

    static void whiten(Surface& surface) { surface.fillRect(nullptr, 0xffffff); }
    BoardCell& cell(const int row, const int col) { return match->board.model.at(row, col); }
    // Sets the kind and leaves the type at its default; a test that needs a second type sets it on
    // the cell afterwards.
    void putComponents(std::initializer_list<CellPos> cells) {
        for (const CellPos at : cells)
            cell(at.row, at.col).kind = TileKind::Component;
    }
    // Touches the cells in the order given, passing false for the first one and true for those
    // that follow it. A failed assertion leaves this helper but not the test that called it.
    void touch(std::initializer_list<CellPos> cells) {
        bool first = true;
        for (const CellPos at : cells) {
            ASSERT_TRUE(match->touchCell(at.row, at.col, !first));
            first = false;
        }
    }
    static Rgba onScreen(const int x, const int y) { return readPixel(*screenSurface(), x, y); }
    Rgba inScene(const int x, const int y) const { return readPixel(*match->scene->surface, x, y); }

    // Members are built in this order and destroyed in reverse: app takes the address of display,
    // and match refers to app, so match has to stay last.
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    std::unique_ptr<GgMatch> match;
};

TEST_F(BoardStateDraw, AChainShowsItsArrowsAlwaysAndItsOutlineOnlyWhenItCanBeCollected) {
    struct Case {
        const char* name;
        int length;
        bool outlined;
    };
    for (const Case c : {Case{"two tiles", 2, false}, Case{"three tiles", 3, true}}) {
        // A new match for each case, or the chain and the pixels of the two-tile case would still
        // be there for the three-tile one.
        SetUp();
        // The tile at (0, 2) is never touched, so in both cases the second chain tile has a
        // neighbour outside the chain on that side.
        putComponents({{0, 0}, {0, 1}, {0, 2}, {1, 1}});
        if (c.length == 2)
            touch({{0, 0}, {0, 1}});
        else
            touch({{0, 0}, {0, 1}, {1, 1}});
        // At full progress the newest arrow covers the white below it; at less it would be
        // blended, and the exact comparison with 202 would fail.
        match->board.model.chain.progress = 1.0f;
        match->drawChain(match->playedMs());
        const int x0 = tileX(0, 0), y0 = tileY(0, 0);
        // Along the row toward column + 1: the arrow at (8, 34) of the tile.
        EXPECT_TRUE(same(onScreen(x0 + 8, y0 + 34), {202, 0, 0, 255})) << c.name;
        // The head's side toward row - 1 is the board's edge.
        EXPECT_EQ(same(onScreen(x0 - 2, y0 - 1), DownBorder), c.outlined) << c.name;
        // The side toward column + 1 faces the next chain tile: never outlined.
        EXPECT_TRUE(same(onScreen(x0 - 2, y0 + 25), White)) << c.name;
        const int x1 = tileX(0, 1), y1 = tileY(0, 1);
        // The second tile's side toward column + 1 faces a tile outside the chain.
        EXPECT_EQ(same(onScreen(x1 - 2, y1 + 25), AcrossBorder), c.outlined) << c.name;
        // With three tiles the second one has a successor at (1, 1) and so an arrow of its own, a
        // different picture from the arrow along the row.
        if (c.length == 3) {
            EXPECT_TRUE(same(onScreen(x1 + 34, y1 + 34), {201, 0, 0, 255})) << "down the column";
        }
    }
}

TEST_F(BoardStateDraw, TheArrowIntoANewEndFadesInWithTheChainsProgress) {
    putComponents({{0, 0}, {0, 1}});
    touch({{0, 0}, {0, 1}});
    const int x = tileX(0, 0) + 8, y = tileY(0, 0) + 34;
    struct Case {
        float progress;
        uint8_t green; // white under red: the arrow's weight shows in what is left of green
    };
    // The arrow has no green, so what remains is 255 * (1 - progress): at 0.5 that is 127.5, near
    // the 128 expected. The tolerance of 2 allows for rounding in the blend.
    for (const Case c : {Case{0.0f, 255}, Case{0.5f, 128}, Case{1.0f, 0}}) {
        // The arrow is blended over what is already there, so without new white each case would
        // start from the result of the one before.
        whiten(*screenSurface());
        match->board.model.chain.progress = c.progress;
        match->drawChain(match->playedMs());
        EXPECT_NEAR(onScreen(x, y).g, c.green, 2) << c.progress;
    }
}

TEST_F(BoardStateDraw, DuringASlideTheMovingTilesAreDrawnBetweenTheirCellsAndNoChainIsShown) {
    // The path: (0, 2) into (0, 1) into the end at (0, 0).
    ChainState& chain = match->board.model.chain;
    putComponents({{0, 2}, {0, 1}});
    // Each link names the next cell toward the end of the chain, and the tile moves into that cell
    // during the slide.
    cell(0, 2).linkRow = 0, cell(0, 2).linkCol = 1;
    cell(0, 1).linkRow = 0, cell(0, 1).linkCol = 0;
    cell(0, 0).flags = InChain;
    chain.headRow = 0, chain.headCol = 2;
    chain.endRow = 0, chain.endCol = 0;
    // Three tiles are enough for an outline in a resting chain, so white at the end's border shows
    // that the slide suppresses it.
    chain.type = 0, chain.length = 3;
    chain.progress = 0.5f;
    match->board.slide.puffFade = 1.0f;
    match->board.slide.shieldBreakFrame = match->board.slide.thawFrame = 6;
    match->boardState = BoardState::Slide;
    match->drawGameOverlay();
    for (const CellPos from : {CellPos{0, 2}, CellPos{0, 1}}) {
        const int x = tileX(0, from.col) + 13, y = tileY(0, from.col) - 13; // halfway to column - 1
        EXPECT_TRUE(same(onScreen(x + 5, y + 6), TileRed)) << int{from.col};
        // The tile must have left its own cell. For (0, 1) this also shows that the tile following
        // from (0, 2) has not arrived yet.
        EXPECT_TRUE(same(onScreen(tileX(0, from.col) + 5, tileY(0, from.col) + 6), White)) << int{from.col};
    }
    // The end's outline would be at the board's edge.
    EXPECT_TRUE(same(onScreen(tileX(0, 0) - 2, tileY(0, 0) - 1), White));
}

TEST_F(BoardStateDraw, ACritterJumpingOffTheBoardIsGoneAfterFortyPercentOfItsJump) {
    struct Case {
        const char* name;
        int col, toCol;
        float progress;
        bool shown;
    };
    // Columns 10 and -1 lie just outside the board's 0 to 9. The value 0.4 itself already counts
    // as gone, and the last case shows that the limit does not apply to a jump that lands on the
    // board.
    const Case cases[] = {
        {"off the lower left, early", 9, 10, 0.3f, true},  {"off the lower left, late", 9, 10, 0.4f, false},
        {"off the upper right, early", 0, -1, 0.3f, true}, {"off the upper right, late", 0, -1, 0.5f, false},
        {"onto the board, late", 5, 6, 0.9f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        BoardCell& critter = cell(0, c.col);
        critter.kind = TileKind::Critter;
        // The direction of the jump is held in sub: 0 toward a higher column, 2 toward a lower
        // one. It has to agree with the link set below.
        critter.sub = c.toCol > c.col ? 0 : 2;
        critter.linkRow = 0;
        critter.linkCol = static_cast<int16_t>(c.toCol);
        match->board.model.chain.headRow = 0;
        match->board.model.chain.headCol = static_cast<int8_t>(c.col);
        match->board.model.chain.progress = c.progress;
        match->boardState = BoardState::CritterJump;
        match->drawGameOverlay();
        // The cast cuts toward zero, so a shift of -7.8 becomes -7. The probe has to round exactly
        // as the drawing does, since the critter is a single pixel.
        const float p = c.progress;
        const int x =
            tileX(0, c.col) + static_cast<int>(static_cast<float>(tileX(0, c.toCol) - tileX(0, c.col)) * p);
        const int y =
            tileY(0, c.col) + static_cast<int>(static_cast<float>(tileY(0, c.toCol) - tileY(0, c.col)) * p);
        const int dx = c.toCol > c.col ? 7 : 5; // where the critter stands in its tile, by its direction
        EXPECT_EQ(same(onScreen(x + dx, y + (c.toCol > c.col ? 7 : 9)), CritterRed), c.shown) << c.name;
    }
}

TEST_F(BoardStateDraw, TheRequirementIntroBringsEachKindIntoTheSceneAtTheStepThatRevealsIt) {
    match->board.model.kindCount = 2;
    match->imageSets[1].picture = solid(1, 1, {110, 0, 0, 255});
    match->imageSets[1].x = 5;
    match->imageSets[1].y = 6;
    putComponents({{0, 0}, {0, 1}});
    cell(0, 1).type = 1;
    match->boardState = BoardState::RequirementIntro;
    match->sweepIndex = 1;
    struct Case {
        float timer;
        bool secondKindShown;
    };
    for (const Case c : {Case{0.5f, false}, Case{0.71f, true}}) {
        // With the scene white again, a tile found in it was put there by this step. That is why
        // the earlier kind at (0, 0) is expected to be missing.
        whiten(*match->scene->surface);
        match->timer = c.timer;
        match->dirtyRects.clear();
        // No time passes in this update, so the step is decided by the timer value set above: 0.5
        // is before the reveal and 0.71 after it.
        match->updateAfterWidgets(0.0f);
        match->drawGameScene();
        EXPECT_TRUE(same(inScene(tileX(0, 0) + 5, tileY(0, 0) + 6), White))
            << "an earlier kind stays " << c.timer;
        EXPECT_EQ(same(inScene(tileX(0, 1) + 5, tileY(0, 1) + 6), {110, 0, 0, 255}), c.secondKindShown)
            << c.timer;
        // The flashing box of the kind revealed last is presented either way.
        ASSERT_GE(match->dirtyRects.count(), 1);
        EXPECT_EQ(match->dirtyRects[0].x, tileX(0, 0) - 14);
    }
}

TEST_F(BoardStateDraw, SwappedTilesWobbleInTheirOwnCellsAndTradePlacesHalfway) {
    // Pictures large enough that the wobble of a few pixels keeps the probes on them, placed low in
    // the tile where the neighbour's box overlaps it.
    const Rgba colours[2] = {{100, 0, 0, 255}, {0, 100, 0, 255}};
    match->board.model.kindCount = 2;
    // A picture covers 20 to 28 across and 25 to 33 down in its tile. The probe at (24, 29) is its
    // centre, which leaves four pixels of wobble on each side.
    for (int k = 0; k < 2; ++k) {
        match->imageSets[static_cast<size_t>(k)].picture = solid(9, 9, colours[k]);
        match->imageSets[static_cast<size_t>(k)].x = 20;
        match->imageSets[static_cast<size_t>(k)].y = 25;
    }
    putComponents({{0, 0}, {0, 1}});
    cell(0, 1).type = 1;
    match->swapFirst = {0, 0};
    match->swapHover = {0, 1};
    match->boardState = BoardState::SwapAnimation;
    struct Case {
        float timer;
        bool traded;
    };
    for (const Case c : {Case{0.1f, false}, Case{0.5f, true}}) {
        whiten(*screenSurface());
        match->timer = c.timer;
        match->drawGameOverlay();
        for (int col = 0; col < 2; ++col) {
            const Rgba want = colours[c.traded ? 1 - col : col];
            EXPECT_TRUE(same(onScreen(tileX(0, col) + 24, tileY(0, col) + 29), want))
                << c.timer << " " << col;
        }
    }
    // Only drawing was called, and drawing must not end the animation, even past the halfway
    // point.
    EXPECT_EQ(match->boardState, BoardState::SwapAnimation);
}

// Each tile the waves have swept is in the scene as well as on the screen, so what restores a neighbour
// from the scene (the imp beside the board's corner) does not take the swept tiles off the screen.
TEST_F(BoardStateDraw, TheSweptTilesStandInTheSceneAsTheWavesPass) {
    constexpr Rgba Brown{120, 80, 40, 255}, BlueTile{0, 0, 150, 255};
    match->pictures.empty = solid(51, 52, Brown);
    match->pictures.blue = solid(51, 52, BlueTile);
    match->boardState = BoardState::Idle;
    match->startIntro(RingsInward);
    // Stops partway, while the sweep is still running. The limit of 1000 steps keeps a stalled
    // sweep from looping forever, and the assertion below then reports it.
    for (int i = 0; i < 1000 && match->sweepIndex < 90; ++i) {
        match->update(0.015f);
        match->drawGameOverlay();
    }
    ASSERT_EQ(match->boardState, BoardState::IntroSweep);
    struct Case {
        int order;
        Rgba want;
    };
    // Two waves follow each other: the first lays the empty tile and the second, well behind, the
    // blue one. With the sweep at about 90, order 20 is already blue, 60 and 75 have only had the
    // first wave, and 99 has had neither.
    const Case cases[] = {{0, BlueTile}, {20, BlueTile}, {60, Brown}, {75, Brown}, {99, White}};
    for (const Case& c : cases) {
        // An entry of the order is column * 10 + row, so 37 means row 7 in column 3.
        const int row = match->cellOrder[c.order] % 10, col = match->cellOrder[c.order] / 10;
        EXPECT_TRUE(same(inScene(tileX(row, col) + 25, tileY(row, col) + 26), c.want))
            << "cell " << c.order << " of the sweep, sweep at " << match->sweepIndex;
    }
}

TEST_F(BoardStateDraw, WhenTheSweepEndsTheSceneHoldsBlueTilesWithoutContentAndTheShieldsPictures) {
    constexpr Rgba BlueTile{0, 0, 150, 255}, Wood{150, 90, 0, 255};
    match->pictures.blue = solid(51, 52, BlueTile);
    match->pictures.woodenShields.push_back(solid(51, 52, Wood));
    putComponents({{0, 0}});
    cell(0, 0).flags = match->board.model.at(0, 1).flags = Blue;
    cell(0, 1).kind = TileKind::Shield;
    match->boardState = BoardState::IntroSweep;
    // Starts the sweep at its last step, so that a single update finishes it and moves on to the
    // next state.
    match->sweepIndex = 171;
    match->updateGame(0.01f);
    EXPECT_EQ(match->boardState, BoardState::RequirementIntro);
    // The probe sits on the offset of the component's own pixel, so TileRed would show here if the
    // component had been drawn too early.
    EXPECT_TRUE(same(inScene(tileX(0, 0) + 5, tileY(0, 0) + 6), BlueTile))
        << "no component before its reveal";
    EXPECT_TRUE(same(inScene(tileX(0, 1) + 25, tileY(0, 1) + 26), Wood));
}

} // namespace
