/*
 * Checks what a finished level does to a player's profile and where the end screen leads next. A
 * LevelChoice says what was played and the Profile says where the player stands; isFrontierLevel
 * compares the two, and promotion depends on the result. tallyWonLevel, storeFrontierWin and
 * applyLevelReward change the profile in place, while routeEndButton merely picks a destination
 * from a state. The last group of tests checks that totals stay between 0 and MaxTotal, in memory
 * and through a save and load.
 */
#include "rules/Progression.h"
#include "rules/Profile.h"
#include "rules/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Leaves freePlay unset, which is what marks the choice as a story level. The casts narrow to the
// eight-bit fields, so callers must pass small non-negative numbers.
LevelChoice story(const int stage, const int level, const int difficulty) {
    LevelChoice choice;
    choice.stage = static_cast<uint8_t>(stage);
    choice.level = static_cast<uint8_t>(level);
    choice.difficulty = static_cast<uint8_t>(difficulty);
    return choice;
}

// The place is written straight into the fields, with no check, so a test can also stand at level
// 0 or at 6/8/3, the place of a completed game.
Profile standingAt(const int stage, const int level, const int difficulty) {
    Profile profile = makeProfile("Player", true, true);
    profile.stage = static_cast<uint8_t>(stage);
    profile.level = static_cast<uint8_t>(level);
    profile.difficulty = static_cast<uint8_t>(difficulty);
    return profile;
}

LevelChoice freePlay() {
    LevelChoice choice = story(2, FreePlayLevel, 1);
    choice.freePlay = FreePlaySetup{};
    return choice;
}

TEST(Progression, AWonLevelLeadsToTheNextLevelStageOrDifficulty) {
    struct Case {
        StoryPlace won, next;
    };
    // Places read stage, level, difficulty. The level runs to 7, then the stage moves on, and
    // after stage 6 the difficulty rises: 6/7/1 leads to 1/1/2. With no difficulty above 3, the
    // last win goes to level 8 instead.
    const Case cases[] = {
        {{1, 1, 1}, {1, 2, 1}}, {{1, 6, 1}, {1, 7, 1}}, {{1, 7, 1}, {2, 1, 1}}, {{6, 7, 1}, {1, 1, 2}},
        {{6, 7, 2}, {1, 1, 3}}, {{3, 7, 3}, {4, 1, 3}}, {{6, 7, 3}, {6, 8, 3}}, // the game is completed
    };
    for (const Case& c : cases) {
        const StoryPlace next = placeAfter(c.won);
        // The casts make the numbers print as digits, since an eight-bit integer streams as a
        // character.
        EXPECT_EQ(next, c.next) << int(c.won.stage) << "/" << int(c.won.level) << "/"
                                << int(c.won.difficulty);
    }
}

TEST(Progression, OnlyTheLevelTheProfileStandsAtIsAFrontierLevel) {
    const Profile profile = standingAt(2, 3, 1);
    EXPECT_TRUE(isFrontierLevel(profile, story(2, 3, 1)));
    EXPECT_FALSE(isFrontierLevel(profile, story(2, 2, 1)));
    EXPECT_FALSE(isFrontierLevel(profile, story(2, 3, 2)));
    // The profile shares stage 2 and difficulty 1 with the free play choice, yet free play must
    // not count as the frontier.
    EXPECT_FALSE(isFrontierLevel(standingAt(2, 0, 1), freePlay()));
    // The completed game's last level, won once more, moves nobody on.
    EXPECT_FALSE(isFrontierLevel(standingAt(6, 8, 3), story(6, 7, 3)));
}

