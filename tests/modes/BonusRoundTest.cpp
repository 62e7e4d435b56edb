#include "app/App.h"
#include "app/CurrentRank.h"
#include "app/PendingNotice.h"
#include "app/SettingsStore.h"
#include "app/SharedGameImages.h"
#include "board/GgSandObj.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/Blit.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "imp/GgChortleObj.h"
#include "modes/GgBonus.h"
#include "modes/ResultArt.h"
#include "rules/Progression.h"
#include "rules/Ranks.h"
#include "rules/Settings.h"
#include "tests/board/WidgetFixture.h"
#include "tests/ui/DialogTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float FrameSeconds = 0.02f;
constexpr Point StartButtonPoint = {396, 486};
constexpr Point EndButtonPoint = {396, 486};
// Far from every figure: the ghosts held there never touch the imp.
constexpr MazePixel Aside = {-1000, -1000};

// The imp's directions: 0 row - 1, 1 column - 1, 2 row + 1, 3 column + 1, on screen up-left, up-right,
// down-right and down-left of him.
constexpr int PointerReach = 60;
constexpr int Toward[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// The game's pictures, fonts and voices: the round runs in the game folder.
struct GameFolder {
    GameFolder() { entered = getcwd(start, sizeof start) && chdir(GG_GAME_DIR) == 0; }
    ~GameFolder() {
        if (entered && chdir(start) != 0)
            std::abort();
    }
    char start[4096] = {};
    bool entered = false;
};

// The first step of a shortest way along the paths to a cell with a diamond; -1 when none is left.
int stepTowardDiamond(const MazeCells& maze, const MazeCell from) {
    std::map<int, int> firstStep; // cell index -> the first direction taken to reach it
    std::deque<MazeCell> queue{from};
    firstStep[from.row * 10 + from.col] = -1;
    while (!queue.empty()) {
        const MazeCell cell = queue.front();
        queue.pop_front();
        const int first = firstStep[cell.row * 10 + cell.col];
        if (first >= 0 && (mazeCell(maze, cell.row, cell.col) & MazeDiamond))
            return first;
        for (int d = 0; d < 4; ++d) {
            const MazeCell next = impNeighbour(cell, d);
            if (!isPathCell(maze, next) || firstStep.contains(next.row * 10 + next.col))
                continue;
            firstStep[next.row * 10 + next.col] = first >= 0 ? first : d;
            queue.push_back(next);
        }
    }
    return -1;
}

class BonusRound : public testing::Test {
  public:
    // The ways play is made to end.
    void timeOut() {
        pointAtImp();
        bonus->sandGlass()->setRate(50.0f);
    }

    void catchTheImp() {
        pointAtImp();
        bonus->round.ghostA.position = bonus->round.imp.position;
    }

    void clearAtOnce() {
        pointAtImp();
        bonus->round.collected = bonus->round.pathCells;
    }

  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.entered);
        ASSERT_NE(display.screen, nullptr);
        mousePosition = {};
        app.settings().profiles.assign(1, makeProfile("Player", true, false));
        app.settings().currentProfile = 0;
        // The first round's hints have been read, but where a test shows them.
        profile().tipFlags |= TipBonusHints;
        seedGameRand(1);
    }
    void TearDown() override {
        if (bonus)
            bonus->modalFrame.reset();
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
    }

    Profile& profile() { return app.settings().profiles[0]; }

    void build(const int layout, const int32_t levelStartScore) {
        leftFor.clear();
        GameRoutes routes{[this](ScreenHost& owner, const NextScreen next) -> std::unique_ptr<AppState> {
                              leftFor.push_back(next);
                              bonus = nullptr;
                              return std::make_unique<dialogtest::HostScreen>(owner);
                          },
                          buildStoryGameDialog};
        ASSERT_TRUE(app.changeScreen(
            [&](ScreenHost& owner) {
                auto built = buildBonusRound(owner, layout, levelStartScore, routes);
                bonus = built.get();
                return built;
            },
            SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
        ASSERT_NE(bonus, nullptr);
    }

    void frame(const float timeStep = FrameSeconds) {
        app.update(timeStep);
        app.draw();
    }

    bool runUntil(const BonusPhase phase, const int limit = 3000) {
        for (int i = 0; i < limit && bonus; ++i) {
            if (bonus->phase == phase)
                return true;
            frame();
        }
        return bonus && bonus->phase == phase;
    }

    void send(const EventType type, const Point at) {
        mousePosition = at;
        Event event = pointerEvent(type);
        if (type == MouseMotion)
            event.motion = {static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y)};
        EXPECT_TRUE(app.handleEvent(event));
    }

    void click(const Point at) {
        send(MouseMotion, at);
        send(MouseButtonDown, at);
        send(MouseButtonUp, at);
    }

    // The pointer on the imp's centre: he stays where he is.
    void pointAtImp() {
        const MazePixel at = bonus->round.imp.position;
        send(MouseMotion, {at.x + 20 - 16, at.y + 25 - 16});
    }

    // From the start button to the first frame of play, the ghosts held out of the way when asked.
    void playFromTheStart(const bool holdGhosts) {
        ASSERT_TRUE(runUntil(BonusPhase::StartButton));
        click(StartButtonPoint);
        if (holdGhosts)
            for (MazeGhostState* ghost : {&bonus->round.ghostA, &bonus->round.ghostB}) {
                ghost->startDelay = 1.0e9f;
                ghost->position = ghost->previous = Aside;
            }
        ASSERT_TRUE(runUntil(BonusPhase::ImpFlash));
        pointAtImp();
        ASSERT_TRUE(runUntil(BonusPhase::Play));
    }

    // Steers the imp, by the pointer alone, to the nearest diamond each time he stands, until play ends.
    void collectEveryDiamond() {
        for (int i = 0; i < 20000 && bonus && bonus->phase == BonusPhase::Play; ++i) {
            const MazeImpState& imp = bonus->round.imp;
            if (!imp.walking) {
                const int d = stepTowardDiamond(bonus->round.maze, imp.cell);
                const int cx = imp.position.x + 20, cy = imp.position.y + 25;
                if (d >= 0)
                    send(MouseMotion,
                         {cx + Toward[d][0] * PointerReach - 16, cy + Toward[d][1] * PointerReach - 16});
                else
                    pointAtImp();
            }
            frame();
        }
    }

    // Until the end buttons take a click.
    void waitForEndButtons(const BonusPhase phase) {
        ASSERT_TRUE(runUntil(phase, 4000));
        for (int i = 0; i < 200 && bonus->endState != EndState::ButtonsShown; ++i)
            frame();
        ASSERT_EQ(bonus->endState, EndState::ButtonsShown);
    }

    void pressEndButton() {
        send(MouseMotion, EndButtonPoint);
        send(MouseButtonDown, EndButtonPoint);
        frame();
        send(MouseButtonUp, EndButtonPoint);
        for (int i = 0; i < 5 && bonus; ++i)
            frame();
    }

    int32_t savedScore() {
        SettingsStore disk;
        disk.load();
        return disk.record().profiles.empty() ? -1 : disk.record().profiles[0].score;
    }

    GameFolder folder;
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    GgBonus* bonus = nullptr;
    std::vector<NextScreen> leftFor;
};

