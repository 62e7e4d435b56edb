/*
 * Checks how a font is cut from a picture and how text is measured, drawn and recoloured with it.
 * Most tests spell the picture's top row as a string of markers and gaps, let Font::fromSurface
 * cut it into glyphs, draw on a blank page and read a page row back as '#' and '.'. Glyph widths
 * thus show up as column counts that can be compared by eye. The picture is moved into the font,
 * so a test that still needs its pixels reads them through the font's image.
 */
#include "TestPictures.h"

#include "engine/Font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using testpictures::pixelAt;
using testpictures::putPixel;

namespace {

// Font pictures keep the PNG decoder's layout: red in the low byte, alpha in the top byte.
constexpr uint32_t MarkerColour = 0xffff00ff;
constexpr uint32_t WhiteInk = 0xffffffff;
// The full height of the picture, marker row included, so a glyph has only 5 rows of ink.
constexpr int FontHeight = 6;

SurfacePtr decodedPngLayout(const int w, const int h) {
    return SurfacePtr(createSurface(w, h, 32, 0xff, 0xff00, 0xff0000, 0xff000000));
}

// '#' is the marker colour and '.' a glyph pixel of row 0; every glyph column is inked below it.
SurfacePtr fontPicture(const std::string_view markerRow, const int height = FontHeight) {
    SurfacePtr picture = decodedPngLayout(static_cast<int>(markerRow.size()), height);
    for (int x = 0; x < static_cast<int>(markerRow.size()); ++x) {
        if (markerRow[x] == '#') {
            putPixel(*picture, x, 0, MarkerColour);
            continue;
        }
        for (int y = 1; y < height; ++y)
            putPixel(*picture, x, y, WhiteInk);
    }
    return picture;
}

std::string markerRowFor(const std::vector<int>& glyphWidths) {
    // Widths {3, 5} give "#...#.....#": neighbouring glyphs share one marker. The first width goes
    // to '!', code 33, the next to code 34 and so on.
    std::string row = "#";
    for (const int width : glyphWidths)
        row += std::string(width, '.') + '#';
    return row;
}

SurfacePtr screenLike(const int w, const int h) {
    return SurfacePtr(createSurface(w, h, 32, 0xff0000, 0xff00, 0xff, 0));
}

// One character per column of a row: '#' where something was drawn.
std::string inkRow(const Surface& surface, const int y) {
    std::string row;
    for (int x = 0; x < surface.w; ++x)
        row += (pixelAt(surface, x, y) & 0xffffff) ? '#' : '.';
    return row;
}

// '!' 3 wide, '"' 5, '#' 2, '$' 101.
std::unique_ptr<Font> gardenFont() {
    return Font::fromSurface(fontPicture(markerRowFor({3, 5, 2, 101})));
}

struct GlyphCase {
    const char* markerRow;
    uint8_t code;
    Rect expected;
};

TEST(FontPicture, MarkerRowCutsGlyphsInCodeOrder) {
    // In the first picture the markers stand at 0, 4, 5 and 11, so '!' gets columns 1 to 3 and '"'
    // columns 6 to 10; the pair at 4 and 5 makes no empty glyph. Glyphs start at y 1, below the
    // markers. Space has no pixels of its own, only the width of '!'. Codes without a glyph keep
    // an empty rectangle.
    const GlyphCase cases[] = {
        {"#...##.....#", '!', {1, 1, 3, FontHeight}},
        {"#...##.....#", '"', {6, 1, 5, FontHeight}},
        {"#...##.....#", ' ', {0, 0, 3, FontHeight}},
        {"#...##.....#", '#', {0, 0, 0, 0}},
        {"#...##.....#", 200, {0, 0, 0, 0}},
        {"#..#...", '"', {4, 1, 3, FontHeight}}, // a glyph may run to the right edge
        {"#.#.", '"', {0, 0, 0, 0}},             // the last column alone starts no glyph
    };
    for (const GlyphCase& c : cases) {
        const auto font = Font::fromSurface(fontPicture(c.markerRow));
        ASSERT_NE(font, nullptr) << c.markerRow;
        const Rect& glyph = font->glyphs[c.code];
        EXPECT_EQ(glyph.x, c.expected.x) << c.markerRow << " code " << int(c.code);
        EXPECT_EQ(glyph.y, c.expected.y) << c.markerRow << " code " << int(c.code);
        EXPECT_EQ(glyph.w, c.expected.w) << c.markerRow << " code " << int(c.code);
        EXPECT_EQ(glyph.h, c.expected.h) << c.markerRow << " code " << int(c.code);
        EXPECT_EQ(font->height, FontHeight);
    }
}

TEST(FontPicture, HighCharacterCodesDrawTheirOwnGlyphs) {
    // 240 glyphs of 1 to 3 pixels: codes 33 to 255 are cut, the rest of the row is ignored.
    std::vector<int> widths;
    // Code 33 + i gets width 1 + i % 3, so code 255, with i = 222, is 1 wide. Codes 33 to 255 take
    // 223 glyphs, which leaves 17 surplus ones at the end of the row.
    for (int i = 0; i < 240; ++i)
        widths.push_back(1 + i % 3);
    const auto font = Font::fromSurface(fontPicture(markerRowFor(widths)));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyphs[255].w, 1 + (255 - 33) % 3);
    // These characters are negative where char is signed, so the font has to look them up by their
    // unsigned value. 0xe9 is i = 200 and 3 wide, 0xff is 1 wide, 4 together.
    EXPECT_EQ(font->textWidth("\xe9\xff"), font->glyphs[0xe9].w + font->glyphs[0xff].w);

