// The launcher's dialogs: one dialog over a plain dusk background, opened again by a click once it has
// closed, or every dialog in turn. Each runs in a fresh temporary save folder with sample profiles.
#pragma once

#include "app/AppState.h"
#include "ui/GgFrame.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class App;

// A fresh save folder of its own, so no player's settings are touched; empty when none could be made.
std::string useTemporarySaveFolder();

using DevDialogFactory = std::unique_ptr<GgFrame> (*)(App& app);

struct DevDialog {
    std::string_view name;
    std::string_view arguments;
    // What the dialog needs among the sample profiles: at least one, or any number.
    bool needsProfile;
    DevDialogFactory open;
};

std::unique_ptr<GgFrame> openProfilesDialog(App& app);
std::unique_ptr<GgFrame> openNewProfileDialog(App& app);
std::unique_ptr<GgFrame> openRenameDialog(App& app);
std::unique_ptr<GgFrame> openConfirmDialog(App& app);
// The launcher's own sampler: every control, text in the three fonts and an OK.
std::unique_ptr<GgFrame> openControlsDialog(App& app);

// Every dialog takes the number of sample profiles as its argument (PROFILES, default 0).
inline constexpr DevDialog devDialogs[] = {
    {"profiles", "[PROFILES]", false, openProfilesDialog},
    {"newprofile", "[PROFILES]", false, openNewProfileDialog},
    {"rename", "[PROFILES]", true, openRenameDialog},
    {"confirm", "[PROFILES]", true, openConfirmDialog},
    {"controls", "[PROFILES]", false, openControlsDialog},
};

// ARGS: NAME and the dialog's own arguments; a name not in the table lists the dialogs.
std::unique_ptr<AppState> makeDialogScreen(App* app, std::span<const char* const> args);
// ARGS: [PROFILES], default 12.
std::unique_ptr<AppState> makeDialogTourScreen(App* app, std::span<const char* const> args);
