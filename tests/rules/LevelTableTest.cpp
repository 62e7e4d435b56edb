/*
 * Checks the fixed rules behind a level: the story's component counts and start layouts, which
 * choices may be played, the feature bits, the goal text, the free-play shares and the starting
 * score and magic points. The tests build a LevelChoice, with free-play settings where needed,
 * pass it to the rule functions and compare the answers with tables written out by hand. Where a
 * rule draws random numbers, a scripted source makes each step predictable, or the seeded game
 * generator is used and only the totals are checked. No board is involved.
 */
#include "rules/LevelTable.h"
#include "engine/Random.h"
#include "rules/Refill.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using enum ComponentId;

// Leaves freePlay unset, which is what marks a choice as a story level.
LevelChoice story(const int stage, const int level, const int difficulty = 1) {
    LevelChoice choice;
    choice.stage = static_cast<uint8_t>(stage);
    choice.level = static_cast<uint8_t>(level);
    choice.difficulty = static_cast<uint8_t>(difficulty);
    return choice;
}

// A free-play choice needs both parts: the FreePlayLevel number and a setup. isPlayable refuses
// one without the other.
LevelChoice freePlay(const int stage, const int difficulty, const FreePlaySetup setup) {
    LevelChoice choice = story(stage, FreePlayLevel, difficulty);
    choice.freePlay = setup;
    return choice;
}

// Hands out the given numbers in turn, then zeros.
RandomSource numbers(std::vector<int32_t> values) {
    // The list and the position live inside the lambda, which has to be mutable to advance. A copy
    // of the lambda continues on its own from where it was copied.
    return [values, next = size_t{0}]() mutable { return next < values.size() ? values[next++] : 0; };
}

Profile beginner() {
    return makeProfile("Tester", false, false);
}

TEST(StoryLevels, EveryLevelAsksForItsTotalOfComponents) {
    // One row per stage and one column per level, so level 4 of stage 2 stands at [1][3] and asks
    // for 180.
    const int totals[StageCount][StoryLevelCount] = {
        {80, 100, 110, 120, 130, 150, 135},  {150, 160, 170, 180, 190, 200, 200},
        {200, 100, 210, 220, 230, 245, 200}, {180, 190, 195, 198, 210, 210, 195},
        {210, 220, 150, 215, 225, 230, 200}, {240, 255, 236, 250, 255, 258, 205},
    };
    for (int stage = 1; stage <= StageCount; ++stage)
        for (int level = 1; level <= StoryLevelCount; ++level) {
            // Dereferenced without a check, since the loops stay within the stages and levels that
            // have a table row.
            const LevelSlots slots = storySlots(*storyLevel(stage, level));
            EXPECT_EQ(std::accumulate(slots.counts.begin(), slots.counts.end(), 0),
                      totals[stage - 1][level - 1])
                << "stage " << stage << " level " << level;
        }
}

TEST(StoryLevels, KindsAndCountsInSlotOrder) {
    struct Case {
        int stage, level;
        std::vector<std::pair<ComponentId, int>> slots;
    };
    const Case cases[] = {
        {1, 1, {{FiolkaBlue, 15}, {Sulfur, 10}, {Feather, 20}, {Jade, 20}, {Eye, 15}}},
        {1, 4, {{FiolkaBlue, 20}, {Sulfur, 35}, {Redorb, 20}, {Jade, 25}, {Eye, 20}}},
        {2, 4, {{Clover, 50}, {Shell, 40}, {Amber, 35}, {Beetle, 30}, {Fungus, 25}}},
        {3, 7, {{Starfish, 75}, {Clam, 20}, {Coral, 15}, {Pearl, 10}, {Crab, 80}}},
        {4, 4, {{Cactus, 33}, {Scorp, 33}, {Yellorb, 33}, {Water, 33}, {Ruby, 33}, {Ilak, 33}}},
        {5, 6, {{Leaf, 15}, {Spider, 25}, {Egg, 35}, {Mask, 45}, {ExoticBeetle, 50}, {Root, 60}}},
        {6, 5, {{Blood, 45}, {Scull, 55}, {Magma, 65}, {Torment, 35}, {Poison, 30}, {Scroll, 25}}},
        {6, 6, {{Magma, 33}, {Scull, 53}, {Blood, 33}, {Torment, 53}, {Poison, 33}, {Scroll, 53}}},
    };
    for (const Case& c : cases) {
        const LevelSlots slots = storySlots(*storyLevel(c.stage, c.level));
        ASSERT_EQ(slots.kinds, static_cast<int>(c.slots.size())) << c.stage << "," << c.level;
        // Runs over all the slots, not just those in use: a slot past the level's kinds must hold
        // NoComponentId and a count of 0, so that code walking the full arrays finds nothing
        // there.
        for (int slot = 0; slot < MaxLevelKinds; ++slot) {
            const bool used = slot < slots.kinds;
            EXPECT_EQ(slots.ids[slot], used ? static_cast<int8_t>(c.slots[slot].first) : NoComponentId)
                << c.stage << "," << c.level << " slot " << slot;
            EXPECT_EQ(slots.counts[slot], used ? c.slots[slot].second : 0);
        }
    }
}

