/*
 * Drives the options dialog and the trophy notice with simulated input, and checks the volume and
 * trophy-row calculations directly. The fixture puts the settings into a known state before each
 * test; a test then drags dots or clicks boxes, closes the dialog, and compares the app's
 * settings, the display mode and the settings file. The trophy test instead queues a pending
 * notice and lets the app open it during a pass.
 */
#include "app/SettingsStore.h"
#include "tests/ui/DialogTestKit.h"

#include "app/PendingNotice.h"
#include "dialogs/GgOptionsDialogs.h"
#include "ui/GgControls.h"

#include <array>

using namespace dialogtest;

namespace {

class OptionsDialogs : public DialogTest {
  protected:
    // Hands the fixture the function that makes frames for pending notices, which the trophy test
    // needs for its queued notice to appear.
    OptionsDialogs() : DialogTest(createNoticeFrame) {}
    void SetUp() override {
        DialogTest::SetUp();
        // Volumes start at the top and the switches at 0, so a drag to the left or a single click
        // leaves a visible change.
        app.settings().musicVolume = MaxVolume;
        app.settings().soundVolume = MaxVolume;
        app.settings().muteImp = 0;
        app.settings().chainHighlights = 0;
        // Starts the setting equal to the real display mode, so a difference in mode later comes
        // from the full-screen box.
        app.settings().fullScreen = display.fullScreen;
    }
    GgFrameOptions* openOptions() {
        GgFrameOptions* const options = open<GgFrameOptions>();
        settle(*options);
        return options;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The pointer is
    // dereferenced afterwards all the same, so the id must exist in the dialog.
    const GgControl& control(const GgFrame& dialog, const int id) {
        const GgControl* const found = dialog.findControl(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // Takes the dot by its middle, so toX is where the pointer, and not the dot's left edge, ends
    // up.
    void drag(const GgControl& dot, const int toX) {
        moveTo(dot.x + dot.w / 2, dot.y + dot.h / 2);
        press();
        moveTo(toX, dot.y + dot.h / 2);
        release();
    }
    static Settings settingsInTheFile() {
        SettingsStore file;
        file.load();
        return file.record();
    }
};

TEST(VolumeDots, DotPlaceAndVolumeStayInTheirRanges) {
    struct Case {
        int volume, offset;
    };
    // Volume 0 puts the dot at 64 and volume 50 at 124. A volume above the range, such as 200, is
    // held at 220.
    for (const Case c : {Case{0, 64}, Case{50, 124}, Case{127, 218}, Case{128, 219}, Case{200, 220}})
        EXPECT_EQ(volumeDotOffset(c.volume), c.offset) << c.volume;
    struct Dot {
        int offset, volume;
    };
    // The way back has its own scale and is no exact inverse: offset 100 gives 9, although volume
    // 50 is drawn at 124. Offsets 0 and 400 give the end volumes 0 and 127.
    for (const Dot d : {Dot{GgCSliderDot::RangeStart, 0}, Dot{100, 9}, Dot{GgCSliderDot::RangeEnd, 127},
                        Dot{400, 127}, Dot{0, 0}})
        EXPECT_EQ(volumeFromDot(d.offset), d.volume) << d.offset;
}

TEST_F(OptionsDialogs, VolumesFollowTheDragAndNeverPass127) {
    GgFrameOptions* const options = openOptions();
    const GgControl& music = control(*options, GgFrameOptions::MusicDotId);
    drag(music, 0);
    EXPECT_EQ(app.settings().musicVolume, 0);
    // The reference is to the live control, so this drag picks the dot up wherever the first one
    // left it.
    drag(music, 799);
    EXPECT_EQ(app.settings().musicVolume, 127);
    const GgControl& sound = control(*options, GgFrameOptions::SoundDotId);
    // The dot's offset is that of its left edge within the dialog. Adding the dialog's origin and
    // half the dot's width gives the pointer position that leaves the dot at 124.
    drag(sound, options->originX() + 124 + sound.w / 2);
    EXPECT_EQ(app.settings().soundVolume, volumeFromDot(124));
    EXPECT_EQ(app.settings().musicVolume, 127) << "each dot its own volume";
}

TEST_F(OptionsDialogs, EscKeepsEveryChangeAndSavesThem) {
    GgFrameOptions* const options = openOptions();
    drag(control(*options, GgFrameOptions::MusicDotId), 0);
    clickOn(control(*options, GgC3SateButton::Id));
    clickOn(control(*options, GgFrameOptions::MuteId));
    // Remembered before the click, because the test may start in either mode and can only check
    // that it changed.
    const uint8_t modeBefore = display.fullScreen;
    clickOn(control(*options, GgFrameOptions::FullScreenId));
    key(EscapeKey);
    moveTo(1, 1);
    closeOut();
    EXPECT_EQ(app.settings().musicVolume, 0);
    EXPECT_EQ(app.settings().chainHighlights, 1);
    EXPECT_EQ(app.settings().muteImp, 1);
    EXPECT_NE(display.fullScreen, modeBefore) << "the display switched";
    // Compared with the mode the display really has, so setting and screen must agree after the
    // switch.
    EXPECT_EQ(app.settings().fullScreen, display.fullScreen);
    const Settings stored = settingsInTheFile();
    EXPECT_EQ(stored.musicVolume, 0);
    EXPECT_EQ(stored.chainHighlights, 1);
    EXPECT_EQ(stored.muteImp, 1);
    EXPECT_EQ(stored.fullScreen, display.fullScreen);

    // Nothing changed: the display keeps its mode.
    const uint8_t modeNow = display.fullScreen;
    // This second dialog starts from the settings just saved, and Esc comes without any change
    // made.
    openOptions();
    key(EscapeKey);
    moveTo(2, 2);
    closeOut();
    EXPECT_EQ(display.fullScreen, modeNow);
}

TEST_F(OptionsDialogs, ChoicesAppliedAreTheTicksShownWhereverTheButtonWentUp) {
    GgFrameOptions* const options = openOptions();
    const GgControl& mute = control(*options, GgFrameOptions::MuteId);
    const auto* const box = static_cast<const GgCCheckBox*>(&mute);
    // Pressed on the box, released away from it: the tick changed on the press.
    moveTo(mute.x + mute.w / 2, mute.y + mute.h / 2);
    press();
    moveTo(2, 2);
    release();
    // Read while the dialog is still open, since box points into it.
    ASSERT_TRUE(box->checked);
    clickOn(control(*options, GgFrameOptions::ApplyId));
    moveTo(3, 3);
    closeOut();
    EXPECT_EQ(app.settings().muteImp, 1);
}

TEST_F(OptionsDialogs, TrophyIsOwnedOnceItsNoticeOpensAndTheOthersStayAsTheyWere) {
    makeProfiles(1);
    // A trophy owned beforehand shows whether awarding number 6 disturbs the others.
    app.settings().profiles[0].trophies[2] = 1;
    auto notice = std::make_unique<PendingNotice>();
    notice->trophyIndex = 6;
    // Ownership of the notice passes to the app; it opens during the next pass.
    app.pushPendingNotice(std::move(notice));
    pass();
    ASSERT_NE(host->modalFrame, nullptr);
    EXPECT_STREQ(host->modalFrame->frameTitle(), "A new TROPHY!!!");
    // The braces zero the array, so the loop below expects 1 at places 2 and 6 and 0 everywhere
    // else.
    std::array<uint8_t, TrophyRowCount> owned{};
    owned[2] = owned[6] = 1;
    for (int i = 0; i < TrophyRowCount; ++i)
        EXPECT_EQ(app.settings().profiles[0].trophies[i], owned[static_cast<size_t>(i)]) << i;
    settle(*shownFrame(*host));
    clickOn(control(*shownFrame(*host), GgFrameTrophy::OkId));
    moveTo(1, 1);
    closeOut();
}

TEST(TrophyRows, RowsCarryTheirIdsAndShelfPlacesAndOutsideRowsAreEmpty) {
    struct Case {
        int row, id, x, y;
        const char* name;
    };
    for (const Case c :
         {Case{0, 39, 222, 202, "Wizards Certificate"}, Case{4, 43, 299, 181, "Bonus Round Champion"},
          Case{9, 48, 387, 156, "Invincible Trophy"}}) {
        // Ids run on from 39 by row: row 4 has 43 and row 9 has 48.
        const TrophyRow row = makeTrophyRow(c.row);
        EXPECT_EQ(row.id, c.id);
        EXPECT_EQ(GgFrameTrophy::placeX(row), c.x);
        EXPECT_EQ(GgFrameTrophy::placeY(row), c.y);
        EXPECT_STREQ(row.name, c.name);
    }
    // The nearest rows outside the range on either side; both must come back without a name or
    // picture.
    for (const int outside : {-1, TrophyRowCount}) {
        const TrophyRow row = makeTrophyRow(outside);
        EXPECT_EQ(row.name, nullptr);
        EXPECT_EQ(row.picture, nullptr);
    }
}

} // namespace
