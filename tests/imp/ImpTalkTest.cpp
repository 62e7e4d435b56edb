/*
 * Checks the imp's speech bubble from message number to pixels: which numbers have text, how many
 * lines each message has, how numbers are set into a line, and where the lines land in the scene.
 * The drawing tests use a made-up font of solid blocks on a blank scene and read positions back
 * from the first inked pixels, so they need no game files. Expected values stand in tables that
 * each test walks through. The last test instead measures the real texts with the game's generated
 * bubble font, which has to exist under the game folder. Each test builds its own font and scenes,
 * so their order doesn't matter.
 */
#include "imp/ImpTalk.h"

#include "engine/Stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int SceneW = 800, SceneH = 600;
// Every glyph of the block font is this wide (one less once drawn tight) and inked over its rows.
constexpr int BlockGlyphW = 6, BlockFontH = 9;
// Both values read the same with red and blue swapped, so the font picture's channel order, which
// differs from the scene's, doesn't matter.
constexpr uint32_t Marker = 0xffff00ff, Ink = 0xffffffff;

// Glyphs '!'..'~' as solid blocks, in the layout the font decoder gives.
std::unique_ptr<Font> blockFont() {
    constexpr int glyphs = '~' - '!' + 1;
    // A marker column stands before each glyph and one closes the last: 94 glyphs give 1 + 94 * 7
    // = 659 columns, with markers at 0, 7, 14 and so on up to 658.
    const int width = 1 + glyphs * (BlockGlyphW + 1);
    SurfacePtr picture(createSurface(width, BlockFontH, 32, 0xff, 0xff00, 0xff0000, 0xff000000));
    for (int x = 0; x < width; ++x) {
        const bool marker = x % (BlockGlyphW + 1) == 0;
        // A marker column gets a single pixel in row 0. A glyph column is filled from row 1 down
        // to row 8, leaving row 0 to the markers.
        for (int y = marker ? 0 : 1; y < (marker ? 1 : BlockFontH); ++y)
            std::memcpy(picture->row(y) + x * 4, marker ? &Marker : &Ink, 4);
    }
    return Font::fromSurface(std::move(picture));
}

SurfacePtr blankScene() {
    return SurfacePtr(createSurface(SceneW, SceneH, 32, 0xff0000, 0xff00, 0xff, 0));
}

bool inked(const Surface& scene, const int x, const int y) {
    uint32_t pixel;
    // Copied out bytewise because a row is plain byte storage; the mask below drops the top byte,
    // which holds no colour in these scenes.
    std::memcpy(&pixel, scene.row(y) + x * 4, 4);
    return (pixel & 0xffffff) != 0;
}

// The first inked column of a row, or -1.
int firstInk(const Surface& scene, const int y) {
    for (int x = 0; x < scene.w; ++x)
        if (inked(scene, x, y))
            return x;
    return -1;
}

// The tops of the runs of inked rows, from the top down.
std::vector<int> inkedRowTops(const Surface& scene) {
    std::vector<int> tops;
    bool above = false;
    for (int y = 0; y < scene.h; ++y) {
        // A run starts where an inked row follows a blank one. Lines that touched would count as
        // one, and a line without ink adds no entry, which the empty-line test relies on.
        const bool here = firstInk(scene, y) >= 0;
        if (here && !above)
            tops.push_back(y);
        above = here;
    }
    return tops;
}

bool sameScene(const Surface& a, const Surface& b) {
    // Whole rows are compared, padding included, so both scenes must have the same size and pitch,
    // as two from blankScene do.
    return std::memcmp(a.pixels, b.pixels, static_cast<size_t>(a.pitch) * a.h) == 0;
}

std::vector<std::string> linesOf(const BubbleLines& bubble) {
    std::vector<std::string> lines;
    for (int i = 0; i < bubble.count; ++i)
        lines.emplace_back(bubble.lines[static_cast<size_t>(i)].data());
    return lines;
}

void drawLines(const Font& font, Surface& scene, const TalkText& text) {
    setBubbleLines(font, scene, text.lineCount, text.raised, text.lines);
}

TEST(TalkTable, EveryMessageAndPageHasTextAndNothingElseDoes) {
    std::vector<TalkId> spoken;
    for (TalkId id = 0; id <= LastPage; ++id)
        spoken.push_back(id);
    for (const TalkId id : {200, 201, 2666})
        spoken.push_back(id);
    for (TalkId id = 6661; id <= 6671; ++id)
        spoken.push_back(id);
    for (const TalkId id : spoken)
        EXPECT_NE(findTalk(id), nullptr) << "message " << id;
    // Every expected number was found above, so an equal count rules out an extra entry as well as
    // a number listed twice.
    EXPECT_EQ(talkTexts().size(), spoken.size());
}

