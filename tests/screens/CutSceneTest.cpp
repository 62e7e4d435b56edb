// The sung scenes on SDL's dummy drivers with fed time steps, in a game folder of the test's own: plain
// pictures of one colour each and the game's lyric font, the journey map that follows recorded instead
// of built.
#include "../app/TestClockFromTheStart.h"
#include "../app/WindowPixels.h"
#include "ScreenTestKit.h"
#include "app/App.h"
#include "app/CutSceneLyrics.h"
#include "app/CutScenePictures.h"
#include "dialogs/GgOptionsDialogs.h"
#include "engine/ImageLoaders.h"
#include "engine/Random.h"
#include "engine/Stream.h"
#include "engine/Window.h"
#include "main/GameFrontEnd.h"
#include "modes/GgSingle.h"
#include "rules/Settings.h"
#include "screens/GgCut.h"
#include "screens/GgNavScreen.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint8_t EscapeKey = 27;
// Pictures are filled with one colour each, and these differ, so reading a single pixel tells
// which picture lies on top there.
constexpr uint32_t StoryRed = 0xc00000, StoryGreen = 0x00c000, StoryBlue = 0x0000c0;
constexpr uint32_t CaptionColour = 0x604020, BorderColour = 0x303030, NoteColour = 0x8080ff;
constexpr uint32_t GradientColour = 0x101820;
constexpr Point SkipButton = {700, 565};
constexpr Point FarFromEverything = {400, 300};

class RecordingFrontEnd : public FrontEnd {
  public:
    std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const SuccessorRequest& request) override {
        successors.push_back(request.kind);
        return std::make_unique<StandInScreen>(host);
    }
    std::unique_ptr<GgFrame> buildNavDialog(ScreenHost&, NavDialog, NavDialogListener&, int32_t,
                                            int32_t) override {
        return nullptr;
    }
    std::unique_ptr<GgFrame> buildMenuDialog(ScreenHost&, MenuDialog) override { return nullptr; }
    std::vector<Successor> successors;
};

struct SeenLine {
    int32_t line;
    float clock;
};

// Records what the scene reports while it runs. The scene keeps a plain pointer to it, so it must
// outlive the scene.
class RecordingWatcher : public CutSceneWatcher {
  public:
    void lineShown(const int32_t line, const float clock) override { lines.push_back({line, clock}); }
    void ended(const float clock) override {
        endedAt = clock;
        // The pixel is read inside the callback, because once the scene has gone another screen
        // may draw over it. The read takes four bytes per pixel and drops the top one.
        const Surface* const screen = screenSurface();
        lastLook = reinterpret_cast<const uint32_t*>(screen->row(lookAt.y))[lookAt.x] & 0xffffff;
    }
    std::vector<SeenLine> lines;
    // The value -1 means that no end was reported, so a check for a least end time fails if the
    // call never comes.
    float endedAt = -1.0f;
    // The pixel at lookAt as the scene ends.
    Point lookAt;
    uint32_t lastLook = 0;
};

// The leading colons are needed: without them the call would find this overload again, turn the
// path back into a string and recurse without end.
void writePicture(const std::string& path, const int w, const int h, const uint32_t colour) {
    ::writePicture(path.c_str(), w, h, colour);
}
// Where the folder is the test's own: the scene pictures of every scene, a caption for every stage (the
// third too, which no scene shows), the borders, notes, skip button and gradients.
void writeSceneFolder() {
    // The c_ names count scenes from 0, but st_ and grad_ count from 1: the last pass writes c_6_1
    // to c_6_3 in red, green and blue, then st_7 and grad_7.
    const uint32_t story[] = {StoryRed, StoryGreen, StoryBlue};
    for (int scene = 0; scene < 7; ++scene) {
        for (int n = 1; n <= 3; ++n)
            writePicture("data\\cutscenes\\c_" + std::to_string(scene) + "_" + std::to_string(n) + ".bmp", 40,
                         30, story[n - 1]);
        writePicture("data\\navscreen\\st_" + std::to_string(scene + 1) + ".bmp", 30, 25, CaptionColour);
        writePicture("data\\cutscenes\\grad_" + std::to_string(scene + 1) + ".png", 1, 460, GradientColour);
    }
    writePicture("data\\cutscenes\\border_up.bmp", 800, 67, BorderColour);
    writePicture("data\\cutscenes\\border_dn.bmp", 800, 69, BorderColour);
    writePicture("data\\cutscenes\\skip_hi.bmp", 177, 41, 0xffffff);
    writePicture("data\\cutscenes\\note_up.png", 20, 20, NoteColour);
    writePicture("data\\cutscenes\\notes_down.bmp", 20, 20, NoteColour);
}

