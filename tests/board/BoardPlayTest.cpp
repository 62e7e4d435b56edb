/*
 * Drives a board match through the App as a player would, with synthetic pointer events and fixed
 * time steps, then checks the board model, the state sequence and what was reported to the match's
 * virtual hooks. A fixture owns the display and the App and puts a recording match on screen; deal
 * resets the board, play turns a short script into events, and frame and runToPlay advance time.
 * Cases in a test share one match, so each deals or sets its board again and clears the logs it
 * compares. Drawing is checked by comparing screen pixels with a fresh redraw of the same model.
 */
#include "../app/TestClockFromTheStart.h"
#include "app/App.h"
#include "board/GgMatch.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "rules/Settings.h"
#include "tests/board/SolidPicture.h"
#include "tests/rules/BoardText.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Three kinds in stripes, with a run of three a's at the start of row 0 and an a below its end.
constexpr const char* Striped = "aaabcabcab\n"
                                "bcabcabcac\n"
                                "cabcabcaba\n"
                                "abcabcabcb\n"
                                "bcabcabcac\n"
                                "cabcabcaba\n"
                                "abcabcabcb\n"
                                "bcabcabcac\n"
                                "cabcabcaba\n"
                                "abcabcabcb\n";

// What the game mode and the widgets hear from the board.
class PlayMatch : public GgMatch {
  public:
    explicit PlayMatch(ScreenHost& host) : GgMatch(host, false, nullptr) {}

    // Spells are paid from this plain counter, so a test sets points directly before casting.
    int32_t magicPoints() const override { return points; }
    // The signed change goes into the log, so paying 30 points reads "magic -30" and its place
    // among the other entries shows when the payment happened.
    void addMagicPoints(const int change) override {
        points += change;
        log.push_back("magic " + std::to_string(change));
    }
    void onTilesSettled() override { log.push_back("settled"); }
    void onMoveEnd(const bool afterSpell) override { log.push_back(afterSpell ? "spell over" : "move over"); }
    void onRequirementShown(const int index) override { log.push_back("shown " + std::to_string(index)); }
    void markSpellCast(const int spell) override { log.push_back("cast " + std::to_string(spell)); }
    void clearSpellCast() override { log.push_back("cast cleared"); }
    // Records the sound first and then lets the base class handle it as usual, so listening does
    // not replace the real behaviour.
    void playBoardSound(const BoardSound sound) override {
        sounds.push_back(sound);
        GgMatch::playBoardSound(sound);
    }
    bool isHumanTurn() const override { return humanTurn; }
    // duelFlag comes from the base class; a test sets it directly to turn the match into a duel.
    bool isDuel() const override { return duelFlag != 0; }

    // Counts over everything recorded since sounds was last cleared, so a test that expects an
    // exact number has to clear the list first.
    int count(const BoardSound sound) const { return static_cast<int>(std::ranges::count(sounds, sound)); }

    int32_t points = 0;
    bool humanTurn = true;
    std::vector<std::string> log;
    std::vector<BoardSound> sounds;
};

// The tile pictures are 51 by 52 pixels, so 25 and 26 land in the middle of a tile, well away from
// the overlap with its neighbours.
Point centreOf(const int row, const int col) {
    return {tileX(row, col) + 25, tileY(row, col) + 26};
}

// The casts are needed because braces refuse to narrow an int to int8_t.
CellPos cellPos(const int row, const int col) {
    return {static_cast<int8_t>(row), static_cast<int8_t>(col)};
}