// What the end button stores: a frontier win keeps score, magic, place and orbs; nothing else does.
TEST(Progression, AFrontierWinStoresScoreMagicPlaceAndOrbs) {
    Profile profile = standingAt(1, 1, 1);
    storeFrontierWin(profile, story(1, 1, 1), 3100, 140, 2);
    EXPECT_EQ(profile.score, 3100);
    EXPECT_EQ(profile.magicPoints, 140);
    EXPECT_EQ(profilePlace(profile), (StoryPlace{1, 2, 1}));
    // Moving on also sets this notice flag, which starts at 0 in a profile made with tutorials
    // shown.
    EXPECT_EQ(profile.noticeFlags[NoticeAdvanceMapIcon], 1);
    EXPECT_EQ(profile.magicOrbs, 2);

    Profile last = standingAt(6, 7, 3);
    // The last win moves the profile to level 8, so playing 6/7/3 again no longer matches the
    // profile's place and cannot be stored as a second frontier win.
    storeFrontierWin(last, story(6, 7, 3), 250000, 0, 0);
    EXPECT_EQ(profilePlace(last), (StoryPlace{6, 8, 3}));
    EXPECT_FALSE(isFrontierLevel(last, story(6, 7, 3)));
}

TEST(Progression, APromotionNeedsAFrontierLevelTheThresholdOfTheStoredScoreAndAStartBelowTheTop) {
    struct Case {
        int storedScore;
        LevelChoice played;
        int score, startScore;
        bool promoted;
    };
    // The score to reach is the first threshold above the stored score, and reaching it exactly is
    // enough. A stored 0 asks for 2500, so 2499 fails; a stored 2600 asks for 5000, so 4999 fails.
    // The last row fails despite its high score because startScore was already at the top rank.
    const Case cases[] = {
        {0, story(1, 1, 1), 2500, 0, true},              // Disciple reached
        {0, story(1, 1, 1), 2499, 0, false},             // one short
        {0, story(1, 2, 1), 9000, 0, false},             // a replay
        {0, freePlay(), 9000, 0, false},                 // free play
        {2600, story(1, 1, 1), 4999, 2600, false},       // the next threshold is 5,000 now
        {2600, story(1, 1, 1), 5000, 2600, true},        //
        {199000, story(1, 1, 1), 250000, 200000, false}, // started at the top
    };
    for (const Case& c : cases) {
        Profile profile = standingAt(1, 1, 1);
        profile.score = c.storedScore;
        EXPECT_EQ(isPromotion(profile, c.played, c.score, c.startScore), c.promoted)
            << c.storedScore << " " << c.score;
    }
    EXPECT_EQ(nextThresholdForScore(0), 2500);
    // A score that sits exactly on a threshold has already earned it, so the search moves on to
    // the next one.
    EXPECT_EQ(nextThresholdForScore(2500), 5000);
    // -1 says that no rank is left. It must be tested for before comparing, because a score of 0
    // or more would pass as having reached it.
    EXPECT_EQ(nextThresholdForScore(10'000'000), -1);
}

TEST(Progression, AWonLevelAddsItsComponentsTreasuresAndShields) {
    Profile profile = standingAt(1, 1, 1);
    WonLevelTally tally;
    // Slot i adds collected[i] to the component kind slotIds[i], so slot 3 adds 40 to kind 12. A
    // slot with -1 is unused, and its amounts, 50 and 60 here, are dropped.
    tally.slotIds = {3, 7, 0, 12, -1, -1};
    tally.collected = {10, 20, 30, 40, 50, 60};
    tally.treasures = 4;
    tally.shields = 5;
    EXPECT_TRUE(tallyWonLevel(profile, story(1, 1, 1), tally).empty());
    EXPECT_EQ(profile.componentsGathered[3], 10);
    EXPECT_EQ(profile.componentsGathered[7], 20);
    EXPECT_EQ(profile.componentsGathered[0], 30);
    EXPECT_EQ(profile.componentsGathered[12], 40);
    // Every kind not named by a slot must still be 0, which shows that the unused slots wrote to
    // no other kind.
    EXPECT_EQ(std::count(std::begin(profile.componentsGathered), std::end(profile.componentsGathered), 0),
              ComponentKindCount - 4);
    EXPECT_EQ(profile.bonusCoins, 4);
    EXPECT_EQ(profile.shieldsDestroyed, 5);
}