// Runs a scene inside a real App, within a temporary folder that is the working directory for the
// whole test. A test opens a scene, feeds it time or events, then reads pixels, the scene's own
// state or the two recorders.
class CutSceneTest : public testing::Test {
  protected:
    // The seed makes random draws the same on each run. The pointer is put back because its
    // position is global and an earlier test may have left it on the skip button.
    void SetUp() override {
        ASSERT_NE(display.screen, nullptr);
        seedGameRand(7);
        app.settings().profiles = {makeProfile("Rowan", false, false)};
        app.settings().currentProfile = 0;
        mousePosition = FarFromEverything;
    }
    // The process id in the name keeps test programs running side by side out of each other's
    // folder, and clearing it first removes what a broken run left. Only the lyric font is copied
    // here; the pictures are written separately.
    static std::filesystem::path makeFolder(const bool withContent) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("gg-cut-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data" / "cutscenes");
        std::filesystem::create_directories(folder / "data" / "navscreen");
        std::filesystem::create_directories(folder / "data" / "fonts");
        if (withContent)
            std::filesystem::copy_file(std::filesystem::path(GG_GAME_DIR) / "data" / "fonts" /
                                           "kara_font.png",
                                       folder / "data" / "fonts" / "kara_font.png");
        return folder;
    }
    Profile& player() { return app.settings().profiles[0]; }
    // The raw pointer is kept beside the owning one that goes to the app. It dangles once the app
    // drops the scene, so ask stillShown() before using it. A failed assertion here returns from
    // this helper only, not from the test.
    void open(const int scene) {
        ASSERT_TRUE(app.changeScreen([this, scene](ScreenHost& owner) {
            auto screen = std::make_unique<GgCut>(owner, frontEnd, scene, &watcher);
            cut = screen.get();
            return screen;
        }));
    }
    bool stillShown() const { return app.currentScreen() == cut; }
    void pass(const float seconds) {
        app.update(seconds);
        if (stillShown())
            app.draw();
    }
    // Steps of `seconds` until the scene clock reaches `until` or the scene is gone.
    void runTo(const float until, const float seconds = 0.02f) {
        // The order of the two conditions matters, since the clock may be read only while the
        // scene lives. The clock can pass the target by up to one step. Keep the step under a
        // second: a frame of 1.5 s does not move the clock, and the loop would not end.
        while (stillShown() && cut->clock() < until)
            pass(seconds);
    }
    void send(const Event& event) { (void)app.handleEvent(event); }
    // The press carries only the button and its state, with noughts after them. The motion sent
    // first is what puts the pointer in place.
    void pressAt(const Point at) {
        Event motion;
        motion.type = MouseMotion;
        motion.motion = {static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y)};
        send(motion);
        Event press;
        press.type = MouseButtonDown;
        press.button = {ButtonLeft, StateDown, 0, 0};
        send(press);
    }
    // Reads the surface the game draws on, while shownInWindow reads what has reached the window.
    // The coordinates are not checked and must lie on the screen.
    static uint32_t onScreen(const int x, const int y) {
        const Surface* const screen = screenSurface();
        return reinterpret_cast<const uint32_t*>(screen->row(y))[x] & 0xffffff;
    }
    // Lit glyph pixels in the lyric box right of the bottom notes: white-ish and orange-ish.
    struct Ink {
        int white = 0, orange = 0, other = 0;
    };
    static Ink lyricInk() {
        Ink ink;
        for (int y = LyricBox.y; y < LyricBox.y + LyricBox.h; ++y)
            for (int x = 40; x < LyricBox.x + LyricBox.w; ++x) {
                const uint32_t p = onScreen(x, y);
                const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xff),
                          b = static_cast<int>(p & 0xff);
                // The limits are exclusive and leave a gap for blended glyph edges, which count as
                // other. 0xff8000 is orange, with red 255, green 128 and blue 0. Anything not pure
                // black is counted, so three zeros mean the box is wholly black.
                if (r > 200 && g > 200 && b > 200)
                    ++ink.white;
                else if (r > 200 && g > 60 && g < 140 && b < 80)
                    ++ink.orange;
                else if (p != 0)
                    ++ink.other;
            }
        return ink;
    }

    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path folder = makeFolder(true);
    // Members are built in the order they are declared, so this lambda enters the folder and fills
    // it before the display and the app exist. It must stay below the two paths: otherwise
    // previous would hold the test's folder, and there would be no way back.
    bool folderSet = [this] {
        std::filesystem::current_path(folder);
        writeSceneFolder();
        return true;
    }();
    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    RecordingFrontEnd frontEnd;
    RecordingWatcher watcher;
    App app{&display, {{}, createNoticeFrame}};
    GgCut* cut = nullptr;

    // The folder is left before it is removed. Otherwise the process would stand in a directory
    // that is gone, and the next fixture could not read its current path.
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(CutSceneTest, ALongFrameLeavesTheClockButMovesTheStartedPictures) {
    open(0);
    EXPECT_EQ(cut->clock(), 0.0f) << "the first update starts the clock";
    pass(0.02f);
    // Stops the test before the cues are indexed. Cue 0 is a note and cue 2 the first story
    // picture.
    ASSERT_EQ(cut->cues().size(), 5u);
    EXPECT_EQ(cut->cues()[0].picture->mode(), PictureMode::FadingIn);
    // The long frame is left out of the clock but still reaches pictures that have started. Cue 2
    // is not due yet, so it keeps opacity 0 although its mode already says FadingIn.
    pass(1.5f);
    EXPECT_FLOAT_EQ(cut->clock(), 0.02f);
    EXPECT_EQ(cut->cues()[0].picture->mode(), PictureMode::Bobbing) << "the note has faded in by the step";
    EXPECT_EQ(cut->cues()[2].picture->mode(), PictureMode::FadingIn) << "the story picture waits for 3 s";
    EXPECT_EQ(cut->cues()[2].picture->opacity(), 0.0f);
    EXPECT_EQ(cut->lyrics().line(0).sungCount, 0);
}

