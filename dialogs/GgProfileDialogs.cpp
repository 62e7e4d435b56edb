/*
 * Runs the profile list and its three child dialogs for creating, renaming and deleting. A child
 * changes the host's settings first, saves them, and reports to its parent through onControl under
 * ChildDialogId; the list then updates its rows from the current profile. The rows stand in the
 * same order as the profiles in the settings, and a selected row number is stored directly as the
 * current profile. The two name dialogs share their checks, keys and closing rules in GgNameDialog
 * and differ in what applyName does.
 */
#include "dialogs/GgProfileDialogs.h"

#include "app/CurrentRank.h"
#include "app/ScreenHost.h"
#include "engine/FadingText.h"
#include "rules/Settings.h"
#include "ui/GgCProfileListBox.h"
#include "ui/GgControls.h"

#include <cstring>
#include <memory>

namespace {

constexpr uint8_t EnterKey = 13, EscapeKey = 27;

// These texts also serve as the lookup keys of showNameMessage, so callers pass the constants
// rather than their own wording.
constexpr const char* TooFew = "Too few characters in your name.";
constexpr const char* TooLong = "Name too long.";
constexpr const char* Taken = "Such profile already exists.";
constexpr const char* FirstProfile = "You must create the first profile";

// dx shifts the text from the dialog's left edge; it is set per message because the texts differ
// in length.
struct NameMessage {
    const char* text;
    int dx;
    float lifetime;
};
constexpr NameMessage NameMessages[] = {
    {TooFew, 55, 3.0f},
    {TooLong, 146, 3.0f},
    {Taken, 75, 1.5f},
    {FirstProfile, 55, 3.0f},
};
// Distance of the message line from the dialog's top edge, the same for all the messages.
constexpr int MessageRow = 187;

// Profiles dialog controls.
constexpr int CreateId = 8, ApplyId = 9, DeleteId = 10, RenameId = 14;
// Name dialogs.
constexpr int NewCancelId = 5, NewApplyId = 6, NewInputId = 7;
// The ids differ from those of the creation dialog, which is why onNameControl is given the cancel
// and apply ids as arguments.
constexpr int RenameCancelId = 15, RenameApplyId = 16, RenameInputId = 17;
// Delete confirmation.
constexpr int YesId = 11, NoId = 12;

// Gives the buttons of these dialogs the same last two arguments, so callers state just what
// varies.
void addButton(GgFrame& frame, const int tiles, const char* caption, const int dx, const int dy,
               const uint8_t flags, const int id) {
    frame.addNew<GgCButton>(tiles, caption, dx, dy, frame, flags, id, false, nullptr);
}

std::string scoreText(const Profile& profile) {
    return formatThousands(profile.score);
}

} // namespace

// Finds the message by comparing text, not pointers. A text that is not in the table shows nothing
// and plays no sound.
void showNameMessage(const GgFrame& dialog, const char* const text) {
    for (const NameMessage& message : NameMessages) {
        if (std::strcmp(message.text, text) != 0)
            continue;
        dialog.playSound(UiSound::Error);
        // Earlier messages are removed first, so repeated mistakes do not draw texts over each
        // other.
        FadingText::eraseAll();
        FadingText::show(message.text, dialog.originX() + message.dx, dialog.originY() + MessageRow,
                         message.lifetime);
        return;
    }
}

