// The duel set-up's plain rules: the kinds a profile may choose, the two ladders, the free-kind search,
// random kinds, the sixth row, mending a stored set-up and the duel a set-up asks for.
#include "rules/DuelSetupRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Starts from the defaults and replaces the kinds from the first row on. Five kinds leave the
// sixth row off with its default kind; six kinds also turn it on. More than six would not fit the
// array.
DuelSetup withKinds(const std::vector<int32_t>& kinds) {
    DuelSetup setup = makeDuelSetup(false);
    for (size_t row = 0; row < kinds.size(); ++row)
        setup.componentKinds[row] = kinds[row];
    // A kind alone does not switch the sixth row on. Its counts do, so both players get the usual
    // number here.
    if (kinds.size() == DuelRowCount) {
        setup.whiteCounts[SixthDuelRow] = SixthRowCount;
        setup.blackCounts[SixthDuelRow] = SixthRowCount;
    }
    return setup;
}

std::vector<int32_t> activeKinds(const DuelSetup& setup) {
    // An off sixth row is left out, because the kind stored there may repeat one of the others
    // without harm.
    return {setup.componentKinds, setup.componentKinds + activeDuelRows(setup)};
}

// The active kinds are within 0..highest and no two are alike.
void expectDistinctWithin(const DuelSetup& setup, const int32_t highest) {
    const std::vector<int32_t> kinds = activeKinds(setup);
    // A set drops repeats, so it is smaller than the list as soon as two rows share a kind.
    const std::set<int32_t> distinct(kinds.begin(), kinds.end());
    EXPECT_EQ(distinct.size(), kinds.size());
    for (const int32_t kind : kinds) {
        EXPECT_GE(kind, 0);
        EXPECT_LE(kind, highest);
    }
}

// A generator of the game's kind: the same seed, the same draws.
std::function<int32_t()> draws(uint32_t seed) {
    // The seed lives inside the returned function, so each call to draws starts a sequence of its
    // own. Unsigned arithmetic wraps by definition, and the mask keeps the results within 0 to
    // 32767, never negative.
    return [seed]() mutable {
        seed = seed * 214013u + 2531011u;
        return static_cast<int32_t>((seed >> 16) & 0x7FFF);
    };
}

TEST(DuelSetupRules, TheKindsOnOfferGrowWithTheStoryOnTheFirstDifficultyOnly) {
    struct Case {
        int difficulty, stage, level;
        int32_t highest;
    };
    // On difficulty 1 each stage has two values, one apart, and the later levels get the higher
    // one: stage 1 offers 0 to 4 up to level 3 and 0 to 5 at level 4. Any higher difficulty offers
    // all kinds, 0 to 38, from the first level.
    const Case cases[] = {
        {1, 1, 1, 4},
        {1, 1, 2, 4},
        {1, 1, 3, 4},
        {1, 1, 4, 5},
        {1, 2, 1, 10},
        {1, 2, 7, 11},
        {1, 3, 3, 16},
        {1, 3, 4, 17},
        {1, 4, 3, 23},
        {1, 4, 4, 24},
        {1, 5, 1, 30},
        {1, 5, 5, 31},
        {1, 6, 2, 37},
        {1, 6, 8, 38},
        {2, 1, 1, 38},
        {3, 4, 2, 38},
        {2, 6, 8, 38},
        // Outside their ranges, a stage and a difficulty count as the nearest one.
        {1, 0, 1, 4},
        {1, 9, 1, 37},
        {1, 9, 5, 38},
        {0, 2, 1, 10},
        {9, 1, 1, 38},
    };
    for (const Case& c : cases)
        EXPECT_EQ(highestUnlockedKind(c.difficulty, c.stage, c.level), c.highest)
            << "difficulty " << c.difficulty << ", stage " << c.stage << ", level " << c.level;
}

