/*
 * Drives the duel dialogs with simulated clicks and keys, then checks what they leave behind: the
 * caller's answer struct, the profile's magic points and the host's leave flag. A dialog is opened
 * with openSettled, answered, and run to its end by closeOut before the next one opens. Most tests
 * walk a table of cases within one fixture, so whatever a case changes in the profile or the host
 * carries over to the next unless the loop sets it again.
 */
#include "tests/ui/DialogTestKit.h"

#include "dialogs/GgDuelDialogs.h"
#include "rules/DuelRules.h"
#include "ui/GgControls.h"

#include <cstring>
#include <functional>
#include <vector>

using namespace dialogtest;

namespace {

class DuelDialogs : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        makeProfiles(1);
    }
    // Reads slot 0 whatever currentProfile says, so a test can deselect the profile and still
    // check that its numbers stayed put.
    Profile& profile() { return app.settings().profiles[0]; }
    // The cast is unchecked and the result is dereferenced at once, so the id must belong to a
    // check box that the frame really has.
    const GgCCheckBox& box(const GgFrame& frame, const int id) {
        return *static_cast<const GgCCheckBox*>(frame.findControl(id));
    }
};

TEST_F(DuelDialogs, TheGuardiansOfferForgetsTheEarlierAnswerAndTakesOnlyTheDuelButtonAsAYes) {
    struct Case {
        const char* how;
        std::function<void(GgFrameManaDuel&)> answer;
        uint8_t accepted;
    };
    const Case cases[] = {
        {"duel button", [this](GgFrameManaDuel& offer) { clickId(offer, GgFrameManaDuel::AcceptId); }, 1},
        {"no thanks", [this](GgFrameManaDuel& offer) { clickId(offer, GgFrameManaDuel::DeclineId); }, 0},
        {"Esc", [this](GgFrameManaDuel&) { key(EscapeKey); }, 0},
    };
    for (const Case& test : cases) {
        // Both flags start at 1, so the zeroes expected below can only come from building the
        // dialog.
        GuardianOffer answer{1, 1}; // what an earlier offer was answered
        GgFrameManaDuel* const offer = openSettled<GgFrameManaDuel>(answer);
        EXPECT_STREQ(offer->frameTitle(), GgFrameManaDuel::Title);
        EXPECT_EQ(answer.guardianDuelAccepted, 0) << "cleared when built";
        EXPECT_EQ(answer.guardianBigStake, 0) << "cleared when built";
        EXPECT_EQ(offer->stakePoints(), 50);
        test.answer(*offer);
        moveTo(1, 1);
        closeOut();
        // The answer is a local of the loop and outlives the dialog, so it can still be read after
        // closeOut.
        EXPECT_EQ(answer.guardianDuelAccepted, test.accepted) << test.how;
        EXPECT_EQ(answer.guardianBigStake, 0) << test.how;
    }
}

TEST_F(DuelDialogs, TheStakeIsTheBoxLastTickedAndOnlyOneStaysTicked) {
    struct Case {
        std::vector<int> pressed;
        int32_t stake;
        uint8_t bigStake;
    };
    // The boxes act as a pair of which one is ticked at any time. Pressing the big stake twice
    // keeps it ticked at 200 instead of clearing it, and with nothing pressed the small stake of
    // 50 stands.
    const Case cases[] = {
        {{}, 50, 0},
        {{GgFrameManaDuel::BigStakeId}, 200, 1},
        {{GgFrameManaDuel::BigStakeId, GgFrameManaDuel::SmallStakeId}, 50, 0},
        {{GgFrameManaDuel::BigStakeId, GgFrameManaDuel::BigStakeId}, 200, 1},
        {{GgFrameManaDuel::SmallStakeId}, 50, 0},
    };
    for (const Case& test : cases) {
        GuardianOffer answer;
        GgFrameManaDuel* const offer = openSettled<GgFrameManaDuel>(answer);
        for (const int id : test.pressed)
            clickId(*offer, id);
        EXPECT_EQ(offer->stakePoints(), test.stake);
        // The flag already follows the ticks here, before the offer is accepted.
        EXPECT_EQ(answer.guardianBigStake, test.bigStake);
        EXPECT_EQ(box(*offer, GgFrameManaDuel::SmallStakeId).checked, test.bigStake == 0);
        EXPECT_EQ(box(*offer, GgFrameManaDuel::BigStakeId).checked, test.bigStake == 1);
        clickId(*offer, GgFrameManaDuel::AcceptId);
        closeOut();
        EXPECT_EQ(answer.guardianDuelAccepted, 1);
        EXPECT_EQ(answer.guardianBigStake, test.bigStake) << "the stake outlasts the offer";
    }
}

