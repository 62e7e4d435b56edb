#include "app/CurrentRank.h"
#include "app/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every test starts from the defaults.
class Profiles : public testing::Test {
  protected:
    SettingsStore store;
    Settings& settings = store.record();
};

TEST_F(Profiles, NewProfilesAreAppendedAndChosen) {
    store.addProfile("Ann", true);
    store.addProfile("Ben", false);
    ASSERT_EQ(settings.profileCount(), 2);
    EXPECT_EQ(settings.currentProfile, 1);
    EXPECT_STREQ(settings.current()->name, "Ben");
    EXPECT_EQ(settings.current()->nameLength, 3);
    EXPECT_EQ(findProfile(settings, "Ann"), 0);
    EXPECT_EQ(findProfile(settings, "ann"), -1);
    EXPECT_EQ(findProfile(settings, "Ann "), -1);
    EXPECT_EQ(findProfile(settings, "An"), -1);
    EXPECT_EQ(findProfile(settings, "a name far too long for any record"), -1);
}

TEST_F(Profiles, ShowingTutorialsArmsEveryNoticeAndTip) {
    const Profile taught = makeProfile("Taught", true, false);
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
    const uint8_t expectedNotices[9] = {1, 1, 1, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(quick.noticeFlags, expectedNotices, 9), 0);
    EXPECT_EQ(quick.tipFlags, 0xFFFF);
    EXPECT_EQ(quick.duelIntroShown, 1);
    EXPECT_EQ(quick.tutorialOff, 1);
}

TEST_F(Profiles, DuelChoicesStartFromTheUsualSetUp) {
    store.setPairPawsProbe([] { return true; });
    store.addProfile("Duellist", true);
    const DuelSetup& duel = settings.current()->duelSetup;
    const int32_t counts[6] = {30, 30, 30, 30, 30, 0};
    for (int32_t row = 0; row < 6; ++row) {
        EXPECT_EQ(duel.whiteCounts[row], counts[row]);
        EXPECT_EQ(duel.blackCounts[row], counts[row]);
        EXPECT_EQ(duel.componentKinds[row], row);
    }
    EXPECT_EQ(duel.moveSpeedIndex, 2);
    EXPECT_EQ(duel.pairPawsOn, 1);
    EXPECT_EQ(duel.whiteKind, 0);
    EXPECT_EQ(duel.blackKind, 1);
    EXPECT_EQ(duel.whiteIntelligence, 0);
    EXPECT_EQ(duel.blackIntelligence, 0);
    EXPECT_EQ(duel.whiteMagicPoints, 50);
    EXPECT_EQ(duel.blackMagicPoints, 50);
    store.setPairPawsProbe(nullptr);
    store.addProfile("Alone", true);
    EXPECT_EQ(settings.current()->duelSetup.pairPawsOn, 0);
}

TEST_F(Profiles, OnlyTheExactHiddenNameMakesACompletedProfile) {
    const Profile done = makeProfile(CompletedProfileName, true, false);
    EXPECT_EQ(done.score, 200000);
    EXPECT_EQ(done.magicPoints, 500);
    EXPECT_EQ(done.stage, 6);
    EXPECT_EQ(done.level, 8);
    EXPECT_EQ(done.difficulty, 3);
    EXPECT_EQ(done.longestCluster, 20);
    EXPECT_EQ(done.swapCostLevel + done.swapSpeedLevel + done.reshuffleCostLevel + done.reshuffleSpeedLevel,
              12);
    EXPECT_EQ(done.magicOrbs, 2);
    EXPECT_EQ(done.highestCutScene, 6);
    EXPECT_EQ(done.tipFlags, 0xFFFF);
    EXPECT_EQ(done.reserved78, 6);
    EXPECT_EQ(done.componentsGathered[38], 1001);
    EXPECT_EQ(done.trophies[9], 1);
    EXPECT_EQ(done.mazesCleared[5], 1);
    EXPECT_EQ(done.mazesCleared[6], 0);
    EXPECT_EQ(done.bonusCoins, 6000);
    EXPECT_EQ(done.shieldsDestroyed, 1500);
    EXPECT_EQ(done.tutorialOff, 0);
    EXPECT_EQ(done.noPotionWarning, 1);

    for (const char* near : {"8DURUR507", "8durur5071", "8durur50"}) {
        SCOPED_TRACE(near);
        const Profile ordinary = makeProfile(near, true, false);
        EXPECT_EQ(ordinary.score, 0);
        EXPECT_EQ(ordinary.level, 1);
    }
}