// Each list is built by feeding a step's result into the next step, so one wrong rung would shift
// all that follow. Going up takes 14 steps to reach 600 and the last two stay there; going down
// takes 14 to reach 0 and one stays.
TEST(DuelSetupRules, MagicPointsStepByTwentyFiveUpToAHundredAndByFiftyAbove) {
    std::vector<int32_t> up{0};
    for (int i = 0; i < 16; ++i)
        up.push_back(magicStepUp(up.back()));
    EXPECT_EQ(up, (std::vector<int32_t>{0, 25, 50, 75, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600,
                                        600, 600}));
    std::vector<int32_t> down{600};
    for (int i = 0; i < 15; ++i)
        down.push_back(magicStepDown(down.back()));
    EXPECT_EQ(down, (std::vector<int32_t>{600, 550, 500, 450, 400, 350, 300, 250, 200, 150, 100, 75, 50, 25,
                                          0, 0}));
}

// The ladder starts at 5, not 0, since a row in use needs something to gather. After 19 steps it
// reaches 300 and the last step changes nothing.
TEST(DuelSetupRules, CountsStepByFiveUpToFiftyAndByTwentyFiveAbove) {
    std::vector<int32_t> up{5};
    for (int i = 0; i < 20; ++i)
        up.push_back(countStepUp(up.back()));
    EXPECT_EQ(up, (std::vector<int32_t>{5,   10,  15,  20,  25,  30,  35,  40,  45,  50, 75,
                                        100, 125, 150, 175, 200, 225, 250, 275, 300, 300}));
    struct Case {
        int32_t from, down;
    };
    // 50 is where the step size changes, and the way down must use the smaller step from there: 75
    // goes to 50, but 50 to 45. Both ends are checked as well: 5 stays at 5.
    for (const Case c : {Case{75, 50}, Case{50, 45}, Case{10, 5}, Case{5, 5}, Case{300, 275}})
        EXPECT_EQ(countStepDown(c.from), c.down) << c.from;
}

TEST(DuelSetupRules, FreeKindSearchesWrapAndComeBackWhenEveryKindIsHeld) {
    struct Case {
        const char* what;
        std::vector<int32_t> kinds;
        int32_t highest, from, next, previous;
    };
    // The search leaves the starting kind first and returns to it only after a full round. With 0,
    // 1, 2, 3 and 5 held and 5 the highest, going down from 0 wraps to 5, finds it held and ends
    // on 4. A start outside the range is allowed: 50 leads up to 0 and down to 10, and -4 leads up
    // to 0 and down to 9 past the held 10.
    const Case cases[] = {
        {"five rows hold the five kinds on offer", {0, 1, 2, 3, 4}, 4, 2, 2, 2},
        {"the next free kind follows the held ones", {0, 1, 2, 3, 4}, 10, 0, 5, 10},
        {"upwards past the highest wraps to 0", {0, 1, 2, 3, 10}, 10, 10, 4, 9},
        {"downwards below 0 wraps to the highest", {0, 1, 2, 3, 5}, 5, 0, 4, 4},
        {"six rows hold six kinds", {0, 1, 2, 3, 4, 5}, 5, 3, 3, 3},
        {"an off sixth row holds nothing", {0, 1, 2, 3, 4, 5}, 6, 4, 5, 6},
        {"a kind past the highest searches from 0", {1, 2, 3, 4, 6}, 10, 50, 0, 10},
        {"a kind below 0 searches from the highest", {1, 2, 3, 4, 10}, 10, -4, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelSetup setup = withKinds(c.kinds);
        // The text picks out the one case that needs the row switched off again, as six kinds
        // switch it on. Kind 5 then counts as free although the row still stores it, so the search
        // from 4 finds 5. A new wording in the table has to be repeated here.
        if (std::string(c.what) == "an off sixth row holds nothing") {
            setup.whiteCounts[SixthDuelRow] = 0;
            setup.blackCounts[SixthDuelRow] = 0;
        }
        EXPECT_EQ(nextFreeKind(setup, c.from, c.highest), c.next);
        EXPECT_EQ(previousFreeKind(setup, c.from, c.highest), c.previous);
    }
}

TEST(DuelSetupRules, AFreeKindExistsOnlyWithMoreKindsOnOfferThanRowsInUse) {
    struct Case {
        bool sixthOn;
        int32_t highest;
        bool exists;
    };
    // The kinds on offer number highest + 1, as they start at 0. Five kinds for five rows leave
    // none free, and a sixth kind makes the difference; with the sixth row on it takes seven.
    for (const Case c : {Case{false, 4, false}, Case{false, 5, true}, Case{true, 5, false},
                         Case{true, 6, true}, Case{true, 38, true}})
        EXPECT_EQ(freeKindExists(c.sixthOn, c.highest), c.exists) << c.sixthOn << " " << c.highest;
}

TEST(DuelSetupRules, RandomKindsStayDistinctAndChangeNothingWithoutAFreeKind) {
    const DuelSetup full = withKinds({0, 1, 2, 3, 4});
    DuelSetup unchanged = full;
    // With 0 to 4 on offer and all five held, there is nothing to change to, so the setup must
    // come back as it was.
    randomiseKinds(unchanged, 4, draws(7));
    EXPECT_EQ(activeKinds(unchanged), activeKinds(full));
    for (const bool sixth : {false, true}) {
        // The tightest case is six rows with 5 as the highest, where no kind is free; 38 is the
        // whole catalogue. Forty seeds for each pair make 320 set-ups, each checked for repeats
        // and range.
        for (const int32_t highest : {5, 6, 11, 38}) {
            for (uint32_t seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << "sixth " << sixth << ", highest " << highest << ", seed " << seed);
                DuelSetup setup = sixth ? withKinds({0, 1, 2, 3, 4, 5}) : withKinds({0, 1, 2, 3, 4});
                randomiseKinds(setup, highest, draws(seed));
                expectDistinctWithin(setup, highest);
            }
        }
    }
}