class BoardPlay : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        // The pointer position is a global that outlives a test, so it is reset here; otherwise a
        // script would start where the last test left the pointer.
        mousePosition = {};
        ASSERT_TRUE(app.changeScreen(
            [&](ScreenHost& owner) {
                // The App takes ownership of the match, and the fixture keeps a plain pointer to
                // it. That pointer is valid as long as this screen stays the App's current one.
                auto built = std::make_unique<PlayMatch>(owner);
                match = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
        // The spells read their levels from the profile and count casts in it, so the list gets
        // one default entry before index 0 is selected.
        app.settings().profiles.assign(1, Profile{});
        app.settings().currentProfile = 0;
        deal(Striped);
    }
    void TearDown() override {
        // The index goes back to -1 together with the clearing, so it does not point into an empty
        // list.
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
    }

    void deal(const char* text, const uint32_t features = 0, const int kinds = 3) {
        // A fixed seed makes the tiles that refill the board the same on every run, whatever cases
        // ran before.
        seedGameRand(7);
        match->board.model = boardFromText(text, features);
        // Set after the model is assigned, since the assignment replaces the whole model, this
        // count included. Points, logs, sounds, hint and tally are left alone here.
        match->board.model.kindCount = static_cast<uint8_t>(kinds);
        match->boardState = BoardState::Play;
    }

    // As a real pointer: a press or release comes where the last motion left the pointer, while a motion
    // reaches the board before the App records where it went.
    void send(const EventType type, const uint8_t button, const Point at) {
        // Presses and releases set the global position before the event is handled; a motion must
        // not, because the board compares the new place with the old one that is still recorded.
        if (type != MouseMotion)
            mousePosition = at;
        Event event;
        event.type = type;
        if (type == MouseMotion)
            event.motion = {static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y)};
        else
            event.button = {button, static_cast<uint8_t>(type == MouseButtonDown ? StateDown : StateUp), 0,
                            0};
        // Each scripted event is also expected to be accepted by the App.
        EXPECT_TRUE(app.handleEvent(event));
    }

    // A little script of pointer steps, separated by spaces: Prc press on cell (r, c), Mrc move onto it,
    // Jrc move within it, O move off the board, R release, X right press.
    void play(const std::string& script) {
        // Starts from the last known position, so a script that begins with R or X acts where the
        // previous script left the pointer.
        Point at = mousePosition;
        for (size_t i = 0; i < script.size(); ++i) {
            const char step = script[i];
            if (step == ' ')
                continue;
            if (step == 'P' || step == 'M' || step == 'J') {
                // Row and column are one digit each, enough for a board of ten by ten. In "M12"
                // the target is row 1, column 2, and the index then skips both digits.
                at = centreOf(script[i + 1] - '0', script[i + 2] - '0');
                if (step == 'J')
                    at.y += 5;
                i += 2;
            }
            if (step == 'O')
                at = {5, 5};
            if (step == 'P')
                send(MouseButtonDown, ButtonLeft, at);
            else if (step == 'R')
                send(MouseButtonUp, ButtonLeft, at);
            else if (step == 'X')
                send(MouseButtonDown, ButtonRight, at);
            else
                send(MouseMotion, 0, at);
        }
    }

    // One frame as the screen runs it: the update steps the animations too.
    void frame(const float timeStep = 0.02f) { app.update(timeStep); }

    // The states the board went through until it is back in play.
    std::vector<BoardState> runToPlay(const float timeStep = 0.02f, const int frames = 2000) {
        std::vector<BoardState> seen;
        // The frame limit turns a board that gets stuck into a failed expectation below instead of
        // an endless loop. With the defaults it allows 2000 steps of 0.02 s, or 40 s of game time.
        for (int i = 0; i < frames && match->boardState != BoardState::Play; ++i) {
            // The state is noted before each update and only when it differs from the last one, so
            // a slide of many frames appears once.
            if (seen.empty() || seen.back() != match->boardState)
                seen.push_back(match->boardState);
            frame(timeStep);
        }
        EXPECT_EQ(match->boardState, BoardState::Play);
        return seen;
    }

    // Members are built in this order and destroyed in reverse: the clock is in place before the
    // display and the App start, and the display outlives the App that holds its address.
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    PlayMatch* match = nullptr;
};

struct DragCase {
    const char* name;
    BoardState start;
    const char* script;
    std::vector<CellPos> chain; // when the chain was not collected
    BoardState after;
};

