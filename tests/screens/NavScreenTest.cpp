// The journey map on SDL's dummy drivers and the test clock: events through App::handleEvent, passes of
// App::update and App::draw, its successors and dialogs recorded instead of built.
#include "../app/TestClockFromTheStart.h"
#include "../ui/DialogTestKit.h"
#include "ScreenTestKit.h"
#include "app/App.h"
#include "dialogs/GgOptionsDialogs.h"
#include "engine/FadingText.h"
#include "engine/ImageLoaders.h"
#include "engine/Random.h"
#include "engine/Stream.h"
#include "engine/Window.h"
#include "main/GameFrontEnd.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"
#include "screens/GgNavScreen.h"
#include "screens/GgTutorial.h"
#include "ui/GgFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr uint8_t EscapeKey = 27;

// The arguments of one request for a dialog. The listener is kept only to compare its address with
// the map's.
struct OpenedDialog {
    NavDialog dialog;
    int32_t stage, difficulty;
    NavDialogListener* listener;
};

// Filled by the recorders below and shared by all tests, so SetUp clears them.
std::vector<SuccessorRequest> successors;
std::vector<OpenedDialog> dialogs;
// When false, requests are still recorded but answered with null, as when there is no screen to go
// to.
bool successorsBuildable = true;

std::unique_ptr<AppState> recordSuccessor(ScreenHost& host, const SuccessorRequest& request) {
    // Recorded before the refusal, so a test can tell a refused request from one never made.
    successors.push_back(request);
    if (!successorsBuildable)
        return nullptr;
    return std::make_unique<StandInScreen>(host);
}

// Hands back a real frame whatever was asked for, so the map has a dialog that holds it up and has
// to be closed; which one it was is known only from the record.
std::unique_ptr<GgFrame> recordDialog(ScreenHost& host, const NavDialog dialog, NavDialogListener& listener,
                                      const int32_t stage, const int32_t difficulty) {
    dialogs.push_back({dialog, stage, difficulty, &listener});
    return std::make_unique<GgFrame>(host, -1, 2, 3, "Notice");
}

// Records every hand-over and dialog instead of building them, or hands over to the game's own screens.
class RecordingFrontEnd : public FrontEnd {
  public:
    // Once standard is set, requests go straight to the game's own front end and successors stays
    // empty.
    std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const SuccessorRequest& request) override {
        return standard ? standard->buildSuccessor(host, request) : recordSuccessor(host, request);
    }
    std::unique_ptr<GgFrame> buildNavDialog(ScreenHost& host, const NavDialog dialog,
                                            NavDialogListener& listener, const int32_t stage,
                                            const int32_t difficulty) override {
        return recordDialog(host, dialog, listener, stage, difficulty);
    }
    std::unique_ptr<GgFrame> buildMenuDialog(ScreenHost&, MenuDialog) override { return nullptr; }

    // The game's own successors, once a test asks for them.
    std::unique_ptr<GameFrontEnd> standard;
};

// Top left corner of the icon when it stands on a path point: 10 pixels left of the point and 30
// above it. The index is not checked, so it has to be a valid point.
Point iconPlaceOf(const int point) {
    return {mapPathPoints[static_cast<size_t>(point)].x - 10,
            mapPathPoints[static_cast<size_t>(point)].y - 30};
}

