/*
 * Runs setUpLevel against a board that records what it is asked, then checks the dealt cells, the
 * tally, the features and the returned result. The board draws from the same number sequence as
 * the set-up, so the order in which cells use up numbers can be checked. The first test logs that
 * sequence and replays it step by step: layout, orbs, stars, then the deals. Later tests cover
 * redeals, free play, refused choices and boards with too little room. Where gameRand is the
 * source, seedGameRand has to run before setUpLevel to make the outcome repeatable.
 */
#include "rules/LevelDeal.h"
#include "engine/Random.h"
#include "rules/ChainRules.h"
#include "rules/MoveEnd.h"
#include "rules/Refill.h"

#include "tests/rules/LevelChoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The shared generator, every number it hands out kept in order.
struct LoggedRandom {
    std::vector<int32_t> log;
    // The returned lambda holds a pointer to this object, so the object must outlive the sources
    // taken from it and must not be moved. Two sources taken from one object append to the same
    // log, which puts the draws of the board and of the set-up into a single sequence.
    RandomSource source() {
        return [this] {
            log.push_back(gameRand());
            return log.back();
        };
    }
};

// Holds the arguments of one addComponentKind call; its position in the board's kinds list is the
// slot number.
struct RecordedKind {
    std::string stem, alphaStem;
    int32_t count;
};

// A board that records what the set-up asks of it, and lays its start layout as the board screen does,
// drawing the types under the shields and the treasures' phases.
class RecordingBoard : public LevelDealTarget {
  public:
    explicit RecordingBoard(RandomSource random) : random(std::move(random)) {}

    void addComponentKind(const std::string& stem, const std::string& alphaStem,
                          const int32_t count) override {
        calls.push_back("kind");
        kinds.push_back({stem, alphaStem, count});
        // The running count is the divisor for shield types in setLayoutLine, so the kinds have to
        // arrive before a layout with shields. With no kind added, that remainder would divide by
        // zero.
        ++board.kindCount;
    }
    void setComponentIds(const std::array<int8_t, MaxLevelKinds>& ids) override {
        calls.push_back("ids");
        componentIds = ids;
    }
    // Takes one column and walks down its rows, so the layout uses up random numbers column by
    // column. A shield or a treasure uses one number, the other codes none.
    void setLayoutLine(const int column, const LayoutLine& cells) override {
        calls.push_back("layout");
        for (int row = 0; row < BoardSize; ++row) {
            BoardCell& cell = board.at(row, column);
            // The plain cast does not do for shields: two layout codes share one tile kind, so the
            // branch below replaces it and lets sub tell metal (1) from wood (0).
            cell.kind = static_cast<TileKind>(cells[row]);
            if (cells[row] == LayoutWoodenShield || cells[row] == LayoutMetalShield) {
                cell.kind = TileKind::Shield;
                cell.sub = cells[row] == LayoutMetalShield ? 1 : 0;
                cell.type = static_cast<uint8_t>(random() % board.kindCount);
            } else if (cells[row] == LayoutTreasure) {
                cell.type = static_cast<uint8_t>(random() % 20);
            }
        }
    }
    void buildGlowImages() override { calls.push_back("glow"); }
    // Each call is logged, while board.features holds just the latest value. A change made
    // directly through dealtBoard shows in board.features but leaves no trace in the log.
    void setLevelFeatures(const uint32_t features) override {
        calls.push_back("features");
        board.features = features;
        loadedFeatures.push_back(features);
    }
    BoardModel& dealtBoard() override { return board; }
    MatchTally& dealtTally() override { return tally; }

    RandomSource random;
    BoardModel board;
    MatchTally tally;
    std::vector<std::string> calls;
    std::vector<RecordedKind> kinds;
    std::array<int8_t, MaxLevelKinds> componentIds{};
    std::vector<uint32_t> loadedFeatures;
};

// The count is narrowed to eight bits, so 255 is the largest number of orbs a test can ask for.
Profile withOrbs(const int orbs) {
    Profile profile = makeProfile("Tester", false, false);
    profile.magicOrbs = static_cast<uint8_t>(orbs);
    return profile;
}

int countKind(const BoardModel& board, const TileKind kind) {
    int count = 0;
    for (const auto& line : board.cells)
        for (const BoardCell& cell : line)
            count += cell.kind == kind;
    return count;
}

// What the layout leaves to be dealt or placed on.
bool layoutCell(const LevelChoice& choice, const int row, const int col) {
    // storyLevel gives null outside the story's table, so this helper must only get story choices.
    // For a level without a layout it answers false for each cell.
    const StoryLevel* level = storyLevel(choice.stage, choice.level);
    // The layout is fetched by column and then indexed by row, the reverse of board.at(row, col).
    return level->layout && layoutColumn(*level->layout, col)[row] != LayoutDealt;
}

