// Where the game's front end leads into and out of a duel: the duel of a request, the Guardian's duel
// after the story level that offered it, and the set-up duel's return to the set-up.
#include "app/App.h"
#include "engine/Clock.h"
#include "engine/Window.h"
#include "main/GameFrontEnd.h"
#include "modes/GgDuel.h"
#include "modes/GgSingle.h"
#include "screens/GgDuelSetup.h"
#include "tests/screens/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds duels and set-ups through the real GameFrontEnd and inspects what comes back without
// showing it. Each test starts from one profile at stage 2, level 3, whose duel welcome is already
// marked as shown. The first test puts a story level on the App, alters its Guardian offer and
// asks for the screen that follows. The second sends a finished DuelConfig as a request, then asks
// for the screen that comes after a set-up duel.
class DuelRoutes : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        Profile profile = profileAt(2, 3, 1);
        profile.duelIntroShown = 1;
        app.settings().profiles.assign(1, profile);
        app.settings().currentProfile = 0;
    }
    void TearDown() override {
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
    }

    // Declared ahead of the display and the App, so the test clock runs before they are built and
    // the system clock returns only once they are destroyed.
    struct TestClock {
        TestClock() { useTestClock(1000, 25); }
        ~TestClock() { useSystemClock(); }
    } clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    GameFrontEnd game;
};

TEST_F(DuelRoutes, TheGuardiansDuelTakesTheStakeTheStoryLevelWasAnswered) {
    struct Case {
        uint8_t bigStake;
        int32_t reward, magic;
        AiLevel level;
    };
    constexpr Case cases[] = {{0, 50, 50, AiLevel::Adept}, {1, 200, 100, AiLevel::Master}};
    for (const Case& test : cases) {
        GgSingle* level = nullptr;
        ASSERT_TRUE(app.changeScreen([&](ScreenHost& host) -> std::unique_ptr<AppState> {
            LevelChoice choice;
            choice.stage = 2;
            choice.level = 3;
            choice.difficulty = 1;
            auto built = std::make_unique<GgSingle>(host, choice, game.gameRoutes());
            // The App takes ownership of the level, so this plain pointer is the way to reach it,
            // and it holds only while the level is shown.
            level = built.get();
            return built;
        }));
        // Set before the next screen is asked for: the duel's reward, magic and level all follow
        // from the offer on the level the App still shows.
        level->guardianOffer.guardianBigStake = test.bigStake;
        std::unique_ptr<AppState> after = game.buildScreenAfterGame(app, NextScreen::GuardianDuel);
        const auto* const duel = dynamic_cast<const GgDuel*>(after.get());
        ASSERT_NE(duel, nullptr);
        EXPECT_EQ(duel->reward, test.reward);
        EXPECT_EQ(duel->levels[BlackPlayer], test.level);
        EXPECT_EQ(duel->kinds[WhitePlayer], PlayerKind::Human);
        EXPECT_EQ(duel->kinds[BlackPlayer], PlayerKind::Computer);
        EXPECT_EQ(duel->duelConfig().whiteMagic, test.magic);
        EXPECT_EQ(duel->next, NextScreen::JourneyMap) << "the Guardian's duel ends on the map";
        ASSERT_NE(duel->routes.gameDialog, nullptr);
    }
}

TEST_F(DuelRoutes, ARequestedDuelIsBuiltAndASetUpDuelReturnsToTheSetUp) {
    DuelConfig config = guardianDuelConfig(false);
    // With no reward at stake this duel has to lead back to the set-up, where the Guardian's duel
    // above leads to the map.
    config.reward = 0;
    config.whiteKind = PlayerKind::Computer;
    config.whiteLevel = AiLevel::Master;
    std::unique_ptr<AppState> built = game.buildSuccessor(app, SuccessorRequest::duelOf(config));
    const auto* const duel = dynamic_cast<const GgDuel*>(built.get());
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->kinds[WhitePlayer], PlayerKind::Computer);
    EXPECT_EQ(duel->levels[WhitePlayer], AiLevel::Master);
    EXPECT_EQ(duel->next, NextScreen::DuelSetup);
    built.reset();
    std::unique_ptr<AppState> after = game.buildScreenAfterGame(app, NextScreen::DuelSetup);
    EXPECT_NE(dynamic_cast<const GgDuelSetup*>(after.get()), nullptr);
}

} // namespace