// Puts the map into an App that starts with no screen. A test first sets where the profile stands,
// then calls open, then sends clicks and passes and reads the recorders.
class NavScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        seedGameRand(7);
        successors.clear();
        dialogs.clear();
        successorsBuildable = true;
        app.settings().muteImp = 0;
        // Replaces the whole list, so each test starts with this one profile at index 0.
        app.settings().profiles = {makeProfile("Rowan", true, false)};
        app.settings().currentProfile = 0;
        mousePosition = {};
    }
    // Looks the profile up each time, so it stays right after the list is replaced; it needs at
    // least one profile in it.
    Profile& player() { return app.settings().profiles[0]; }
    // The tests call this before open, so that the map is built for this place.
    void at(const int stage, const int level, const int difficulty) {
        player().stage = static_cast<uint8_t>(stage);
        player().level = static_cast<uint8_t>(level);
        player().difficulty = static_cast<uint8_t>(difficulty);
    }
    // Every notice this profile could be shown, given already.
    void noticesGiven() {
        // All flags are set in one go, then the icon's is taken back: set, it does not mean a
        // notice was given but that the icon has a step still to walk. Tests of the walk set it
        // again after this call.
        std::fill(std::begin(player().noticeFlags), std::end(player().noticeFlags), 1);
        player().noticeFlags[NoticeAdvanceMapIcon] = 0;
        // The mute question is kept in a field of its own, outside the flags.
        player().muteAsked = 1;
    }
    void open() {
        ASSERT_TRUE(app.changeScreen([this](ScreenHost& owner) {
            auto screen = std::make_unique<GgNavScreen>(owner, frontEnd);
            nav = screen.get();
            return screen;
        }));
        // Installing the screen gives it an update that does nothing, so this pass is the first
        // that counts. Notices that are due are already open when open returns.
        pass();
    }
    // Compares addresses and never follows nav, so it can be asked after the map has been
    // destroyed.
    bool stillShown() const { return app.currentScreen() == nav; }
    void pass(const float seconds = 0.02f) {
        app.update(seconds);
        // The update may have handed over to another screen; only the map is drawn.
        if (stillShown())
            app.draw();
    }
    // Passes until the open dialog has stood open a moment, then closes it as its OK would.
    void closeDialog() {
        ASSERT_NE(nav->modalFrame, nullptr);
        // Half a second of passes, so that the dialog is fully open before it is asked to close.
        for (int i = 0; i < 10; ++i)
            pass(0.05f);
        shownFrame(*nav)->requestClose();
        // requestClose only asks; the dialog answers at its next event, which this motion to the
        // same place supplies.
        moveTo(mousePosition.x, mousePosition.y);
        for (int i = 0; i < 20 && nav->modalFrame; ++i)
            pass(0.05f);
        ASSERT_EQ(nav->modalFrame, nullptr);
    }
    // The answer is dropped: these tests judge by the recorders and by the current screen.
    void send(const Event& event) { (void)app.handleEvent(event); }
    void moveTo(const int x, const int y) { send(motionEvent(x, y)); }
    void button(const EventType type) { send(leftButtonEvent(type)); }
    void click(const int x, const int y) {
        moveTo(x, y);
        button(MouseButtonDown);
        // Some buttons act on the press. Once it has left the map, the release would go to the
        // next screen instead.
        if (stillShown())
            button(MouseButtonUp);
    }
    void key(const uint8_t code) { send(keyDownEvent(code)); }

    // Members are built in this order and destroyed in reverse, so the clock, display and front
    // end outlast the App.
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    RecordingFrontEnd frontEnd;
    // No builder for a first screen: the App starts empty and each test installs its map.
    App app{&display, {{}, createNoticeFrame}};
    // Owned by the App. After a hand-over it may be compared but not followed.
    GgNavScreen* nav = nullptr;
};

TEST_F(NavScreenTest, ANewProfileSeesTheFirstVisitNoticeInTheFirstRealUpdateWithTheArrowCursor) {
    // Installs the map without open, whose closing pass would already bring up the notice.
    ASSERT_TRUE(app.changeScreen([this](ScreenHost& owner) {
        auto screen = std::make_unique<GgNavScreen>(owner, frontEnd);
        nav = screen.get();
        return screen;
    }));
    // Installing the screen gave it its first update, which does nothing; a frame longer than a second
    // is ignored.
    const uint8_t wand = app.wandActive();
    // Being longer than a second, this frame must neither open the notice nor move the icon.
    pass(1.5f);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(nav->iconPlace().x, 114);
    EXPECT_EQ(nav->iconPlace().y, 258);
    pass();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog, NavDialog::FirstVisit);
    EXPECT_EQ(dialogs[0].listener, nav);
    // The flag is set as the dialog opens, not when it is closed.
    EXPECT_EQ(player().noticeFlags[NoticeMapFirstVisit], 1);
    // The cursor is swapped while the dialog is open and swapped back once it has gone.
    EXPECT_NE(app.wandActive(), wand);
    closeDialog();
    EXPECT_EQ(app.wandActive(), wand);
    for (int i = 0; i < 5; ++i)
        pass();
    EXPECT_EQ(dialogs.size(), 1u);

    // The profiles are thrown away and read back from the settings file, which shows that the flag
    // was saved and not just held in memory.
    app.settings().profiles.clear();
    app.settingsFile().load();
    ASSERT_EQ(app.settings().profileCount(), 1);
    EXPECT_EQ(app.settings().profiles[0].noticeFlags[NoticeMapFirstVisit], 1);
    app.settings().currentProfile = 0;
}

