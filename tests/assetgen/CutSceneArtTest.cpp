// The sung scenes' pictures at the sizes and places the scene screen relies on: borders that meet the
// screen's edges, a skip plate the size of its hit box, backdrops one column wide for every backdrop row,
// and story pictures that stay on the screen and above the lyric box wherever the scene puts them.
#include "app/CutScenePictures.h"
#include "tools/assetgen/Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace {

// Built on the first call and shared by all tests after it. The map points into the vector, so the
// vector has to be complete before the map is filled and must not change afterwards. If two
// recipes had the same path, the later one would win.
const std::map<std::string, const Recipe*>& recipesByPath() {
    static const std::vector<Recipe> recipes = buildManifest();
    static const std::map<std::string, const Recipe*> byPath = [] {
        std::map<std::string, const Recipe*> m;
        for (const Recipe& recipe : recipes)
            m[recipe.path] = &recipe;
        return m;
    }();
    return byPath;
}

// Answers null for an unknown path, so callers assert on the result before using it; one test also
// uses the null to check that a picture is absent.
const Recipe* find(const std::string& path) {
    const auto found = recipesByPath().find(path);
    return found == recipesByPath().end() ? nullptr : found->second;
}

struct Size {
    const char* path;
    int width;
    int height;
};

constexpr std::array<Size, 14> exactSizes = {{
    {"input\\cutscenes\\border_up.jp2", 800, 67},
    {"input\\cutscenes\\border_dn.jp2", 800, 69},
    {"input\\cutscenes\\skip_hi.jp2", 177, 41},
    {"data\\cutscenes\\grad_1.png", 1, 460},
    {"data\\cutscenes\\grad_2.png", 1, 460},
    {"data\\cutscenes\\grad_3.png", 1, 460},
    {"data\\cutscenes\\grad_4.png", 1, 460},
    {"data\\cutscenes\\grad_5.png", 1, 460},
    {"data\\cutscenes\\grad_6.png", 1, 460},
    {"data\\cutscenes\\grad_7.png", 1, 460},
    {"input\\navscreen\\st_1.jp2", 399, 25},
    {"input\\navscreen\\st_2.jp2", 375, 25},
    {"input\\navscreen\\st_4.jp2", 406, 25},
    {"input\\navscreen\\st_5.jp2", 324, 25},
}};

TEST(CutSceneArt, BordersSkipPlateBackdropsAndCaptionsHaveTheirExactSizes) {
    for (const Size& size : exactSizes) {
        const Recipe* recipe = find(size.path);
        ASSERT_NE(recipe, nullptr) << size.path;
        EXPECT_EQ(recipe->width, size.width) << size.path;
        EXPECT_EQ(recipe->height, size.height) << size.path;
    }
    for (const auto& [name, width] : {std::pair{"st_6", 324}, {"st_7", 412}}) {
        const Recipe* recipe = find(std::string("input\\navscreen\\") + name + ".jp2");
        ASSERT_NE(recipe, nullptr) << name;
        EXPECT_EQ(recipe->width, width) << name;
        EXPECT_EQ(recipe->height, 25) << name;
    }
    EXPECT_EQ(find("input\\navscreen\\st_3.jp2"), nullptr) << "the woods have no caption";
}

// The lit plate fades in over the border's own plate: along its edge the two must be the same pixels.
TEST(CutSceneArt, LitSkipPlateMeetsTheBorderWithoutASeam) {
    const Recipe* border = find("input\\cutscenes\\border_dn.jp2");
    const Recipe* lit = find("input\\cutscenes\\skip_hi.jp2");
    ASSERT_NE(border, nullptr);
    ASSERT_NE(lit, nullptr);
    const Bitmap below = border->draw();
    const Bitmap plate = lit->draw();
    // The plate's top left corner lies at (615, 15) on the border. With the sizes checked above it
    // ends at 615 + 177 = 792 of 800 across and 15 + 41 = 56 of 69 down, so every lookup stays
    // inside the border. Only the first three components of a pixel are compared.
    const auto same = [&](int x, int y) {
        return std::equal(plate.at(x, y), plate.at(x, y) + 3, below.at(615 + x, 15 + y));
    };
    int different = 0;
    // Only the outermost rows and columns are compared, as the inside of the lit plate may differ.
    // Corners are counted twice, which doesn't matter because the expected total is zero.
    for (int x = 0; x < plate.width; ++x)
        different += !same(x, 0) + !same(x, plate.height - 1);
    for (int y = 0; y < plate.height; ++y)
        different += !same(0, y) + !same(plate.width - 1, y);
    EXPECT_EQ(different, 0);
}

TEST(CutSceneArt, StoryPicturesStayOnTheScreenAndAboveTheLyricBox) {
    for (int scene = 0; scene < 7; ++scene)
        for (int n = 0; n < 3; ++n) {
            // File names count pictures from 1 but the table of places counts from 0: "c_0_1.jpg"
            // goes with place [0][0].
            const std::string path =
                "input\\cutscenes\\c_" + std::to_string(scene) + "_" + std::to_string(n + 1) + ".jpg";
            const Recipe* recipe = find(path);
            ASSERT_NE(recipe, nullptr) << path;
            const CutScenePicturePlace at =
                cutScenePicturePlaces[static_cast<size_t>(scene)][static_cast<size_t>(n)];
            // Position plus size is the first column past the picture, so exactly 800 still fits:
            // a picture 300 wide may start at 500 at most.
            EXPECT_LE(at.x + recipe->width, 800) << path;
            EXPECT_LE(at.y + recipe->height, cutSceneLyricBoxTop) << path;
            // Without a lower bound a tiny picture would pass both fit checks.
            EXPECT_GE(recipe->width, 120) << path;
            EXPECT_GE(recipe->height, 120) << path;
        }
}

TEST(CutSceneArt, BobbingNotesStayOnTheScreen) {
    const Recipe* up = find("data\\cutscenes\\note_up.png");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->kind, Kind::PngRgba) << "it fades by its own alpha";
    // With its left edge at 742, the note can be at most 58 wide.
    EXPECT_LE(742 + up->width, 800);
    const Recipe* down = find("input\\cutscenes\\notes_down.jpg");
    const Recipe* mask = find("input\\cutscenes\\notes_down_a.jp2");
    ASSERT_NE(down, nullptr);
    ASSERT_NE(mask, nullptr);
    // The mask belongs to the picture pixel for pixel, so both need the same size.
    EXPECT_EQ(down->width, mask->width);
    EXPECT_EQ(down->height, mask->height);
    // From a top edge of 480 and with 6 for the bob, the picture may be at most 114 high.
    EXPECT_LE(480 + down->height + 6, 600) << "bobbing 6 px below its rest place";
}

} // namespace
