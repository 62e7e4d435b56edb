/*
 * Checks how a component's pictures are prepared for the board, from the small text files beside
 * them to the finished halo. Text lines are read and parsed, then shift the centred position and
 * set the outline colour of a ComponentImageSet. Pictures are cut to the tile by its frame, and
 * buildGlowPicture merges picture and glow into a halo while keeping the plain picture. Pixels are
 * written by hand on small images, so the expected colours can be worked out exactly.
 */
#include "board/ComponentImageSet.h"
#include "board/TilePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The alpha argument chooses whether the image has an alpha channel; the frame and glow pictures
// here are made without one.
std::unique_ptr<Image> filled(const int w, const int h, const Rgba colour, const bool alpha = true) {
    auto image = std::make_unique<Image>(w, h, alpha);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            writePixel(*image->surface, x, y, colour);
    return image;
}

// The game's tile frame in small: black inside, one frame pixel at (20, 30).
std::unique_ptr<Image> tileFrame() {
    auto frame = filled(TileWidth, TileHeight, {0, 0, 0, 255}, false);
    writePixel(*frame->surface, 20, 30, {200, 150, 60, 255});
    return frame;
}

class TextFiles : public testing::Test {
  protected:
    void SetUp() override {
        // HOME has to be set in the environment. The folder outlasts the test, so a name meant to
        // be absent, such as missing.txt, must not be written by another test.
        folder = std::filesystem::path(std::getenv("HOME")) / "comp";
        std::filesystem::create_directories(folder);
    }
    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = (folder / name).string();
        // Binary mode keeps the line ends as given, also on Windows. The stream is a temporary and
        // closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A path without extension, because the loader finds the .off and .col files from the stem.
    std::string stem(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST(ComponentFiles, NumberLinesAreDecimalsWithinTheirRange) {
    struct Case {
        const char* line;
        std::optional<int> value;
    };
    // Blanks and a trailing carriage return are accepted, and both ends of the range belong to it.
    // A number too long for an int must count as malformed and not wrap round into the range.
    const Case cases[] = {
        {"12", 12},
        {" -3 \r", -3},
        {"64", 64},
        {"65", std::nullopt},
        {"-65", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"5x", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNumberLine(c.line, -64, 64), c.value) << '"' << c.line << '"';
}

TEST_F(TextFiles, LinesAreCutAtTheirCountAndOverlongOnesReadAsMalformed) {
    EXPECT_EQ(readTextLines(write("a.txt", "3\n-2\n7\n").c_str(), 2), (std::vector<std::string>{"3", "-2"}));
    EXPECT_EQ(readTextLines(write("b.txt", "4").c_str(), 2), (std::vector<std::string>{"4"}));
    // The overlong line becomes "?", which does not parse as a number, but it still takes up its
    // place. The 5 therefore stays the second line, which matters because a line's position
    // decides what it sets.
    EXPECT_EQ(readTextLines(write("c.txt", std::string(150, '1') + "\n5\n").c_str(), 2),
              (std::vector<std::string>{"?", "5"}));
    EXPECT_TRUE(readTextLines(stem("missing.txt").c_str(), 2).empty());
}

// A kind's pictures do not load here, so it is centred as an empty picture: (25, 26).
TEST_F(TextFiles, OffsetAndColourFilesPlaceAndColourAKindWithTheirValuesChecked) {
    struct Case {
        const char* name;
        std::string offsets, colours;
        bool ownMask;
        int x, y;
        uint8_t red, green, blue;
    };
    // Offsets add to (25, 26), so 3 and -4 give (28, 22). In the wild row, 200 and abc change
    // nothing, and the colours 300 and -1 leave 255 while 128 is taken. Lines that are absent keep
    // their defaults, as in the short row. The lender row expects (27, 27): that is the mask's 2
    // and 1, not its own 1 and 1, while the colours are its own.
    const Case cases[] = {
        {"plain", "", "", true, 25, 26, 255, 255, 255},
        {"moved", "3\n-4\n", "10\n20\n30\n", true, 28, 22, 10, 20, 30},
        {"wild", "200\nabc\n", "300\n-1\n128\n", true, 25, 26, 255, 255, 128},
        {"short", "-5", "0", true, 20, 26, 0, 255, 255},
        {"lender", "1\n1\n", "1\n2\n3\n", false, 27, 27, 1, 2, 3},
    };
    write("lender_mask.off", "2\n1\n");
    for (const Case& c : cases) {
        const std::string name = c.name;
        // An empty text means no file at all, so the plain row covers a kind that has neither
        // file.
        if (!c.offsets.empty())
            write(name + ".off", c.offsets);
        if (!c.colours.empty())
            write(name + ".col", c.colours);
        const std::string mask = stem("lender_mask");
        const ComponentImageSet set = loadComponentImageSet(stem(name), c.ownMask ? nullptr : mask.c_str());
        EXPECT_EQ(set.x, c.x) << name;
        EXPECT_EQ(set.y, c.y) << name;
        EXPECT_EQ(set.red, c.red) << name;
        EXPECT_EQ(set.green, c.green) << name;
        EXPECT_EQ(set.blue, c.blue) << name;
    }
}

// The position is held in signed bytes. The sums 120 + 64 = 184 and -120 - 64 = -184 must stop at
// 127 and -128, since wrapping would put the picture on the opposite side.
TEST(ComponentFiles, OffsetsStayWithinTheirRangeWhateverTheCentring) {
    ComponentImageSet set;
    set.x = 120;
    set.y = -120;
    applyOffsetLines(set, {"64", "-64"});
    EXPECT_EQ(set.x, 127);
    EXPECT_EQ(set.y, -128);
}

// The tile is 51 wide and 52 high: its last column is x 50 and its last row y 51.
TEST(TileClip, KeepsTheTileAndItsInteriorAndCutsTheRest) {
    struct Case {
        int tileX, tileY;
        bool kept;
    };
    // The first five points test the tile's bounds. The last two test the frame: (20, 30) is its
    // one coloured pixel and is cut, while the black pixel next to it counts as interior.
    const Case cases[] = {{0, 0, true},   {50, 51, true},  {51, 10, false}, {10, 52, false},
                          {-1, 5, false}, {20, 30, false}, {21, 30, true}};
    const std::unique_ptr<Image> frame = tileFrame();
    for (const Case& c : cases) {
        // A 3 by 3 picture whose centre pixel lands on the tile point.
        const std::unique_ptr<Image> picture = filled(3, 3, {90, 80, 70, 255});
        clipToTile(*picture->surface, c.tileX - 1, c.tileY - 1, frame->surface);
        EXPECT_EQ(readPixel(*picture->surface, 1, 1).a, c.kept ? 255 : 0) << c.tileX << ", " << c.tileY;
    }
}

TEST(TileClip, WithoutATemplateOnlyTheTileBoundsCut) {
    const std::unique_ptr<Image> picture = filled(2, 1, {90, 80, 70, 255});
    // The picture's two pixels land on x 50 and x 51, one on each side of the tile's right edge.
    clipToTile(*picture->surface, 50, 51, nullptr);
    EXPECT_EQ(readPixel(*picture->surface, 0, 0).a, 255);
    EXPECT_EQ(readPixel(*picture->surface, 1, 0).a, 0);
}

// A transparent picture centred on the tile, with a plain glow and a frame that is black
// throughout, so nothing is cut unless a test paints the frame. For 35 by 36 the position is (51 -
// 35) / 2 = 8 and (52 - 36) / 2 = 8.
struct GlowFixture {
    GlowFixture(const int w, const int h) {
        set.picture = filled(w, h, {0, 0, 0, 0});
        set.x = static_cast<int8_t>((TileWidth - w) / 2);
        set.y = static_cast<int8_t>((TileHeight - h) / 2);
        set.red = 10;
        set.green = 20;
        set.blue = 30;
    }
    ComponentImageSet set;
    std::unique_ptr<Image> glow = filled(35, 36, {140, 0, 0, 255}, false);
    std::unique_ptr<Image> frame = filled(TileWidth, TileHeight, {0, 0, 0, 255}, false);
};

TEST(ComponentHalo, GlowsInTheOutlineColourBehindTheComponent) {
    GlowFixture fixture(35, 36);
    writePixel(*fixture.set.picture->surface, 17, 18, {200, 100, 50, 255});
    writePixel(*fixture.set.picture->surface, 18, 18, {200, 100, 50, 128});
    buildGlowPicture(fixture.set, fixture.frame->surface, fixture.glow->surface);
    ASSERT_TRUE(fixture.set.plain);
    const Surface& halo = *fixture.set.picture->surface;
    EXPECT_EQ(halo.w, 35);
    EXPECT_EQ(halo.h, 36);
    EXPECT_EQ(fixture.set.x, 8);
    EXPECT_EQ(fixture.set.plainX, 8);
    struct Probe {
        int x, y;
        Rgba colour;
    };
    // The first probe sees only glow, in the outline colour with alpha 100. The opaque pixel hides
    // the glow. The half-transparent one mixes, with each part cut to a whole number: red is 200 *
    // 128 / 255 = 100 plus 10 * 127 / 255 = 4, so 104, and alpha is 128 + 100 = 228.
    const Probe probes[] = {
        {0, 0, {10, 20, 30, 100}},
        {17, 18, {200, 100, 50, 255}},
        {18, 18, {104, 59, 39, 228}},
    };
    for (const Probe& p : probes) {
        const Rgba got = readPixel(halo, p.x, p.y);
        EXPECT_EQ(got.r, p.colour.r) << p.x;
        EXPECT_EQ(got.g, p.colour.g) << p.x;
        EXPECT_EQ(got.b, p.colour.b) << p.x;
        EXPECT_EQ(got.a, p.colour.a) << p.x;
    }
}

TEST(ComponentHalo, ASmallComponentSitsInTheMiddleOfAFullSizedHalo) {
    GlowFixture fixture(21, 22); // centred at (15, 15)
    writePixel(*fixture.set.picture->surface, 0, 0, {250, 250, 250, 255});
    buildGlowPicture(fixture.set, fixture.frame->surface, fixture.glow->surface);
    EXPECT_EQ(fixture.set.picture->surface->w, 35);
    EXPECT_EQ(fixture.set.plainX, 15);
    // The halo starts at (8, 8) and the component at (15, 15), so the component's first pixel lies
    // at (7, 7) in the halo. One pixel further out there is only the glow's red of 10.
    EXPECT_EQ(readPixel(*fixture.set.picture->surface, 7, 7).r, 250);
    EXPECT_EQ(readPixel(*fixture.set.picture->surface, 6, 6).r, 10);
}

TEST(ComponentHalo, IsBuiltOnceAndClipsThePlainPicture) {
    GlowFixture fixture(35, 36);
    writePixel(*fixture.frame->surface, 8, 8, {255, 0, 255, 255}); // frame under the picture's corner
    writePixel(*fixture.set.picture->surface, 0, 0, {1, 2, 3, 255});
    buildGlowPicture(fixture.set, fixture.frame->surface, fixture.glow->surface);
    const Surface* const halo = fixture.set.picture->surface;
    // A second call must leave the halo alone. Its input would now be the halo itself, since
    // set.picture was replaced by the first call.
    buildGlowPicture(fixture.set, fixture.frame->surface, fixture.glow->surface);
    EXPECT_EQ(fixture.set.picture->surface, halo);
    // The picture sits at (8, 8), so its corner pixel falls on the coloured frame pixel and loses
    // its alpha.
    EXPECT_EQ(readPixel(*fixture.set.plain->surface, 0, 0).a, 0);
}

TEST(ComponentHalo, AKindWhosePictureDidNotLoadGetsNoHalo) {
    GlowFixture fixture(35, 36);
    // A picture that fails to load still has a surface, but one of width 0, and that is how the
    // builder can tell.
    fixture.set.picture = std::make_unique<Image>("no\\such\\picture.bmp", "no\\such\\picture_a.bmp");
    buildGlowPicture(fixture.set, fixture.frame->surface, fixture.glow->surface);
    EXPECT_EQ(fixture.set.picture->surface->w, 0);
    EXPECT_EQ(fixture.set.plain, nullptr);
}

} // namespace
