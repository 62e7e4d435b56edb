/*
 * Opens the journey dialogs (notices, song list, free-play setup and the question about muting the
 * imp) through a test host and drives them with simulated pointer input. What a dialog decides is
 * read back from a recording listener, from the app's settings, from the settings file, or from
 * the pixels the dialog painted. Most tests keep one order: open and settle the dialog, click a
 * control, move the pointer away, let the dialog close, then check the result. The last test
 * builds its dialog directly on a recording host instead.
 */
#include "app/SettingsStore.h"
#include "tests/ui/DialogTestKit.h"
#include "tests/ui/RecordingHost.h"

#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgNavDialogs.h"
#include "dialogs/GgOptionsDialogs.h"
#include "engine/ImageLoaders.h"
#include "engine/Stream.h"
#include "ui/GgControls.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace dialogtest;

namespace {

// What the journey map hears from its dialogs.
class RecordingMap : public NavDialogListener {
  public:
    // Calls are appended rather than overwritten, so a test can check how many arrived as well as
    // their values, even across several dialogs opened on one map.
    void replaySong(const int scene) override { songs.push_back(scene); }
    void startFreePlay(const FreePlayRequest& request) override { requests.push_back(request); }
    std::vector<int> songs;
    std::vector<FreePlayRequest> requests;
};

class JourneyDialogs : public DialogTest {
  protected:
    // One profile is made for each test, because the song tests write difficulty and stage
    // straight into profiles[0].
    void SetUp() override {
        DialogTest::SetUp();
        makeProfiles(1);
    }
    // Presses and releases at the middle of the control. The ASSERT leaves only this helper: with
    // an unknown id the failure is recorded, nothing is pressed and the calling test goes on.
    void pressId(const GgFrame& frame, const int id) {
        const GgControl* const control = frame.findControl(id);
        ASSERT_NE(control, nullptr) << id;
        moveTo(control->x + control->w / 2, control->y + control->h / 2);
        press();
        release();
    }
    // A missing id, or a control that is not a check box, also reads as unticked.
    static bool ticked(const GgFrame& frame, const int id) {
        const auto* const box = dynamic_cast<const GgCCheckBox*>(frame.findControl(id));
        return box && box->checked;
    }
    RecordingMap map;
};

TEST_F(JourneyDialogs, EveryNoticeClosesOnItsOk) {
    using Opener = std::function<GgFrame*()>;
    // The openers are stored as functions, so each notice is created only when its turn comes in
    // the loop, after the one before it has been closed.
    const std::vector<std::pair<const char*, Opener>> notices = {
        {"Let the magic begin!", [this] { return open<GgFrameNav0>(); }},
        {"Welcome to your study, Master!.", [this] { return open<GgFrameNav1>(); }},
        {"You have saved the kingdom!", [this] { return open<GgFrameNav4>(); }},
        {"You have saved the kingdom once again!", [this] { return open<GgFrameNav5>(); }},
        {"You have completed all difficulty levels !", [this] { return open<GgFrameNav6>(); }},
        {"First Free-Play mode unlocked!", [this] { return open<GgFrameNav8>(); }},
    };
    for (const auto& [title, opener] : notices) {
        GgFrame* const notice = opener();
        settle(*notice);
        EXPECT_STREQ(notice->frameTitle(), title);
        // All six notices are closed through the same id, taken from GgFrameCredits.
        clickId(*notice, GgFrameCredits::OkId);
        moveTo(1, 1);
        closeOut();
    }
}

TEST_F(JourneyDialogs, SongsOnTheFirstDifficultyStopAtTheStageReached) {
    struct Case {
        int difficulty, stage, songsOpen;
    };
    // On difficulty 1 the stage is the number of open songs: stage 3 opens ids 0 to 2. From
    // difficulty 2 on the stage no longer matters, so stage 1 on difficulty 3 still opens seven.
    for (const Case c : {Case{1, 1, 1}, Case{1, 3, 3}, Case{1, 6, 6}, Case{2, 3, 7}, Case{3, 1, 7}}) {
        // Difficulty and stage are set before the list is opened, so that the new list is built
        // from them.
        app.settings().profiles[0].difficulty = static_cast<uint8_t>(c.difficulty);
        app.settings().profiles[0].stage = static_cast<uint8_t>(c.stage);
        GgFrameNavSongs* const songs = open<GgFrameNavSongs>(map);
        int open = 0;
        for (int i = 0; i < GgFrameNavSongs::SongCount; ++i) {
            // The cast comes before the null check; casting a null pointer gives null, so a
            // missing button is still caught by the ASSERT.
            const auto* const button = static_cast<const GgCButton*>(songs->findControl(i));
            ASSERT_NE(button, nullptr);
            open += button->enabled ? 1 : 0;
            EXPECT_EQ(button->enabled, i < c.songsOpen)
                << c.difficulty << " " << c.stage << " song " << i + 1;
        }
        // The total is checked too, because the loop alone would pass if the list had fewer songs
        // than the case expects to be open.
        EXPECT_EQ(open, c.songsOpen);
        // Destroys the list without clicking it shut, so the next case starts with a newly built
        // one.
        host->modalFrame.reset();
    }
}

TEST_F(JourneyDialogs, ASongChosenGoesToTheMapThatOpenedTheList) {
    // Difficulty 2 opens the songs regardless of the stage, so the button clicked below is
    // enabled.
    app.settings().profiles[0].difficulty = 2;
    GgFrameNavSongs* const songs = openSettled<GgFrameNavSongs>(map);
    // Button ids count from 0 and songs from 1, so id 4 reaches the map as song 5.
    clickId(*songs, 4);
    moveTo(1, 1);
    closeOut();
    EXPECT_EQ(map.songs, std::vector<int>{5});
    EXPECT_EQ(host->leave, 0) << "the map, not whatever screen is current, is told";

    GgFrameNavSongs* const again = openSettled<GgFrameNavSongs>(map);
    clickId(*again, GgFrameNavSongs::CloseId);
    moveTo(2, 2);
    closeOut();
    // Still the one song from the first list: closing the second one replayed nothing.
    EXPECT_EQ(map.songs.size(), 1u);
}

TEST_F(JourneyDialogs, FreePlayTextsStandClearOfTheBoxesWithEachNumberJustAboveItsBox) {
    app.replaceUiFont(measuringFont());
    const GgFrameFreePlay* const setup = open<GgFrameFreePlay>(2, 1, map);
    const Surface& painted = *setup->frameSurface();
    // The measuring font writes white; what the constructor wrote before any control is drawn.
    const auto textIn = [&painted](const int left, const int top, const int right, const int bottom) {
        // Only the left and top edges are clamped to the surface. Right and bottom are exclusive
        // and must already lie within it. The mask drops the top byte, so only the colour is
        // compared.
        for (int y = std::max(0, top); y < bottom; ++y)
            for (int x = std::max(0, left); x < right; ++x)
                if ((reinterpret_cast<const uint32_t*>(painted.row(y))[x] & 0xffffff) == 0xffffff)
                    return true;
        return false;
    };
    // Runs through every id from the first goal box to the fourth magic box. The result of
    // findControl is dereferenced unchecked, so each id in that span must belong to a control.
    for (int id = GgFrameFreePlay::FirstGoalId; id < GgFrameFreePlay::FirstMagicId + 4; ++id) {
        const GgControl& box = *setup->findControl(id);
        EXPECT_FALSE(textIn(box.x, box.y, box.x + box.w, box.y + box.h)) << "box " << id << " covers text";
        // The band searched is the 20 pixel rows directly above the box, as wide as the box
        // itself.
        EXPECT_TRUE(textIn(box.x, box.y - 20, box.x + box.w, box.y)) << "no number just above box " << id;
    }
}

// The white pixels the measuring font wrote into the dialog, and whether the red ornament shows.
struct NoticeLook {
    int textPixels = 0;
    bool ornament = false;
};

NoticeLook lookOf(const GgFrame& notice) {
    NoticeLook look;
    const Surface& painted = *notice.frameSurface();
    for (int y = 0; y < painted.h; ++y)
        for (int x = 0; x < painted.w; ++x) {
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(painted.row(y))[x] & 0xffffff;
            // The comparison adds 1 or 0. The sum is only useful against that of another picture
            // of the same notice: an ornament painted over text turns white pixels red and lowers
            // it.
            look.textPixels += pixel == 0xffffff;
            look.ornament = look.ornament || pixel == 0xff0000;
        }
    return look;
}

// Each notice is painted twice, first without zwis.bmp in the data folder and then with a solid
// red one. The red must show, and the count of white text pixels must stay the same.
TEST_F(JourneyDialogs, TheTitleOrnamentsOfTheKingdomNoticesCoverNoText) {
    app.replaceUiFont(measuringFont());
    const std::filesystem::path previous = std::filesystem::current_path();
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gg-notice-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "data" / "navscreen");
    // The picture is named by a relative path, so the working directory decides which data folder
    // is used.
    std::filesystem::current_path(folder);
    const std::vector<std::function<std::unique_ptr<GgFrame>()>> notices = {
        [this] { return std::make_unique<GgFrameNav4>(app); },
        [this] { return std::make_unique<GgFrameNav5>(app); },
        [this] { return std::make_unique<GgFrameNav6>(app); },
    };
    std::vector<NoticeLook> bare;
    // The built frame is a temporary that lives until the end of the statement, long enough for
    // lookOf to read its surface.
    for (const auto& build : notices)
        bare.push_back(lookOf(*build()));
    // The masks put red in bits 16 to 23, so the fill value 0xff0000 is the very colour lookOf
    // takes for the ornament.
    SurfacePtr red(createSurface(56, 28, 32, 0xff0000, 0xff00, 0xff, 0));
    red->fillRect(nullptr, 0xff0000);
    Stream stream;
    openStream(stream, "data\\navscreen\\zwis.bmp", false);
    ASSERT_EQ(saveBmp(stream, red.get()), 0);
    // Closed before the notices are built again, so they find a finished file.
    stream.close(stream);
    for (size_t i = 0; i < notices.size(); ++i) {
        const NoticeLook decorated = lookOf(*notices[i]());
        EXPECT_TRUE(decorated.ornament) << "notice " << i;
        EXPECT_EQ(decorated.textPixels, bare[i].textPixels) << "notice " << i << ": an ornament covers text";
    }
    // The old working directory comes back first, so the process is not standing in the folder
    // when it is removed.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

TEST_F(JourneyDialogs, FreePlayDefaultsSplitOnOrbOffAndEachBoxFillsItsOwnField) {
    GgFrameFreePlay* const setup = openSettled<GgFrameFreePlay>(4, 2, map);
    EXPECT_EQ(setup->goal(), 240);
    EXPECT_EQ(setup->magic(), 50);
    EXPECT_TRUE(ticked(*setup, GgFrameFreePlay::SplitId));
    EXPECT_FALSE(ticked(*setup, GgFrameFreePlay::OrbId));
    clickId(*setup, GgFrameFreePlay::PlayId);
    moveTo(1, 1);
    closeOut();
    ASSERT_EQ(map.requests.size(), 1u);
    // This reference is last used before the second dialog adds its request, since growing the
    // vector may move its elements.
    const FreePlayRequest& plain = map.requests[0];
    EXPECT_EQ(plain.stage, 4);
    EXPECT_EQ(plain.difficulty, 2);
    EXPECT_EQ(plain.goalTotal, 240);
    EXPECT_EQ(plain.startMagic, 50);
    EXPECT_EQ(plain.start, 1);
    EXPECT_EQ(plain.splitEvenly, 1);
    EXPECT_EQ(plain.grantOrb, 0);

    // Orb on, split off: each lands in the field named by its own text.
    GgFrameFreePlay* const chosen = openSettled<GgFrameFreePlay>(1, 3, map);
    // Split starts ticked and orb unticked, so one press on each reverses both. If the two fields
    // were swapped, the request would show split 1 and orb 0 instead.
    pressId(*chosen, GgFrameFreePlay::OrbId);
    pressId(*chosen, GgFrameFreePlay::SplitId);
    pressId(*chosen, GgFrameFreePlay::FirstGoalId + 3);
    pressId(*chosen, GgFrameFreePlay::FirstMagicId);
    // Each group keeps a single tick of its own: the later press in the magic group must leave the
    // fourth goal box ticked.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ticked(*chosen, GgFrameFreePlay::FirstGoalId + i), i == 3) << "goal box " << i;
        EXPECT_EQ(ticked(*chosen, GgFrameFreePlay::FirstMagicId + i), i == 0) << "magic box " << i;
    }
    clickId(*chosen, GgFrameFreePlay::PlayId);
    moveTo(1, 1);
    closeOut();
    ASSERT_EQ(map.requests.size(), 2u);
    const FreePlayRequest& changed = map.requests[1];
    EXPECT_EQ(changed.goalTotal, 960);
    EXPECT_EQ(changed.startMagic, 0);
    EXPECT_EQ(changed.splitEvenly, 0);
    EXPECT_EQ(changed.grantOrb, 1);
}

