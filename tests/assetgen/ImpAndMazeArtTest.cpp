// The imp's pictures against the board screen they are drawn into, and the bonus maze's sprite sheets:
// sizes the screens draw them at, seamless edges over the resting imp, plain bubble under its buttons.
#include "GeneratedGame.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Scene.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

const Bitmap& drawing(const std::string& path) {
    static std::map<std::string, Bitmap> cache;
    static const std::vector<Recipe> recipes = buildManifest();
    if (!cache.count(path)) {
        const Recipe* recipe = findByPath(recipes, path);
        cache[path] = recipe && recipe->draw ? recipe->draw() : Bitmap();
    }
    return cache[path];
}

bool samePixel(const uint8_t* a, const uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Rasterising neighbouring shapes may move an edge pixel by a shade; a seam is a visible step.
bool closePixel(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > 6)
            return false;
    return true;
}

Bitmap withPicture(Bitmap screen, const char* path, int left, int top) {
    const Bitmap& picture = drawing(path);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::copy_n(picture.at(x, y), 4, screen.at(left + x, top + y));
    return screen;
}

// The board screen with the imp at rest, as the game's scene holds it between his animations.
const Bitmap& restingScreen() {
    static const Bitmap screen = withPicture(scene::decoded(), "input\\chortle\\basic.jp2", 8, 292);
    return screen;
}

// The waving hand alternates with the hand of the hello pose.
const Bitmap& greetingScreen() {
    static const Bitmap screen = withPicture(restingScreen(), "input\\chortle\\hello.jp2", 8, 297);
    return screen;
}

struct Placed {
    const char* path;
    int x, y, w, h;
    int corner; // rows of the top-right triangle the game keys out
};

// Where the imp widget draws each picture over the scene.
constexpr Placed impPictures[] = {
    {"input\\chortle\\basic.jp2", 8, 292, 204, 300, 47},
    {"input\\chortle\\hand.jp2", 122, 534, 36, 43, 0},
    {"input\\chortle\\tup.jp2", 32, 538, 50, 54, 0},
    {"input\\chortle\\turn.jp2", 8, 293, 149, 167, 25},
    {"input\\chortle\\swing1.jp2", 8, 294, 147, 167, 26},
    {"input\\chortle\\swing2.jp2", 8, 292, 149, 169, 26},
    {"input\\chortle\\scared_face.jp2", 43, 381, 75, 61, 0},
    {"input\\chortle\\talk.jpg", 58, 424, 47, 17, 0},
    {"input\\chortle\\blink1.jp2", 87, 393, 28, 21, 0},
    {"input\\chortle\\blink2.jp2", 47, 393, 28, 20, 0},
    {"input\\chortle\\zez.jpg", 59, 400, 44, 10, 0},
    {"input\\chortle\\ear1.jp2", 21, 330, 52, 58, 0},
    {"input\\chortle\\ear2.jp2", 73, 330, 53, 58, 0},
    {"input\\chortle\\scared.jp2", 8, 292, 169, 300, 47},
    {"input\\chortle\\joy.jp2", 8, 286, 189, 294, 76},
    {"input\\chortle\\g_joy.jp2", 8, 289, 186, 303, 66},
    {"input\\chortle\\hello.jp2", 8, 297, 199, 281, 72},
    {"input\\chortle\\hello_hand.jp2", 133, 403, 84, 90, 0},
};

bool inCorner(const Placed& p, int x, int y) {
    return y <= p.corner - 2 && x >= p.w - (p.corner - 1 - y);
}

TEST(ImpArt, EveryPictureHasTheSizeOfTheRectangleTheImpDrawsItOver) {
    for (const Placed& p : impPictures) {
        const Bitmap& picture = drawing(p.path);
        EXPECT_TRUE(picture.width == p.w && picture.height == p.h)
            << p.path << " is " << picture.width << "x" << picture.height;
    }
}

// Edge pixels of a placed picture, outside its keyed corner, that differ from the screen under them.
int seamsOver(const Bitmap& picture, const Placed& p, const Bitmap& screen) {
    int seams = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const bool edge = x == 0 || y == 0 || x == p.w - 1 || y == p.h - 1;
            if (edge && !inCorner(p, x, y))
                seams += closePixel(picture.at(x, y), screen.at(p.x + x, p.y + y)) ? 0 : 1;
        }
    return seams;
}