TEST_F(Profiles, DeletingTheOnlyProfileLeavesNoneAndAddingAgainStartsAtZero) {
    store.addProfile("Solo", true);
    deleteCurrentProfile(settings);
    EXPECT_EQ(settings.profileCount(), 0);
    EXPECT_EQ(settings.currentProfile, -1);
    EXPECT_EQ(settings.current(), nullptr);
    store.addProfile("Again", true);
    EXPECT_EQ(settings.currentProfile, 0);
}

TEST_F(Profiles, DeletingMovesTheLaterProfilesDownAndChoosesTheFirst) {
    for (const char* name : {"A", "B", "C"})
        store.addProfile(name, true);
    settings.currentProfile = 1;
    deleteCurrentProfile(settings);
    ASSERT_EQ(settings.profileCount(), 2);
    EXPECT_STREQ(settings.profiles[0].name, "A");
    EXPECT_STREQ(settings.profiles[1].name, "C");
    EXPECT_EQ(settings.currentProfile, 0);
}

TEST_F(Profiles, SortingByScoreKeepsTheSameProfileChosen) {
    const int32_t scores[] = {10, 500, 30, 70};
    for (const char* name : {"Low", "Top", "Mid", "High"})
        store.addProfile(name, true);
    for (size_t i = 0; i < 4; ++i)
        settings.profiles[i].score = scores[i];
    settings.currentProfile = 2;
    sortProfilesByScore(settings);
    EXPECT_STREQ(settings.profiles[0].name, "Top");
    EXPECT_STREQ(settings.profiles[1].name, "High");
    EXPECT_STREQ(settings.profiles[2].name, "Mid");
    EXPECT_STREQ(settings.profiles[3].name, "Low");
    EXPECT_STREQ(settings.current()->name, "Mid");
    settings.currentProfile = -1;
    sortProfilesByScore(settings);
    EXPECT_EQ(settings.currentProfile, -1);
}

struct RankCase {
    int32_t score;
    int32_t index;
    const char* title;
    int32_t next;
    const char* nextText;
};

TEST_F(Profiles, RanksFollowTheCurrentScore) {
    const RankCase cases[] = {
        {0, 0, "Initiate", 2500, "2,500"},
        {2499, 0, "Initiate", 2500, "2,500"},
        {2500, 1, "Disciple", 5000, "5,000"},
        {19999, 6, "Master Enchanter", 20000, "20,000"},
        {199999, 23, "Arch Warlock", 200000, "200,000"},
        {200000, 24, "Master of Magic", -1, "---"},
        {2000000000, 24, "Master of Magic", -1, "---"},
    };
    store.addProfile("Ranked", true);
    for (const RankCase& rank : cases) {
        SCOPED_TRACE(rank.score);
        settings.current()->score = rank.score;
        EXPECT_EQ(currentRankIndex(settings), rank.index);
        EXPECT_EQ(currentRankTitle(settings), rank.title);
        EXPECT_EQ(nextRankThreshold(settings), rank.next);
        EXPECT_EQ(nextRankThresholdText(settings), rank.nextText);
    }
    EXPECT_EQ(rankIndexForScore(-1), -1);
    settings.current()->score = 1234567;
    EXPECT_EQ(formatCurrentScore(settings), "1,234,567");
}

TEST_F(Profiles, RankTableTextsMatchTheirThresholds) {
    for (int32_t i = 0; i < RankCount; ++i) {
        EXPECT_EQ(formatThousands(rankTable[i].threshold), rankTable[i].thresholdText) << i;
        if (i > 0) {
            EXPECT_GT(rankTable[i].threshold, rankTable[i - 1].threshold) << i;
        }
    }
    EXPECT_EQ(formatThousands(999), "999");
    EXPECT_EQ(formatThousands(1000), "1,000");
    EXPECT_EQ(formatThousands(1000000), "1,000,000");
    EXPECT_EQ(formatThousands(2147483647), "2,147,483,647");
}

TEST_F(Profiles, EmblemsShowOneToFourSymbolsOfTheirBand) {
    struct BandCase {
        int32_t index;
        const char* picture;
        int32_t count;
        int32_t gap;
    };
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
    EXPECT_EQ(emblemBand(24).picture, nullptr);
    EXPECT_EQ(emblemBand(-1).picture, nullptr);
}

} // namespace
