// The journey map's state as plain functions of the profile: dots, icon, flags, caption and notices.
#include "screens/JourneyPath.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Checks the functions that turn a profile into what the journey map shows, with no window or App
// involved. Profiles are made from a stage, a level and a difficulty, and the expected values
// follow from seven levels to a stage, 42 in all. Where a function also takes the shown
// difficulty, one below the profile's own counts as completed. The notices alone change the
// profile: each is marked there once it has come up, and that decides which is due next.
int count(const auto& marks) {
    return static_cast<int>(std::count(marks.begin(), marks.end(), true));
}

// Dots done are 7 for each earlier stage plus the levels won in this one: stage 3, level 5 gives
// 14 + 4 = 18. Level 8 of stage 6 means everything is won, 42 dots and no icon. The last won point
// is one less than the profile's own dots, never below 0, and ignores the shown difficulty: stage
// 4, level 2 keeps 21 even where an easier map shows all 42 dots.
TEST(JourneyPath, DotsFlagsCaptionAndIconFollowTheProfileAndTheShownDifficulty) {
    struct Case {
        int stage, level, difficulty, shown;
        int doneDots, raisedFlags, lastWon;
        bool iconShown;
        const char* caption;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 0, 0, 0, true, "data\\navscreen\\st_1.bmp"},
        {1, 4, 1, 1, 3, 0, 2, true, "data\\navscreen\\st_1.bmp"},
        {2, 1, 1, 1, 7, 1, 6, true, "data\\navscreen\\st_2.bmp"},
        {3, 5, 1, 1, 18, 2, 17, true, nullptr},
        {6, 7, 1, 1, 41, 5, 40, true, "data\\navscreen\\st_6.bmp"},
        {6, 8, 3, 3, 42, 6, 41, false, "data\\navscreen\\st_7.bmp"},
        {4, 2, 2, 1, 42, 6, 21, false, "data\\navscreen\\st_7.bmp"},
        {4, 2, 2, 2, 22, 3, 21, true, "data\\navscreen\\st_4.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " level " << c.level << " difficulty "
                                        << c.difficulty << " shown " << c.shown);
        const JourneyPathState state = journeyPathState(profileAt(c.stage, c.level, c.difficulty), c.shown);
        EXPECT_EQ(count(state.done), c.doneDots);
        // The done dots must form one unbroken run from the start of the path; the count alone
        // would not notice a gap.
        EXPECT_TRUE(std::is_partitioned(state.done.begin(), state.done.end(), [](bool d) { return d; }));
        EXPECT_EQ(count(state.raisedFlags), c.raisedFlags);
        EXPECT_EQ(state.lastWonPoint, c.lastWon);
        EXPECT_EQ(state.iconShown, c.iconShown);
        if (c.caption)
            EXPECT_STREQ(state.caption.path, c.caption);
        else
            EXPECT_EQ(state.caption.path, nullptr);
    }
}

// Stage 2, level 1 is point 7, but while the walk is due the icon starts one back, on 6. At the
// first level of a difficulty there is nothing to step back to, so it stays on 0, and after the
// last win it is held at 41, the last point.
TEST(JourneyPath, TheIconStartsOnTheCurrentLevelOrOnTheOneJustWonWhileItsWalkIsDue) {
    struct Case {
        int stage, level, difficulty;
        bool advance;
        int point;
    };
    const Case cases[] = {
        {1, 1, 1, false, 0}, {1, 1, 1, true, 0}, {1, 3, 1, false, 2},  {2, 1, 1, true, 6},
        {2, 1, 1, false, 7}, {1, 1, 2, true, 0}, {6, 8, 3, false, 41},
    };
    for (const Case& c : cases) {
        Profile profile = profileAt(c.stage, c.level, c.difficulty);
        profile.noticeFlags[NoticeAdvanceMapIcon] = c.advance ? 1 : 0;
        EXPECT_EQ(iconStartPoint(profile), c.point) << "stage " << c.stage << " level " << c.level;
    }
    EXPECT_EQ(mapPathPoints[0].x - 10, 114);
    EXPECT_EQ(mapPathPoints[0].y - 30, 258);
}