// Stages and levels count from 1, so 0 is as far outside as 7 for a stage or 8 for a level. The
// answer is then a null pointer, which callers have to check.
TEST(StoryLevels, OnlyTheStorysStagesAndLevelsHaveATableRow) {
    for (const auto& [stage, level] : {std::pair{0, 1}, {7, 1}, {1, 0}, {1, 8}, {6, 9}})
        EXPECT_EQ(storyLevel(stage, level), nullptr) << stage << "," << level;
    EXPECT_NE(storyLevel(6, 7), nullptr);
}

// Guards against swapped rows and columns. Several cases come as mirrored pairs: on stage 2 level
// 5 the cell in row 0, column 2 is a treasure, while row 2, column 0 is left to the deal.
TEST(StartLayouts, RowsAreDrawnAndColumnsLaidOntoTheBoard) {
    struct Case {
        int stage, level, row, col;
        uint8_t code;
    };
    const Case cases[] = {
        {2, 5, 0, 2, LayoutTreasure},     {2, 5, 2, 0, LayoutDealt},       {3, 7, 1, 9, LayoutTreasure},
        {3, 7, 9, 1, LayoutWoodenShield}, {4, 4, 2, 0, LayoutTreasure},    {4, 4, 0, 2, LayoutDealt},
        {6, 3, 3, 8, LayoutMetalShield},  {6, 3, 8, 3, LayoutDealt},       {6, 3, 2, 3, LayoutWoodenShield},
        {5, 6, 2, 7, LayoutTreasure},     {4, 6, 0, 0, LayoutMetalShield}, {1, 3, 0, 1, LayoutWoodenShield},
    };
    for (const Case& c : cases) {
        const StoryLevel* level = storyLevel(c.stage, c.level);
        // Stops the test here when a level has no layout, because the next line dereferences the
        // pointer.
        ASSERT_NE(level->layout, nullptr);
        EXPECT_EQ(layoutColumn(*level->layout, c.col)[c.row], c.code)
            << "stage " << c.stage << " level " << c.level << " cell " << c.row << "," << c.col;
    }
}

// A null layout is a normal state: it means that no cell is filled in advance.
TEST(StartLayouts, LevelsWithoutOneAreDealtThroughout) {
    for (const auto& [stage, level] : {std::pair{1, 1}, {1, 2}, {1, 4}, {3, 1}})
        EXPECT_EQ(storyLevel(stage, level)->layout, nullptr) << stage << "," << level;
}

