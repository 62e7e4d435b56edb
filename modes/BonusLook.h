// Where the bonus round draws: the pieces of the level's picture it keeps, the intro panel, the start
// button, the scroll's number, and its sounds by name.
#pragma once

#include "board/BoardPictures.h"
#include "engine/Image.h"
#include "engine/Surface.h"
#include "rules/Maze.h"

#include <array>
#include <memory>

namespace bonus {

enum Sound : int {
    Puff,
    DiamondsAppear,
    Arrow,
    Diamond,
    Flash,
    LongFade,
    ShortFade,
    Score,
    Tile,
    SoundCount,
};
inline constexpr const char* SoundPaths[SoundCount] = {
    "data\\sounds\\puff.ogg",      "data\\sounds\\diamapp.ogg", "data\\sounds\\arrow.ogg",
    "data\\sounds\\diamond.ogg",   "data\\sounds\\flash.ogg",   "data\\sounds\\longfade.ogg",
    "data\\sounds\\shortfade.ogg", "data\\sounds\\score.ogg",   "data\\sounds\\tile.ogg"};

// The level's panels on the left, kept while they fade out over the diamond scroll.
inline constexpr std::array<Rect, 4> LeftPanels = {
    {{22, 43, 259, 99}, {22, 142, 221, 51}, {22, 193, 143, 77}, {22, 270, 104, 37}}};
// The level's middle, dissolving over the intro panel; its top corner stays until the start.
inline constexpr Rect StoryCentre = {200, 100, 396, 407};
inline constexpr Rect DissolvedCentre = {200, 100, 396, 300};
inline constexpr Rect CentreCorner = {200, 100, 81, 93};
// The level's caption strip and right column stay through the round.
inline constexpr Rect TopStrip = {27, 13, 259, 27};
inline constexpr Rect RightColumn = {725, 78, 63, 493};
// The number of diamonds still to go, over the scroll.
inline constexpr Rect NumberArea = {162, 79, 41, 30};
inline constexpr Rect ImpPatch = {141, 299, 28, 38};
inline constexpr int PanelX = 303, PanelY = 87;

inline constexpr Rect StartButton = {314, 467, 172, 38};
inline constexpr Rect StartButtonPressed = {314, 467, 174, 40};
inline constexpr int StartHitLeft = 335, StartHitTop = 471, StartHitRight = 458, StartHitBottom = 501;
inline constexpr int SecondButtonX = 349, SecondButtonY = 505;
// What the intro shows of its panel and its two buttons beyond the maze's cells.
inline constexpr std::array<Rect, 3> IntroAreas = {
    {{PanelX, PanelY, 200, 113}, StartButtonPressed, {SecondButtonX, SecondButtonY, 100, 53}}};
inline constexpr uint8_t StartPressed = 0x01, StartRedraw = 0x02;

inline constexpr int TileWidth = 51, TileHeight = 52;
inline constexpr int DiamondInset = 15;

// The saved pictures of the level and the start button's two looks.
struct SavedPieces {
    std::unique_ptr<Image> centre, corner, numberBackground, patch;
    std::array<std::unique_ptr<Image>, 4> left;
    std::unique_ptr<Image> startNormal, startPressed;
};

// A copy of the surface's rectangle.
std::unique_ptr<Image> copyArea(Surface& from, const Rect& area);
void drawAt(const std::unique_ptr<Image>& picture, Surface& target, int x, int y, int opacity = 255);
// Where a picture, or the first of its frames, stands at (x, y); empty without one.
Rect pictureArea(const Surface* picture, int x, int y);
Rect framesArea(const Frames& frames, int x, int y);
// The flash the imp comes out of on his start cell.
MazePixel startFlashPlace(MazeCell start);

} // namespace bonus