// Takes the logged numbers in turn.
struct LogReader {
    // A reference, not a copy: the log has to outlive the reader.
    const std::vector<int32_t>& log;
    size_t next = 0;
    // Past the end it gives -1, whose remainder stays -1 and so matches no dealt type. A log that
    // is too short therefore fails a comparison instead of reading out of bounds.
    int32_t take() { return next < log.size() ? log[next++] : -1; }
};

// Orbs and stars go where the next row and column numbers first name an empty cell.
CellPos replayPlacement(LogReader& reader, const std::vector<std::vector<bool>>& taken) {
    // An attempt needs two numbers, so a single one left over ends the search.
    while (reader.next + 1 < reader.log.size()) {
        const int row = reader.take() % BoardSize;
        const int col = reader.take() % BoardSize;
        // An occupied cell costs both of its numbers; the next attempt starts with a fresh row and
        // column. With the numbers 10, 21, 3, 4 and cell (0, 1) taken, the orb lands on (3, 4).
        if (!taken[row][col])
            return {static_cast<int8_t>(row), static_cast<int8_t>(col)};
    }
    return {};
}

// Rebuilds the board from the logged numbers alone. Each phase must start reading exactly where
// the one before stopped, so one draw too many, too few or out of place shifts the values that
// follow and shows up as mismatches.
TEST(LevelDeal, RandomNumbersAreDrawnInTheLevelsOrder) {
    struct Case {
        int stage, level, difficulty, orbs;
        uint32_t seed;
    };
    const Case cases[] = {
        {1, 3, 2, 3, 1u}, {3, 5, 3, 1, 20261219u}, {4, 6, 2, 0, 77u}, {6, 2, 1, 2, 0xBEEFu}, {1, 1, 1, 0, 5u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " level " << c.level << " difficulty "
                                        << c.difficulty << " seed " << c.seed);
        seedGameRand(c.seed);
        LoggedRandom random;
        // The board and the set-up each get a source, but both write to one log, so it keeps the
        // true order between them.
        RecordingBoard target(random.source());
        const LevelChoice choice = story(c.stage, c.level, c.difficulty);
        const LevelDealResult result = setUpLevel(target, choice, withOrbs(c.orbs), random.source());
        ASSERT_TRUE(result.dealt);
        const BoardModel& board = target.board;
        const int kinds = board.kindCount;
        LogReader reader{random.log};
        // Marks the cells that hold something already. It grows with each phase, and what is still
        // unmarked at the end is what the deals fill.
        std::vector<std::vector<bool>> taken(BoardSize, std::vector<bool>(BoardSize, false));

        // The layout, a column at a time: the type under each shield, the phase of each treasure.
        for (int col = 0; col < BoardSize; ++col)
            for (int row = 0; row < BoardSize; ++row) {
                // A cell left to the deal uses no number in this phase, so the reader must not
                // advance for it.
                if (!layoutCell(choice, row, col))
                    continue;
                taken[row][col] = true;
                // The divisor depends on what the cell holds: a treasure phase is taken modulo 20,
                // a shield's type modulo the number of kinds.
                const int modulus = board.at(row, col).kind == TileKind::Treasure ? 20 : kinds;
                EXPECT_EQ(board.at(row, col).type, reader.take() % modulus) << row << "," << col;
            }
        for (int orb = 0; orb < c.orbs; ++orb) {
            const CellPos cell = replayPlacement(reader, taken);
            EXPECT_EQ(board.at(cell.row, cell.col).kind, TileKind::MagicOrb);
            // Marked at once, because a later orb or star that names this cell has to draw again.
            taken[cell.row][cell.col] = true;
        }
        for (int star = 0; star < powerStarLimit(c.difficulty); ++star) {
            const CellPos cell = replayPlacement(reader, taken);
            EXPECT_EQ(board.at(cell.row, cell.col).kind, TileKind::PowerStar);
            // A star uses a third number after its row and column, taken right after the cell is
            // settled and before the next star's search.
            EXPECT_EQ(board.at(cell.row, cell.col).type, reader.take() % 100);
            taken[cell.row][cell.col] = true;
        }
        // Every deal takes one number per free cell, row by row; the board shows the last one.
        std::vector<CellPos> dealt;
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col)
                if (!taken[row][col])
                    dealt.push_back({static_cast<int8_t>(row), static_cast<int8_t>(col)});
        const size_t rest = random.log.size() - reader.next;
        // Redeals come on top of the first deal, hence the plus one. Stage 1 level 1 without orbs
        // or stars has 100 free cells, so one redeal would mean 200 numbers here.
        ASSERT_EQ(rest, dealt.size() * static_cast<size_t>(result.redeals + 1));
        // Skips the deals that were thrown away and reads only the last one, which is the one left
        // on the board.
        reader.next = random.log.size() - dealt.size();
        for (const CellPos cell : dealt) {
            EXPECT_EQ(board.at(cell.row, cell.col).kind, TileKind::Component);
            EXPECT_EQ(board.at(cell.row, cell.col).type, reader.take() % kinds)
                << cell.row << "," << cell.col;
        }
        EXPECT_FALSE(hasNoMoves(board));
    }
}