TEST_F(NavScreenTest, MilestoneNoticesOpenOneAtATimeAndQueuedTrophiesWaitForThem) {
    at(2, 2, 2);
    PendingNotice trophy;
    // Queued before the map opens, so it has every chance to come ahead of the map's own notices.
    app.pushPendingNotice(std::make_unique<PendingNotice>(trophy));
    open();
    std::vector<NavDialog> opened;
    // Eight rounds for four notices, so that a fifth or a repeated one would be caught.
    for (int i = 0; i < 8; ++i) {
        pass();
        // Compares totals, as the first dialog was already recorded in the pass made by open.
        if (dialogs.size() > opened.size()) {
            opened.push_back(dialogs.back().dialog);
            // The trophy has to be still in the queue whenever one of the map's notices comes up.
            EXPECT_FALSE(app.pendingNotices().empty());
            closeDialog();
        }
    }
    const std::vector<NavDialog> expected = {NavDialog::FirstVisit, NavDialog::Difficulty2,
                                             NavDialog::FreePlayOpened, NavDialog::MuteQuestion};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(player().noPotionWarning, 1);
}

TEST_F(NavScreenTest, PlayStartsTheLevelOrTheTutorialAndOnACompletedGameOffersFreePlay) {
    struct Case {
        int stage, level, difficulty;
        bool pending, tutorialOff;
        std::optional<Successor> successor;
    };
    // An empty successor means the map stays and offers free play. A pending tutorial comes before
    // the level unless the profile has turned tutorials off, as the third and fourth rows show.
    const Case cases[] = {
        {1, 1, 1, false, false, Successor::StoryLevel}, {3, 4, 2, false, false, Successor::StoryLevel},
        {1, 1, 1, true, false, Successor::Tutorial},    {1, 1, 1, true, true, Successor::StoryLevel},
        {6, 8, 3, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " level " << c.level);
        // The records are cleared for each row, since the counts below are for one press only.
        successors.clear();
        dialogs.clear();
        at(c.stage, c.level, c.difficulty);
        noticesGiven();
        player().tutorialOff = c.tutorialOff ? 1 : 0;
        frontEnd.setTutorialPending(c.pending);
        open();
        pass();
        // The Play button.
        click(400, 560);
        if (c.successor) {
            EXPECT_FALSE(stillShown());
            ASSERT_EQ(successors.size(), 1u);
            EXPECT_EQ(successors[0].kind, *c.successor);
            // Holds for the tutorial too: its request also carries the level the profile stands
            // on.
            EXPECT_EQ(successors[0].level.level, c.level);
            EXPECT_EQ(successors[0].level.stage, c.stage);
            EXPECT_EQ(successors[0].level.difficulty, c.difficulty);
            EXPECT_FALSE(successors[0].level.freePlay.has_value());
        } else {
            EXPECT_TRUE(stillShown());
            EXPECT_TRUE(successors.empty());
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].dialog, NavDialog::FreePlay);
            // The finished game at stage 6, level 8 offers free play for the stage and difficulty
            // it ended on.
            EXPECT_EQ(dialogs[0].stage, 6);
            EXPECT_EQ(dialogs[0].difficulty, 3);
        }
    }
}