    const SurfacePtr page = screenLike(8, FontHeight);
    font->drawText(*page, 0, 0, "\x84");
    EXPECT_EQ(inkRow(*page, 0),
              std::string(font->glyphs[0x84].w, '#') + std::string(8 - font->glyphs[0x84].w, '.'));
}

TEST(FontPicture, PicturesWithoutGlyphsGiveAFontThatDrawsNothing) {
    SurfacePtr threeBytes(createSurface(12, 6, 24, 0xff, 0xff00, 0xff0000, 0));
    SurfacePtr paletted(createSurface(12, 6, 8, 0, 0, 0, 0));
    SurfacePtr empty(createSurface(0, 0, 32, 0xff, 0xff00, 0xff0000, 0xff000000));
    SurfacePtr onlyMarkers = fontPicture("########");
    SurfacePtr onePixelWide = fontPicture("#");
    // The list holds pointers because its own elements are const and could not be moved from. The
    // recoloured copy is checked as well, since tinting must also cope with a picture that has no
    // glyphs.
    for (SurfacePtr* picture : {&threeBytes, &paletted, &empty, &onlyMarkers, &onePixelWide}) {
        ASSERT_NE(*picture, nullptr);
        const auto font = Font::fromSurface(std::move(*picture));
        ASSERT_NE(font, nullptr);
        const auto tinted = font->recoloured(244, 206, 131);
        ASSERT_NE(tinted, nullptr);
        for (const Font* drawn : {font.get(), tinted.get()}) {
            const SurfacePtr page = screenLike(16, FontHeight);
            drawn->drawText(*page, 0, 0, "Glyph !");
            drawn->drawTextTight(*page, 0, 0, "Glyph !");
            drawn->drawFormattedCentred(*page, 0, "%d", 42);
            EXPECT_EQ(drawn->textWidth("Glyph !"), 0);
            for (int y = 0; y < FontHeight; ++y)
                EXPECT_EQ(inkRow(*page, y), std::string(16, '.'));
        }
    }
    EXPECT_EQ(Font::fromSurface(nullptr), nullptr);
}

TEST(FontPicture, AFileThatIsNoPictureGivesNoFont) {
    FILE* const file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("these bytes are no picture at all", file);
    // Writing leaves the position at the end of the file. Without the rewind the loader would meet
    // no bytes at all instead of bytes that are no picture.
    std::rewind(file);
    Stream stream;
    openStream(stream, file);
    EXPECT_EQ(Font::load(stream), nullptr);
}

struct MeasureCase {
    const char* text;
    int width, tightWidth;
    const char *drawn, *drawnTight;
};

TEST(FontText, MeasuresAndDrawsPlainAndTight) {
    // The tight width is one less for every character: "!\"" is 3 + 5 = 8 plain and 2 + 4 = 6
    // tight. It is not the extent of the ink: "!!" measures 4 but inks 5 columns, as the second
    // glyph starts on the last column of the first. A missing glyph still costs that one column,
    // so after '~' the '!' starts at -1 and loses its first column.
    const MeasureCase cases[] = {
        {"", 0, 0, "............", "............"},
        {"!", 3, 2, "###.........", "###........."},
        {"!!", 6, 4, "######......", "#####......."},
        {"! #", 8, 5, "###...##....", "###...##...."},
        {"!\"", 8, 6, "########....", "#######....."},
        {"~!", 3, 1, "###.........", "##.........."}, // no glyph for '~': no ink and no advance
    };
    const auto font = gardenFont();
    ASSERT_NE(font, nullptr);
    for (const MeasureCase& c : cases) {
        EXPECT_EQ(font->textWidth(c.text), c.width) << c.text;
        EXPECT_EQ(font->textWidthTight(c.text), c.tightWidth) << c.text;
        const SurfacePtr plain = screenLike(12, FontHeight);
        font->drawText(*plain, 0, 0, c.text);
        EXPECT_EQ(inkRow(*plain, 0), c.drawn) << c.text;
        const SurfacePtr tight = screenLike(12, FontHeight);
        font->drawTextTight(*tight, 0, 0, c.text);
        EXPECT_EQ(inkRow(*tight, 0), c.drawnTight) << c.text;
    }
}