TEST_F(BonusRound, OnlyTheSevenLayoutsMakeARound) {
    for (const int layout : {0, -1, 8, 666})
        EXPECT_EQ(buildBonusRound(app, layout, 0, {}), nullptr) << layout;
    struct Case {
        int layout, toGo;
    };
    for (const Case test : {Case{1, 47}, Case{4, 67}, Case{6, 69}, Case{7, 67}}) {
        build(test.layout, 0);
        EXPECT_EQ(bonus->layout, test.layout);
        EXPECT_EQ(diamondsToGo(bonus->round), test.toGo) << test.layout;
        EXPECT_EQ(bonus->phase, BonusPhase::Intro);
    }
}

TEST_F(BonusRound, TheStartButtonStartsTheRoundWhereverItIsLetGo) {
    struct Case {
        const char* name;
        Point press, release;
        bool starts;
    };
    const Case cases[] = {
        {"pressed and let go on it", StartButtonPoint, StartButtonPoint, true},
        {"pressed on it, let go elsewhere", StartButtonPoint, {100, 100}, true},
        {"pressed elsewhere", {100, 100}, StartButtonPoint, false},
        {"pressed just beside it", {334, 486}, {334, 486}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        build(1, 0);
        ASSERT_TRUE(runUntil(BonusPhase::StartButton));
        send(MouseMotion, test.press);
        send(MouseButtonDown, test.press);
        frame();
        send(MouseMotion, test.release);
        send(MouseButtonUp, test.release);
        frame();
        frame();
        EXPECT_EQ(bonus->phase == BonusPhase::Reveal, test.starts);
        EXPECT_EQ(bonus->phase == BonusPhase::StartButton, !test.starts);
    }
}

// The intro's panel and buttons reach beyond the maze's cells; once the maze has shown, the game's
// background stands there again, on the screen and in the scene.
TEST_F(BonusRound, TheIntroLeavesNothingBesideTheMaze) {
    const Point beside[] = {{305, 89}, {500, 89}, {316, 500}, {484, 500}, {352, 550}, {446, 556}};
    app.sharedGameImages().gameScreen = std::make_unique<Image>("data//gamescreen.bmp");
    const Surface* const background = app.sharedGameImages().gameScreen->surface;
    ASSERT_NE(background, nullptr);
    build(1, 0);
    ASSERT_TRUE(runUntil(BonusPhase::StartButton));
    click(StartButtonPoint);
    ASSERT_TRUE(runUntil(BonusPhase::DiamondSeeds));
    frame();
    for (const Point at : beside) {
        EXPECT_EQ(pixelOf(*display.screen, at.x, at.y), pixelOf(*background, at.x, at.y))
            << "on the screen at " << at.x << "," << at.y;
        EXPECT_EQ(pixelOf(*bonus->scene->surface, at.x, at.y), pixelOf(*background, at.x, at.y))
            << "in the scene at " << at.x << "," << at.y;
    }
}

// The results of each way play ends: only a cleared maze earns the clear bonus and a time bonus.
TEST_F(BonusRound, ResultsByTheWayPlayEnded) {
    struct Case {
        const char* name;
        void (BonusRound::*end)();
        MazeEnd reason;
        bool clearBonus, timeBonus;
    };
    const Case cases[] = {
        {"the glass runs out", &BonusRound::timeOut, MazeEnd::TimeOut, false, false},
        {"a ghost catches the imp at once", &BonusRound::catchTheImp, MazeEnd::Caught, false, false},
        {"every diamond taken", &BonusRound::clearAtOnce, MazeEnd::Cleared, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        profile().score = 5000;
        build(2, 5000);
        playFromTheStart(false);
        (this->*test.end)();
        ASSERT_TRUE(runUntil(BonusPhase::EndFlash));
        EXPECT_EQ(bonus->round.end, test.reason);
        EXPECT_EQ(bonus->sandGlass()->rate, 0.0f);
        waitForEndButtons(BonusPhase::ContinueButton);
        const MazeResults& results = bonus->results;
        EXPECT_EQ(results.diamonds, test.clearBonus ? bonus->round.pathCells - 1 : 0);
        EXPECT_EQ(results.clearBonus, test.clearBonus ? 1000 : 0);
        if (test.timeBonus) {
            EXPECT_GT(results.timeBonus, 900);
            EXPECT_EQ(results.timeBonus % 10, 0);
        } else {
            EXPECT_EQ(results.timeBonus, 0);
        }
        EXPECT_EQ(bonus->countedBonus, results.timeBonus);
        // No diamond was taken: the level score holds the counted time bonus alone.
        EXPECT_EQ(results.levelScore, results.timeBonus);
        EXPECT_EQ(bonus->shownScore(), 5000 + results.clearBonus + results.timeBonus);
        EXPECT_EQ(profile().mazesCleared[1], test.reason == MazeEnd::Cleared ? 1 : 0);
        profile().mazesCleared[1] = 0;
    }
}

// The rows as they stand in the picture once counted: the level score only 10 a diamond, the bonus
// after it, and the rank lines.
TEST_F(BonusRound, AWholeRoundPlayedByThePointerCountsItsRowsIntoTheScore) {
    build(1, 0);
    bonus->round.settings.sandRate = 0.002f;
    playFromTheStart(true);
    collectEveryDiamond();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->round.end, MazeEnd::Cleared);
    ASSERT_TRUE(runUntil(BonusPhase::PanelIn));
    const Surface& scene = *bonus->scene->surface;
    const std::unique_ptr<Image> clean = std::make_unique<Image>(800, 600, false);
    blitAt(*bonus->scene->surface, *clean->surface, 0, 0);
    waitForEndButtons(BonusPhase::ContinueButton);

    const MazeResults& results = bonus->results;
    EXPECT_EQ(results.diamonds, 47);
    EXPECT_EQ(results.clearBonus, 1000);
    const int32_t percent = bonus->sandGlass()->progressPercent;
    EXPECT_EQ(results.timeBonus, (100 - percent) * 10);
    EXPECT_GT(results.timeBonus, 0);
    EXPECT_EQ(bonus->shownScore(), 470 + 1000 + results.timeBonus);

    struct Row {
        const char* label;
        int y;
        int32_t value;
    };
    const Row rows[] = {{"Diamonds Collected: ", 235, 47},
                        {"Level Score:", 265, 470},
                        {"Clear Bonus:", 295, 1000},
                        {"Time Bonus:", 325, results.timeBonus}};
    const Font& font = *bonus->scoreFont;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string value = std::to_string(row.value);
        font.drawText(*clean->surface, 220, row.y, row.label);
        font.drawText(*clean->surface, 580 - 15 * static_cast<int>(value.size()), row.y, value.c_str());
        // In the picture, and on the screen as the picture holds it, not as its last fading frame.
        int differing = 0, unshown = 0;
        for (int y = row.y; y < row.y + font.height; ++y)
            for (int x = 200; x < 600; ++x) {
                differing += pixelOf(scene, x, y) != pixelOf(*clean->surface, x, y);
                unshown += pixelOf(scene, x, y) != pixelOf(*screenSurface(), x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(unshown, 0);
    }

    const int32_t shown = bonus->shownScore();
    pressEndButton();
    EXPECT_EQ(leftFor, std::vector<NextScreen>{NextScreen::JourneyMap});
    EXPECT_EQ(profile().score, shown);
    EXPECT_EQ(savedScore(), shown);
    EXPECT_EQ(profile().mazesCleared[0], 1);
}

// The test compares with the score the level that offered the round started from, not the stored one.
TEST_F(BonusRound, PromotedWhenTheScoreHasRisenARankSinceTheLevelStarted) {
    struct Case {
        const char* name;
        int32_t stored, levelStart;
        bool clear, promoted;
    };
    const Case cases[] = {
        {"the round crosses the threshold", 2400, 2400, true, true},
        {"the level crossed it and stored it", 2600, 2000, false, true},
        {"both above it", 2600, 2550, false, false},
        {"the round falls short", 0, 0, true, false},
        {"at the top rank", TopRankScore, TopRankScore, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        profile().score = test.stored;
        build(3, test.levelStart);
        playFromTheStart(false);
        if (test.clear)
            clearAtOnce();
        else
            timeOut();
        waitForEndButtons(test.promoted ? BonusPhase::PromotionButton : BonusPhase::ContinueButton);
        EXPECT_EQ(bonus->promoted, test.promoted);
        EXPECT_EQ(bonus->endButtonType, test.promoted ? EndButtonType::Promotion : EndButtonType::Continue);
    }
}

// The promotion button stores the score and starts the ceremony; a click during it shows its end; the
// next one leaves, storing again.
TEST_F(BonusRound, ThePromotionStoresTheScoreAndTheCeremonyEndsAtAClick) {
    profile().score = 2400;
    build(3, 2400);
    playFromTheStart(false);
    clearAtOnce();
    waitForEndButtons(BonusPhase::PromotionButton);
    const int32_t shown = bonus->shownScore();
    pressEndButton();
    EXPECT_EQ(profile().score, shown);
    EXPECT_EQ(savedScore(), shown);
    EXPECT_EQ(bonus->endButtonType, EndButtonType::Continue);
    std::vector<BonusPhase> seen;
    for (int i = 0; i < 400 && bonus->phase != BonusPhase::MirrorChange; ++i) {
        if (seen.empty() || seen.back() != bonus->phase)
            seen.push_back(bonus->phase);
        frame();
    }
    const std::vector<BonusPhase> ceremony = {BonusPhase::PanelsOut, BonusPhase::CeremonyIn,
                                              BonusPhase::NewRankHeading, BonusPhase::NewRankTitle};
    EXPECT_EQ(seen, ceremony);
    pressEndButton();
    EXPECT_EQ(bonus->phase, BonusPhase::CeremonyDone);
    EXPECT_TRUE(leftFor.empty());
    profile().score = 0;
    pressEndButton();
    EXPECT_EQ(leftFor, std::vector<NextScreen>{NextScreen::JourneyMap});
    EXPECT_EQ(profile().score, shown);
}

// A fourth level that crossed a threshold has stored its score before the round: the old rank's mirror
// still shows the rank the level started from, its face and its emblem.
TEST_F(BonusRound, TheOldMirrorShowsTheRankTheLevelStartedFrom) {
    const int32_t startRank = rankIndexForScore(24000), storedRank = rankIndexForScore(25500);
    ASSERT_NE(rankPortraitPath(startRank), rankPortraitPath(storedRank));
    profile().score = 25500;
    build(3, 24000);
    playFromTheStart(false);
    timeOut();
    waitForEndButtons(BonusPhase::PromotionButton);
    pressEndButton();
    ASSERT_TRUE(runUntil(BonusPhase::NewRankHeading, 1000));
    const LevelChoice choice;
    const auto mirrorFor = [&](const int32_t rank) {
        ResultArt art(app, choice);
        art.loadPromotionPictures(rank);
        auto picture = std::make_unique<Image>(800, 600, false);
        art.drawCeremony(*picture->surface, 255, false);
        return std::make_pair(std::move(picture), art.mirrorRect());
    };
    const auto differingFrom = [&](const std::pair<std::unique_ptr<Image>, Rect>& expected) {
        int differing = 0;
        const Rect& area = expected.second;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                differing += pixelOf(*bonus->scene->surface, x, y) != pixelOf(*expected.first->surface, x, y);
        return differing;
    };
    EXPECT_EQ(differingFrom(mirrorFor(startRank)), 0);
    EXPECT_GT(differingFrom(mirrorFor(storedRank)), 0);
}

// Run to its end, the ceremony leaves on the screen what it left in the picture: the new face and the
// trumpets at rest.
TEST_F(BonusRound, TheCeremonysLastPictureStandsOnTheScreen) {
    profile().score = 19500;
    build(3, 19500);
    playFromTheStart(false);
    clearAtOnce();
    waitForEndButtons(BonusPhase::PromotionButton);
    pressEndButton();
    ASSERT_TRUE(runUntil(BonusPhase::CeremonyDone, 1000));
    frame();
    const Surface& scene = *bonus->scene->surface;
    // The mirror and the trumpets, beside the score, which only the screen shows.
    const Rect areas[] = {{159, 88, 356, 312}, {515, 130, 115, 270}};
    int differing = 0;
    for (const Rect& area : areas)
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                differing += pixelOf(scene, x, y) != pixelOf(*screenSurface(), x, y);
    EXPECT_EQ(differing, 0);
}

// During play the button bar and the keys open the game's own dialogs, and play waits while one is open.
TEST_F(BonusRound, TheButtonBarAndEscOpenTheGamesDialogsDuringPlay) {
    struct Case {
        const char* name;
        bool (*isExpected)(const ModalFrame*);
        Point click;
        uint8_t key;
    };
    const Case cases[] = {
        {"the menu button",
         [](const ModalFrame* f) { return dynamic_cast<const GgFrameMenu*>(f) != nullptr; },
         {519, 27},
         0},
        {"the rules button",
         [](const ModalFrame* f) { return dynamic_cast<const GgFrameHelp*>(f) != nullptr; },
         {654, 27},
         0},
        {"Esc",
         [](const ModalFrame* f) { return dynamic_cast<const GgFrameExitConfirm*>(f) != nullptr; },
         {},
         0x1b},
        {"Space",
         [](const ModalFrame* f) { return dynamic_cast<const GgFrameMenu*>(f) != nullptr; },
         {},
         ' '},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        build(1, 0);
        playFromTheStart(false);
        if (test.key)
            EXPECT_TRUE(app.handleEvent(keyEvent(test.key)));
        else
            click(test.click);
        ASSERT_NE(bonus->modalFrame, nullptr);
        EXPECT_TRUE(test.isExpected(bonus->modalFrame.get()));
        const MazeGhostState ghost = bonus->round.ghostB;
        for (int i = 0; i < 20; ++i)
            frame();
        EXPECT_EQ(bonus->round.ghostB.position, ghost.position);
        bonus->modalFrame.reset();
    }
}

// Leaving through the game's own question stores nothing of the round.
TEST_F(BonusRound, TheLeaveConfirmationStoresNoScore) {
    profile().score = 3000;
    build(1, 3000);
    playFromTheStart(false);
    clearAtOnce();
    ASSERT_TRUE(runUntil(BonusPhase::TimeBonusRow, 4000));
    EXPECT_EQ(bonus->shownScore(), 4000);
    EXPECT_TRUE(app.handleEvent(keyEvent(0x1b)));
    auto* const confirm = dynamic_cast<GgFrame*>(bonus->modalFrame.get());
    ASSERT_NE(confirm, nullptr);
    for (int i = 0; i < 20 && confirm->frameState() != FrameOpen; ++i)
        frame(0.05f);
    const GgControl* const yes = confirm->findControl(GgFrameExitConfirm::YesId);
    ASSERT_NE(yes, nullptr);
    click({yes->x + yes->w / 2, yes->y + yes->h / 2});
    for (int i = 0; i < 60 && bonus; ++i)
        frame(0.05f);
    EXPECT_EQ(leftFor, std::vector<NextScreen>{NextScreen::JourneyMap});
    EXPECT_EQ(profile().score, 3000);
    EXPECT_EQ(savedScore(), 3000);
    // The cleared maze was marked when the sweep ended and stays.
    EXPECT_EQ(profile().mazesCleared[0], 1);
}

TEST_F(BonusRound, TheSixthClearedLayoutEarnsTheChampionsNotice) {
    struct Case {
        const char* name;
        uint8_t clearedBefore; // bit layout - 1
        int layout;
        uint8_t trophy;
        bool notice;
    };
    const Case cases[] = {
        {"layouts 1 to 5 before, then 6", 0x1f, 6, 0, true},
        {"layouts 1 to 4 and 6 before, then 5", 0x2f, 5, 0, true},
        {"layouts 1 to 5 before, then the seventh", 0x1f, 7, 0, false},
        {"the trophy already won", 0x1f, 6, 1, false},
        {"layouts 1 to 4 before, then 6", 0x0f, 6, 0, false},
        {"all six before, one again", 0x3f, 1, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (int i = 0; i < MazeTypeCount; ++i)
            profile().mazesCleared[i] = (test.clearedBefore >> i) & 1;
        profile().trophies[BonusChampionTrophy] = test.trophy;
        app.pendingNotices().clear();
        build(test.layout, 0);
        playFromTheStart(false);
        clearAtOnce();
        ASSERT_TRUE(runUntil(BonusPhase::PanelIn, 4000));
        EXPECT_EQ(profile().mazesCleared[test.layout - 1], 1);
        ASSERT_EQ(app.pendingNotices().size(), test.notice ? 1U : 0U);
        if (test.notice) {
            EXPECT_EQ(app.pendingNotices().front()->kind, NoticeKind::TrophyEarned);
            EXPECT_EQ(app.pendingNotices().front()->trophyIndex, BonusChampionTrophy);
        }
    }
    app.pendingNotices().clear();
}

// The first round's three pages: the first shows once and the pages turn at their buttons; the round
// then goes on, and the next round shows none.
TEST_F(BonusRound, TheFirstRoundsHintPagesShowOnceEach) {
    profile().tipFlags = TipFlagsCreated;
    build(1, 0);
    ASSERT_TRUE(runUntil(BonusPhase::StartButton));
    click(StartButtonPoint);
    ASSERT_TRUE(runUntil(BonusPhase::ImpWaits));
    GgChortleObj* const helper = bonus->imp();
    for (int i = 0; i < 400 && helper->currentPage != 120; ++i)
        frame();
    ASSERT_EQ(helper->currentPage, 120);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(bonus->hintPagesShown, 1);
    EXPECT_EQ(helper->currentPage, 120);
    // Shown once, the page leaves the hint timer running instead of setting it again every frame.
    EXPECT_GT(bonus->hintTimer, 0.0f);
    EXPECT_LT(bonus->hintTimer, 1.5f);
    EXPECT_EQ(bonus->phase, BonusPhase::ImpWaits);
    for (const int page : {121, 122}) {
        helper->onBubbleContinue();
        frame();
        EXPECT_EQ(helper->currentPage, page);
        EXPECT_EQ(profile().tipFlags & TipBonusHints, 0);
    }
    helper->onBubbleContinue();
    EXPECT_NE(profile().tipFlags & TipBonusHints, 0);
    EXPECT_FALSE(bonus->firstRound);
    ASSERT_TRUE(runUntil(BonusPhase::Play));

    build(1, 0);
    EXPECT_FALSE(bonus->firstRound);
    ASSERT_TRUE(runUntil(BonusPhase::StartButton));
    click(StartButtonPoint);
    ASSERT_TRUE(runUntil(BonusPhase::Play));
    EXPECT_EQ(bonus->hintPagesShown, 0);
}

} // namespace