// A part's edge is where it meets the resting imp around it: any difference there shows as a seam.
TEST(ImpArt, EveryPartMeetsTheRestingImpAtItsEdgesWithoutASeam) {
    for (const Placed& p : impPictures) {
        const Bitmap& picture = drawing(p.path);
        const Bitmap& rest =
            std::string(p.path).ends_with("hello_hand.jp2") ? greetingScreen() : restingScreen();
        if (picture.width != p.w || picture.height != p.h)
            continue;
        EXPECT_EQ(seamsOver(picture, p, rest), 0) << p.path << " differs from the resting imp along its edge";
    }
}

// A pose is put away by restoring the resting picture, which starts at row 292: rows above it would stay.
TEST(ImpArt, PosesRisingAboveTheRestingPictureLeaveThoseRowsToTheBackground) {
    const Bitmap& background = scene::decoded();
    for (const Placed& p : impPictures) {
        const Bitmap& picture = drawing(p.path);
        int drawnAbove = 0;
        for (int y = 0; y < 292 - p.y && y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (!inCorner(p, x, y))
                    drawnAbove += samePixel(picture.at(x, y), background.at(p.x + x, p.y + y)) ? 0 : 1;
        EXPECT_EQ(drawnAbove, 0) << p.path << " paints above the resting picture";
    }
}

// The quest sign is laid over the background the imp stood on, in the lower part of his place; below
// his place the screen's last rows hold the background, so whatever stands there ends above them.
TEST(ImpArt, QuestSignAndTheImpsFeetMeetTheEmptyBackground) {
    const Bitmap& background = scene::decoded();
    const Placed quest{"input\\chortle\\quest.jp2", 8, 460, 204, 132, 80};
    const Bitmap& sign = drawing(quest.path);
    ASSERT_TRUE(sign.width == quest.w && sign.height == quest.h);
    EXPECT_EQ(seamsOver(sign, quest, background), 0) << quest.path;
    for (const Placed& p : impPictures) {
        const Bitmap& picture = drawing(p.path);
        if (p.y + p.h != 592 || picture.height != p.h)
            continue;
        int cut = 0;
        for (int x = 0; x < picture.width; ++x)
            cut += closePixel(picture.at(x, p.h - 1), background.at(p.x + x, 591)) ? 0 : 1;
        EXPECT_EQ(cut, 0) << p.path << " is cut off at its last row";
    }
}

TEST(ImpArt, BubbleIsPlainWhereItsButtonsAndStartBubbleAreDrawn) {
    const Bitmap& bubble = drawing("input\\chortle\\bubbles\\bubble.jp2");
    ASSERT_EQ(bubble.width, 262);
    ASSERT_EQ(bubble.height, 156);
    struct Area {
        int x, y, w, h;
    };
    constexpr Area buttonGrounds[] = {{73, 129, 37, 20}, {159, 130, 34, 20}, {32, 132, 197, 16}};
    const uint8_t* plain = bubble.at(128, 100);
    EXPECT_FALSE(plain[0] == 255 && plain[1] == 0 && plain[2] == 255);
    for (const Area& a : buttonGrounds) {
        int marked = 0;
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x)
                marked += samePixel(bubble.at(x, y), plain) ? 0 : 1;
        EXPECT_EQ(marked, 0) << "button ground at " << a.x << "," << a.y << " is not plain bubble";
    }
    const Bitmap& start = drawing("input\\chortle\\bubbles\\start.jp2");
    ASSERT_EQ(start.width, 230);
    ASSERT_EQ(start.height, 56);
    EXPECT_LE(508 + start.height, 567) << "the start bubble reaches into the button grounds";
    int seams = 0;
    for (int x = 0; x < start.width; ++x)
        for (const int y : {0, start.height - 1})
            seams += samePixel(start.at(x, y), bubble.at(18 + x, 70 + y)) ? 0 : 1;
    EXPECT_EQ(seams, 0) << "the start bubble's edge differs from the bubble's inside";
}

struct Bound {
    const char* name;
    int x, w, h; // drawn at (x, 570); the bubble's button ground ends at x 266
};

constexpr Bound buttons[] = {
    {"yes", 116, 31, 17},    {"no", 194, 36, 18},    {"continue", 78, 188, 16},
    {"resume", 84, 182, 16}, {"start", 94, 172, 16},
};