TEST_F(NavScreenTest, PlayWithNoLevelToGoToKeepsTheMapAndItsCursor) {
    noticesGiven();
    open();
    const uint8_t wand = app.wandActive();
    successorsBuildable = false;
    click(400, 560);
    EXPECT_TRUE(stillShown());
    // The request was made and refused, which is different from Play doing nothing.
    EXPECT_EQ(successors.size(), 1u);
    EXPECT_EQ(app.wandActive(), wand);
    // One more pass on the same map, which has to be able to go on after the refusal.
    pass();
}

TEST_F(NavScreenTest, AFlagOpensFreePlayOnlyOverACompletedStageOfTheShownDifficulty) {
    at(3, 4, 2);
    noticesGiven();
    open();
    const auto pressFlag = [this](const int stage) {
        // Stages count from 1 and the table from 0. The offset of 12 and 9 is the middle of a 24
        // by 18 flag.
        const StageFlag& flag = stageFlags[static_cast<size_t>(stage - 1)];
        click(flag.x + 12, flag.y + 9);
        // An open dialog would take the next press, so it is closed first.
        if (nav->modalFrame)
            closeDialog();
    };
    // Stage 3 is where the profile stands and is not completed on difficulty 2, so its flag does
    // nothing; stage 2 is behind it and opens.
    pressFlag(3);
    EXPECT_TRUE(dialogs.empty());
    pressFlag(2);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog, NavDialog::FreePlay);
    EXPECT_EQ(dialogs[0].stage, 2);
    EXPECT_EQ(dialogs[0].difficulty, 2);

    click(80, 540); // the difficulty button shows difficulty 1
    EXPECT_EQ(nav->shownDifficulty(), 1);
    // The profile has moved on to difficulty 2, so every stage of difficulty 1 is completed, stage
    // 5 included, and the dialog gets the shown difficulty, not the profile's.
    pressFlag(5);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].stage, 5);
    EXPECT_EQ(dialogs[1].difficulty, 1);
    click(80, 540);
    EXPECT_EQ(nav->shownDifficulty(), 2);
}

TEST_F(NavScreenTest, TheDifficultyButtonIsInertOnTheFirstDifficulty) {
    noticesGiven();
    open();
    // The profile stands on difficulty 1, so there is no lower map for the button to switch to.
    click(80, 540);
    pass();
    EXPECT_EQ(nav->shownDifficulty(), 1);
}

TEST_F(NavScreenTest, FreePlayLeavesForItsLevelWithTheOrbAndSplitInTheirOwnPlaces) {
    noticesGiven();
    at(4, 1, 2);
    open();
    FreePlayRequest request;
    request.stage = 3;
    request.goalTotal = 480;
    request.startMagic = 100;
    request.difficulty = 2;
    // The two flags get different values so that mixing them up on the way to the level would show
    // below.
    request.splitEvenly = 1;
    request.grantOrb = 0;
    nav->startFreePlay(request);
    pass();
    EXPECT_FALSE(stillShown());
    ASSERT_EQ(successors.size(), 1u);
    const SuccessorRequest& made = successors[0];
    EXPECT_EQ(made.kind, Successor::StoryLevel);
    // Free play uses a level number of its own; the level the profile stands on is not passed on.
    EXPECT_EQ(made.level.level, FreePlayLevel);
    EXPECT_EQ(made.level.stage, 3);
    EXPECT_EQ(made.level.difficulty, 2);
    ASSERT_TRUE(made.level.freePlay.has_value());
    // goalTotal arrives as goal and startMagic as magicPoints.
    EXPECT_EQ(made.level.freePlay->goal, 480);
    EXPECT_EQ(made.level.freePlay->magicPoints, 100);
    EXPECT_EQ(made.level.freePlay->splitEvenly, 1);
    EXPECT_EQ(made.level.freePlay->grantOrb, 0);
}

TEST_F(NavScreenTest, AReplayedSongLeavesForItsScene) {
    // Songs 1..7 are scenes 0..6, as the songs dialog numbers them.
    const int songs[][2] = {{1, 0}, {4, 3}, {7, 6}};
    for (const auto& [song, scene] : songs) {
        SCOPED_TRACE(testing::Message() << "song " << song);
        successors.clear();
        noticesGiven();
        // Each song leaves the map, so every round needs a new one.
        open();
        nav->replaySong(song);
        pass();
        EXPECT_FALSE(stillShown());
        ASSERT_EQ(successors.size(), 1u);
        EXPECT_EQ(successors[0].kind, Successor::CutScene);
        EXPECT_EQ(successors[0].scene, scene);
    }
}