TEST(JourneyPath, OnlyTheFlagsOfCompletedStagesOpenFreePlay) {
    struct Case {
        int stage, level, difficulty, shown;
        std::vector<int> opening;
    };
    const Case cases[] = {
        {1, 1, 1, 1, {}},
        {3, 2, 1, 1, {1, 2}},
        {6, 8, 3, 3, {1, 2, 3, 4, 5, 6}},
        {2, 4, 2, 1, {1, 2, 3, 4, 5, 6}},
        {2, 4, 2, 2, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> opening;
        // Flags are numbered from 1 here, like the stages, whereas stageFlags counts from 0.
        for (int flag = 1; flag <= JourneyStages; ++flag) {
            if (flagOpensFreePlay(profileAt(c.stage, c.level, c.difficulty), c.shown, flag))
                opening.push_back(flag);
        }
        EXPECT_EQ(opening, c.opening) << "stage " << c.stage << " shown " << c.shown;
    }
}

// The sides at x 193 and 234 and the lower bound at y 498 are already outside, so the box takes x
// 194 to 233 and y up to 497.
TEST(JourneyPath, FlagClickBoxesExcludeTheirBounds) {
    const StageFlag& first = stageFlags[0];
    EXPECT_TRUE(first.contains(194, 424));
    EXPECT_TRUE(first.contains(233, 497));
    EXPECT_FALSE(first.contains(193, 450));
    EXPECT_FALSE(first.contains(234, 450));
    EXPECT_FALSE(first.contains(200, 498));
}

// Each due notice is marked as it opens; the list is what the map opens, one dialog after another.
std::vector<NavNotice> noticesInTurn(Profile& profile, const bool studyShown, const bool impMuted) {
    std::vector<NavNotice> shown;
    for (NavNotice notice = dueNavNotice(profile, studyShown, impMuted); notice != NavNotice::None;
         notice = dueNavNotice(profile, studyShown, impMuted)) {
        shown.push_back(notice);
        markNavNotice(profile, notice);
        // Stops the loop if marking a notice does not keep it from coming due again; the longest
        // list expected below has five.
        if (shown.size() > 8)
            break;
    }
    return shown;
}

// The mute question waits until the first level is won and is dropped if the imp is already muted.
// The last case expects neither it nor the free play notice once the whole game is complete.
TEST(JourneyPath, MilestoneNoticesComeOnceEachInTheirOrder) {
    using enum NavNotice;
    struct Case {
        int stage, level, difficulty;
        bool study, muted;
        std::vector<NavNotice> notices;
    };
    const Case cases[] = {
        {1, 1, 1, false, false, {FirstVisit}},
        {1, 2, 1, false, false, {FirstVisit, MuteQuestion}},
        {1, 2, 1, false, true, {FirstVisit}},
        {2, 2, 2, true, false, {FirstVisit, StudyVisit, Difficulty2, FreePlayOpened, MuteQuestion}},
        {6, 8, 3, false, false, {FirstVisit, Difficulty3, GameComplete}},
    };
    for (const Case& c : cases) {
        Profile profile = profileAt(c.stage, c.level, c.difficulty);
        EXPECT_EQ(noticesInTurn(profile, c.study, c.muted), c.notices) << "stage " << c.stage;
        // A second visit with the same profile finds every notice marked and opens none.
        EXPECT_TRUE(noticesInTurn(profile, c.study, c.muted).empty());
    }
}

// The warning starts at 0 and marking the difficulty notice sets it to 1, unless trophy slot 5 is
// filled; the notice itself is marked either way.
TEST(JourneyPath, ADifficultyNoticeRearmsThePotionWarningUnlessQuickThinkerIsOwned) {
    for (const bool quickThinker : {false, true}) {
        Profile profile = profileAt(1, 1, 2);
        profile.noPotionWarning = 0;
        profile.trophies[5] = quickThinker ? 1 : 0;
        markNavNotice(profile, NavNotice::Difficulty2);
        EXPECT_EQ(profile.noticeFlags[NoticeDifficulty2], 1);
        EXPECT_EQ(profile.noPotionWarning, quickThinker ? 0 : 1);
    }
}

} // namespace
