/*
 * Fills BoardPictures from the data files and hands out their surfaces for drawing.
 * loadBoardPictures loads what any board needs, while loadFeaturePictures adds the sets selected
 * by feature bits and leaves sets already filled alone. Both read the game's tile template, so it
 * has to be in place beforehand for clipping and shading to follow the tile's shape. Drawing code
 * goes through frameAt and pictureSurface, which turn a missing or empty picture into null. The
 * pictures stay owned by BoardPictures; the surfaces handed out are borrowed.
 */
#include "board/BoardPictures.h"

#include "board/ComponentImageSet.h"
#include "board/GgGame.h"
#include "board/TilePixels.h"
#include "rules/MoveEnd.h"

#include <cstdio>
#include <string>

namespace {

// An alpha of 100 out of 255 is about 39 percent.
constexpr int ShadeOpacity = 100;
// Stars are clipped as if their top left pixel lay on tile pixel (6, 6).
constexpr int StarInset = 6;

template <typename... Args>
std::string format(const char* const pattern, Args... args) {
    // snprintf cuts a longer result to 127 characters and a terminator. The arguments pass through
    // C varargs, so they must be plain values such as int, not std::string.
    char text[128];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Frames numbered first, first + step, ...: path(index) names each file.
template <typename Load>
Frames loadFrames(const int count, Load load) {
    // Frames are stored in index order, and a load that fails still takes its place, so frame i
    // always comes from load(i).
    Frames frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(load(i));
    return frames;
}

std::unique_ptr<Image> masked(const std::string& colour, const std::string& mask) {
    return std::make_unique<Image>(colour.c_str(), mask.c_str());
}

std::unique_ptr<Image> plain(const std::string& path) {
    return std::make_unique<Image>(path.c_str());
}

// Takes the image over and returns the same one; it must not be null. x and y give the picture's
// place within the tile. A picture without a surface passes through unclipped.
std::unique_ptr<Image> clipped(std::unique_ptr<Image> image, const Surface* const tileTemplate,
                               const int x = 0, const int y = 0) {
    if (image->surface)
        clipToTile(*image->surface, x, y, tileTemplate);
    return image;
}

void loadTreasures(BoardPictures& pictures) {
    pictures.treasures = loadFrames(20, [](const int i) {
        return masked(format("data\\tres_anim\\tres%d.bmp", i), format("data\\tres_anim\\tres%d_a.bmp", i));
    });
}

// The files carry even numbers, 0 to 28, and the two names pad them differently: frame 3 is
// magicstar0006.bmp with the mask magicstar006_a.bmp.
void loadStars(BoardPictures& pictures, const Surface* const tileTemplate) {
    pictures.stars = loadFrames(15, [tileTemplate](const int i) {
        return clipped(masked(format("data\\powstar_anim\\magicstar%04d.bmp", 2 * i),
                              format("data\\powstar_anim\\magicstar%03d_a.bmp", 2 * i)),
                       tileTemplate, StarInset, StarInset);
    });
}

void loadWoodenShields(BoardPictures& pictures, const Surface* const tileTemplate) {
    pictures.woodenShields = loadFrames(ShieldFrameCount, [tileTemplate](const int i) {
        return clipped(plain(format("data\\shields\\wooden_%d.png", i + 1)), tileTemplate);
    });
    // Only the first frame loses its partial transparency. Pixels cleared by the clipping stay
    // clear, because makeOpaque leaves alpha 0 alone.
    if (Surface* const first = frameAt(pictures.woodenShields, 0))
        makeOpaque(*first);
}

// Four frames for each of four directions: index 6 is direction 1, frame 2, and comes from
// f2_3.png.
void loadCritter(BoardPictures& pictures) {
    pictures.critter = loadFrames(
        16, [](const int i) { return plain(format("data\\frog\\f%d_%d.png", i / 4 + 1, i % 4 + 1)); });
}

// All seven frames share one colour picture and differ by mask: a0 to a5, then a_fin for the last.
void loadFrozen(BoardPictures& pictures, const Surface* const tileTemplate) {
    pictures.frozen = loadFrames(FrozenFrameCount, [tileTemplate](const int i) {
        const std::string mask = i < FrozenFrameCount - 1 ? format("data\\frozen_tile\\a%d.bmp", i)
                                                          : std::string("data\\frozen_tile\\a_fin.bmp");
        return clipped(masked("data\\frozen_tile\\ft.bmp", mask), tileTemplate);
    });
}

} // namespace

// Negative indexes give null as well, and the test comes before the cast, which would turn them
// into huge positive ones.
Surface* frameAt(const Frames& frames, const int index) {
    if (index < 0 || index >= static_cast<int>(frames.size()))
        return nullptr;
    return pictureSurface(frames[static_cast<size_t>(index)]);
}

// A picture of zero width or height counts as missing. The pointer is valid as long as the image
// lives.
Surface* pictureSurface(const std::unique_ptr<Image>& image) {
    if (!image || !image->surface || image->surface->w == 0 || image->surface->h == 0)
        return nullptr;
    return image->surface;
}

std::unique_ptr<Image> makeShade(const Surface* const tileTemplate, const int width, const int height) {
    auto shade = std::make_unique<Image>(width, height, true);
    // The result itself is not null, but it may lack a surface. Without a template no pixel is
    // darkened.
    if (!shade->surface || !tileTemplate)
        return shade;
    // Red 0 in the template marks the pixels to darken. The bounds test covers a shade larger than
    // the template.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (insideSurface(*tileTemplate, x, y) && readPixel(*tileTemplate, x, y).r == 0)
                writePixel(*shade->surface, x, y, {0, 0, 0, ShadeOpacity});
    return shade;
}

// With a threshold of 5, alphas 1 to 4 become 0 and 5 stays. The colour values are kept, and a
// picture without an alpha channel is left as it is.
void dropFaintAlpha(Surface& picture, const int threshold) {
    if (picture.format.aMask == 0)
        return;
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            Rgba pixel = readPixel(picture, x, y);
            if (pixel.a < threshold && pixel.a != 0) {
                pixel.a = 0;
                writePixel(picture, x, y, pixel);
            }
        }
    }
}