TEST_F(BoardPlay, ScriptedDragsBuildCutAndCollectChains) {
    // The expected chains follow from the stripes. From (0,1) to (1,2) the path goes through
    // (0,2), an a, because (1,1) is a c. A jump from (0,0) to (0,3) stops at (0,2), because (0,3)
    // is a b. Going down from (0,2) to (2,2) takes the a at (1,2) and refuses the b below it.
    const std::vector<DragCase> cases = {
        {"a drag over three collects on release", BoardState::Play, "P00 M01 M02 R", {}, BoardState::Slide},
        {"dragging back cuts the chain",
         BoardState::Play,
         "P00 M01 M02 M01 R",
         {{0, 0}, {0, 1}},
         BoardState::Play},
        {"a diagonal drag goes round the corner that links",
         BoardState::Play,
         "P01 M12",
         {{0, 1}, {0, 2}, {1, 2}},
         BoardState::Play},
        {"a fast straight drag touches the cells it crossed up to the first refused",
         BoardState::Play,
         "P00 M03",
         {{0, 0}, {0, 1}, {0, 2}},
         BoardState::Play},
        {"a fast drag down a column after a drag along the row",
         BoardState::Play,
         "P00 M02 M22",
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}},
         BoardState::Play},
        {"a fast straight drag collects on release", BoardState::Play, "P00 M02 R", {}, BoardState::Slide},
        {"off the board and back changes nothing; a release off it collects",
         BoardState::Play,
         "P00 M01 M02 O M02 O R",
         {},
         BoardState::Slide},
        {"the right button drops the chain and the motion after does nothing",
         BoardState::Play,
         "P00 M01 X M02 R",
         {},
         BoardState::Play},
        {"clicks build a chain; a press that extends it and jitters does not collect",
         BoardState::Play,
         "P00 R P01 R P02 J02 R",
         {{0, 0}, {0, 1}, {0, 2}},
         BoardState::Play},
        {"a press on the END and its release collect",
         BoardState::Play,
         "P00 R P01 R P02 R P02 R",
         {},
         BoardState::Slide},
        {"during the ice chains are drawn but not collected",
         BoardState::IceSpread,
         "P00 M01 M02 R",
         {{0, 0}, {0, 1}, {0, 2}},
         BoardState::IceSpread},
        {"other states ignore the pointer", BoardState::Slide, "P00 M01 M02 R", {}, BoardState::Slide},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        deal(Striped);
        // Has to come after deal, which puts the board into Play.
        match->boardState = c.start;
        play(c.script);
        EXPECT_EQ(match->boardState, c.after);
        // The chain is compared only where the board is not sliding, since a collected chain
        // leaves nothing to compare.
        if (c.after != BoardState::Slide) {
            EXPECT_EQ(chainCells(match->board.model), c.chain);
        }
    }
}

TEST_F(BoardPlay, ADragEndedByTheLostFocusLeavesNoChainFollowingThePointer) {
    play("P00 M01");
    app.cancelInput();
    // The pointer moves on over cells that would link, but with the drag cancelled these are plain
    // motions, so the chain keeps its two cells and the release collects nothing.
    play("M02 M12 R");
    const std::vector<CellPos> kept = {{0, 0}, {0, 1}};
    EXPECT_EQ(chainCells(match->board.model), kept);
    EXPECT_EQ(match->boardState, BoardState::Play);
}

TEST_F(BoardPlay, TheCollapseButtonCollectsOnlyInPlayOnThePlayersTurn) {
    struct Case {
        const char* name;
        BoardState state;
        bool humanTurn;
        BoardState after;
    };
    const std::vector<Case> cases = {
        {"in play", BoardState::Play, true, BoardState::Slide},
        {"during the ice", BoardState::IceSpread, true, BoardState::IceSpread},
        {"on the computer's turn", BoardState::Play, false, BoardState::Play},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal(Striped);
        play("P00 M01 M02");
        // The chain is drawn while the board is in Play, and the state and turn are changed
        // afterwards, so the button alone decides the outcome.
        match->boardState = c.state;
        match->humanTurn = c.humanTurn;
        match->onCollapseButton();
        EXPECT_EQ(match->boardState, c.after);
    }
    // The walkthrough collects in its own phase.
    deal(Striped);
    play("P00 M01 M02");
    match->boardState = BoardState::Held;
    // The last case above left humanTurn false and the state is Held, so this shows that
    // collectChain itself asks for neither; those conditions belong to the button.
    match->collectChain();
    EXPECT_EQ(match->boardState, BoardState::Slide);
}

// Cells that no move may have left behind once the board is back in play.
void expectSettled(const BoardModel& board) {
    // Walks the whole board for leftovers: no empty, pending or half-frozen cell, no chain or
    // light marks and no links.
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = board.at(row, col);
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(col));
            EXPECT_NE(cell.kind, TileKind::Empty);
            EXPECT_NE(cell.kind, TileKind::PendingTile);
            EXPECT_NE(cell.kind, TileKind::FreezingTile);
            EXPECT_EQ(cell.flags & (InChain | Lit), 0);
            EXPECT_FALSE(linkOf(cell));
            // The type is a component's index among the kinds in play, so it is checked only for
            // tiles that carry a component.
            if (traitsOf(cell.kind).hasComponent) {
                EXPECT_LT(cell.type, board.kindCount);
            }
        }
    // A head row of -1 means that there is no chain.
    EXPECT_EQ(board.chain.headRow, -1);
}