TEST_F(NavScreenTest, SmallButtonsActOnlyWhenPressedAndReleasedInside) {
    noticesGiven();
    open();
    // Menu pressed, released outside: only its look springs back.
    moveTo(700, 555);
    // Press inside, then release at y 500, above the button: a button acts only on a release over
    // itself.
    button(MouseButtonDown);
    moveTo(700, 500);
    button(MouseButtonUp);
    // Pressed outside, released inside: nothing.
    button(MouseButtonDown);
    moveTo(700, 555);
    // The press was made at 700, 500, so this release over Menu belongs to no button and must not
    // leave.
    button(MouseButtonUp);
    pass();
    EXPECT_TRUE(stillShown());
    EXPECT_TRUE(successors.empty());
    // Songs opens its dialog; the toggle shows the study and leads back to the map.
    click(240, 555);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog, NavDialog::Songs);
    closeDialog();
    click(560, 555);
    EXPECT_TRUE(nav->studyOpen());
    click(560, 555);
    EXPECT_FALSE(nav->studyOpen());
    pass();
    // Still only the songs dialog: the study was opened twice, but its first-visit notice counts
    // as given.
    EXPECT_EQ(dialogs.size(), 1u);
    // Here both halves fall inside the button, so the map is left.
    click(700, 555);
    EXPECT_FALSE(stillShown());
    ASSERT_EQ(successors.size(), 1u);
    EXPECT_EQ(successors[0].kind, Successor::Menu);
}

TEST_F(NavScreenTest, EscapeGoesBackToTheMenu) {
    noticesGiven();
    open();
    // No pass follows: the map is left while the key is being handled.
    key(EscapeKey);
    EXPECT_FALSE(stillShown());
    ASSERT_EQ(successors.size(), 1u);
    EXPECT_EQ(successors[0].kind, Successor::Menu);
}

TEST_F(NavScreenTest, AfterAWinTheIconWalksOnToTheNextLevelAndEndsExactlyOnIt) {
    // Fine steps and coarse ones, all under the second above which a frame is ignored. A coarse
    // step can carry the icon past its goal, so it has to be stopped exactly on the point.
    for (const float frame : {0.016f, 0.3f, 0.6f, 0.9f}) {
        SCOPED_TRACE(frame);
        // Stage 2, level 1 stands on path point 7. With the flag set the icon starts one point
        // back, on 6, and walks on from there.
        at(2, 1, 1);
        noticesGiven();
        player().noticeFlags[NoticeAdvanceMapIcon] = 1;
        open();
        EXPECT_EQ(nav->iconPlace().x, iconPlaceOf(6).x);
        EXPECT_EQ(nav->iconPlace().y, iconPlaceOf(6).y);
        // The first pass is made whether or not the walk has begun, or the loop might end before
        // it started; 200 is a stop for a walk that never ends.
        for (int i = 0; i < 200 && (i == 0 || nav->iconWalking()); ++i)
            pass(frame);
        EXPECT_FALSE(nav->iconWalking());
        EXPECT_EQ(nav->iconPoint(), 7);
        EXPECT_EQ(nav->iconPlace().x, iconPlaceOf(7).x);
        EXPECT_EQ(nav->iconPlace().y, iconPlaceOf(7).y);
        // Cleared by the walk, so the next visit finds the icon already in place.
        EXPECT_EQ(player().noticeFlags[NoticeAdvanceMapIcon], 0);
    }
}

