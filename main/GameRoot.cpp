#include "main/GameRoot.h"

#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgOptionsDialogs.h"
#include "screens/GgLogoScreen.h"
#include "screens/GgNavScreen.h"
#include "screens/Successors.h"

namespace {

// The factories are set before the App exists, so the logo's successor already finds them.
AppWiring wireTheGame(const AfterGameFactory afterGame) {
    buildNextScreen = afterGame;
    successorFactory = buildStandardSuccessor;
    installGameDialogs();
    installScreenDialogs();
    return {[](ScreenHost& host) { return std::make_unique<GgLogoScreen>(host); }, createNoticeFrame};
}

} // namespace

GameRoot::GameRoot(Display& display, const AfterGameFactory afterGame)
    : application(&display, wireTheGame(afterGame)) {}