TEST_F(BoardPlay, AWholeMoveRunsFromThePressToTheEndOfTheMove) {
    // In the row and column fields -1 means that the piece is not placed.
    struct Case {
        const char* name;
        uint32_t features;
        int critterRow, critterCol; // placed facing off the board's right edge
        int towerRow;               // two towers at the ends of this row
        const char* script;
        std::vector<BoardState> states;
    };
    const std::vector<Case> cases = {
        {"a plain chain", 0, -1, -1, -1, "P00 M01 M02 R", {BoardState::Slide}},
        {"the critter jumps off the board",
         FeatureCritter,
         9,
         9,
         -1,
         "P00 M01 M02 R",
         {BoardState::Slide, BoardState::CritterJump}},
        {"two towers freeze the row between them",
         FeatureIceTowers,
         -1,
         -1,
         5,
         "P00 M01 M02 R",
         {BoardState::Slide, BoardState::IceSpread}},
        {"an orb takes every tile of its partner's type",
         0,
         -1,
         -1,
         -1,
         "P00 M01 R",
         {BoardState::OrbPurge, BoardState::OrbRefill}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal(Striped, c.features);
        BoardModel& board = match->board.model;
        if (c.critterRow >= 0) {
            board.at(c.critterRow, c.critterCol) = BoardCell{TileKind::Critter, 0, -1, -1, 0, 0, 0};
            // The critter is put on the board by hand, so the tally's record of its position has
            // to be set to match.
            match->board.tally.critterRow = c.critterRow;
            match->board.tally.critterCol = c.critterCol;
        }
        if (c.towerRow >= 0) {
            board.at(c.towerRow, 0).kind = TileKind::IceTower;
            board.at(c.towerRow, 9).kind = TileKind::IceTower;
        }
        // The orb case is recognised by its first expected state. The orb replaces the a at (0,0),
        // and a chain of just two cells, the orb and the a at (0,1), is enough to collect.
        if (c.states.front() == BoardState::OrbPurge)
            board.at(0, 0).kind = TileKind::MagicOrb;
        match->log.clear();
        play(c.script);
        // The release inside play has already left Play, so the first state is seen before any
        // frame runs.
        EXPECT_EQ(runToPlay(), c.states);
        // Whatever states the move passes through, the board settles once and then the move ends
        // once, in that order.
        const std::vector<std::string> heard = {"settled", "move over"};
        EXPECT_EQ(match->log, heard);
        expectSettled(board);
        if (c.critterRow >= 0) {
            EXPECT_EQ(match->board.tally.critterRow, -1);
        }
        if (c.towerRow >= 0) {
            // Column 4 stands for the cells between the towers at columns 0 and 9; the towers
            // themselves turn into ordinary components.
            EXPECT_EQ(board.at(c.towerRow, 4).kind, TileKind::FrozenTile);
            EXPECT_EQ(board.at(c.towerRow, 0).kind, TileKind::Component);
        }
    }
}

// Pictures of one colour each that cover the column through the tile's middle, the one column of a
// tile that no neighbour overlaps, so that column tells what was drawn there.
void giveSolidLook(PlayMatch& match) {
    BoardPictures& p = match.pictures;
    // Lit and unlit backgrounds differ in colour, so a light left on or missed on the screen shows
    // up as a wrong cell.
    p.blue = solid(51, 52, {0, 0, 120, 255});
    p.blueLit = solid(51, 52, {0, 0, 160, 255});
    p.empty = solid(51, 52, {90, 60, 0, 255});
    p.emptyLit = solid(51, 52, {130, 90, 0, 255});
    p.puffs.clear();
    p.frozen.clear();
    p.iceTowers.clear();
    for (int i = 0; i < FrozenFrameCount; ++i)
        p.frozen.push_back(solid(30, 8, {static_cast<uint8_t>(10 + 20 * i), 250, 250, 255}));
    // The ten tower pictures have greens from 10 to 190, so none of them has the 200 that marks a
    // component.
    for (int i = 0; i < 10; ++i)
        p.iceTowers.push_back(solid(30, 40, {250, static_cast<uint8_t>(10 + 20 * i), 250, 255}));
    for (int kind = 0; kind < 3; ++kind) {
        match.imageSets[static_cast<size_t>(kind)].picture =
            solid(10, 10, {static_cast<uint8_t>(60 * (kind + 1)), 200, 0, 255});
        // A picture of 10 by 10 at offset (20, 10) covers 20 to 29 across and 10 to 19 down, which
        // takes in the middle column at 25.
        match.imageSets[static_cast<size_t>(kind)].x = 20;
        match.imageSets[static_cast<size_t>(kind)].y = 10;
    }
}

// The cells whose middle column on the screen differs from a fresh drawing of the board as it is now.
std::vector<std::string> cellsShownWrong(PlayMatch& match) {
    // The redraw below may change the model and the dirty flag, so both are saved and put back;
    // the check must not alter what the next frame draws.
    const BoardModel kept = match.board.model;
    const uint8_t keptDirty = match.boardDirty;
    auto fresh = std::make_unique<Image>(800, 600, false);
    // The match draws into the blank image for one full redraw. The second swap returns its own
    // scene and leaves the reference drawing in fresh.
    std::swap(match.scene, fresh);
    match.redrawBoard();
    std::swap(match.scene, fresh);
    match.board.model = kept;
    match.boardDirty = keptDirty;
    std::vector<std::string> wrong;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const int x = tileX(row, col) + 25;
            for (int y = tileY(row, col); y < tileY(row, col) + 52; ++y) {
                const Rgba shown = readPixel(*screenSurface(), x, y);
                const Rgba drawn = readPixel(*fresh->surface, x, y);
                if (shown.r != drawn.r || shown.g != drawn.g || shown.b != drawn.b) {
                    wrong.push_back(std::to_string(row) + "," + std::to_string(col));
                    // One differing pixel is enough, so a cell is listed at most once.
                    break;
                }
            }
        }
    return wrong;
}