TEST(Progression, TrophiesAreEarnedByTheirConditionsInTestOrderAndOnlyOnce) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(Profile&);
        LevelChoice played;
        bool potionWarning;
        // Trophy numbers in the order in which they are tested, which is not ascending: 0 comes
        // after 3 and 6, and 5 after 7. The vectors are compared whole, so a changed order fails
        // too.
        std::vector<int32_t> earned;
    };
    // Every case also gains one treasure and one shield from the tally below. So 499 treasures
    // become 500 and earn trophy 1, 999 shields become 1000 and earn trophy 2, and 998 shields
    // stop at 999 and earn nothing.
    const Case cases[] = {
        {"treasures past 499", [](Profile& p) { p.bonusCoins = 499; }, story(1, 1, 1), false, {1}},
        {"shields past 999", [](Profile& p) { p.shieldsDestroyed = 999; }, story(1, 1, 1), false, {2}},
        {"shields at 999 only", [](Profile& p) { p.shieldsDestroyed = 998; }, story(1, 1, 1), false, {}},
        {"every kind 350, and 1000 in all",
         [](Profile& p) { std::fill(std::begin(p.componentsGathered), std::end(p.componentsGathered), 350); },
         story(1, 1, 1),
         false,
         {3, 0}},
        {"every kind 1000",
         [](Profile& p) {
             std::fill(std::begin(p.componentsGathered), std::end(p.componentsGathered), 1000);
         },
         story(1, 1, 1),
         false,
         {3, 6, 0}},
        {"free play earns no story trophy",
         [](Profile& p) {
             // The same components as in the case before; the free play choice alone accounts for
             // the missing trophy 0.
             std::fill(std::begin(p.componentsGathered), std::end(p.componentsGathered), 1000);
         },
         freePlay(),
         false,
         {3, 6}},
        {"owned trophies are not earned again",
         [](Profile& p) {
             // 600 treasures satisfy the condition of trophy 1, so the stored trophy flag is what
             // keeps it from being earned again.
             p.bonusCoins = 600;
             p.trophies[1] = 1;
         },
         story(1, 1, 1),
         false,
         {}},
        {"the Guardian beaten on difficulty 1 without a low potion",
         [](Profile&) {},
         story(6, 7, 1),
         false,
         {7, 5}},
        {"on difficulty 3 with a low potion", [](Profile&) {}, story(6, 7, 3), true, {9}},
        {"on difficulty 2 after a low potion earlier",
         [](Profile& p) { p.noPotionWarning = 0; },
         story(6, 7, 2),
         false,
         {8}},
    };
    // Beating the Guardian earns trophy 6 plus the difficulty: 7, 8 or 9. Trophy 5 comes on top
    // when no potion ran low, and two things can deny it: a warning in this level's tally, or a
    // noPotionWarning of 0 left by an earlier level.
    for (const Case& c : cases) {
        Profile profile = standingAt(1, 1, 1);
        c.prepare(profile);
        WonLevelTally tally;
        tally.slotIds = {0, 1, 2, 3, 4, -1};
        tally.shields = 1;
        tally.treasures = 1;
        tally.potionWarning = c.potionWarning;
        EXPECT_EQ(tallyWonLevel(profile, c.played, tally), c.earned) << c.name;
    }
}

