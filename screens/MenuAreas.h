// Where the main menu's buttons answer the pointer, what each says of itself while hovered, where its
// sparkles are born, and where the Story button leads a profile.
#pragma once

#include "screens/Successors.h"

#include <array>
#include <cstdint>

struct Profile;

enum class MenuArea : int32_t {
    None = -1,
    Story = 0,
    Duel = 1,
    Options = 2,
    Exit = 3,
    Profiles = 4,
    Credits = 5,
};

// Bounds exclusive on every side, in back-buffer pixels.
struct AreaBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    constexpr bool contains(const int32_t x, const int32_t y) const {
        return left < x && x < right && top < y && y < bottom;
    }
};

struct SparkleBox {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

struct MenuAreaInfo {
    MenuArea area;
    AreaBox hover;
    AreaBox press;
    // The top strip: a second hover and press area of the profiles button.
    AreaBox alsoHere;
    // One or two lines of the UI font centred on the screen's width, at their rows.
    std::array<const char*, 2> lines;
    std::array<int32_t, 2> lineY;
    SparkleBox sparkles;
};

inline constexpr std::array<MenuAreaInfo, 6> MenuAreas = {{
    {MenuArea::Story,
     {44, 184, 307, 235},
     {44, 184, 307, 235},
     {},
     {"Save the kingdom by unraveling magical puzzles on over", "100 challenging fast-paced levels."},
     {528, 543},
     {65, 189, 212, 36}},
    {MenuArea::Duel,
     {44, 258, 307, 309},
     {44, 258, 307, 309},
     {},
     {"Compete with human or computer opponent in a strategic", "tournament for experienced players."},
     {528, 543},
     {65, 263, 212, 36}},
    {MenuArea::Options,
     {44, 332, 307, 383},
     {44, 332, 307, 383},
     {},
     {"Set preferences for sound and graphics.", nullptr},
     {536, 0},
     {65, 337, 212, 36}},
    // Pressed only from x 65: the lit button's left end does nothing.
    {MenuArea::Exit,
     {44, 406, 307, 457},
     {64, 406, 307, 457},
     {},
     {"Leave the Lands of The Arcane.", nullptr},
     {536, 0},
     {65, 411, 212, 36}},
    {MenuArea::Profiles,
     {657, 49, 769, 79},
     {657, 49, 769, 79},
     {0, 0, 800, 32},
     {"Choose your player profile and view all high scores.", nullptr},
     {536, 0},
     {667, 54, 88, 20}},
    {MenuArea::Credits,
     {657, 96, 769, 126},
     {657, 96, 769, 126},
     {},
     {"Find out who created this game.", nullptr},
     {536, 0},
     {667, 101, 88, 22}},
}};

// The area's row of the table; null for none.
const MenuAreaInfo* menuAreaInfo(MenuArea area);
MenuArea hoveredMenuArea(int32_t x, int32_t y);
MenuArea pressedMenuArea(int32_t x, int32_t y);
// Over no button the sparkles follow the pointer.
SparkleBox menuSparkleBox(MenuArea hovered, int32_t x, int32_t y);

// Where Story leads: the closing song for a profile past the first difficulty that never heard it, the
// song of a stage first entered on the first difficulty, else the journey map.
struct StoryRoute {
    Successor successor = Successor::JourneyMap;
    int32_t scene = 0;
    // A song is shown with the arrow cursor.
    bool swapCursors = false;
};
StoryRoute storyRoute(const Profile& profile);