TEST(DuelSetupRules, RandomKindsMoveEachRowOnByItsOwnDraw) {
    // One draw a row, in row order: 1, 2, 0, 0 and 61 (which is 1) free kinds on.
    const std::vector<int32_t> values = {1, 2, 0, 60, 61};
    size_t next = 0;
    DuelSetup setup = withKinds({0, 1, 2, 3, 4});
    // The script does not repeat, so it must hold one value for each draw. The check of next
    // afterwards shows that a row with a draw of 0 still used up its number.
    randomiseKinds(setup, 7, [&values, &next] { return values[next++]; });
    EXPECT_EQ(next, values.size());
    EXPECT_EQ(activeKinds(setup), (std::vector<int32_t>{5, 7, 2, 3, 6}));
}

TEST(DuelSetupRules, TheSixthRowTurnsOnWithTheFirstFreeKindAfterTheFirstAndTwentyOfEach) {
    struct Case {
        const char* what;
        std::vector<int32_t> kinds;
        int32_t highest;
        bool turnsOn;
        int32_t kind;
    };
    // The search begins after kind 0, whatever the first row holds. With 1 to 5 held it finds 6
    // although 0 is free, and returns to 0 only when nothing above is left. If the row cannot be
    // turned on, it keeps its default kind 5 and counts of 0.
    const Case cases[] = {
        {"no kind is left", {0, 1, 2, 3, 4}, 4, false, 5},
        {"the first free kind", {0, 1, 2, 3, 4}, 10, true, 5},
        {"the search starts after kind 0 even when 0 is free", {1, 2, 3, 4, 5}, 10, true, 6},
        {"the search wraps to 0 last", {1, 2, 3, 4, 5}, 5, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelSetup setup = withKinds(c.kinds);
        EXPECT_EQ(toggleSixthRow(setup, c.highest), c.turnsOn);
        EXPECT_EQ(sixthRowOn(setup), c.turnsOn);
        EXPECT_EQ(setup.whiteCounts[SixthDuelRow], c.turnsOn ? 20 : 0);
        EXPECT_EQ(setup.blackCounts[SixthDuelRow], c.turnsOn ? 20 : 0);
        EXPECT_EQ(setup.componentKinds[SixthDuelRow], c.kind);
        if (!c.turnsOn)
            continue;
        expectDistinctWithin(setup, c.highest);
        // The result tells whether the switch took place, not whether the row is now on, so
        // turning it off returns true as well. Both counts and the kind go back to 0.
        EXPECT_TRUE(toggleSixthRow(setup, c.highest));
        EXPECT_FALSE(sixthRowOn(setup));
        EXPECT_EQ(setup.blackCounts[SixthDuelRow], 0) << "an off row adds nothing to the totals";
        EXPECT_EQ(setup.componentKinds[SixthDuelRow], 0);
    }
}

TEST(DuelSetupRules, AStoredSetUpIsMendedBeforeItIsShown) {
    struct Case {
        const char* what;
        // Changes the defaults into what might be found in storage. The matching expected function
        // starts from fresh defaults, so fields it does not name must come back with their default
        // values.
        std::function<void(DuelSetup&)> stored;
        int32_t highest;
        std::function<void(DuelSetup&)> expected; // applied to the defaults
    };
    // Rows are mended from the first to the last, and a row keeps its kind if no earlier one holds
    // it. Five rows of kind 3 become 3, 4, 0, 1, 2, as each searches upwards from 3 for the next
    // free kind. The white count alone decides whether the sixth row is on; Black's is then set to
    // match. Counts and magic go down to the next rung, 299 to 275 and 130 to 100, while choices
    // outside their range take the nearest end.
    const Case cases[] = {
        {"the defaults stay", [](DuelSetup&) {}, 4, [](DuelSetup&) {}},
        {"a kind above the highest on offer takes a free one", [](DuelSetup& s) { s.componentKinds[0] = 7; },
         4, [](DuelSetup& s) { s.componentKinds[0] = 0; }},
        {"a kind past the catalogue takes the first free one",
         [](DuelSetup& s) { s.componentKinds[2] = 200; }, 38, [](DuelSetup&) {}},
        {"a kind below 0", [](DuelSetup& s) { s.componentKinds[4] = -3; }, 4, [](DuelSetup&) {}},
        {"a repeated kind takes the next free one, the first row holding it keeps it",
         [](DuelSetup& s) {
             s.componentKinds[1] = 2;
             s.componentKinds[2] = 2;
         },
         4,
         [](DuelSetup& s) {
             s.componentKinds[1] = 2;
             s.componentKinds[2] = 1;
         }},
        {"all alike", [](DuelSetup& s) { std::fill(s.componentKinds, s.componentKinds + 5, 3); }, 4,
         [](DuelSetup& s) {
             const int32_t kinds[] = {3, 4, 0, 1, 2};
             std::copy(kinds, kinds + 5, s.componentKinds);
         }},
        {"a sixth row with no kind left goes off",
         [](DuelSetup& s) {
             s.whiteCounts[5] = 20;
             s.blackCounts[5] = 20;
             s.componentKinds[5] = 5;
         },
         4,
         [](DuelSetup& s) {
             s.whiteCounts[5] = 0;
             s.blackCounts[5] = 0;
         }},
        {"a sixth row repeating a kind takes a free one",
         [](DuelSetup& s) {
             s.whiteCounts[5] = 20;
             s.blackCounts[5] = 20;
             s.componentKinds[5] = 0;
         },
         10,
         [](DuelSetup& s) {
             s.whiteCounts[5] = 20;
             s.blackCounts[5] = 20;
             s.componentKinds[5] = 5;
         }},
        {"an off sixth row keeps no black count",
         [](DuelSetup& s) {
             s.whiteCounts[5] = 0;
             s.blackCounts[5] = 40;
         },
         10, [](DuelSetup& s) { s.blackCounts[5] = 0; }},
        {"an on sixth row gets a black count on the ladder",
         [](DuelSetup& s) {
             s.whiteCounts[5] = 20;
             s.blackCounts[5] = 0;
             s.componentKinds[5] = 6;
         },
         10,
         [](DuelSetup& s) {
             s.whiteCounts[5] = 20;
             s.blackCounts[5] = 5;
             s.componentKinds[5] = 6;
         }},
        {"an off sixth row's kind within the catalogue", [](DuelSetup& s) { s.componentKinds[5] = 90; }, 4,
         [](DuelSetup& s) { s.componentKinds[5] = 38; }},
        {"counts off the ladder go down onto it",
         [](DuelSetup& s) {
             s.whiteCounts[0] = 7;
             s.blackCounts[1] = 52;
             s.whiteCounts[2] = 299;
             s.blackCounts[3] = 0;
             s.whiteCounts[4] = 400;
         },
         4,
         [](DuelSetup& s) {
             s.whiteCounts[0] = 5;
             s.blackCounts[1] = 50;
             s.whiteCounts[2] = 275;
             s.blackCounts[3] = 5;
             s.whiteCounts[4] = 300;
         }},
        {"magic points off the ladder",
         [](DuelSetup& s) {
             s.whiteMagicPoints = 130;
             s.blackMagicPoints = 601;
         },
         4,
         [](DuelSetup& s) {
             s.whiteMagicPoints = 100;
             s.blackMagicPoints = 600;
         }},
        {"negative magic points",
         [](DuelSetup& s) {
             s.whiteMagicPoints = -5;
             s.blackMagicPoints = 30;
         },
         4,
         [](DuelSetup& s) {
             s.whiteMagicPoints = 0;
             s.blackMagicPoints = 25;
         }},
        {"players, levels and speed outside their choices",
         [](DuelSetup& s) {
             s.whiteKind = 2;
             s.blackKind = -1;
             s.whiteIntelligence = 5;
             s.blackIntelligence = -2;
             s.moveSpeedIndex = 9;
             s.pairPawsOn = 7;
         },
         4,
         [](DuelSetup& s) {
             s.whiteKind = 1;
             s.blackKind = 0;
             s.whiteIntelligence = 1;
             s.blackIntelligence = 0;
             s.moveSpeedIndex = 4;
             s.pairPawsOn = 1;
         }},
        {"a negative speed", [](DuelSetup& s) { s.moveSpeedIndex = -1; }, 4,
         [](DuelSetup& s) { s.moveSpeedIndex = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelSetup stored = makeDuelSetup(false);
        c.stored(stored);
        DuelSetup expected = makeDuelSetup(false);
        c.expected(expected);
        const DuelSetup mended = sanitisedDuelSetup(stored, c.highest);
        // Copied into vectors because comparing two C arrays with EXPECT_EQ would compare their
        // addresses. All six rows are compared, so what an off sixth row stores is checked too.
        EXPECT_EQ(std::vector<int32_t>(mended.componentKinds, mended.componentKinds + DuelRowCount),
                  std::vector<int32_t>(expected.componentKinds, expected.componentKinds + DuelRowCount));
        EXPECT_EQ(std::vector<int32_t>(mended.whiteCounts, mended.whiteCounts + DuelRowCount),
                  std::vector<int32_t>(expected.whiteCounts, expected.whiteCounts + DuelRowCount));
        EXPECT_EQ(std::vector<int32_t>(mended.blackCounts, mended.blackCounts + DuelRowCount),
                  std::vector<int32_t>(expected.blackCounts, expected.blackCounts + DuelRowCount));
        EXPECT_EQ(mended.whiteMagicPoints, expected.whiteMagicPoints);
        EXPECT_EQ(mended.blackMagicPoints, expected.blackMagicPoints);
        EXPECT_EQ(mended.whiteKind, expected.whiteKind);
        EXPECT_EQ(mended.blackKind, expected.blackKind);
        EXPECT_EQ(mended.whiteIntelligence, expected.whiteIntelligence);
        EXPECT_EQ(mended.blackIntelligence, expected.blackIntelligence);
        EXPECT_EQ(mended.moveSpeedIndex, expected.moveSpeedIndex);
        EXPECT_EQ(mended.pairPawsOn, expected.pairPawsOn);
        // Holds for every case whatever the table expects: a mended set-up must be ready to play,
        // with distinct kinds that are on offer.
        expectDistinctWithin(mended, c.highest);
    }
}

TEST(DuelSetupRules, TheDuelGetsTwoMiceOnlyForTwoHumansAndAnOffSixthRowCountsNothing) {
    struct Case {
        int32_t white, black;
        bool ticked, pairPaws;
    };
    // The box asks for two mice, but it takes effect only if both players are human, which is kind
    // 0. The answer is handed over as an argument, apart from the stored setup.
    const Case cases[] = {
        {0, 0, true, true},  {0, 0, false, false}, {0, 1, true, false},
        {1, 0, true, false}, {1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.white << " against " << c.black << ", box " << c.ticked);
        // Kinds 21 and 29 are chosen because their alpha pictures carry other names than the
        // pictures themselves: water goes with blood_a and exotic_beetle with beetle_a. An alpha
        // name built from the picture's name would fail here.
        DuelSetup setup = withKinds({0, 21, 24, 29, 4});
        setup.whiteKind = c.white;
        setup.blackKind = c.black;
        setup.whiteIntelligence = 1;
        setup.whiteMagicPoints = 150;
        setup.blackMagicPoints = 25;
        setup.moveSpeedIndex = 3;
        setup.whiteCounts[1] = 75;
        // Only the kind is set and the counts stay at 0, so this row is off while still holding a
        // kind.
        setup.componentKinds[SixthDuelRow] = 7;
        const DuelConfig config = duelConfigOf(setup, c.ticked);
        EXPECT_EQ(config.pairPaws, c.pairPaws);
        EXPECT_EQ(config.whiteKind, static_cast<PlayerKind>(c.white));
        EXPECT_EQ(config.blackKind, static_cast<PlayerKind>(c.black));
        EXPECT_EQ(config.whiteLevel, AiLevel::Master);
        // Black's level was not set above, so this is the default, which shows that the two levels
        // are carried over separately.
        EXPECT_EQ(config.blackLevel, AiLevel::Adept);
        EXPECT_EQ(config.whiteMagic, 150);
        EXPECT_EQ(config.blackMagic, 25);
        EXPECT_EQ(config.speedIndex, 3);
        EXPECT_EQ(config.reward, 0);
        EXPECT_EQ(config.components[0].picture, "data\\comp\\eye.bmp");
        EXPECT_EQ(config.components[0].alphaPicture, "data\\comp\\eye_a.bmp");
        EXPECT_EQ(config.components[1].picture, "data\\comp\\water.bmp");
        EXPECT_EQ(config.components[1].alphaPicture, "data\\comp\\blood_a.bmp");
        EXPECT_EQ(config.components[1].whiteCount, 75);
        EXPECT_EQ(config.components[1].blackCount, 30);
        EXPECT_EQ(config.components[2].alphaPicture, "data\\comp\\redorb_a.bmp");
        EXPECT_EQ(config.components[3].picture, "data\\comp\\exotic_beetle.bmp");
        EXPECT_EQ(config.components[3].alphaPicture, "data\\comp\\beetle_a.bmp");
        EXPECT_EQ(config.components[5].picture, "data\\comp\\shell.bmp") << "an off sixth row keeps its kind";
        EXPECT_EQ(config.components[5].whiteCount, 0);
        EXPECT_EQ(config.components[5].blackCount, 0);
        // The off row travels in the config with counts of 0, and duelKinds drops it for that
        // reason. The two rules have to agree on what marks a row as off.
        EXPECT_EQ(duelKinds(config).size(), 5u) << "the duel leaves the off sixth row out";
    }
}

} // namespace