TEST_F(BoardPlay, AfterEveryFrameOfTheIceTheScreenShowsWhatTheBoardHolds) {
    deal(Striped, FeatureIceTowers | FeatureFrozenTiles);
    giveSolidLook(*match);
    BoardModel& board = match->board.model;
    board.at(5, 0).kind = TileKind::IceTower;
    board.at(5, 9).kind = TileKind::IceTower;
    board.at(7, 3).kind = TileKind::FrozenTile;
    // A checkerboard of blue and plain cells gives neighbours different backgrounds, so a cell
    // redrawn with the wrong one is noticed.
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            board.at(row, col).flags |= (row + col) % 2 == 0 ? Blue : 0;
    match->redrawBoard();
    match->draw();
    // Screen and reference must agree before the move starts, or later differences would say
    // nothing about the ice.
    ASSERT_TRUE(cellsShownWrong(*match).empty());
    play("P00 M01 M02 R");
    bool spread = false, typedTowerSeen = false;
    // Runs until the ice has been seen and play has returned, so a return to Play without any ice
    // does not end the loop early.
    for (int i = 0; i < 2000 && !(spread && match->boardState == BoardState::Play); ++i) {
        app.update(0.02f);
        match->draw();
        spread = spread || match->boardState == BoardState::IceSpread;
        if (match->boardState == BoardState::Slide)
            continue; // the moving tiles are drawn between their cells
        SCOPED_TRACE("frame " + std::to_string(i) + " ice timer " + std::to_string(match->board.ice.timer));
        EXPECT_EQ(cellsShownWrong(*match), std::vector<std::string>{});
        // Green 200 belongs to the component pictures alone, so finding it at the tower's place
        // shows that the component is drawn while the ice state still runs.
        if (match->boardState == BoardState::IceSpread && match->board.ice.typed)
            typedTowerSeen = readPixel(*screenSurface(), tileX(5, 0) + 25, tileY(5, 0) + 15).g == 200;
    }
    EXPECT_TRUE(typedTowerSeen) << "a paired tower shows its component before the ice ends";
    EXPECT_TRUE(spread);
    EXPECT_EQ(board.at(5, 4).kind, TileKind::FrozenTile);
    EXPECT_EQ(board.at(5, 0).kind, TileKind::Component);
}

// Returns a reference to the profile the fixture selected, so tests can set spell levels through
// it.
Profile& profile(App& app) {
    return app.settings().profiles.front();
}

