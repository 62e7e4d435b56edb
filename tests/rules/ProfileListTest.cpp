/*
 * Adds, finds, deletes and sorts the player profiles held in a Settings object, then checks the
 * rank table and the emblems drawn from it. The list and the index of the chosen profile are
 * shared state: a change to the list must leave the index on a real entry, or at -1 when nobody is
 * chosen. googletest builds a new fixture for each test, so no profile carries over from one test
 * to the next.
 */
#include "rules/Ranks.h"
#include "rules/Settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every test starts from the defaults; no second mouse is found.
class ProfileList : public testing::Test {
  protected:
    void add(const char* name, const bool showTutorials) { addProfile(settings, name, showTutorials, false); }

    Settings settings;
};

TEST_F(ProfileList, NewProfilesAreAppendedAndChosen) {
    add("Ann", true);
    add("Ben", false);
    ASSERT_EQ(settings.profileCount(), 2);
    EXPECT_EQ(settings.currentProfile, 1);
    EXPECT_STREQ(settings.current()->name, "Ben");
    EXPECT_EQ(settings.current()->nameLength, 3);
    // Lookup compares whole names and respects case, so a trailing space or a missing letter gives
    // -1 just as a different case does.
    EXPECT_EQ(findProfile(settings, "Ann"), 0);
    EXPECT_EQ(findProfile(settings, "ann"), -1);
    EXPECT_EQ(findProfile(settings, "Ann "), -1);
    EXPECT_EQ(findProfile(settings, "An"), -1);
    EXPECT_EQ(findProfile(settings, "a name far too long for any record"), -1);
}

TEST_F(ProfileList, ShowingTutorialsArmsEveryNoticeAndTip) {
    const Profile taught = makeProfile("Taught", true, false);
    // A notice flag of 0 means the notice is still to come; noPotionWarning below runs the other
    // way and starts at 1.
    for (const uint8_t flag : taught.noticeFlags)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(taught.tipFlags, TipFlagsCreated);
    EXPECT_EQ(taught.duelIntroShown, 0);
    EXPECT_EQ(taught.tutorialOff, 0);
    EXPECT_EQ(taught.noPotionWarning, 1);
    EXPECT_EQ(taught.stage, 1);
    EXPECT_EQ(taught.level, 1);
    EXPECT_EQ(taught.difficulty, 1);
    EXPECT_EQ(taught.highestCutScene, -1);
    EXPECT_EQ(taught.score, 0);

    const Profile quick = makeProfile("Quick", false, false);
    // Switching tutorials off is not a plain fill with ones: entries 4 to 7 stay 0 and so remain
    // armed.
    const uint8_t expectedNotices[9] = {1, 1, 1, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(quick.noticeFlags, expectedNotices, 9), 0);
    EXPECT_EQ(quick.tipFlags, 0xFFFF);
    EXPECT_EQ(quick.duelIntroShown, 1);
    EXPECT_EQ(quick.tutorialOff, 1);
}

TEST_F(ProfileList, OnlyTheExactHiddenNameMakesACompletedProfile) {
    // Tutorials are requested here, yet tipFlags ends up as 0xFFFF while tutorialOff stays 0: the
    // completed state overrides some of the tutorial fields and leaves others.
    const Profile done = makeProfile(CompletedProfileName, true, false);
    EXPECT_EQ(done.score, 200000);
    EXPECT_EQ(done.magicPoints, 500);
    EXPECT_EQ(done.stage, 6);
    EXPECT_EQ(done.level, 8);
    EXPECT_EQ(done.difficulty, 3);
    EXPECT_EQ(done.longestCluster, 20);
    // Spell levels stop at 3, so a sum of 12 means that all four are at their maximum.
    EXPECT_EQ(done.swapCostLevel + done.swapSpeedLevel + done.reshuffleCostLevel + done.reshuffleSpeedLevel,
              12);
    EXPECT_EQ(done.magicOrbs, 2);
    EXPECT_EQ(done.highestCutScene, 6);
    EXPECT_EQ(done.tipFlags, 0xFFFF);
    EXPECT_EQ(done.reserved78, 6);
    EXPECT_EQ(done.componentsGathered[38], 1001);
    EXPECT_EQ(done.trophies[9], 1);
    // Entries 5 and 6 sit on either side of the edge of the filled range.
    EXPECT_EQ(done.mazesCleared[5], 1);
    EXPECT_EQ(done.mazesCleared[6], 0);
    EXPECT_EQ(done.bonusCoins, 6000);
    EXPECT_EQ(done.shieldsDestroyed, 1500);
    EXPECT_EQ(done.tutorialOff, 0);
    EXPECT_EQ(done.noPotionWarning, 1);

    // The near misses differ in letter case, by one character more and by one character fewer.
    for (const char* near : {"8DURUR507", "8durur5071", "8durur50"}) {
        SCOPED_TRACE(near);
        const Profile ordinary = makeProfile(near, true, false);
        EXPECT_EQ(ordinary.score, 0);
        EXPECT_EQ(ordinary.level, 1);
    }
}