// Each of the story's refused cases breaks one limit: stage 1 to 6, level 1 to 7, difficulty 1 to
// 3. Free play keeps the same stage limit.
TEST(LevelChoices, OnlyTheStorysRangesArePlayable) {
    const FreePlaySetup setup{120, 0, 0, 1};
    struct Case {
        LevelChoice choice;
        bool playable;
    };
    const Case cases[] = {
        {story(1, 1, 1), true},           {story(6, 7, 3), true},         {freePlay(4, 2, setup), true},
        {story(0, 1, 1), false},          {story(7, 1, 1), false},        {story(1, 8, 1), false},
        {story(1, 9, 1), false},          {story(1, 1, 0), false},        {story(1, 1, 4), false},
        {story(1, FreePlayLevel), false}, {freePlay(7, 1, setup), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPlayable(c.choice), c.playable)
            << int(c.choice.stage) << "," << int(c.choice.level) << "," << int(c.choice.difficulty);
    // The opposite mismatch: a story level that carries free-play settings is refused too.
    LevelChoice storyWithChoices = story(2, 3);
    storyWithChoices.freePlay = setup;
    EXPECT_FALSE(isPlayable(storyWithChoices));
}

// Two sets of bits per level: one used while dealing, which ignores the difficulty, and one stored
// for play, which grows with it. Level 1 of stage 1 deals with 0x0001 and plays with 0x0001,
// 0x0081 or 0x0381. Free play on a stage expects the same bits as that stage's late story levels.
TEST(LevelFeatures, ByStageLevelAndDifficulty) {
    struct Case {
        LevelChoice choice;
        // The play entries are indexed by difficulty minus one.
        uint32_t deal, play[DifficultyCount];
    };
    const FreePlaySetup setup{240, 0, 0, 0};
    const Case cases[] = {
        {story(1, 1), 0x0001, {0x0001, 0x0081, 0x0381}},
        {story(1, 2), 0x0001, {0x0021, 0x00a1, 0x03a1}},
        {story(1, 3), 0x1001, {0x1021, 0x10a1, 0x13a1}},
        {story(1, 4), 0x1001, {0x1121, 0x11a1, 0x13a1}},
        {story(1, 5), 0x1801, {0x1921, 0x19a1, 0x1ba1}},
        {story(1, 6), 0x1801, {0x1921, 0x19a1, 0x1ba1}},
        {story(1, 7), 0x3801, {0x3921, 0x39a1, 0x3ba1}},
        {story(2, 1), 0x3801, {0x3921, 0x39a1, 0x3ba1}},
        {story(2, 6), 0x3801, {0x3921, 0x39a1, 0x3ba1}},
        {story(3, 2), 0x3801, {0x3961, 0x39e1, 0x3be1}},
        {story(4, 5), 0x3801, {0x3821, 0x38a1, 0x3ba1}},
        {story(5, 1), 0x3801, {0x3971, 0x39f1, 0x3bf1}},
        {story(6, 7), 0x3801, {0x3971, 0x39f1, 0x3bf1}},
        {freePlay(1, 1, setup), 0x3801, {0x3921, 0x39a1, 0x3ba1}},
        {freePlay(2, 1, setup), 0x3801, {0x3921, 0x39a1, 0x3ba1}},
        {freePlay(3, 1, setup), 0x3801, {0x3961, 0x39e1, 0x3be1}},
        {freePlay(4, 1, setup), 0x3801, {0x3821, 0x38a1, 0x3ba1}},
        {freePlay(6, 1, setup), 0x3801, {0x3971, 0x39f1, 0x3bf1}},
    };
    for (const Case& c : cases)
        for (int difficulty = 1; difficulty <= DifficultyCount; ++difficulty) {
            LevelChoice choice = c.choice;
            // Replaces the difficulty given in the case, so each row is tried on all three.
            choice.difficulty = static_cast<uint8_t>(difficulty);
            for (const bool orb : {false, true}) {
                // An orb adds 0x400 to both sets and changes nothing else, so the table needs no
                // extra columns for it.
                const uint32_t orbBit = orb ? 0x400 : 0;
                EXPECT_EQ(dealFeatures(choice, orb), c.deal | orbBit);
                EXPECT_EQ(storedPlayFeatures(choice, orb), c.play[difficulty - 1] | orbBit)
                    << "stage " << int(choice.stage) << " level " << int(choice.level) << " difficulty "
                    << difficulty << " orb " << orb;
            }
        }
}

// Two views of the same level: playFeatures is what has to be loaded, storedPlayFeatures what the
// board keeps for play. On stage 4 they differ in the metal shields, which the layout shows but
// play must not add.
TEST(LevelFeatures, StageFourLoadsTheLayoutsMetalShieldsButNeverSpawnsThem) {
    for (int difficulty = 1; difficulty <= DifficultyCount; ++difficulty) {
        const LevelChoice choice = story(4, 1, difficulty);
        EXPECT_TRUE(playFeatures(choice, false) & FeatureMetalShields);
        EXPECT_FALSE(storedPlayFeatures(choice, false) & FeatureMetalShields);
        EXPECT_TRUE(storedPlayFeatures(choice, false) & FeatureWoodenShields);
    }
    // A stage without that exception gets the same value from both functions.
    EXPECT_EQ(playFeatures(story(5, 1, 2), false), storedPlayFeatures(story(5, 1, 2), false));
}

// Difficulty 1 has no power stars at all; 2 and 3 share both their star limit and their shield
// odds.
TEST(Difficulty, PowerStarsAndShieldOdds) {
    EXPECT_EQ(powerStarLimit(1), 0);
    EXPECT_EQ(powerStarLimit(2), 4);
    EXPECT_EQ(powerStarLimit(3), 4);
    EXPECT_EQ(shieldOdds(1), 50);
    EXPECT_EQ(shieldOdds(2), 400);
    EXPECT_EQ(shieldOdds(3), 400);
}

// The reward line depends on the level, and for some levels on stage and difficulty too. The spell
// upgrades are promised on difficulty 1, while the same levels on a higher one only speak of
// progress. The very last level ends the game on difficulty 3 alone.
TEST(GoalText, NamesTheLevelAndItsReward) {
    struct Case {
        int stage, level, difficulty;
        const char* heading;
        const char* reward;
    };
    const Case cases[] = {
        {1, 1, 1, "Stage 1, Level 1", "gain 20 magic points!"},
        {5, 1, 3, "Stage 5, Level 1", "gain 60 magic points!"},
        {2, 2, 1, "Stage 2, Level 2", "upgrade your Reshuffle spell!"},
        {2, 2, 2, "Stage 2, Level 2", "progress with your quest!"},
        {3, 3, 3, "Stage 3, Level 3", "discover a new component!"},
        {4, 4, 2, "Stage 4, Level 4", "get to the exciting Bonus Round!"},
        {1, 5, 1, "Stage 1, Level 5", "receive a powerful Magic Orb!"},
        {6, 6, 1, "Stage 6, Level 6", "upgrade your Swap spell!"},
        {6, 6, 3, "Stage 6, Level 6", "progress with your quest!"},
        {5, 7, 3, "Stage 5, Level 7", "progress to the next Stage!"},
        {6, 7, 2, "Stage 6, Level 7", "progress to the next Stage!"},
        {6, 7, 3, "Stage 6, Level 7", "complete the whole game!"},
    };
    for (const Case& c : cases) {
        const std::optional<GoalText> text = goalText(story(c.stage, c.level, c.difficulty));
        // Asserted rather than expected, because the lines below read the optional, which must not
        // be empty then.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->heading, c.heading);
        EXPECT_EQ(text->lead, "Complete this level to");
        EXPECT_EQ(text->reward, c.reward) << c.heading << " difficulty " << c.difficulty;
    }
    // Free play has no goal text, so callers must be ready for an empty optional.
    EXPECT_FALSE(goalText(freePlay(2, 1, FreePlaySetup{120, 0, 0, 0})).has_value());
}

TEST(FreePlay, SplitEvenlyGivesEveryKindTheSameShare) {
    // The last field, when 1, asks for the even split; the first is the number of components to
    // collect.
    const FreePlaySetup setup{120, 0, 0, 1};
    const Profile profile = beginner();
    // Stage 1 has five kinds, so each share is 120 / 5 = 24 and the sixth slot stays 0. Stage 4
    // has six, which gives 120 / 6 = 20.
    const LevelSlots early = freePlaySlots(1, setup, profile, numbers({}));
    EXPECT_EQ(early.kinds, 5);
    EXPECT_EQ(early.counts, (std::array<int32_t, MaxLevelKinds>{24, 24, 24, 24, 24, 0}));
    const LevelSlots late = freePlaySlots(4, setup, profile, numbers({}));
    EXPECT_EQ(late.kinds, 6);
    EXPECT_EQ(late.counts, (std::array<int32_t, MaxLevelKinds>{20, 20, 20, 20, 20, 20}));
}

TEST(FreePlay, EachPassMovesAQuarterOfOneShareToAnother) {
    // Passes 0->1, 1->1 (nothing moves), 1->4; the twelve passes after them draw zeros: 0->0.
    const std::array<int32_t, MaxLevelKinds> counts =
        freePlayCounts(FreePlaySetup{120, 0, 0, 0}, 5, numbers({0, 6, 11, 1, 6, 9}));
    // Each share starts at 24. The numbers 0 and 6 name kinds 0 and 1 (6 % 5 = 1), and a quarter
    // of 24 moves: 18 and 30. The pair 6 and 9 then names kinds 1 and 4, and a quarter of 30,
    // rounded down to 7, moves: 23 and 31. The shares still add up to 120.
    EXPECT_EQ(counts, (std::array<int32_t, MaxLevelKinds>{18, 23, 24, 24, 31, 0}));
}

// What one kind loses another gains, so the passes cannot change the sum. The goals divide evenly
// by both 5 and 6, which means no remainder is lost in the starting shares.
TEST(FreePlay, SharesMovedAtRandomStillAddUpToTheGoal) {
    seedGameRand(4242);
    for (const int32_t goal : {120, 240, 480, 960})
        for (const int kinds : {5, 6}) {
            const std::array<int32_t, MaxLevelKinds> counts =
                freePlayCounts(FreePlaySetup{goal, 0, 0, 0}, kinds, gameRand);
            EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), goal) << goal << " over " << kinds;
            // A pass takes at most a quarter of a share, so no kind can run down to nothing.
            for (int kind = 0; kind < kinds; ++kind)
                EXPECT_GT(counts[kind], 0);
        }
}