TEST_F(CutSceneTest, ASkipInTheFirstSecondsShowsNoStoryPictureAndLeavesForTheMap) {
    open(0);
    runTo(2.0f);
    const CutScenePicturePlace first = cutScenePicturePlaces[0][0];
    // The first story picture is due at 3 s, so at 2 s this spot, five pixels inside its place,
    // shows only the backdrop. Were the picture drawn on leaving, the pixel would turn red.
    watcher.lookAt = {first.x + 5, first.y + 5};
    const uint32_t before = onScreen(first.x + 5, first.y + 5);
    pressAt(SkipButton);
    EXPECT_FALSE(stillShown());
    ASSERT_EQ(frontEnd.successors.size(), 1u);
    EXPECT_EQ(frontEnd.successors[0], Successor::JourneyMap);
    EXPECT_EQ(watcher.lastLook, before);
    EXPECT_NE(watcher.lastLook, StoryRed);
    EXPECT_NEAR(watcher.endedAt, 2.0f, 0.03f);
}

TEST_F(CutSceneTest, EscapeAndAnyButtonInTheSkipBoxLeaveButOtherPressesDoNot) {
    open(1);
    pass(0.02f);
    pressAt({615, 565}); // the box's edge is outside
    pressAt(FarFromEverything);
    EXPECT_TRUE(stillShown());
    Event escape;
    escape.type = KeyDown;
    escape.key = {EscapeKey};
    send(escape);
    EXPECT_FALSE(stillShown());
    EXPECT_EQ(frontEnd.successors, std::vector<Successor>{Successor::JourneyMap});
}

TEST_F(CutSceneTest, TheFirstLineShowsUnsungThenTurnsOrangeWordByWord) {
    open(0);
    // At 2.5 s the line has been up since 2.4 s, but its first word starts only at about 3 s, so
    // the ink must be white alone.
    runTo(2.5f);
    EXPECT_EQ(cut->lyrics().shownLine(), 0);
    EXPECT_EQ(cut->lyrics().line(0).sungCount, 0);
    Ink ink = lyricInk();
    EXPECT_GT(ink.white, 50);
    EXPECT_EQ(ink.orange, 0);
    const float firstWord = cut->lyrics().line(0).words[0].startTime;
    EXPECT_NEAR(firstWord, 3.0f, 0.1f);
    // The 0.03 s puts the clock safely past the first word but before the second. Orange and white
    // must then stand side by side in the same line.
    runTo(firstWord + 0.03f);
    EXPECT_EQ(cut->lyrics().line(0).sungCount, 1);
    ink = lyricInk();
    EXPECT_GT(ink.orange, 10);
    EXPECT_GT(ink.white, 50);
    // What the box shows reaches the window, its lowest rows too.
    for (int y = LyricBox.y; y < LyricBox.y + LyricBox.h; ++y)
        for (int x = 40; x < LyricBox.x + LyricBox.w; ++x)
            ASSERT_EQ(shownInWindow(x, y), onScreen(x, y)) << x << ", " << y;
}