// A low potion on any level spoils the trophy of the difficulty; the Guardian's level starts it clean.
TEST(Progression, ALowPotionSpoilsTheCleanRunUntilTheGuardianIsBeaten) {
    // noPotionWarning is 1 while the run is clean. The low potion on 3/2/1 clears it, so the
    // Guardian yields trophy 7 without trophy 5. The flag goes back to 1 only after the trophies
    // are judged; resetting it first would hand out trophy 5 as well.
    Profile profile = standingAt(1, 1, 1);
    WonLevelTally low;
    low.potionWarning = true;
    tallyWonLevel(profile, story(3, 2, 1), low);
    EXPECT_EQ(profile.noPotionWarning, 0);
    const std::vector<int32_t> earned = tallyWonLevel(profile, story(6, 7, 1), WonLevelTally{});
    EXPECT_EQ(earned, (std::vector<int32_t>{7}));
    EXPECT_EQ(profile.noPotionWarning, 1);
}

TEST(Progression, RecordsAreKeptOnlyWhenBeaten) {
    int32_t record = 500;
    // Equalling a record does not beat it.
    EXPECT_FALSE(beatRecord(record, 500));
    EXPECT_TRUE(beatRecord(record, 501));
    EXPECT_EQ(record, 501);
    uint8_t longest = 9;
    EXPECT_FALSE(beatRecord(longest, 3));
    // The longest cluster is kept in eight bits, so 300 is stored as 255; a bare cast would leave
    // 44, which is 300 - 256.
    EXPECT_TRUE(beatRecord(longest, 300));
    EXPECT_EQ(longest, 255);
}

TEST(Progression, RewardsOfLevelsOneToSixRaiseTheProfile) {
    Profile profile = standingAt(1, 1, 1);
    profile.magicPoints = 100;
    // The return value is the number of magic points granted, and the profile already includes
    // them: 100 + 40 = 140.
    EXPECT_EQ(applyLevelReward(profile, story(3, 1, 1)), 40);
    EXPECT_EQ(profile.magicPoints, 140);

    // Odd stages raise the cost, even ones the speed, never past 3.
    for (int i = 0; i < 5; ++i)
        applyLevelReward(profile, story(1, 2, 1));
    // Five rewards were applied, but the level stops at 3.
    EXPECT_EQ(profile.reshuffleCostLevel, 3);
    EXPECT_EQ(profile.reshuffleSpeedLevel, 0);
    // Level 6 does for swapping what level 2 does for reshuffling. Stage 2 is even, so the speed
    // rises and the cost level stays at 0.
    applyLevelReward(profile, story(2, 6, 1));
    EXPECT_EQ(profile.swapSpeedLevel, 1);
    EXPECT_EQ(profile.swapCostLevel, 0);

    // Kept before the reward so that the check does not depend on how many orbs a new profile
    // starts with.
    const uint8_t orbs = profile.magicOrbs;
    applyLevelReward(profile, story(4, 5, 1));
    EXPECT_EQ(profile.magicOrbs, orbs + 1);

    EXPECT_EQ(spellCostText(2), "Magic Point Cost: 26");
    EXPECT_STREQ(castingSpeedText(3), "Casting Speed: Fastest");
}