TEST(LevelDeal, ABoardWithoutAMoveIsDealtAgainOnItsDealtCellsOnly) {
    // The first deal's neighbours never match; the second deal is all of one kind.
    std::vector<int32_t> numbers;
    // The type is (2 * row + col) % 5, for the five kinds of this level. A step sideways changes
    // it by 1, a step down by 2 and a diagonal step by 3 or 1, none of them a multiple of 5, so no
    // two touching cells match. The corner is skipped because it takes no number.
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (!(row == 0 && col == 0))
                numbers.push_back((2 * row + col) % 5);
    const size_t firstDeal = numbers.size();
    size_t drawn = 0;
    // Once the list is used up it hands out zeros but goes on counting, so the second deal becomes
    // all type 0 and drawn still gives the total, 198 for two deals of 99 cells.
    const RandomSource random = [&] { return drawn < numbers.size() ? numbers[drawn++] : (++drawn, 0); };
    RecordingBoard target(random);
    // A treasure the layout put in the corner stays through the deals.
    target.board.at(0, 0).kind = TileKind::Treasure;
    // Type 13 is out of range for five kinds, so a deal that touched this cell would be noticed.
    target.board.at(0, 0).type = 13;
    const LevelDealResult result = setUpLevel(target, story(1, 1, 1), withOrbs(0), random);
    EXPECT_EQ(result.redeals, 1);
    EXPECT_EQ(drawn, 2 * firstDeal);
    const BoardModel& board = target.board;
    EXPECT_EQ(board.at(0, 0).kind, TileKind::Treasure);
    EXPECT_EQ(board.at(0, 0).type, 13);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const BoardCell& cell = board.at(row, col);
            // An exact comparison: any mark left behind by the search for moves, on top of Blue,
            // would fail here.
            EXPECT_EQ(cell.flags, Blue) << row << "," << col;
            EXPECT_EQ(cell.linkRow, -1);
            if (row || col) {
                EXPECT_EQ(cell.type, 0) << row << "," << col;
            }
        }
    // The redeal draws with the deal's features and loads no pictures again.
    EXPECT_EQ(target.loadedFeatures, (std::vector<uint32_t>{0x0001, 0x0001}));
    EXPECT_EQ(board.features, 0x0001u);
}

// Pins the whole call sequence: five kinds, their identifiers, ten layout columns, the glow
// images, then the features twice, once for the deal and once for play.
TEST(LevelDeal, TheBoardIsAskedInOrderKindsLayoutGlowFeatures) {
    seedGameRand(9);
    RecordingBoard target(gameRand);
    setUpLevel(target, story(2, 3, 1), withOrbs(0), gameRand);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"kind", "kind", "kind", "kind", "kind", "ids", "layout", "layout",
                                        "layout", "layout", "layout", "layout", "layout", "layout", "layout",
                                        "layout", "glow", "features", "features"}));
}

TEST(LevelDeal, KindsComeWithTheirPicturesCountsAndSlotIdentifiers) {
    seedGameRand(3);
    RecordingBoard six(gameRand);
    setUpLevel(six, story(4, 1, 1), withOrbs(0), gameRand);
    ASSERT_EQ(six.kinds.size(), 6u);
    EXPECT_EQ(six.kinds[0].stem, "data\\comp\\cactus");
    EXPECT_EQ(six.kinds[0].alphaStem, "");
    EXPECT_EQ(six.kinds[3].stem, "data\\comp\\water");
    EXPECT_EQ(six.kinds[3].alphaStem, "data\\comp\\blood");
    EXPECT_EQ(six.kinds[5].count, 30);
    // The identifiers follow slot order and need not rise: the last two slots hold 23 and then 22.
    EXPECT_EQ(six.componentIds, (std::array<int8_t, MaxLevelKinds>{18, 19, 20, 21, 23, 22}));

    RecordingBoard five(gameRand);
    setUpLevel(five, story(1, 7, 1), withOrbs(0), gameRand);
    // A level with five kinds still sends a full array, with NoComponentId in the sixth slot.
    EXPECT_EQ(five.componentIds, (std::array<int8_t, MaxLevelKinds>{4, 2, 5, 3, 0, NoComponentId}));
    EXPECT_EQ(five.kinds[2].count, 45);
}

