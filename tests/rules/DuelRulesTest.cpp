/*
 * Checks the rules that frame a duel: who acts after a move or a pass, when a spell may be cast,
 * which component kinds take part, how totals and the verdict are worked out, and which statistics
 * a result raises. The rules are plain functions over small value types, so most tests are tables
 * of inputs and expected outcomes. The turn rules look at the magic of both players, because on a
 * board without moves a spell is the only way to go on.
 */
#include "rules/DuelRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct TurnCase {
    const char* name;
    int mover;
    // White's magic comes first and Black's second, whoever is the mover.
    std::array<int32_t, 2> magic;
    bool spellCast;
    bool moverDone;
    bool noMoves;
    bool afterSpell;
    TurnStep step;
    int nextMover;
    int turnChanges;
};

class TurnRules : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnRules, DecideWhoActsNext) {
    const TurnCase& test = GetParam();
    const TurnView view{test.mover, test.magic, test.spellCast, test.moverDone, test.noMoves};
    const TurnOutcome outcome = afterMove(view, test.afterSpell);
    EXPECT_EQ(outcome.step, test.step);
    EXPECT_EQ(outcome.mover, test.nextMover);
    EXPECT_EQ(outcome.turnChanges, test.turnChanges);
}

constexpr int White = WhitePlayer;
constexpr int Black = BlackPlayer;
// Values for afterSpell, so that the table reads as the kind of move that was just made.
constexpr bool Chain = false;
constexpr bool Spell = true;
constexpr TurnStep Play = TurnStep::Play;
constexpr TurnStep AllDone = TurnStep::EndAllDone;
constexpr TurnStep Stuck = TurnStep::EndNoMoves;

// With no moves left, the turn goes to the first player who can pay 25, starting with the
// opponent. With {30, 24} Black cannot, so the turn returns to White after 2 changes; with {10,
// 60} it returns to Black, whose new turn allows a new spell. A mover with everything done ends
// the duel before the board is looked at. When nobody can pay, a chain ends with 2 changes and the
// mover unchanged, a spell with 1 change and the opponent as mover.
const TurnCase TurnCases[] = {
    {"AChainEndsTheTurn", White, {0, 0}, false, false, false, Chain, Play, Black, 1},
    {"BlacksChainGivesTheTurnToWhite", Black, {0, 0}, false, false, false, Chain, Play, White, 1},
    {"ASpellDoesNotEndTheTurn", White, {50, 0}, true, false, false, Spell, Play, White, 0},
    {"CompletingEveryRequirementEndsTheDuel", White, {0, 0}, false, true, false, Chain, AllDone, White, 0},
    {"CompletingBeatsABoardWithoutMoves", Black, {0, 0}, false, true, true, Chain, AllDone, Black, 0},
    {"NoMovesAndMagicMeansTheNextMustCast", White, {0, 25}, false, false, true, Chain, Play, Black, 1},
    {"NoMovesAndTooLittleMagicPassesBack", White, {30, 24}, false, false, true, Chain, Play, White, 2},
    {"NoMovesAndNeitherCanPayEndsTheDuel", White, {24, 24}, false, false, true, Chain, Stuck, White, 2},
    {"SpellUsedAndNoMovesPassesTheTurn", White, {60, 30}, true, false, true, Spell, Play, Black, 1},
    {"SpellUsedNoMovesOpponentPoorComesBack", Black, {10, 60}, true, false, true, Spell, Play, Black, 2},
    {"LastMagicSpentLeavingNoMovesEndsTheDuel", White, {20, 10}, true, false, true, Spell, Stuck, Black, 1},
    {"LastMagicSpentAndOpponentCanCast", White, {20, 40}, true, false, true, Spell, Play, Black, 1},
};