TEST(FontText, GlyphAdvancesByItsWidthAndSpaceIsNeverDrawn) {
    const auto font = gardenFont();
    ASSERT_NE(font, nullptr);
    const SurfacePtr page = screenLike(12, FontHeight);
    EXPECT_EQ(font->drawGlyph(' ', *page, 0, 0), 3);
    EXPECT_EQ(inkRow(*page, 0), "............");
    EXPECT_EQ(font->drawGlyph('"', *page, 2, 0), 5);
    EXPECT_EQ(inkRow(*page, 0), "..#####.....");
}

TEST(FontText, TextDrawnAtYStartsItsInkAtY) {
    const auto font = gardenFont();
    ASSERT_NE(font, nullptr);
    const SurfacePtr page = screenLike(4, 12);
    font->drawText(*page, 0, 3, "!");
    // The marker row is not drawn, so picture row 1 lands on page row 3 and the 5 inked rows fill
    // page rows 3 to 7.
    for (int y = 0; y < page->h; ++y)
        EXPECT_EQ(inkRow(*page, y), y >= 3 && y < 3 + FontHeight - 1 ? "###." : "....") << "row " << y;
}

struct CentreCase {
    int pageWidth;
    const char* text;
    int firstInk;
};

TEST(FontText, CentredTextStartsAtHalfThePageLessHalfTheText) {
    // Both halves are rounded down on their own: (800 - 101) / 2 would be 349, not 350. The '"' on
    // 11 columns starts at 5 - 5 / 2 = 3, and "##" is 4 wide, so it starts at 6 - 2 = 4.
    const CentreCase cases[] = {
        {800, "$", 350}, // 400 - 101 / 2
        {800, "!", 399}, {101, "$", 0}, {11, "\"", 3}, {12, "##", 4},
    };
    const auto font = gardenFont();
    ASSERT_NE(font, nullptr);
    for (const CentreCase& c : cases) {
        const SurfacePtr page = screenLike(c.pageWidth, FontHeight);
        font->drawTextCentred(*page, 0, c.text);
        EXPECT_EQ(inkRow(*page, 0).find('#'), static_cast<size_t>(c.firstInk))
            << c.pageWidth << " " << c.text;
        const SurfacePtr formatted = screenLike(c.pageWidth, FontHeight);
        font->drawFormattedCentred(*formatted, 0, "%s", c.text);
        EXPECT_EQ(inkRow(*formatted, 0), inkRow(*page, 0)) << c.pageWidth << " " << c.text;
    }
}

TEST(FontText, FormattedTextFollowsPrintfRules) {
    const auto font = gardenFont();
    ASSERT_NE(font, nullptr);
    const SurfacePtr page = screenLike(12, FontHeight);
    // This expands to "!#7", because %.1s keeps one character of "##". From x = 1 the '!' inks 3
    // columns and the '#' 2, hence columns 1 to 5.
    font->drawFormatted(*page, 1, 0, "%c%.1s%d", '!', "##", 7);
    EXPECT_EQ(inkRow(*page, 0), ".#####......"); // "7" has no glyph here
}

TEST(FontText, FormattedTextLongerThanTheBufferIsCutAt2003Characters) {
    // The only glyph is 1 pixel wide, so a count of inked columns is a count of characters. The
    // page has 2100 columns, more than 2003, so the text ends at the cut and not at the page's
    // edge.
    const auto font = Font::fromSurface(fontPicture("#.#"));
    ASSERT_NE(font, nullptr);
    const std::string longText(3000, '!');
    const SurfacePtr page = screenLike(2100, FontHeight);
    font->drawFormatted(*page, 0, 0, "%s%s", longText.c_str(), longText.c_str());
    const std::string drawn = inkRow(*page, 0);
    EXPECT_EQ(drawn.find('.'), 2003u);
    EXPECT_EQ(drawn.find('#', 2003), std::string::npos);
}

TEST(FontText, PictureWithoutAlphaLeavesItsKeyColourUndrawn) {
    // A 32-bit picture without alpha channel: its bottom-left colour (black here) is transparent.
    SurfacePtr picture(createSurface(5, 3, 32, 0xff0000, 0xff00, 0xff, 0));
    ASSERT_NE(picture, nullptr);
    putPixel(*picture, 0, 0, 0xff00ff);
    putPixel(*picture, 4, 0, 0xff00ff);
    // The glyph's first row has ink at both sides and untouched black between them. The page
    // colour must show through that gap, where undrawn black and black ink would differ.
    putPixel(*picture, 1, 1, 0xffffff);
    putPixel(*picture, 3, 1, 0xffffff);
    const auto font = Font::fromSurface(std::move(picture));
    ASSERT_NE(font, nullptr);
    const SurfacePtr page = screenLike(4, 2);
    page->fillRect(nullptr, 0x336699);
    font->drawText(*page, 0, 0, "!");
    EXPECT_EQ(pixelAt(*page, 0, 0), 0xffffffu);
    EXPECT_EQ(pixelAt(*page, 1, 0), 0x336699u);
    EXPECT_EQ(pixelAt(*page, 2, 0), 0xffffffu);
}

