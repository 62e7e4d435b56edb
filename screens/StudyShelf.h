// What the study shows of a profile: the components discovered so far on their shelf rows, where each
// stands at half size, the medals its gathering has earned, the boxes the pointer describes them by, the
// texts of each component and the profile's figures. Plain functions of the profile, checked without
// pictures.
#pragma once

#include "engine/Pointer.h"
#include "rules/ComponentId.h"
#include "rules/Profile.h"

#include <array>
#include <cstdint>
#include <string>

struct Settings;

constexpr int32_t ShelfRowCount = 6;
// Items of the description box: the hint, a component by ComponentId, or a study trophy row's id.
constexpr int32_t NoStudyItem = -1;
constexpr int32_t FirstTrophyItem = ComponentIdCount;
// A component with a medal beside it stands this much further left.
constexpr int32_t MedalShift = 7;

// A component as the study names and describes it, and the pictures it is drawn from.
struct ItemDescription {
    const char* name = nullptr;
    const char* line1 = nullptr;
    const char* line2 = nullptr;
    std::string picture;
    std::string mask;
};
using ItemTable = std::array<ItemDescription, ComponentIdCount>;
ItemTable initItemTable();

// Row 0..5 is stage 1..6; the row's last column is the stage's new component.
struct ShelfSlot {
    int32_t row = 0;
    int32_t column = 0;
};
ShelfSlot shelfSlot(int32_t component);
// The top-left corner of the half-size picture, before any medal moves it.
Point shelfPlace(int32_t component);
Point medalPlace(int32_t component);

bool componentShown(const Profile& profile, int32_t component);

enum class Medal : uint8_t { None, Silver, Gold };
Medal medalFor(int32_t gathered);

// The shown component whose hover box holds the point, the earlier row and the left column first; -1
// for none.
int32_t shelfComponentAt(const Profile& profile, Point point);

// Every story level won over all difficulties before the current one.
int32_t completedLevels(const Profile& profile);
// The title under the name, or null on the first difficulty.
const char* difficultyTitle(const Profile& profile);

// One line of the study's figures: its label at the left, its value right-aligned.
struct StudyFigure {
    const char* label;
    std::string value;
    int32_t y;
};
constexpr int32_t StudyFigureCount = 6;
std::array<StudyFigure, StudyFigureCount> studyFigures(const Settings& settings);
