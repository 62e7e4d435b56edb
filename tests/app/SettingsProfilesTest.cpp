/*
 * Checks the duel choices a new profile starts with, and the rank, next threshold and texts worked
 * out from the current profile's score. Both tests go through a SettingsStore, where adding a
 * profile with true makes it the current one, which settings.current() and the rank functions then
 * read.
 */
#include "app/CurrentRank.h"
#include "app/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from the defaults.
class Profiles : public testing::Test {
  protected:
    SettingsStore store;
    // Refers to the store's own record, so changes made here are the store's too; store must
    // therefore be declared first.
    Settings& settings = store.record();
};

TEST_F(Profiles, DuelChoicesStartFromTheUsualSetUp) {
    // Has to be set before the profile is added, since the probe's answer decides the new
    // profile's pairPawsOn. With no probe, as for "Alone" below, it starts at 0.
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

struct RankCase {
    int32_t score;
    int32_t index;
    const char* title;
    int32_t next;
    const char* nextText;
};

TEST_F(Profiles, RanksFollowTheCurrentScore) {
    // The scores sit on the edges of ranks: 2499 is still rank 0 and 2500 already rank 1. Rank 24
    // is the last, so its next threshold is -1, shown as dashes, even for a score close to the
    // 32-bit limit.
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
        // The score is changed directly, without a further call, so the rank has to be worked out
        // from it on each request.
        settings.current()->score = rank.score;
        EXPECT_EQ(currentRankIndex(settings), rank.index);
        EXPECT_EQ(currentRankTitle(settings), rank.title);
        EXPECT_EQ(nextRankThreshold(settings), rank.next);
        EXPECT_EQ(nextRankThresholdText(settings), rank.nextText);
    }
    settings.current()->score = 1234567;
    EXPECT_EQ(formatCurrentScore(settings), "1,234,567");
}

} // namespace