TEST(ImpArt, BubbleButtonsStayInsideTheirGroundsAndShowTheirWords) {
    for (const Bound& b : buttons)
        for (const char* state : {"_n", "_h"}) {
            const std::string path = std::string("data\\chortle\\bubbles\\") + b.name + state + ".png";
            const Bitmap& word = drawing(path);
            EXPECT_TRUE(word.width > 0 && word.width <= b.w && word.height <= b.h)
                << path << " is " << word.width << "x" << word.height;
            EXPECT_LE(b.x + word.width, 266) << path;
            int ink = 0, leftColumns = 0;
            for (int y = 0; y < word.height; ++y)
                for (int x = 0; x < word.width; ++x) {
                    ink += word.at(x, y)[3] > 128 ? 1 : 0;
                    leftColumns += x < 2 && word.at(x, y)[3] > 0 ? 1 : 0;
                }
            EXPECT_GT(ink, 20) << path << " shows no word";
            if (std::string(b.name) == "no") {
                EXPECT_EQ(leftColumns, 0) << path << ": its first two columns lie outside its ground";
            }
        }
}

struct Sheet {
    const char* colour;
    const char* mask;
    int frames, frameW, frameH;
};

constexpr Sheet mazeSheets[] = {
    {"input\\bonus\\chortle_bonus.jp2", "input\\bonus\\chortle_bonus_a.jp2", 12, 40, 50},
    {"input\\bonus\\ghost.jp2", "input\\bonus\\ghost_a.jp2", 8, 28, 30},
    {"input\\arrows\\dir_0.jp2", "input\\arrows\\dir_0_a.jp2", 1, 33, 33},
    {"input\\arrows\\dir_1.jp2", "input\\arrows\\dir_1_a.jp2", 1, 33, 33},
    {"input\\arrows\\dir_2.jp2", "input\\arrows\\dir_2_a.jp2", 1, 33, 33},
    {"input\\arrows\\dir_3.jp2", "input\\arrows\\dir_3_a.jp2", 1, 33, 33},
};

// Each frame is a figure on nothing: mostly opaque ink inside, see-through at the frame's corners.
TEST(MazeArt, EveryFrameOfTheMazeSpritesHoldsAFigureCutOutByItsMask) {
    for (const Sheet& s : mazeSheets) {
        const Bitmap& colour = drawing(s.colour);
        const Bitmap& mask = drawing(s.mask);
        ASSERT_TRUE(colour.width == s.frames * s.frameW && colour.height == s.frameH) << s.colour;
        ASSERT_TRUE(mask.width == colour.width && mask.height == colour.height) << s.mask;
        for (int f = 0; f < s.frames; ++f) {
            int solid = 0;
            for (int y = 0; y < s.frameH; ++y)
                for (int x = f * s.frameW; x < (f + 1) * s.frameW; ++x)
                    solid += mask.at(x, y)[0] > 128 ? 1 : 0;
            EXPECT_GT(solid, s.frameW * s.frameH / 8) << s.colour << " frame " << f << " is nearly empty";
            const int left = f * s.frameW, right = left + s.frameW - 1;
            for (const auto& [x, y] :
                 {std::pair{left, 0}, {right, 0}, {left, s.frameH - 1}, {right, s.frameH - 1}})
                EXPECT_EQ(mask.at(x, y)[0], 0) << s.colour << " frame " << f << " shows at its corner";
        }
    }
}

// Walking frames move; a frame that repeats its neighbour would make the figure slide.
TEST(MazeArt, WalkingFramesDifferFromTheStandingFrameOfTheirHeading) {
    const Bitmap& sheet = drawing("input\\bonus\\chortle_bonus.jp2");
    ASSERT_EQ(sheet.width, 480);
    for (int heading = 0; heading < 4; ++heading)
        for (int step = 1; step <= 2; ++step) {
            int changed = 0;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 40; ++x)
                    changed +=
                        samePixel(sheet.at(heading * 120 + x, y), sheet.at(heading * 120 + step * 40 + x, y))
                            ? 0
                            : 1;
            EXPECT_GT(changed, 30) << "heading " << heading << " step " << step;
        }
}

TEST(MazeArt, DiamondsGrowOnOneCanvasWithinTheTakenCellsRectangle) {
    const Bitmap& whole = drawing("data\\comp\\bonus_3.png");
    EXPECT_LE(whole.height, 25) << "pile rows are 25 px apart";
    int previous = 0;
    for (const char* path :
         {"data\\comp\\bonus_1.png", "data\\comp\\bonus_2.png", "data\\comp\\bonus_3.png"}) {
        const Bitmap& gem = drawing(path);
        ASSERT_TRUE(gem.width == whole.width && gem.height == whole.height) << path;
        int ink = 0;
        for (int y = 0; y < gem.height; ++y)
            for (int x = 0; x < gem.width; ++x)
                ink += gem.at(x, y)[3] > 128 ? 1 : 0;
        EXPECT_GT(ink, previous) << path << " does not grow";
        previous = ink;
    }
}

} // namespace