TEST_F(ProfileList, DeletingTheOnlyProfileLeavesNoneAndAddingAgainStartsAtZero) {
    add("Solo", true);
    deleteCurrentProfile(settings);
    EXPECT_EQ(settings.profileCount(), 0);
    EXPECT_EQ(settings.currentProfile, -1);
    // With no profile left current() returns null, so a caller has to test it before use.
    EXPECT_EQ(settings.current(), nullptr);
    add("Again", true);
    EXPECT_EQ(settings.currentProfile, 0);
}

TEST_F(ProfileList, DeletingMovesTheLaterProfilesDownAndChoosesTheFirst) {
    for (const char* name : {"A", "B", "C"})
        add(name, true);
    // Adding leaves C chosen; choosing B makes the deletion hit the middle of the list, so that C
    // has to move from slot 2 to slot 1.
    settings.currentProfile = 1;
    deleteCurrentProfile(settings);
    ASSERT_EQ(settings.profileCount(), 2);
    EXPECT_STREQ(settings.profiles[0].name, "A");
    EXPECT_STREQ(settings.profiles[1].name, "C");
    // The choice returns to slot 0, not to the profile that slid into the freed slot.
    EXPECT_EQ(settings.currentProfile, 0);
}

TEST_F(ProfileList, SortingByScoreKeepsTheSameProfileChosen) {
    const int32_t scores[] = {10, 500, 30, 70};
    for (const char* name : {"Low", "Top", "Mid", "High"})
        add(name, true);
    for (size_t i = 0; i < 4; ++i)
        settings.profiles[i].score = scores[i];
    settings.currentProfile = 2;
    // Highest score first: 10, 500, 30, 70 becomes 500, 70, 30, 10.
    sortProfilesByScore(settings);
    EXPECT_STREQ(settings.profiles[0].name, "Top");
    EXPECT_STREQ(settings.profiles[1].name, "High");
    EXPECT_STREQ(settings.profiles[2].name, "Mid");
    EXPECT_STREQ(settings.profiles[3].name, "Low");
    EXPECT_STREQ(settings.current()->name, "Mid");
    // -1 matches no entry, so the sort must pass it through and not use it to index the list.
    settings.currentProfile = -1;
    sortProfilesByScore(settings);
    EXPECT_EQ(settings.currentProfile, -1);
}

TEST_F(ProfileList, RankTableTextsMatchTheirThresholds) {
    for (int32_t i = 0; i < RankCount; ++i) {
        // The table holds each threshold as a number and as text; this keeps the two in step when
        // one is edited.
        EXPECT_EQ(formatThousands(rankTable[i].threshold), rankTable[i].thresholdText) << i;
        if (i > 0) {
            EXPECT_GT(rankTable[i].threshold, rankTable[i - 1].threshold) << i;
        }
    }
    EXPECT_EQ(rankIndexForScore(-1), -1);
    EXPECT_EQ(formatThousands(999), "999");
    EXPECT_EQ(formatThousands(1000), "1,000");
    EXPECT_EQ(formatThousands(1000000), "1,000,000");
    EXPECT_EQ(formatThousands(2147483647), "2,147,483,647");
}

TEST_F(ProfileList, EmblemsShowOneToFourSymbolsOfTheirBand) {
    struct BandCase {
        int32_t index;
        const char* picture;
        int32_t count;
        int32_t gap;
    };
    // Four ranks share a picture: index / 4 picks it and index % 4 + 1 is the symbol count. Index
    // 14 gives picture 3 with 3 symbols. The gap is 10 in the cases up to index 8, 5 at index 14
    // and 2 from index 16 on.
    const BandCase cases[] = {
        {0, "data\\ranks\\symb0.png", 1, 10}, {3, "data\\ranks\\symb0.png", 4, 10},
        {7, "data\\ranks\\symb1.png", 4, 10}, {8, "data\\ranks\\symb2.png", 1, 10},
        {14, "data\\ranks\\symb3.png", 3, 5}, {16, "data\\ranks\\symb4.png", 1, 2},
        {23, "data\\ranks\\symb5.png", 4, 2},
    };
    for (const BandCase& band : cases) {
        SCOPED_TRACE(band.index);
        const EmblemBand emblem = emblemBand(band.index);
        EXPECT_STREQ(emblem.picture, band.picture);
        EXPECT_EQ(emblem.count, band.count);
        EXPECT_EQ(emblem.gap, band.gap);
    }
    // Six bands of four end at index 23, so 24 is the first index without a picture. Rank -1, the
    // result for a score below zero, has none either.
    EXPECT_EQ(emblemBand(24).picture, nullptr);
    EXPECT_EQ(emblemBand(-1).picture, nullptr);
}

} // namespace
