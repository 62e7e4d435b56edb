/*
 * Tests the profiles dialog, its list box and the child dialogs that create, rename and delete a
 * profile. Input goes in as simulated keys and pointer presses, and the outcome is compared in
 * three places that must agree: the profiles in memory, the rows of the list and the settings file
 * read back. Child dialogs open and close over several passes, so the tests settle a child before
 * using it and wait until it has gone before going back to the list.
 */
#include "app/SettingsStore.h"
#include "tests/ui/DialogTestKit.h"

#include "dialogs/GgProfileDialogs.h"
#include "ui/GgCProfileListBox.h"
#include "ui/GgControls.h"

using namespace dialogtest;

namespace {

class ProfileDialogs : public DialogTest {
  protected:
    GgFrameProfiles* openProfiles() {
        GgFrameProfiles* const dialog = open<GgFrameProfiles>();
        settle(*dialog);
        return dialog;
    }
    // The child dialog over the profiles dialog, once it stands open.
    const GgFrame* openChildOf(const GgFrame& dialog) {
        // Null when no child is open; a child that exists is settled before it is returned.
        const GgFrame* const child = dialog.childFrame();
        if (child)
            settle(*child);
        return child;
    }
    const GgControl& control(const GgFrame& dialog, const int id) {
        const GgControl* const found = dialog.findControl(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // What the settings file says, read back by the game's own loader.
    static std::vector<std::string> namesInTheFile() {
        SettingsStore file;
        file.load();
        std::vector<std::string> names;
        for (const Profile& profile : file.record().profiles)
            names.emplace_back(profile.name);
        return names;
    }
    // The counterpart of namesInTheFile: a refused name must leave this list unchanged as well.
    std::vector<std::string> namesInMemory() {
        std::vector<std::string> names;
        for (const Profile& profile : app.settings().profiles)
            names.emplace_back(profile.name);
        return names;
    }
};

// These ids are for controls of the profiles dialog itself.
constexpr int CreateId = 8, ApplyId = 9, DeleteId = 10, RenameId = 14;
// Used in the creation dialog, where the same control ids can be used again because each dialog
// looks up its own.
constexpr int NewCancelId = 5, NewApplyId = 6;
// RenameApplyId is looked up in the rename dialog and YesId in the delete confirmation.
constexpr int RenameApplyId = 16, YesId = 11;

TEST_F(ProfileDialogs, FirstProfileMustBeCreatedAndIsWrittenToTheFile) {
    GgFrameProfiles* const dialog = openProfiles();
    // The creation dialog is opened by an update of the list dialog, so one pass has to run first.
    pass();
    const GgFrame* const creation = openChildOf(*dialog);
    ASSERT_NE(creation, nullptr) << "no profile: the creation dialog opens over the list";
    EXPECT_STREQ(creation->frameTitle(), "Create New Profile");

    clickOn(control(*creation, NewCancelId));
    key(EscapeKey);
    moveTo(5, 5);
    // Half a second goes by, so that a dialog that had begun to close would no longer be in the
    // open state.
    pass(0.5f);
    EXPECT_EQ(dialog->childFrame(), creation) << "neither CANCEL nor Esc leaves without a profile";
    EXPECT_EQ(creation->frameState(), FrameOpen);

    type("MIRA");
    key(EnterKey);
    moveTo(6, 5);
    // The keys are typed without Shift, so MIRA is stored as "mira".
    EXPECT_EQ(namesInTheFile(), std::vector<std::string>{"mira"});
    EXPECT_EQ(app.settings().currentProfile, 0);
    ASSERT_EQ(dialog->listBox()->rowCount(), 1);
    EXPECT_EQ(dialog->listBox()->rowName(0), "mira");
    EXPECT_TRUE(dialog->listBox()->dirty) << "the new row is drawn at the next draw";
    // The child needs time to close. At most 20 passes of 0.05 seconds, one second in all, are
    // allowed for it.
    for (int i = 0; i < 20 && dialog->childFrame(); ++i)
        pass(0.05f);
    EXPECT_EQ(dialog->childFrame(), nullptr);

    // Now that a profile exists, the list dialog can be applied and closed.
    clickOn(control(*dialog, ApplyId));
    moveTo(7, 5);
    closeOut();
}

TEST_F(ProfileDialogs, NameRulesRefuseEmptyAndTakenNamesAndWriteNothing) {
    makeProfiles(2);
    // The names made in memory are written first, so that the file gives a true starting point for
    // the comparison at the end.
    ASSERT_TRUE(app.saveSettings());
    const std::vector<std::string> before = namesInTheFile();
    struct Case {
        const char* typed;
        bool created;
    };
    // The order counts: the profiles add up from case to case, so the second "PLAYER 0" is refused
    // only because the first was accepted, and "ANNA " because of "  ANNA  ".
    const Case cases[] = {
        {"", false},
        {"PLAYER 0", true},  // typed without Shift: "player 0", another case of "Player 0"
        {"PLAYER 0", false}, // now taken
        {"   ", false},      // spaces only show no name
        {"  ANNA  ", true},  // the spaces around it are dropped
        {"ANNA ", false},    // taken once its space is dropped
    };
    for (const Case& c : cases) {
        auto* const creation = open<GgFrameNewProfiles>(nullptr);
        settle(*creation);
        // Taken anew in each case, because accepted names from earlier cases have already raised
        // it.
        const int count = app.settings().profileCount();
        type(c.typed);
        clickOn(control(*creation, NewApplyId));
        EXPECT_EQ(app.settings().profileCount(), count + (c.created ? 1 : 0)) << c.typed;
        moveTo(1, 1);
        EXPECT_EQ(creation->frameState() == FrameClosing, c.created)
            << c.typed << ": only an accepted name closes";
        // A refused name leaves the dialog open, so it is destroyed here rather than waiting for
        // it to close.
        host->modalFrame.reset();
    }
    // Only the two accepted names follow the old ones, trimmed, in the order they were created.
    std::vector<std::string> expected = before;
    expected.emplace_back("player 0");
    expected.emplace_back("anna");
    EXPECT_EQ(namesInTheFile(), expected);
}

TEST_F(ProfileDialogs, RenamingToTheOwnNameIsRefusedAndANewNameIsSaved) {
    makeProfiles(3);
    auto* const rename = open<GgFrameRename>(nullptr);
    settle(*rename);
    EXPECT_EQ(rename->enteredName(), "Player 0") << "the box starts with the current name";
    // Applies the untouched name. The dialog must stay open, because the keys below are typed into
    // the same box.
    clickOn(control(*rename, RenameApplyId));
    EXPECT_EQ(namesInMemory()[0], "Player 0");
    // "Player 0" has eight characters, so eight backspaces empty the box.
    for (int i = 0; i < 8; ++i)
        key(BackspaceKey);
    type("  ");
    key(EnterKey);
    EXPECT_EQ(namesInMemory()[0], "Player 0") << "a name of spaces only is refused";
    // The refused text stays in the box, so its two spaces are removed before the next name is
    // typed.
    for (int i = 0; i < 2; ++i)
        key(BackspaceKey);
    type(" ROBIN ");
    key(EnterKey);
    // The spaces around ROBIN are dropped, and only the current profile, the first, is renamed.
    EXPECT_EQ(namesInTheFile(), (std::vector<std::string>{"robin", "Player 1", "Player 2"}));
}

TEST_F(ProfileDialogs, ShowTutorialsIsWhatTheBoxShowsWhenTheNameIsApplied) {
    struct Case {
        const char* name;
        bool pressOnBox, releaseOnBox;
        uint8_t tutorialOff;
    };
    // The box starts ticked and changes on the press, wherever the release happens. A press on it
    // therefore unticks "show" and stores tutorialOff as 1; a release alone changes nothing and
    // leaves 0.
    const Case cases[] = {
        {"press and release on the box", true, true, 1},
        {"pressed on the box, released off it", true, false, 1},
        {"pressed off the box, released on it", false, true, 0},
    };
    for (const Case& c : cases) {
        // Goes back to a single profile in each case, so the new one is always at index 1.
        makeProfiles(1);
        auto* const creation = open<GgFrameNewProfiles>(nullptr);
        settle(*creation);
        const GgControl& box = control(*creation, GgFrameNewProfiles::ShowTutorialsId);
        // Ten pixels in from the left edge is on the box; twenty to the left of it is off.
        moveTo(c.pressOnBox ? box.x + 10 : box.x - 20, box.y + 10);
        press();
        moveTo(c.releaseOnBox ? box.x + 10 : box.x - 20, box.y + 10);
        release();
        type("NEW");
        key(EnterKey);
        ASSERT_EQ(app.settings().profileCount(), 2) << c.name;
        EXPECT_EQ(app.settings().profiles[1].tutorialOff, c.tutorialOff) << c.name;
        host->modalFrame.reset();
    }
}

TEST_F(ProfileDialogs, CreateRenameAndDeleteFromTheListKeepTheFileAndTheRowsAlike) {
    makeProfiles(2);
    GgFrameProfiles* const dialog = openProfiles();
    GgCProfileListBox* const list = dialog->listBox();
    // The ASSERT leaves only this lambda: if the child never closes, the failure is recorded and
    // the test runs on.
    const auto waitForChild = [&] {
        for (int i = 0; i < 20 && dialog->childFrame(); ++i)
            pass(0.05f);
        ASSERT_EQ(dialog->childFrame(), nullptr);
    };

    clickOn(control(*dialog, CreateId));
    openChildOf(*dialog);
    type("ZED");
    key(EnterKey);
    moveTo(1, 1);
    waitForChild();
    EXPECT_EQ(list->rowCount(), 3);
    // The profile just created is also the selected one, so the rename and the delete below both
    // act on it.
    EXPECT_EQ(list->selectedRow(), 2);
    EXPECT_EQ(list->rowName(2), "zed");

    clickOn(control(*dialog, RenameId));
    const GgFrame* const renaming = openChildOf(*dialog);
    ASSERT_NE(renaming, nullptr);
    EXPECT_STREQ(renaming->frameTitle(), "Rename Profile");
    // Three backspaces clear "zed", the name the box starts with.
    for (int i = 0; i < 3; ++i)
        key(BackspaceKey);
    type("AMY");
    clickOn(control(*renaming, RenameApplyId));
    moveTo(1, 1);
    waitForChild();
    EXPECT_EQ(list->rowName(2), "amy");
    EXPECT_EQ(namesInTheFile(), (std::vector<std::string>{"Player 0", "Player 1", "amy"}));

    clickOn(control(*dialog, DeleteId));
    const GgFrame* const confirming = openChildOf(*dialog);
    ASSERT_NE(confirming, nullptr);
    EXPECT_STREQ(confirming->frameTitle(), "Delete Profile");
    clickOn(control(*confirming, YesId));
    moveTo(2, 1);
    waitForChild();
    EXPECT_EQ(namesInTheFile(), (std::vector<std::string>{"Player 0", "Player 1"}));
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->rowName(0), "Player 0");
    EXPECT_EQ(list->rowName(1), "Player 1");
}

TEST_F(ProfileDialogs, NewRowScoreIsWrittenWithThousandsSeparators) {
    makeProfiles(1);
    GgFrameProfiles* const dialog = openProfiles();
    app.addProfile("Kit", true);
    // The score is set before the list hears of the profile, because the row's text is made when
    // the row is added. current() is the profile added above.
    app.settings().current()->score = 1234567;
    // Sends the message a creation child would send, so the row is added without going through
    // that dialog.
    dialog->onControl(ProfileCreated, ChildDialogId);
    ASSERT_EQ(dialog->listBox()->rowCount(), 2);
    EXPECT_EQ(dialog->listBox()->rowScore(1), "1,234,567");
    EXPECT_EQ(dialog->listBox()->rowScore(0), "1,000");
}

TEST_F(ProfileDialogs, WithNoProfileLeftNothingClosesTheListOrMakesARowCurrent) {
    makeProfiles(1);
    GgFrameProfiles* const dialog = openProfiles();
    // The profile is removed directly in the settings and the list is told afterwards, which
    // leaves the dialog open with no rows and no child yet.
    deleteCurrentProfile(app.settings());
    dialog->onControl(ProfileDeleted, ChildDialogId);
    ASSERT_EQ(dialog->listBox()->rowCount(), 0);
    // The same pass, before the update that opens the creation dialog.
    key(EnterKey);
    clickOn(control(*dialog, ApplyId));
    key(EscapeKey);
    moveTo(3, 3);
    // An index of -1 stands for no current profile; none of the three inputs may replace it with a
    // row that does not exist.
    EXPECT_EQ(app.settings().currentProfile, -1);
    EXPECT_EQ(dialog->frameState(), FrameOpen);
    pass();
    ASSERT_NE(dialog->childFrame(), nullptr) << "the next update opens the creation dialog";
    EXPECT_STREQ(dialog->childFrame()->frameTitle(), "Create New Profile");
}

// Rows are 35 pixels from y + 20 of the list; the arrows sit at x + 474.
struct ListCase {
    int profiles;
    bool thumbShown;
    int downPressesToTheEnd; // from the first row, each Down moves or scrolls by one
};

TEST_F(ProfileDialogs, ListKeysPressesAndThumbKeepTheSelectionInViewAndTheRowsInRange) {
    // Eight rows fit. Seven presses reach the bottom slot, and each further row then takes two,
    // one to scroll and one to move: 10 profiles need 7 + 2 * 2 = 11, and 200 need 7 + 2 * 192 =
    // 391.
    const ListCase cases[] = {{3, false, 2}, {8, false, 7}, {9, true, 9}, {10, true, 11}, {200, true, 391}};
    for (const ListCase& c : cases) {
        makeProfiles(c.profiles);
        GgFrameProfiles* const dialog = openProfiles();
        GgCProfileListBox* const list = dialog->listBox();
        auto* const thumb = static_cast<GgCHorizSliderDot*>(dialog->findControl(GgCHorizSliderDot::Id));
        ASSERT_NE(thumb, nullptr);
        // The highest row that may stand at the top: 2 for 10 profiles, and 0 when all of them
        // fit.
        const int lastFirst = std::max(0, c.profiles - 8);
        EXPECT_EQ(thumb->visible, c.thumbShown) << c.profiles;
        EXPECT_EQ(thumb->y, dialog->originY() + GgCHorizSliderDot::RangeStart) << c.profiles;

        int presses = 0;
        // The limit of 1000 ends the loop if the selection gets stuck; the longest case needs 391.
        while (list->selectedRow() < c.profiles - 1 && presses < 1000) {
            key(DownKey);
            ++presses;
            ASSERT_TRUE(list->selectionInView()) << c.profiles << " after " << presses;
            ASSERT_LE(list->firstVisibleRow(), lastFirst);
        }
        EXPECT_EQ(presses, c.downPressesToTheEnd) << c.profiles;
        EXPECT_EQ(list->firstVisibleRow(), lastFirst) << c.profiles;
        EXPECT_EQ(app.settings().currentProfile, c.profiles - 1) << "each step is made current";
        key(DownKey);
        EXPECT_EQ(list->selectedRow(), c.profiles - 1) << "past the last row nothing moves";
        if (c.thumbShown) {
            EXPECT_EQ(thumb->y, dialog->originY() + GgCHorizSliderDot::RangeEnd) << c.profiles;
        }

        // The thumb dragged to the top and to the bottom, in one motion each.
        if (c.thumbShown) {
            // Takes hold of the thumb 15 pixels inside its top left corner.
            moveTo(thumb->x + 15, thumb->y + 15);
            press();
            moveTo(thumb->x + 15, 0);
            EXPECT_EQ(list->firstVisibleRow(), 0) << c.profiles;
            // The slot is counted from the first visible row, so with 10 profiles scrolled to the
            // top the selection is in slot 9, below the last visible slot 7.
            EXPECT_EQ(list->highlightSlot(), c.profiles - 1) << "the selection stays, out of view";
            moveTo(thumb->x + 15, 599);
            EXPECT_EQ(list->firstVisibleRow(), lastFirst) << c.profiles;
            release();
            // With the button up, the same motion that scrolled to the top before must leave the
            // list where it is.
            moveTo(thumb->x + 15, 0);
            EXPECT_EQ(list->firstVisibleRow(), lastFirst) << "released: no more scrolling";
        }

        // A press on the top row selects it; a second press applies it and closes the dialog.
        const int rowX = list->x + 200, topRowY = list->y + 20 + 17;
        const int topRow = list->firstVisibleRow();
        click(rowX, topRowY);
        EXPECT_EQ(list->selectedRow(), topRow) << c.profiles;
        EXPECT_TRUE(list->selectionInView());
        EXPECT_LE(list->firstVisibleRow(), lastFirst);
        const int chosen = list->selectedRow();
        // The row's place is worked out again from the present first row, because the list may
        // have scrolled on the first press. In slot 0 this is y + 37, in slot 1 y + 72.
        click(rowX, list->y + 20 + 35 * (chosen - list->firstVisibleRow()) + 17);
        moveTo(1, 1);
        EXPECT_EQ(app.settings().currentProfile, chosen);
        EXPECT_EQ(dialog->frameState(), FrameClosing) << c.profiles;
        host->modalFrame.reset();
    }
}

TEST_F(ProfileDialogs, UpAndDownOnTheEdgeRowsScrollFirstAndThenMove) {
    makeProfiles(12);
    GgFrameProfiles* const dialog = openProfiles();
    GgCProfileListBox* const list = dialog->listBox();
    struct Step {
        uint8_t key;
        int selected, firstVisible;
    };
    // With 12 profiles, the eighth Down finds row 7 in the bottom slot and only scrolls, to first
    // row 1; the ninth moves on to row 8. Going up, row 1 in the top slot scrolls back to first
    // row 0 before row 0 is selected, and one more Up changes nothing.
    const Step steps[] = {
        {DownKey, 1, 0}, {DownKey, 2, 0}, {DownKey, 3, 0}, {DownKey, 4, 0}, {DownKey, 5, 0},
        {DownKey, 6, 0}, {DownKey, 7, 0}, {DownKey, 7, 1}, // on the bottom slot the list scrolls first
        {DownKey, 8, 1}, {UpKey, 7, 1},   {UpKey, 6, 1},   {UpKey, 5, 1},   {UpKey, 4, 1},
        {UpKey, 3, 1},   {UpKey, 2, 1},   {UpKey, 1, 1},   {UpKey, 1, 0}, // on the top slot it scrolls first
        {UpKey, 0, 0},   {UpKey, 0, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        key(steps[i].key);
        EXPECT_EQ(list->selectedRow(), steps[i].selected) << "step " << i;
        EXPECT_EQ(list->firstVisibleRow(), steps[i].firstVisible) << "step " << i;
    }
    // The arrows do the same steps.
    click(list->x + 489, list->y + 266 + 17);
    // The key steps ended on row 0 with the list at the top, so one press on the lower arrow
    // selects row 1 and one on the upper arrow goes back to row 0.
    EXPECT_EQ(list->selectedRow(), 1);
    click(list->x + 489, list->y + 17 + 17);
    EXPECT_EQ(list->selectedRow(), 0);
}

} // namespace
