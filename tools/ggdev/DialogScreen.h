// The launcher's dialogs: one dialog over a plain dusk background, opened again by a click once it has
// closed, or every dialog in turn. Each runs in a fresh temporary save folder with sample profiles.
#pragma once

#include "app/AppState.h"
#include "ui/GgFrame.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class App;
class GameRoot;
class ScreenHost;

// A fresh save folder of its own, so no player's settings are touched; empty when none could be made.
std::string useTemporarySaveFolder();
// Removes every folder useTemporarySaveFolder made, when the launcher ends.
void removeTemporarySaveFolders();

// The dialog's own numbers, as given on the command line (or each one's lowest in the tour).
using DevDialogValues = std::span<const int>;
using DevDialogFactory = std::unique_ptr<GgFrame> (*)(ScreenHost& host, DevDialogValues values);

struct ValueRange {
    int lowest, highest;
};

struct DevDialog {
    std::string_view name;
    std::string_view arguments;
    // What the dialog needs among the sample profiles: at least one, or any number.
    bool needsProfile;
    DevDialogFactory open;
    // A dialog with numbers of its own takes exactly these, and no PROFILES; none takes [PROFILES].
    int valueCount = 0;
    std::array<ValueRange, 2> ranges{};
    // A dialog with one value given as a word: the word's index is the value.
    std::array<std::string_view, 2> words{};
};

std::unique_ptr<GgFrame> openProfilesDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openNewProfileDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openRenameDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openConfirmDialog(ScreenHost& host, DevDialogValues values);
// The launcher's own sampler: every control, text in the three fonts and an OK.
std::unique_ptr<GgFrame> openControlsDialog(ScreenHost& host, DevDialogValues values);
// The front door's dialogs (JourneyDialogs.cpp). The songs and free-play dialogs print "song: N" and
// "free play: STAGE GOAL MAGIC DIFFICULTY SPLIT ORB", flushed, for what they would start.
std::unique_ptr<GgFrame> openOptionsDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openCreditsDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openGameMenuDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openHelpDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openExitDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openTrophyDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openNav0Dialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openNav1Dialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openNav4Dialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openNav5Dialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openNav6Dialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openNav8Dialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openMuteDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openSongsDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openFreePlayDialog(ScreenHost& host, DevDialogValues values);
// The duel's dialogs (DuelDialogs.cpp). The Guardian's offer prints "guardian: ACCEPTED BIGSTAKE",
// flushed, as it closes; the statistics show sample numbers when the profile has none.
std::unique_ptr<GgFrame> openDuelHelpDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openExitDuelDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openGuardianDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openDuelEndDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openDuelIntroDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openPairPawsDialog(ScreenHost& host, DevDialogValues values);
std::unique_ptr<GgFrame> openDuelStatsDialog(ScreenHost& host, DevDialogValues values);

// The profile dialogs take the number of sample profiles as their argument (PROFILES, default 0); the
// front door's run with the sample profiles, the first of them current at stage 1 level 1.
inline constexpr DevDialog devDialogs[] = {
    {"profiles", "[PROFILES]", false, openProfilesDialog},
    {"newprofile", "[PROFILES]", false, openNewProfileDialog},
    {"rename", "[PROFILES]", true, openRenameDialog},
    {"confirm", "[PROFILES]", true, openConfirmDialog},
    {"controls", "[PROFILES]", false, openControlsDialog},
    {"options", "[PROFILES]", true, openOptionsDialog},
    {"credits", "[PROFILES]", true, openCreditsDialog},
    {"menu", "[PROFILES]", true, openGameMenuDialog},
    {"help", "[PROFILES]", true, openHelpDialog},
    {"exit", "[PROFILES]", true, openExitDialog},
    {"trophy", "K (0..9)", true, openTrophyDialog, 1, {{{0, 9}}}},
    {"nav0", "[PROFILES]", true, openNav0Dialog},
    {"nav1", "[PROFILES]", true, openNav1Dialog},
    {"nav4", "[PROFILES]", true, openNav4Dialog},
    {"nav5", "[PROFILES]", true, openNav5Dialog},
    {"nav6", "[PROFILES]", true, openNav6Dialog},
    {"nav8", "[PROFILES]", true, openNav8Dialog},
    {"mute", "[PROFILES]", true, openMuteDialog},
    {"songs", "[PROFILES]", true, openSongsDialog},
    {"freeplay", "S (1..6) D (1..3)", true, openFreePlayDialog, 2, {{{1, 6}, {1, 3}}}},
    {"duelhelp", "[PROFILES]", true, openDuelHelpDialog},
    {"exitduel", "[PROFILES]", true, openExitDuelDialog},
    {"guardian", "[PROFILES]", true, openGuardianDialog},
    {"duelend", "won|lost", true, openDuelEndDialog, 1, {{{0, 1}}}, {"won", "lost"}},
    {"duelintro", "[PROFILES]", true, openDuelIntroDialog},
    {"pairpaws", "[PROFILES]", true, openPairPawsDialog},
    {"duelstats", "[PROFILES]", true, openDuelStatsDialog},
};

// ARGS: NAME and the dialog's own arguments; a name not in the table lists the dialogs.
std::unique_ptr<AppState> makeDialogScreen(GameRoot& root, std::span<const char* const> args);
// ARGS: [PROFILES], default 12.
std::unique_ptr<AppState> makeDialogTourScreen(GameRoot& root, std::span<const char* const> args);