// Line counts of consecutive messages from the first, and whether they leave room for a button.
struct ShapeRun {
    TalkId first;
    // Entry i belongs to message first + i, so an entry inserted or dropped shifts every later
    // message of the run. In the run from 0, entry 24 is 2, the two lines of message 24.
    std::vector<int> lineCounts;
    bool raised;
};

std::vector<int> fours(const int n) {
    return std::vector<int>(static_cast<size_t>(n), 4);
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const ShapeRun ShapeRuns[] = {
    {0, {3, 3, 3, 3, 3, 3, 4, 4, 4, 2, 2, 1, 2, 2, 2, 2, 3, 2, 3, 2, 2, 2, 3, 4, 2, 4, 4}, false},
    {27, {1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1}, false},
    {38, {1, 1, 3, 2, 2, 2, 2}, false},
    {45, {1, 1, 2, 2, 2, 1, 1, 1, 2, 1, 3, 1, 1, 1, 3, 2, 2, 2, 1, 2, 1, 2, 2, 1, 1, 1}, false},
    {71, {4, 3, 4, 4, 3, 3, 3}, false},
    {78, fours(4), true},
    {82, {4, 4, 4, 3}, false},
    {86, {4, 3, 4, 4, 3, 4, 4, 3, 4, 4, 4, 4, 3}, true},
    {99, joined(joined(fours(12), {3, 4, 4, 4, 4, 3, 4, 3}), fours(7)), true},
    {200, {1, 4}, false},
    {2666, {4}, false},
    {6661, fours(11), false},
};

TEST(TalkTable, EachMessageHasItsLineCountAndLayout) {
    for (const ShapeRun& run : ShapeRuns) {
        for (size_t i = 0; i < run.lineCounts.size(); ++i) {
            const TalkId id = run.first + static_cast<TalkId>(i);
            const TalkText* const text = findTalk(id);
            // Stops the test here, because the next checks read through the pointer.
            ASSERT_NE(text, nullptr) << "message " << id;
            EXPECT_EQ(text->lineCount, run.lineCounts[i]) << "message " << id;
            EXPECT_EQ(text->raised, run.raised) << "message " << id;
        }
    }
    // The orb wording is checked apart because the table gives the other wording under the
    // no-moves number.
    EXPECT_EQ(orbHintText().lineCount, 4);
    EXPECT_FALSE(orbHintText().raised);
}

struct OwnWords {
    TalkId id;
    int line;
    const char* text;
    bool opening = false; // the line starts with them and goes on in the imp's own words
};

// Words the game says exactly so.
const OwnWords OwnWordsCases[] = {
    {8, 0, "HURRAY !"},
    {10, 0, "Chortle is proud"},
    {11, 0, "Way to go master!"},
    {27, 0, "Good job with that one!"},
    {28, 0, "Good match!"},
    {38, 0, "Superb match!"},
    {45, 0, "That tickles!"},
    {54, 0, "I'll be back!"},
    {70, 0, "Mission imp-possible!"},
    {73, 2, ""},
    {73, 3, "Keyboard shortcut: S"},
    {74, 3, "Keyboard shortcut: R"},
    {78, 0, "Hello, I am Chortle", true},
    {200, 0, "Beam me down, Merlin!"},
    {6661, 0, "Boost Power"},
    {6662, 0, "Freeze Power"},
    {6663, 0, "Purify Power"},
    {6664, 0, "Bonus Treasure"},
    {6665, 0, "Wooden Shield"},
    {6666, 0, "Metal Shield"},
    {6667, 0, "The Critter"},
    {6668, 0, "Frozen Tile"},
    {6669, 0, "The Magic Orb"},
    {6670, 0, "Power Star"},
    {6671, 0, "Ice Tower"},
};

TEST(TalkTable, TheGamesOwnWordsStandAsTheyAre) {
    for (const OwnWords& c : OwnWordsCases) {
        const TalkText* const text = findTalk(c.id);
        ASSERT_NE(text, nullptr) << "message " << c.id;
        const std::string line = text->lines[static_cast<size_t>(c.line)];
        if (c.opening)
            EXPECT_TRUE(line.starts_with(c.text)) << line;
        else
            EXPECT_EQ(line, c.text) << "message " << c.id;
    }
}

TEST(TalkTable, NumbersWithoutTextGiveAnEmptyBubble) {
    const auto font = blockFont();
    const SurfacePtr untouched = blankScene();
    // Besides the two named values and the extremes, these sit in the gaps and right at the edges
    // of the valid ranges, such as 199 and 202 around 200 and 201.
    for (const TalkId id : {NoTalk, NoPage, 150, 199, 202, 2665, 2667, 6660, 6672, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(findTalk(id), nullptr) << "message " << id;
        EXPECT_EQ(bubbleLinesOf(id, {}, false).count, 0) << "message " << id;
        const SurfacePtr scene = blankScene();
        bool noHint = false;
        setBubbleText(*font, *scene, id, {}, noHint);
        EXPECT_TRUE(sameScene(*scene, *untouched)) << "message " << id;
    }
}

struct NumberedCase {
    TalkId id;
    // Message 24 takes the first two numbers, 71 the third and 72 the fourth; the rest are left at
    // 0 in each case.
    TalkNumbers numbers;
    std::vector<std::string> lines;
};

const NumberedCase NumberedCases[] = {
    {24, {2, 3, 0, 0}, {"Great!", "2 done, 3 to go!"}},
    {71, {0, 0, 40, 0}, {"This is the goal scroll.", "You are about", "40 percent", "done on this level!"}},
    {72, {0, 0, 0, 57}, {"This is your magic pool.", "Currently you have", "57 magic points."}},
    // The line is cut at the bubble's width rather than run past its buffer.
    {24, {INT_MIN, INT_MIN, 0, 0}, {"Great!", "-2147483648 done, -21474836"}},
    {24, {INT_MAX, INT_MAX, 0, 0}, {"Great!", "2147483647 done, 2147483647"}},
    {71,
     {0, 0, INT_MIN, 0},
     {"This is the goal scroll.", "You are about", "-2147483648 percent", "done on this level!"}},
    {72, {0, 0, 0, INT_MIN}, {"This is your magic pool.", "Currently you have", "-2147483648 magic points."}},
    {72, {0, 0, 0, INT_MAX}, {"This is your magic pool.", "Currently you have", "2147483647 magic points."}},
};

TEST(TalkTable, NumberedMessagesPutTheirNumbersInTheirLine) {
    for (const NumberedCase& c : NumberedCases) {
        const BubbleLines bubble = bubbleLinesOf(c.id, c.numbers, false);
        EXPECT_EQ(linesOf(bubble), c.lines) << "message " << c.id;
        // This walks the whole array, slots beyond the bubble's count included, so unused slots
        // must hold terminated strings too. The two cut lines of message 24 are both 27 characters
        // long; uncut, the one with INT_MIN would need 36.
        for (const auto& line : bubble.lines)
            EXPECT_LE(std::strlen(line.data()), static_cast<size_t>(BubbleLineChars));
    }
}

struct LayoutCase {
    int count;
    bool raised;
    std::vector<int> tops;
};

// Raising the lines is no fixed shift: one or two lines move up by 11, three by 6 and four by 8,
// so each top is listed by itself.
const LayoutCase LayoutCases[] = {
    {1, false, {525}}, {2, false, {515, 535}}, {3, false, {506, 526, 546}}, {4, false, {494, 514, 534, 554}},
    {1, true, {514}},  {2, true, {504, 524}},  {3, true, {500, 520, 540}},  {4, true, {486, 506, 526, 546}},
};

TEST(BubbleLayout, LinesSitAtTheirRowsCentredOnTheBubble) {
    const auto font = blockFont();
    // Tight widths 5, 10, 15 and 20: the halves round down.
    const std::array<const char*, MaxBubbleLines> lines = {"a", "bc", "def", "ghij"};
    for (const LayoutCase& c : LayoutCases) {
        const SurfacePtr scene = blankScene();
        setBubbleLines(*font, *scene, c.count, c.raised, lines);
        EXPECT_EQ(inkedRowTops(*scene), c.tops) << c.count << " lines, raised " << c.raised;
        for (int i = 0; i < c.count; ++i) {
            const int width = font->textWidthTight(lines[static_cast<size_t>(i)]);
            // With solid blocks a line's top row already shows its leftmost column. A width of 5
            // starts 2 left of the centre, a width of 15 starts 7 left of it.
            EXPECT_EQ(firstInk(*scene, c.tops[static_cast<size_t>(i)]), BubbleCentreX - width / 2)
                << "line " << i << " of " << c.count;
        }
    }
}

TEST(BubbleLayout, AnEmptyLineKeepsItsPlace) {
    const auto font = blockFont();
    const SurfacePtr scene = blankScene();
    bool noHint = false;
    setBubbleText(*font, *scene, 73, {}, noHint);
    // Message 73 has four lines and its third is empty: the top at 534 is missing while the fourth
    // stays at 554 instead of moving up.
    EXPECT_EQ(inkedRowTops(*scene), (std::vector<int>{494, 514, 554}));
}

TEST(BubbleLayout, ACountOutsideOneToFourDrawsNothing) {
    const auto font = blockFont();
    const SurfacePtr untouched = blankScene();
    const std::array<const char*, MaxBubbleLines> lines = {"a", "b", "c", "d"};
    // The array holds four lines, so a count of 5 must be turned away before a fifth is read.
    for (const int count : {0, 5, -1}) {
        const SurfacePtr scene = blankScene();
        setBubbleLines(*font, *scene, count, false, lines);
        EXPECT_TRUE(sameScene(*scene, *untouched)) << count << " lines";
    }
}

TEST(OrbHint, TheNoMovesMessageGivesTheOrbWordingOnceAndClearsTheFlag) {
    const auto font = blockFont();
    const SurfacePtr orbWording = blankScene(), spellWording = blankScene();
    drawLines(*font, *orbWording, orbHintText());
    drawLines(*font, *spellWording, *findTalk(NoMovesTalk));
    // All block glyphs look alike, so two texts differ in the picture only through the lengths and
    // spacing of their words. If these two matched, the comparisons at the end would prove
    // nothing.
    ASSERT_FALSE(sameScene(*orbWording, *spellWording));

    bool orbHintPending = true;
    const SurfacePtr other = blankScene();
    setBubbleText(*font, *other, 24, {}, orbHintPending);
    EXPECT_TRUE(orbHintPending) << "another message leaves the hint waiting";

    const SurfacePtr first = blankScene(), second = blankScene();
    setBubbleText(*font, *first, NoMovesTalk, {}, orbHintPending);
    EXPECT_FALSE(orbHintPending);
    // The first call has cleared the flag, so this one must fall back to the table's own wording.
    setBubbleText(*font, *second, NoMovesTalk, {}, orbHintPending);
    EXPECT_TRUE(sameScene(*first, *orbWording));
    EXPECT_TRUE(sameScene(*second, *spellWording));
}

// The bubble's parchment inside its gold rim, and the top of its buttons.
constexpr int WritingLeft = 50, WritingRight = 286, WritingBottom = 589, ButtonsTop = 567;

std::unique_ptr<Font> generatedBubbleFont() {
    Stream stream;
    // Nothing is checked here; the caller asserts that a font with a picture came back.
    openStream(stream, (std::string(GG_GAME_DIR) + "/data\\fonts\\bubble_font.png").c_str(), true);
    return Font::load(stream);
}

// The messages as the bubble can show them, the numbered ones with their longest numbers.
std::vector<BubbleLines> everyBubble() {
    // INT_MIN takes 11 characters, one more than INT_MAX, so it makes the widest line.
    const TalkNumbers longest = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    std::vector<BubbleLines> bubbles;
    for (const TalkText& text : talkTexts())
        bubbles.push_back(bubbleLinesOf(text.id, longest, false));
    // The loop passes no pending hint, so the orb wording is added here by asking for the no-moves
    // message with the hint set.
    bubbles.push_back(bubbleLinesOf(NoMovesTalk, longest, true));
    return bubbles;
}

TEST(TalkContent, EveryTextFitsItsLinesAndTheBubbleInTheGameFont) {
    const auto font = generatedBubbleFont();
    ASSERT_TRUE(font && font->image) << "the bubble font is generated with the game's content";
    for (const BubbleLines& bubble : everyBubble()) {
        // Serves only to name the bubble in failure messages, and an empty bubble must not reach
        // front().
        const std::string first = linesOf(bubble).empty() ? "" : linesOf(bubble).front();
        ASSERT_GE(bubble.count, 1) << first;
        ASSERT_LE(bubble.count, MaxBubbleLines) << first;
        // One past the last line's lowest row, hence the comparison allows equality with the
        // limit.
        const int bottom = bubbleLineTop(bubble.count, bubble.raised, bubble.count - 1) + font->height;
        EXPECT_LE(bottom, bubble.raised ? ButtonsTop : WritingBottom) << first;
        for (const std::string& line : linesOf(bubble)) {
            EXPECT_LE(line.size(), static_cast<size_t>(BubbleLineChars)) << line;
            // The cast keeps a character above 127 from becoming a negative index where char is
            // signed.
            for (const char c : line)
                EXPECT_TRUE(c == ' ' || font->glyphs[static_cast<uint8_t>(c)].w > 0)
                    << "no glyph in: " << line;
            const int width = font->textWidthTight(line.c_str());
            // Rounds as the layout test expects: an odd width leaves its extra pixel on the right,
            // so 5 runs from the centre - 2 up to, but not including, the centre + 3.
            const int left = BubbleCentreX - width / 2;
            EXPECT_GE(left, WritingLeft) << line;
            EXPECT_LE(left + width, WritingRight) << line;
        }
    }
}

} // namespace
