#include "main/GameRoot.h"

#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgOptionsDialogs.h"
#include "screens/GgLogoScreen.h"

namespace {

// The games still ask a plain function where they lead; it reaches the running root's front end.
GameFrontEnd* gamesFrontEnd = nullptr;

std::unique_ptr<AppState> screenAfterGame(ScreenHost& host, const NextScreen next) {
    return gamesFrontEnd ? gamesFrontEnd->buildScreenAfterGame(host, next) : nullptr;
}

// The games' dialogs are set before the App exists, so the first screen already finds them.
AppWiring wireTheGame(FrontEnd& front) {
    installGameDialogs();
    return {[&front](ScreenHost& host) { return std::make_unique<GgLogoScreen>(host, front); },
            createNoticeFrame};
}

} // namespace

GameRoot::GameRoot(Display& display) : application(&display, wireTheGame(front)) {}

GameRoot::~GameRoot() {
    if (gamesFrontEnd != &front)
        return;
    gamesFrontEnd = nullptr;
    buildNextScreen = nullptr;
}

void GameRoot::letGamesLeadOn() {
    gamesFrontEnd = &front;
    buildNextScreen = screenAfterGame;
}
