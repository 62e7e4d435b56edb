// The dialogs the front-end screens open, built from the ui folder's frames.
#include "main/GameFrontEnd.h"

#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgNavDialogs.h"
#include "dialogs/GgOptionsDialogs.h"

// The caller owns the returned frame. The song and free-play frames are the ones handed the
// listener, by reference; stage and difficulty go to the free-play frame alone, passed on here
// without a range check.
std::unique_ptr<GgFrame> GameFrontEnd::buildNavDialog(ScreenHost& host, const NavDialog dialog,
                                                      NavDialogListener& listener, const int32_t stage,
                                                      const int32_t difficulty) {
    // There is no default case, so a compiler that checks enum switches can point out a new dialog
    // without a frame here.
    switch (dialog) {
    case NavDialog::FirstVisit:
        return std::make_unique<GgFrameNav0>(host);
    case NavDialog::StudyVisit:
        return std::make_unique<GgFrameNav1>(host);
    case NavDialog::Difficulty2:
        return std::make_unique<GgFrameNav4>(host);
    case NavDialog::Difficulty3:
        return std::make_unique<GgFrameNav5>(host);
    case NavDialog::GameComplete:
        return std::make_unique<GgFrameNav6>(host);
    case NavDialog::FreePlayOpened:
        return std::make_unique<GgFrameNav8>(host);
    case NavDialog::MuteQuestion:
        return std::make_unique<GgFrameMute>(host);
    case NavDialog::Songs:
        return std::make_unique<GgFrameNavSongs>(host, listener);
    case NavDialog::FreePlay:
        return std::make_unique<GgFrameFreePlay>(host, stage, difficulty, listener);
    }
    // Reached for a value that matches no case; the caller then gets null instead of a frame.
    return nullptr;
}

// Like buildNavDialog, gives null for an unmatched value, but both frames need only the host.
std::unique_ptr<GgFrame> GameFrontEnd::buildMenuDialog(ScreenHost& host, const MenuDialog dialog) {
    switch (dialog) {
    case MenuDialog::Options:
        return std::make_unique<GgFrameOptions>(host);
    case MenuDialog::Credits:
        return std::make_unique<GgFrameCredits>(host);
    }
    return nullptr;
}