TEST_F(CutSceneTest, TheBoxIsBlackBetweenTheVersesAndShowsLineEightUnsungAfter) {
    open(4);
    // The box is hidden from about 30 s to 32.1 s, and the stops lie just inside and just outside
    // that gap. Hidden means painted black: the gradient showing through would be counted as other
    // ink.
    runTo(29.9f);
    EXPECT_TRUE(cut->lyrics().boxHidden());
    const Ink ink = lyricInk();
    EXPECT_EQ(ink.white + ink.orange + ink.other, 0);
    runTo(32.0f);
    EXPECT_TRUE(cut->lyrics().boxHidden());
    runTo(32.2f);
    EXPECT_EQ(cut->lyrics().shownLine(), 8);
    EXPECT_EQ(cut->lyrics().line(8).sungCount, 0);
    EXPECT_GT(lyricInk().white, 50);
}

TEST_F(CutSceneTest, EveryStepSizeEndsTheSceneOnTimeAndShowsTheLinesInOrder) {
    struct Case {
        int scene;
        float step;
        bool everyLine; // steps short enough that no line lags out of its window
    };
    const Case cases[] = {
        {0, 0.02f, true}, {6, 0.05f, true}, {3, 0.2f, true},
        {2, 0.3f, false}, {6, 0.3f, false}, {5, 0.95f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", steps of " << c.step << " s");
        frontEnd.successors.clear();
        // Clears the lines and the end time of the case before, while the scene opened next still
        // gets the same watcher's address.
        watcher = {};
        open(c.scene);
        const float length = c.scene == 6 ? 53.7f : 50.2f;
        EXPECT_FLOAT_EQ(cut->length(), length);
        float last = 0.0f;
        while (stillShown() && last < 60.0f) {
            // The clock is read before the step, as the scene may be gone after it; last is thus
            // the final time at which the scene still ran.
            last = cut->clock();
            pass(c.step);
        }
        ASSERT_FALSE(stillShown()) << "the scene ended";
        EXPECT_EQ(frontEnd.successors, std::vector<Successor>{Successor::JourneyMap});
        EXPECT_LT(last, length - 0.1f) << "not before its time";
        // A scene ends on the first step at or past its length less 0.1 s. Scene 5 in steps of
        // 0.95 s must end from 50.1 s up to about 51.05 s; the extra 0.001 allows for rounding.
        EXPECT_GE(watcher.endedAt, length - 0.1f);
        EXPECT_LT(watcher.endedAt, length - 0.1f + c.step + 0.001f);
        // A line still sung as the box hides shows again when it comes back.
        for (size_t i = 1; i < watcher.lines.size(); ++i)
            EXPECT_GE(watcher.lines[i].line, watcher.lines[i - 1].line);
        if (c.everyLine) {
            ASSERT_EQ(watcher.lines.size(), 12u);
            EXPECT_GE(watcher.lines[0].clock, 2.4f);
            EXPECT_LT(watcher.lines[0].clock, 2.4f + c.step + 0.001f);
            EXPECT_GE(watcher.lines[8].clock, 32.1f);
            EXPECT_LT(watcher.lines[8].clock, 32.1f + c.step + 0.001f);
        }
    }
}

TEST_F(CutSceneTest, EachSceneShowsTheComingStagesCaptionButTheSecondHasNone) {
    // Left edges of the captions by scene, with -1 for none. Row 58 lies within the upper border,
    // so five pixels in shows the caption and three pixels left of it the bare border. For the
    // scene without a caption, the places of all the others are tried.
    const int captionX[] = {200, 212, -1, 197, 238, 199, 194};
    for (int scene = 0; scene < 7; ++scene) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        open(scene);
        if (captionX[scene] < 0) {
            for (const int x : {200, 212, 197, 238, 199, 194})
                EXPECT_EQ(onScreen(x + 5, 58), BorderColour);
        } else {
            EXPECT_EQ(onScreen(captionX[scene] + 5, 58), CaptionColour);
            EXPECT_EQ(onScreen(captionX[scene] - 3, 58), BorderColour);
        }
        pressAt(SkipButton);
    }
}

