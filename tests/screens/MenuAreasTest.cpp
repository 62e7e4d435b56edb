/*
 * Checks the main menu's three lookups with plain numbers, with no window or App: which button a
 * point hovers and presses, where sparkles are born, and where Story leads. Each test walks a
 * table of cases and compares every row with the function's answer. The points sit on both sides
 * of the buttons' edges, so a bound moved by one pixel shows up. The story cases vary difficulty,
 * highest song heard and stage together, since the route depends on all three.
 */
#include "screens/MenuAreas.h"
#include "rules/Profile.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuAreas, PointerFindsTheButtonItHoversAndTheOneItPresses) {
    struct Case {
        int x, y;
        // Hover and press are separate because Exit lights up from further left than it acts: x 64
        // gives Exit and None, x 65 gives Exit for both.
        MenuArea hover, press;
    };
    const Case cases[] = {
        {45, 185, MenuArea::Story, MenuArea::Story},
        {306, 234, MenuArea::Story, MenuArea::Story},
        {44, 200, MenuArea::None, MenuArea::None}, // bounds are exclusive
        {307, 200, MenuArea::None, MenuArea::None},
        {200, 235, MenuArea::None, MenuArea::None},
        {100, 270, MenuArea::Duel, MenuArea::Duel},
        {100, 350, MenuArea::Options, MenuArea::Options},
        {50, 420, MenuArea::Exit, MenuArea::None}, // the lit left end of Exit does nothing
        {64, 420, MenuArea::Exit, MenuArea::None},
        {65, 420, MenuArea::Exit, MenuArea::Exit},
        {700, 60, MenuArea::Profiles, MenuArea::Profiles},
        {400, 1, MenuArea::Profiles, MenuArea::Profiles}, // the top strip
        {799, 31, MenuArea::Profiles, MenuArea::Profiles},
        {400, 32, MenuArea::None, MenuArea::None},
        {0, 10, MenuArea::None, MenuArea::None},
        {700, 110, MenuArea::Credits, MenuArea::Credits},
        {700, 126, MenuArea::None, MenuArea::None},
        {500, 300, MenuArea::None, MenuArea::None},
    };
    for (const Case& c : cases) {
        // Names the point in a failure, since rows share the same two checks.
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        EXPECT_EQ(hoveredMenuArea(c.x, c.y), c.hover);
        EXPECT_EQ(pressedMenuArea(c.x, c.y), c.press);
    }
}

TEST(MenuAreas, SparklesAreBornOnTheHoveredButtonElseAroundThePointer) {
    struct Case {
        MenuArea hovered;
        int x, y, w, h;
    };
    // Over a button the box is fixed and the pointer at 500, 300 plays no part. Over none it
    // starts 5 pixels left of and above the pointer, at 495, 295, and is 30 by 40.
    const Case cases[] = {
        {MenuArea::Story, 65, 189, 212, 36},        {MenuArea::Duel, 65, 263, 212, 36},
        {MenuArea::Options, 65, 337, 212, 36},      {MenuArea::Exit, 65, 411, 212, 36},
        {MenuArea::Profiles, 667, 54, 88, 20},      {MenuArea::Credits, 667, 101, 88, 22},
        {MenuArea::None, 500 - 5, 300 - 5, 30, 40},
    };
    for (const Case& c : cases) {
        const SparkleBox box = menuSparkleBox(c.hovered, 500, 300);
        EXPECT_EQ(box.x, c.x) << static_cast<int>(c.hovered);
        EXPECT_EQ(box.y, c.y) << static_cast<int>(c.hovered);
        EXPECT_EQ(box.w, c.w) << static_cast<int>(c.hovered);
        EXPECT_EQ(box.h, c.h) << static_cast<int>(c.hovered);
    }
}

TEST(MenuAreas, StoryPlaysEachStagesSongOnceAndTheClosingSongPastTheFirstDifficulty) {
    struct Case {
        int difficulty, highestCutScene, stage;
        Successor successor;
        int scene;
    };
    // On difficulty 1 the song due is stage - 1, played when it is above the highest heard: stage
    // 4 with song 2 heard gives scene 3, while stage 6 with song 5 heard goes to the map. From
    // difficulty 2 on, scene 6 is due until it has been heard, even when earlier songs were not.
    const Case cases[] = {
        {1, -1, 1, Successor::CutScene, 0}, // a new profile hears the opening song
        {1, 0, 1, Successor::JourneyMap, 0}, {1, 0, 2, Successor::CutScene, 1},
        {1, 2, 4, Successor::CutScene, 3},   {1, 5, 6, Successor::JourneyMap, 0},
        {2, -1, 1, Successor::CutScene, 6},  {3, 5, 6, Successor::CutScene, 6},
        {2, 6, 3, Successor::JourneyMap, 0}, {3, 6, 1, Successor::JourneyMap, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", song " << c.highestCutScene
                                        << ", stage " << c.stage);
        Profile profile = makeProfile("rowan", true, false);
        profile.difficulty = static_cast<uint8_t>(c.difficulty);
        profile.highestCutScene = c.highestCutScene;
        profile.stage = static_cast<uint8_t>(c.stage);
        const StoryRoute route = storyRoute(profile);
        EXPECT_EQ(route.successor, c.successor);
        // The cursor changes only on the way to a song; the map keeps the wand.
        EXPECT_EQ(route.swapCursors, c.successor == Successor::CutScene);
        // For the map the table's scene is a mere filler 0, so it is not compared.
        if (c.successor == Successor::CutScene) {
            EXPECT_EQ(route.scene, c.scene);
        }
    }
}

} // namespace