TEST_F(NavScreenTest, AWalkEndsOnItsTargetWhenALowerDifficultyIsShown) {
    at(2, 1, 2);
    noticesGiven();
    player().noticeFlags[NoticeAdvanceMapIcon] = 1;
    open();
    pass(0.2f);
    // Makes sure the walk is under way, or switching the map would test nothing.
    ASSERT_TRUE(nav->iconWalking());
    click(80, 540);
    ASSERT_EQ(nav->shownDifficulty(), 1);
    pass(0.2f);
    // Showing difficulty 1 ends the walk on its target in the next pass, so the icon is not left
    // half way when the profile's own map comes back.
    EXPECT_FALSE(nav->iconWalking());
    EXPECT_EQ(nav->iconPlace().x, iconPlaceOf(7).x);
    EXPECT_EQ(nav->iconPlace().y, iconPlaceOf(7).y);
    click(80, 540);
    EXPECT_EQ(nav->shownDifficulty(), 2);
}

// Red, green and blue without alpha, to match what shown returns.
constexpr uint32_t IconRed = 0xff0000, FlagGreen = 0x00ff00;

// A red icon and green flags in a game folder of the test's own.
class NavScreenPictureTest : public NavScreenTest {
  protected:
    // The pictures are written before a test opens the map, which loads them as it is built; the
    // base's SetUp then runs as usual.
    void SetUp() override {
        folder.emplace("gg-map-", std::initializer_list<const char*>{"navscreen", "flag_anim", "comp"});
        writePicture("data\\navscreen\\map_icon.bmp", 34, 38, IconRed);
        // Only even frames exist, 0 to 18. The padding gives flag_anim0008 for 8 and flag_anim0010
        // for 10.
        for (int frame = 0; frame < 20; frame += 2) {
            const std::string path = "data\\flag_anim\\flag_anim00" + std::string(frame < 10 ? "0" : "") +
                                     std::to_string(frame) + ".png";
            writePicture(path.c_str(), 24, 18, FlagGreen);
        }
        NavScreenTest::SetUp();
    }
    // The base finishes first, then the folder goes.
    void TearDown() override {
        NavScreenTest::TearDown();
        folder.reset();
    }
    // Reads what was presented, not the back buffer. Rows are pitch bytes apart, each pixel is
    // taken as 32 bits, and the mask drops the top byte so that only colour is compared.
    static uint32_t shown(const int x, const int y) {
        SDL_Surface* const window = SDL_GetWindowSurface(reinterpret_cast<SDL_Window*>(mainWindow()));
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(window->pixels) +
                                                 y * window->pitch)[x] &
               0xffffff;
    }
    // Optional so that it can be made in SetUp and removed in TearDown, rather than with the
    // fixture.
    std::optional<TemporaryGameFolder> folder;
};

TEST_F(NavScreenPictureTest, TheWalkingIconLeavesNoTrailInTheWindow) {
    at(2, 1, 1);
    noticesGiven();
    player().noticeFlags[NoticeAdvanceMapIcon] = 1;
    open();
    const Point start = iconPlaceOf(6);
    // A point near the icon's left edge, on the row searched for traces below.
    EXPECT_EQ(shown(start.x + 1, start.y + 10), IconRed);
    for (int i = 0; i < 100 && (i == 0 || nav->iconWalking()); ++i)
        pass(0.016f);
    const Point end = iconPlaceOf(7);
    EXPECT_EQ(shown(end.x + 17, end.y + 19), IconRed);
    // Looks at each pixel of that row from the old place up to the left edge of the new one, where
    // the icon itself begins.
    for (int x = start.x; x < end.x; ++x)
        EXPECT_NE(shown(x, start.y + 10), IconRed) << "x " << x;
}

TEST_F(NavScreenPictureTest, APressedSmallButtonLeavesNothingBesideOrBelowItWhenItSpringsBack) {
    // The plain look is 138 by 40 and drawn at 635, 535, so anything blue beyond that can only
    // come from the pressed look.
    writePicture("data\\navscreen\\but_main_map.bmp", 138, 40, 0x0000ff);
    noticesGiven();
    open();
    // The two pixels right of and below the menu button that its pressed look covers.
    const auto margins = [] {
        // Walks a 140 by 42 area and keeps only what lies outside the 138 by 40 button: 360
        // pixels. They come from the back buffer, where a leftover would stay even if it were not
        // presented.
        std::vector<uint32_t> pixels;
        for (int y = 535; y < 535 + 42; ++y)
            for (int x = 635; x < 635 + 140; ++x)
                if (x >= 635 + 138 || y >= 535 + 40)
                    pixels.push_back(reinterpret_cast<const uint32_t*>(screenSurface()->row(y))[x] &
                                     0xffffff);
        return pixels;
    };
    // Keeps the cursor away from the margins for the first reading; the second is taken with the
    // pointer at the same place.
    moveTo(400, 300);
    pass();
    const std::vector<uint32_t> before = margins();
    moveTo(700, 555);
    button(MouseButtonDown);
    pass();
    // Releasing elsewhere lets the button spring back without leaving for the menu.
    moveTo(400, 300);
    button(MouseButtonUp);
    pass();
    EXPECT_EQ(margins(), before);
}