// Two kinds compete for slot 0 and the profile's gathered counts decide; the other slots are fixed
// for each stage.
TEST(FreePlay, FirstSlotTakesTheKindGatheredLessTheFirstNamedOnATie) {
    struct Case {
        int stage;
        ComponentId first, alternative;
        std::vector<ComponentId> rest;
    };
    const Case cases[] = {
        {1, Redorb, Feather, {FiolkaBlue, Sulfur, Jade, Eye}},
        {2, Szysznik, Clover, {Shell, Amber, Beetle, Fungus}},
        {3, Seaweed, Crab, {Starfish, Clam, Pearl, Coral}},
        {4, Yellorb, Amulet, {Cactus, Scorp, Water, Ruby, Ilak}},
        {5, Moss, Leaf, {Spider, Egg, Mask, ExoticBeetle, Root}},
        {6, Fallen, Torment, {Scull, Blood, Magma, Poison, Scroll}},
    };
    // The even split keeps the shares out of the picture, so the empty number list is enough.
    const FreePlaySetup setup{240, 0, 0, 1};
    for (const Case& c : cases) {
        Profile profile = beginner();
        // Equal counts of 7 make a tie, which goes to the kind named first.
        profile.componentsGathered[indexOf(c.first)] = 7;
        profile.componentsGathered[indexOf(c.alternative)] = 7;
        const LevelSlots tie = freePlaySlots(c.stage, setup, profile, numbers({}));
        EXPECT_EQ(tie.ids[0], static_cast<int8_t>(c.first)) << "stage " << c.stage;
        // The remaining kinds are compared from slot 1 on, since slot 0 belongs to the winner.
        for (size_t slot = 0; slot < c.rest.size(); ++slot)
            EXPECT_EQ(tie.ids[slot + 1], static_cast<int8_t>(c.rest[slot])) << "stage " << c.stage;
        // One more gathered, 8 against 7, is enough to hand the slot to the alternative.
        profile.componentsGathered[indexOf(c.first)] = 8;
        EXPECT_EQ(freePlaySlots(c.stage, setup, profile, numbers({})).ids[0],
                  static_cast<int8_t>(c.alternative));
    }
}