TEST_F(JourneyDialogs, FreePlayCancelStartsNothing) {
    GgFrameFreePlay* const setup = openSettled<GgFrameFreePlay>(2, 1, map);
    clickId(*setup, GgFrameFreePlay::CancelId);
    moveTo(1, 1);
    closeOut();
    EXPECT_TRUE(map.requests.empty());
}

TEST_F(JourneyDialogs, OnlyYesQuietsTheImpAndSavesIt) {
    struct Case {
        int button;
        uint8_t muted;
    };
    for (const Case c : {Case{GgFrameMute::NoId, 0}, Case{GgFrameMute::YesId, 1}}) {
        // Memory and file both start from 0 in each case, so a 1 found afterwards was put there by
        // this case's button.
        app.settings().muteImp = 0;
        app.saveSettings();
        GgFrameMute* const mute = openSettled<GgFrameMute>();
        clickId(*mute, c.button);
        moveTo(1, 1);
        closeOut();
        EXPECT_EQ(app.settings().muteImp, c.muted) << c.button;
        // A separate store reads the file again, so this checks what was written and not what the
        // app holds in memory.
        SettingsStore file;
        file.load();
        EXPECT_EQ(file.record().muteImp, c.muted) << "in the file, " << c.button;
    }
}

// Without the App: the question asks its host for the settings and the save, and the host records them.
TEST(MuteQuestionOnItsOwn, SavesOnlyWhenTheImpIsToBeQuietAndClearsTheSparklesAsItGoes) {
    struct Case {
        int button;
        uint8_t muted;
        int saves;
    };
    Display display;
    ASSERT_NE(display.screen, nullptr);
    FrameDecorations decorations;
    for (const Case c : {Case{GgFrameMute::NoId, 0, 0}, Case{GgFrameMute::YesId, 1, 1}}) {
        // A new host for each case starts the recorded counts afresh.
        RecordingHost host;
        {
            // The host is declared outside this block, so its record can still be read after the
            // question has been destroyed.
            GgFrameMute mute(host);
            mute.onControl(ButtonClicked, c.button);
            EXPECT_EQ(host.record.muteImp, c.muted) << c.button;
            EXPECT_EQ(host.saves, c.saves) << c.button;
            // Still 0 after the button: the one clearing expected below must come from the
            // destruction of the dialog.
            EXPECT_EQ(host.sparklesCleared, 0) << c.button;
        }
        EXPECT_EQ(host.sparklesCleared, 1) << "the question's sparkles go with it, " << c.button;
    }
}

} // namespace
