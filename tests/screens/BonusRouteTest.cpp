// The way into the bonus round and out of it, through the successors the game's entry hands the screens.
#include "../app/TestClockFromTheStart.h"
#include "ScreenTestKit.h"
#include "app/App.h"
#include "engine/Window.h"
#include "main/GameFrontEnd.h"
#include "modes/GgBonus.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"
#include "screens/GgNavScreen.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

namespace {

class BonusRoute : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        app.settings().profiles.assign(1, profileAt(1, 4, 1));
        app.settings().currentProfile = 0;
    }
    void TearDown() override {
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
    }

    GgSingle* playStoryLevel(const int stage, const int32_t storedScore) {
        Profile& profile = app.settings().profiles[0];
        profile.stage = static_cast<uint8_t>(stage);
        profile.level = 4;
        profile.score = storedScore;
        LevelChoice choice;
        choice.stage = static_cast<uint8_t>(stage);
        choice.level = 4;
        GgSingle* level = nullptr;
        EXPECT_TRUE(app.changeScreen([&](ScreenHost& owner) {
            auto built = std::make_unique<GgSingle>(owner, choice, front.gameRoutes());
            level = built.get();
            return built;
        }));
        return level;
    }

    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    GameFrontEnd front;
    App app{&display};
};

// The bonus offer of a won fourth level leads into the maze of its stage, with the level's start score
// for the promotion's test; the round leaves for the journey map.
TEST_F(BonusRoute, AStoryLevelsBonusOfferLeadsIntoItsStagesMazeAndTheRoundToTheMap) {
    for (int stage = 1; stage <= StageCount; ++stage) {
        SCOPED_TRACE(stage);
        GgSingle* const level = playStoryLevel(stage, 1000 * stage);
        ASSERT_NE(level, nullptr);
        const int32_t startScore = level->startScore;
        level->next = NextScreen::BonusRound;
        level->leave = 1;
        app.update(0.02f);
        auto* const round = dynamic_cast<GgBonus*>(app.currentScreen());
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(round->layout, stage);
        EXPECT_EQ(round->levelStartScore, startScore);
        EXPECT_EQ(round->shownScore(), 1000 * stage);
        round->leave = 1;
        app.update(0.02f);
        EXPECT_NE(dynamic_cast<GgNavScreen*>(app.currentScreen()), nullptr);
    }
}

// Only a story level offers the round: from any other screen the way leads nowhere and the screen stays.
TEST_F(BonusRoute, WithoutAStoryLevelNoRoundIsBuilt) {
    EXPECT_EQ(front.buildScreenAfterGame(app, NextScreen::BonusRound), nullptr);
    EXPECT_EQ(bonusRoundAfterStoryLevel(app, front.gameRoutes()), nullptr);
}

} // namespace