TEST_F(BoardPlay, SwapCostsAndSpeedFollowTheSpellLevelsAndIsPaidAtTheSecondPick) {
    struct Case {
        int level;
        bool duel;
        int cost;
        float seconds;
    };
    // The animation lasts 0.7 s at speed 1. Level 0 runs at 0.7 and takes 1.0 s, level 1 about
    // 0.82 s, level 3 0.56 s.
    const std::vector<Case> cases = {
        {0, false, 30, 0.7f / 0.7f},  {1, false, 28, 0.7f / 0.85f}, {2, false, 26, 0.7f},
        {3, false, 25, 0.7f / 1.25f}, {0, true, 25, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.duel ? " in a duel" : ""));
        deal(Striped);
        match->duelFlag = c.duel;
        profile(app).swapCostLevel = profile(app).swapSpeedLevel = static_cast<uint8_t>(c.level);
        match->points = 100;
        match->log.clear();
        // The count of casts grows over the cases, so each compares with the value just before its
        // own cast.
        const int32_t castBefore = profile(app).spellsCast;
        match->castSpell(static_cast<int>(Spell::Swap));
        ASSERT_EQ(match->boardState, BoardState::SpellTarget);
        EXPECT_EQ(profile(app).spellsCast, castBefore + (c.duel ? 0 : 1))
            << "a duel's spells, the computer's too, are no part of the player's record";
        // Each pick moves onto the cell before pressing it. The second press takes the points and
        // starts the animation.
        play("M02 P02 M03 P03");
        EXPECT_EQ(match->points, 100 - c.cost);
        ASSERT_EQ(match->boardState, BoardState::SwapAnimation);
        int frames = 0;
        while (match->boardState == BoardState::SwapAnimation && frames < 500) {
            frame(0.01f);
            ++frames;
        }
        // The duel's spells run at the fastest speed whatever the level.
        const float expected = c.duel ? 0.7f / 1.25f : c.seconds;
        // The tolerance is two frames of 0.01 s, room for rounding and for the frame that ends the
        // animation.
        EXPECT_NEAR(frames * 0.01f, expected, 0.02f);
        // Row 0 starts with aaab, so columns 2 and 3 hold types 0 and 1 before the swap and the
        // reverse after it.
        EXPECT_EQ(match->board.model.at(0, 2).type, 1);
        EXPECT_EQ(match->board.model.at(0, 3).type, 0);
        const std::vector<std::string> heard = {"cast 0", "magic " + std::to_string(-c.cost), "spell over",
                                                "cast cleared"};
        EXPECT_EQ(match->log, heard);
    }
}

TEST_F(BoardPlay, SwapPicksOnlyMovableTilesAndItsCancelCostsNothing) {
    BoardModel& board = match->board.model;
    board.at(0, 1).kind = TileKind::Shield;
    board.at(0, 2).kind = TileKind::FrozenTile;
    // A Swap costs 30 at level 0, so 29 points are one short. The refused cast neither changes the
    // state nor counts as a cast.
    match->points = 29;
    match->castSpell(static_cast<int>(Spell::Swap));
    EXPECT_EQ(match->boardState, BoardState::Play) << "too few points";
    EXPECT_EQ(profile(app).spellsCast, 0);

    match->points = 30;
    match->castSpell(static_cast<int>(Spell::Swap));
    // The first press on (0,0) picks it; the presses on the same tile, the shield and the frozen
    // tile are refused, so the spell still waits for its second pick.
    play("M00 P00 M00 P00 M01 P01 M02 P02");
    EXPECT_EQ(match->boardState, BoardState::SpellTarget) << "the first pick, a shield, a frozen tile";
    EXPECT_EQ(match->swapPick, 1);
    play("X");
    EXPECT_EQ(match->boardState, BoardState::Play);
    EXPECT_EQ(match->points, 30);
    // The cast was counted when aiming began, so the cancel leaves the count at 1 although no
    // points were taken.
    EXPECT_EQ(profile(app).spellsCast, 1);
    for (const auto& line : match->board.model.cells)
        for (const BoardCell& cell : line)
            EXPECT_EQ(cell.flags & (InChain | Lit), 0);
}

// While a Swap is aimed the pointer is the wand; a cancel or the second pick gives the arrow back.
TEST_F(BoardPlay, TheWandIsThePointerWhileASwapIsAimed) {
    for (const char* const end : {"X", "M02 P02 M03 P03"}) {
        SCOPED_TRACE(end);
        deal(Striped);
        match->points = 100;
        ASSERT_FALSE(app.wandActive());
        match->castSpell(static_cast<int>(Spell::Swap));
        ASSERT_EQ(match->boardState, BoardState::SpellTarget);
        EXPECT_TRUE(app.wandActive());
        play(end);
        EXPECT_NE(match->boardState, BoardState::SpellTarget);
        EXPECT_FALSE(app.wandActive());
        // Lets a started swap finish before the next board is dealt; after a cancel the board is
        // already in Play and the loop does nothing.
        for (int i = 0; i < 200 && match->boardState != BoardState::Play; ++i)
            frame(0.01f);
    }
    match->points = 100;
    match->castSpell(static_cast<int>(Spell::Reshuffle));
    EXPECT_FALSE(app.wandActive()) << "a Reshuffle is not aimed";
}

