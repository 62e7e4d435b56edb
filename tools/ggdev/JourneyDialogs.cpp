// The launcher's entries for the front door's dialogs: the main menu's, the game's and the journey
// map's, with a stand-in journey map that prints what the songs and free-play dialogs ask of it.
#include "tools/ggdev/DialogScreen.h"
#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgNavDialogs.h"
#include "dialogs/GgOptionsDialogs.h"

#include <cstdio>

namespace {

class PrintingMap : public NavDialogListener {
  public:
    void replaySong(const int scene) override {
        std::printf("song: %d\n", scene);
        std::fflush(stdout);
    }
    void startFreePlay(const FreePlayRequest& request) override {
        std::printf("free play: %d %d %d %d %d %d\n", request.stage, request.goalTotal, request.startMagic,
                    request.difficulty, request.splitEvenly, request.grantOrb);
        std::fflush(stdout);
    }
};

PrintingMap printingMap;

template <typename Dialog>
std::unique_ptr<GgFrame> openPlain(App& app) {
    return std::make_unique<Dialog>(app);
}

} // namespace

std::unique_ptr<GgFrame> openOptionsDialog(App& app, DevDialogValues) {
    return openPlain<GgFrameOptions>(app);
}

std::unique_ptr<GgFrame> openCreditsDialog(App& app, DevDialogValues) {
    return openPlain<GgFrameCredits>(app);
}

std::unique_ptr<GgFrame> openGameMenuDialog(App& app, DevDialogValues) {
    return std::make_unique<GgFrameMenu>(app, false, nullptr);
}

std::unique_ptr<GgFrame> openHelpDialog(App& app, DevDialogValues) {
    return openPlain<GgFrameHelp>(app);
}

std::unique_ptr<GgFrame> openExitDialog(App& app, DevDialogValues) {
    return std::make_unique<GgFrameExitConfirm>(app, nullptr);
}

std::unique_ptr<GgFrame> openTrophyDialog(App& app, const DevDialogValues values) {
    return std::make_unique<GgFrameTrophy>(app, values.empty() ? 0 : values[0]);
}

std::unique_ptr<GgFrame> openNav0Dialog(App& app, DevDialogValues) {
    return openPlain<GgFrameNav0>(app);
}

std::unique_ptr<GgFrame> openNav1Dialog(App& app, DevDialogValues) {
    return openPlain<GgFrameNav1>(app);
}

std::unique_ptr<GgFrame> openNav4Dialog(App& app, DevDialogValues) {
    return openPlain<GgFrameNav4>(app);
}

std::unique_ptr<GgFrame> openNav5Dialog(App& app, DevDialogValues) {
    return openPlain<GgFrameNav5>(app);
}

std::unique_ptr<GgFrame> openNav6Dialog(App& app, DevDialogValues) {
    return openPlain<GgFrameNav6>(app);
}

std::unique_ptr<GgFrame> openNav8Dialog(App& app, DevDialogValues) {
    return openPlain<GgFrameNav8>(app);
}

std::unique_ptr<GgFrame> openMuteDialog(App& app, DevDialogValues) {
    return openPlain<GgFrameMute>(app);
}

std::unique_ptr<GgFrame> openSongsDialog(App& app, DevDialogValues) {
    return std::make_unique<GgFrameNavSongs>(app, printingMap);
}

std::unique_ptr<GgFrame> openFreePlayDialog(App& app, const DevDialogValues values) {
    const int stage = values.size() > 0 ? values[0] : 1, difficulty = values.size() > 1 ? values[1] : 1;
    return std::make_unique<GgFrameFreePlay>(app, stage, difficulty, printingMap);
}

std::unique_ptr<GgFrame> openComingSoonDialog(App& app, DevDialogValues) {
    return openPlain<GgFrameComingSoon>(app);
}
