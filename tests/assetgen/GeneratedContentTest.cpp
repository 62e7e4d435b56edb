// The generated set as the game reads it: scrambled files, exact sizes, masks that fit their pictures,
// font marker rows, magenta keys and the unpacker's conventions.
#include "GeneratedGame.h"
#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

// Reads raw bytes, with no whitespace skipped. A file that cannot be opened gives an empty result
// rather than an error, which is left to the callers' size, decode or content checks to notice.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class GeneratedContent : public ::testing::Test {
  protected:
    // The set is generated once and shared by the whole suite. recipes and dir point into game, so
    // they are valid only until it is deleted. The message calls front() only when the assertion
    // fails, which is when the list has an entry.
    static void SetUpTestSuite() {
        game = new GeneratedGame("assetgen-test");
        recipes = &game->recipes;
        dir = &game->dir;
        ASSERT_TRUE(game->report.failures.empty()) << game->report.failures.front();
    }
    static void TearDownTestSuite() { delete game; }
    // Undoes the scrambling by applying scrambled() again, which works only while that function is
    // its own inverse. Files that isScrambled() rejects are returned as stored.
    static Bytes plainBytes(const Recipe& recipe) {
        const Bytes stored = readFile(*dir / diskPath(recipe));
        return isScrambled(recipe) ? scrambled(stored) : stored;
    }
    static const Recipe* find(const std::string& path) { return findByPath(*recipes, path); }

    static GeneratedGame* game;
    static std::vector<Recipe>* recipes;
    static fs::path* dir;
};

GeneratedGame* GeneratedContent::game = nullptr;
std::vector<Recipe>* GeneratedContent::recipes = nullptr;
fs::path* GeneratedContent::dir = nullptr;

TEST_F(GeneratedContent, EveryPictureDecodesAtTheSizeTheGameRelies) {
    for (const Recipe& recipe : *recipes) {
        if (!recipe.draw)
            continue;
        const std::optional<Bitmap> picture = decodeAny(plainBytes(recipe));
        ASSERT_TRUE(picture.has_value()) << recipe.path;
        EXPECT_EQ(picture->width, recipe.width) << recipe.path;
        EXPECT_EQ(picture->height, recipe.height) << recipe.path;
    }
}

TEST_F(GeneratedContent, SourcesCarryTheSignaturesTheLoaderTellsThemBy) {
    static const uint8_t jp2Signature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0d, 0x0a, 0x87, 0x0a};
    for (const Recipe& recipe : *recipes) {
        const Bytes file = plainBytes(recipe);
        if (recipe.kind == Kind::SourceJpeg) {
            // JFIF follows the two-byte start marker, the two-byte APP0 marker and its two-byte
            // length, so it fills bytes 6 to 9. Ten bytes must exist before the comparison may
            // read them.
            ASSERT_GE(file.size(), 10u) << recipe.path;
            EXPECT_EQ(std::memcmp(&file[6], "JFIF", 4), 0) << recipe.path;
        }
        if (recipe.kind == Kind::SourceJp2) {
            ASSERT_GE(file.size(), sizeof jp2Signature) << recipe.path;
            EXPECT_EQ(std::memcmp(file.data(), jp2Signature, sizeof jp2Signature), 0) << recipe.path;
        }
    }
}

TEST_F(GeneratedContent, MasksAreGreyAndExactlyTheSizeOfTheirPictures) {
    for (const Recipe& recipe : *recipes) {
        if (!recipe.isSource() || !recipe.path.ends_with("_a.jp2"))
            continue;
        const std::optional<Bitmap> mask = decodeAny(plainBytes(recipe));
        ASSERT_TRUE(mask.has_value()) << recipe.path;
        for (size_t i = 0; i < mask->rgba.size(); i += 4) {
            ASSERT_EQ(mask->rgba[i], mask->rgba[i + 1]) << recipe.path;
            ASSERT_EQ(mask->rgba[i], mask->rgba[i + 2]) << recipe.path;
        }
        // Cuts the six characters of _a.jp2: input\arrows\dir_0_a.jp2 becomes input\arrows\dir_0.
        // The colour picture may be a JP2 or a JPEG, with the JP2 preferred; a mask with neither
        // passes without a size comparison.
        const std::string stem = recipe.path.substr(0, recipe.path.size() - 6);
        const Recipe* colour = find(stem + ".jp2") ? find(stem + ".jp2") : find(stem + ".jpg");
        if (colour != nullptr) {
            EXPECT_EQ(colour->width, recipe.width) << recipe.path;
            EXPECT_EQ(colour->height, recipe.height) << recipe.path;
        }
    }
}

struct FontCase {
    const char* path;
    int height;
    int digitWidth; // 0: natural widths
};