TEST_F(NavScreenPictureTest, TheDescriptionOfTheComponentUnderThePointerReachesTheWindow) {
    writePicture("data\\comp\\eye.bmp", 60, 60, IconRed);
    noticesGiven();
    open();
    click(560, 555);
    ASSERT_TRUE(nav->studyOpen());
    // The whole study reached the window: the eye on its shelf, halved.
    EXPECT_EQ(shown(445, 370) & 0xf00000, 0xf00000u);
    pass();
    // The full-size eye in the box, left of where the cursor has been.
    moveTo(450, 373);
    pass();
    // Pure red here means the full-size picture reached the window and not just the back buffer.
    EXPECT_EQ(shown(425, 410), IconRed);
    // Away from the shelf no component is described, so the box has to lose the picture in the
    // window too.
    moveTo(700, 200);
    pass();
    EXPECT_NE(shown(425, 410), IconRed);
}

TEST_F(NavScreenPictureTest, TheCurrentStagesFlagGoesWithTheLowerDifficultysMap) {
    at(3, 4, 2);
    noticesGiven();
    open();
    // The table counts from 0: index 2 is stage 3, where the profile stands, and index 1 is stage
    // 2, already completed.
    const StageFlag& current = stageFlags[2];
    const StageFlag& won = stageFlags[1];
    pass(0.15f);
    EXPECT_EQ(shown(won.x + 12, won.y + 9), FlagGreen);
    EXPECT_NE(shown(current.x + 12, current.y + 9), FlagGreen);
    // On difficulty 1 every stage is completed, so stage 3 has its flag there as well.
    click(80, 540);
    pass(0.15f);
    pass();
    EXPECT_EQ(shown(current.x + 12, current.y + 9), FlagGreen);
    click(80, 540);
    pass(0.15f);
    pass();
    EXPECT_EQ(shown(won.x + 12, won.y + 9), FlagGreen);
    // Back on difficulty 2 the flag must be wiped from the window, while stage 2 keeps its own.
    EXPECT_NE(shown(current.x + 12, current.y + 9), FlagGreen);
}

} // namespace

namespace {

TEST_F(NavScreenTest, TheStandInsLeadToTheJourneyMapAsTheirScreensWill) {
    noticesGiven();
    GameFrontEnd game;
    // Built with the test's App as host but not installed, so the type alone is checked.
    std::unique_ptr<AppState> afterGame = game.buildScreenAfterGame(app, NextScreen::JourneyMap);
    EXPECT_NE(dynamic_cast<GgNavScreen*>(afterGame.get()), nullptr);
    afterGame.reset();

    // The tutorial is the tutorial screen, which takes the pending tutorial as it is built.
    game.setTutorialPending(true);
    const SuccessorRequest tutorial{Successor::Tutorial, {}, 0};
    std::unique_ptr<AppState> lessons = game.buildSuccessor(app, tutorial);
    EXPECT_NE(dynamic_cast<GgTutorial*>(lessons.get()), nullptr);
    // Building the tutorial uses up the pending mark, so the next Play goes to the level.
    EXPECT_FALSE(game.tutorialPending());
}

TEST_F(NavScreenTest, PlayLeadsIntoTheStoryLevelOfTheProfile) {
    at(2, 3, 1);
    noticesGiven();
    // From here on requests build the game's own screens, so the result is read from the App and
    // not from successors.
    frontEnd.standard = std::make_unique<GameFrontEnd>();
    open();
    click(400, 560);
    EXPECT_NE(dynamic_cast<GgSingle*>(app.currentScreen()), nullptr);
}

} // namespace