TEST(LevelDeal, OrbsAndStarsLandOnCellsTheLayoutLeftEmpty) {
    struct Case {
        // The last two fields are the expected number of stars and the expected shield odds; both
        // depend on the difficulty, not on the stage.
        int stage, level, difficulty, orbs, stars, odds;
    };
    const Case cases[] = {
        {1, 5, 1, 3, 0, 50},
        {2, 5, 2, 0, 4, 400},
        {3, 3, 3, 2, 4, 400},
        {5, 6, 2, 18, 4, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " level " << c.level);
        seedGameRand(static_cast<uint32_t>(c.stage * 100 + c.level));
        RecordingBoard target(gameRand);
        const LevelChoice choice = story(c.stage, c.level, c.difficulty);
        const LevelDealResult result = setUpLevel(target, choice, withOrbs(c.orbs), gameRand);
        EXPECT_EQ(result.orbsPlaced, c.orbs);
        EXPECT_EQ(result.starsPlaced, c.stars);
        const BoardModel& board = target.board;
        EXPECT_EQ(countKind(board, TileKind::MagicOrb), c.orbs);
        EXPECT_EQ(countKind(board, TileKind::PowerStar), c.stars);
        for (int row = 0; row < BoardSize; ++row)
            for (int col = 0; col < BoardSize; ++col)
                if (layoutCell(choice, row, col)) {
                    // The layout outranks orbs and stars, so neither kind may appear on a cell the
                    // layout filled.
                    EXPECT_NE(board.at(row, col).kind, TileKind::MagicOrb) << row << "," << col;
                    EXPECT_NE(board.at(row, col).kind, TileKind::PowerStar) << row << "," << col;
                }
        EXPECT_EQ(target.tally.starsOnBoard, c.stars);
        EXPECT_EQ(target.tally.maxStars, c.stars);
        EXPECT_EQ(target.tally.shieldOdds, c.odds);
        // The first-seen entries become 1 only when at least one such tile was placed.
        EXPECT_EQ(target.tally.firstSeen[FirstSeenMagicOrb], c.orbs > 0 ? 1 : 0);
        EXPECT_EQ(target.tally.firstSeen[FirstSeenPowerStar], c.stars > 0 ? 1 : 0);
        ASSERT_EQ(target.loadedFeatures.size(), 2u);
        // The first load is the one for the deal, and its 0x400 bit is set just when the level
        // starts with an orb.
        EXPECT_EQ(target.loadedFeatures[0], dealFeatures(choice, c.orbs > 0));
        EXPECT_EQ((target.loadedFeatures[0] & 0x400) != 0, c.orbs > 0);
    }
}

TEST(LevelDeal, StageFourKeepsItsLayoutsMetalShieldsButPlaysWithoutThem) {
    for (const int difficulty : {1, 2}) {
        seedGameRand(static_cast<uint32_t>(difficulty));
        RecordingBoard target(gameRand);
        setUpLevel(target, story(4, 1, difficulty), withOrbs(0), gameRand);
        ASSERT_EQ(target.loadedFeatures.size(), 2u);
        // The second load still includes metal shields, since the layout has some to show. The
        // board's stored features lack them, so the bit has to be cleared after that load,
        // directly on the board.
        EXPECT_TRUE(target.loadedFeatures[1] & FeatureMetalShields);
        EXPECT_FALSE(target.board.features & FeatureMetalShields);
        EXPECT_FALSE(target.board.features & FeatureFrozenTiles);
        EXPECT_EQ(target.board.at(0, 0).kind, TileKind::Shield);
        // Clearing the feature leaves the tiles alone: the corner is still a metal shield.
        EXPECT_EQ(target.board.at(0, 0).sub, 1);
    }
}