TEST(Progression, RewardPanelsFollowLevelsOneToSixButTheSpellsOnHarderDifficulties) {
    struct Case {
        int level, difficulty;
        bool panel;
    };
    // Levels 1, 3 and 5 show a panel on the harder difficulties too, while 2 and 6, the spell
    // levels, show one on difficulty 1 only. Level 4 has no panel, and neither has level 7.
    const Case cases[] = {{1, 1, true},  {1, 3, true}, {2, 1, true}, {2, 2, false}, {3, 2, true},
                          {4, 1, false}, {5, 3, true}, {6, 1, true}, {6, 3, false}, {7, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(hasRewardPanel(story(1, c.level, c.difficulty)), c.panel) << c.level << "/" << c.difficulty;
    EXPECT_FALSE(hasRewardPanel(freePlay()));
}

// Slow frames carry what is left of the timer, so the whole drain becomes score whatever the frame rate.
TEST(Progression, ThePotionBonusDoesNotDependOnTheFrameRate) {
    for (const float frame : {1.0f / 120, 1.0f / 60, 1.0f / 25, 1.0f / 10}) {
        float timer = 0.0f;
        int32_t points = 0;
        // Rounds to the nearest whole frame; plain truncation could lose a frame when the division
        // lands just below an integer. Each rate then covers about two seconds.
        const int frames = static_cast<int>(2.0f / frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            timer += frame;
            // The timer is passed by reference: whole steps are taken out and the remainder waits
            // for the next frame. The tolerance of 20 points below allows for a part step still in
            // the timer at the end.
            points += takePotionBonusSteps(timer) * PotionBonusStepPoints;
        }
        EXPECT_NEAR(points, 1600, 20) << frame;
    }
}

TEST(Progression, EndButtonsLeadWhereThePlayerStands) {
    struct Case {
        const char* name;
        EndButtonState state;
        EndRoute route;
    };
    // Builds a won story level; the button and freePlay keep their defaults.
    const auto won = [](const int phase, const int level, const int difficulty, const bool reached) {
        EndButtonState s;
        s.phase = phase;
        s.won = true;
        s.level = level;
        s.difficulty = difficulty;
        s.reachedThreshold = reached;
        return s;
    };
    // These two states leave won at its default, as for a lost level. Button 1 turns the retry
    // down.
    EndButtonState retry;
    retry.phase = 22;
    EndButtonState giveUp = retry;
    giveUp.button = 1;
    EndButtonState freeWin = won(13, 2, 1, false);
    freeWin.freePlay = true;
    // The phase decides first, and the level and difficulty then split phase 13. On difficulty 1,
    // level 1 leads to its reward and level 7 to a cut-scene, while level 7 on difficulty 2 goes
    // to the map. Phase 110 follows the reward, so it leads to the map and the reward is not
    // offered twice. Phase 9 gives Nothing, so a click during the panels does not leave the
    // screen.
    const Case cases[] = {
        {"ceremony skipped", won(38, 1, 1, true), EndRoute::FinishCeremony},
        {"bonus clicked", won(31, 4, 1, true), EndRoute::BonusRound},
        {"retry", retry, EndRoute::Retry},
        {"no retry", giveUp, EndRoute::JourneyMap},
        {"promotion clicked", won(35, 1, 1, true), EndRoute::PromotionCeremony},
        {"reward after continue", won(13, 1, 1, false), EndRoute::Reward},
        {"reward after the ceremony", won(41, 3, 2, false), EndRoute::Reward},
        {"no spell reward on difficulty 2", won(13, 2, 2, false), EndRoute::JourneyMap},
        {"a replay past the threshold skips the reward", won(13, 5, 1, true), EndRoute::JourneyMap},
        {"after the reward", won(110, 1, 1, false), EndRoute::JourneyMap},
        {"stage cut-scene", won(13, 7, 1, false), EndRoute::CutScene},
        {"no cut-scene on difficulty 2", won(13, 7, 2, false), EndRoute::JourneyMap},
        {"free play", freeWin, EndRoute::JourneyMap},
        {"panels still running", won(9, 1, 1, false), EndRoute::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeEndButton(c.state), c.route) << c.name;
}

// A profile whose every total stands at the bound, as a long life of play or a damaged file leaves it.
Profile atTheBound() {
    Profile profile = makeProfile("Rowan", true, false);
    profile.score = profile.magicPoints = MaxTotal;
    profile.bestClusterScore = profile.bestLevelScore = profile.mostMagicGathered = MaxTotal;
    profile.spellsCast = profile.bonusCoins = profile.shieldsDestroyed = MaxTotal;
    for (int32_t& count : profile.componentsGathered)
        count = MaxTotal;
    for (int32_t& stat : profile.duelStats)
        stat = MaxTotal;
    return profile;
}

Profile reloaded(const Profile& profile) {
    Settings saved;
    saved.profiles = {profile};
    // Writes the profile out and reads it back in memory. at(0) throws if the loader returns no
    // profile, so the test fails there instead of reading past the list.
    return parseSettings(serialiseSettings(saved), RecordFormat::Current, false).settings.profiles.at(0);
}

TEST(ProfileTotals, AdditionsStopAtTheBoundAndAtZero) {
    struct Case {
        int32_t total, amount, sum;
    };
    // The sum is held between 0 and MaxTotal: 10 - 30 gives 0, and MaxTotal - 3 + 7 gives
    // MaxTotal. A total that is already too large, such as INT32_MAX, comes down to the bound as
    // well.
    const Case cases[] = {
        {0, 5, 5},    {MaxTotal - 3, 7, MaxTotal}, {MaxTotal, INT32_MAX, MaxTotal}, {INT32_MAX, 7, MaxTotal},
        {10, -30, 0}, {0, INT32_MIN, 0},           {MaxTotal, -1, MaxTotal - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addToTotal(c.total, c.amount), c.sum) << c.total << " + " << c.amount;
    // With the bound below half the range, two totals can be added in 32 bits without overflow.
    EXPECT_LT(MaxTotal, INT32_MAX / 2);
}

TEST(ProfileTotals, AWinAtTheBoundKeepsEveryTotalThere) {
    Profile profile = atTheBound();
    WonLevelTally tally;
    tally.slotIds = {0, 1, 2, 3, 4, 5};
    // The last slot brings the largest possible amount to a total already at the bound, where an
    // unchecked 32-bit addition would overflow.
    tally.collected = {7, 7, 7, 7, 7, INT32_MAX};
    tally.treasures = 7;
    tally.shields = 7;
    tallyWonLevel(profile, story(1, 1, 1), tally);
    // The full reward is still reported, although the stored magic points cannot grow.
    EXPECT_EQ(applyLevelReward(profile, story(1, 1, 1)), magicPointsReward(1));
    EXPECT_FALSE(beatRecord(profile.bestLevelScore, MaxTotal));
    storeFrontierWin(profile, story(1, 1, 1), INT32_MAX, INT32_MAX, 0);
    // Brought down first because a record at the bound cannot be beaten; from 0 the new record is
    // accepted and stored as MaxTotal.
    profile.bestClusterScore = 0;
    EXPECT_TRUE(beatRecord(profile.bestClusterScore, INT32_MAX));

    // Checks the profile as it stands and again after a save and load, which must not change a
    // value that sits exactly on the bound.
    for (const Profile& p : {profile, reloaded(profile)}) {
        EXPECT_EQ(p.score, MaxTotal);
        EXPECT_EQ(p.magicPoints, MaxTotal);
        EXPECT_EQ(p.bonusCoins, MaxTotal);
        EXPECT_EQ(p.shieldsDestroyed, MaxTotal);
        EXPECT_EQ(p.bestClusterScore, MaxTotal);
        for (const int32_t count : p.componentsGathered)
            EXPECT_EQ(count, MaxTotal);
    }
}

// The largest totals a file can hold are brought to the bound, so the next win cannot wrap them.
TEST(ProfileTotals, TheLoaderBringsTotalsAboveTheBoundToIt) {
    Profile profile = atTheBound();
    profile.score = profile.magicPoints = INT32_MAX;
    profile.componentsGathered[38] = profile.duelStats[5] = INT32_MAX;
    // The smallest value that is out of range, next to the largest ones above.
    profile.spellsCast = MaxTotal + 1;
    const Profile loaded = reloaded(profile);
    EXPECT_EQ(loaded.score, MaxTotal);
    EXPECT_EQ(loaded.magicPoints, MaxTotal);
    EXPECT_EQ(loaded.componentsGathered[38], MaxTotal);
    EXPECT_EQ(loaded.duelStats[5], MaxTotal);
    EXPECT_EQ(loaded.spellsCast, MaxTotal);
    EXPECT_EQ(addToTotal(loaded.score, 7), MaxTotal);
}

} // namespace
