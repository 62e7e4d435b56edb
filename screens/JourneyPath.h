// What the journey map shows of a profile: the done marks of the 42 level points, where the map icon
// stands, which stage flags wave, which caption reads, and which milestone notice is due. Plain
// functions of the profile and the difficulty whose map is shown, so they are checked without a window.
#pragma once

#include "rules/Profile.h"

#include <array>
#include <cstdint>

constexpr int JourneyStages = 6;
constexpr int LevelsPerStage = 7;
constexpr int MapPointCount = JourneyStages * LevelsPerStage;
constexpr int SmallDotCount = MapPointCount - 1;
// Profile::level once every level of the story is won.
constexpr int GameCompleteLevel = 8;

// The top-left corner of a level's dot picture; point k is stage k / 7 + 1, level k % 7 + 1.
struct MapPathPoint {
    int32_t x, y;
};
extern const std::array<MapPathPoint, MapPointCount> mapPathPoints;
// Small dot k lies between points k and k + 1.
extern const std::array<MapPathPoint, SmallDotCount> smallDotPlaces;

// A stage's flag: the top-left corner of its 24x18 picture and its click box, bounds exclusive.
struct StageFlag {
    int32_t x, y;
    int32_t left, top, right, bottom;
    bool contains(int32_t px, int32_t py) const { return px > left && px < right && py > top && py < bottom; }
};
extern const std::array<StageFlag, JourneyStages> stageFlags;

// A stage caption picture and where its strip begins; a null path leaves the strip empty.
struct StageCaption {
    const char* path;
    int32_t x, width;
};
constexpr int CaptionY = 484, CaptionHeight = 25;
constexpr int CaptionStripX = 194, CaptionStripWidth = 412;

struct JourneyPathState {
    std::array<bool, MapPointCount> done{};
    std::array<bool, JourneyStages> raisedFlags{};
    // The point of the level before the current one (0 at the very start).
    int32_t lastWonPoint = 0;
    // Whether the icon stands on the map shown.
    bool iconShown = false;
    StageCaption caption{};
};

bool isGameComplete(const Profile& profile);
// The map of the profile's own difficulty with the game still going.
bool showsCurrentJourney(const Profile& profile, int32_t shownDifficulty);
JourneyPathState journeyPathState(const Profile& profile, int32_t shownDifficulty);
// The point the icon stands on when the map opens: the current level's, or, while the walk from the
// level just won is still due (advance map icon), that level's.
int32_t iconStartPoint(const Profile& profile);
// Whether the flag of stage 1..6 opens free play on the shown difficulty.
bool flagOpensFreePlay(const Profile& profile, int32_t shownDifficulty, int32_t stage);

// The milestone notices of the journey map, in the order they are looked at.
enum class NavNotice : uint8_t {
    None,
    FirstVisit,     // notice byte 0
    StudyVisit,     // notice byte 1
    Difficulty2,    // notice byte 4
    Difficulty3,    // notice byte 5
    GameComplete,   // notice byte 6
    FreePlayOpened, // notice byte 8
    MuteQuestion,   // Profile::muteAsked
};

// The first notice due, or None.
NavNotice dueNavNotice(const Profile& profile, bool studyShown, bool impMuted);
// Marks the notice as given; the difficulty notices re-arm the potion warning unless the Quick Thinker
// trophy is owned.
void markNavNotice(Profile& profile, NavNotice notice);
