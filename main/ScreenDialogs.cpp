// The dialogs the front-end screens open, built from the ui folder's frames.
#include "screens/GgMenu.h"
#include "screens/GgNavScreen.h"
#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgNavDialogs.h"
#include "dialogs/GgOptionsDialogs.h"

namespace {

std::unique_ptr<GgFrame> buildJourneyDialog(App& app, const NavDialog dialog, NavDialogListener& listener,
                                            const int32_t stage, const int32_t difficulty) {
    switch (dialog) {
    case NavDialog::FirstVisit:
        return std::make_unique<GgFrameNav0>(app);
    case NavDialog::StudyVisit:
        return std::make_unique<GgFrameNav1>(app);
    case NavDialog::Difficulty2:
        return std::make_unique<GgFrameNav4>(app);
    case NavDialog::Difficulty3:
        return std::make_unique<GgFrameNav5>(app);
    case NavDialog::GameComplete:
        return std::make_unique<GgFrameNav6>(app);
    case NavDialog::FreePlayOpened:
        return std::make_unique<GgFrameNav8>(app);
    case NavDialog::MuteQuestion:
        return std::make_unique<GgFrameMute>(app);
    case NavDialog::Songs:
        return std::make_unique<GgFrameNavSongs>(app, listener);
    case NavDialog::FreePlay:
        return std::make_unique<GgFrameFreePlay>(app, stage, difficulty, listener);
    case NavDialog::ComingSoon:
        return std::make_unique<GgFrameComingSoon>(app);
    }
    return nullptr;
}

std::unique_ptr<GgFrame> buildMenusDialog(App& app, const MenuDialog dialog) {
    switch (dialog) {
    case MenuDialog::Options:
        return std::make_unique<GgFrameOptions>(app);
    case MenuDialog::Credits:
        return std::make_unique<GgFrameCredits>(app);
    case MenuDialog::ComingSoon:
        return std::make_unique<GgFrameComingSoon>(app);
    }
    return nullptr;
}

} // namespace

void installScreenDialogs() {
    buildNavDialog = buildJourneyDialog;
    buildMenuDialog = buildMenusDialog;
}