TEST_F(BoardPlay, ReshuffleExchangesTheMovableTilesInPairsOfItsRandomOrder) {
    BoardModel& board = match->board.model;
    for (const CellPos fixed : {cellPos(0, 5), cellPos(3, 3), cellPos(7, 1)})
        board.at(fixed.row, fixed.col).kind = TileKind::Shield;
    board.at(4, 4).kind = TileKind::FrozenTile;
    board.at(6, 6).kind = TileKind::IceTower;
    board.at(2, 2).kind = TileKind::Treasure;
    const BoardModel before = board;
    profile(app).reshuffleCostLevel = 2;
    profile(app).reshuffleSpeedLevel = 3;
    match->points = 40;
    match->castSpell(static_cast<int>(Spell::Reshuffle));
    EXPECT_EQ(match->points, 14) << "paid at once";
    // Three shields, a frozen tile, a tower and a treasure stay put, which leaves 94 of the 100
    // cells, or 47 pairs.
    EXPECT_EQ(match->reshufflePairs, 47);
    const CellOrder order = match->cellOrder;
    EXPECT_EQ(runToPlay(1.0f / 60.0f), std::vector<BoardState>{BoardState::ReshuffleAnimation});
    for (int k = 0; k < match->reshufflePairs; ++k) {
        // Consecutive entries of the order form a pair: pair 0 is entries 0 and 1, pair 46 is
        // entries 92 and 93.
        const CellPos a = reshuffleCell(order[2 * k]), b = reshuffleCell(order[2 * k + 1]);
        EXPECT_EQ(board.at(a.row, a.col).kind, before.at(b.row, b.col).kind);
        EXPECT_EQ(board.at(a.row, a.col).type, before.at(b.row, b.col).type);
        EXPECT_EQ(board.at(b.row, b.col).type, before.at(a.row, a.col).type);
    }
    // The order lists the movable cells first, so entries 94 to 99 are the six fixed cells, which
    // must be unchanged.
    for (int n = 2 * match->reshufflePairs; n < 100; ++n) {
        const CellPos still = reshuffleCell(order[n]);
        EXPECT_EQ(board.at(still.row, still.col).kind, before.at(still.row, still.col).kind);
        EXPECT_EQ(board.at(still.row, still.col).type, before.at(still.row, still.col).type);
    }
    EXPECT_FLOAT_EQ(match->hint.timer, 4.0f) << "the hint comes at the next frame of play";
    EXPECT_GT(match->count(BoardSound::Shuffle), 0);
    // Here the payment comes before the cast is marked, unlike a Swap, which is marked when aiming
    // starts and paid at the second pick.
    const std::vector<std::string> heard = {"magic -26", "cast 1", "spell over", "cast cleared"};
    EXPECT_EQ(match->log, heard);
}