INSTANTIATE_TEST_SUITE_P(Duel, TurnRules, testing::ValuesIn(TurnCases),
                         [](const testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

// Giving up hands the turn over even when the board has moves. In the second case Black has no
// magic, so White's 40 count again although White has already cast: the new turn clears that.
TEST(TurnRules, AComputerThatGivesUpPassesTheTurn) {
    const TurnOutcome onAPlayableBoard = passTurn({White, {0, 0}, true, false, false});
    EXPECT_EQ(onAPlayableBoard.step, TurnStep::Play);
    EXPECT_EQ(onAPlayableBoard.mover, BlackPlayer);
    EXPECT_EQ(onAPlayableBoard.turnChanges, 1);

    const TurnOutcome neitherCanAct = passTurn({White, {40, 0}, true, false, true});
    EXPECT_EQ(neitherCanAct.step, TurnStep::Play) << "the passer casts again on a turn of its own";
    EXPECT_EQ(neitherCanAct.mover, WhitePlayer);
    EXPECT_EQ(neitherCanAct.turnChanges, 2);

    EXPECT_EQ(passTurn({Black, {0, 24}, false, false, true}).step, TurnStep::EndNoMoves);
}

TEST(TurnRules, CastingNeedsTwentyFiveAndNoSpellThisTurn) {
    EXPECT_FALSE(canCast(24, false));
    EXPECT_TRUE(canCast(25, false));
    // One spell a turn is the limit, however much magic is left.
    EXPECT_FALSE(canCast(200, true));
}

TEST(DuelRules, SpeedFactorsByIndex) {
    // Indexes outside 0 to 4 take the nearest end, so -3 gives the slowest factor and 9 the
    // fastest.
    const std::pair<int32_t, float> cases[] = {{-3, 1.0f}, {0, 1.0f}, {1, 1.25f}, {2, 1.75f},
                                               {3, 2.25f}, {4, 3.0f}, {9, 3.0f}};
    for (const auto& [index, factor] : cases)
        EXPECT_FLOAT_EQ(computerSpeedFactor(index), factor) << "index " << index;
}

TEST(DuelRules, KindsAreTheFirstFiveAndTheSixthWhenBothGatherIt) {
    DuelConfig config;
    for (int slot = 0; slot < DuelComponentSlots; ++slot)
        config.components[slot] = {"data/c.bmp", "data/c_a.bmp", slot, 10};
    // Only the sixth slot depends on its counts. Black still wants 10 of it here, yet a white
    // count of 0 leaves it out, while slot 0 stays in with a white count of 0.
    config.components[5].whiteCount = 0;
    EXPECT_EQ(duelKinds(config).size(), 5u);
    config.components[5].whiteCount = 3;
    const std::vector<DuelKind> kinds = duelKinds(config);
    ASSERT_EQ(kinds.size(), 6u);
    EXPECT_EQ(kinds[5].pictureStem, "data/c");
    EXPECT_EQ(kinds[5].alphaStem, "data/c");
    EXPECT_EQ(kinds[5].whiteCount, 3);
    EXPECT_EQ(kinds[5].blackCount, 10);
}

// An entry takes part only if both names end as expected, .bmp for the picture and _a.bmp for the
// alpha picture. Slot 1 fails on the first and slot 2 on the second; three of the six remain.
TEST(DuelRules, NamesWithoutThePicturesEndingsAreNotCutShort) {
    DuelConfig config;
    for (DuelComponent& component : config.components)
        component = {"eye.bmp", "eye_a.bmp", 5, 5};
    config.components[1] = {"eye.png", "eye_a.bmp", 5, 5};
    config.components[2] = {"eye.bmp", "eye.bmp", 5, 5};
    config.components[3] = {"", "", 5, 5};
    EXPECT_EQ(duelKinds(config).size(), 3u);
    // A name shorter than the ending has no stem, and the lengths must be compared before
    // subtracting them. A name that is just the ending does have a stem, of length zero, which is
    // not the same as none.
    EXPECT_EQ(pictureStem("bmp", ".bmp"), std::nullopt);
    EXPECT_EQ(pictureStem(".bmp", ".bmp"), std::string_view{});
}

TEST(DuelRules, TotalsAddFiftyPerDoneEntryAndTwicePerMagicPoint) {
    EXPECT_EQ(duelTotal({120, 3, 17}), 120 + 150 + 34);
    EXPECT_EQ(duelTotal({0, 0, 0}), 0);
    // The sum stops at the largest 32-bit value, since an overflow would turn the best total into
    // a negative one.
    EXPECT_EQ(duelTotal({std::numeric_limits<int32_t>::max(), 6, 100}), std::numeric_limits<int32_t>::max());
}

TEST(DuelRules, VerdictByTotals) {
    EXPECT_EQ(duelVerdict(10, 9), DuelVerdict::WhiteWins);
    EXPECT_EQ(duelVerdict(9, 10), DuelVerdict::BlackWins);
    EXPECT_EQ(duelVerdict(10, 10), DuelVerdict::Tie);
    EXPECT_EQ(verdictText(DuelVerdict::WhiteWins), "White wins the duel!");
    EXPECT_EQ(verdictText(DuelVerdict::BlackWins), "Black wins the duel!");
    EXPECT_EQ(verdictText(DuelVerdict::Tie), "The game is a tie!");
    EXPECT_TRUE(guardianDuelWon(10, 10)) << "a tie is the human's win";
    EXPECT_FALSE(guardianDuelWon(9, 10));
}

struct BookingCase {
    const char* name;
    PlayerKind white, black;
    AiLevel whiteLevel, blackLevel;
    int32_t whiteTotal, blackTotal;
    // Counter 0 holds White's wins and counter 1 Black's between two humans. Of the counters
    // against computers, 2 takes a win over the Adept and 5 a loss to the Master.
    std::array<int32_t, DuelStatCount> stats;
};

class DuelBooking : public testing::TestWithParam<BookingCase> {};

TEST_P(DuelBooking, CountsTheHumansResults) {
    const BookingCase& test = GetParam();
    DuelConfig config;
    config.whiteKind = test.white;
    config.blackKind = test.black;
    config.whiteLevel = test.whiteLevel;
    config.blackLevel = test.blackLevel;
    int32_t stats[DuelStatCount] = {};
    bookDuelResult(stats, config, test.whiteTotal, test.blackTotal);
    for (int i = 0; i < DuelStatCount; ++i)
        EXPECT_EQ(stats[i], test.stats[i]) << "counter " << i;
}

constexpr PlayerKind Human = PlayerKind::Human;
constexpr PlayerKind Computer = PlayerKind::Computer;
constexpr AiLevel Adept = AiLevel::Adept;
constexpr AiLevel Master = AiLevel::Master;

// The computer's level picks the counter, so the human's seat is given the other level to show
// that it is ignored. A tie counts as a win for both sides between two humans, but for nothing
// against a computer.
const BookingCase BookingCases[] = {
    {"TwoHumansWhiteWins", Human, Human, Adept, Adept, 5, 4, {1, 0, 0, 0, 0, 0}},
    {"TwoHumansBlackWins", Human, Human, Adept, Adept, 4, 5, {0, 1, 0, 0, 0, 0}},
    {"TwoHumansTieCountsForBoth", Human, Human, Adept, Adept, 5, 5, {1, 1, 0, 0, 0, 0}},
    {"HumanBeatsTheAdept", Human, Computer, Master, Adept, 5, 4, {0, 0, 1, 0, 0, 0}},
    {"HumanLosesToTheMaster", Human, Computer, Adept, Master, 4, 5, {0, 0, 0, 0, 0, 1}},
    {"LossToAWhiteMasterCountsAgainstTheMaster", Computer, Human, Master, Adept, 5, 4, {0, 0, 0, 0, 0, 1}},
    {"WinAsBlackAgainstAWhiteAdept", Computer, Human, Adept, Master, 4, 5, {0, 0, 1, 0, 0, 0}},
    {"TieAgainstAComputerCountsNothing", Human, Computer, Adept, Master, 5, 5, {0, 0, 0, 0, 0, 0}},
    {"TwoComputersCountNothing", Computer, Computer, Adept, Master, 5, 4, {0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Duel, DuelBooking, testing::ValuesIn(BookingCases),
                         [](const testing::TestParamInfo<BookingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DuelBooking, CountersStopAtTheirLargestValue) {
    DuelConfig config;
    config.blackKind = PlayerKind::Human;
    // The first counter starts full and the others at 0. White's win by 3 to 1 would add one to
    // it, which must leave it as it is.
    int32_t stats[DuelStatCount] = {std::numeric_limits<int32_t>::max()};
    bookDuelResult(stats, config, 3, 1);
    EXPECT_EQ(stats[HumanWhiteWins], std::numeric_limits<int32_t>::max());
}

} // namespace