TEST_F(CutSceneTest, TheBackdropIsTheGradientAcrossTheWidthLessAGrainOfAtMostTwo) {
    open(0);
    int darkened = 0;
    for (const Point at : {Point{5, 70}, Point{400, 300}, Point{790, 520}, Point{300, 526}}) {
        const uint32_t p = onScreen(at.x, at.y);
        for (const int shift : {16, 8, 0}) {
            // Each colour channel is checked on its own. Red 0x10, for example, is 16 and may come
            // out as 14, 15 or 16, but never brighter. At least one of the twelve values must be
            // darker, or there is no grain at all.
            const int wanted = static_cast<int>((GradientColour >> shift) & 0xff);
            const int got = static_cast<int>((p >> shift) & 0xff);
            EXPECT_LE(got, wanted);
            EXPECT_GE(got, wanted - 2);
            darkened += got < wanted ? 1 : 0;
        }
    }
    EXPECT_GT(darkened, 0);
    EXPECT_EQ(onScreen(400, 60), BorderColour) << "the border above is left without grain";
}

TEST_F(CutSceneTest, AStoryPictureWhoseFadeEndsInALongStepStandsOpaque) {
    open(0);
    runTo(3.05f);
    const PictureCue& first = cut->cues()[2];
    ASSERT_EQ(first.picture->mode(), PictureMode::FadingIn);
    EXPECT_GT(first.picture->opacity(), 0.0f);
    // The step of 0.99 s carries the fade past its end, so the opacity must be cut off at exactly
    // 1. The pixel below is compared with the pure red, and a trace of backdrop would fail it.
    pass(0.99f);
    EXPECT_EQ(first.picture->mode(), PictureMode::Still);
    EXPECT_EQ(first.picture->opacity(), 1.0f);
    const CutScenePicturePlace at = cutScenePicturePlaces[0][0];
    EXPECT_EQ(onScreen(at.x + 5, at.y + 5), StoryRed);
    pass(0.02f);
    EXPECT_EQ(onScreen(at.x + 5, at.y + 5), StoryRed);
}

TEST_F(CutSceneTest, ABobbingNoteReachesTheWindowWholeAndLeavesNoTrail) {
    open(0);
    runTo(1.6f);
    ASSERT_EQ(cut->cues()[0].picture->mode(), PictureMode::Bobbing);
    int lowest = 600, highest = 0;
    for (int i = 0; i < 120; ++i) {
        pass(0.02f);
        int rows = 0, top = -1;
        // Column 750 runs through the note, which is 20 rows high. More matching rows would mean
        // that an old copy was left behind, and fewer that part of it did not reach the window.
        for (int y = 0; y < 80; ++y) {
            if (shownInWindow(750, y) == NoteColour) {
                ++rows;
                top = top < 0 ? y : top;
            }
        }
        ASSERT_EQ(rows, 20) << "pass " << i;
        lowest = std::min(lowest, top);
        highest = std::max(highest, top);
    }
    // The note's place is row 40: 40 - 8 gives 32, and the lowest point, just short of 48, is cut
    // to 47.
    EXPECT_EQ(lowest, 32) << "it rises 8 pixels above its place";
    EXPECT_EQ(highest, 47) << "and sinks to 7 below, truncated";
}

TEST_F(CutSceneTest, TheHighestSceneHeardIsKeptAtItsMaximumWithinItsRange) {
    struct Case {
        int32_t stored, scene, kept;
    };
    // The scene is first brought into 0 to 6, then the larger of it and the stored value is kept,
    // capped at 6. Stored -1 with scene 9 gives 6, and stored 100 with scene 3 also gives 6.
    // Opening the scene is enough to store it.
    const Case cases[] = {{5, 3, 5}, {-1, 0, 0}, {2, 4, 4}, {6, 6, 6}, {100, 3, 6}, {-40, 2, 2}, {-1, 9, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", scene " << c.scene);
        player().highestCutScene = c.stored;
        open(c.scene);
        EXPECT_EQ(player().highestCutScene, c.kept);
        EXPECT_EQ(cut->scene(), std::clamp(c.scene, 0, 6));
        pressAt(SkipButton);
    }
}