GgFrameProfiles::GgFrameProfiles(ScreenHost& host) : GgFrame(host, -1, 7, 8, "Manage Profiles") {
    playSound(UiSound::Fade);
    // Sorting must come before the rows are filled below: row i shows profiles[i], and onControl
    // later stores the selected row number as the current profile. Sorting afterwards would make a
    // click choose the wrong profile.
    if (host.settings().current())
        sortProfilesByScore(host.settings());
    drawTextLine(75, LayoutPixelRow, "Diff. Level", 40, FrameFont::Frame);
    drawTextLine(75, LayoutPixelRow, "Name", 260, FrameFont::Frame);
    drawTextLine(75, LayoutPixelRow, "Score", 459, FrameFont::Frame);
    addButton(*this, 5, "CREATE NEW PROFILE", 10, 13, LayoutCentred | LayoutTop, CreateId);
    addButton(*this, 1, "APPLY", -8, -8, LayoutRightEdge | LayoutBottom, ApplyId);
    addButton(*this, 1, "DELETE", 8, -8, LayoutLeft | LayoutBottom, DeleteId);
    addButton(*this, 1, "RENAME", 5, -8, LayoutCentred | LayoutBottom, RenameId);
    list = addNew<GgCProfileListBox>(*this);
    addNew<GgCHorizSliderDot>(*this);
    for (int i = 0; i < host.settings().profileCount(); ++i) {
        const Profile& profile = host.settings().profiles[static_cast<size_t>(i)];
        list->setRowTexts(i, profile.name, scoreText(profile));
    }
    // Needs the rows in place, so it follows the loop.
    list->selectCurrentProfile();
}

// This also covers deleting the last profile: once the confirmation is gone and child is null
// again, the next update opens the creation dialog.
void GgFrameProfiles::update(const float timeStep) {
    // Once open, and while no profile exists, the creation dialog is always over this one.
    if (!child && state == FrameOpen && !host->settings().current())
        openChild(std::make_unique<GgFrameNewProfiles>(*host, this));
    firstUpdateSkipped = 1;
    GgFrame::update(timeStep);
}

void GgFrameProfiles::closeWithSelection() {
    copyFrameToScreen();
    requestClose();
}

// Handles both this dialog's own controls and the reports of its children. APPLY, DELETE and
// RENAME do nothing while there is no current profile.
void GgFrameProfiles::onControl(const int notification, const int controlId) {
    const bool clicked = notification == ButtonClicked;
    // Read anew on each call, so after a child's report it is the profile as the child left it.
    Profile* const current = host->settings().current();
    if (controlId == CreateId && clicked) {
        openChild(std::make_unique<GgFrameNewProfiles>(*host, this));
    } else if (controlId == ApplyId && clicked && current) {
        // Nothing is saved here because selecting a row has already stored and saved the choice.
        playSound(UiSound::Fade);
        closeWithSelection();
    } else if (controlId == DeleteId && clicked && current) {
        openChild(std::make_unique<GgFrameConfirm>(*host, this));
    } else if (controlId == RenameId && clicked && current) {
        openChild(std::make_unique<GgFrameRename>(*host, this));
    } else if (controlId == GgCHorizSliderDot::Id && notification == SliderDragged) {
        list->onThumbDragged();
    } else if (controlId == GgCProfileListBox::Id && list->hasSelection() &&
               (notification == SelectionChanged || notification == SelectionApplied)) {
        // Both notifications make the row current and save it; SelectionApplied also closes the
        // dialog, while SelectionChanged leaves it open.
        const bool apply = notification == SelectionApplied;
        if (apply)
            playSound(UiSound::Fade);
        host->settings().currentProfile = list->selectedRow();
        host->saveSettings();
        if (apply)
            closeWithSelection();
    } else if (controlId == ChildDialogId && current) {
        if (notification == ProfileCreated) {
            // Relies on the new profile being current and last in the settings, so that the
            // appended row has the same index as its profile.
            list->appendRow(current->name, scoreText(*current));
            list->selectCurrentProfile();
        } else if (notification == ProfileRenamed) {
            list->renameCurrentRow(current->name);
        }
    }
    // Kept apart from the chain above because that branch asks for a current profile, and after
    // the last one is deleted there is none; its row must still go.
    if (controlId == ChildDialogId && notification == ProfileDeleted)
        list->deleteCurrentRow();
}

bool GgFrameProfiles::closesOnEscape() const {
    return host->settings().current() != nullptr;
}

// The parent may be null, in which case nobody is told of changes. The input id comes from the
// derived dialog.
GgNameDialog::GgNameDialog(ScreenHost& host, GgFrame* const parent, const int rows, const char* const title,
                           const int inputId)
    : GgFrame(host, -1, rows, 4, title), parent(parent) {
    playSound(UiSound::Fade);
    input = addNew<GgCInputBox>(*this, inputId);
}