// An alpha of 1 becomes 255 just as 254 does, so soft edges turn hard while fully clear pixels
// stay clear.
void makeOpaque(Surface& picture) {
    if (picture.format.aMask == 0)
        return;
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            Rgba pixel = readPixel(picture, x, y);
            if (pixel.a != 0 && pixel.a != 255) {
                pixel.a = 255;
                writePixel(picture, x, y, pixel);
            }
        }
    }
}

void loadBoardPictures(BoardPictures& pictures, const GgGame& game) {
    pictures.empty = game.loadTileImage("data\\tiles\\empty.bmp");
    pictures.emptyLit = game.loadTileImage("data\\tiles\\empty_hi.bmp");
    pictures.blue = game.loadTileImage("data\\tiles\\mana.bmp");
    pictures.blueLit = game.loadTileImage("data\\tiles\\mana_hi.bmp");
    // The shade takes its size from the empty tile, so that tile has to be loaded first; the
    // standard tile size stands in if it is missing.
    const Surface* const emptyTile = pictureSurface(pictures.empty);
    pictures.shade = makeShade(game.tileTemplate ? game.tileTemplate->surface : nullptr,
                               emptyTile ? emptyTile->w : TileWidth, emptyTile ? emptyTile->h : TileHeight);
    for (int i = 0; i < 4; ++i)
        pictures.arrows[i] =
            std::make_unique<Image>(format("data\\arrows\\arrow%d.png", i + 1).c_str(), true);
    pictures.borders[0] = plain("data\\borders\\b4_1.png");
    pictures.borders[1] = plain("data\\borders\\b4_2.png");
    // Every third number is used, 0 to 99. A 35th frame would ask for 102, which no longer fits
    // the two digits of the name.
    pictures.sparkles = loadFrames(
        34, [](const int i) { return plain(format("data\\sparkle_anim\\spark00%02d.bmp", 3 * i)); });
    pictures.puffs = loadFrames(24, [](const int i) {
        auto puff = masked(format("data\\puff_anim\\puff00%02d.bmp", i + 1),
                           format("data\\puff_anim\\puff00%02d_a.bmp", i + 1));
        if (puff->surface)
            dropFaintAlpha(*puff->surface, 5);
        return puff;
    });
    // Numbers 10 to 90 in steps of 5; the highlights below run from 30 to 70 in steps of 4.
    pictures.flashes = loadFrames(
        17, [](const int i) { return plain(format("data\\flash_anim\\flash00%d.bmp", 10 + 5 * i)); });
    pictures.highlights = loadFrames(
        11, [](const int i) { return plain(format("data\\highlight_anim\\hl00%d.png", 30 + 4 * i)); });
}

// Can be called again for another level: filled sets are skipped, so surfaces handed out earlier
// stay valid. A set whose files failed to load still has its entries and is not tried again.
void loadFeaturePictures(BoardPictures& pictures, const uint32_t features, const GgGame& game) {
    const Surface* const tileTemplate = game.tileTemplate ? game.tileTemplate->surface : nullptr;
    if ((features & FeatureTreasures) && pictures.treasures.empty())
        loadTreasures(pictures);
    if ((features & FeaturePowerStars) && pictures.stars.empty())
        loadStars(pictures, tileTemplate);
    if ((features & FeatureWoodenShields) && pictures.woodenShields.empty())
        loadWoodenShields(pictures, tileTemplate);
    if ((features & FeatureMetalShields) && pictures.metalShields.empty())
        pictures.metalShields = loadFrames(ShieldFrameCount, [&game](const int i) {
            return game.loadTileImage(format("data\\shields\\metal_%d.bmp", i + 1).c_str());
        });
    if ((features & FeatureIceTowers) && pictures.iceTowers.empty())
        pictures.iceTowers = loadFrames(10, [&game](const int i) {
            return game.loadTileImage(format("data\\ice_tower\\%d.bmp", i).c_str());
        });
    // Ten colour pictures share a single mask.
    if ((features & FeatureMagicOrbs) && pictures.orbs.empty())
        pictures.orbs = loadFrames(10, [](const int i) {
            return masked(format("data\\magic_orb\\%d.bmp", i), "data\\magic_orb\\a.bmp");
        });
    if ((features & FeatureCritter) && pictures.critter.empty())
        loadCritter(pictures);
    if ((features & FeatureFrozenTiles) && pictures.frozen.empty())
        loadFrozen(pictures, tileTemplate);
    if ((features & FeatureBoostMarker) && !pictures.boostMarker)
        pictures.boostMarker = plain("data\\comp\\boost.png");
    if ((features & FeatureFreezeMarker) && !pictures.freezeMarker)
        pictures.freezeMarker = plain("data\\comp\\freeze.png");
    if ((features & FeaturePurifyMarker) && !pictures.purifyMarker)
        pictures.purifyMarker = plain("data\\comp\\purge.png");
}
