/*
 * Turns a profile's stage and level into one running count of won levels, from which the map's
 * dots, flags, caption and icon position follow. The coordinate tables share that numbering, so
 * their order is part of the logic. journeyPathState does the arithmetic and iconStartPoint builds
 * on its result, while the notice functions work as a pair: dueNavNotice picks a notice and
 * markNavNotice records it. Only markNavNotice writes to the profile; the other functions just
 * read it.
 */
#include "screens/JourneyPath.h"

#include <algorithm>
#include <cassert>

const std::array<MapPathPoint, MapPointCount> mapPathPoints = {{
    {124, 288}, {147, 311}, {146, 341}, {143, 375}, {156, 404}, {176, 428}, {202, 451}, // stage 1
    {236, 452}, {270, 445}, {296, 432}, {317, 407}, {307, 381}, {287, 360}, {300, 337}, // stage 2
    {334, 338}, {371, 341}, {407, 343}, {438, 333}, {442, 305}, {426, 283}, {401, 266}, // stage 3
    {372, 251}, {362, 226}, {383, 207}, {416, 200}, {453, 197}, {488, 200}, {525, 203}, // stage 4
    {548, 228}, {575, 244}, {604, 252}, {624, 271}, {626, 299}, {640, 325}, {665, 334}, // stage 5
    {690, 336}, {719, 335}, {741, 324}, {746, 304}, {738, 283}, {743, 266}, {761, 259}, // stage 6
}};

// Entries run on across stage borders, so a row here is not a stage: entry 6 at {222, 455} joins
// the last point of stage 1 to the first of stage 2.
const std::array<MapPathPoint, SmallDotCount> smallDotPlaces = {{
    {140, 300}, {154, 328}, {143, 359}, {149, 393}, {167, 419}, {190, 443}, {222, 455},
    {257, 453}, {287, 442}, {311, 424}, {317, 396}, {298, 374}, {293, 350}, {320, 340},
    {356, 342}, {393, 345}, {426, 341}, {445, 322}, {437, 296}, {415, 277}, {389, 263},
    {367, 241}, {373, 217}, {402, 205}, {437, 201}, {476, 201}, {510, 204}, {538, 218},
    {563, 239}, {594, 250}, {618, 263}, {627, 287}, {634, 316}, {654, 333}, {680, 339},
    {708, 339}, {733, 332}, {747, 316}, {744, 296}, {742, 277}, {754, 264},
}};

// The click box reaches beyond the picture on every side. For stage 1 the picture covers x 205 to
// 228, while clicks count from x 194 to 233, as the bounds themselves are excluded.
const std::array<StageFlag, JourneyStages> stageFlags = {{
    {205, 434, 193, 423, 234, 498},
    {303, 320, 296, 305, 334, 351},
    {404, 249, 396, 237, 434, 283},
    {529, 186, 520, 174, 558, 220},
    {668, 317, 661, 304, 699, 350},
    {764, 242, 758, 227, 796, 273},
}};

namespace {

// The lands of each stage, as the cut-scenes sing them; stage 3 has no caption picture.
constexpr std::array<StageCaption, JourneyStages> StageCaptions = {{
    {"data\\navscreen\\st_1.bmp", 200, 399},
    {"data\\navscreen\\st_2.bmp", 212, 375},
    {nullptr, 0, 0},
    {"data\\navscreen\\st_4.bmp", 197, 406},
    {"data\\navscreen\\st_5.bmp", 238, 324},
    {"data\\navscreen\\st_6.bmp", 199, 324},
}};
constexpr StageCaption OtherJourneyCaption = {"data\\navscreen\\st_7.bmp", CaptionStripX, CaptionStripWidth};

constexpr int QuickThinkerTrophy = 5;

// The stage is used unchecked as an array index afterwards, so a bad profile must stop here in
// debug builds. With NDEBUG the asserts vanish and the cast keeps the parameter used.
void assertProgressInRange(const Profile& profile) {
    assert(profile.stage >= 1 && profile.stage <= JourneyStages);
    assert(profile.level >= 1 && profile.level <= GameCompleteLevel);
    assert(profile.difficulty >= 1 && profile.difficulty <= 3);
    (void)profile;
}

} // namespace

bool isGameComplete(const Profile& profile) {
    return profile.level == GameCompleteLevel;
}

bool showsCurrentJourney(const Profile& profile, const int32_t shownDifficulty) {
    return shownDifficulty == profile.difficulty && !isGameComplete(profile);
}