TEST_F(GeneratedContent, FontPicturesYieldEveryPrintableGlyphFromTheirMarkerRow) {
    const FontCase fonts[] = {{"data\\fonts\\font.png", 17, 0},
                              {"data\\fonts\\score_font.png", 26, 15},
                              {"data\\fonts\\bubble_font.png", 18, 0},
                              {"data\\fonts\\kara_font.png", 22, 0}};
    for (const FontCase& font : fonts) {
        const Recipe* recipe = find(font.path);
        ASSERT_NE(recipe, nullptr) << font.path;
        const Bytes file = plainBytes(*recipe);
        ASSERT_GT(file.size(), 26u);
        // Byte 25 of a PNG is the colour type: 8 signature bytes, 8 for the header chunk's length
        // and name, 4 each for width and height, then 1 for bit depth. Type 6 is truecolour with
        // alpha.
        EXPECT_EQ(file[25], 6) << font.path << " must be RGBA";
        const Bitmap picture = *decodeAny(file);
        EXPECT_EQ(picture.height, font.height) << font.path;
        // The top-left pixel defines the marker colour; the bottom-left one is taken as background
        // and must be zero in all four channels, which ORing them tests at once.
        const uint8_t* marker = picture.at(0, 0);
        const uint8_t* key = picture.at(0, picture.height - 1);
        EXPECT_EQ(key[0] | key[1] | key[2] | key[3], 0) << font.path;
        std::vector<int> widths;
        auto isMarker = [&](int x) { return std::memcmp(picture.at(x, 0), marker, 4) == 0; };
        // A row like M..M...M, with M for a marker, gives widths 2 and 3; markers side by side add
        // no zero width.
        for (int x = 0; x < picture.width - 1;) {
            if (isMarker(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width && !isMarker(x))
                ++x;
            widths.push_back(x - start);
        }
        // The glyphs run from '!' (33) to '~' (126), 126 - 33 + 1 = 94 of them, so a character's
        // index is its code minus 33: '0' is 48 and lands at 15. The count is asserted because the
        // lookups below index widths without a check.
        ASSERT_EQ(widths.size(), 94u) << font.path;
        EXPECT_TRUE(isMarker(picture.width - 1)) << font.path;
        if (font.digitWidth > 0) {
            for (char digit = '0'; digit <= '9'; ++digit)
                EXPECT_EQ(widths[digit - 33], font.digitWidth) << font.path << " digit " << digit;
            EXPECT_EQ(widths[',' - 33], font.digitWidth) << font.path;
        }
    }
}

TEST_F(GeneratedContent, TileTemplateIsRgbWithBlackInteriorAndMagentaOutside) {
    const Recipe* recipe = find("data\\tiles\\tile_template.png");
    ASSERT_NE(recipe, nullptr);
    const Bytes file = plainBytes(*recipe);
    EXPECT_EQ(file[25], 2) << "an RGB picture";
    const Bitmap picture = *decodeAny(file);
    const uint8_t* centre = picture.at(25, 26);
    EXPECT_EQ(centre[0] | centre[1] | centre[2], 0);
    for (const auto& [x, y] : {std::pair{0, 0}, {50, 0}, {0, 51}, {50, 51}}) {
        const uint8_t* corner = picture.at(x, y);
        EXPECT_EQ(corner[0], 255);
        EXPECT_EQ(corner[1], 0);
        EXPECT_EQ(corner[2], 255);
    }
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const uint8_t* p = &picture.rgba[i];
        const bool black = (p[0] | p[1] | p[2]) == 0;
        const bool magenta = p[0] == 255 && p[1] == 0 && p[2] == 255;
        // Magenta already has red, so what this rejects is a pixel with no red but some green or
        // blue: (0, 40, 0) fails, (1, 40, 0) passes.
        EXPECT_TRUE(black || magenta || p[0] > 0) << "frame lines need red";
    }
}

TEST_F(GeneratedContent, HaloColourFilesArePlainThreeLineText) {
    for (const Recipe& recipe : *recipes) {
        if (!recipe.path.ends_with(".col"))
            continue;
        // Read without unscrambling, so the test also requires the text to be plain on disk. Three
        // newlines mean the third line is ended too.
        const Bytes file = readFile(*dir / diskPath(recipe));
        const std::string text(file.begin(), file.end());
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << recipe.path;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[0]))) << recipe.path;
    }
}

TEST_F(GeneratedContent, ASecondRunFindsEverythingCurrentAndWritesTheSameBytes) {
    const RunReport again = generate(*recipes, {dir->string(), 2, false});
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.current, static_cast<int>(recipes->size()));
    // A new folder makes generate() write the sample afresh, here with 4 workers; the bytes must
    // match whatever number of workers made the first set. It lies inside dir and is removed with
    // it.
    const fs::path other = *dir / "again";
    std::vector<Recipe> sample;
    for (const Recipe& recipe : *recipes)
        if (recipe.path.find("comp\\") != std::string::npos || recipe.path == "input\\gamescreen.jpg")
            sample.push_back(recipe);
    ASSERT_TRUE(generate(sample, {other.string(), 4, true}).failures.empty());
    for (const Recipe& recipe : sample)
        EXPECT_EQ(readFile(*dir / diskPath(recipe)), readFile(other / diskPath(recipe))) << recipe.path;
}

TEST_F(GeneratedContent, RewritingASourceForgetsItsConversionAndTheMarker) {
    const Recipe* recipe = find("input\\tiles\\mana.jp2");
    ASSERT_NE(recipe, nullptr);
    // A subfolder keeps the shared set untouched. Only mana's source is generated, so its
    // converted mana.bmp must go, while empty.bmp must stay because its source was not rewritten.
    // The unpack_res.dat marker is dropped even for a single new source.
    const fs::path game = *dir / "rewrite";
    writeFile(game / "data/tiles/mana.bmp", "old");
    writeFile(game / "data/tiles/empty.bmp", "old");
    writeFile(game / "unpack_res.dat", "DONE");
    ASSERT_TRUE(generate({*recipe}, {game.string(), 1, false}).failures.empty());
    EXPECT_FALSE(fs::exists(game / "data/tiles/mana.bmp"));
    EXPECT_TRUE(fs::exists(game / "data/tiles/empty.bmp"));
    EXPECT_FALSE(fs::exists(game / "unpack_res.dat"));
}

} // namespace