TEST_F(DuelDialogs, TheDuelsEndCreditsAWinAtOnceAndLeavesHoweverItCloses) {
    struct Case {
        bool won;
        int32_t points;
        int32_t before, after;
        bool byEscape;
    };
    // A win adds its points and a loss adds none: 30 with a won 200 gives 230, with a lost 200 it
    // stays 30. Ten below MaxTotal, a won 200 stops at MaxTotal.
    constexpr Case cases[] = {
        {true, 200, 30, 230, false},
        {true, 50, 30, 80, true},
        {false, 200, 30, 30, false},
        {false, 50, 30, 30, true},
        {true, 200, MaxTotal - 10, MaxTotal, false}, // the pool never wraps
    };
    for (const Case& test : cases) {
        // The previous case left the flag at 1, so it is cleared to show that this dialog sets it.
        host->leave = 0;
        profile().magicPoints = test.before;
        GgFrameDuelEnd* const end = openSettled<GgFrameDuelEnd>(test.won, test.points);
        // The points are there as soon as the dialog is open, so closing by Esc or by OK gives the
        // same total.
        EXPECT_EQ(profile().magicPoints, test.after) << "before OK";
        EXPECT_EQ(host->leave, 0);
        if (test.byEscape)
            key(EscapeKey);
        else
            clickId(*end, GgFrameDuelEnd::OkId);
        EXPECT_EQ(host->leave, 1);
        moveTo(1, 1);
        closeOut();
        EXPECT_EQ(profile().magicPoints, test.after) << "credited once";
    }
}

TEST_F(DuelDialogs, AWonGuardianDuelWithoutAProfileCreditsNothing) {
    // With -1 no profile is current; slot 0 still exists and must keep its 0 points, while OK
    // still leaves the duel.
    app.settings().currentProfile = -1;
    GgFrameDuelEnd* const end = openSettled<GgFrameDuelEnd>(true, 200);
    clickId(*end, GgFrameDuelEnd::OkId);
    closeOut();
    EXPECT_EQ(profile().magicPoints, 0);
    EXPECT_EQ(host->leave, 1);
}

TEST_F(DuelDialogs, TheNoticesCloseOnTheirOkAndChangeNothing) {
    struct Case {
        std::function<GgFrame*()> open;
        int okId;
        const char* title;
    };
    const Case cases[] = {
        {[this]() -> GgFrame* { return openSettled<GgFameDuelIntro>(); }, GgFameDuelIntro::OkId,
         "Welcome to the Duel mode !"},
        {[this]() -> GgFrame* { return openSettled<GgFramePairPaws>(); }, GgFramePairPaws::OkId,
         "PairPaws info"},
        {[this]() -> GgFrame* { return openSettled<GgFrameDuelStats>(); }, GgFrameDuelStats::OkId,
         "Duel statistics"},
    };
    for (const Case& test : cases) {
        // The copy is taken before the dialog is built, so a change made on opening, on OK or
        // while closing shows up in the comparison.
        const Profile before = profile();
        GgFrame* const frame = test.open();
        EXPECT_STREQ(frame->frameTitle(), test.title);
        clickId(*frame, test.okId);
        closeOut();
        EXPECT_EQ(host->leave, 0) << test.title;
        EXPECT_EQ(std::memcmp(&before, &profile(), sizeof(Profile)), 0) << test.title;
    }
}

// The counts are drawn in their colours: a green "Wins" and a red "Losses" line for each computer.
TEST_F(DuelDialogs, TheStatisticsShowTheWinsInGreenAndTheLossesInRed) {
    // The font and the counts are set before the dialog opens, so they are in place when it is
    // painted.
    app.replaceUiFont(measuringFont());
    for (int i = 0; i < DuelStatCount; ++i)
        profile().duelStats[i] = MaxTotal;
    GgFrameDuelStats* const stats = openSettled<GgFrameDuelStats>();
    const Surface* const painted = stats->frameSurface();
    ASSERT_NE(painted, nullptr);
    // Looks for one matching pixel in a band 14 rows high, columns 250 to 549. The band from 183
    // ends at row 196 and the one from 204 starts below it, so a wins line cannot be taken for a
    // losses line.
    const auto rowHas = [&](const int top, const auto isColour) {
        for (int y = top; y < top + 14; ++y)
            for (int x = 250; x < 550; ++x) {
                uint8_t r, g, b, a;
                painted->format.getRgba(reinterpret_cast<const uint32_t*>(painted->row(y))[x], r, g, b, a);
                if (isColour(r, g, b))
                    return true;
            }
        return false;
    };
    // White or grey text fails both colour tests, because its three channels are about equal.
    const auto green = [](const uint8_t r, const uint8_t g, const uint8_t b) {
        return g > 200 && r < 60 && b < 60;
    };
    const auto red = [](const uint8_t r, const uint8_t g, const uint8_t b) {
        return r > 200 && g < 60 && b < 60;
    };
    for (const int winsRow : {183, 275}) {
        EXPECT_TRUE(rowHas(winsRow, green)) << winsRow;
        EXPECT_FALSE(rowHas(winsRow, red)) << winsRow;
    }
    for (const int lossesRow : {204, 296}) {
        EXPECT_TRUE(rowHas(lossesRow, red)) << lossesRow;
        EXPECT_FALSE(rowHas(lossesRow, green)) << lossesRow;
    }
    clickId(*stats, GgFrameDuelStats::OkId);
    closeOut();
}

} // namespace
