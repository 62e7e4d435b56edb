/*
 * Draws the rank emblem for chosen scores and checks where its symbols land on one row of pixels.
 * Each test gets a temporary folder with six small symbol pictures of different widths and makes
 * it the current folder, where the emblem's code finds them. The drawn row is then read back as
 * runs of symbol colour, whose starts and ends show the symbols' number, widths and spacing.
 */
#include "app/CurrentRank.h"
#include "app/SettingsStore.h"
#include "engine/StreamKey.h"
#include "engine/Surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t Background = 0x00203040;
// Symbol k is drawn in SymbolColour + k.
constexpr uint32_t SymbolColour = 0x00E0C000;

// An opaque one-colour 24-bit picture, scrambled as the game's data files are.
void writeSymbol(const fs::path& path, const int width, const int height, const uint32_t colour) {
    // Rows are padded to a multiple of 4 bytes, as BMP demands: width 6 needs 18 bytes and gets
    // 20.
    const int rowBytes = (width * 3 + 3) & ~3;
    // 54 bytes are the two BMP headers, 14 and 40 long.
    const int size = 54 + rowBytes * height;
    std::vector<uint8_t> bytes(size_t(size), 0);
    // Writes the low byte first whatever the machine's own order is, as BMP fields need it.
    auto le = [&bytes](const size_t at, const uint32_t value, const int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + size_t(i)] = static_cast<uint8_t>(value >> (8 * i));
    };
    // The content is a BMP although the callers name the file .png. Header fields not written here
    // keep their zeros, which for the compression field means none.
    bytes[0] = 'B';
    bytes[1] = 'M';
    le(2, uint32_t(size), 4);
    le(10, 54, 4);
    le(14, 40, 4);
    le(18, uint32_t(width), 4);
    le(22, uint32_t(height), 4);
    le(26, 1, 2);
    le(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            le(54 + size_t(y * rowBytes + x * 3), colour, 3);
    // Covers the headers as well as the pixels. XOR undoes itself, so applying the same repeating
    // key again gives the plain bytes back.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= streamKey[i % streamKey.size()];
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);
}

bool isSymbol(const Surface& surface, const int x, const int y) {
    // The lowest byte is masked off because it carries the symbol's number; the Background still
    // differs in the upper two.
    return (reinterpret_cast<const uint32_t*>(surface.row(y))[x] & 0xFFFF00) == SymbolColour;
}

// Where along the emblem's middle row the symbols stand: the runs of symbol colour, as (start, end).
std::vector<std::pair<int, int>> symbolRuns(const Surface& surface, const int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < surface.w; ++x) {
        const bool symbol = isSymbol(surface, x, y);
        // A run starts where the pixel to the left is no symbol, and its end is the last symbol
        // pixel itself. Symbols that touch would become one run, so the emblem's gaps are what
        // keeps them apart here.
        if (symbol && (x == 0 || !isSymbol(surface, x - 1, y)))
            runs.emplace_back(x, x);
        if (symbol)
            runs.back().second = x;
    }
    return runs;
}

class RankEmblem : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gg-emblem-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        // Symbols 6, 7, 8, 9, 10 and 11 pixels wide, 10 high but symb5, the highest, as the emblem needs.
        for (int band = 0; band <= 5; ++band)
            writeSymbol(folder_ / "data" / "ranks" / ("symb" + std::to_string(band) + ".png"), 6 + band,
                        band == 5 ? 12 : 10, SymbolColour + uint32_t(band));
        store.addProfile("Ranked", true);
        target.reset(createSurface(800, 600, 32, 0xff0000, 0xff00, 0xff, 0));
        target->fillRect(nullptr, Background);
    }
    void TearDown() override {
        // The current folder belongs to the whole process, so it is put back, and before the
        // temporary folder under it is removed.
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::vector<std::pair<int, int>> drawnAtScore(const int32_t score) {
        settings.current()->score = score;
        drawRankEmblem(settings, *target);
        // Row 226 crosses the symbols of every width. The target is not cleared between calls, so
        // each test draws only once.
        return symbolRuns(*target, 226);
    }

    SurfacePtr target;
    SettingsStore store;
    Settings& settings = store.record();

  private:
    fs::path folder_;
    fs::path previous_;
};

TEST_F(RankEmblem, FourthRankOfTheSecondBandShowsFourSymbolsTenPixelsApart) {
    // Rank 7: four symb1 (7 wide) 10 apart, 58 wide, centred on 204.
    const std::vector<std::pair<int, int>> expected = {{175, 181}, {192, 198}, {209, 215}, {226, 232}};
    // 20000 is the first score of rank 7. The row starts at 204 - 58 / 2 = 175, and each symbol
    // begins 7 + 10 = 17 pixels after the one before.
    EXPECT_EQ(drawnAtScore(20000), expected);
}

TEST_F(RankEmblem, ThirdRankOfTheFourthBandShowsThreeSymbolsFivePixelsApart) {
    // Rank 14: three symb3 (9 wide) 5 apart, 37 wide.
    const std::vector<std::pair<int, int>> expected = {{186, 194}, {200, 208}, {214, 222}};
    // Half of 37 is rounded down to 18, so the row starts at 204 - 18 = 186 and goes on in steps
    // of 14.
    EXPECT_EQ(drawnAtScore(85000), expected);
}

TEST_F(RankEmblem, TheLastRankShowsEverySymbolOnceSideBySide) {
    // Rank 24: symb1..symb5 (7..11 wide), each next one a pixel after the last, 50 wide in all.
    const std::vector<std::pair<int, int>> expected = {
        {179, 185}, {187, 194}, {196, 204}, {206, 215}, {217, 227}};
    // The widths add up to 45, and the 50 counts one pixel after each of the five symbols, the
    // last included. So the row starts at 204 - 25 = 179, but the ink ends at 227.
    EXPECT_EQ(drawnAtScore(200000), expected);
}

} // namespace