// A direct call: the parent's handler runs before this returns and reads the settings, so the
// change must be made before telling.
void GgNameDialog::tellParent(const int notification) const {
    if (parent)
        parent->onControl(notification, ChildDialogId);
}

// Besides answering, it replaces name with its trimmed form, which applyName then uses. "  Ann "
// has its first letter at 2 and its last at 4, so three characters are kept and nameLength becomes
// 3. The upper length limit is not tested here; the entry box reports it as TextFull.
bool GgNameDialog::nameRefused() {
    // Spaces around a name show nothing: they are dropped, so a name of spaces only has too few characters.
    const size_t first = name.find_first_not_of(' ');
    // An all-space or empty name finds no first letter and becomes empty, which the next test
    // refuses.
    name = first == std::string::npos ? std::string()
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
    nameLength = static_cast<int32_t>(name.size());
    if (nameLength == 0) {
        showNameMessage(*this, TooFew);
        return true;
    }
    // Any match refuses the name, with no exception for the profile being renamed.
    if (findProfile(host->settings(), name.c_str()) >= 0) {
        showNameMessage(*this, Taken);
        return true;
    }
    return false;
}

// Without a current profile the dialog stays open and shows the reason. Cancel passes false and
// Escape passes true, so just Escape saves on the way out.
void GgNameDialog::closeIfAllowed(const bool save) {
    if (!host->settings().current()) {
        showNameMessage(*this, FirstProfile);
        return;
    }
    // Messages still fading would otherwise stay on the screen after their dialog has closed.
    FadingText::eraseAll();
    if (save)
        host->saveSettings();
    playSound(UiSound::Fade);
    requestClose();
}

// The derived dialogs forward their onControl here with their own button ids. TextChanged keeps
// name in step with the entry box, so applyName can work on name alone.
void GgNameDialog::onNameControl(const int notification, const int controlId, const int cancelId,
                                 const int applyId) {
    if (controlId == cancelId && notification == ButtonClicked)
        closeIfAllowed(false);
    else if (controlId == applyId && notification == ButtonClicked)
        applyName();
    else if (controlId == input->id && notification == TextFull)
        showNameMessage(*this, TooLong);
    else if (controlId == input->id && notification == TextChanged)
        input->copyText(nameLength, name);
}

bool GgNameDialog::handleEvent(const Event& event) {
    const Routed routed = routeToControls(event);
    if (routed == Routed::Close)
        return false;
    // Keys a control has used are not acted on twice, and keys pressed while the dialog fades are
    // ignored, so a name cannot be applied again during closing.
    if (routed == Routed::Taken || event.type != KeyDown || isFading())
        return true;
    if (event.key.key == EscapeKey) {
        playSound(UiSound::Click);
        // applyName runs as part of the condition; if it refuses the name, the dialog stays open
        // and these sounds are not played.
        closeIfAllowed(true);
    } else if (event.key.key == EnterKey && applyName()) {
        playSound(UiSound::Click);
        playSound(UiSound::Fade);
    }
    return true;
}

GgFrameNewProfiles::GgFrameNewProfiles(ScreenHost& host, GgFrame* const parent)
    : GgNameDialog(host, parent, 3, "Create New Profile", NewInputId) {
    drawTextLine(1, LayoutCentred, "Enter Your Name", 0, FrameFont::Frame);
    drawTextLine(4, LayoutCentred, "Enter from 1-14 characters.", 0, FrameFont::Grey);
    addButton(*this, 1, "APPLY", -5, -61, LayoutRightEdge | LayoutBottom, NewApplyId);
    addButton(*this, 1, "CANCEL", 5, -61, LayoutLeft | LayoutBottom, NewCancelId);
    // Starts ticked, so a new profile gets the tutorials unless the player clears the box.
    tutorials = addNew<GgCCheckBox>(57, -6, *this, LayoutLeft | LayoutBottom, ShowTutorialsId, true, false);
    drawTextLine(190, LayoutPixelRow | LayoutCentred, "Show tutorials    ", 26, FrameFont::Grey);
    drawTextLine(210, LayoutPixelRow | LayoutCentred, "with this profile.", 26, FrameFont::Grey);
}