TEST(LevelDeal, FreePlayDealsTheStagesKindsAndTheGrantedOrb) {
    seedGameRand(11);
    RecordingBoard target(gameRand);
    LevelChoice choice = story(5, FreePlayLevel, 2);
    // The setup asks for 480 components, 100 magic points, one orb and an uneven split.
    choice.freePlay = FreePlaySetup{480, 100, 1, 0};
    // The profile owns seven orbs, yet one is placed: in free play the setup decides, not the
    // profile.
    Profile profile = withOrbs(7);
    // Leaf and Moss compete for the first slot, and the one gathered less wins, here Leaf with 0
    // against 3.
    profile.componentsGathered[indexOf(ComponentId::Leaf)] = 0;
    profile.componentsGathered[indexOf(ComponentId::Moss)] = 3;
    const LevelDealResult result = setUpLevel(target, choice, profile, gameRand);
    EXPECT_EQ(result.orbsPlaced, 1);
    EXPECT_EQ(result.starsPlaced, 4);
    ASSERT_EQ(target.kinds.size(), 6u);
    EXPECT_EQ(target.kinds[0].stem, "data\\comp\\leaf");
    EXPECT_EQ(target.kinds[4].alphaStem, "data\\comp\\beetle");
    int32_t total = 0;
    for (const RecordedKind& kind : target.kinds)
        total += kind.count;
    // The split is uneven and random, so only the sum of the counts is fixed.
    EXPECT_EQ(total, 480);
    EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "layout"), 0);
    EXPECT_EQ(target.board.features, storedPlayFeatures(choice, true));
}

TEST(LevelDeal, ChoicesOutsideTheStoryLeaveTheBoardAlone) {
    const LevelChoice cases[] = {story(0, 1, 1), story(7, 2, 1), story(2, 0, 1), story(2, 8, 2),
                                 story(3, 9, 1), story(3, 3, 0), story(3, 3, 4)};
    for (const LevelChoice& choice : cases) {
        size_t drawn = 0;
        // Counts its calls, so that the test can prove a refused choice uses no random number.
        const RandomSource random = [&] { return static_cast<int32_t>(drawn++); };
        RecordingBoard target(random);
        EXPECT_FALSE(setUpLevel(target, choice, withOrbs(2), random).dealt);
        EXPECT_TRUE(target.calls.empty());
        EXPECT_EQ(drawn, 0u);
        // Each cell of the board is still empty after the refusal.
        EXPECT_EQ(countKind(target.board, TileKind::Empty), BoardSize * BoardSize);
    }
}

TEST(LevelDeal, MoreOrbsThanEmptyCellsFillTheEmptyCellsAndTheSetUpEnds) {
    // A damaged settings file can claim up to 255 orbs; stage 5 level 3 leaves 44 cells empty.
    seedGameRand(8);
    RecordingBoard target(gameRand);
    const LevelChoice choice = story(5, 3, 2);
    // Difficulty 2 would allow four stars, but the orbs go first and leave no cell for them.
    const LevelDealResult result = setUpLevel(target, choice, withOrbs(255), gameRand);
    EXPECT_EQ(result.orbsPlaced, 44);
    EXPECT_EQ(result.starsPlaced, 0);
    EXPECT_EQ(countKind(target.board, TileKind::MagicOrb), 44);
    EXPECT_EQ(countKind(target.board, TileKind::Empty), 0);
}

TEST(LevelDeal, AnOrbWhoseDrawsKeepMissingTakesTheFirstEmptyCell) {
    // Numbers that only ever name the corner, which the layout holds.
    const RandomSource random = [] { return 0; };
    RecordingBoard target(random);
    target.board.at(0, 0).kind = TileKind::Treasure;
    // Each attempt names (0, 0), so the set-up has to give up drawing at some point or it would
    // never end. It then scans for an empty cell, and (0, 1) is the first one after the corner.
    const LevelDealResult result = setUpLevel(target, story(1, 1, 1), withOrbs(1), random);
    EXPECT_EQ(result.orbsPlaced, 1);
    EXPECT_EQ(target.board.at(0, 1).kind, TileKind::MagicOrb);
    EXPECT_EQ(target.board.at(0, 0).kind, TileKind::Treasure);
}

TEST(LevelDeal, ABoardThatCanNeverHaveAMoveStopsBeingDealtAgain) {
    // 98 orbs leave two cells to deal: no chain of three can ever be made.
    seedGameRand(21);
    RecordingBoard target(gameRand);
    const LevelDealResult result = setUpLevel(target, story(1, 1, 1), withOrbs(98), gameRand);
    EXPECT_EQ(result.orbsPlaced, 98);
    // Without the MaxRedeals limit the search for a playable board would loop forever. The last
    // deal stays on the board, and the checks below make sure it carries no chain marks.
    EXPECT_EQ(result.redeals, MaxRedeals);
    EXPECT_EQ(countKind(target.board, TileKind::Component), 2);
    for (const auto& line : target.board.cells)
        for (const BoardCell& cell : line)
            EXPECT_FALSE(cell.flags & InChain);
}

} // namespace
