// The launcher's entries for the front door's dialogs: the main menu's, the game's and the journey
// map's, with a stand-in journey map that prints what the songs and free-play dialogs ask of it.
#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgNavDialogs.h"
#include "dialogs/GgOptionsDialogs.h"
#include "tools/ggdev/DialogScreen.h"

#include <cstdio>

namespace {

// Builds one dialog per function on the host it is given and hands ownership to the caller as a
// GgFrame. Dialogs that need only the host go through openPlain; the others add fixed arguments or
// numbers from the launcher's values, with defaults where those run short. The songs and free-play
// dialogs share one PrintingMap, which turns their requests into lines on stdout.
class PrintingMap : public NavDialogListener {
  public:
    void replaySong(const int scene) override {
        std::printf("song: %d\n", scene);
        // Piped output is buffered, so without the flush a reading program could see the line only
        // much later.
        std::fflush(stdout);
    }
    void startFreePlay(const FreePlayRequest& request) override {
        std::printf("free play: %d %d %d %d %d %d\n", request.stage, request.goalTotal, request.startMagic,
                    request.difficulty, request.splitEvenly, request.grantOrb);
        std::fflush(stdout);
    }
};

// Stands at namespace scope because the dialog outlives the function that opens it; a local
// listener would be gone by then.
PrintingMap printingMap;

// Fits a dialog class that derives from GgFrame and can be constructed from the host alone.
template <typename Dialog>
std::unique_ptr<GgFrame> openPlain(ScreenHost& host) {
    return std::make_unique<Dialog>(host);
}

} // namespace

std::unique_ptr<GgFrame> openOptionsDialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameOptions>(host);
}

std::unique_ptr<GgFrame> openCreditsDialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameCredits>(host);
}

std::unique_ptr<GgFrame> openGameMenuDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameMenu>(host, false, nullptr);
}

std::unique_ptr<GgFrame> openHelpDialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameHelp>(host);
}

std::unique_ptr<GgFrame> openExitDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameExitConfirm>(host, nullptr);
}

std::unique_ptr<GgFrame> openTrophyDialog(ScreenHost& host, const DevDialogValues values) {
    // Only the first value counts: 3 7 gives 3, and no values give 0.
    return std::make_unique<GgFrameTrophy>(host, values.empty() ? 0 : values[0]);
}

std::unique_ptr<GgFrame> openNav0Dialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameNav0>(host);
}

std::unique_ptr<GgFrame> openNav1Dialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameNav1>(host);
}

std::unique_ptr<GgFrame> openNav4Dialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameNav4>(host);
}

std::unique_ptr<GgFrame> openNav5Dialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameNav5>(host);
}

std::unique_ptr<GgFrame> openNav6Dialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameNav6>(host);
}

std::unique_ptr<GgFrame> openNav8Dialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameNav8>(host);
}

std::unique_ptr<GgFrame> openMuteDialog(ScreenHost& host, DevDialogValues) {
    return openPlain<GgFrameMute>(host);
}

std::unique_ptr<GgFrame> openSongsDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameNavSongs>(host, printingMap);
}

std::unique_ptr<GgFrame> openFreePlayDialog(ScreenHost& host, const DevDialogValues values) {
    // Each number falls back to 1 by itself: a lone 3 gives stage 3 and difficulty 1.
    const int stage = values.size() > 0 ? values[0] : 1, difficulty = values.size() > 1 ? values[1] : 1;
    return std::make_unique<GgFrameFreePlay>(host, stage, difficulty, printingMap);
}