TEST_F(BoardPlay, ReshuffleEndsWhenItsPairsAreDoneAtAnyFrameRate) {
    struct Case {
        const char* name;
        const char* row; // the only tiles on the board
        float timeStep;
        int maxFrames;
    };
    const std::vector<Case> cases = {
        {"no pair ends at the next frame", "a.w.......", 0.02f, 1},
        {"slow frames still exchange every pair", "abcabcabca", 0.5f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->board.model = rowBoard(c.row);
        match->board.model.kindCount = 3;
        match->boardState = BoardState::Play;
        match->points = 100;
        match->castSpell(static_cast<int>(Spell::Reshuffle));
        // runToPlay expects Play within maxFrames, so the limit in each case is itself checked:
        // one frame without pairs, 20 frames of 0.5 s for five pairs.
        runToPlay(c.timeStep, c.maxFrames);
        // reshuffleSwapped counts tiles, not pairs, so five pairs give 10.
        EXPECT_EQ(match->reshuffleSwapped, 2 * match->reshufflePairs);
    }
}

TEST_F(BoardPlay, TheIdleHintLightsAGroupThatHoldsAChainAndRunsItsGlowAcross) {
    struct Case {
        const char* name;
        const char* row;
        uint32_t features;
        bool hints;
    };
    const std::vector<Case> cases = {
        {"three alike", "..aaa.....", 0, true},
        {"only two alike", "..aa.b....", 0, false},
        {"a star level's group without its star", "..aaa.....", FeaturePowerStars, false},
        {"a star level's group with its star", "..aa*.....", FeaturePowerStars, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->board.model = rowBoard(c.row, c.features);
        match->board.model.kindCount = 3;
        match->boardState = BoardState::Play;
        // The hint keeps its timer and progress between boards, so each case starts it afresh.
        match->hint = HintState{};
        seedGameRand(3);
        int frames = 0;
        // Cases without a hint run through all 3000 frames, 90 s of game time, to show that none
        // appears.
        while (!match->hint.running() && frames < 3000) {
            frame(0.03f);
            ++frames;
        }
        ASSERT_EQ(match->hint.running(), c.hints);
        if (!c.hints)
            continue;
        EXPECT_GT(frames * 0.03f, 2.0f) << "the first hint waits two seconds";
        // Row 0: the leftmost cell on the screen is the one with the highest column.
        EXPECT_EQ(match->hint.diagonal, 9 - 4);
        EXPECT_TRUE(match->board.model.at(0, 4).flags & Lit);
        EXPECT_FALSE(match->board.model.at(0, 2).flags & Lit);
        EXPECT_EQ(hintGlows(match->board.model, match->hint.diagonal).size(), 1u);
        // Twenty frames of 0.06 s give the glow 1.2 s to cross the group and clear its marks.
        for (int i = 0; i < 20 && match->hint.running(); ++i)
            frame(0.06f);
        EXPECT_FALSE(match->hint.running());
        for (const BoardCell& cell : match->board.model.cells[0])
            EXPECT_EQ(cell.flags & (HintMark | Lit), 0);
    }
}

TEST_F(BoardPlay, TheIntroRevealsEachKindThenTheSpecialsAndLandsTheShields) {
    struct Case {
        uint32_t features;
        std::vector<std::string> heard;
        int flashes;
    };
    // The three kinds are shown first and then one special. Showing 5 adds a flash, while showing
    // 4 does not, hence 4 flashes against 3.
    const std::vector<Case> cases = {
        {0, {"shown 0", "shown 1", "shown 2", "shown 4"}, 3},
        {FeaturePowerStars, {"shown 0", "shown 1", "shown 2", "shown 5"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.features);
        deal(Striped, c.features);
        match->board.model.at(5, 5).kind = TileKind::FallingShield;
        match->boardState = BoardState::Idle;
        match->log.clear();
        match->sounds.clear();
        match->startIntro(RingsInward);
        int sweepSteps = 0;
        for (int i = 0; i < 2000 && match->boardState != BoardState::IntroDone; ++i) {
            app.update(0.01f);
            // Sums the range revealed in each frame. A frame that reveals nothing has to leave an
            // empty range, or steps would be counted twice and the total would pass 171.
            sweepSteps += match->revealedSweepTo - match->revealedSweepFrom;
        }
        EXPECT_EQ(match->boardState, BoardState::IntroDone);
        EXPECT_EQ(sweepSteps, 171);
        EXPECT_EQ(match->log, c.heard);
        EXPECT_EQ(match->count(BoardSound::Flash), c.flashes);
        EXPECT_EQ(match->board.model.at(5, 5).kind, TileKind::Shield);
    }
}

TEST_F(BoardPlay, TheIntroSweepKeepsItsPaceWhenADisplayFrameIsLongerThanAStep) {
    deal(Striped, 0);
    match->boardState = BoardState::Idle;
    match->startIntro(RingsInward);
    int frames = 0;
    // The counter also includes the update that leaves the sweep, because the state is tested
    // again only after the increment.
    for (; frames < 1000 && match->boardState == BoardState::IntroSweep; ++frames)
        app.update(1.0f / 60.0f);
    // 171 steps of 0.015 s are 2.565 s, 154 frames at 60 Hz and the one that moves on; a step a frame
    // would take 171.
    EXPECT_EQ(frames, 155);
}

TEST(SpellLevels, CostAndSpeedByLevelAndInTheDuel) {
    // Level 7 gives the same values as level 3, so levels above the highest are capped. A duel
    // uses the cost and speed of level 3 even at level 0.
    const std::vector<std::tuple<int, bool, int32_t, float>> cases = {
        {0, false, 30, 0.7f},  {1, false, 28, 0.85f}, {2, false, 26, 1.0f},
        {3, false, 25, 1.25f}, {7, false, 25, 1.25f}, {0, true, 25, 1.25f},
    };
    for (const auto& [level, duel, cost, speed] : cases) {
        EXPECT_EQ(spellCost(level, duel), cost) << level;
        EXPECT_FLOAT_EQ(spellSpeed(level, duel), speed) << level;
    }
}

} // namespace
