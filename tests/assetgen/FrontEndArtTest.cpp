// The front-end screens' opaque pictures against the backgrounds they are drawn over: what the game
// blits at a place must continue the background there, or a seam shows around it.
#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

const std::vector<Recipe>& manifest() {
    static const std::vector<Recipe> recipes = buildManifest();
    return recipes;
}

// A picture as the game shows it, after its file's round trip.
const Bitmap& shown(const std::string& path) {
    static std::map<std::string, Bitmap> cache;
    if (auto found = cache.find(path); found != cache.end())
        return found->second;
    Bitmap picture;
    for (const Recipe& recipe : manifest()) {
        if (recipe.path != path)
            continue;
        std::string problem;
        if (std::optional<Bitmap> decoded = decodeAny(encodeRecipe(recipe, problem)))
            picture = *decoded;
    }
    return cache[path] = picture;
}

// The largest channel difference between the picture's outer ring of pixels and the background there.
int edgeMismatch(const Bitmap& picture, const Bitmap& background, int x, int y) {
    int worst = 0;
    for (int j = 0; j < picture.height; ++j)
        for (int i = 0; i < picture.width; ++i) {
            if (i != 0 && j != 0 && i != picture.width - 1 && j != picture.height - 1)
                continue;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(picture.at(i, j)[c] - background.at(x + i, y + j)[c]));
        }
    return worst;
}

struct Placed {
    const char* picture;
    const char* background;
    int x, y;
    int tolerance; // a JPEG picture over a JPEG background differs by both files' rounding
};

constexpr const char* menu = "input\\mainmenu.jpg";
constexpr const char* map = "input\\navscreen.jpg";

constexpr Placed placedOverBackgrounds[] = {
    {"input\\mainmenu\\mb1.jp2", menu, 34, 185, 0},
    {"input\\mainmenu\\mb2.jp2", menu, 34, 259, 0},
    {"input\\mainmenu\\mb3.jp2", menu, 34, 333, 0},
    {"input\\mainmenu\\mb4.jp2", menu, 34, 406, 0},
    {"input\\mainmenu\\mb5.jp2", menu, 646, 48, 0},
    {"input\\mainmenu\\mb6.jp2", menu, 646, 95, 0},
    {"input\\navscreen\\play_but_hilight.jpg", map, 320, 515, 20},
    {"input\\navscreen\\diff_level_hilight.jp2", map, 24, 508, 0},
    {"input\\navscreen\\diff_level_2.jp2", map, 108, 546, 0},
    {"input\\navscreen\\diff_level_3.jp2", map, 108, 546, 0},
    {"input\\navscreen\\st_1.jp2", map, 200, 484, 0},
    {"input\\navscreen\\st_2.jp2", map, 212, 484, 0},
    {"input\\navscreen\\st_4.jp2", map, 197, 484, 0},
    {"input\\navscreen\\st_5.jp2", map, 238, 484, 0},
    {"input\\navscreen\\st_6.jp2", map, 199, 484, 0},
    {"input\\navscreen\\st_7.jp2", map, 194, 484, 0},
    {"input\\navscreen\\t1.jpg", "input\\navscreen\\pview.jpg", 397, 47, 20},
    {"input\\navscreen\\t5.jpg", "input\\navscreen\\pview.jpg", 562, 1, 20},
    {"input\\navscreen\\t10.jpg", "input\\navscreen\\pview.jpg", 754, 45, 20},
    // Labels sit on the small button's flat middle.
    {"input\\navscreen\\but_study.jp2", "input\\navscreen\\but_main_map.jp2", 33, 7, 0},
    {"input\\navscreen\\but_menu.jp2", "input\\navscreen\\but_main_map.jp2", 37, 7, 0},
    {"input\\navscreen\\but_songs.jp2", "input\\navscreen\\but_main_map.jp2", 33, 8, 0},
    {"input\\navscreen\\but_songs.jp2", "input\\navscreen\\but_main_map.jp2", 33, 7, 0},
};

TEST(FrontEndArt, OpaquePicturesContinueTheBackgroundAroundThem) {
    for (const Placed& placed : placedOverBackgrounds) {
        const Bitmap& picture = shown(placed.picture);
        const Bitmap& background = shown(placed.background);
        ASSERT_GT(picture.width, 0) << placed.picture;
        ASSERT_GE(background.width, placed.x + picture.width) << placed.picture;
        ASSERT_GE(background.height, placed.y + picture.height) << placed.picture;
        EXPECT_LE(edgeMismatch(picture, background, placed.x, placed.y), placed.tolerance)
            << placed.picture << " shows a seam over " << placed.background;
    }
}

TEST(FrontEndArt, DifficultyMarkCellIsTheSameLitAndPlain) {
    const Bitmap& lit = shown("input\\navscreen\\diff_level_hilight.jp2");
    const Bitmap& map = shown("input\\navscreen.jpg");
    ASSERT_EQ(lit.width, 130);
    for (int y = 546; y < 562; ++y)
        for (int x = 108; x < 121; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(lit.at(x - 24, y - 508)[c], map.at(x, y)[c]) << "at " << x << ", " << y;
}

TEST(FrontEndArt, StudyMeetsTheMapUnderTheCaptionStrip) {
    const Bitmap& study = shown("input\\navscreen\\pview.jpg");
    const Bitmap& map = shown("input\\navscreen.jpg");
    ASSERT_EQ(study.height, 463);
    int worst = 0;
    for (int y = 453; y < 463; ++y)
        for (int x = 185; x < 597; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(study.at(x, y)[c] - map.at(x + 9, y + 31)[c]));
    EXPECT_LE(worst, 12);
}

// The map never restores a big dot: a level marked done later is drawn over the plain dot, and undone
// again (a lower difficulty shown) only by the plain dot over the red one.
TEST(FrontEndArt, PlainLevelDotHidesTheDoneDotEntirely) {
    const Bitmap& plain = shown("data\\navscreen\\dot.png");
    const Bitmap& done = shown("data\\navscreen\\dot_red.png");
    ASSERT_TRUE(plain.width == done.width && plain.height == done.height);
    int uncovered = 0;
    for (int y = 0; y < done.height; ++y)
        for (int x = 0; x < done.width; ++x)
            uncovered += done.at(x, y)[3] > 0 && plain.at(x, y)[3] < 255 ? 1 : 0;
    EXPECT_EQ(uncovered, 0);
}

} // namespace
