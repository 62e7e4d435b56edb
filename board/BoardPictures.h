// Every picture the board screen draws with: the four cell backgrounds and the shade, the chain's
// arrows and borders, the sparkle, puff, flash and highlight frames, and the pictures of the level's
// special tiles, loaded only for the features a level has.
#pragma once

#include "engine/Image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GgGame;

using Frames = std::vector<std::unique_ptr<Image>>;

struct BoardPictures {
    std::unique_ptr<Image> empty, emptyLit, blue, blueLit;
    std::unique_ptr<Image> shade; // darkens a cell outside the spotlight
    std::array<std::unique_ptr<Image>, 4> arrows;
    std::array<std::unique_ptr<Image>, 2> borders;
    Frames sparkles, puffs, flashes, highlights;

    Frames treasures, stars, woodenShields, metalShields, iceTowers, orbs, frozen;
    Frames critter; // direction x 4 + frame
    std::unique_ptr<Image> boostMarker, freezeMarker, purifyMarker;
};

constexpr int FrozenFrameCount = 7;
constexpr int ShieldFrameCount = 5;

// The frame's surface, or null when the index is past the frames loaded or the picture is empty.
Surface* frameAt(const Frames& frames, int index);
Surface* pictureSurface(const std::unique_ptr<Image>& image);

// The board screen's own pictures, the backgrounds carrying the game's tile frame.
void loadBoardPictures(BoardPictures& pictures, const GgGame& game);
// The pictures of the features set that are not loaded yet.
void loadFeaturePictures(BoardPictures& pictures, uint32_t features, const GgGame& game);
// Black, a little more than a third opaque over the tile's interior and clear elsewhere.
std::unique_ptr<Image> makeShade(const Surface* tileTemplate, int width, int height);
// Every alpha below the threshold made 0 (the puffs' faint edges).
void dropFaintAlpha(Surface& picture, int threshold);
// Every pixel that is not fully transparent made opaque.
void makeOpaque(Surface& picture);