bool GgFrameNewProfiles::showTutorials() const {
    return tutorials->checked;
}

void GgFrameNewProfiles::onControl(const int notification, const int controlId) {
    onNameControl(notification, controlId, NewCancelId, NewApplyId);
}

// The name is checked and trimmed first, so a refused one leaves the settings untouched and the
// dialog open.
bool GgFrameNewProfiles::applyName() {
    if (nameRefused())
        return false;
    playSound(UiSound::Fade);
    FadingText::eraseAll();
    // The box's tick is what the player sees, whatever the press and release did.
    host->addProfile(name.c_str(), showTutorials());
    copyFrameToScreen();
    host->saveSettings();
    requestClose();
    // Comes after addProfile because the list takes the new row's name and score from the current
    // profile.
    tellParent(ProfileCreated);
    return true;
}

GgFrameRename::GgFrameRename(ScreenHost& host, GgFrame* const parent)
    : GgNameDialog(host, parent, 2, "Rename Profile", RenameInputId) {
    drawTextLine(1, LayoutCentred, "Enter New name", 0, FrameFont::Frame);
    drawTextLine(4, LayoutCentred, "Enter from 1 to 14 characters.", 0, FrameFont::Grey);
    addButton(*this, 1, "RENAME", -5, -5, LayoutRightEdge | LayoutBottom, RenameApplyId);
    addButton(*this, 1, "CANCEL", 5, -5, LayoutLeft | LayoutBottom, RenameCancelId);
    if (const Profile* const current = host.settings().current())
        input->setText(current->name);
    // Copies the preset text into name at once, so that pressing Enter before typing judges what
    // the box shows instead of an empty name.
    input->copyText(nameLength, name);
}

void GgFrameRename::onControl(const int notification, const int controlId) {
    onNameControl(notification, controlId, RenameCancelId, RenameApplyId);
}

bool GgFrameRename::applyName() {
    Profile* const current = host->settings().current();
    // The name check comes first, so its message appears even if there is no profile to rename; in
    // that case a valid name is simply not applied.
    if (nameRefused() || !current)
        return false;
    FadingText::eraseAll();
    setProfileName(*current, name.c_str());
    host->saveSettings();
    copyFrameToScreen();
    // Follows setProfileName because the list reads the new name from the current profile.
    tellParent(ProfileRenamed);
    requestClose();
    return true;
}

// Shows the name of the current profile, which is the one Yes will delete.
GgFrameConfirm::GgFrameConfirm(ScreenHost& host, GgFrame* const parent)
    : GgFrame(host, -1, 1, 3, "Delete Profile"), parent(parent) {
    playSound(UiSound::Fade);
    addButton(*this, 0, "YES", 15, -8, LayoutLeft | LayoutBottom, YesId);
    addButton(*this, 0, "NO", -15, -8, LayoutRightEdge | LayoutBottom, NoId);
    drawTextLine(0, LayoutCentred, "Deleting: ", 0, FrameFont::Frame);
    if (const Profile* const current = host.settings().current())
        drawTextLine(24, LayoutPixelRow | LayoutCentred, current->name, 0, FrameFont::Gold);
    drawTextLine(50, LayoutPixelRow | LayoutCentred, "Are you sure ?", 0, FrameFont::Frame);
}

// Both buttons close the dialog; just Yes with a current profile deletes anything.
void GgFrameConfirm::onControl(const int notification, const int controlId) {
    if (notification != ButtonClicked || (controlId != YesId && controlId != NoId))
        return;
    playSound(UiSound::Fade);
    if (controlId == YesId && host->settings().current()) {
        // The profile goes first, then the settings are saved, and the parent removes its matching
        // row last.
        deleteCurrentProfile(host->settings());
        host->saveSettings();
        if (parent)
            parent->onControl(ProfileDeleted, ChildDialogId);
    }
    requestClose();
}
