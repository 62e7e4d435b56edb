// Where each sung scene shows its three story pictures ("data\cutscenes\c_S_N.bmp", N 1..3, fading in
// from 3, 16 and 32 s). The scene screen places them from this table and the content generator sizes
// them by it, so that every picture stays on the screen and above the lyric box.
#pragma once

#include <array>

struct CutScenePicturePlace {
    int x;
    int y;
};

inline constexpr int cutSceneLyricBoxTop = 490;

inline constexpr std::array<std::array<CutScenePicturePlace, 3>, 7> cutScenePicturePlaces = {{
    {{{16, 150}, {273, 118}, {442, 213}}},
    {{{10, 97}, {267, 105}, {477, 181}}},
    {{{14, 130}, {214, 127}, {499, 203}}},
    {{{21, 175}, {253, 91}, {453, 162}}},
    {{{24, 176}, {304, 109}, {489, 176}}},
    {{{26, 160}, {228, 91}, {464, 185}}},
    {{{22, 102}, {252, 160}, {501, 161}}},
}};