JourneyPathState journeyPathState(const Profile& profile, const int32_t shownDifficulty) {
    assertProgressInRange(profile);
    JourneyPathState state;
    // Stage 3, level 4 gives 2 * 7 + 3 = 17: points 0 to 16 are won and point 17 is the current
    // one. Stage 6 with level 8 gives 35 + 7 = 42, the whole path.
    const int32_t reached = (profile.stage - 1) * LevelsPerStage + profile.level - 1;
    const int32_t doneCount =
        shownDifficulty < profile.difficulty ? MapPointCount : std::min(reached, MapPointCount);
    std::fill_n(state.done.begin(), doneCount, true);
    // A new profile has reached 0, which would give point -1 without the lower bound.
    state.lastWonPoint = std::max(0, reached - 1);
    state.iconShown = showsCurrentJourney(profile, shownDifficulty);
    if (state.iconShown) {
        // Only stages before the current one wave a flag: in stage 3 these are entries 0 and 1.
        std::fill_n(state.raisedFlags.begin(), profile.stage - 1, true);
        state.caption = StageCaptions[profile.stage - 1];
    } else {
        state.raisedFlags.fill(true);
        state.caption = OtherJourneyCaption;
    }
    return state;
}

int32_t iconStartPoint(const Profile& profile) {
    const int32_t point = journeyPathState(profile, profile.difficulty).lastWonPoint;
    // At the very start no level has been won, yet lastWonPoint is 0 as well. Without this test
    // the icon would open on point 1 instead of point 0.
    const bool atTheStart = profile.stage == 1 && profile.level == 1;
    // A completed game has no next point: its icon is never shown.
    if (profile.noticeFlags[NoticeAdvanceMapIcon] == 0 && !atTheStart)
        return std::min(point + 1, MapPointCount - 1);
    return point;
}

bool flagOpensFreePlay(const Profile& profile, const int32_t shownDifficulty, const int32_t stage) {
    if (shownDifficulty < profile.difficulty)
        return true;
    if (shownDifficulty != profile.difficulty)
        return false;
    // The stage number stops at 6, so the comparison below could never open the last flag;
    // completing the game does it instead.
    if (stage == JourneyStages)
        return isGameComplete(profile);
    return profile.stage > stage;
}

// The first match wins, so the order of the tests is the priority. Nothing is recorded here: the
// same notice comes back on each call until markNavNotice is called or the profile changes.
NavNotice dueNavNotice(const Profile& profile, const bool studyShown, const bool impMuted) {
    const uint8_t* const given = profile.noticeFlags;
    if (!given[NoticeMapFirstVisit])
        return NavNotice::FirstVisit;
    if (studyShown && !given[NoticeStudyFirstVisit])
        return NavNotice::StudyVisit;
    if (profile.difficulty == 2 && !given[NoticeDifficulty2])
        return NavNotice::Difficulty2;
    if (profile.difficulty == 3 && !given[NoticeDifficulty3])
        return NavNotice::Difficulty3;
    if (isGameComplete(profile) && !given[NoticeGameComplete])
        return NavNotice::GameComplete;
    if (profile.stage == 2 && !given[NoticeFreePlay])
        return NavNotice::FreePlayOpened;
    // While the imp is muted the question is skipped but not marked, so it can still fall due
    // later.
    if (!impMuted && profile.level == 2 && (profile.muteAsked & 1) == 0)
        return NavNotice::MuteQuestion;
    return NavNotice::None;
}

void markNavNotice(Profile& profile, const NavNotice notice) {
    const auto rearmPotionWarning = [&profile] {
        if (!profile.trophies[QuickThinkerTrophy])
            profile.noPotionWarning = 1;
    };
    // With no default case, compilers that check enum switches can warn when a new notice is not
    // handled here.
    switch (notice) {
    case NavNotice::None:
        return;
    case NavNotice::FirstVisit:
        profile.noticeFlags[NoticeMapFirstVisit] = 1;
        return;
    case NavNotice::StudyVisit:
        profile.noticeFlags[NoticeStudyFirstVisit] = 1;
        return;
    case NavNotice::Difficulty2:
        profile.noticeFlags[NoticeDifficulty2] = 1;
        rearmPotionWarning();
        return;
    case NavNotice::Difficulty3:
        profile.noticeFlags[NoticeDifficulty3] = 1;
        rearmPotionWarning();
        return;
    case NavNotice::GameComplete:
        profile.noticeFlags[NoticeGameComplete] = 1;
        return;
    case NavNotice::FreePlayOpened:
        profile.noticeFlags[NoticeFreePlay] = 1;
        return;
    case NavNotice::MuteQuestion:
        // Sets only the lowest bit, the one dueNavNotice tests, and leaves the other bits of
        // muteAsked as they were.
        profile.muteAsked |= 1;
        return;
    }
}
