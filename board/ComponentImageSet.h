// The pictures of one component kind on the board: the picture drawn in a cell (with its soft halo in
// the kind's outline colour once the halos are built) and the plain picture the requirement scroll
// shows, each with its place inside the tile. The placement and halo colour come from small text files
// beside the pictures, which are read with their values checked.
#pragma once

#include "engine/Image.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ComponentImageSet {
    std::unique_ptr<Image> picture;
    std::unique_ptr<Image> plain;
    int8_t x = 0, y = 0;           // the drawn picture's place inside the tile
    int8_t plainX = 0, plainY = 0; // the plain picture's
    uint8_t red = 255, green = 255, blue = 255;
};

// The tile a cell draws into, and how far a ".off" line may move a component inside it.
constexpr int TileWidth = 51, TileHeight = 52;
constexpr int MaxOffsetShift = 64;

// One number line of a ".off" or ".col" file: a decimal integer within lo..hi, spaces around it
// allowed; anything else is no value.
std::optional<int> parseNumberLine(std::string_view line, int lo, int hi);
// The first lines of a plain text file, at most count, each cut at 100 characters (a longer line is
// read as malformed). An empty list when the file does not open.
std::vector<std::string> readTextLines(const char* path, int count);
// The same from a file already open, read from where it stands; the file stays open.
std::vector<std::string> readTextLines(std::FILE* file, int count);

// The set loaded from "<stem>.bmp" with the mask "<alphaStem>_a.bmp" (the stem's own when alphaStem is
// null), centred in the tile, moved by "<alphaStem>.off" and coloured by "<stem>.col".
ComponentImageSet loadComponentImageSet(const std::string& stem, const char* alphaStem);
// The ".off" lines added to the centring offsets; malformed lines and shifts beyond MaxOffsetShift are
// ignored, and the sums stay within the offsets' range.
void applyOffsetLines(ComponentImageSet& set, const std::vector<std::string>& lines);
// The ".col" lines as the outline colour; only values 0..255 are taken, channel by channel.
void applyColourLines(ComponentImageSet& set, const std::vector<std::string>& lines);

// Makes transparent every pixel of the picture, placed at (x, y) in the tile, that falls outside the 51
// by 52 tile or over a frame pixel (not black) of the template. Without a template only the tile's
// bounds clip. Pictures that are not 32-bit with alpha are left alone.
void clipToTile(Surface& picture, int x, int y, const Surface* tileTemplate);
// The plain picture of the set becomes its clipped picture, and the drawn picture a new one: the glow
// shape in the outline colour behind the component.
void buildGlowPicture(ComponentImageSet& set, const Surface* tileTemplate, const Surface* glow);