namespace {

TEST_F(NavScreenTest, AFadingTextLastsItsWholeLifetimeOnTheMap) {
    noticesGiven();
    open();
    const std::unique_ptr<Font> font = dialogtest::measuringFont();
    // The text is drawn with a font this test owns, so the App's font has to be put back before it
    // goes.
    FadingText::setFont(font.get());
    FadingText::show("Saved.", 100, 100, 1.0f);
    Rect areas[2];
    pass(0.6f);
    // After 0.6 s of 1 s the text still stands. If the map moved it on as well as the App, 1.2 s
    // would have been counted.
    EXPECT_EQ(FadingText::dirtyRects(areas, 2), 1);
    pass(0.6f);
    EXPECT_EQ(FadingText::dirtyRects(areas, 2), 0);
    // Removes the text before its font changes, and leaves nothing of it for later tests.
    FadingText::clearAll();
    FadingText::setFont(app.uiFont());
}

} // namespace

namespace {

TEST_F(NavScreenTest, AfterAStagesLastLevelFreePlayIsAnnouncedBeforeTheIconWalks) {
    at(2, 1, 1);
    // Only the first-visit notice counts as given, so the news that free play has opened is still
    // due when the map comes up.
    player().noticeFlags[NoticeMapFirstVisit] = 1;
    player().noticeFlags[NoticeAdvanceMapIcon] = 1;
    open();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog, NavDialog::FreePlayOpened);
    // Two seconds of passes with the dialog open: the icon must wait at point 6, although its flag
    // is set.
    for (int i = 0; i < 10; ++i)
        pass(0.2f);
    EXPECT_EQ(nav->iconPlace().x, iconPlaceOf(6).x);
    closeDialog();
    // The same two seconds without the dialog are enough for the whole walk to point 7.
    for (int i = 0; i < 10; ++i)
        pass(0.2f);
    EXPECT_EQ(nav->iconPlace().x, iconPlaceOf(7).x);
    EXPECT_EQ(nav->iconPlace().y, iconPlaceOf(7).y);
}

} // namespace

namespace {

TEST_F(NavScreenTest, TheFirstVisitToTheStudyBringsItsNoticeOnce) {
    noticesGiven();
    // Taken back after noticesGiven, so this is the one notice still due.
    player().noticeFlags[NoticeStudyFirstVisit] = 0;
    open();
    pass();
    // The map alone must not bring it up; the study has to be open.
    EXPECT_TRUE(dialogs.empty());
    click(560, 555);
    ASSERT_TRUE(nav->studyOpen());
    pass();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog, NavDialog::StudyVisit);
    EXPECT_EQ(player().noticeFlags[NoticeStudyFirstVisit], 1);
    closeDialog();
    click(560, 555);
    EXPECT_FALSE(nav->studyOpen());
    click(560, 555);
    pass();
    // The second visit adds no dialog, because the flag was set when the first one opened.
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(NavScreenTest, OverTheShelfAStageFlagStillOpensFreePlayWhileHoveringDescribesTheComponent) {
    // Stage 3's flag box lies over the first place of the fourth row.
    at(4, 2, 1);
    noticesGiven();
    open();
    click(560, 555);
    ASSERT_TRUE(nav->studyOpen());
    moveTo(425, 250);
    pass();
    // Hovering goes to the shelf, though the flag's box covers the same place.
    EXPECT_EQ(nav->study().shownItem(), static_cast<int32_t>(ComponentId::Cactus));
    // Pressing the same point goes to the flag. The profile stands on stage 4, so stage 3 is
    // completed and opens.
    click(425, 250);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog, NavDialog::FreePlay);
    EXPECT_EQ(dialogs[0].stage, 3);
    closeDialog();
    // Back at the toggle the box gives the hint again.
    moveTo(560, 555);
    pass();
    EXPECT_EQ(nav->study().shownItem(), NoStudyItem);
    // Neither the flag nor its dialog closed the study.
    EXPECT_TRUE(nav->studyOpen());
}

} // namespace
