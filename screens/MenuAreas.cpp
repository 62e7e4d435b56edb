/*
 * Looks up the MenuAreas table by area or by point and picks the route of the Story button. The
 * first matching row wins, so row order decides any overlap.
 */
#include "screens/MenuAreas.h"

#include "rules/Profile.h"

namespace {

constexpr int32_t ClosingSong = 6;

} // namespace

const MenuAreaInfo* menuAreaInfo(const MenuArea area) {
    for (const MenuAreaInfo& info : MenuAreas) {
        if (info.area == area)
            return &info;
    }
    return nullptr;
}

MenuArea hoveredMenuArea(const int32_t x, const int32_t y) {
    for (const MenuAreaInfo& info : MenuAreas) {
        // An alsoHere left at its zero default contains no point, since the bounds are exclusive.
        if (info.hover.contains(x, y) || info.alsoHere.contains(x, y))
            return info.area;
    }
    return MenuArea::None;
}

MenuArea pressedMenuArea(const int32_t x, const int32_t y) {
    for (const MenuAreaInfo& info : MenuAreas) {
        if (info.press.contains(x, y) || info.alsoHere.contains(x, y))
            return info.area;
    }
    return MenuArea::None;
}

SparkleBox menuSparkleBox(const MenuArea hovered, const int32_t x, const int32_t y) {
    if (const MenuAreaInfo* const info = menuAreaInfo(hovered))
        return info->sparkles;
    return {x - 5, y - 5, 30, 40};
}

StoryRoute storyRoute(const Profile& profile) {
    if (profile.difficulty > 1 && profile.highestCutScene < ClosingSong)
        return {Successor::CutScene, ClosingSong, true};
    // With stage 3 and highestCutScene 1, 2 < 3 holds and scene 2 plays; with highestCutScene 2
    // the journey map follows.
    if (profile.difficulty == 1 && profile.highestCutScene + 1 < profile.stage)
        return {Successor::CutScene, profile.stage - 1, true};
    return {};
}