// A story level carries the profile's score and magic points on. Free play ignores both: the score
// starts at 0 and the magic points come from the setup, here 200 instead of the profile's 75.
TEST(LevelStart, ScoreAndMagicPointsComeFromTheProfileOrTheFreePlayChoices) {
    Profile profile = beginner();
    profile.score = 31337;
    profile.magicPoints = 75;
    EXPECT_EQ(levelStartingScore(story(3, 2), profile), 31337);
    EXPECT_EQ(levelStartingMagicPoints(story(3, 2), profile), 75);
    const LevelChoice choice = freePlay(3, 1, FreePlaySetup{480, 200, 1, 0});
    EXPECT_EQ(levelStartingScore(choice, profile), 0);
    EXPECT_EQ(levelStartingMagicPoints(choice, profile), 200);
}

TEST(Components, PicturesAndBorrowedAlphaPictures) {
    EXPECT_EQ(componentPictureStem(Eye), "data\\comp\\eye");
    EXPECT_EQ(componentPictureStem(ExoticBeetle), "data\\comp\\exotic_beetle");
    EXPECT_EQ(componentBorrowedAlphaStem(Eye), "");
    // Some kinds use another kind's alpha picture, so a change to the blood, redorb or beetle
    // alpha also affects the kind that borrows it.
    EXPECT_EQ(componentBorrowedAlphaStem(Water), "data\\comp\\blood");
    EXPECT_EQ(componentBorrowedAlphaStem(Yellorb), "data\\comp\\redorb");
    EXPECT_EQ(componentBorrowedAlphaStem(ExoticBeetle), "data\\comp\\beetle");
    int borrowed = 0;
    for (int id = 0; id < ComponentIdCount; ++id)
        borrowed += !componentBorrowedAlphaStem(static_cast<ComponentId>(id)).empty();
    // Counted over all the identifiers, so a fourth kind that starts to borrow fails here even if
    // no line above names it.
    EXPECT_EQ(borrowed, 3);
    // The entry's names are C strings, so EXPECT_STREQ compares their text; EXPECT_EQ would
    // compare the pointers.
    EXPECT_STREQ(componentEntry(Szysznik).itemName, "Elera Root");
    EXPECT_STREQ(componentEntry(Ilak).itemName, "Ilak's Scull");
    EXPECT_STREQ(componentEntry(Torment).stem, "torment");
}

} // namespace