TEST_F(CutSceneTest, EveryLineTheScenesSingFitsTheBoxInRisingTimesWhileItShows) {
    Stream stream;
    openStream(stream, "data\\fonts\\kara_font.png", true);
    const std::unique_ptr<Font> font = Font::load(stream);
    ASSERT_NE(font, nullptr);
    int words = 0;
    for (int scene = 0; scene < 7; ++scene) {
        const LyricTrack track(scene);
        // Reset for each scene but not for each line, so start times must rise strictly across
        // line ends too.
        float previous = 0.0f;
        for (int index = 0; index < LyricTrack::LineCount; ++index) {
            const LyricLine& line = track.line(index);
            std::string text;
            for (const LyricWord& word : line.words) {
                SCOPED_TRACE(testing::Message()
                             << "scene " << scene << " line " << index << " " << word.text);
                EXPECT_TRUE(lyricBoxShown(word.startTime));
                EXPECT_GT(word.startTime, previous);
                EXPECT_EQ(std::string(word.text).find('%'), std::string::npos);
                previous = word.startTime;
                if (!text.empty())
                    text += ' ';
                text += word.text;
            }
            // Lines 0..7 are sung while the box first shows, 8..11 while it shows again.
            EXPECT_EQ(line.words.front().startTime < 30.0f, index < 8) << "scene " << scene;
            // The words are joined by single blanks and measured with the real lyric font, so a
            // line made longer in the tables fails here before it runs out of the box.
            EXPECT_LE(font->textWidth(text.c_str()), LyricBox.w) << text;
            words += line.wordCount;
        }
    }
    // Pins the total over all seven scenes, so a word lost or added in the lyrics shows up; change
    // it together with them.
    EXPECT_EQ(words, 727);
}

TEST_F(CutSceneTest, AFolderWithoutPicturesOrLyricFontPlaysTheSceneBlankToItsEnd) {
    // Leaves and deletes the filled folder, then enters an empty one. This has to come before
    // open().
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    folder = makeFolder(false);
    std::filesystem::current_path(folder);
    open(6);
    // The target of 60 s lies beyond the scene's 53.7 s, so the loop stops because the scene ends,
    // not because the clock gets there.
    runTo(60.0f, 0.25f);
    EXPECT_FALSE(stillShown());
    EXPECT_EQ(frontEnd.successors, std::vector<Successor>{Successor::JourneyMap});
    EXPECT_GE(watcher.endedAt, 53.6f);
}

// The game's own successors: a scene due is sung, one that is no scene ends at once on the map, and a
// story level's last level leads to its stage's scene.
TEST_F(CutSceneTest, TheGameSingsTheSceneDueAndTheStageAfterItsLastLevel) {
    GameFrontEnd game;
    // Kept to follow the cursor swaps: the scene's going leaves them swapped, and building the map
    // in the next step swaps them back.
    const bool wand = app.wandActive();
    std::unique_ptr<AppState> scene = game.buildSuccessor(app, SuccessorRequest{Successor::CutScene, {}, 3});
    ASSERT_NE(dynamic_cast<GgCut*>(scene.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GgCut*>(scene.get())->scene(), 3);
    EXPECT_EQ(player().highestCutScene, 3);
    scene.reset();
    EXPECT_NE(app.wandActive(), wand) << "the scene swaps the cursors as it goes";

    // Lowered to 1 so that a wrongly stored 7, or 6 after clamping, would show.
    player().highestCutScene = 1;
    std::unique_ptr<AppState> none = game.buildSuccessor(app, SuccessorRequest{Successor::CutScene, {}, 7});
    EXPECT_NE(dynamic_cast<GgNavScreen*>(none.get()), nullptr);
    EXPECT_EQ(app.wandActive(), wand);
    EXPECT_EQ(player().highestCutScene, 1);
    none.reset();

    for (const int stage : {1, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        LevelChoice choice;
        choice.stage = static_cast<uint8_t>(stage);
        choice.level = 7;
        choice.difficulty = 1;
        // The request below names no stage. It is taken from the level that is the app's current
        // screen, so the level must be put there first.
        ASSERT_TRUE(app.changeScreen([&](ScreenHost& host) -> std::unique_ptr<AppState> {
            return std::make_unique<GgSingle>(host, choice, game.gameRoutes());
        }));
        std::unique_ptr<AppState> after = game.buildScreenAfterGame(app, NextScreen::CutScene);
        ASSERT_NE(dynamic_cast<GgCut*>(after.get()), nullptr);
        EXPECT_EQ(dynamic_cast<GgCut*>(after.get())->scene(), stage);
        after.reset();
        // Undoes the swap the scene made as it went, so each stage starts with the same cursors.
        app.swapCursors();
    }
}

} // namespace