struct RecolourCase {
    uint8_t red, green, blue;
    uint8_t inkRed, inkGreen, inkBlue, inkAlpha;
    uint8_t expectedRed, expectedGreen, expectedBlue;
};

TEST(FontRecolouring, ScalesEveryChannelAndKeepsAlpha) {
    // A channel becomes ink * colour / 255, rounded down: 200 * 128 / 255 = 100. Dividing by 256
    // would turn 255 * 102 into 101, so white ink would miss the requested colour. The alphas 90
    // and 128 show that alpha is not scaled along.
    const RecolourCase cases[] = {
        {255, 102, 51, 255, 255, 255, 255, 255, 102, 51}, // white glyphs turn the karaoke orange
        {255, 102, 51, 255, 255, 255, 90, 255, 102, 51},  {128, 255, 0, 200, 100, 50, 128, 100, 100, 0},
        {255, 255, 255, 17, 34, 51, 255, 17, 34, 51},     {0, 0, 0, 255, 255, 255, 255, 0, 0, 0},
    };
    for (const RecolourCase& c : cases) {
        SurfacePtr picture = fontPicture("#..#");
        const uint32_t ink = picture->format.mapRgba(c.inkRed, c.inkGreen, c.inkBlue, c.inkAlpha);
        putPixel(*picture, 1, 2, ink);
        const auto font = Font::fromSurface(std::move(picture));
        ASSERT_NE(font, nullptr);
        const auto tinted = font->recoloured(c.red, c.green, c.blue);
        ASSERT_NE(tinted, nullptr);
        uint8_t r, g, b, a;
        tinted->image->format.getRgba(pixelAt(*tinted->image, 1, 2), r, g, b, a);
        EXPECT_EQ(r, c.expectedRed);
        EXPECT_EQ(g, c.expectedGreen);
        EXPECT_EQ(b, c.expectedBlue);
        EXPECT_EQ(a, c.inkAlpha);
        EXPECT_EQ(pixelAt(*font->image, 1, 2), ink) << "the original keeps its colours";
    }
}

TEST(FontRecolouring, CopyIsAnIndependentFontWithTheSameGlyphs) {
    // The bottom-left key is a grey here: pixels of that colour stay as they were.
    constexpr uint32_t KeyGrey = 0xff808080;
    SurfacePtr picture = fontPicture("#...##.....#");
    putPixel(*picture, 0, FontHeight - 1, KeyGrey);
    // The same grey inside the glyph of '!'. Scaled by (0, 255, 0) it would turn dark green, no
    // longer match the key and be drawn.
    putPixel(*picture, 2, 3, KeyGrey);
    auto font = Font::fromSurface(std::move(picture));
    ASSERT_NE(font, nullptr);
    const auto tinted = font->recoloured(0, 255, 0);
    ASSERT_NE(tinted, nullptr);
    // The source font goes before the copy is checked, so a copy that merely pointed at its image
    // would be caught here.
    font.reset();

    EXPECT_EQ(tinted->height, FontHeight);
    EXPECT_EQ(tinted->glyphs['"'].x, 6);
    EXPECT_EQ(tinted->glyphs['"'].w, 5);
    EXPECT_EQ(tinted->glyphs[' '].w, 3);
    EXPECT_EQ(pixelAt(*tinted->image, 2, 3), KeyGrey);
    EXPECT_EQ(pixelAt(*tinted->image, 0, FontHeight - 1), KeyGrey);
    EXPECT_EQ(pixelAt(*tinted->image, 1, 3), 0xff00ff00u);
    EXPECT_TRUE(tinted->image->flags & SurfaceColorKey);
    EXPECT_EQ(tinted->image->format.colorKey, KeyGrey);

    const SurfacePtr page = screenLike(12, FontHeight);
    tinted->drawText(*page, 0, 0, "!");
    // Page pixel (0, 2) is picture pixel (1, 3), as the glyph starts at column 1 and row 1 of the
    // picture.
    EXPECT_EQ(pixelAt(*page, 0, 2) & 0xff00ff, 0u) << "drawn green";
    EXPECT_NE(pixelAt(*page, 0, 2) & 0xff00, 0u) << "drawn green";
}

} // namespace
